// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfreader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// qz300c as a user runs it, without a display and without a Qt platform chosen.
Run qz300c(const QStringList &args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_qs);
    env.remove(u"WAYLAND_DISPLAY"_qs);
    env.remove(u"QT_QPA_PLATFORM"_qs);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QZ_PROGRAM_DIR "/qz300c"), args);
    if (!process.waitForFinished(30'000)) {
        process.kill();
        process.waitForFinished();
    }
    Run run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString fixture(const char *name)
{
    return QStringLiteral(QZ_TEST_DATA_DIR "/rtf/") + QString::fromLatin1(name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_CliText : public QObject
{
    Q_OBJECT

private slots:
    void textOfRichFile();
    void textOfPlainFile();
    void rtfOfFiles();
    void damagedFileIsReadWithAWarning();
    void usageAndMissingFile();
};

void tst_CliText::textOfRichFile()
{
    const Run run = qz300c({u"text"_qs, fixture("richedit-scripts.rtf")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    // the text, with a line end after the last line
    QCOMPARE(run.out, readAll(fixture("richedit-scripts.expected")) + '\n');
}

void tst_CliText::textOfPlainFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prog.txt"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("LDK 1\r\n% caf\xe9\r\nSTOP\r\n");
    file.close();
    const Run run = qz300c({u"text"_qs, path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("LDK 1\n% caf\xc3\xa9\nSTOP\n"));
}

void tst_CliText::rtfOfFiles()
{
    for (const char *name :
         {"libreoffice-html.rtf", "pandoc-features.rtf", "richedit-program.rtf"}) {
        const Run run = qz300c({u"rtf"_qs, fixture(name)});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
        documents::RtfReadResult result;
        const QString text = documents::readRtfPlainText(run.out, &result);
        QVERIFY(!result.damaged);
        QCOMPARE(text.toUtf8(), readAll(fixture(name).chopped(4) + u".expected"_qs));
    }
    // a plain file comes out in the documents' font
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prog.txt"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("STOP\n");
    file.close();
    const Run run = qz300c({u"rtf"_qs, path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("\\pard\\f0\\fs20 STOP\\par\r\n\\par\r\n}"));
}

void tst_CliText::damagedFileIsReadWithAWarning()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cut.rtf"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 LDK 1\\par STO");
    file.close();
    const Run run = qz300c({u"text"_qs, path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("LDK 1\nSTO\n"));
    QVERIFY2(run.err.contains("warning") && run.err.contains("cut.rtf"), run.err.constData());
}

void tst_CliText::usageAndMissingFile()
{
    for (const QStringList &args :
         {QStringList {u"text"_qs}, QStringList {u"rtf"_qs, u"a"_qs, u"b"_qs},
          QStringList {u"text"_qs, u"--bogus"_qs, u"a"_qs}}) {
        const Run run = qz300c(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains("usage"));
    }
    const Run run = qz300c({u"text"_qs, u"/nonexistent/prog.rtf"_qs});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("/nonexistent/prog.rtf"));
    QCOMPARE(run.out, QByteArray());
}

QTEST_MAIN(tst_CliText)
#include "tst_clitext.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The desktop tool under faults, end to end: the tool as main() builds it (real start-up, real
// wiring, settings in an INI file) with scripted message boxes, and QZ300 itself as a process.
// Each case says what the user sees.

#include "tests/faults/faultrig.h"
#include "tests/faults/toolfixture.h"

#include <QDirIterator>
#include <QMdiArea>
#include <QSettings>

using faults::ReadOnlyFolder;
using faults::Run;
using faults::ToolFixture;

namespace {

const QString kTool = QStringLiteral(QZ300_GUI);

QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(dir).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Contents no tool should trust: far too large, cut off, and not text at all.
void addHostileRows(const char *file, const QByteArray &truncated)
{
    QByteArray huge;
    while (huge.size() < 16 * 1024 * 1024)
        huge += "\"LDK\",11\r\n#TRUE#\r\nMainLeft=1000\r\n";
    const QString name = QString::fromLatin1(file);
    QTest::newRow(qPrintable(name + QStringLiteral(": huge"))) << name << huge;
    QTest::newRow(qPrintable(name + QStringLiteral(": truncated"))) << name << truncated;
    QTest::newRow(qPrintable(name + QStringLiteral(": binary")))
        << name << faults::binaryNoise(256 * 1024, quint32(qHash(name)));
}

} // namespace

class tst_FaultsGui : public QObject
{
    Q_OBJECT
private slots:
    void startWithAHostileFile_data();
    void startWithAHostileFile();
    void realMainStartsWithHostileSetupAndSettings();
    void readOnlyProgramFolder();
};

void tst_FaultsGui::startWithAHostileFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");
    addHostileRows("Instrlist.txt", "\"LDK\",11\r\n\"STOP\",115\r\n\"LDA");
    addHostileRows("Setup.cnf", "#TR");
    addHostileRows("QZ300.conf", "[Settings]\r\nMainLeft=15");
}

// The user sees:
// - Instrlist.txt: one short box naming the file and what is wrong (at most ten faulty lines
//   quoted, cut short and printable), then the main window with what could be loaded;
// - Setup.cnf: no box; the status bar names the file when its first line is no check state; at
//   exit the file is written anew, sound;
// - the settings store: no box; the window where a first start puts it; at exit the store holds
//   sound values again.
void tst_FaultsGui::startWithAHostileFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    ToolFixture tool;
    const bool isSettings = file == QStringLiteral("QZ300.conf");
    const QString path = isSettings ? tool.settingsFile() : tool.programPath(file);
    QVERIFY(faults::writeFile(path, contents));

    QElapsedTimer clock;
    clock.start();
    app::frmMain &main = tool.start();
    QVERIFY(main.isVisible());
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    if (file == QStringLiteral("Instrlist.txt")) {
        QCOMPARE(tool.prompts.shown.size(), 1);
        const common::Message &m = tool.prompts.shown.first().message;
        QCOMPARE(m.id, common::MessageId::InstructionListProblem);
        QVERIFY(m.text.contains(path));
        QVERIFY2(m.text.size() < 4000 && m.text.count(u'\n') < 16, qPrintable(m.text.left(4000)));
    } else {
        QVERIFY2(tool.prompts.shown.isEmpty(), qPrintable(tool.prompts.texts().join(u'\n')));
    }
    tool.exit();
    QVERIFY2(tool.prompts.shown.size() <= 1, qPrintable(tool.prompts.texts().join(u'\n')));
    if (file == QStringLiteral("Setup.cnf")) {
        const QByteArray setup = faults::readFile(path);
        QVERIFY2(setup.startsWith("#TRUE#\r\n") || setup.startsWith("#FALSE#\r\n"),
                 setup.left(200).constData());
    }
    if (isSettings) {
        QSettings stored(path, QSettings::IniFormat);
        QCOMPARE(stored.status(), QSettings::NoError);
        bool isNumber = false;
        stored.value(QStringLiteral("Settings/MainLeft")).toString().toInt(&isNumber);
        QVERIFY(isNumber);
    }
}

// The user sees: QZ300 itself, started with a damaged Setup.cnf and settings store, come up
// without a word (a box would keep it from ending here).
void tst_FaultsGui::realMainStartsWithHostileSetupAndSettings()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"),
                        dir.filePath(QStringLiteral("Instrlist.txt"))));
    QVERIFY(
        faults::writeFile(dir.filePath(QStringLiteral("Setup.cnf")), faults::binaryNoise(4096, 1)));
    QVERIFY(faults::writeFile(dir.filePath(QStringLiteral("QZ300.conf")),
                              faults::binaryNoise(4096, 2)));
    const Run r = faults::runProgram(
        kTool,
        {QStringLiteral("--program-dir"), dir.path(), QStringLiteral("--settings"),
         dir.filePath(QStringLiteral("QZ300.conf")), QStringLiteral("--no-splash-wait"),
         QStringLiteral("--quit-when-shown")},
        dir.path(), 60000);
    QVERIFY2(r.exitCode == 0 && r.out.contains(QStringLiteral("shown")), qPrintable(r.describe()));
}

// The user sees: nothing unusual; the tool starts and ends without a message, and what it
// writes (the font trace, Setup.cnf) lands in ~/.local/share/QZ300, read from there next time.
void tst_FaultsGui::readOnlyProgramFolder()
{
    ToolFixture tool;
    const QStringList before = filesBelow(tool.programDir());
    ReadOnlyFolder readOnly(tool.programDir());
    if (readOnly.kind() == ReadOnlyFolder::Kind::None)
        QSKIP("the program folder cannot be made read-only here");
    tool.start(true);
    QVERIFY2(tool.prompts.shown.isEmpty(), qPrintable(tool.prompts.texts().join(u'\n')));
    QCOMPARE(tool.main->instructions().count() > 0, true); // the list beside the program
    tool.exit();
    QVERIFY2(tool.prompts.shown.isEmpty(), qPrintable(tool.prompts.texts().join(u'\n')));
    QVERIFY(QFile::exists(QDir(tool.userDir()).filePath(QStringLiteral("Setup.cnf"))));
    QCOMPARE(filesBelow(tool.programDir()), before);
}

QTEST_MAIN(tst_FaultsGui)
#include "tst_faults_gui.moc"

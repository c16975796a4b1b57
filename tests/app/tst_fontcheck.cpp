// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/fontcheck.h"
#include "common/seqfile.h"
#include "common/textfile.h"
#include "tests/app/fakefonts.h"
#include "tests/support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using apptest::FakeFonts;

QStringList readLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // every line is one quoted text ended by CR LF
    QStringList lines;
    const QString text = QString::fromUtf8(bytes);
    for (QStringView line : common::splitLines(text)) {
        common::SeqReader reader(line);
        const common::SeqField field = reader.next();
        if (!field.quoted || !reader.atEnd())
            return {QStringLiteral("<not a quoted line: %1>").arg(line.toString())};
        lines.append(field.text);
    }
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        lines.append(QStringLiteral("<no CR LF at the end>"));
    return lines;
}

const QDateTime kWhen(QDate(2026, 3, 5), QTime(14, 7, 9));

} // namespace

class tst_FontCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void presentFont();
    void missingLucidaAddsBothFonts();
    void missingFontFile();
    void versionFiveOneLine();
    void twoStartsAppend();
    void unwritableLogStopsNothing();
    void dateAndTimeForm();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeFonts m_fonts;
    testsupport::ScriptedPrompts m_prompts;
    QString logPath() const { return m_dir->filePath(QStringLiteral("QZ300.log")); }
    app::FontCheck makeCheck()
    {
        return app::FontCheck(m_fonts, m_prompts, logPath(), QLocale::c(), [] { return kWhen; });
    }
    QString stamp() const { return app::generalDateTime(QLocale::c(), kWhen); }
};

void tst_FontCheck::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_fonts = FakeFonts();
    m_fonts.folder = m_dir->filePath(QStringLiteral("fonts"));
    QDir().mkpath(m_fonts.folder);
    m_prompts = testsupport::ScriptedPrompts();
}

void tst_FontCheck::presentFont()
{
    m_fonts.installed = {QStringLiteral("Lucida Console")};
    app::FontCheck check = makeCheck();
    app::checkEditorFonts(check);
    QCOMPARE(
        readLog(logPath()),
        QStringList(
            {QStringLiteral("IsFontPresent-Lucida Console-") + stamp(),
             QStringLiteral("RegOpenKey-0-software\\microsoft\\Windows NT\\CurrentVersion\\Fonts"),
             QStringLiteral("RegQueryValueEx-0-Lucida Console"),
             QStringLiteral("Lucida Console  is present"), QStringLiteral(" close key ")}));
    QVERIFY(m_fonts.added.isEmpty());
    QVERIFY(m_prompts.shown.isEmpty());
}

void tst_FontCheck::missingLucidaAddsBothFonts()
{
    for (const char *name : {"FreeMono.ttf", "FreeMonoBold.ttf"}) {
        QFile f(QDir(m_fonts.folder).filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    app::FontCheck check = makeCheck();
    app::checkEditorFonts(check);
    const QString key = QStringLiteral("software\\microsoft\\Windows NT\\currentversion\\fonts");
    QCOMPARE(
        readLog(logPath()),
        QStringList(
            {QStringLiteral("IsFontPresent-Lucida Console-") + stamp(),
             QStringLiteral("RegOpenKey-0-software\\microsoft\\Windows NT\\CurrentVersion\\Fonts"),
             QStringLiteral("RegQueryValueEx-2-Lucida Console"),
             QStringLiteral("Lucida Console  is  not present"), QStringLiteral(" close key "),
             QStringLiteral("AddFont: FreeMono"), QStringLiteral("FreeMono  Added "),
             QStringLiteral("Reg open Key 0 - ") + key, QStringLiteral("Reg Set ValueEX 0"),
             QStringLiteral("RegClose Key 0"), QStringLiteral("AddFont: FreeMonoBold"),
             QStringLiteral("FreeMonoBold  Added "), QStringLiteral("Reg open Key 0 - ") + key,
             QStringLiteral("Reg Set ValueEX 0"), QStringLiteral("RegClose Key 0")}));
    QCOMPARE(m_fonts.added,
             QStringList({QDir(m_fonts.folder).filePath(QStringLiteral("FreeMono.ttf")),
                          QDir(m_fonts.folder).filePath(QStringLiteral("FreeMonoBold.ttf"))}));
    QVERIFY(m_prompts.shown.isEmpty());
}

void tst_FontCheck::missingFontFile()
{
    QFile f(QDir(m_fonts.folder).filePath(QStringLiteral("FreeMonoBold.ttf")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    app::FontCheck check = makeCheck();
    QCOMPARE(check.AddFont(QStringLiteral("FreeMono")), 0);
    QCOMPARE(check.AddFont(QStringLiteral("FreeMonoBold")), 1);
    const QStringList log = readLog(logPath());
    QCOMPARE(log.mid(0, 2),
             QStringList(
                 {QStringLiteral("AddFont: FreeMono"), QStringLiteral("Unable to add FreeMono")}));
    QCOMPARE(log.mid(2, 2),
             QStringList({QStringLiteral("AddFont: FreeMonoBold"),
                          QStringLiteral("FreeMonoBold  Added ")}));
    QCOMPARE(log.size(), 7);
    QCOMPARE(m_prompts.shown.size(), 1);
    QCOMPARE(m_prompts.shown.first().message.text, QStringLiteral("Unable to add FreeMono"));
    QCOMPARE(m_prompts.shown.first().message.icon, common::Icon::Critical);
    QVERIFY(m_prompts.shown.first().message.caption.isEmpty()); // the executable's name
}

void tst_FontCheck::versionFiveOneLine()
{
    m_fonts.xp = true;
    app::FontCheck check = makeCheck();
    QVERIFY(!check.IsFontPresent(QStringLiteral("Lucida Console")));
    QVERIFY(check.isWindowsXP());
    const QStringList log = readLog(logPath());
    QCOMPARE(log.size(), 6);
    QCOMPARE(log.at(1), QStringLiteral("Found  WINDOWS XP OS"));
}

void tst_FontCheck::twoStartsAppend()
{
    m_fonts.installed = {QStringLiteral("Lucida Console")};
    {
        app::FontCheck check = makeCheck();
        app::checkEditorFonts(check);
    }
    {
        app::FontCheck check = makeCheck();
        app::checkEditorFonts(check);
    }
    const QStringList log = readLog(logPath());
    QCOMPARE(log.size(), 10);
    QCOMPARE(log.mid(0, 5), log.mid(5, 5));
}

void tst_FontCheck::unwritableLogStopsNothing()
{
    // a folder in the log's place: it cannot be opened for appending
    QVERIFY(QDir().mkpath(logPath()));
    QFile f(QDir(m_fonts.folder).filePath(QStringLiteral("FreeMono.ttf")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    app::FontCheck check = makeCheck();
    app::checkEditorFonts(check);
    QCOMPARE(m_fonts.added.size(), 2); // both additions still tried
    QCOMPARE(m_prompts.texts(), QStringList({QStringLiteral("Unable to add FreeMonoBold")}));
}

void tst_FontCheck::dateAndTimeForm()
{
    QCOMPARE(app::generalDateTime(QLocale(QLocale::Italian, QLocale::Italy), kWhen),
             QStringLiteral("05/03/26 14:07:09"));
    QCOMPARE(app::generalDateTime(QLocale(QLocale::English, QLocale::UnitedStates), kWhen),
             QStringLiteral("3/5/26 2:07:09 PM"));
}

QTEST_GUILESS_MAIN(tst_FontCheck)
#include "tst_fontcheck.moc"

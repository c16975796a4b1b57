// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/dialogs/helpcommands.h"
#include "common/messages.h"
#include "tests/support/scriptedprompts.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

using app::HelpCommands;
using app::StartOutcome;
using common::MessageId;

namespace {

// Records what it is asked to start and answers as it is told.
class FakeLauncher final : public app::ProgramLauncher
{
public:
    StartOutcome startDetached(const QString &program, const QStringList &arguments) override
    {
        programs << program;
        argumentLists << arguments;
        return answers.value(program, answer);
    }
    QStringList programs;
    QList<QStringList> argumentLists;
    StartOutcome answer;
    QHash<QString, StartOutcome> answers; // by program, before answer
};

bool writeFile(const QString &path, const QByteArray &content, QFile::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return permissions ? file.setPermissions(permissions) : true;
}

} // namespace

class tst_HelpCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void contentsHandsTheHelpFileOverAsOneArgument();
    void aRealViewerGetsOneArgumentAndNoShell();
    void missingHelpFile();
    void viewerNotInstalled();
    void viewerFailsToStart();
    void withoutTheViewerTheHtmlHelpOpensInTheBrowser_data();
    void withoutTheViewerTheHtmlHelpOpensInTheBrowser();
    void aRealStartFailureIsDescribed();
    void search_data();
    void search();
    void pagesSayWhatTheToolDoes();

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_programDir; // with a blank and characters a shell would act on
    testsupport::ScriptedPrompts m_prompts;
    FakeLauncher m_launcher;
};

void tst_HelpCommands::init()
{
    m_temp = std::make_unique<QTemporaryDir>();
    m_programDir = m_temp->filePath(QStringLiteral("QZ 300 tool; $(touch injected)"));
    QVERIFY(QDir().mkpath(m_programDir));
    m_prompts = {};
    m_launcher = {};
}

void tst_HelpCommands::contentsHandsTheHelpFileOverAsOneArgument()
{
    const QString helpFile = m_programDir + QStringLiteral("/Helpqz300win.chm");
    QVERIFY(writeFile(helpFile, "ITSF"));
    HelpCommands help(common::ProgramFolder::fixed(m_programDir), m_prompts, &m_launcher);
    help.contents();
    QCOMPARE(m_launcher.programs, QStringList {QStringLiteral("xchm")});
    QCOMPARE(m_launcher.argumentLists, QList<QStringList> {QStringList {helpFile}});
    QVERIFY(m_launcher.argumentLists.first().first().contains(u' '));
    QVERIFY(m_prompts.shown.isEmpty());
}

void tst_HelpCommands::aRealViewerGetsOneArgumentAndNoShell()
{
    const QString helpFile = m_programDir + QStringLiteral("/Helpqz300win.chm");
    QVERIFY(writeFile(helpFile, "ITSF"));
    // a stand-in viewer that writes down how many arguments it got, and each of them
    const QString record = m_temp->filePath(QStringLiteral("arguments.txt"));
    const QString viewer = m_temp->filePath(QStringLiteral("viewer"));
    QVERIFY(writeFile(
        viewer,
        "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$0.part\"\n"
        "mv \"$0.part\" '"
            + record.toUtf8() + "'\n",
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    HelpCommands help(common::ProgramFolder::fixed(m_programDir), m_prompts);
    help.setViewer(viewer);
    help.contents();
    QVERIFY(m_prompts.shown.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("1\n") + helpFile + u'\n');
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("injected"))));
    QVERIFY(!QFile::exists(m_temp->filePath(QStringLiteral("injected"))));
}

void tst_HelpCommands::missingHelpFile()
{
    HelpCommands help(common::ProgramFolder::fixed(m_programDir), m_prompts, &m_launcher);
    help.contents();
    QVERIFY(m_launcher.programs.isEmpty());
    QCOMPARE(m_prompts.shown.size(), 1);
    const common::Message &shown = m_prompts.shown.first().message;
    QCOMPARE(shown.id, MessageId::UnableToOpenHelpFile);
    QCOMPARE(shown.text, QStringLiteral("Unable to open Help File"));
    QCOMPARE(shown.icon, common::Icon::Critical);
    QCOMPARE(shown.caption, QString()); // the executable's name
}

void tst_HelpCommands::viewerNotInstalled()
{
    QVERIFY(writeFile(m_programDir + QStringLiteral("/Helpqz300win.chm"), "ITSF"));
    HelpCommands help(common::ProgramFolder::fixed(m_programDir), m_prompts);
    help.setViewer(QStringLiteral("qz300-no-such-viewer"));
    help.contents();
    QCOMPARE(m_prompts.shown.size(), 1);
    const common::Message &shown = m_prompts.shown.first().message;
    QCOMPARE(shown.id, MessageId::HelpViewerNotFound);
    QVERIFY(shown.text.contains(u"qz300-no-such-viewer"));
    QVERIFY(shown.text.contains(m_programDir));
    QCOMPARE(shown.icon, common::Icon::None);
    QCOMPARE(shown.caption, QStringLiteral("QZ300"));
}

void tst_HelpCommands::viewerFailsToStart()
{
    QVERIFY(writeFile(m_programDir + QStringLiteral("/Helpqz300win.chm"), "ITSF"));
    m_launcher.answer = {StartOutcome::Status::Failed, QStringLiteral("Permission denied")};
    HelpCommands help(common::ProgramFolder::fixed(m_programDir), m_prompts, &m_launcher);
    help.contents();
    QCOMPARE(m_prompts.shown.size(), 1);
    const common::Message &shown = m_prompts.shown.first().message;
    QCOMPARE(shown.id, MessageId::HelpViewerFailed);
    QCOMPARE(shown.text, QStringLiteral("Permission denied"));
    QCOMPARE(shown.icon, common::Icon::None);
    QCOMPARE(shown.caption, QStringLiteral("QZ300")); // the application title
}

void tst_HelpCommands::withoutTheViewerTheHtmlHelpOpensInTheBrowser_data()
{
    QTest::addColumn<bool>("pages");
    QTest::addColumn<StartOutcome::Status>("browser");
    QTest::addColumn<bool>("viewerMessage");
    QTest::newRow("pages and a browser: the browser, no message")
        << true << StartOutcome::Status::Started << false;
    QTest::newRow("pages, no browser: the viewer's message")
        << true << StartOutcome::Status::NotFound << true;
    QTest::newRow("pages, the browser fails: the viewer's message")
        << true << StartOutcome::Status::Failed << true;
    QTest::newRow("no pages: the viewer's message, no browser")
        << false << StartOutcome::Status::Started << true;
}

void tst_HelpCommands::withoutTheViewerTheHtmlHelpOpensInTheBrowser()
{
    QFETCH(bool, pages);
    QFETCH(StartOutcome::Status, browser);
    QFETCH(bool, viewerMessage);
    QVERIFY(writeFile(m_programDir + QStringLiteral("/Helpqz300win.chm"), "ITSF"));
    const QString page = m_programDir + QStringLiteral("/help/index.html");
    if (pages) {
        QVERIFY(QDir().mkpath(m_programDir + QStringLiteral("/help")));
        QVERIFY(writeFile(page, "<html></html>"));
    }
    m_launcher.answers.insert(QStringLiteral("xchm"), {StartOutcome::Status::NotFound, {}});
    m_launcher.answers.insert(QStringLiteral("xdg-open"), {browser, QStringLiteral("failed")});
    HelpCommands help(common::ProgramFolder::fixed(m_programDir), m_prompts, &m_launcher);
    help.contents();
    if (pages) {
        QCOMPARE(m_launcher.programs,
                 (QStringList {QStringLiteral("xchm"), QStringLiteral("xdg-open")}));
        // the page as one argument, blanks and all
        QCOMPARE(m_launcher.argumentLists.last(), QStringList {page});
    } else {
        QCOMPARE(m_launcher.programs, QStringList {QStringLiteral("xchm")});
    }
    QCOMPARE(m_prompts.shown.size(), viewerMessage ? 1 : 0);
    if (viewerMessage)
        QCOMPARE(m_prompts.shown.first().message.id, MessageId::HelpViewerNotFound);
}

void tst_HelpCommands::aRealStartFailureIsDescribed()
{
    // a viewer that exists but cannot be run
    const QString viewer = m_temp->filePath(QStringLiteral("not-a-program"));
    QVERIFY(writeFile(viewer, "plain text", QFile::ReadOwner | QFile::WriteOwner));
    const StartOutcome outcome
        = app::ProcessLauncher().startDetached(viewer, {QStringLiteral("x")});
    QCOMPARE(outcome.status, StartOutcome::Status::Failed);
    QVERIFY(!outcome.description.isEmpty());
}

void tst_HelpCommands::search_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<MessageId>("id");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no help file named")
        << QString() << MessageId::UnableToFindHelpFile << QString();
    QTest::newRow("no help engine here")
        << QString(HelpCommands::kHelpFileSetting.toString()) << MessageId::HelpSearchUnavailable
        << QStringLiteral("QZ300");
}

void tst_HelpCommands::search()
{
    QFETCH(QString, setting);
    QFETCH(MessageId, id);
    QFETCH(QString, caption);
    HelpCommands help(common::ProgramFolder::fixed(m_programDir), m_prompts, &m_launcher);
    help.setHelpFileSetting(setting);
    help.search();
    QCOMPARE(m_prompts.shown.size(), 1);
    QCOMPARE(m_prompts.shown.first().message.id, id);
    QCOMPARE(m_prompts.shown.first().message.caption, caption);
    QVERIFY(m_launcher.programs.isEmpty());
}

QTEST_MAIN(tst_HelpCommands)
// The guide against the tool: what it says of closing, Undo and the files.
void tst_HelpCommands::pagesSayWhatTheToolDoes()
{
    QString all;
    const QDir help(QStringLiteral(QZ_SOURCE_DIR "/help"));
    for (const QString &name : help.entryList({QStringLiteral("*.html")})) {
        QFile page(help.filePath(name));
        QVERIFY(page.open(QIODevice::ReadOnly));
        all += QString::fromUtf8(page.readAll()).simplified() + u' ';
    }
    QVERIFY(!all.isEmpty());
    // documents with changes are asked about with the tool's own question, never closed silently
    for (const char *untrue : {"without asking", "without a question about unsaved"})
        QVERIFY2(!all.contains(QLatin1String(untrue)), untrue);
    const QString question = common::message(common::MessageId::SaveChanges, {QString()}).text;
    QVERIFY2(all.contains(QStringLiteral("<i>") + question.left(question.indexOf(u'?')).trimmed()),
             qPrintable(question));
    QVERIFY(all.contains(QStringLiteral("Ctrl+Z</b> takes it back")));
    // the settings store as the tool names it (INI form: .ini), and every file it writes
    QVERIFY(all.contains(QStringLiteral("~/.config/QZ300/QZ300.ini")));
    for (const char *file : {"Setup.cnf", "Ports.cnf", "rtf.txt", "QZ300VB.log", "QZ300.log"})
        QVERIFY2(all.contains(QLatin1String(file)), file);

    QFile readme(QStringLiteral(QZ_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    QVERIFY(text.contains(QStringLiteral("~/.config/QZ300/QZ300.ini")));
    QVERIFY(!text.contains(QStringLiteral("~/.config/QZ300/QZ300.conf")));
}

#include "tst_helpcommands.moc"

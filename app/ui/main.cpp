// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/commandwiring.h"
#include "app/ui/qtfontservice.h"
#include "app/ui/startup.h"
#include "app/ui/widgetprompts.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"

#include <cstdio>

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QZ300"));
    QCoreApplication::setApplicationName(QStringLiteral("QZ300"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));

    // The tool itself takes no arguments; these let scripts, tests and benchmarks start it
    // in folders of their own.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("QZ300 programming tool"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settingsOption(
        QStringLiteral("settings"),
        QStringLiteral("Keep the user settings in <file> (INI form) instead of the user's store."),
        QStringLiteral("file"));
    const QCommandLineOption folderOption(
        QStringLiteral("program-dir"),
        QStringLiteral("Use <dir> as the program folder (Instrlist.txt, Setup.cnf, logs)."),
        QStringLiteral("dir"));
    const QCommandLineOption noSplashWaitOption(
        QStringLiteral("no-splash-wait"), QStringLiteral("Show the splash without its wait."));
    const QCommandLineOption quitOption(
        QStringLiteral("quit-when-shown"),
        QStringLiteral(
            "End as soon as the main window is shown, without unloading it (start-up timing)."));
    parser.addOptions({settingsOption, folderOption, noSplashWaitOption, quitOption});
    parser.process(app);

    QString settingsFile = parser.value(settingsOption);
    if (settingsFile.isEmpty())
        settingsFile = qEnvironmentVariable("QZ300_SETTINGS");
    QString programDir = parser.value(folderOption);
    if (programDir.isEmpty())
        programDir = qEnvironmentVariable("QZ300_PROGRAM_DIR");

    const common::ProgramFolder folder = programDir.isEmpty()
        ? common::ProgramFolder::resolve(
            QCoreApplication::applicationDirPath(), common::ProgramFolder::defaultUserDir(),
            common::ProgramFolder::installedSystemDirs(QCoreApplication::applicationDirPath()))
        : common::ProgramFolder::fixed(programDir);
    const std::unique_ptr<common::SettingsStore> settings = settingsFile.isEmpty()
        ? std::make_unique<common::QSettingsStore>()
        : std::make_unique<common::QSettingsStore>(settingsFile);
    app::WidgetPrompts prompts;
    app::QtFontService fonts;

    const auto wait
        = parser.isSet(noSplashWaitOption) ? std::chrono::milliseconds(0) : app::kSplashWait;
    const std::unique_ptr<app::frmMain> window
        = app::startUp({*settings, prompts, folder, fonts}, wait, app::wireCommands);
    if (parser.isSet(quitOption)) {
        QTimer::singleShot(0, &app, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    return QApplication::exec();
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/backgroundstep.h"
#include "app/ui/commandwiring.h"
#include "app/ui/documentwiring.h"
#include "app/ui/qtfontservice.h"
#include "app/ui/startup.h"
#include "app/ui/widgetprompts.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"

#include <csignal>
#include <cstdio>
#include <string_view>

#include <QApplication>
#include <QCommandLineParser>
#include <QImageReader>
#include <QTimer>

namespace {

// The options the tool takes: the source files to open, and options that let scripts, tests
// and benchmarks start it in folders of their own.
struct Options
{
    explicit Options(QCommandLineParser &parser)
    {
        parser.setApplicationDescription(QStringLiteral("QZ300 programming tool"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({settings, folder, noSplashWait, quit});
        parser.addPositionalArgument(QStringLiteral("files"),
                                     QStringLiteral("Source files to open, as File, Open does."),
                                     QStringLiteral("[FILE...]"));
    }

    const QCommandLineOption settings {
        QStringLiteral("settings"),
        QStringLiteral("Keep the user settings in <file> (INI form) instead of the user's store."),
        QStringLiteral("file")};
    const QCommandLineOption folder {
        QStringLiteral("program-dir"),
        QStringLiteral("Use <dir> as the program folder (Instrlist.txt, Setup.cnf, logs)."),
        QStringLiteral("dir")};
    const QCommandLineOption noSplashWait {QStringLiteral("no-splash-wait"),
                                           QStringLiteral("Show the splash without its wait.")};
    const QCommandLineOption quit {
        QStringLiteral("quit-when-shown"),
        QStringLiteral(
            "End as soon as the main window is shown, without unloading it (start-up timing).")};
};

void setNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("QZ300"));
    QCoreApplication::setApplicationName(QStringLiteral("QZ300"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));
}

// whether a word asks for the help or the version, which are answered without a display
bool asksForText(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--")
            return false;
        if (word == "-h" || word == "--help" || word == "-?" || word == "--help-all" || word == "-v"
            || word == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // a write beyond the file size limit (ulimit -f) fails with EFBIG, which the save reports
    // and survives, instead of ending the tool with every open document
    std::signal(SIGXFSZ, SIG_IGN);

    // the help and the version are printed before any window system is reached, so that they
    // work without a display (the window system's own options, such as -platform, are not
    // known here: they do not stop the help)
    if (asksForText(argc, argv)) {
        const QCoreApplication core(argc, argv);
        setNames();
        QCommandLineParser parser;
        const Options options(parser);
        parser.parse(QCoreApplication::arguments());
        if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
            parser.showHelp(0);
        if (parser.isSet(QStringLiteral("version")))
            parser.showVersion();
    }

    // first-use work that the main window would wait for runs beside the start of the
    // application and the splash: the font service starts fontconfig (its configuration and
    // font caches, for the first text measured), and the image format plugins (which the menu
    // bar's icons load) are loaded once the application exists
    app::QtFontService fonts;
    QApplication app(argc, argv);
    app::BackgroundStep imageFormats([] { QImageReader::supportedImageFormats(); });
    setNames();
    QCommandLineParser parser;
    const Options options(parser);
    parser.process(app);

    QString settingsFile = parser.value(options.settings);
    if (settingsFile.isEmpty())
        settingsFile = qEnvironmentVariable("QZ300_SETTINGS");
    QString programDir = parser.value(options.folder);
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
    if (!settingsFile.isEmpty())
        app::WidgetPrompts::keepDialogStateBeside(settingsFile);
    app::WidgetPrompts prompts;

    const auto wait
        = parser.isSet(options.noSplashWait) ? std::chrono::milliseconds(0) : app::kSplashWait;
    const std::unique_ptr<app::frmMain> window
        = app::startUp({*settings, prompts, folder, fonts}, wait, app::wireCommands,
                       [&imageFormats] { imageFormats.wait(); });
    // once the window is shown, as if each had been chosen in File, Open
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty())
        QTimer::singleShot(0, window.get(),
                           [&window, files] { app::openNamedFiles(*window, files); });
    if (parser.isSet(options.quit)) {
        QTimer::singleShot(0, &app, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    return QApplication::exec();
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "app/core/fontcheck.h"
#include "app/ui/commandwiring.h"
#include "app/ui/frmmain.h"
#include "common/programfolder.h"
#include "tests/support/memorysettings.h"
#include "tests/support/scriptedprompts.h"

#include <memory>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace qzbench {

// The editor fonts count as installed: the benchmarks time commands, not the font check.
class InstalledFonts final : public app::FontService
{
public:
    bool isFamilyInstalled(const QString &) const override { return true; }
    QString fontFolder() const override { return {}; }
    int addFontFile(const QString &) override { return 0; }
    QString dataFolder() const override { return {}; }
    QString libraryFolder() const override { return {}; }
};

// The desktop tool's main window, wired as main() wires it, loaded and shown at 15000 x 12000
// twips (1000 x 800 pixels at 96 dpi), in a program folder of its own that holds the example
// instruction list, with scripted prompts.
struct MainWindow
{
    MainWindow()
    {
        QFile::copy(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"),
                    dir.filePath(QStringLiteral("Instrlist.txt")));
        settings.values = {{QStringLiteral("MainWidth"), QStringLiteral("15000")},
                           {QStringLiteral("MainHeight"), QStringLiteral("12000")}};
        main = std::make_unique<app::frmMain>(app::frmMain::Services {
            settings, prompts, common::ProgramFolder::fixed(dir.path()), fonts, QLocale::c()});
        app::wireCommands(*main);
        main->MDIForm_Load();
        main->show();
    }

    QTemporaryDir dir;
    testsupport::MemorySettings settings;
    testsupport::ScriptedPrompts prompts;
    InstalledFonts fonts;
    std::unique_ptr<app::frmMain> main;
};

} // namespace qzbench

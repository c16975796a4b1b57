// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "app/dialogs/programlauncher.h"
#include "common/commonfwd.h"
#include "common/programfolder.h"

#include <QString>

namespace app {

// The Help menu's Contents and Search. Contents starts the help viewer on the help file in the
// program folder, handing the file's full name over as one argument; Search would ask a help
// engine for its keyword search, which this system does not have.
class HelpCommands
{
public:
    static constexpr QStringView kHelpFileName = u"Helpqz300win.chm";
    // the help file the application names for the keyword search: a bare name, fixed in the build
    static constexpr QStringView kHelpFileSetting = u"HELPQZ300WIN.CHM";
    static constexpr QStringView kDefaultViewer = u"xchm";
    // the same guide as HTML pages, for the web browser where no CHM viewer is installed
    static constexpr QStringView kHtmlHelpPage = u"help/index.html";
    static constexpr QStringView kDefaultBrowser = u"xdg-open";

    // launcher: null to start the viewer as a process of its own.
    HelpCommands(common::ProgramFolder folder, common::Prompts &prompts,
                 ProgramLauncher *launcher = nullptr);

    void setViewer(const QString &viewer) { m_viewer = viewer; }
    void setBrowser(const QString &browser) { m_browser = browser; }
    void setHelpFileSetting(const QString &setting) { m_helpFileSetting = setting; }

    // Help, Contents. Without the viewer, the HTML pages open in the web browser; the viewer's
    // message comes only when neither can be had.
    void contents();
    // Help, Search.
    void search();

    QString helpFilePath() const;

private:
    common::ProgramFolder m_folder;
    common::Prompts &m_prompts;
    ProcessLauncher m_processLauncher;
    ProgramLauncher *m_launcher = nullptr;
    QString m_viewer = kDefaultViewer.toString();
    QString m_browser = kDefaultBrowser.toString();
    QString m_helpFileSetting = kHelpFileSetting.toString();
};

} // namespace app

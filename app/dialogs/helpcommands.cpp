// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/dialogs/helpcommands.h"

#include "common/messages.h"
#include "common/prompts.h"

#include <utility>

#include <QDir>
#include <QFileInfo>

namespace app {

HelpCommands::HelpCommands(common::ProgramFolder folder, common::Prompts &prompts,
                           ProgramLauncher *launcher)
    : m_folder(std::move(folder)), m_prompts(prompts),
      m_launcher(launcher ? launcher : &m_processLauncher)
{
}

QString HelpCommands::helpFilePath() const
{
    return m_folder.readPath(kHelpFileName.toString());
}

void HelpCommands::contents()
{
    // a viewer started on a missing file would only complain in its own window, or not at all
    const QString path = helpFilePath();
    if (!QFileInfo(path).isFile()) {
        m_prompts.showMessage(common::message(common::MessageId::UnableToOpenHelpFile));
        return;
    }
    const StartOutcome outcome = m_launcher->startDetached(m_viewer, {path});
    switch (outcome.status) {
    case StartOutcome::Status::Started:
        return;
    case StartOutcome::Status::NotFound: {
        const QString page = m_folder.readPath(kHtmlHelpPage.toString());
        if (QFileInfo(page).isFile()
            && m_launcher->startDetached(m_browser, {page}).status == StartOutcome::Status::Started)
            return;
        m_prompts.showMessage(common::message(common::MessageId::HelpViewerNotFound,
                                              {m_viewer, QDir::toNativeSeparators(path)}));
        return;
    }
    case StartOutcome::Status::Failed:
        m_prompts.showMessage(
            common::message(common::MessageId::HelpViewerFailed, {outcome.description}));
        return;
    }
}

void HelpCommands::search()
{
    if (m_helpFileSetting.isEmpty()) {
        m_prompts.showMessage(common::message(common::MessageId::UnableToFindHelpFile));
        return;
    }
    // there is no help engine to ask, so the call fails as a call to a missing engine would
    m_prompts.showMessage(common::message(common::MessageId::HelpSearchUnavailable));
}

} // namespace app

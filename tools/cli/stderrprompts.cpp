// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/cli/stderrprompts.h"

#include "tools/cli/clicontext.h"

namespace cli {

void StderrPrompts::showMessage(const common::Message &message)
{
    for (const QString &line : message.text.split(u'\n'))
        m_context.errLine(line);
}

} // namespace cli

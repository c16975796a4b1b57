// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>

namespace documents::rtf {

// What was wrong with the input; the first fault found is the one described.
class DamageReport
{
public:
    void note(qsizetype offset, const QString &what)
    {
        if (m_damaged)
            return;
        m_damaged = true;
        m_problem = QStringLiteral("%1 (at byte %2)").arg(what).arg(offset);
    }
    bool damaged() const { return m_damaged; }
    const QString &problem() const { return m_problem; }

private:
    bool m_damaged = false;
    QString m_problem;
};

} // namespace documents::rtf

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/instructiontable.h"

#include <utility>

#include <QList>
#include <QString>

namespace testsamples {

// The instruction table of the decoding tests: LDK 11, ADD 20 and STOP 115 as in Instrlist.txt,
// then what a test adds to them.
inline compiler::InstructionTable sampleTable(const QList<std::pair<QString, int>> &more = {})
{
    return compiler::InstructionTable::fromPairs(
        QList<std::pair<QString, int>> {
            {QStringLiteral("LDK"), 11}, {QStringLiteral("ADD"), 20}, {QStringLiteral("STOP"), 115}}
        + more);
}

} // namespace testsamples

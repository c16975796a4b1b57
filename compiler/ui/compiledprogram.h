// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/sourcemap.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>

namespace compiler {

// Where the program in the image came from: the source map of the compilation that finished
// it and the document window it compiled (null once that window is closed).
struct CompiledProgram
{
    SourceMap sourceMap;
    QString caption; // the document's caption when it was compiled
    QPointer<QMdiSubWindow> document;
};

} // namespace compiler

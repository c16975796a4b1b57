// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/ui/compiledriver.h"

#include <functional>

namespace common {
class StatusSink;
}

namespace compiler {

class InstructionTable;
class ProgramImage;

// The compile driver of the compiler core, as the Compile command calls it: compiles into
// image with the table, in the user's locale; the decoder's faults go to status as they happen.
CompileDriver makeCoreCompileDriver(const InstructionTable &table, ProgramImage &image,
                                    common::StatusSink &status);

} // namespace compiler

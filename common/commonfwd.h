// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

// The shared services that the headers of every part take by reference or pointer, for a header
// that needs no more than their names.
namespace common {
class Prompts;
class ProgramFolder;
class SettingsStore;
class StatusSink;
struct SessionState;
} // namespace common

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QTest>

// Skips the test when no pseudo-terminal could be had: terminal is a pseudo-terminal or a rig
// around one (anything with isValid()).
#define SKIP_WITHOUT_PTY(terminal)                                                                 \
    if (!(terminal).isValid())                                                                     \
    QSKIP("no pseudo-terminal")

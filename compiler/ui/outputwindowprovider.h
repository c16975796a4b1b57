// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

namespace compiler {

class frmOutput;

// Hands out the results window, making it anew (with its colour and layout) when the user
// has closed it, so that no later user of it finds it gone.
class OutputWindowProvider
{
public:
    virtual ~OutputWindowProvider() = default;
    virtual frmOutput *outputWindow() = 0;
    // Moves the results window behind every other child window, so that a document becomes
    // the active one.
    virtual void sendOutputWindowBack() = 0;
};

} // namespace compiler

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>

namespace documents {

// The clipboard as the Edit menu's commands use it: text only.
class TextClipboard
{
public:
    virtual ~TextClipboard() = default;
    // The clipboard's plain text; empty when it holds none.
    virtual QString text() const = 0;
    // Replaces the clipboard's content with the text, as plain text only.
    virtual void setText(const QString &text) = 0;
};

// The system clipboard.
class SystemClipboard final : public TextClipboard
{
public:
    QString text() const override;
    void setText(const QString &text) override;
};

} // namespace documents

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QWidget>

#include <cstdint>

class QTextEdit;

namespace compiler {

// The results window: one rich text box that shows the compiler's listing. Its frame (the MDI
// child, caption "Output", no close, minimise or maximise button) is the main window's.
class frmOutput : public QWidget
{
    Q_OBJECT
public:
    explicit frmOutput(QWidget *parent = nullptr);

    QTextEdit *rtfText() const { return m_rtfText; }
    // 0x00BBGGRR
    void setBackColor(std::uint32_t bgr);
    std::uint32_t backColor() const { return m_backColor; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTextEdit *m_rtfText = nullptr;
    std::uint32_t m_backColor = 255;
};

} // namespace compiler

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/ui/frmoutput.h"

#include <cstdint>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextEdit>

namespace testsupport {

// The text box of the area's active child window: what the desktop tool's main window hands
// the command groups as the active text box.
inline QTextEdit *activeTextBox(QMdiArea *area)
{
    QMdiSubWindow *sub = area->currentSubWindow();
    return sub && sub->widget() ? sub->widget()->findChild<QTextEdit *>() : nullptr;
}

// The results window for tests of the command groups, in a bare child-window area: made on
// first use and again after it was closed, in the colour it is pointed at. The desktop tool's
// own provider is its main window (app::frmMain), whose layout rules its own tests check.
class TestOutputWindow final
{
public:
    TestOutputWindow(QMdiArea *area, const std::uint32_t *backColor)
        : m_area(area), m_backColor(backColor)
    {
    }

    compiler::frmOutput *outputWindow()
    {
        if (!exists()) {
            auto *window = new compiler::frmOutput;
            window->setBackColor(*m_backColor);
            m_sub = m_area->addSubWindow(
                window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            m_sub->setAttribute(Qt::WA_DeleteOnClose);
            m_sub->resize(400, 150);
            m_sub->show();
            m_window = window;
        }
        return m_window;
    }

    void sendOutputWindowBack()
    {
        QMdiSubWindow *sub = subWindow();
        if (m_area->currentSubWindow() == sub) {
            const QList<QMdiSubWindow *> stack = m_area->subWindowList(QMdiArea::StackingOrder);
            for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
                if (*it != sub && (*it)->isVisible()) {
                    m_area->setActiveSubWindow(*it);
                    break;
                }
            }
        }
        sub->lower();
    }

    QMdiSubWindow *subWindow()
    {
        outputWindow();
        return m_sub;
    }
    // Whether a results window is there now (a closed one is hidden until it is deleted).
    bool exists() const { return m_window && m_sub && !m_sub->isHidden(); }

private:
    QMdiArea *m_area = nullptr;
    const std::uint32_t *m_backColor = nullptr;
    QPointer<QMdiSubWindow> m_sub;
    QPointer<compiler::frmOutput> m_window;
};

} // namespace testsupport

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/ui/outputwindowprovider.h"

#include <QPointer>
#include <QSize>

#include <cstdint>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace compiler {

// Where the results window goes in a main window of outer size W × H (all in twips): as wide as
// the main window less 210, a fifth of its height, its top 1400 above the main window's bottom
// less its own height. The left edge is left as it is.
struct OutputWindowPlacement
{
    int width = 0;
    int height = 0;
    int top = 0;
};
OutputWindowPlacement outputWindowPlacement(int mainWidthTwips, int mainHeightTwips);

// The results window as a child of an MDI area: made on first use, and made again (with the
// current background colour and the start-up layout) whenever it was closed, so that Compile,
// the settings dialog, the toolbar, the Edit commands and Exit always find one.
class MdiOutputWindowProvider final : public OutputWindowProvider
{
public:
    // backColor: the colour a new window gets (0x00BBGGRR), read each time one is made.
    MdiOutputWindowProvider(QMdiArea *area, const std::uint32_t *backColor);

    frmOutput *outputWindow() override;
    void sendOutputWindowBack() override;

    // The window's frame in the area; made when there is none.
    QMdiSubWindow *subWindow();
    // Whether a results window exists right now (without making one).
    bool exists() const { return !m_window.isNull(); }

    // Lays a newly made window out; by default outputWindowPlacement() from the outer size of
    // the area's top-level window.
    void setLayout(std::function<void(QMdiSubWindow *)> layout) { m_layout = std::move(layout); }
    // The default layout, for a frame that is on screen.
    static void layOutFromMainWindow(QMdiSubWindow *sub);

private:
    void make();

    QMdiArea *m_area = nullptr;
    const std::uint32_t *m_backColor = nullptr;
    QPointer<QMdiSubWindow> m_sub;
    QPointer<frmOutput> m_window;
    std::function<void(QMdiSubWindow *)> m_layout;
};

} // namespace compiler

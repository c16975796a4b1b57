// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/mdioutputwindowprovider.h"

#include "compiler/ui/frmoutput.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace compiler {

namespace {
int twipsToPixels(const QWidget *w, int twips)
{
    return qRound(twips * w->logicalDpiY() / 1440.0);
}
int pixelsToTwips(const QWidget *w, int pixels)
{
    return qRound(pixels * 1440.0 / w->logicalDpiY());
}
} // namespace

OutputWindowPlacement outputWindowPlacement(int mainWidthTwips, int mainHeightTwips)
{
    OutputWindowPlacement p;
    p.width = mainWidthTwips - 210;
    p.height = mainHeightTwips / 5;
    p.top = mainHeightTwips - p.height - 1400;
    return p;
}

MdiOutputWindowProvider::MdiOutputWindowProvider(QMdiArea *area, const std::uint32_t *backColor)
    : m_area(area)
    , m_backColor(backColor)
    , m_layout(&MdiOutputWindowProvider::layOutFromMainWindow)
{
}

frmOutput *MdiOutputWindowProvider::outputWindow()
{
    if (m_window.isNull() || m_sub.isNull())
        make();
    return m_window;
}

QMdiSubWindow *MdiOutputWindowProvider::subWindow()
{
    outputWindow();
    return m_sub;
}

void MdiOutputWindowProvider::sendOutputWindowBack()
{
    QMdiSubWindow *sub = subWindow();
    if (m_area->currentSubWindow() == sub) {
        // the window on top of the others becomes the active one
        const QList<QMdiSubWindow *> stack = m_area->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
            if (*it != sub && (*it)->isVisible()) {
                m_area->setActiveSubWindow(*it);
                break;
            }
        }
    }
    // lowered after the activation, which reorders the windows it touches
    sub->lower();
}

void MdiOutputWindowProvider::layOutFromMainWindow(QMdiSubWindow *sub)
{
    const QWidget *main = sub->mdiArea() ? sub->mdiArea()->window() : sub->window();
    const QSize outer = main->frameGeometry().size();
    const OutputWindowPlacement p = outputWindowPlacement(pixelsToTwips(sub, outer.width()),
                                                          pixelsToTwips(sub, outer.height()));
    sub->setGeometry(sub->x(), twipsToPixels(sub, p.top), qMax(1, twipsToPixels(sub, p.width)),
                     qMax(1, twipsToPixels(sub, p.height)));
}

void MdiOutputWindowProvider::make()
{
    if (m_sub)
        m_sub->deleteLater();
    auto *window = new frmOutput;
    window->setBackColor(m_backColor ? *m_backColor : 255);
    // no system menu and no close, minimise or maximise button
    QMdiSubWindow *sub = m_area->addSubWindow(
        window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_sub = sub;
    m_window = window;
    if (m_layout)
        m_layout(sub);
    sub->show();
}

} // namespace compiler

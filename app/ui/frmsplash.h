// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QWidget>

class QLabel;

namespace app {

// The start-up picture: a fixed frame without caption or buttons, centred on the screen.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // Shows the window and paints it at once, before any wait that takes no events.
    void showAndPaint();

    QLabel *Picture1() const { return m_picture; }

private:
    QLabel *m_picture = nullptr;
};

} // namespace app

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QDialog>

class QLabel;

namespace app {

// The about box: the tool's icon, title, version and copyright line, and OK. Modal; made for
// one showing and closed by OK.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    // "Version " and the major, minor and revision numbers fixed in the build.
    static QString versionLine();

private:
    void Form_Load();
    void cmdOK_Click();

    QLabel *m_picIcon = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblCopyr = nullptr;
};

} // namespace app

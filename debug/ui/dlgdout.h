// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "debug/ui/setdialog.h"
#include "debug/ui/valuesender.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
QT_END_NAMESPACE

namespace debug {

// Sets a digital output to "FALSE" or "TRUE". The opener gives the caption ("Set digital out
// 1"), the write code as decimal text in the Tag and the preselected list position.
class dlgDOUT final : public SetDialog
{
    Q_OBJECT
public:
    dlgDOUT(ValueSender send, common::Prompts &prompts, DelayFunction delay,
            QWidget *parent = nullptr);

    QComboBox *cbOptions() const { return m_cbOptions; }
    QPushButton *OKButton() const { return m_OKButton; }
    QPushButton *CancelButton() const { return m_CancelButton; }

private:
    void OKButton_Click();
    void CancelButton_Click();

    DelayFunction m_delay;
    // made in tab order: OK first
    QPushButton *m_OKButton;
    QPushButton *m_CancelButton;
    QGroupBox *m_Frame1;
    QLabel *m_Label1;
    QComboBox *m_cbOptions;
};

} // namespace debug

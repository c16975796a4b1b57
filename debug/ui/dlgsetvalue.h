// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "debug/ui/setdialog.h"
#include "debug/ui/valuesender.h"

#include <QLocale>

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QPushButton;
QT_END_NAMESPACE

namespace debug {

// Sets an analog output, as the device's raw value or as a current in mA. The opener gives the
// caption ("Set analog out 1") and the write code as decimal text in the Tag.
class dlgSetValue final : public SetDialog
{
    Q_OBJECT
public:
    dlgSetValue(ValueSender send, common::Prompts &prompts, QLocale locale,
                QWidget *parent = nullptr);

    QLineEdit *txtValue() const { return m_txtValue; }
    QLineEdit *txtMA() const { return m_txtMA; }
    QPushButton *buttOK() const { return m_buttOK; }
    QPushButton *Command1() const { return m_Command1; }

private:
    void buttOK_Click();
    void Command1_Click();

    QLocale m_locale;
    QLabel *m_Label1;
    QLineEdit *m_txtValue;
    QLabel *m_Label2;
    QLineEdit *m_txtMA;
    QPushButton *m_buttOK;
    QPushButton *m_Command1;
};

} // namespace debug

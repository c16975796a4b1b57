// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "debug/ui/valuesender.h"

#include <QDialog>
#include <QLocale>

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QPushButton;
QT_END_NAMESPACE

namespace debug {

// Sets an analog output, as the device's raw value or as a current in mA. The opener gives the
// caption ("Set analog out 1") and the write code as decimal text in the Tag.
class dlgSetValue final : public QDialog
{
    Q_OBJECT
public:
    dlgSetValue(ValueSender send, common::Prompts &prompts, QLocale locale,
                QWidget *parent = nullptr);

    void setTag(const QString &tag) { m_tag = tag; }
    QString tag() const { return m_tag; }

    QLineEdit *txtValue() const { return m_txtValue; }
    QLineEdit *txtMA() const { return m_txtMA; }
    QPushButton *buttOK() const { return m_buttOK; }
    QPushButton *Command1() const { return m_Command1; }

private:
    void buttOK_Click();
    void Command1_Click();

    ValueSender m_send;
    common::Prompts &m_prompts;
    QLocale m_locale;
    QString m_tag;
    QLabel *m_Label1;
    QLineEdit *m_txtValue;
    QLabel *m_Label2;
    QLineEdit *m_txtMA;
    QPushButton *m_buttOK;
    QPushButton *m_Command1;
};

} // namespace debug

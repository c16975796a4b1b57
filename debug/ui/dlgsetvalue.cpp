// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/ui/dlgsetvalue.h"

#include "debug/core/setvalue.h"
#include "debug/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace debug {

dlgSetValue::dlgSetValue(ValueSender send, common::Prompts &prompts, QLocale locale,
                         QWidget *parent)
    : SetDialog(QStringLiteral("dlgSetValue"), 3915, 1620, std::move(send), prompts, parent),
      m_locale(std::move(locale)), m_Label1(new QLabel(QStringLiteral("Value"), this)),
      m_txtValue(new QLineEdit(this)), m_Label2(new QLabel(QStringLiteral("Value (mA)"), this)),
      m_txtMA(new QLineEdit(this)), m_buttOK(new QPushButton(QStringLiteral("&OK"), this)),
      m_Command1(new QPushButton(QStringLiteral("&Cancel"), this))
{
    // name, control, left, top, width, height (twips)
    twips::placeControls({
        {u"Label1", m_Label1, {120, 240, 1455, 255}},
        {u"txtValue", m_txtValue, {1800, 120, 1575, 375}},
        {u"Label2", m_Label2, {120, 720, 1455, 255}},
        {u"txtMA", m_txtMA, {1800, 600, 1575, 375}},
        {u"buttOK", m_buttOK, {600, 1080, 975, 375}},
        {u"Command1", m_Command1, {2400, 1080, 975, 375}},
    });
    m_txtValue->setFont(twips::textBoxFont());
    m_txtMA->setFont(twips::textBoxFont());
    setTabOrder(m_txtValue, m_txtMA);
    setTabOrder(m_txtMA, m_buttOK);
    setTabOrder(m_buttOK, m_Command1);
    m_txtValue->setFocus();

    connect(m_buttOK, &QPushButton::clicked, this, &dlgSetValue::buttOK_Click);
    connect(m_Command1, &QPushButton::clicked, this, &dlgSetValue::Command1_Click);
}

void dlgSetValue::buttOK_Click()
{
    if (carryOut(setValueOk(tag(), m_txtValue->text(), m_txtMA->text(), m_locale)))
        accept();
}

void dlgSetValue::Command1_Click()
{
    reject();
}

} // namespace debug

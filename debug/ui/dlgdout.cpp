// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/ui/dlgdout.h"

#include "common/delay.h"
#include "debug/core/setvalue.h"
#include "debug/ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace debug {

dlgDOUT::dlgDOUT(ValueSender send, common::Prompts &prompts, DelayFunction delay, QWidget *parent)
    : SetDialog(QStringLiteral("dlgDOUT"), 4080, 1455, std::move(send), prompts, parent),
      m_delay(std::move(delay)), m_OKButton(new QPushButton(QStringLiteral("&OK"), this)),
      m_CancelButton(new QPushButton(QStringLiteral("&Cancel"), this)),
      m_Frame1(new QGroupBox(this)), m_Label1(new QLabel(QStringLiteral("SET VALUE"), m_Frame1)),
      m_cbOptions(new QComboBox(m_Frame1))
{
    if (!m_delay)
        m_delay = &common::Delay;

    // name, control, left, top, width, height (twips; the label and the list inside the frame)
    twips::placeControls({
        {u"Frame1", m_Frame1, {120, 120, 3855, 735}},
        {u"Label1", m_Label1, {480, 240, 1095, 255}},
        {u"cbOptions", m_cbOptions, {1800, 240, 1095, 315}},
        {u"OKButton", m_OKButton, {480, 960, 855, 375}},
        {u"CancelButton", m_CancelButton, {2640, 960, 855, 375}},
    });
    m_cbOptions->addItems({QStringLiteral("FALSE"), QStringLiteral("TRUE")});
    m_cbOptions->setCurrentIndex(0);
    m_OKButton->setFocus();

    connect(m_OKButton, &QPushButton::clicked, this, &dlgDOUT::OKButton_Click);
    connect(m_CancelButton, &QPushButton::clicked, this, &dlgDOUT::CancelButton_Click);
}

void dlgDOUT::OKButton_Click()
{
    if (!carryOut(doutOk(tag(), m_cbOptions->currentIndex())))
        return;
    // the device needs a moment to switch; no event is handled meanwhile, so no poll tick runs
    // before the dialog has closed
    m_delay(kDoutDelay);
    accept();
}

void dlgDOUT::CancelButton_Click()
{
    reject();
}

} // namespace debug

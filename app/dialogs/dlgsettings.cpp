// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/dialogs/dlgsettings.h"

#include "common/prompts.h"
#include "common/sessionstate.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace app {

namespace {

QColor fromBgr(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

dlgSettings::dlgSettings(common::SessionState &session, OutputColour output,
                         common::Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_session(session), m_output(std::move(output)), m_prompts(prompts)
{
    setObjectName(QStringLiteral("dlgSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setModal(true);

    auto *frame2 = new QGroupBox(QStringLiteral("Select Com"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    m_chkCom1 = new QCheckBox(QStringLiteral("COM1"), frame2);
    m_chkCom1->setObjectName(QStringLiteral("chkCom1"));
    m_chkCom2 = new QCheckBox(QStringLiteral("COM2"), frame2);
    m_chkCom2->setObjectName(QStringLiteral("chkCom2"));
    auto *ports = new QVBoxLayout(frame2);
    ports->addWidget(m_chkCom1);
    ports->addWidget(m_chkCom2);

    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *label1 = new QLabel(QStringLiteral("Compiler Output Background "), frame1);
    label1->setObjectName(QStringLiteral("Label1"));
    m_shape1 = new QFrame(frame1);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setFrameShape(QFrame::Box);
    m_shape1->setFixedSize(48, 24);
    m_shape1->setAutoFillBackground(true);
    auto *buttBackColor = new QPushButton(QStringLiteral("&SELECT"), frame1);
    buttBackColor->setObjectName(QStringLiteral("ButtBackColor"));
    auto *colour = new QGridLayout(frame1);
    colour->addWidget(label1, 0, 0, 1, 2);
    colour->addWidget(m_shape1, 1, 0);
    colour->addWidget(buttBackColor, 1, 1);

    auto *okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    auto *cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();

    auto *groups = new QVBoxLayout;
    groups->addWidget(frame2);
    groups->addWidget(frame1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // Every way the user toggles a box (the mouse, the space key, a screen reader's Toggle
    // action) changes its state; setting a box from here is no click.
    connect(m_chkCom1, &QCheckBox::toggled, this, [this] {
        if (!m_settingBoxes)
            chkCom1_Click();
    });
    connect(m_chkCom2, &QCheckBox::toggled, this, [this] {
        if (!m_settingBoxes)
            chkCom2_Click();
    });
    connect(buttBackColor, &QPushButton::clicked, this, &dlgSettings::ButtBackColor_Click);
    connect(okButton, &QPushButton::clicked, this, &dlgSettings::OKButton_Click);
    connect(cancelButton, &QPushButton::clicked, this, &dlgSettings::CancelButton_Click);

    Form_Load();
}

void dlgSettings::Form_Load()
{
    // a colour left by a cancelled opening gives way to the one the results window shows
    m_session.outputBackColor = m_output.current();
    fillSwatch(m_session.outputBackColor);
    const QScopedValueRollback setting(m_settingBoxes, true);
    m_chkCom1->setChecked(m_session.comPort == 1);
    m_chkCom2->setChecked(m_session.comPort != 1);
}

// The two boxes are a pair of radio buttons that can also be cleared: the port is the number
// of the box clicked last, even when that click cleared it.
void dlgSettings::chkCom1_Click()
{
    m_session.comPort = 1;
    const QScopedValueRollback setting(m_settingBoxes, true);
    m_chkCom2->setChecked(false);
}

void dlgSettings::chkCom2_Click()
{
    m_session.comPort = 2;
    const QScopedValueRollback setting(m_settingBoxes, true);
    m_chkCom1->setChecked(false);
}

void dlgSettings::ButtBackColor_Click()
{
    const std::optional<quint32> picked = m_prompts.chooseColour(m_pickerColour);
    if (!picked)
        return;
    m_pickerColour = *picked;
    m_session.outputBackColor = *picked;
    fillSwatch(*picked);
}

void dlgSettings::OKButton_Click()
{
    m_output.apply(m_session.outputBackColor);
    accept();
}

void dlgSettings::CancelButton_Click()
{
    reject();
}

void dlgSettings::fillSwatch(std::uint32_t bgr)
{
    QPalette palette = m_shape1->palette();
    palette.setColor(QPalette::Window, fromBgr(bgr));
    m_shape1->setPalette(palette);
}

} // namespace app

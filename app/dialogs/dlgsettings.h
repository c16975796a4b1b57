// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"

#include <cstdint>
#include <functional>

#include <QDialog>

class QCheckBox;
class QFrame;

namespace app {

// The settings dialog: the serial port of the device link and the results window's background
// colour. It writes through to the session state: a port box changes the port at the click, and
// a picked colour stays in the session's colour (saved at exit) even when the dialog is
// cancelled; only OK applies the colour to the results window. Made anew for every opening.
class dlgSettings : public QDialog
{
    Q_OBJECT
public:
    // The results window's background colour (0x00BBGGRR), as it shows it and as OK sets it.
    struct OutputColour
    {
        std::function<std::uint32_t()> current;
        std::function<void(std::uint32_t)> apply;
    };

    dlgSettings(common::SessionState &session, OutputColour output, common::Prompts &prompts,
                QWidget *parent = nullptr);

private:
    void Form_Load();
    void chkCom1_Click();
    void chkCom2_Click();
    void ButtBackColor_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void fillSwatch(std::uint32_t bgr);

    common::SessionState &m_session;
    OutputColour m_output;
    common::Prompts &m_prompts;
    QCheckBox *m_chkCom1 = nullptr;
    QCheckBox *m_chkCom2 = nullptr;
    QFrame *m_shape1 = nullptr;
    // true while the dialog itself sets a box: that is no click
    bool m_settingBoxes = false;
    // the colour picker starts from the colour picked last in this opening, black at first
    std::uint32_t m_pickerColour = 0;
};

} // namespace app

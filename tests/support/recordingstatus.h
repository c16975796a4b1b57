// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/statussink.h"

#include <QStringList>

namespace testsupport {

// Keeps every status text set, in order.
class RecordingStatus final : public common::StatusSink
{
public:
    void setStatusText(const QString &text) override { texts.append(text); }
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }
    QStringList texts;
};

} // namespace testsupport

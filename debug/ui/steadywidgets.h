// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStaticText>
#include <QString>

namespace debug {

// A read-only field that paints the whole of its rectangle itself: the window's background in
// the corners its frame leaves, then the field as a QLineEdit draws it. A new value then
// repaints the field alone, never the window or a neighbour beneath it.
class SteadyField final : public QLineEdit
{
    Q_OBJECT
public:
    explicit SteadyField(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One line of plain text, left and vertically centred as a QLabel draws it, that keeps the
// layouts of the texts it has shown (up to kKept): a text that comes again, as the poll's status
// texts do, is drawn without being laid out again. Anything else (a frame, a margin, another
// alignment, rich text, a buddy, no text, disabled) it leaves to QLabel.
class SteadyTextLine final : public QLabel
{
    Q_OBJECT
public:
    static constexpr qsizetype kKept = 64;

    explicit SteadyTextLine(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool drawsItself() const;

    QHash<QString, QStaticText> m_layouts;
};

} // namespace debug

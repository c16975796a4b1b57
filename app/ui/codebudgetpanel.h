// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <chrono>

#include <QLabel>
#include <QPointer>
#include <QTimer>

QT_BEGIN_NAMESPACE
class QMdiArea;
class QMdiSubWindow;
class QTextDocument;
QT_END_NAMESPACE

namespace compiler {
class InstructionTable;
}

namespace app {

// The status bar's code budget: the active document's code as the compiler would count it,
// "39 / 241 bytes", red above 241, empty when the active child is no document (the results
// window, a "Download list"). It counts a short while after the typing stops, on the text
// alone: the image, the results window, the transfer log and the status text stay as they are.
class CodeBudgetPanel final : public QLabel
{
    Q_OBJECT
public:
    // How long after the last change the count is taken: while a key repeats (every 30 ms or
    // so) it is put off, and it comes well within 150 ms of the last one.
    static constexpr std::chrono::milliseconds kDelay {100};

    // The area and the table must outlive the panel.
    CodeBudgetPanel(QMdiArea &area, const compiler::InstructionTable &table,
                    QWidget *parent = nullptr);

    // Counts the active document now (what the timer does).
    void recount();
    // The last count, or -1 when the panel is empty.
    int bytes() const { return m_bytes; }
    bool isPending() const { return m_timer.isActive(); }

private:
    void follow(QMdiSubWindow *child);

    QMdiArea &m_area;
    const compiler::InstructionTable &m_table;
    QTimer m_timer;
    QPointer<QTextDocument> m_watched;
    QMetaObject::Connection m_changes;
    int m_bytes = -1;
};

} // namespace app

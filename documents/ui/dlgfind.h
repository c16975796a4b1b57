// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace documents {

class FindCommands;

// Find and Replace: one modeless dialog of the main window that works on whichever document is
// active. Its fields and check boxes set what FindCommands looks for; the replace row shows
// only when it was opened for Replace.
class dlgFind final : public QDialog
{
    Q_OBJECT
public:
    dlgFind(FindCommands &commands, QWidget *parent);

    // Shows the dialog for Find (replace row hidden) or Replace, with the text to look for
    // selected.
    void showFor(bool replace, const QString &initialText);

    QLineEdit *txtFind() const { return m_find; }
    QLineEdit *txtReplace() const { return m_replace; }
    QCheckBox *chkMatchCase() const { return m_matchCase; }
    QCheckBox *chkWholeWord() const { return m_wholeWord; }
    QCheckBox *chkWrapAround() const { return m_wrapAround; }
    QPushButton *buttFindNext() const { return m_findNext; }
    QPushButton *buttFindPrevious() const { return m_findPrevious; }
    QPushButton *buttReplace() const { return m_replaceOne; }
    QPushButton *buttReplaceAll() const { return m_replaceAll; }

private:
    void sync();

    FindCommands &m_commands;
    QLineEdit *m_find = nullptr;
    QLineEdit *m_replace = nullptr;
    QWidget *m_replaceLabel = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWord = nullptr;
    QCheckBox *m_wrapAround = nullptr;
    QPushButton *m_findNext = nullptr;
    QPushButton *m_findPrevious = nullptr;
    QPushButton *m_replaceOne = nullptr;
    QPushButton *m_replaceAll = nullptr;
};

} // namespace documents

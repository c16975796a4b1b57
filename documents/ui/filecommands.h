// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "common/sessionstate.h"
#include "documents/core/fileio.h"

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QTextEdit;
class QWidget;

namespace documents {

class frmDocument;
class Printing;

// The File menu's document commands: New, Open, Save, Save As, Close, Page Setup and Print,
// plus the question about unsaved changes before a document window closes. They act on the
// main window's active child window; the main window's handlers (mnuFileNew_Click …) call them.
class FileCommands : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        QMdiArea *area = nullptr;
        // the rich text box of the active child window, or null (the main window's)
        std::function<QTextEdit *()> activeTextBox;
        common::SessionState *state = nullptr;
        common::Prompts *prompts = nullptr;
        Printing *printing = nullptr;
        // moves the results window behind every other child window; may be empty
        std::function<void()> sendOutputWindowBack;
        // runs before a document window is made (the fonts its text box names); may be empty
        std::function<void()> beforeNewDocument;
        // writes a saved file; empty: writeFileReplacing (tests put a failing device here)
        std::function<FileResult(const QString &path, QByteArrayView bytes)> writeFile;
    };

    explicit FileCommands(Services services, QObject *parent = nullptr);
    ~FileCommands() override;

    // A new empty document window captioned "New Document 1" in the font size of the size
    // list; it becomes the active child window.
    frmDocument *LoadNewDoc();

    void newDocument();
    void open();
    // Open without its dialog: the named file into a new window, as if it had been chosen.
    void openFile(const QString &name);
    void save();
    void saveAs();
    void close();
    void pageSetup();
    void print();

    // Before the main window unloads anything at exit: asks about each document with unsaved
    // changes. False when the user cancelled (or a save failed): the exit stops there.
    bool queryExit();

private:
    enum class SaveKind { Save, SaveAs };
    struct Target;

    Target activeTarget() const;
    void sendOutputWindowBack();
    void countDocument();
    void saveActive(SaveKind kind);
    bool saveThroughDialog(const Target &target, SaveKind kind);
    bool writeThroughErrorTrap(const Target &target, const QString &path);
    bool mayClose(frmDocument *doc);
    // Sizes and places a new child window inside the visible part of the frame.
    void place(QMdiSubWindow *sub);

    Services m_services;
    int m_placed = 0; // new windows placed so far: the next one's cascading step
};

} // namespace documents

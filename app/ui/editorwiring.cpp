// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/editorwiring.h"

#include "app/ui/frmmain.h"
#include "common/settingsstore.h"
#include "compiler/ui/sourcehighlighter.h"
#include "documents/ui/dlgfind.h"
#include "documents/ui/findcommands.h"
#include "documents/ui/frmdocument.h"
#include "documents/ui/sourcelines.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace app {

namespace {

constexpr auto kGroupName = u"EditorCommands";

documents::frmDocument *documentOf(QMdiSubWindow *child)
{
    return child ? qobject_cast<documents::frmDocument *>(child->widget()) : nullptr;
}

std::optional<int> askLineWithDialog(QWidget *parent, int current, int count)
{
    bool ok = false;
    const int line = QInputDialog::getInt(parent, QStringLiteral("Go to Line"),
                                          QStringLiteral("Line number (1 - %1):").arg(count),
                                          current, 1, std::max(count, 1), 1, &ok);
    return ok ? std::optional<int>(line) : std::nullopt;
}

// The text to look for when Find opens: the selection, when it is a part of one line.
QString selectedWord(const QTextEdit *box)
{
    const QString selected = box ? box->textCursor().selectedText() : QString();
    return selected.contains(QChar::ParagraphSeparator) || selected.contains(QChar::LineSeparator)
        ? QString()
        : selected;
}

// The editor's command group, owned by the main window.
class EditorCommands final : public QObject
{
public:
    EditorCommands(frmMain &main, const EditorWiring &with)
        : QObject(&main), m_main(main), m_askLine(with.askLine),
          m_find([this] { return documentBox(); }, main.statusSink())
    {
        setObjectName(QString::fromUtf16(kGroupName));
        if (!m_askLine)
            m_askLine = [this](int current, int count) {
                return askLineWithDialog(&m_main, current, count);
            };
        m_caret = new QLabel(main.statusBar());
        m_caret->setObjectName(QStringLiteral("sbStatusBarCaret"));
        m_caret->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_caret->setAlignment(Qt::AlignCenter);
        // shown only while a document is active: the status text keeps its room otherwise
        m_caret->hide();
        main.addStatusPanel(m_caret);
        connect(main.mdiArea(), &QMdiArea::subWindowActivated, this,
                [this](QMdiSubWindow *child) { childActivated(child); });
        m_colouring
            = main.settings().value(QString::fromUtf16(kSyntaxColouring), QStringLiteral("1"))
            != u"0";
        if (QAction *item = main.menuItem(QStringLiteral("mnuOptionSyntax")))
            item->setChecked(m_colouring);
    }

    QTextEdit *documentBox()
    {
        m_main.sendOutputWindowBack();
        return activeDocumentBox(m_main);
    }

    void redo()
    {
        if (QTextEdit *box = documentBox())
            box->redo();
    }

    void selectAll()
    {
        if (QTextEdit *box = m_main.activeTextBox())
            box->selectAll();
    }

    void showFind(bool replace)
    {
        QTextEdit *box = documentBox();
        if (!box)
            return;
        if (!m_dialog)
            m_dialog = new documents::dlgFind(m_find, &m_main);
        m_dialog->showFor(replace, selectedWord(box));
    }

    void findAgain(bool backward)
    {
        if (m_find.findText().isEmpty()) {
            showFind(false);
            return;
        }
        if (backward)
            m_find.findPrevious();
        else
            m_find.findNext();
    }

    void goToLine()
    {
        if (!documentBox())
            return;
        if (const std::optional<int> line = m_askLine(m_find.currentLine(), m_find.lineCount()))
            m_find.goToLine(*line);
    }

    void setColouring(bool on)
    {
        m_colouring = on;
        m_main.settings().setValue(QString::fromUtf16(kSyntaxColouring),
                                   on ? QStringLiteral("1") : QStringLiteral("0"));
        const QList<QMdiSubWindow *> children = m_main.mdiArea()->subWindowList();
        for (QMdiSubWindow *child : children)
            colour(documentOf(child));
    }

private:
    void childActivated(QMdiSubWindow *child)
    {
        documents::frmDocument *document = documentOf(child);
        colour(document);
        disconnect(m_caretConnection);
        QTextEdit *box = document ? document->rtfText() : nullptr;
        if (box)
            m_caretConnection = connect(box, &QTextEdit::cursorPositionChanged, this,
                                        [this, box] { showCaret(box); });
        showCaret(box);
    }

    void showCaret(QTextEdit *box)
    {
        if (!box) {
            m_caret->clear();
            m_caret->hide();
            return;
        }
        const documents::SourceLineIndex::Place place
            = m_lines.placeOf(box->document(), box->textCursor().position());
        m_caret->setText(QStringLiteral("Ln %1, Col %2").arg(place.line).arg(place.column));
        m_caret->show();
    }

    // Gives a document its highlighter the first time its window is active (a new window is
    // made active while still empty, so the text read into it is coloured as it comes), or
    // switches the one it has on or off.
    void colour(documents::frmDocument *document)
    {
        if (!document)
            return;
        QTextDocument *text = document->rtfText()->document();
        auto *current
            = text->findChild<compiler::SourceHighlighter *>(QString(), Qt::FindDirectChildrenOnly);
        if (!current)
            new compiler::SourceHighlighter(text, m_main.instructions(), m_colouring);
        else if (current->isEnabled() != m_colouring)
            current->setEnabled(m_colouring);
    }

    frmMain &m_main;
    std::function<std::optional<int>(int, int)> m_askLine;
    documents::FindCommands m_find;
    QPointer<documents::dlgFind> m_dialog;
    QLabel *m_caret = nullptr;
    QMetaObject::Connection m_caretConnection;
    documents::SourceLineIndex m_lines;
    bool m_colouring = true;
};

} // namespace

QTextEdit *activeDocumentBox(const frmMain &main)
{
    documents::frmDocument *document = documentOf(main.activeChild());
    return document ? document->rtfText() : nullptr;
}

void wireEditorCommands(frmMain &main, const EditorWiring &with)
{
    auto *group = new EditorCommands(main, with);
    CommandHooks &h = main.commands();
    h.editRedo = [group] { group->redo(); };
    h.editSelectAll = [group] { group->selectAll(); };
    h.editFind = [group] { group->showFind(false); };
    h.editFindNext = [group] { group->findAgain(false); };
    h.editFindPrevious = [group] { group->findAgain(true); };
    h.editReplace = [group] { group->showFind(true); };
    h.editGoToLine = [group] { group->goToLine(); };
    h.syntaxColouring = [group, &main] {
        const QAction *item = main.menuItem(QStringLiteral("mnuOptionSyntax"));
        group->setColouring(item && item->isChecked());
    };
}

} // namespace app

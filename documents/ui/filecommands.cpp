// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/filecommands.h"

#include "common/prompts.h"
#include "common/textfile.h"
#include "documents/core/fileerrors.h"
#include "documents/core/fileio.h"
#include "documents/core/filenames.h"
#include "documents/core/rtfreader.h"
#include "documents/textdocument/rtfdocumentreader.h"
#include "documents/ui/frmdocument.h"
#include "documents/ui/printing.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace documents {

namespace {

// one entry, matching every file
const QString kFilter = QStringLiteral("Tutti i file (*.*)");

const QString kNewDocumentCaption = QStringLiteral("New Document 1");

} // namespace

// A child window the commands work on: its widget, its text box and, for a document window,
// the document itself.
struct FileCommands::Target
{
    QWidget *window = nullptr;
    QTextEdit *text = nullptr;
    frmDocument *doc = nullptr;
    explicit operator bool() const { return text != nullptr; }
};

FileCommands::FileCommands(Services services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
    if (!m_services.writeFile)
        m_services.writeFile = &writeFileReplacing;
}

FileCommands::~FileCommands() = default;

frmDocument *FileCommands::LoadNewDoc()
{
    if (m_services.beforeNewDocument)
        m_services.beforeNewDocument();
    auto *doc = new frmDocument;
    doc->setWindowTitle(kNewDocumentCaption);
    doc->setTextSize(m_services.state->charDim);
    QPointer<FileCommands> self(this);
    doc->setCloseGuard([self](frmDocument *d) { return !self || self->mayClose(d); });
    QMdiSubWindow *sub = m_services.area->addSubWindow(doc);
    place(sub);
    sub->show();
    m_services.area->setActiveSubWindow(sub);
    doc->rtfText()->setFocus();
    return doc;
}

void FileCommands::place(QMdiSubWindow *sub)
{
    const QRect client(QPoint(0, 0), m_services.area->viewport()->size());
    const QSize least = sub->minimumSizeHint().boundedTo(client.size());
    // Clear of the child windows that are no documents (the results window at the bottom):
    // the largest free band beside them that holds a usable window, else the whole area.
    QRect others;
    for (const QMdiSubWindow *child : m_services.area->subWindowList()) {
        if (child != sub && !child->isHidden() && !child->isMinimized()
            && !qobject_cast<frmDocument *>(child->widget()))
            others |= child->geometry() & client;
    }
    QRect room = client;
    if (!others.isEmpty()) {
        const QRect bands[] = {
            QRect(client.left(), client.top(), client.width(), others.top() - client.top()),
            QRect(client.left(), others.bottom() + 1, client.width(),
                  client.bottom() - others.bottom()),
            QRect(client.left(), client.top(), others.left() - client.left(), client.height()),
            QRect(others.right() + 1, client.top(), client.right() - others.right(),
                  client.height()),
        };
        qint64 best = -1;
        for (const QRect &band : bands) {
            const qint64 size = qint64(band.width()) * band.height();
            if (band.width() >= least.width() && band.height() >= least.height() && size > best) {
                room = band;
                best = size;
            }
        }
    }
    // three quarters of the frame's client area, as the platform's frames have always given
    // their children, within the room and leaving it space for a few cascading steps
    const int step = qMax(1, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
    constexpr int kSteps = 4;
    QSize size = (client.size() * 3 / 4)
                     .boundedTo(room.size() - QSize(kSteps * step, kSteps * step))
                     .expandedTo(least)
                     .boundedTo(room.size());
    // each new window a step right and down from the one before, back to the corner once
    // the next step would leave the room
    const int positions = qMax(
        1, qMin((room.width() - size.width()) / step, (room.height() - size.height()) / step) + 1);
    const int offset = (m_placed++ % positions) * step;
    sub->setGeometry(QRect(room.topLeft() + QPoint(offset, offset), size));
}

void FileCommands::newDocument()
{
    LoadNewDoc();
    countDocument();
}

void FileCommands::open()
{
    common::SessionState &state = *m_services.state;
    const std::optional<QString> chosen = m_services.prompts->chooseOpenFile(
        {QStringLiteral("Apri"), state.lastDir, QString(), kFilter, false, false, false});
    if (!chosen || chosen->isEmpty())
        return;
    openFile(*chosen);
}

void FileCommands::openFile(const QString &name)
{
    common::SessionState &state = *m_services.state;
    state.lastFileName = name;
    state.lastDir = folderOf(name);

    frmDocument *doc = LoadNewDoc();
    countDocument();

    // a file that cannot be read leaves the new, empty window open
    QByteArray bytes;
    const FileResult read = readFileBytes(name, &bytes);
    if (!read.ok) {
        m_services.prompts->showMessage(
            common::message(common::MessageId::OpenFailed, {read.description}));
        return;
    }
    QTextDocument *text = doc->rtfText()->document();
    if (isRichText(bytes)) {
        // loading is no step the user could take back
        text->setUndoRedoEnabled(false);
        const RtfReadResult rich = readRtf(bytes, text);
        text->setUndoRedoEnabled(true);
        doc->markSaved();
        if (rich.damaged) {
            // what could be read stays, but the window is not tied to the damaged file, so
            // that no save writes the part back over the whole
            m_services.prompts->showMessage(
                common::message(common::MessageId::OpenFailed, {rich.problem}));
            return;
        }
    } else {
        common::DecodedText decoded = common::decodeText(bytes);
        const bool cut = keepFirstDocumentLines(decoded.text);
        doc->rtfText()->setPlainText(decoded.text);
        doc->plainTextFormat() = {decoded.encoding, decoded.lineEnding, decoded.byteOrderMark};
        doc->markSaved();
        if (cut) {
            // as for damaged rich text: the part read stays, not tied to the file
            m_services.prompts->showMessage(
                common::message(common::MessageId::OpenFailed, {tooManyLinesProblem()}));
            return;
        }
    }
    doc->setFilePath(name);
    doc->setWindowTitle(name);
}

void FileCommands::save()
{
    saveActive(SaveKind::Save);
}

void FileCommands::saveAs()
{
    saveActive(SaveKind::SaveAs);
}

void FileCommands::saveActive(SaveKind kind)
{
    if (m_services.state->docCount == 0)
        return;
    sendOutputWindowBack();
    const Target target = activeTarget();
    if (!target) {
        m_services.prompts->showMessage(common::message(common::MessageId::NoFileToSave));
        return;
    }
    saveThroughDialog(target, kind);
}

void FileCommands::close()
{
    if (m_services.state->docCount <= 0)
        return;
    sendOutputWindowBack();
    // with no document left the results window is the active child, and it is the one closed
    if (QMdiSubWindow *sub = m_services.area->currentSubWindow())
        sub->close();
}

void FileCommands::pageSetup()
{
    m_services.printing->pageSetup(QStringLiteral("Imposta pagina"));
}

void FileCommands::print()
{
    sendOutputWindowBack();
    const Target target = activeTarget();
    if (!target) {
        m_services.prompts->showMessage(common::message(common::MessageId::NoFileToPrint));
        return;
    }
    m_services.printing->print(*target.text->document(), target.text->textCursor(),
                               QStringLiteral("Stampa"));
}

bool FileCommands::queryExit()
{
    QList<frmDocument *> asked;
    const QList<QMdiSubWindow *> windows = m_services.area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *sub : windows) {
        auto *doc = qobject_cast<frmDocument *>(sub->widget());
        if (!doc || !doc->hasUnsavedChanges())
            continue;
        // the user sees the window the question is about
        m_services.area->setActiveSubWindow(sub);
        if (!mayClose(doc))
            return false;
        asked.append(doc);
    }
    for (frmDocument *doc : std::as_const(asked))
        doc->setCloseApproved(true);
    return true;
}

FileCommands::Target FileCommands::activeTarget() const
{
    QMdiSubWindow *sub = m_services.area->currentSubWindow();
    if (!sub)
        return {};
    QWidget *window = sub->widget();
    return Target {window, m_services.activeTextBox(), qobject_cast<frmDocument *>(window)};
}

void FileCommands::sendOutputWindowBack()
{
    if (m_services.sendOutputWindowBack)
        m_services.sendOutputWindowBack();
}

void FileCommands::countDocument()
{
    // the count never goes down, and never wraps round
    std::int16_t &count = m_services.state->docCount;
    if (count < std::numeric_limits<std::int16_t>::max())
        ++count;
}

bool FileCommands::saveThroughDialog(const Target &target, SaveKind kind)
{
    common::SessionState &state = *m_services.state;
    common::FileDialogRequest request;
    request.filter = kFilter;
    request.folder = state.lastDir;
    request.confirmOverwrite = true;
    request.pathMustExist = true;
    if (kind == SaveKind::Save) {
        request.title = QStringLiteral("Salva");
        request.proposedName = state.lastFileName;
        request.mustExist = true;
    } else {
        request.title = QStringLiteral("Salva con nome");
    }
    const std::optional<QString> chosen = m_services.prompts->chooseSaveFile(request);
    if (!chosen || chosen->isEmpty())
        return false; // cancelled: no message
    const QString name = *chosen;
    // the dialog takes only names that keep its rules; one that slipped through is refused
    // as the system refuses a missing file
    const QFileInfo info(name);
    if ((request.mustExist && !info.isFile())
        || !QFileInfo(folderOf(info.absoluteFilePath())).isDir()) {
        m_services.prompts->showMessage(
            common::message(common::MessageId::UnexpectedFileError,
                            {formatErrorNumber(fileErrorNumber(ENOENT)),
                             QString::fromLocal8Bit(std::strerror(ENOENT))}));
        return false;
    }
    state.lastDir = folderOf(name);
    target.window->setWindowTitle(name);
    return writeThroughErrorTrap(target, name);
}

bool FileCommands::writeThroughErrorTrap(const Target &target, const QString &path)
{
    PlainTextFormat format = target.doc ? target.doc->plainTextFormat() : PlainTextFormat {};
    const QByteArray bytes = encodeForSave(target.text->toPlainText(), &format);
    for (;;) {
        const FileResult written = m_services.writeFile(path, bytes);
        if (written.ok)
            break;
        const int number = fileErrorNumber(written.errnoValue);
        if (number == fileerror::kDiskNotReady) {
            if (m_services.prompts->ask(common::message(common::MessageId::MemoryDeviceNotReady),
                                        common::Button::Ok | common::Button::Cancel)
                == common::Button::Ok)
                continue;
            return false;
        }
        if (number == fileerror::kDeviceUnavailable) {
            m_services.prompts->showMessage(
                common::message(common::MessageId::MemoryDeviceNotAvailable));
            return false;
        }
        m_services.prompts->showMessage(
            common::message(common::MessageId::UnexpectedFileError,
                            {formatErrorNumber(number), written.description}));
        return false;
    }
    if (target.doc) {
        target.doc->plainTextFormat() = format;
        target.doc->setFilePath(path);
        target.doc->markSaved();
    } else {
        target.text->document()->setModified(false);
    }
    return true;
}

bool FileCommands::mayClose(frmDocument *doc)
{
    if (!doc->hasUnsavedChanges())
        return true;
    const common::Button answer = m_services.prompts->ask(
        common::message(common::MessageId::SaveChanges, {doc->windowTitle()}),
        common::Button::Save | common::Button::Discard | common::Button::Cancel);
    switch (answer) {
    case common::Button::Discard:
        return true;
    case common::Button::Save: {
        const Target target {doc, doc->rtfText(), doc};
        if (doc->filePath().isEmpty())
            return saveThroughDialog(target, SaveKind::SaveAs);
        return writeThroughErrorTrap(target, doc->filePath());
    }
    default:
        return false;
    }
}

} // namespace documents

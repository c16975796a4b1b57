// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/widgetprompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

namespace app {

namespace {

QMessageBox::Icon boxIcon(common::Icon icon)
{
    switch (icon) {
    case common::Icon::Critical:
        return QMessageBox::Critical;
    case common::Icon::Exclamation:
        return QMessageBox::Warning;
    case common::Icon::Information:
        return QMessageBox::Information;
    case common::Icon::Question:
        return QMessageBox::Question;
    case common::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// button of the interface, button of the box, in the order the box shows them
constexpr std::pair<common::Button, QMessageBox::StandardButton> kButtons[] = {
    {common::Button::Ok, QMessageBox::Ok},           {common::Button::Yes, QMessageBox::Yes},
    {common::Button::No, QMessageBox::No},           {common::Button::Save, QMessageBox::Save},
    {common::Button::Discard, QMessageBox::Discard}, {common::Button::Cancel, QMessageBox::Cancel},
};

QWidget *dialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// Icons and kinds from the entry's name and type alone. Qt's own provider reads a file to
// tell its kind when the name does not, and an entry of /proc or a FIFO blocks such a read
// for good, taking the dialog (and the tool) with it.
class NameOnlyIconProvider final : public QFileIconProvider
{
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Folder");
        if (!info.isFile())
            return QStringLiteral("Special file");
        const QMimeType mime
            = m_mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.isDefault() || mime.comment().isEmpty() ? QStringLiteral("File")
                                                            : mime.comment();
    }

private:
    QMimeDatabase m_mimes;
};

// The folder the dialog opens in: the one asked for, else the working folder; never the
// folder Qt remembers from an earlier dialog, which may be one that freezes a listing.
QString startFolder(const common::FileDialogRequest &request)
{
    if (!request.folder.isEmpty() && QFileInfo(request.folder).isDir())
        return request.folder;
    return QDir::currentPath();
}

// The save dialog refuses a name that does not exist when the request says it must.
class CheckingFileDialog final : public QFileDialog
{
public:
    CheckingFileDialog(QWidget *parent, const common::FileDialogRequest &request)
        : QFileDialog(parent, request.title, startFolder(request)), m_request(request)
    {
        // one provider for every dialog: the listing thread of a dialog's model uses it
        // until that dialog's destructor has stopped the thread
        static NameOnlyIconProvider icons;
        setIconProvider(&icons);
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && acceptMode() == AcceptSave) {
            const QFileInfo info(chosen.first());
            if (m_request.mustExist && !info.exists() && !info.isDir()) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("%1\nFile not found.\nCheck the file name.")
                                         .arg(info.fileName()));
                return;
            }
            if (m_request.pathMustExist && !info.isDir() && !info.absoluteDir().exists()) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("%1\nPath does not exist.\nCheck the path.")
                                         .arg(info.absolutePath()));
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    common::FileDialogRequest m_request;
};

std::optional<QString> runFileDialog(const common::FileDialogRequest &request, bool save)
{
    CheckingFileDialog dialog(dialogParent(), request);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.filter.isEmpty())
        dialog.setNameFilter(WidgetPrompts::dialogFilter(request.filter));
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

QString WidgetPrompts::captionFor(const common::Message &message)
{
    if (!message.caption.isEmpty())
        return message.caption;
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return exe.isEmpty() ? QCoreApplication::applicationName() : exe;
}

QString WidgetPrompts::dialogFilter(const QString &filter)
{
    QString description = filter;
    QString patterns;
    const qsizetype bar = filter.indexOf(u'|');
    if (bar >= 0) {
        description = filter.left(bar);
        patterns = filter.mid(bar + 1);
    } else {
        const qsizetype open = filter.lastIndexOf(u'(');
        if (open >= 0 && filter.endsWith(u')'))
            patterns = filter.mid(open + 1, filter.size() - open - 2);
    }
    QStringList list
        = patterns.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    for (QString &p : list) {
        // "*.*" means every file: names without a dot too
        if (p == QStringLiteral("*.*"))
            p = QStringLiteral("*");
    }
    if (list.isEmpty())
        list = {QStringLiteral("*")};
    return description + QStringLiteral(" (") + list.join(u' ') + u')';
}

void WidgetPrompts::keepDialogStateBeside(const QString &settingsFile)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QFileInfo(settingsFile).absolutePath());
}

void WidgetPrompts::showMessage(const common::Message &message)
{
    ask(message, common::Button::Ok);
}

common::Button WidgetPrompts::ask(const common::Message &message, common::Buttons buttons)
{
    QMessageBox box(boxIcon(message.icon), captionFor(message), message.text, QMessageBox::NoButton,
                    dialogParent());
    QAbstractButton *first = nullptr;
    for (const auto &[ours, theirs] : kButtons) {
        if (!buttons.testFlag(ours))
            continue;
        QPushButton *b = box.addButton(theirs);
        if (!first) {
            first = b;
            box.setDefaultButton(b);
        }
    }
    if (!first)
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
    if (buttons.testFlag(common::Button::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto &[ours, theirs] : kButtons) {
        if (clicked == theirs)
            return ours;
    }
    return common::Button::Cancel;
}

std::optional<QString> WidgetPrompts::chooseOpenFile(const common::FileDialogRequest &request)
{
    return runFileDialog(request, false);
}

std::optional<QString> WidgetPrompts::chooseSaveFile(const common::FileDialogRequest &request)
{
    return runFileDialog(request, true);
}

std::optional<quint32> WidgetPrompts::chooseColour(quint32 initial)
{
    const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF),
                       int((initial >> 16) & 0xFF));
    const QColor picked = QColorDialog::getColor(start, dialogParent());
    if (!picked.isValid())
        return std::nullopt;
    return quint32(picked.red()) | (quint32(picked.green()) << 8) | (quint32(picked.blue()) << 16);
}

} // namespace app

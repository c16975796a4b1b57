// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/widgetprompts.h"

#include <functional>
#include <sys/stat.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Runs act on the next modal dialog of type T once it is shown; the polling gives up after
// five seconds so a missing dialog fails the test instead of hanging it.
template<typename T>
void whenShown(std::function<void(T *)> act)
{
    auto *timer = new QTimer;
    auto *tries = new int(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            delete tries;
            act(dialog);
        } else if (++*tries > 250) {
            timer->stop();
            timer->deleteLater();
            delete tries;
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
        }
    });
    timer->start(20);
}

// A file name typed into the dialog as the user types it, and OK.
void typeName(QFileDialog *dialog, const QString &name)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
    static_cast<QDialog *>(dialog)->accept();
}

} // namespace

class tst_WidgetPrompts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // first, while Qt's remembered folder is still the one in its store, as at a start
    void fifoDoesNotBlockTheOpenDialog_data();
    void fifoDoesNotBlockTheOpenDialog();
    void dialogTellsKindsWithoutReadingFiles();
    void dialogStateBesideOwnSettings();
    void captions();
    void filters_data();
    void filters();
    void messageBox();
    void askReturnsTheChosenButton();
    void colour();
    void openFileReturnsTheTypedName();
    void saveRefusesMissingFileWhenItMustExist();

private:
    // the file dialogs' own store (QtProject.conf) kept out of the user's folder
    QTemporaryDir m_config;
};

void tst_WidgetPrompts::initTestCase()
{
    QVERIFY(m_config.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    // an icon theme, as on a desktop: Qt's own icon provider then asks each file's type
    QIcon::setThemeName(QStringLiteral("hicolor"));
}

void tst_WidgetPrompts::captions()
{
    common::Message own {common::MessageId::RuntimeError, QStringLiteral("x"),
                         common::Icon::Critical, QStringLiteral("QZ300")};
    QCOMPARE(app::WidgetPrompts::captionFor(own), QStringLiteral("QZ300"));
    common::Message exe {common::MessageId::UnableToAddFont, QStringLiteral("x"),
                         common::Icon::Critical, QString()};
    // the executable's name without its extension
    QCOMPARE(app::WidgetPrompts::captionFor(exe), QStringLiteral("tst_widgetprompts"));
}

void tst_WidgetPrompts::filters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("every file") << QStringLiteral("Tutti i file (*.*)")
                                << QStringLiteral("Tutti i file (*.*) (*)");
    QTest::newRow("description and pattern")
        << QStringLiteral("Tutti i file (*.*)|*.*") << QStringLiteral("Tutti i file (*.*) (*)");
    QTest::newRow("other patterns kept") << QStringLiteral("Sources (*.qzs;*.txt)")
                                         << QStringLiteral("Sources (*.qzs;*.txt) (*.qzs *.txt)");
    QTest::newRow("no pattern") << QStringLiteral("Anything") << QStringLiteral("Anything (*)");
}

void tst_WidgetPrompts::filters()
{
    QFETCH(QString, filter);
    QTEST(app::WidgetPrompts::dialogFilter(filter), "dialog");
}

void tst_WidgetPrompts::messageBox()
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    app::WidgetPrompts prompts;
    prompts.showMessage(
        common::message(common::MessageId::UnableToAddFont, {QStringLiteral("FreeMono")}));
    QCOMPARE(title, QStringLiteral("tst_widgetprompts"));
    QCOMPARE(text, QStringLiteral("Unable to add FreeMono"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
}

void tst_WidgetPrompts::askReturnsTheChosenButton()
{
    bool okIsDefault = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
        icon = box->icon();
        box->button(QMessageBox::Cancel)->click();
    });
    app::WidgetPrompts prompts;
    common::Message m {common::MessageId::RuntimeError, QStringLiteral("Memory device not ready!"),
                       common::Icon::Exclamation, QString()};
    QCOMPARE(prompts.ask(m, common::Button::Ok | common::Button::Cancel), common::Button::Cancel);
    QVERIFY(okIsDefault);
    QCOMPARE(icon, QMessageBox::Warning);
}

void tst_WidgetPrompts::colour()
{
    whenShown<QColorDialog>([](QColorDialog *dialog) {
        dialog->setCurrentColor(QColor(0, 0, 255));
        static_cast<QDialog *>(dialog)->accept();
    });
    app::WidgetPrompts prompts;
    QCOMPARE(prompts.chooseColour(255), std::optional<quint32>(0xFF0000));
    whenShown<QColorDialog>([](QColorDialog *dialog) { dialog->reject(); });
    QCOMPARE(prompts.chooseColour(255), std::optional<quint32>());
}

void tst_WidgetPrompts::openFileReturnsTheTypedName()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("PROGRAM")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString title, folder;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        typeName(dialog, QStringLiteral("PROGRAM"));
    });
    app::WidgetPrompts prompts;
    common::FileDialogRequest request;
    request.title = QStringLiteral("Apri");
    request.folder = dir.path();
    request.filter = QStringLiteral("Tutti i file (*.*)");
    QCOMPARE(prompts.chooseOpenFile(request), std::optional<QString>(file.fileName()));
    QCOMPARE(title, QStringLiteral("Apri"));
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
}

void tst_WidgetPrompts::saveRefusesMissingFileWhenItMustExist()
{
    QTemporaryDir dir;
    bool stillOpen = false;
    bool warned = false;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        whenShown<QMessageBox>([&, dialog](QMessageBox *box) {
            warned = true;
            box->accept();
            QTimer::singleShot(0, dialog, [&, dialog] {
                stillOpen = dialog->isVisible();
                dialog->reject();
            });
        });
        typeName(dialog, QStringLiteral("NEW.TXT"));
    });
    app::WidgetPrompts prompts;
    common::FileDialogRequest request;
    request.title = QStringLiteral("Salva");
    request.folder = dir.path();
    request.mustExist = true;
    QCOMPARE(prompts.chooseSaveFile(request), std::optional<QString>());
    QVERIFY(warned);
    QVERIFY(stillOpen);
}

void tst_WidgetPrompts::fifoDoesNotBlockTheOpenDialog_data()
{
    QTest::addColumn<bool>("remembered"); // the FIFO in the dialogs' remembered folder
    QTest::addColumn<bool>("start"); // the FIFO in the folder the dialog is asked to start in
    QTest::newRow("remembered folder holds a FIFO") << true << false;
    QTest::newRow("start folder holds a FIFO") << false << true;
}

// A FIFO that nobody writes to blocks whoever reads it: the dialog lists such a folder
// without reading its entries, and it never starts in the folder Qt remembered.
void tst_WidgetPrompts::fifoDoesNotBlockTheOpenDialog()
{
    QFETCH(bool, remembered);
    QFETCH(bool, start);
    QTemporaryDir withFifo;
    QTemporaryDir plain;
    QVERIFY(::mkfifo(QFile::encodeName(withFifo.filePath(QStringLiteral("pipe"))).constData(), 0600)
            == 0);
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.beginGroup(QStringLiteral("FileDialog"));
        qt.setValue(QStringLiteral("lastVisited"),
                    QUrl::fromLocalFile(remembered ? withFifo.path() : plain.path()));
    }
    QString folder;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        folder = dialog->directory().absolutePath();
        QTimer::singleShot(300, dialog, [dialog] { dialog->reject(); });
    });
    app::WidgetPrompts prompts;
    common::FileDialogRequest request;
    request.title = QStringLiteral("Apri");
    request.folder = start ? withFifo.path() : plain.path();
    request.filter = QStringLiteral("Tutti i file (*.*)");
    QCOMPARE(prompts.chooseOpenFile(request), std::optional<QString>());
    QCOMPARE(folder, QDir(request.folder).absolutePath());
}

// A file whose name says nothing of its kind: a dialog that read it would call it a PDF
// document.
void tst_WidgetPrompts::dialogTellsKindsWithoutReadingFiles()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("REPORT")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    file.close();
    QString kind, folderKind;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        kind = dialog->iconProvider()->type(QFileInfo(file.fileName()));
        folderKind = dialog->iconProvider()->type(QFileInfo(dir.path()));
        dialog->reject();
    });
    app::WidgetPrompts prompts;
    common::FileDialogRequest request;
    request.title = QStringLiteral("Apri");
    request.folder = dir.path();
    QCOMPARE(prompts.chooseOpenFile(request), std::optional<QString>());
    QCOMPARE(kind, QStringLiteral("File"));
    QCOMPARE(folderKind, QStringLiteral("Folder"));
}

void tst_WidgetPrompts::dialogStateBesideOwnSettings()
{
    QTemporaryDir own;
    app::WidgetPrompts::keepDialogStateBeside(own.filePath(QStringLiteral("QZ300.conf")));
    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    app::WidgetPrompts prompts;
    common::FileDialogRequest request;
    request.folder = own.path();
    QCOMPARE(prompts.chooseOpenFile(request), std::optional<QString>());
    QVERIFY(QFileInfo::exists(own.filePath(QStringLiteral("QtProject.conf"))));
    // back to the test's own folder for the dialogs after this one
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
}

QTEST_MAIN(tst_WidgetPrompts)
#include "tst_widgetprompts.moc"

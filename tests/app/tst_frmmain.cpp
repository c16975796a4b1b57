// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// Loading, laying out and unloading the main window.
#include "app/ui/legiblefont.h"
#include "common/twips.h"
#include "compiler/ui/frmoutput.h"
#include "mainwindowfixture.h"
#include "tests/app/freshsubstitutes.h"

#include <functional>
#include <stdexcept>

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

using apptest::MainWindowFixture;
using namespace Qt::StringLiterals;

namespace {

int px(double twips)
{
    // the test screen's logical resolution
    return common::twipsToPixels(twips, QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

QColor baseColour(const compiler::frmOutput *output)
{
    return output->rtfText()->palette().color(QPalette::Base);
}

// Runs a function when an event reaches the object it filters, and lets the event go on.
class EventProbe final : public QObject
{
public:
    explicit EventProbe(std::function<void()> seen) : m_seen(std::move(seen)) { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
            m_seen();
            event->accept();
            return true;
        default:
            return false;
        }
    }

private:
    std::function<void()> m_seen;
};

bool checked(app::frmMain &w, const char *name)
{
    return w.menuItem(QString::fromLatin1(name))->isChecked();
}

} // namespace

class tst_frmMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStart();
    void setupFileRestoresPortItemAndFolder();
    void setupFileFirstFieldNotBoolean();
    void setupFileIsAFolder();
    void storedSettingsAreRestored();
    void badSettingsGiveDefaults_data();
    void badSettingsGiveDefaults();
    void windowOffEveryScreenComesBack();
    void missingInstructionList();
    void missingFontFile();
    void missingEditorFontIsShownInALegibleFixedPitch_data();
    void missingEditorFontIsShownInALegibleFixedPitch();
    void editorFontStandsInBeforeTextComesIn_data();
    void editorFontStandsInBeforeTextComesIn();
    void layoutAtStart();
    void layoutAfterGrowing();
    void exitWhileMinimised();
    void exitWhileMaximised();
    void unloadOrder();
    void unloadFailuresShownOnceAndWindowCloses();
    void settingsStoreFailureStillWritesSetupFile();
    void lastDirWithQuote();
    void outputWindowIsRemade();
    void outputWindowHasNoButtons();
    void sendOutputWindowBack();
};

void tst_frmMain::initTestCase()
{
    // the layout cases need a screen a little larger than the offscreen default
    QVERIFY(QGuiApplication::primaryScreen());
}

void tst_frmMain::firstStart()
{
    MainWindowFixture f;
    app::frmMain &w = f.start();
    QCOMPARE(w.windowTitle(), QStringLiteral("QZ300"));
    QCOMPARE(w.frameGeometry(), QRect(px(1000), px(1000), px(6500), px(6500)));
    QCOMPARE(w.outputWindow()->backColor(), 255u);
    QCOMPARE(baseColour(w.outputWindow()), QColor(255, 0, 0));
    QCOMPARE(w.state().outputBackColor, 255u);
    QVERIFY(!checked(w, "mnuOptionCom1"));
    QVERIFY(!checked(w, "mnuOptionCom2"));
    QCOMPARE(w.state().comPort, 1);
    QCOMPARE(w.state().docCount, 0);
    QCOMPARE(w.CharDim()->currentText(), QStringLiteral("10"));
    QCOMPARE(w.state().charDim, 10);
    QVERIFY(w.state().lastDir.isEmpty());
    QVERIFY(w.outputSubWindow()->isVisible());
    QCOMPARE(w.outputSubWindow()->windowTitle(), QStringLiteral("Output"));
    QCOMPARE(w.instructions().count() > 0, true);
    QVERIFY(f.prompts.shown.isEmpty());

    f.close();
    QCOMPARE(f.readFile(u"Setup.cnf"), QByteArray("#FALSE#\r\n\r\n"));
    QCOMPARE(f.settings.values.value(QStringLiteral("MainLeft")), QStringLiteral("1000"));
    QCOMPARE(f.settings.values.value(QStringLiteral("MainTop")), QStringLiteral("1000"));
    QCOMPARE(f.settings.values.value(QStringLiteral("MainWidth")), QStringLiteral("6500"));
    QCOMPARE(f.settings.values.value(QStringLiteral("MainHeight")), QStringLiteral("6500"));
    QCOMPARE(f.settings.values.value(QStringLiteral("OutputBackground")), QStringLiteral("255"));
    QVERIFY(f.prompts.shown.isEmpty());
}

void tst_frmMain::setupFileRestoresPortItemAndFolder()
{
    MainWindowFixture f;
    f.writeFile(u"Setup.cnf", "#TRUE#\r\n\"D:\\WORK\\\"\r\n");
    app::frmMain &w = f.start();
    QVERIFY(checked(w, "mnuOptionCom1"));
    QVERIFY(!checked(w, "mnuOptionCom2"));
    QCOMPARE(w.state().lastDir, QStringLiteral("D:\\WORK\\"));
    QCOMPARE(w.state().comPort, 1); // the file never chooses the port
    f.close();
    QCOMPARE(f.readFile(u"Setup.cnf"), QByteArray("#TRUE#\r\n\"D:\\WORK\\\"\r\n"));
}

void tst_frmMain::setupFileFirstFieldNotBoolean()
{
    MainWindowFixture f;
    f.writeFile(u"Setup.cnf", "maybe\r\n\"/src/\"\r\n");
    app::frmMain &w = f.start();
    QVERIFY(!checked(w, "mnuOptionCom1"));
    QVERIFY(!checked(w, "mnuOptionCom2"));
    QCOMPARE(w.state().lastDir, QStringLiteral("/src/"));
    QVERIFY(w.statusText().contains(QStringLiteral("Setup.cnf")));
    QVERIFY(f.prompts.shown.isEmpty());
    f.close();
    QCOMPARE(f.readFile(u"Setup.cnf"), QByteArray("#FALSE#\r\n\"/src/\"\r\n"));
}

void tst_frmMain::setupFileIsAFolder()
{
    // only a file of that name counts
    MainWindowFixture f;
    QVERIFY(QDir().mkpath(f.path(u"Setup.cnf")));
    app::frmMain &w = f.start();
    QVERIFY(!checked(w, "mnuOptionCom1"));
    QVERIFY(w.state().lastDir.isEmpty());
    f.close();
    QCOMPARE(f.prompts.shown.size(), 1); // it cannot be rewritten either
    QVERIFY(f.prompts.shown.first().message.text.contains(QStringLiteral("Setup.cnf")));
}

void tst_frmMain::storedSettingsAreRestored()
{
    MainWindowFixture f;
    f.settings.values = {{QStringLiteral("MainLeft"), QStringLiteral("1500")},
                         {QStringLiteral("MainTop"), QStringLiteral("750")},
                         {QStringLiteral("MainWidth"), QStringLiteral("9000")},
                         {QStringLiteral("MainHeight"), QStringLiteral("7500")},
                         {QStringLiteral("OutputBackground"), QStringLiteral("16711680")}};
    app::frmMain &w = f.start();
    QCOMPARE(w.frameGeometry(), QRect(px(1500), px(750), px(9000), px(7500)));
    QCOMPARE(baseColour(w.outputWindow()), QColor(0, 0, 255));
    QCOMPARE(w.state().outputBackColor, 0xFF0000u);
    const auto before = f.settings.values;
    f.close();
    QCOMPARE(f.settings.values, before); // nothing moved: every value goes back as it was
}

void tst_frmMain::badSettingsGiveDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("left is text") << QStringLiteral("MainLeft") << QStringLiteral("left");
    QTest::newRow("height is infinite") << QStringLiteral("MainHeight") << QStringLiteral("1e400");
    QTest::newRow("colour is text") << QStringLiteral("OutputBackground") << QStringLiteral("blue");
}

void tst_frmMain::badSettingsGiveDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    MainWindowFixture f;
    f.settings.values.insert(key, value);
    app::frmMain &w = f.start();
    QCOMPARE(w.frameGeometry(), QRect(px(1000), px(1000), px(6500), px(6500)));
    QCOMPARE(w.state().outputBackColor, 255u);
    QVERIFY(f.prompts.shown.isEmpty());
}

void tst_frmMain::windowOffEveryScreenComesBack()
{
    MainWindowFixture f;
    f.settings.values = {{QStringLiteral("MainLeft"), QStringLiteral("-900000")},
                         {QStringLiteral("MainTop"), QStringLiteral("900000")}};
    app::frmMain &w = f.start();
    QCOMPARE(w.frameGeometry().topLeft(), QPoint(px(1000), px(1000)));
    f.close();
    QCOMPARE(f.settings.values.value(QStringLiteral("MainLeft")), QStringLiteral("1000"));
}

void tst_frmMain::missingInstructionList()
{
    MainWindowFixture f;
    QVERIFY(QFile::remove(f.path(u"Instrlist.txt")));
    app::frmMain &w = f.start();
    QCOMPARE(f.prompts.shown.size(), 1);
    const common::Message &m = f.prompts.shown.first().message;
    QCOMPARE(m.id, common::MessageId::InstructionListProblem);
    QVERIFY(m.text.contains(f.path(u"Instrlist.txt")));
    QCOMPARE(w.instructions().count(), 0);
    QVERIFY(w.outputSubWindow()->isVisible()); // the start went on
}

void tst_frmMain::missingFontFile()
{
    MainWindowFixture f;
    f.fonts.installed.clear();
    QFile bold(QDir(f.fonts.folder).filePath(QStringLiteral("FreeMonoBold.ttf")));
    QVERIFY(bold.open(QIODevice::WriteOnly));
    bold.close();
    f.start();
    QCOMPARE(f.prompts.texts(), QStringList({QStringLiteral("Unable to add FreeMono")}));
    // the trace goes to the program folder
    const QByteArray log = f.readFile(u"QZ300.log");
    QVERIFY(log.startsWith("\"IsFontPresent-Lucida Console-"));
    QVERIFY(log.contains(
        "\"Unable to add FreeMono\"\r\n\"AddFont: FreeMonoBold\"\r\n\"FreeMonoBold  Added \"\r\n"));
}

void tst_frmMain::missingEditorFontIsShownInALegibleFixedPitch_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("Lucida Console missing") << false;
    QTest::newRow("Lucida Console present") << true;
}

void tst_frmMain::missingEditorFontIsShownInALegibleFixedPitch()
{
    QFETCH(bool, present);
    const QString lucida = QStringLiteral("Lucida Console");
    const apptest::FreshSubstitutes fresh(lucida);
    MainWindowFixture f;
    if (!present)
        f.fonts.installed.clear();
    app::frmMain &w = f.start();
    // no text box at start names the font: the stand-in waits until one needs it
    QCOMPARE(QFont::substitutes(lucida), QStringList());
    w.prepareEditorFont();
    if (present) {
        QCOMPARE(QFont::substitutes(lucida), QStringList());
        return;
    }
    QVERIFY(QFont::substitutes(lucida).contains(QStringLiteral("FreeMono"), Qt::CaseInsensitive));
    if (!QFontDatabase::hasFamily(QStringLiteral("FreeMono")))
        QSKIP("FreeMono is not installed (fonts-freefont-ttf)");

    // text whose format names Lucida Console alone, as rich text read from a file carries it,
    // is laid out in a fixed pitch: a line of narrow letters is as wide as one of wide ones
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontFamilies({lucida});
    format.setFontPointSize(10);
    cursor.insertText(QStringLiteral("iiiiiiiiii"), format);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("WWWWWWWWWW"), format);
    document.documentLayout(); // lays the text out
    const qreal narrow = document.firstBlock().layout()->lineAt(0).naturalTextWidth();
    const qreal wide = document.lastBlock().layout()->lineAt(0).naturalTextWidth();
    const QFontInfo shown(format.font());
    // in the family that reads best (DejaVu Sans Mono where it is installed), FreeMono after it
    const QString legible
        = app::mostLegibleFamily(app::editorFontCandidates(), 10, QStringLiteral("FreeMono"));
    QCOMPARE(QFont::substitutes(lucida).value(0).toLower(), legible.toLower());
    QCOMPARE(shown.family(), legible);
    QVERIFY(shown.fixedPitch());
    QVERIFY2(narrow > 0 && qAbs(narrow - wide) < 0.5,
             qPrintable(QStringLiteral("%1 against %2").arg(narrow).arg(wide)));
}

// Each way text from outside may reach a text box (the results window being the only one at
// start) finds the stand-in for the missing editor font in place when it arrives.
void tst_frmMain::editorFontStandsInBeforeTextComesIn_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("paste key") << u"key"_s;
    QTest::newRow("middle button") << u"middle"_s;
    QTest::newRow("context menu") << u"menu"_s;
    QTest::newRow("drag entering") << u"drag"_s;
    QTest::newRow("Edit, Paste") << u"Edit, Paste"_s;
}

void tst_frmMain::editorFontStandsInBeforeTextComesIn()
{
    QFETCH(QString, way);
    const QString lucida = QStringLiteral("Lucida Console");
    const apptest::FreshSubstitutes fresh(lucida);
    MainWindowFixture f;
    f.fonts.installed.clear();
    app::frmMain &w = f.start();
    QCOMPARE(QFont::substitutes(lucida), QStringList());

    QTextEdit *box = w.outputWindow()->rtfText();
    // what the box saw when the event reached it
    QStringList seen {QStringLiteral("(nothing arrived)")};
    EventProbe probe([&seen, lucida] { seen = QFont::substitutes(lucida); });
    const QPoint middle = box->viewport()->rect().center();
    if (way == u"key") {
        box->installEventFilter(&probe);
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
        QCoreApplication::sendEvent(box, &paste);
    } else if (way == u"middle") {
        box->viewport()->installEventFilter(&probe);
        QMouseEvent press(QEvent::MouseButtonPress, middle, box->viewport()->mapToGlobal(middle),
                          Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &press);
    } else if (way == u"menu") {
        box->viewport()->installEventFilter(&probe);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, middle,
                               box->viewport()->mapToGlobal(middle));
        QCoreApplication::sendEvent(box->viewport(), &menu);
    } else if (way == u"drag") {
        box->viewport()->installEventFilter(&probe);
        QMimeData text;
        text.setHtml(QStringLiteral("<span style=\"font-family:'Lucida Console'\">LDAI1</span>"));
        QDragEnterEvent enter(middle, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &enter);
    } else {
        w.mnuEditPaste_Click();
        seen = QFont::substitutes(lucida);
    }
    QVERIFY2(seen.contains(QStringLiteral("FreeMono"), Qt::CaseInsensitive),
             qPrintable(seen.join(u", ")));
}

void tst_frmMain::layoutAtStart()
{
    // 8000 wide and 10000 high: results window 7790 x 2000 at top 6600, its text box 7690 wide
    MainWindowFixture f;
    f.storeGeometry(0, 0, 8000, 10000);
    app::frmMain &w = f.start();
    QCOMPARE(w.frameGeometry().size(), QSize(px(8000), px(10000)));
    const QMdiSubWindow *sub = w.outputSubWindow();
    QCOMPARE(sub->y(), px(6600));
    QCOMPARE(sub->width(), px(7790));
    QCOMPARE(sub->height(), px(2000));
    QCOMPARE(sub->x(), 0);
    // once on screen the text box fills the window's height and leaves 100 twips at its right
    const compiler::frmOutput *out = w.outputWindow();
    QCOMPARE(out->rtfText()->height(), out->height());
    QCOMPARE(out->rtfText()->width(), out->width() - px(100));
}

void tst_frmMain::layoutAfterGrowing()
{
    MainWindowFixture f;
    f.storeGeometry(0, 0, 8000, 5000);
    app::frmMain &w = f.start();
    QMdiSubWindow *sub = w.outputSubWindow();
    QCOMPARE(sub->height(), px(1000));
    w.resize(w.width(), w.height() + px(5000));
    // top = 10000 - 1000 (the height before) - 1400 = 7600; height 10000 / 5 = 2000
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(sub->y() - px(7600)) <= 1, qPrintable(QString::number(sub->y())),
                              2000);
    QCOMPARE(sub->height(), px(2000));
    QCOMPARE(sub->width(), px(8000 - 210));
}

void tst_frmMain::exitWhileMinimised()
{
    MainWindowFixture f;
    f.settings.values = {{QStringLiteral("MainLeft"), QStringLiteral("1200")},
                         {QStringLiteral("OutputBackground"), QStringLiteral("65280")}};
    app::frmMain &w = f.start();
    w.state().outputBackColor = 0xFF0000; // picked in the settings dialog
    w.state().lastDir = QStringLiteral("/work/");
    w.showMinimized();
    QVERIFY(w.isMinimized());
    const auto before = f.settings.values;
    f.close();
    QCOMPARE(f.settings.values, before);
    QCOMPARE(f.readFile(u"Setup.cnf"), QByteArray("#FALSE#\r\n\"/work/\"\r\n"));
}

void tst_frmMain::exitWhileMaximised()
{
    MainWindowFixture f;
    app::frmMain &w = f.start();
    w.showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(w.isMaximized(), 2000);
    const QRect screen = w.screen()->availableGeometry();
    QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().width() >= screen.width() - 10, 2000);
    const QRect maximised = w.frameGeometry();
    QVERIFY(maximised.width() > px(6500));
    f.close();

    // the next start shows a normal window with the maximised measures
    MainWindowFixture g;
    g.settings.values = f.settings.values;
    app::frmMain &again = g.start();
    QVERIFY(!again.isMaximized());
    QCOMPARE(again.frameGeometry(), maximised);
}

void tst_frmMain::unloadOrder()
{
    MainWindowFixture f;
    QStringList order;
    QPointer<QWidget> splash = new QWidget;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    app::frmMain &w = f.start([&](app::frmMain &m) {
        m.commands().unloadSettings = [&] { order << QStringLiteral("settings"); };
        m.commands().unloadAbout = [&] { order << QStringLiteral("about"); };
        m.commands().unloadDebug = [&] {
            order << QStringLiteral("debug");
            // the documents and the results window are closed before
            if (!m.mdiArea()->subWindowList().isEmpty()
                && m.mdiArea()->subWindowList().first()->isVisible())
                order << QStringLiteral("children still open");
        };
    });
    w.setSplash(splash);
    f.addDocument(QStringLiteral("New Document 1"));
    w.mnuFileExit_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.isVisible());
    QVERIFY(!splash);
    QCOMPARE(order,
             QStringList(
                 {QStringLiteral("settings"), QStringLiteral("about"), QStringLiteral("debug")}));
    QVERIFY(f.settings.values.contains(QStringLiteral("MainLeft")));
    QVERIFY(!f.readFile(u"Setup.cnf").isEmpty());
}

void tst_frmMain::unloadFailuresShownOnceAndWindowCloses()
{
    MainWindowFixture f;
    // a program folder below a plain file: nothing can be written there
    f.writeFile(u"plain", "x");
    f.setProgramDir(f.path(u"plain") + QStringLiteral("/sub"));
    app::frmMain &w = f.start([](app::frmMain &m) {
        m.commands().unloadDebug = [] { throw std::runtime_error("Device I/O error"); };
    });
    QCOMPARE(f.prompts.shown.size(), 1); // the missing instruction list
    f.prompts.shown.clear();
    f.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(f.prompts.shown.size(), 1);
    const common::Message &m = f.prompts.shown.first().message;
    QCOMPARE(m.icon, common::Icon::Critical);
    QCOMPARE(m.caption, QStringLiteral("QZ300"));
    QVERIFY(m.text.contains(QStringLiteral("Device I/O error")));
    QVERIFY(m.text.contains(QStringLiteral("Setup.cnf")));
    // the settings were still saved after the failed unload of the debug window
    QVERIFY(f.settings.values.contains(QStringLiteral("MainHeight")));
}

void tst_frmMain::settingsStoreFailureStillWritesSetupFile()
{
    MainWindowFixture f;
    f.settings.failSync = true;
    f.start();
    f.close();
    QCOMPARE(f.prompts.shown.size(), 1);
    QVERIFY(f.prompts.shown.first().message.text.contains(QStringLiteral("settings")));
    QCOMPARE(f.readFile(u"Setup.cnf"), QByteArray("#FALSE#\r\n\r\n"));
}

void tst_frmMain::lastDirWithQuote()
{
    // a folder the file's notation cannot hold leaves an empty line, never a broken file
    MainWindowFixture f;
    app::frmMain &w = f.start();
    w.state().lastDir = QStringLiteral("/tmp/say \"hi\"/");
    f.close();
    QCOMPARE(f.readFile(u"Setup.cnf"), QByteArray("#FALSE#\r\n\r\n"));
}

void tst_frmMain::outputWindowIsRemade()
{
    MainWindowFixture f;
    f.storeGeometry(0, 0, 8000, 10000);
    app::frmMain &w = f.start();
    w.state().outputBackColor = 0x00FF00;
    w.outputSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.outputSubWindow());
    compiler::frmOutput *again = w.outputWindow();
    QVERIFY(again);
    QVERIFY(w.outputSubWindow()->isVisible());
    QCOMPARE(baseColour(again), QColor(0, 255, 0));
    QCOMPARE(w.outputSubWindow()->y(), px(6600));
    QCOMPARE(w.outputSubWindow()->height(), px(2000));
    QCOMPARE(again->windowTitle(), QStringLiteral("Output"));

    // sending it back is a use too: closed (even before its deletion has run), it is made
    // again, behind the document, which stays the active child
    QMdiSubWindow *doc = f.addDocument(QStringLiteral("A"));
    w.outputSubWindow()->close();
    w.sendOutputWindowBack();
    QVERIFY(w.outputSubWindow() && !w.outputSubWindow()->isHidden());
    QCOMPARE(w.activeChild(), doc);
    QCOMPARE(w.mdiArea()->subWindowList(QMdiArea::StackingOrder).first(), w.outputSubWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.mdiArea()->subWindowList().size(), 2);
}

void tst_frmMain::outputWindowHasNoButtons()
{
    MainWindowFixture f;
    app::frmMain &w = f.start();
    const Qt::WindowFlags flags = w.outputSubWindow()->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!w.outputSubWindow()->systemMenu());
}

void tst_frmMain::sendOutputWindowBack()
{
    MainWindowFixture f;
    app::frmMain &w = f.start();
    QMdiSubWindow *a = f.addDocument(QStringLiteral("A"));
    QMdiSubWindow *b = f.addDocument(QStringLiteral("B"));
    w.mdiArea()->setActiveSubWindow(w.outputSubWindow());
    QCOMPARE(w.activeChild(), w.outputSubWindow());
    w.sendOutputWindowBack();
    QCOMPARE(w.activeChild(), b); // the topmost document
    QCOMPARE(w.mdiArea()->subWindowList(QMdiArea::StackingOrder).first(), w.outputSubWindow());

    // a document that is already active stays so
    w.mdiArea()->setActiveSubWindow(a);
    w.sendOutputWindowBack();
    QCOMPARE(w.activeChild(), a);

    // alone, the results window stays the active child
    a->close();
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.mdiArea()->setActiveSubWindow(w.outputSubWindow());
    w.sendOutputWindowBack();
    QCOMPARE(w.activeChild(), w.outputSubWindow());
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"

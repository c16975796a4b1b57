// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/splash/splashart.h"
#include "app/splash/toolbarart.h"
#include "app/ui/artwork.h"
#include "app/ui/backgroundstep.h"
#include "app/ui/frmsplash.h"
#include "app/ui/qtfontservice.h"
#include "app/ui/startup.h"
#include "mainwindowfixture.h"

#include <sched.h>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QResource>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class tst_Startup : public QObject
{
    Q_OBJECT
private slots:
    void splashWindow();
    void splashPictureAsPainted_data();
    void splashPictureAsPainted();
    void toolbarPicturesAsDrawn_data();
    void toolbarPicturesAsDrawn();
    void toolbarPicturesInAnotherFont();
    void sequence();
    void backgroundStepRunsBeside_data();
    void backgroundStepRunsBeside();
    void fontServiceOnFontconfig();
    void fontFilesAreCountedOrLoaded_data();
    void fontFilesAreCountedOrLoaded();
};

void tst_Startup::splashWindow()
{
    app::frmSplash splash;
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::SplashScreen));
    QVERIFY(!splash.Picture1()->pixmap().isNull());
    splash.showAndPaint();
    QCOMPARE(splash.frameGeometry().center(), splash.screen()->geometry().center());
    QVERIFY(splash.minimumSize() == splash.maximumSize()); // a fixed frame
}

// The picture the build painted is the one the painting gives here, pixel for pixel.
void tst_Startup::splashPictureAsPainted_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("painted");
    QTest::newRow("ratio 1") << 1.0 << 1.0;
    QTest::newRow("ratio 2") << 2.0 << 2.0;
    QTest::newRow("ratio 1.5 shows the sharper one") << 1.5 << 2.0;
}

void tst_Startup::splashPictureAsPainted()
{
    QFETCH(qreal, ratio);
    QFETCH(qreal, painted);
    const QPixmap shown = app::splashPicture(ratio);
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(420, 260));
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_RGB32),
             app::paintSplashPicture(painted));
}

// The toolbar's pictures the build painted are the ones the drawing gives here, pixel for
// pixel; the icons show them at those sizes and draw the others.
void tst_Startup::toolbarPicturesAsDrawn_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("stored");
    QTest::newRow("16, ratio 1") << 16 << true;
    QTest::newRow("32, ratio 2") << 32 << true;
    QTest::newRow("24, drawn") << 24 << false;
}

void tst_Startup::toolbarPicturesAsDrawn()
{
    QFETCH(int, side);
    QFETCH(bool, stored);
    const QResource storedPictures(u":/toolbar/"_s + app::storedPicturesName(side));
    QCOMPARE(storedPictures.isValid(), stored);
    const QHash<QString, QIcon> icons = app::toolbarImageList();
    const qsizetype bytes = qsizetype(side) * side * 4;
    qsizetype at = 0;
    for (const app::ToolbarPicture &picture : app::toolbarPictures()) {
        const QString key = QString::fromUtf16(picture.key);
        const QImage drawn = app::drawPicture(picture.paint, QSize(side, side));
        if (stored) {
            QVERIFY2(storedPictures.size() >= at + bytes, qPrintable(key));
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(storedPictures.data()) + at, bytes),
                     QByteArray(reinterpret_cast<const char *>(drawn.constBits()), bytes));
            at += bytes;
        }
        QVERIFY2(icons.contains(key), qPrintable(key));
        QCOMPARE(icons.value(key).pixmap(QSize(side, side)).toImage(), drawn);
    }
    QCOMPARE(storedPictures.size(), at);
}

// Under another application font than the build's the question mark is drawn in that font,
// not taken from the pictures the build painted.
void tst_Startup::toolbarPicturesInAnotherFont()
{
    const QFont before = QGuiApplication::font();
    const auto question = [] {
        for (const app::ToolbarPicture &picture : app::toolbarPictures()) {
            if (picture.key == u"Question"_s)
                return app::drawPicture(picture.paint, QSize(16, 16));
        }
        return QImage();
    };
    const QImage inBuildFont = question();
    QGuiApplication::setFont(QFont(u"FreeMono"_s, 14));
    const QImage inOtherFont = question();
    const QHash<QString, QIcon> icons = app::toolbarImageList();
    const QImage shown = icons.value(u"Question"_s).pixmap(QSize(16, 16)).toImage();
    QGuiApplication::setFont(before);
    QVERIFY(inOtherFont != inBuildFont);
    QCOMPARE(shown, inOtherFont);
}

void tst_Startup::sequence()
{
    apptest::MainWindowFixture f;
    const app::frmMain::Services services {
        f.settings, f.prompts, common::ProgramFolder::fixed(f.dir.path()), f.fonts, QLocale::c()};
    const auto splashShown = [] {
        bool shown = false;
        for (QWidget *top : QApplication::topLevelWidgets())
            shown |= top->objectName() == u"frmSplash" && top->isVisible();
        return shown;
    };
    bool splashShownAtWiring = false;
    bool loadedAtWiring = true;
    // what came before the main window was made: the splash's wait, with the splash shown
    qint64 waitedBeforeMainWindow = -1;
    bool splashShownBeforeMainWindow = false;
    int mainWindowsBeforeMainWindow = -1;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<app::frmMain> w = app::startUp(
        services, 150ms,
        [&](app::frmMain &m) {
            QVERIFY(clock.elapsed() >= 150); // the splash's wait came first
            splashShownAtWiring = splashShown();
            loadedAtWiring = m.outputSubWindow() != nullptr;
        },
        [&] {
            waitedBeforeMainWindow = clock.elapsed();
            splashShownBeforeMainWindow = splashShown();
            mainWindowsBeforeMainWindow = 0;
            for (QWidget *top : QApplication::topLevelWidgets())
                mainWindowsBeforeMainWindow += qobject_cast<app::frmMain *>(top) != nullptr;
        });
    QVERIFY(waitedBeforeMainWindow >= 150);
    QVERIFY(splashShownBeforeMainWindow);
    QCOMPARE(mainWindowsBeforeMainWindow, 0);
    QVERIFY(splashShownAtWiring);
    QVERIFY(!loadedAtWiring); // the command groups are wired before loading
    QVERIFY(w->isVisible());
    QVERIFY(w->outputSubWindow()->isVisible());
    // gone before any event is handled, not merely hidden
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(top->objectName() != u"frmSplash"); // unloaded after the main window is shown
}

// A start-up step runs on a thread of its own, kept off the processor its maker runs on where
// the maker may run on others too, and is done once waited for.
void tst_Startup::backgroundStepRunsBeside_data()
{
    QTest::addColumn<bool>("oneProcessor");
    QTest::newRow("several processors") << false;
    QTest::newRow("one processor") << true;
}

void tst_Startup::backgroundStepRunsBeside()
{
    QFETCH(bool, oneProcessor);
    cpu_set_t allowed;
    QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const auto restore = qScopeGuard([&] { sched_setaffinity(0, sizeof allowed, &allowed); });
    if (oneProcessor) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
    } else if (CPU_COUNT(&allowed) < 2) {
        QSKIP("this machine lets the test run on one processor only");
    }
    cpu_set_t maker;
    QCOMPARE(sched_getaffinity(0, sizeof maker, &maker), 0);

    std::thread::id worker;
    cpu_set_t workerAllowed;
    CPU_ZERO(&workerAllowed);
    app::BackgroundStep step([&] {
        worker = std::this_thread::get_id();
        sched_getaffinity(0, sizeof workerAllowed, &workerAllowed);
    });
    step.wait();
    QVERIFY(worker != std::thread::id());
    QVERIFY(worker != std::this_thread::get_id());
    // the maker's processors, less the one it was on when the step began
    cpu_set_t both;
    CPU_AND(&both, &workerAllowed, &maker);
    QVERIFY(CPU_EQUAL(&both, &workerAllowed));
    QCOMPARE(CPU_COUNT(&workerAllowed), oneProcessor ? 1 : CPU_COUNT(&maker) - 1);
}

void tst_Startup::fontServiceOnFontconfig()
{
    // needs Debian's fonts-freefont-ttf, part of the set-up; the service starts fontconfig on
    // a thread of its own and is ready once waited for
    app::QtFontService fonts;
    fonts.waitUntilReady();
    QVERIFY(fonts.isFamilyInstalled(QStringLiteral("FreeMono")));
    QVERIFY(!fonts.isFamilyInstalled(QStringLiteral("No Such Font Family 42")));
    const QString folder = fonts.fontFolder();
    QVERIFY2(QFileInfo(QDir(folder).filePath(QStringLiteral("FreeMono.ttf"))).isFile(),
             qPrintable(folder));
    QCOMPARE(fonts.addFontFile(QDir(folder).filePath(QStringLiteral("FreeMonoBold.ttf"))), 1);
    QCOMPARE(fonts.addFontFile(QDir(folder).filePath(QStringLiteral("NoSuchFont.ttf"))), 0);
    QVERIFY(!fonts.dataFolder().isEmpty());
    QVERIFY(QFileInfo(fonts.libraryFolder()).isDir());
    // a document text box asking for its own font gets a fixed-pitch one
    QFont font;
    font.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("FreeMono")});
    QVERIFY(QFontInfo(font).fixedPitch());
}

void tst_Startup::fontFilesAreCountedOrLoaded_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("counts");
    QTest::addColumn<bool>("loaded");
    // fontconfig lists the system's copy: it is counted from its cache, and the font database
    // is not made again for it
    QTest::newRow("served by fontconfig") << u"system"_s << true << false;
    // a copy in a folder of its own is unknown to fontconfig: the loader reads it
    QTest::newRow("a copy fontconfig does not know") << u"copy"_s << true << true;
    QTest::newRow("not a font") << u"text"_s << false << false;
    QTest::newRow("missing") << u"missing"_s << false << false;
}

void tst_Startup::fontFilesAreCountedOrLoaded()
{
    QFETCH(QString, file);
    QFETCH(bool, counts);
    QFETCH(bool, loaded);
    app::QtFontService fonts;
    const QString system = QDir(fonts.fontFolder()).filePath(QStringLiteral("FreeMonoBold.ttf"));
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("FreeMonoBold.ttf"));
    if (file == u"system")
        path = system;
    else if (file == u"copy")
        QVERIFY(QFile::copy(system, path));
    else if (file == u"text")
        QVERIFY(QFile(path).open(QIODevice::WriteOnly | QIODevice::Text));
    const QSignalSpy rebuilt(qGuiApp, &QGuiApplication::fontDatabaseChanged);
    const int added = fonts.addFontFile(path);
    QCOMPARE(added > 0, counts);
    QCOMPARE(!rebuilt.isEmpty(), loaded);
    if (counts)
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("FreeMono")));
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"

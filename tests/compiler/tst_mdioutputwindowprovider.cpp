// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/frmoutput.h"
#include "compiler/ui/mdioutputwindowprovider.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using compiler::MdiOutputWindowProvider;

// The results window in the MDI area: where it goes, how it is sent back, and that it comes
// back after it was closed.
class tst_MdiOutputWindowProvider : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void noControlBox();
    void sendBackMakesTheTopDocumentActive();
    void sendBackKeepsAnotherActiveWindow();
    void sendBackWithNothingElse();
    void madeAgainAfterClose();

private:
    QMdiSubWindow *addDocument(const QString &caption);

    std::unique_ptr<QMainWindow> m_main;
    QMdiArea *m_area = nullptr;
    std::uint32_t m_colour = 255;
    std::unique_ptr<MdiOutputWindowProvider> m_output;
};

void tst_MdiOutputWindowProvider::init()
{
    m_main = std::make_unique<QMainWindow>();
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    m_main->resize(800, 600);
    m_main->show();
    m_colour = 255;
    m_output = std::make_unique<MdiOutputWindowProvider>(m_area, &m_colour);
}

void tst_MdiOutputWindowProvider::cleanup()
{
    m_output.reset();
    m_main.reset();
}

QMdiSubWindow *tst_MdiOutputWindowProvider::addDocument(const QString &caption)
{
    auto *w = new QWidget;
    w->setWindowTitle(caption);
    QMdiSubWindow *sub = m_area->addSubWindow(w);
    sub->show();
    m_area->setActiveSubWindow(sub);
    return sub;
}

void tst_MdiOutputWindowProvider::placement_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("outWidth");
    QTest::addColumn<int>("outHeight");
    QTest::addColumn<int>("outTop");
    // a main window 8000 twips wide and 10000 high
    QTest::newRow("8000 x 10000") << 8000 << 10000 << 7790 << 2000 << 6600;
    // the first start's 6500 x 6500
    QTest::newRow("6500 x 6500") << 6500 << 6500 << 6290 << 1300 << 3800;
}

void tst_MdiOutputWindowProvider::placement()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, outWidth);
    QFETCH(int, outHeight);
    QFETCH(int, outTop);
    const compiler::OutputWindowPlacement p = compiler::outputWindowPlacement(width, height);
    QCOMPARE(p.width, outWidth);
    QCOMPARE(p.height, outHeight);
    QCOMPARE(p.top, outTop);
}

void tst_MdiOutputWindowProvider::noControlBox()
{
    QMdiSubWindow *sub = m_output->subWindow();
    const Qt::WindowFlags flags = sub->windowFlags();
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(m_output->outputWindow()->windowTitle(), QStringLiteral("Output"));
    QCOMPARE(sub->widget(), m_output->outputWindow());
}

void tst_MdiOutputWindowProvider::sendBackMakesTheTopDocumentActive()
{
    m_output->outputWindow();
    QMdiSubWindow *a = addDocument(QStringLiteral("A"));
    QMdiSubWindow *b = addDocument(QStringLiteral("B"));
    m_area->setActiveSubWindow(a);
    m_area->setActiveSubWindow(m_output->subWindow());
    m_output->sendOutputWindowBack();
    // A was on top of the documents, so A is the active child now
    QCOMPARE(m_area->currentSubWindow(), a);
    const QList<QMdiSubWindow *> stack = m_area->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stack.first(), m_output->subWindow());
    QVERIFY(stack.contains(b));
}

void tst_MdiOutputWindowProvider::sendBackKeepsAnotherActiveWindow()
{
    m_output->outputWindow();
    addDocument(QStringLiteral("A"));
    QMdiSubWindow *b = addDocument(QStringLiteral("B"));
    m_output->sendOutputWindowBack();
    QCOMPARE(m_area->currentSubWindow(), b);
    QCOMPARE(m_area->subWindowList(QMdiArea::StackingOrder).first(), m_output->subWindow());
}

void tst_MdiOutputWindowProvider::sendBackWithNothingElse()
{
    m_area->setActiveSubWindow(m_output->subWindow());
    m_output->sendOutputWindowBack();
    QCOMPARE(m_area->currentSubWindow(), m_output->subWindow());
}

void tst_MdiOutputWindowProvider::madeAgainAfterClose()
{
    int laidOut = 0;
    m_output->setLayout([&](QMdiSubWindow *) { ++laidOut; });
    QPointer<compiler::frmOutput> first = m_output->outputWindow();
    QCOMPARE(laidOut, 1);
    m_colour = 0x00C0FFEE;
    m_output->subWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(!m_output->exists());
    // sending it back is a use too: it is made again, behind the document
    QMdiSubWindow *doc = addDocument(QStringLiteral("A"));
    m_output->sendOutputWindowBack();
    QVERIFY(m_output->exists());
    QCOMPARE(laidOut, 2);
    QCOMPARE(m_output->outputWindow()->backColor(), 0x00C0FFEEu);
    QCOMPARE(m_area->currentSubWindow(), doc);
    QCOMPARE(m_area->subWindowList().size(), 2);
}

QTEST_MAIN(tst_MdiOutputWindowProvider)
#include "tst_mdioutputwindowprovider.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The start-up baselines: the least a multiple-document window takes to appear, and with
// --furnished the same window with a menu bar, a toolbar, a status bar and one child window.
#include <cstdio>
#include <cstring>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace {

void furnish(QMainWindow &window, QMdiArea *area)
{
    const char *const menus[] = {"&File", "&Edit", "&Program", "&Window", "&Help"};
    QToolBar *tools = window.addToolBar(QStringLiteral("Tools"));
    for (const char *title : menus) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 6; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
        tools->addAction(QString::fromLatin1(title).remove(u'&'));
    }
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    QMdiSubWindow *child = area->addSubWindow(new QTextEdit);
    child->setWindowTitle(QStringLiteral("Document 1"));
    child->show();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *area = new QMdiArea(&window);
    window.setCentralWidget(area);
    if (argc > 1 && std::strcmp(argv[1], "--furnished") == 0)
        furnish(window, area);
    window.resize(433, 433);
    window.show();
    QTimer::singleShot(0, &app, [] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "app/core/fontcheck.h"
#include "app/ui/frmmain.h"
#include "common/programfolder.h"
#include "tests/app/fakefonts.h"
#include "tests/support/memorysettings.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/windowfront.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace apptest {

// A main window in a temporary program folder with an in-memory settings store and scripted
// prompts. The program folder holds the example instruction list unless a test removes it.
class MainWindowFixture
{
public:
    MainWindowFixture()
    {
        QFile::copy(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"),
                    path(u"Instrlist.txt"));
        fonts.folder = dir.filePath(QStringLiteral("fonts"));
        QDir().mkpath(fonts.folder);
    }

    QString path(QStringView name) const { return dir.filePath(name.toString()); }
    QString programDir() const { return m_programDir.isEmpty() ? dir.path() : m_programDir; }
    void setProgramDir(const QString &d) { m_programDir = d; }

    void writeFile(QStringView name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(QStringView name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Makes, wires (optional), loads and shows the window.
    app::frmMain &start(const std::function<void(app::frmMain &)> &wire = {})
    {
        main = std::make_unique<app::frmMain>(app::frmMain::Services {
            settings, prompts, common::ProgramFolder::fixed(programDir()), fonts, QLocale::c()});
        if (wire)
            wire(*main);
        main->MDIForm_Load();
        main->show();
        testsupport::bringToFront(main.get());
        return *main;
    }

    // Closes the window as the close box does, and lets deferred deletions run.
    void close()
    {
        main->close();
        testsupport::runDeferredDeletes();
    }

    // A document-like child window: a rich text box named rtfText.
    QMdiSubWindow *addDocument(const QString &caption) const
    {
        auto *edit = new QTextEdit;
        edit->setObjectName(QStringLiteral("rtfText"));
        edit->setWindowTitle(caption);
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(edit);
        sub->show();
        main->mdiArea()->setActiveSubWindow(sub);
        return sub;
    }

    // The main window's stored place and size, in twips, as a start reads them.
    void storeGeometry(int left, int top, int width, int height)
    {
        settings.values = {{QStringLiteral("MainLeft"), QString::number(left)},
                           {QStringLiteral("MainTop"), QString::number(top)},
                           {QStringLiteral("MainWidth"), QString::number(width)},
                           {QStringLiteral("MainHeight"), QString::number(height)}};
    }

    QTemporaryDir dir;
    testsupport::MemorySettings settings;
    testsupport::ScriptedPrompts prompts;
    FakeFonts fonts {QSet<QString> {QStringLiteral("Lucida Console")}};
    std::unique_ptr<app::frmMain> main;

private:
    QString m_programDir;
};

} // namespace apptest

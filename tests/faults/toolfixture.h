// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

// The desktop tool as main() builds it, in a temporary folder: the real start-up sequence, the
// real wiring of the command groups, the settings store in an INI file, the system's fonts;
// only the message boxes and file dialogs are scripted, so a test reads what the user is shown.

#include "app/ui/commandwiring.h"
#include "app/ui/frmmain.h"
#include "app/ui/qtfontservice.h"
#include "app/ui/startup.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/windowfront.h"

#include <memory>
#include <sys/mount.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace faults {

class ToolFixture
{
public:
    ToolFixture()
    {
        QDir().mkpath(programDir());
        QFile::copy(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"),
                    programPath(QStringLiteral("Instrlist.txt")));
    }
    ~ToolFixture()
    {
        if (main)
            exit();
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    QString programDir() const { return dir.filePath(QStringLiteral("program")); }
    QString programPath(const QString &name) const { return QDir(programDir()).filePath(name); }
    QString userDir() const { return dir.filePath(QStringLiteral("user/QZ300")); }
    QString settingsFile() const { return dir.filePath(QStringLiteral("QZ300.conf")); }

    // Starts the tool in its program folder as main() does (the folder rule of an installed
    // tool when resolve is set).
    app::frmMain &start(bool resolve = false)
    {
        settings = std::make_unique<common::QSettingsStore>(settingsFile());
        const common::ProgramFolder folder = resolve
            ? common::ProgramFolder::resolve(programDir(), userDir())
            : common::ProgramFolder::fixed(programDir());
        main = app::startUp({*settings, prompts, folder, fonts, QLocale::c()},
                            std::chrono::milliseconds(0), app::wireCommands);
        testsupport::bringToFront(main.get());
        return *main;
    }

    // File, Exit; the window is gone afterwards.
    void exit()
    {
        main->mnuFileExit_Click();
        testsupport::runDeferredDeletes();
        main.reset();
        settings.reset();
    }

    QTemporaryDir dir;
    std::unique_ptr<common::QSettingsStore> settings;
    testsupport::ScriptedPrompts prompts;
    app::QtFontService fonts;
    std::unique_ptr<app::frmMain> main;
};

// A folder that cannot be written while this lives: a read-only bind mount of itself where the
// process may mount (root, as in CI, which writes anywhere else), otherwise its permissions.
class ReadOnlyFolder
{
public:
    enum class Kind { None, BindMount, Permissions };

    explicit ReadOnlyFolder(const QString &dir) : m_path(QFile::encodeName(dir))
    {
        if (::geteuid() == 0) {
            if (::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) != 0)
                return;
            if (::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                        nullptr)
                != 0) {
                ::umount2(m_path.constData(), MNT_DETACH);
                return;
            }
            m_kind = Kind::BindMount;
        } else if (QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner)) {
            m_kind = Kind::Permissions;
        }
    }
    ~ReadOnlyFolder()
    {
        if (m_kind == Kind::BindMount)
            ::umount2(m_path.constData(), MNT_DETACH);
        if (m_kind == Kind::Permissions)
            QFile::setPermissions(QFile::decodeName(m_path),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    Kind kind() const { return m_kind; }

private:
    QByteArray m_path;
    Kind m_kind = Kind::None;
};

} // namespace faults

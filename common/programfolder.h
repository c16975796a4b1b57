// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace common {

// The files in the program folder that more than one part of the tool names.
inline constexpr QStringView kInstructionFile = u"Instrlist.txt"; // the instruction set, read
inline constexpr QStringView kTransferLogFile = u"QZ300VB.log"; // the last frame's dump, written

// The program folder: where the tool's own files live. It is the executable's folder when that
// can be written (a build tree, a portable install); otherwise the files the tool writes go to a
// per-user folder, where the files it reads (Instrlist.txt, Ports.cnf, the help file) are looked
// for first, before the executable's folder. Worked out once at start and handed to everything.
class ProgramFolder
{
public:
    ProgramFolder() = default;

    // exeDir: the executable's folder; userDir: the per-user folder ($XDG_DATA_HOME/QZ300),
    // made when it is needed; systemDirs: read after the per-user folder and before the
    // executable's folder (see installedSystemDirs).
    static ProgramFolder resolve(const QString &exeDir, const QString &userDir,
                                 const QStringList &systemDirs = {});
    // For a tool installed as <prefix>/lib/qz300/<program>: the system-wide folder that the
    // administrator fills (/etc/qz300 for the prefix /usr, <prefix>/etc/qz300 otherwise), then
    // the installed data (<prefix>/share/qz300: the example instruction list, the help).
    // Empty for any other executable's folder (a build tree, a copy in the home folder).
    static QStringList installedSystemDirs(const QString &exeDir);
    // One folder for reading and writing (tests, the command line's --program-dir).
    static ProgramFolder fixed(const QString &dir);
    // $XDG_DATA_HOME/QZ300, or ~/.local/share/QZ300.
    static QString defaultUserDir();

    // The folder the tool writes its files to.
    const QString &writeDir() const { return m_writeDir; }
    // The full name for a file the tool writes.
    QString writePath(const QString &fileName) const;
    // The full name of a file the tool reads: the first folder that has it, or, when none has
    // it, its name in the first folder searched.
    QString readPath(const QString &fileName) const;
    // The folders searched for files to read, in order.
    const QStringList &readDirs() const { return m_readDirs; }

private:
    QString m_writeDir;
    QStringList m_readDirs;
};

} // namespace common

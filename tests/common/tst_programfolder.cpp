// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/programfolder.h"

#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_ProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void writableExecutableFolderIsTheProgramFolder();
    void readOnlyFolderMovesWrittenFilesToTheUserFolder();
};

void tst_ProgramFolder::writableExecutableFolderIsTheProgramFolder()
{
    QTemporaryDir exe;
    const auto folder
        = common::ProgramFolder::resolve(exe.path(), exe.path() + QStringLiteral("/user"));
    QCOMPARE(folder.writeDir(), exe.path());
    QCOMPARE(folder.writePath(QStringLiteral("Setup.cnf")),
             exe.path() + QStringLiteral("/Setup.cnf"));
}

void tst_ProgramFolder::readOnlyFolderMovesWrittenFilesToTheUserFolder()
{
    if (::geteuid() == 0)
        QSKIP("root can write every folder");
    QTemporaryDir exe;
    QTemporaryDir home;
    QFile list(exe.path() + QStringLiteral("/Instrlist.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.close();
    QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString user = home.path() + QStringLiteral("/QZ300");
    const auto folder = common::ProgramFolder::resolve(exe.path(), user);
    QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(folder.writeDir(), user);
    // read from the user folder first, then beside the executable
    QCOMPARE(folder.readPath(QStringLiteral("Instrlist.txt")),
             exe.path() + QStringLiteral("/Instrlist.txt"));
    QCOMPARE(folder.readPath(QStringLiteral("Ports.cnf")), user + QStringLiteral("/Ports.cnf"));
}

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_programfolder.moc"

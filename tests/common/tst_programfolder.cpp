// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/programfolder.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_ProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void writableExecutableFolderIsTheProgramFolder();
    void readOnlyFolderMovesWrittenFilesToTheUserFolder();
    void installedSystemDirs_data();
    void installedSystemDirs();
    void systemDirsAreReadAfterTheUserFolder();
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

void tst_ProgramFolder::installedSystemDirs_data()
{
    QTest::addColumn<QString>("exeDir");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("the package: configuration in /etc")
        << QStringLiteral("/usr/lib/qz300")
        << QStringList {QStringLiteral("/etc/qz300"), QStringLiteral("/usr/share/qz300")};
    QTest::newRow("/usr/local keeps its own etc")
        << QStringLiteral("/usr/local/lib/qz300/")
        << QStringList {QStringLiteral("/usr/local/etc/qz300"),
                        QStringLiteral("/usr/local/share/qz300")};
    QTest::newRow("/opt prefix") << QStringLiteral("/opt/qz/lib/qz300")
                                 << QStringList {QStringLiteral("/opt/qz/etc/qz300"),
                                                 QStringLiteral("/opt/qz/share/qz300")};
    QTest::newRow("a build tree reads no system folder")
        << QStringLiteral("/home/anna/qz300/build/dev/bin") << QStringList {};
    QTest::newRow("a folder merely named like it")
        << QStringLiteral("/home/anna/mylib/qz300") << QStringList {};
}

void tst_ProgramFolder::installedSystemDirs()
{
    QFETCH(QString, exeDir);
    QFETCH(QStringList, expected);
    QCOMPARE(common::ProgramFolder::installedSystemDirs(exeDir), expected);
}

void tst_ProgramFolder::systemDirsAreReadAfterTheUserFolder()
{
    // an executable's folder that nobody can write, root included: one that is not there
    QTemporaryDir install;
    const QString exe = install.filePath(QStringLiteral("usr/lib/qz300"));
    QTemporaryDir home;
    QTemporaryDir etc;
    QTemporaryDir share;
    const auto touch = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    // the example list in the installed data, the administrator's list in etc, and the
    // user's own Ports.cnf
    QVERIFY(touch(share.filePath(QStringLiteral("Instrlist.txt"))));
    QVERIFY(touch(etc.filePath(QStringLiteral("Instrlist.txt"))));
    QVERIFY(touch(etc.filePath(QStringLiteral("Ports.cnf"))));
    QVERIFY(touch(share.filePath(QStringLiteral("Helpqz300win.chm"))));
    const QString user = home.path() + QStringLiteral("/QZ300");
    QVERIFY(QDir().mkpath(user));
    QVERIFY(touch(user + QStringLiteral("/Ports.cnf")));
    const auto folder = common::ProgramFolder::resolve(exe, user, {etc.path(), share.path()});
    QCOMPARE(folder.readDirs(), (QStringList {user, etc.path(), share.path(), exe}));
    QCOMPARE(folder.readPath(QStringLiteral("Ports.cnf")), user + QStringLiteral("/Ports.cnf"));
    QCOMPARE(folder.readPath(QStringLiteral("Instrlist.txt")),
             etc.filePath(QStringLiteral("Instrlist.txt")));
    QCOMPARE(folder.readPath(QStringLiteral("Helpqz300win.chm")),
             share.filePath(QStringLiteral("Helpqz300win.chm")));
    QCOMPARE(folder.writeDir(), user);
}

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_programfolder.moc"

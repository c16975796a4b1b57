// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/fileio.h"
#include "tests/documents/smalldisk.h"
#include "tests/support/filecontent.h"
#include "tests/support/specialfiles.h"

#include <cerrno>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using testsupport::contentOf;
using testsupport::put;

// Reading and safely replacing files, and the system error behind each failure.
class tst_FileIo : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void readsWholeFile();
    void readFailures_data();
    void readFailures();
    void refusesWhatIsNoProgramFile_data();
    void refusesWhatIsNoProgramFile();
    void writesNothingOverWhatIsNoRegularFile_data();
    void writesNothingOverWhatIsNoRegularFile();
    void replacesFileAndKeepsNoTemporary();
    void writeFailures_data();
    void writeFailures();
    void fullDiskLeavesOldFileWhole();
    void folderWithoutRoomForTemporaryWritesInPlace();

private:
    QTemporaryDir m_dir;
};

void tst_FileIo::readsWholeFile()
{
    const QString path = m_dir.filePath(QStringLiteral("a.txt"));
    put(path, QByteArray("STOP\r\n\x00\xff", 8));
    QByteArray bytes;
    const documents::FileResult r = documents::readFileBytes(path, &bytes);
    QVERIFY(r.ok);
    QCOMPARE(bytes, QByteArray("STOP\r\n\x00\xff", 8));
}

void tst_FileIo::readFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("errnoValue");
    QTest::newRow("missing file") << QStringLiteral("missing.txt") << ENOENT;
    QTest::newRow("missing folder") << QStringLiteral("no/such.txt") << ENOENT;
}

void tst_FileIo::readFailures()
{
    QFETCH(QString, name);
    QFETCH(int, errnoValue);
    QByteArray bytes;
    const documents::FileResult r = documents::readFileBytes(m_dir.filePath(name), &bytes);
    QVERIFY(!r.ok);
    QCOMPARE(r.errnoValue, errnoValue);
    QCOMPARE(r.description, QStringLiteral("No such file or directory"));
}

// a folder, a FIFO, a device or a file larger than any program: refused without a wait, the
// description naming the file and what is wrong
void tst_FileIo::refusesWhatIsNoProgramFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("description"); // after the path
    QTest::addColumn<int>("errnoValue");
    for (const QString &kind : testsupport::specialFileKinds())
        QTest::newRow(qPrintable(kind))
            << kind << QStringLiteral(" is ") + testsupport::specialFileProblem(kind) << 0;
    QTest::newRow("larger than 64 MiB")
        << QStringLiteral("large")
        << QStringLiteral(" is larger than 64 MiB, more than a program can be") << EFBIG;
}

void tst_FileIo::refusesWhatIsNoProgramFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, description);
    QFETCH(int, errnoValue);
    const QString path = m_dir.filePath(kind + QStringLiteral(".qzs"));
    if (kind == QStringLiteral("large")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(64 * 1024 * 1024 + 1)); // sparse: no disk is filled
    } else {
        QVERIFY(testsupport::makeSpecialFile(path, kind));
    }
    QByteArray bytes("untouched");
    const documents::FileResult r = documents::readFileBytes(path, &bytes);
    QVERIFY(!r.ok);
    QCOMPARE(r.description, path + description);
    QCOMPARE(r.errnoValue, errnoValue);
    QCOMPARE(bytes, QByteArray("untouched"));
}

// a save onto a FIFO, or onto a link to one, leaves it a FIFO (a device such as /dev/zero, which
// a save as root would replace, is refused the same way: its kind is what counts)
void tst_FileIo::writesNothingOverWhatIsNoRegularFile_data()
{
    QTest::addColumn<bool>("throughALink");
    QTest::newRow("FIFO") << false;
    QTest::newRow("link to a FIFO") << true;
}

void tst_FileIo::writesNothingOverWhatIsNoRegularFile()
{
    QFETCH(bool, throughALink);
    const QString fifo
        = m_dir.filePath(throughALink ? QStringLiteral("pipe2") : QStringLiteral("pipe1"));
    QVERIFY(testsupport::makeSpecialFile(fifo, QStringLiteral("fifo")));
    const QString path = throughALink ? m_dir.filePath(QStringLiteral("prog.qzs")) : fifo;
    if (throughALink)
        QVERIFY(QFile::link(fifo, path));
    const documents::FileResult r = documents::writeFileReplacing(path, "STOP\n");
    QVERIFY(!r.ok);
    QCOMPARE(r.description,
             path + QStringLiteral(" is ")
                 + testsupport::specialFileProblem(QStringLiteral("fifo")));
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile()); // still the FIFO
}

void tst_FileIo::replacesFileAndKeepsNoTemporary()
{
    const QString path = m_dir.filePath(QStringLiteral("prog.txt"));
    put(path, "old and longer content\n");
    QVERIFY(documents::writeFileReplacing(path, "new\n").ok);
    QCOMPARE(contentOf(path), QByteArray("new\n"));
    QCOMPARE(
        QDir(m_dir.path()).entryList({QStringLiteral("prog.txt*")}, QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("prog.txt")});
}

void tst_FileIo::writeFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("errnoValue");
    QTest::newRow("missing folder") << QStringLiteral("no/such.txt") << ENOENT;
    // a folder of that name: the description says so, there is no system code for it
    QTest::newRow("name of a folder") << QStringLiteral("sub") << 0;
}

void tst_FileIo::writeFailures()
{
    QFETCH(QString, name);
    QFETCH(int, errnoValue);
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("sub")));
    const documents::FileResult r = documents::writeFileReplacing(m_dir.filePath(name), "x");
    QVERIFY(!r.ok);
    QCOMPARE(r.errnoValue, errnoValue);
    QVERIFY(!r.description.isEmpty());
}

void tst_FileIo::fullDiskLeavesOldFileWhole()
{
    const QString disk = m_dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    testsupport::SmallDisk small(disk);
    const QString path = QDir(disk).filePath(QStringLiteral("prog.txt"));
    const QByteArray old = "STOP\n";
    put(path, old);
    const auto kind = small.fill(1024);
    if (kind == testsupport::SmallDisk::Kind::None)
        QSKIP("neither a tmpfs nor a file size limit can be had here");

    const documents::FileResult r = documents::writeFileReplacing(path, QByteArray(8192, 'A'));
    QVERIFY(!r.ok);
    QCOMPARE(r.errnoValue, kind == testsupport::SmallDisk::Kind::FullTmpfs ? ENOSPC : EFBIG);
    QCOMPARE(contentOf(path), old);
    // no half-written temporary is left behind
    QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("filler"));
    QCOMPARE(left, QStringList {QStringLiteral("prog.txt")});
}

void tst_FileIo::folderWithoutRoomForTemporaryWritesInPlace()
{
    if (::geteuid() == 0)
        QSKIP("the super-user may write in any folder");
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("prog.txt"));
    put(path, "old\n");
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const documents::FileResult r = documents::writeFileReplacing(path, "new\n");
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(r.ok, qPrintable(r.description));
    QCOMPARE(contentOf(path), QByteArray("new\n"));
}

QTEST_GUILESS_MAIN(tst_FileIo)
#include "tst_fileio.moc"

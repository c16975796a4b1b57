// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The guard of every file read: regular files only, up to a bound, and never a wait.
#include "common/regularfile.h"
#include "tests/support/specialfiles.h"

#include <cerrno>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_RegularFile : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void readsUpToTheBound_data();
    void readsUpToTheBound();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void missingFile();
    void boundsAsTheMessagesNameThem();

private:
    QTemporaryDir m_dir;
};

void tst_RegularFile::readsUpToTheBound_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<bool>("cutShort");
    QTest::newRow("empty") << QByteArray() << qint64(10) << QByteArray() << false;
    QTest::newRow("at the bound") << QByteArray("STOP\r\n") << qint64(6) << QByteArray("STOP\r\n")
                                  << false;
    QTest::newRow("one byte more")
        << QByteArray("STOP\r\n!") << qint64(6) << QByteArray("STOP\r\n") << true;
    // more than the reader takes in one go
    const QByteArray big(200 * 1024, 'x');
    QTest::newRow("large, whole") << big << qint64(big.size()) << big << false;
    QTest::newRow("large, cut") << big << qint64(100000) << big.left(100000) << true;
}

void tst_RegularFile::readsUpToTheBound()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, bound);
    QFETCH(QByteArray, read);
    QFETCH(bool, cutShort);
    const QString path = m_dir.filePath(QStringLiteral("file"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const common::RegularFileRead r = common::readRegularFile(path, bound);
    QVERIFY(r.ok);
    QCOMPARE(r.bytes, read);
    QCOMPARE(r.cutShort, cutShort);
    QVERIFY(r.problem.isEmpty());
}

void tst_RegularFile::refusesWhatIsNoRegularFile_data()
{
    testsupport::addSpecialFileRows();
}

// at once: a FIFO nobody writes to would keep open() waiting, /dev/zero read() for ever
void tst_RegularFile::refusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    const QString path = m_dir.filePath(kind);
    QVERIFY(testsupport::makeSpecialFile(path, kind));
    const common::RegularFileRead r = common::readRegularFile(path, 1024);
    QVERIFY(!r.ok);
    QVERIFY(r.exists);
    QCOMPARE(r.errnoValue, 0);
    QCOMPARE(r.problem, testsupport::specialFileProblem(kind));
    QVERIFY(r.bytes.isEmpty());
}

void tst_RegularFile::missingFile()
{
    for (const QString &name : {QStringLiteral("missing"), QStringLiteral("no/such/file")}) {
        const common::RegularFileRead r = common::readRegularFile(m_dir.filePath(name), 10);
        QVERIFY(!r.ok);
        QVERIFY(!r.exists);
        QCOMPARE(r.errnoValue, ENOENT);
        QCOMPARE(r.problem, QStringLiteral("No such file or directory"));
    }
}

void tst_RegularFile::boundsAsTheMessagesNameThem()
{
    QCOMPARE(common::byteCountText(common::kMaxSourceFileBytes), QStringLiteral("64 MiB"));
    QCOMPARE(common::byteCountText(64 * 1024), QStringLiteral("64 KiB"));
    QCOMPARE(common::byteCountText(100), QStringLiteral("100 bytes"));
}

QTEST_GUILESS_MAIN(tst_RegularFile)
#include "tst_regularfile.moc"

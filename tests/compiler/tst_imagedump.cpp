// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagedump.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_ImageDump : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void stopAloneImage();
    void writeReplacesTheFile();
    void unwritableFileIsReported();
};

void tst_ImageDump::lines_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("zero is one digit") << 0x00 << QByteArray("\"0\"\r\n");
    QTest::newRow("no leading zero") << 0x0A << QByteArray("\"A\"\r\n");
    QTest::newRow("upper case") << 0xFF << QByteArray("\"FF\"\r\n");
    QTest::newRow("two digits") << 0x10 << QByteArray("\"10\"\r\n");
}

void tst_ImageDump::lines()
{
    QFETCH(int, byte);
    QFETCH(QByteArray, line);
    QCOMPARE(compiler::transferLogLine(static_cast<std::uint8_t>(byte)), line);
}

// The image of STOP alone gives ten lines: 10, 2, 1, FF, 0, 73, 1, 73, 10, 3.
void tst_ImageDump::stopAloneImage()
{
    const QByteArray frame = QByteArray::fromHex("100201ff00730173"
                                                 "1003");
    QCOMPARE(compiler::transferLogLines(frame),
             QByteArray("\"10\"\r\n\"2\"\r\n\"1\"\r\n\"FF\"\r\n\"0\"\r\n"
                        "\"73\"\r\n\"1\"\r\n\"73\"\r\n\"10\"\r\n\"3\"\r\n"));
}

void tst_ImageDump::writeReplacesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QZ300VB.log"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older and much longer log\r\n");
    }
    QString error;
    QVERIFY(compiler::writeTransferLog(path, QByteArray::fromHex("0aff"), &error));
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("\"A\"\r\n\"FF\"\r\n"));
}

void tst_ImageDump::unwritableFileIsReported()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!compiler::writeTransferLog(dir.filePath(QStringLiteral("missing/QZ300VB.log")),
                                        QByteArray::fromHex("73"), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ImageDump)
#include "tst_imagedump.moc"

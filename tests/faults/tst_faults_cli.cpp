// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The command-line tool under faults, end to end: qz300c and qz300-sim as the processes a user
// runs. Each case says what the user sees. The units behind them have their own tests
// (transfer sessions, the port layer, the instruction list, the rich-text reader, safe writes);
// these show the whole program keeps working and loses nothing.

#include "tests/documents/smalldisk.h"
#include "tests/faults/faultrig.h"
#include "tests/support/toolprocess.h"

#include <QDir>
#include <QTemporaryDir>

using faults::Run;
using testsupport::SimProcess;

namespace {

const QString kCli = QStringLiteral(QZ300C);
const QString kSim = QStringLiteral(QZ300_SIM);

// The example program's frame, as qz300c compile --image writes it.
QByteArray compiledExample(const QString &dir)
{
    const QString image = QDir(dir).filePath(QStringLiteral("example.img"));
    const Run r = faults::runProgram(kCli,
                                     {QStringLiteral("compile"), QStringLiteral("--image"), image,
                                      QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs")},
                                     dir);
    return r.exitCode == 0 ? faults::readFile(image) : QByteArray();
}

} // namespace

class tst_FaultsCli : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void putWhenTheDeviceIsUnpluggedMidway();
    void getWhenTheDeviceIsUnpluggedMidReply();
    void secondCopyHoldsThePort_data();
    void secondCopyHoldsThePort();
    void damagedInstructionList_data();
    void damagedInstructionList();
    void damagedPortsFile_data();
    void damagedPortsFile();
    void hostileRichTextSource_data();
    void hostileRichTextSource();
    void fullDiskKeepsTheOldImage();
    void fileSizeLimitIsAWriteError();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    Run cli(const QStringList &args, int timeoutMs = 30000) const
    {
        return faults::runProgram(kCli, args, m_dir->path(), timeoutMs);
    }
    // qz300c started with args, the device unplugged after ms milliseconds: its end, the time
    // counted from the unplugging.
    Run cliUnplugging(SimProcess &device, const QStringList &args, int ms) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_image;
};

void tst_FaultsCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_image = compiledExample(m_dir->path());
    QVERIFY(!m_image.isEmpty());
    QVERIFY(faults::writeFile(path(QStringLiteral("blink.img")), m_image));
}

Run tst_FaultsCli::cliUnplugging(SimProcess &device, const QStringList &args, int ms) const
{
    QProcess process;
    process.setProcessEnvironment(faults::programEnvironment());
    process.setWorkingDirectory(m_dir->path());
    process.start(kCli, args);
    if (!process.waitForStarted())
        return {};
    QTest::qWait(ms);
    device.kill();
    return faults::finish(process, 10000);
}

// The user sees: `qz300c put` end at once (not after the time-out) with status 4, "Unable to
// connect with QZ300" and the system's reason naming the port on standard error; the image file
// is as it was, the transfer log holds the bytes that went out; with the device plugged in again
// the same command puts the program ("Verify OK").
void tst_FaultsCli::putWhenTheDeviceIsUnpluggedMidway()
{
    // the first acknowledgement comes late, so the unplugging falls in the middle of the Put
    SimProcess device(kSim,
                      {QStringLiteral("--fault"), QStringLiteral("late-ack"),
                       QStringLiteral("--late-ack"), QStringLiteral("0"),
                       QStringLiteral("--late-ms"), QStringLiteral("900")});
    QVERIFY(!device.path().isEmpty());
    const Run r = cliUnplugging(device,
                                {QStringLiteral("put"), QStringLiteral("--port"), device.path(),
                                 QStringLiteral("--image"), path(QStringLiteral("blink.img")),
                                 QStringLiteral("--log"), path(QStringLiteral("put.log"))},
                                300);
    QCOMPARE(r.exitCode, 4);
    QVERIFY2(r.ms < 900, qPrintable(r.describe())); // the loss of the line ends it, not a time-out
    QVERIFY2(r.err.contains(QStringLiteral("Unable to connect with QZ300")),
             qPrintable(r.describe()));
    QVERIFY2(r.err.contains(device.path()), qPrintable(r.describe()));
    QCOMPARE(faults::readFile(path(QStringLiteral("blink.img"))), m_image);
    QCOMPARE(faults::readFile(path(QStringLiteral("put.log"))).count("\r\n"), 5); // bytes 0 to 4

    SimProcess again(kSim);
    QVERIFY(!again.path().isEmpty());
    const Run retry = cli({QStringLiteral("put"), QStringLiteral("--port"), again.path(),
                           QStringLiteral("--image"), path(QStringLiteral("blink.img")),
                           QStringLiteral("--log"), path(QStringLiteral("retry.log"))});
    QVERIFY2(retry.exitCode == 0 && retry.err.contains(QStringLiteral("Verify OK")),
             qPrintable(retry.describe()));
}

// The user sees: `qz300c get` end with status 4 and "Error: unable to connect with QZ300"; the
// image file of an earlier get is left as it was, not replaced by half a reply.
void tst_FaultsCli::getWhenTheDeviceIsUnpluggedMidReply()
{
    const QByteArray earlier = "the image of an earlier get";
    QVERIFY(faults::writeFile(path(QStringLiteral("device.img")), earlier));
    // the reply comes in two parts 1.5 s apart: the device is pulled out between them
    SimProcess device(kSim,
                      {QStringLiteral("--image"), path(QStringLiteral("blink.img")),
                       QStringLiteral("--fault"), QStringLiteral("split-reply"),
                       QStringLiteral("--split-ms"), QStringLiteral("1500")});
    QVERIFY(!device.path().isEmpty());
    const Run r = cliUnplugging(device,
                                {QStringLiteral("get"), QStringLiteral("--port"), device.path(),
                                 QStringLiteral("--image"), path(QStringLiteral("device.img"))},
                                500);
    QCOMPARE(r.exitCode, 4);
    QVERIFY2(r.err.contains(QStringLiteral("unable to connect with QZ300")),
             qPrintable(r.describe()));
    QCOMPARE(faults::readFile(path(QStringLiteral("device.img"))), earlier);
}

void tst_FaultsCli::secondCopyHoldsThePort_data()
{
    QTest::addColumn<bool>("throughTheLink");
    QTest::newRow("both name the terminal") << false;
    QTest::newRow("one names a link to it") << true;
}

// The user sees: the second copy stop at once with status 3 and "Com port is busy !, 8005",
// however it spells the port; the first copy's Get finishes undisturbed; once it has ended the
// second copy's Put goes through.
void tst_FaultsCli::secondCopyHoldsThePort()
{
    QFETCH(bool, throughTheLink);
    const QString link = path(QStringLiteral("com1"));
    // a reply in two parts 1.2 s apart keeps the first copy on the port for that long
    SimProcess device(kSim,
                      {QStringLiteral("--image"), path(QStringLiteral("blink.img")),
                       QStringLiteral("--link"), link, QStringLiteral("--fault"),
                       QStringLiteral("split-reply"), QStringLiteral("--split-ms"),
                       QStringLiteral("1200")});
    QVERIFY(!device.path().isEmpty());
    QProcess first;
    first.setProcessEnvironment(faults::programEnvironment());
    first.start(
        kCli,
        {QStringLiteral("get"), QStringLiteral("--port"), throughTheLink ? link : device.path()});
    QVERIFY(first.waitForStarted());
    QTest::qWait(300);

    const QStringList put {QStringLiteral("put"),
                           QStringLiteral("--port"),
                           device.path(),
                           QStringLiteral("--image"),
                           path(QStringLiteral("blink.img")),
                           QStringLiteral("--log"),
                           path(QStringLiteral("second.log"))};
    const Run second = cli(put);
    QCOMPARE(second.exitCode, 3);
    QVERIFY2(second.err.contains(QStringLiteral("Com port is busy !, 8005")),
             qPrintable(second.describe()));
    QVERIFY2(second.ms < 1000, qPrintable(second.describe()));

    const Run held = faults::finish(first, 15000);
    QVERIFY2(held.exitCode == 0 && held.out.contains(QStringLiteral("STOP")),
             qPrintable(held.describe()));
    const Run later = cli(put);
    QVERIFY2(later.exitCode == 0 && later.err.contains(QStringLiteral("Verify OK")),
             qPrintable(later.describe()));
}

void tst_FaultsCli::damagedInstructionList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("warned");
    QByteArray huge;
    for (int i = 0; huge.size() < 8 * 1024 * 1024; ++i)
        huge += "\"M" + QByteArray::number(i) + "\"," + QByteArray::number(i % 256) + "\r\n";
    QTest::newRow("huge: 8 MB of pairs") << huge << true;
    QTest::newRow("one 4 MB word without a line end") << QByteArray(4 * 1024 * 1024, 'A') << true;
    QTest::newRow("truncated inside a quote")
        << QByteArray("\"LDK\",11\r\n\"STOP\",115\r\n\"LDA") << true;
    QTest::newRow("truncated after a mnemonic")
        << QByteArray("\"LDK\",11\r\n\"STOP\",115\r\n\"NOP\"") << true;
    QTest::newRow("binary noise") << faults::binaryNoise(256 * 1024) << true;
    QTest::newRow("NUL bytes") << QByteArray(4096, '\0') << true;
}

// The user sees: a short warning on standard error naming Instrlist.txt and what is wrong (at
// most ten faulty lines quoted, each field cut short, control characters shown as U+FFFD), then
// the listing, compiled with the instructions that could be read (the others marked "Illegal
// statement"); no crash and no hang, whatever the file holds.
void tst_FaultsCli::damagedInstructionList()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, warned);
    const QString file = path(QStringLiteral("Instrlist.txt"));
    QVERIFY(faults::writeFile(file, list));
    const Run r = cli({QStringLiteral("--program-dir"), m_dir->path(), QStringLiteral("compile"),
                       QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs")},
                      60000);
    // 7: finished, with the unknown words left out
    QVERIFY2(r.exitCode == 0 || r.exitCode == 1 || r.exitCode == 7, qPrintable(r.describe()));
    QVERIFY2(r.out.contains(QStringLiteral("QZ300 compiler results")), qPrintable(r.describe()));
    if (warned)
        QVERIFY2(r.err.contains(QStringLiteral("warning")) && r.err.contains(file),
                 qPrintable(r.describe()));
    // a few lines, whatever the file holds: the desktop tool shows the same text in a box
    QVERIFY2(r.err.size() < 4000 && r.err.count(QStringLiteral("warning")) <= 12,
             qPrintable(r.describe()));
}

void tst_FaultsCli::damagedPortsFile_data()
{
    QTest::addColumn<QByteArray>("ports");
    QTest::addColumn<QString>("com1");
    QByteArray huge;
    while (huge.size() < 4 * 1024 * 1024)
        huge += "\"/dev/ttyUSB0\"\r\n";
    QTest::newRow("huge: 4 MB of lines") << huge << QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("truncated inside a quote")
        << QByteArray("\"/dev/ttyUS") << QStringLiteral("/dev/ttyUS");
    QTest::newRow("binary noise") << faults::binaryNoise(64 * 1024, 7) << QString();
    QTest::newRow("a number for a path") << QByteArray("12\r\n") << QStringLiteral("/dev/ttyS0");
    QTest::newRow("a number of 4 MB digits")
        << QByteArray(4 * 1024 * 1024, '7') << QStringLiteral("/dev/ttyS0");
}

// The user sees: a warning naming Ports.cnf and what is wrong; the ports it could not read stay
// on the machine's serial ports; no crash.
void tst_FaultsCli::damagedPortsFile()
{
    QFETCH(QByteArray, ports);
    QFETCH(QString, com1);
    QVERIFY(faults::writeFile(path(QStringLiteral("Ports.cnf")), ports));
    const Run r = cli({QStringLiteral("--program-dir"), m_dir->path(), QStringLiteral("ports")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains(QStringLiteral("\nCOM2: ")), qPrintable(r.describe()));
    if (!com1.isEmpty())
        QVERIFY2(r.out.startsWith(QStringLiteral("COM1: %1 (").arg(com1)),
                 qPrintable(r.describe()));
    if (com1 != QStringLiteral("/dev/ttyUS"))
        QVERIFY2(r.err.contains(path(QStringLiteral("Ports.cnf"))), qPrintable(r.describe()));
    QVERIFY2(r.err.size() < 2000, qPrintable(r.describe())); // the desktop tool shows it in a box
}

void tst_FaultsCli::hostileRichTextSource_data()
{
    QTest::addColumn<QByteArray>("rtf");
    faults::addHostileRichTextRows(11, "}");
    QTest::newRow("binary data longer than the file") << QByteArray("{\\rtf1 \\bin4000000000 ab}");
}

// The user sees: the text read as far as it goes, with a warning that the rich text is damaged,
// or the compile's listing of it; no crash, no hang, whatever the file holds.
void tst_FaultsCli::hostileRichTextSource()
{
    QFETCH(QByteArray, rtf);
    const QString file = path(QStringLiteral("hostile.rtf"));
    QVERIFY(faults::writeFile(file, rtf));
    const Run text = cli({QStringLiteral("text"), file}, 120000);
    QVERIFY2(text.exitCode == 0, qPrintable(text.describe()));
    const Run compiled = cli({QStringLiteral("compile"), file}, 120000);
    QVERIFY2(compiled.exitCode == 0 || compiled.exitCode == 1, qPrintable(compiled.describe()));
}

// The user sees: status 2 and "cannot write <file>: <reason>"; the image written before is whole.
void tst_FaultsCli::fullDiskKeepsTheOldImage()
{
    const QString disk = path(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    testsupport::SmallDisk small(disk);
    const QString image = QDir(disk).filePath(QStringLiteral("blink.img"));
    const QByteArray old = m_image.left(20); // a shorter image than the new one
    QVERIFY(faults::writeFile(image, old));
    if (small.fill(old.size()) == testsupport::SmallDisk::Kind::None)
        QSKIP("neither a small file system nor a file size limit can be had here");
    const Run r = cli({QStringLiteral("compile"), QStringLiteral("--image"), image,
                       QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs")});
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("cannot write %1").arg(image)),
             qPrintable(r.describe()));
    QCOMPARE(faults::readFile(image), old);
}

// The user sees, under `ulimit -f` smaller than the image: status 2 and "cannot write <file>: File
// too large", rather than the program ended by the limit's signal; the old image is whole.
void tst_FaultsCli::fileSizeLimitIsAWriteError()
{
    const QString image = path(QStringLiteral("limited.img"));
    const QByteArray old = m_image.left(8);
    QVERIFY(faults::writeFile(image, old));
    const Run r = faults::runUnderFileSizeLimit(
        kCli,
        {QStringLiteral("compile"), QStringLiteral("--image"), image,
         QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs")},
        m_dir->path(), rlim_t(old.size()));
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("cannot write %1: File too large").arg(image)),
             qPrintable(r.describe()));
    QCOMPARE(faults::readFile(image), old);
}

QTEST_GUILESS_MAIN(tst_FaultsCli)
#include "tst_faults_cli.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The desktop tool under faults, end to end: the tool as main() builds it (real start-up, real
// wiring, settings in an INI file) with scripted message boxes, and QZ300 itself as a process.
// Each case says what the user sees.

#include "debug/ui/frmdebug.h"
#include "link/serial/qtserialchannel.h"
#include "tests/documents/smalldisk.h"
#include "tests/faults/faultrig.h"
#include "tests/faults/toolfixture.h"
#include "tests/support/mdichild.h"
#include "tests/support/toolprocess.h"

#include <sys/resource.h>

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>

using faults::ReadOnlyFolder;
using faults::Run;
using faults::ToolFixture;
using testsupport::SimProcess;

namespace {

const QString kTool = QStringLiteral(QZ300_GUI);
const QString kCli = QStringLiteral(QZ300C);
const QString kSim = QStringLiteral(QZ300_SIM);

// The process's processor time so far, in ms.
qint64 cpuMs()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

debug::frmDebug *debugWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<debug::frmDebug *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

// The text box of the active document window.
QTextEdit *activeText(app::frmMain &main)
{
    QMdiSubWindow *child = main.mdiArea()->activeSubWindow();
    return child ? child->findChild<QTextEdit *>(QStringLiteral("rtfText")) : nullptr;
}

// Opens a file through File, Open, as the user picks it in the dialog.
void openFile(ToolFixture &tool, const QString &path)
{
    tool.prompts.files.enqueue(path);
    tool.main->menuItem(QStringLiteral("mnuFileOpen"))->trigger();
}

// The tool with the simulator on COM1 through a link in its folder.
struct DeviceRig
{
    DeviceRig()
    {
        link = tool.path(QStringLiteral("com1"));
        image = tool.path(QStringLiteral("blink.img"));
        frame = faults::compileExampleImage(kCli, image);
        faults::writeFile(tool.programPath(QStringLiteral("Ports.cnf")),
                          "\"" + QFile::encodeName(link) + "\"\r\n");
    }
    // Plugs a simulated device in behind the link (again).
    bool plugIn(const QStringList &args = {})
    {
        device = std::make_unique<SimProcess>(kSim,
                                              QStringList {QStringLiteral("--link"), link} + args);
        return !device->path().isEmpty() && QFileInfo(link).isSymLink();
    }
    void choose(const char16_t *item) { tool.main->menuItem(QString::fromUtf16(item))->trigger(); }
    QStringList texts() const { return tool.prompts.texts(); }
    // Chooses item, unplugs the device ms milliseconds later and waits for the first message:
    // how long it took after the unplugging, or -1 when none came within five seconds.
    qint64 chooseAndUnplug(const char16_t *item, int ms)
    {
        choose(item);
        QTest::qWait(ms);
        QElapsedTimer clock;
        clock.start();
        device->kill();
        return QTest::qWaitFor([this] { return !texts().isEmpty(); }, 5000) ? clock.elapsed() : -1;
    }

    ToolFixture tool;
    QString link;
    QString image;
    QByteArray frame;
    std::unique_ptr<SimProcess> device;
};

QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(dir).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Contents no tool should trust: far too large, cut off, and not text at all.
void addHostileRows(const char *file, const QByteArray &truncated)
{
    QByteArray huge;
    while (huge.size() < 16 * 1024 * 1024)
        huge += "\"LDK\",11\r\n#TRUE#\r\nMainLeft=1000\r\n";
    const QString name = QString::fromLatin1(file);
    QTest::newRow(qPrintable(name + QStringLiteral(": huge"))) << name << huge;
    QTest::newRow(qPrintable(name + QStringLiteral(": truncated"))) << name << truncated;
    QTest::newRow(qPrintable(name + QStringLiteral(": binary")))
        << name << faults::binaryNoise(256 * 1024, quint32(qHash(name)));
}

} // namespace

class tst_FaultsGui : public QObject
{
    Q_OBJECT
private slots:
    void startWithAHostileFile_data();
    void startWithAHostileFile();
    void realMainStartsWithHostileSetupAndSettings();
    void realMainSurvivesAFileSizeLimit();
    void readOnlyProgramFolder();
    void hostilePortsFile_data();
    void hostilePortsFile();
    void getWhenTheDeviceIsUnpluggedMidReply();
    void debugPollWhenTheDeviceIsUnplugged();
    void debugWindowAndASecondCopyShareThePort();
    void putWhenTheDeviceIsUnpluggedMidway();
    void fullDiskOnSave();
    void hostileRichTextOpened_data();
    void hostileRichTextOpened();
};

void tst_FaultsGui::startWithAHostileFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");
    addHostileRows("Instrlist.txt", "\"LDK\",11\r\n\"STOP\",115\r\n\"LDA");
    addHostileRows("Setup.cnf", "#TR");
    addHostileRows("QZ300.conf", "[Settings]\r\nMainLeft=15");
}

// The user sees:
// - Instrlist.txt: one short box naming the file and what is wrong (at most ten faulty lines
//   quoted, cut short and printable), then the main window with what could be loaded;
// - Setup.cnf: no box; the status bar names the file when its first line is no check state; at
//   exit the file is written anew, sound;
// - the settings store: no box; the window where a first start puts it; at exit the store holds
//   sound values again.
void tst_FaultsGui::startWithAHostileFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    ToolFixture tool;
    const bool isSettings = file == QStringLiteral("QZ300.conf");
    const QString path = isSettings ? tool.settingsFile() : tool.programPath(file);
    QVERIFY(faults::writeFile(path, contents));

    QElapsedTimer clock;
    clock.start();
    app::frmMain &main = tool.start();
    QVERIFY(main.isVisible());
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    if (file == QStringLiteral("Instrlist.txt")) {
        QCOMPARE(tool.prompts.shown.size(), 1);
        const common::Message &m = tool.prompts.shown.first().message;
        QCOMPARE(m.id, common::MessageId::InstructionListProblem);
        QVERIFY(m.text.contains(path));
        QVERIFY2(m.text.size() < 4000 && m.text.count(u'\n') < 16, qPrintable(m.text.left(4000)));
    } else {
        QVERIFY2(tool.prompts.shown.isEmpty(), qPrintable(tool.prompts.texts().join(u'\n')));
    }
    tool.exit();
    QVERIFY2(tool.prompts.shown.size() <= 1, qPrintable(tool.prompts.texts().join(u'\n')));
    if (file == QStringLiteral("Setup.cnf")) {
        const QByteArray setup = faults::readFile(path);
        QVERIFY2(setup.startsWith("#TRUE#\r\n") || setup.startsWith("#FALSE#\r\n"),
                 setup.left(200).constData());
    }
    if (isSettings) {
        QSettings stored(path, QSettings::IniFormat);
        QCOMPARE(stored.status(), QSettings::NoError);
        bool isNumber = false;
        stored.value(QStringLiteral("Settings/MainLeft")).toString().toInt(&isNumber);
        QVERIFY(isNumber);
    }
}

// The user sees: QZ300 itself, started with a damaged Setup.cnf and settings store, come up
// without a word (a box would keep it from ending here).
void tst_FaultsGui::realMainStartsWithHostileSetupAndSettings()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"),
                        dir.filePath(QStringLiteral("Instrlist.txt"))));
    QVERIFY(
        faults::writeFile(dir.filePath(QStringLiteral("Setup.cnf")), faults::binaryNoise(4096, 1)));
    QVERIFY(faults::writeFile(dir.filePath(QStringLiteral("QZ300.conf")),
                              faults::binaryNoise(4096, 2)));
    const Run r = faults::runProgram(
        kTool,
        {QStringLiteral("--program-dir"), dir.path(), QStringLiteral("--settings"),
         dir.filePath(QStringLiteral("QZ300.conf")), QStringLiteral("--no-splash-wait"),
         QStringLiteral("--quit-when-shown")},
        dir.path(), 60000);
    QVERIFY2(r.exitCode == 0 && r.out.contains(QStringLiteral("shown")), qPrintable(r.describe()));
}

// The user sees: nothing unusual; the tool starts and ends without a message, and what it
// writes (the font trace, Setup.cnf) lands in ~/.local/share/QZ300, read from there next time.
// Under `ulimit -f` smaller than the font log the tool appends to at every start, the write fails
// and the tool comes up, rather than being ended by the limit's signal.
void tst_FaultsGui::realMainSurvivesAFileSizeLimit()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"),
                        dir.filePath(QStringLiteral("Instrlist.txt"))));
    QVERIFY(faults::writeFile(dir.filePath(QStringLiteral("QZ300.log")), QByteArray(64, 'x')));
    const Run r = faults::runUnderFileSizeLimit(
        kTool,
        {QStringLiteral("--program-dir"), dir.path(), QStringLiteral("--settings"),
         dir.filePath(QStringLiteral("QZ300.conf")), QStringLiteral("--no-splash-wait"),
         QStringLiteral("--quit-when-shown")},
        dir.path(), 16, 60000);
    QVERIFY2(r.exitCode == 0 && r.out.contains(QStringLiteral("shown")), qPrintable(r.describe()));
    QCOMPARE(faults::readFile(dir.filePath(QStringLiteral("QZ300.log"))), QByteArray(64, 'x'));
}

void tst_FaultsGui::readOnlyProgramFolder()
{
    ToolFixture tool;
    const QStringList before = filesBelow(tool.programDir());
    ReadOnlyFolder readOnly(tool.programDir());
    if (readOnly.kind() == ReadOnlyFolder::Kind::None)
        QSKIP("the program folder cannot be made read-only here");
    tool.start(true);
    QVERIFY2(tool.prompts.shown.isEmpty(), qPrintable(tool.prompts.texts().join(u'\n')));
    QCOMPARE(tool.main->instructions().count() > 0, true); // the list beside the program
    tool.exit();
    QVERIFY2(tool.prompts.shown.isEmpty(), qPrintable(tool.prompts.texts().join(u'\n')));
    QVERIFY(QFile::exists(QDir(tool.userDir()).filePath(QStringLiteral("Setup.cnf"))));
    QCOMPARE(filesBelow(tool.programDir()), before);
}

void tst_FaultsGui::hostilePortsFile_data()
{
    QTest::addColumn<QByteArray>("ports");
    QByteArray huge;
    while (huge.size() < 4 * 1024 * 1024)
        huge += "\"/dev/ttyUSB0\"\r\n";
    QTest::newRow("huge: 4 MB of lines") << huge;
    QTest::newRow("truncated inside a quote") << QByteArray("\"/dev/ttyUS");
    QTest::newRow("binary noise") << faults::binaryNoise(64 * 1024, 5);
    QTest::newRow("a number of 4 MB digits") << QByteArray(4 * 1024 * 1024, '7');
}

// The user sees: at most one short box naming Ports.cnf and the ports that stay on their
// defaults, then the main window as always.
void tst_FaultsGui::hostilePortsFile()
{
    QFETCH(QByteArray, ports);
    ToolFixture tool;
    QVERIFY(faults::writeFile(tool.programPath(QStringLiteral("Ports.cnf")), ports));
    app::frmMain &main = tool.start();
    QTest::qWait(50); // the box comes once the window is up
    QVERIFY(main.isVisible());
    QVERIFY2(tool.prompts.shown.size() <= 1, qPrintable(tool.prompts.texts().join(u'\n')));
    for (const auto &shown : std::as_const(tool.prompts.shown)) {
        QVERIFY(shown.message.text.contains(tool.programPath(QStringLiteral("Ports.cnf"))));
        QVERIFY2(shown.message.text.size() < 2000, qPrintable(shown.message.text.left(2000)));
    }
}

// The user sees: "Error: unable to connect with QZ300" as soon as the line is gone, and what the
// system said in the status bar; no "Download list" of half a program; plugged in again, the
// next Get lists the program.
void tst_FaultsGui::getWhenTheDeviceIsUnpluggedMidReply()
{
    DeviceRig rig;
    QVERIFY(!rig.frame.isEmpty());
    // the reply comes in two parts 1.5 s apart: the device is pulled out between them
    QVERIFY(rig.plugIn({QStringLiteral("--image"), rig.image, QStringLiteral("--fault"),
                        QStringLiteral("split-reply"), QStringLiteral("--split-ms"),
                        QStringLiteral("1500")}));
    app::frmMain &main = rig.tool.start();
    const qint64 toMessage = rig.chooseAndUnplug(u"mnuPrgDownload", 500);
    QVERIFY2(toMessage >= 0 && toMessage < 1200,
             qPrintable(QString::number(toMessage))); // not the time-out
    QCOMPARE(rig.texts(), QStringList {QStringLiteral("Error: unable to connect with QZ300")});
    QVERIFY2(main.statusText().contains(QStringLiteral("/dev/")), qPrintable(main.statusText()));
    QVERIFY(!testsupport::childCaptioned(*main.mdiArea(), QStringLiteral("Download list")));

    if (!main.commands().loadNewDoc)
        QSKIP("this build has no document windows for the Download list yet");
    QVERIFY(rig.plugIn({QStringLiteral("--image"), rig.image}));
    rig.choose(u"mnuPrgDownload");
    QTRY_VERIFY_WITH_TIMEOUT(
        testsupport::childCaptioned(*main.mdiArea(), QStringLiteral("Download list")), 5000);
    QCOMPARE(rig.texts().size(), 1);
}

// The user sees: the debug window's status bar say the channels cannot be read, with nothing
// spinning; "&Close" closes it and frees the port; with the device plugged in again, Debug polls
// it as before.
void tst_FaultsGui::debugPollWhenTheDeviceIsUnplugged()
{
    DeviceRig rig;
    QVERIFY(rig.plugIn());
    rig.tool.start();
    rig.choose(u"mnuDebug");
    QTRY_VERIFY_WITH_TIMEOUT(debugWindow(), 3000);
    debug::frmDebug *window = debugWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!window->txtDataField(0)->text().isEmpty(), 5000);
    const QString pts = rig.device->path();
    rig.device->kill();
    QTest::qWait(1000);
    const qint64 before = cpuMs();
    QTest::qWait(1000);
    const qint64 used = cpuMs() - before;
    QVERIFY2(used < 400, qPrintable(QStringLiteral("%1 ms of processor time in 1 s").arg(used)));
    QVERIFY2(!window->statusText().isEmpty(), "no word in the status bar");
    qInfo("the debug window says: %s", qPrintable(window->statusText()));
    QTest::mouseClick(window->ButtClose(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!debugWindow(), 3000);
    QVERIFY(!devicelink::QtSerialChannel::isHeld(pts));
    QVERIFY(rig.texts().isEmpty());

    QVERIFY(rig.plugIn());
    rig.choose(u"mnuDebug");
    QTRY_VERIFY_WITH_TIMEOUT(debugWindow(), 3000);
    debugWindow()->txtDataField(0)->clear();
    QTRY_VERIFY_WITH_TIMEOUT(!debugWindow()->txtDataField(0)->text().isEmpty(), 5000);
}

// The user sees: while the debug window holds the port, a second copy (qz300c put) stops at once
// with "Com port is busy !, 8005"; while a second copy (qz300c monitor) holds it, Get in the tool
// says the same; either way the holder goes on undisturbed, and once it lets go the port works.
void tst_FaultsGui::debugWindowAndASecondCopyShareThePort()
{
    DeviceRig rig;
    QVERIFY(!rig.frame.isEmpty());
    QVERIFY(rig.plugIn({QStringLiteral("--image"), rig.image}));
    app::frmMain &main = rig.tool.start();
    rig.choose(u"mnuDebug");
    QTRY_VERIFY_WITH_TIMEOUT(debugWindow(), 3000);
    debug::frmDebug *window = debugWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!window->txtDataField(0)->text().isEmpty(), 5000);

    const QStringList put {QStringLiteral("put"),
                           QStringLiteral("--port"),
                           rig.device->path(),
                           QStringLiteral("--image"),
                           rig.image,
                           QStringLiteral("--log"),
                           rig.tool.path(QStringLiteral("cli.log"))};
    const Run second = faults::runProgram(kCli, put, rig.tool.dir.path());
    QCOMPARE(second.exitCode, 3);
    QVERIFY2(second.err.contains(QStringLiteral("Com port is busy !, 8005")),
             qPrintable(second.describe()));
    window->txtDataField(0)->clear();
    QTRY_VERIFY_WITH_TIMEOUT(!window->txtDataField(0)->text().isEmpty(), 3000); // still polling
    QTest::mouseClick(window->ButtClose(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!debugWindow(), 3000);
    const Run after = faults::runProgram(kCli, put, rig.tool.dir.path());
    QVERIFY2(after.exitCode == 0, qPrintable(after.describe()));

    // the other way round: a monitor of 3 s in a second copy
    QProcess holder;
    holder.setProcessEnvironment(faults::programEnvironment());
    holder.start(kCli,
                 {QStringLiteral("monitor"), QStringLiteral("--port"), rig.link,
                  QStringLiteral("--ticks"), QStringLiteral("30")});
    QVERIFY(holder.waitForStarted());
    QTest::qWait(500);
    rig.choose(u"mnuPrgDownload");
    QTRY_VERIFY_WITH_TIMEOUT(!rig.texts().isEmpty(), 3000);
    QVERIFY2(rig.texts().first() == QStringLiteral("Com port is busy !, 8005"),
             qPrintable(rig.texts().join(u" / ")));
    QVERIFY(!testsupport::childCaptioned(*main.mdiArea(), QStringLiteral("Download list")));
    const Run held = faults::finish(holder, 15000);
    QVERIFY2(held.exitCode == 0, qPrintable(held.describe()));
    if (!main.commands().loadNewDoc)
        QSKIP("this build has no document windows for the Download list yet");
    rig.tool.prompts.shown.clear();
    rig.choose(u"mnuPrgDownload");
    QTRY_VERIFY_WITH_TIMEOUT(
        testsupport::childCaptioned(*main.mdiArea(), QStringLiteral("Download list")), 5000);
    QVERIFY2(rig.texts().isEmpty(), qPrintable(rig.texts().join(u" / ")));
}

// The user sees: "Unable to connect with QZ300" at once (not after the time-out) and what the
// system said, with the port, in the status bar; the document and the compiled program are as
// they were, the transfer log holds the bytes that went out; plugged in again, Put says
// "Verify OK".
void tst_FaultsGui::putWhenTheDeviceIsUnpluggedMidway()
{
    DeviceRig rig;
    // the first acknowledgement comes late, so the unplugging falls in the middle of the Put
    QVERIFY(rig.plugIn({QStringLiteral("--pace"), QStringLiteral("--fault"),
                        QStringLiteral("late-ack"), QStringLiteral("--late-ack"),
                        QStringLiteral("0"), QStringLiteral("--late-ms"), QStringLiteral("900")}));
    app::frmMain &main = rig.tool.start();
    if (!main.commands().fileOpen || !main.commands().compile)
        QSKIP("this build has no document or compile commands yet");
    openFile(rig.tool, QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs"));
    rig.choose(u"mnuPrgCompile");
    QVERIFY(main.image().isCompiled());
    const QByteArray compiled = main.image().frameBytes();
    QTextEdit *text = activeText(main);
    QVERIFY(text);
    const QString source = text->toPlainText();
    rig.tool.prompts.shown.clear();

    const qint64 toMessage = rig.chooseAndUnplug(u"mnuPrgUpload", 300);
    QVERIFY2(toMessage >= 0 && toMessage < 900, qPrintable(QString::number(toMessage)));
    QCOMPARE(rig.texts(), QStringList {QStringLiteral("Unable to connect with QZ300")});
    QVERIFY2(main.statusText().contains(QStringLiteral("/dev/")), qPrintable(main.statusText()));
    QCOMPARE(text->toPlainText(), source);
    QCOMPARE(main.image().frameBytes(), compiled);
    QCOMPARE(faults::readFile(rig.tool.programPath(QStringLiteral("QZ300VB.log"))).count("\r\n"),
             5);

    QVERIFY(rig.plugIn());
    rig.choose(u"mnuPrgUpload");
    QTRY_COMPARE_WITH_TIMEOUT(rig.texts().size(), 2, 8000);
    QCOMPARE(rig.texts().last(), QStringLiteral("Verify OK"));
}

// The user sees: the save refused with the system's reason ("No space left on device"); the file
// on the disk is the old one, whole; the window stays open with its changes, and closing the
// tool asks about them again.
void tst_FaultsGui::fullDiskOnSave()
{
    ToolFixture tool;
    const QString disk = tool.path(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    testsupport::SmallDisk small(disk);
    const QString file = QDir(disk).filePath(QStringLiteral("prog.qzs"));
    const QByteArray old = "LDK 1 STDO1\nSTOP\n";
    QVERIFY(faults::writeFile(file, old));
    app::frmMain &main = tool.start();
    if (!main.commands().fileOpen || !main.commands().fileSave)
        QSKIP("this build has no document commands yet");
    openFile(tool, file);
    QTextEdit *text = activeText(main);
    QVERIFY(text);
    if (small.fill(old.size()) == testsupport::SmallDisk::Kind::None)
        QSKIP("neither a small file system nor a file size limit can be had here");
    text->moveCursor(QTextCursor::End);
    text->insertPlainText(QString(4000, u'A'));
    const QString edited = text->toPlainText();
    tool.prompts.files.enqueue(file); // in case Save asks for the name
    main.menuItem(QStringLiteral("mnuFileSave"))->trigger();
    QCOMPARE(tool.prompts.shown.size(), 1);
    const QString said = tool.prompts.texts().first();
    qInfo("the user is told: %s", qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("No space left on device"))
                 || said.contains(QStringLiteral("File too large")),
             qPrintable(said));
    QCOMPARE(faults::readFile(file), old);
    QCOMPARE(text->toPlainText(), edited);
    QVERIFY(text->document()->isModified());

    // the exit asks about the changes; Cancel keeps everything open
    tool.prompts.answers.enqueue(common::Button::Cancel);
    main.close();
    QVERIFY(main.isVisible());
    QCOMPARE(tool.prompts.shown.size(), 2);
    QCOMPARE(text->toPlainText(), edited);
    tool.prompts.answers.enqueue(common::Button::Discard);
}

void tst_FaultsGui::hostileRichTextOpened_data()
{
    QTest::addColumn<QByteArray>("rtf");
    faults::addHostileRichTextRows(13, "STOP}");
    QByteArray small("{\\rtf1 ");
    while (small.size() < 900 * 1024)
        small += "LDK 1\\par ";
    QTest::newRow("900 KB of paragraphs") << small + "STOP}";
}

// The user sees: the document window with the text as far as it can be read (no hang, no
// crash); Compile lists it; the tool goes on working.
void tst_FaultsGui::hostileRichTextOpened()
{
    QFETCH(QByteArray, rtf);
    ToolFixture tool;
    const QString file = tool.path(QStringLiteral("hostile.rtf"));
    QVERIFY(faults::writeFile(file, rtf));
    app::frmMain &main = tool.start();
    if (!main.commands().fileOpen || !main.commands().compile)
        QSKIP("this build has no document or compile commands yet");
    QElapsedTimer clock;
    clock.start();
    openFile(tool, file);
    QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(activeText(main) || !tool.prompts.shown.isEmpty());
    if (!tool.prompts.shown.isEmpty())
        qInfo("the user is told: %s", qPrintable(tool.prompts.texts().join(u" / ")));
    main.menuItem(QStringLiteral("mnuPrgCompile"))->trigger();
    QVERIFY2(clock.elapsed() < 120000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(testsupport::childCaptioned(*main.mdiArea(), QStringLiteral("Compiled list"))
            || !tool.prompts.shown.isEmpty());
    // still working: a new document
    const int windows = int(main.mdiArea()->subWindowList().size());
    main.menuItem(QStringLiteral("mnuFileNew"))->trigger();
    QCOMPARE(int(main.mdiArea()->subWindowList().size()), windows + 1);
}

QTEST_MAIN(tst_FaultsGui)
#include "tst_faults_gui.moc"

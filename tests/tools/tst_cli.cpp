// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// Runs the built qz300c as a user would: help text, exit statuses, standard output and error,
// the files it writes.
#include "tests/support/specialfiles.h"
#include "tests/support/toolprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Run = testsupport::ToolRun;

class tst_Cli : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void help();
    void version();
    void commandHelp_data();
    void commandHelp();
    void negativeNumbersAreValues();
    void usageErrors_data();
    void usageErrors();
    void compileWritesImageAndLog();
    void compileWithoutStopFails();
    void compileRefusesAnEmptyFile();
    void illegalLinesGoToStandardError();
    void repeatedStatusTextIsCounted();
    void writeErrors_data();
    void writeErrors();
    void unreadableSourceIsAUsageError();
    void specialFilesAreRefused_data();
    void specialFilesAreRefused();
    void largeFileIsRefused();
    void unwritableImageIsAUsageError();
    void numbersFollowTheUserLocale();
    void instructionListFromTheProgramFolder();
    void missingInstructionListIsAWarning();
    void disasmListsACompiledImage();
    void exampleProgramCompiles();

private:
    Run run(const QStringList &args, const QString &locale = QStringLiteral("C.UTF-8"));
    // qz300c compile with the test's instruction list, then args.
    Run compile(const QStringList &args, const QString &locale = QStringLiteral("C.UTF-8"))
    {
        return run(
            QStringList {QStringLiteral("compile"), QStringLiteral("--instrlist"), m_instrlist}
                + args,
            locale);
    }
    QString write(const QString &name, const QByteArray &bytes);
    QByteArray read(const QString &name) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_instrlist;
};

void tst_Cli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_instrlist = write(QStringLiteral("list.txt"), "LDK,11\nSTDO1,18\nSTOP,115\n");
}

Run tst_Cli::run(const QStringList &args, const QString &locale)
{
    return testsupport::runTool(
        QStringLiteral(QZ_PROGRAM_DIR "/qz300c"), args,
        {.locale = locale, .workingDirectory = m_dir->path(), .timeoutMs = 30000});
}

QString tst_Cli::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray tst_Cli::read(const QString &name) const
{
    QFile file(m_dir->filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_Cli::help()
{
    const Run r = run({QStringLiteral("--help")});
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.contains(
        QStringLiteral("compile [--instrlist P] [--image OUT] [--log OUT] [--json] FILE")));
    QVERIFY(r.out.contains(QStringLiteral("disasm [--instrlist P] [--source OUT] IMAGE")));
    QVERIFY(r.out.contains(
        QStringLiteral("monitor [--port PORT] [--ticks N] [--csv] [--json] [--trace FILE]")));
    QVERIFY(r.out.contains(QStringLiteral("set [--port PORT] [--json] [--trace FILE] CODE VALUE")));
    QVERIFY(r.err.isEmpty());
}

void tst_Cli::version()
{
    const Run r = run({QStringLiteral("--version")});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("qz300c " QZ_VERSION "\n"));
    QVERIFY(r.err.isEmpty());
}

// every command answers --help with its own usage line and options, on standard output
void tst_Cli::commandHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("option");
    QTest::newRow("compile")
        << QStringLiteral("compile")
        << QStringLiteral("compile [--instrlist P] [--image OUT] [--log OUT] [--json] FILE")
        << QStringLiteral("--log <OUT>");
    QTest::newRow("disasm") << QStringLiteral("disasm")
                            << QStringLiteral("disasm [--instrlist P] [--source OUT] IMAGE")
                            << QStringLiteral("--instrlist <P>");
    QTest::newRow("put") << QStringLiteral("put")
                         << QStringLiteral("put [--port PORT] [--instrlist P] [--log OUT] "
                                           "[--allow-illegal] [--json] [--trace FILE] (FILE | "
                                           "--image IMG)")
                         << QStringLiteral("--image <IMG>");
    QTest::newRow("compare")
        << QStringLiteral("compare")
        << QStringLiteral(
               "compare [--port PORT] [--instrlist P] [--allow-illegal] [--json] [--trace FILE] "
               "(FILE | --image IMG)")
        << QStringLiteral("--port <PORT>");
    QTest::newRow("get") << QStringLiteral("get")
                         << QStringLiteral(
                                "get [--port PORT] [--instrlist P] [--image OUT] [--source OUT] "
                                "[--json] [--trace FILE]")
                         << QStringLiteral("--image <OUT>");
    QTest::newRow("text") << QStringLiteral("text") << QStringLiteral("text FILE")
                          << QStringLiteral("--help");
    QTest::newRow("rtf") << QStringLiteral("rtf") << QStringLiteral("rtf FILE")
                         << QStringLiteral("--help");
    QTest::newRow("monitor") << QStringLiteral("monitor")
                             << QStringLiteral("monitor [--port PORT] [--ticks N] [--csv] [--json] "
                                               "[--trace FILE]")
                             << QStringLiteral("--ticks <N>");
    QTest::newRow("set") << QStringLiteral("set")
                         << QStringLiteral("set [--port PORT] [--json] [--trace FILE] CODE VALUE")
                         << QStringLiteral("--port <PORT>");
    QTest::newRow("ports") << QStringLiteral("ports") << QStringLiteral("ports [--json]")
                           << QStringLiteral("--help");
}

void tst_Cli::commandHelp()
{
    QFETCH(QString, command);
    QFETCH(QString, usage);
    QFETCH(QString, option);
    for (const QString &help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Run r = run({command, help});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QCOMPARE(r.out.section(u'\n', 0, 0),
                 QStringLiteral("usage: qz300c [--program-dir DIR] ") + usage);
        QVERIFY2(r.out.contains(option), qPrintable(r.out));
    }
}

// a word such as "-0,5" is a value, not an option
void tst_Cli::negativeNumbersAreValues()
{
    const QString source = write(QStringLiteral("-1.qzs"), "LDK -0,5 STOP\n");
    const Run r = compile({QStringLiteral("-1.qzs")});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("1:  LDK -5.0E-01 STOP")), qPrintable(r.out));
}

void tst_Cli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("no command") << QStringList() << QStringLiteral("usage:");
    QTest::newRow("unknown command") << QStringList {QStringLiteral("frobnicate")}
                                     << QStringLiteral("unknown command \"frobnicate\"");
    QTest::newRow("compile without FILE")
        << QStringList {QStringLiteral("compile")} << QStringLiteral("compile takes one FILE");
    QTest::newRow("unknown option")
        << QStringList {QStringLiteral("compile"), QStringLiteral("--fast"),
                        QStringLiteral("a.qzs")}
        << QStringLiteral("qz300c compile: Unknown option 'fast'.");
    QTest::newRow("option without value")
        << QStringList {QStringLiteral("compile"), QStringLiteral("a.qzs"),
                        QStringLiteral("--image")}
        << QStringLiteral("qz300c compile: Missing value after '--image'.");
    QTest::newRow("unknown option before the command")
        << QStringList {QStringLiteral("--fast"), QStringLiteral("ports")}
        << QStringLiteral("qz300c: Unknown option 'fast'.");
    QTest::newRow("disasm with two files")
        << QStringList {QStringLiteral("disasm"), QStringLiteral("a"), QStringLiteral("b")}
        << QStringLiteral("disasm takes one IMAGE");
}

void tst_Cli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const Run r = run(args);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

void tst_Cli::compileWritesImageAndLog()
{
    const QString source = write(QStringLiteral("prog.qzs"), "STOP\r\n");
    const Run r = compile({QStringLiteral("--image"), QStringLiteral("prog.img"),
                           QStringLiteral("--log=prog.log"), source});
    QCOMPARE(r.status, 0);
    QVERIFY(r.err.isEmpty());
    const QStringList lines = r.out.split(u'\n');
    QVERIFY(lines.first().endsWith(QStringLiteral("  QZ300 compiler results")));
    QCOMPARE(lines.mid(1),
             QStringList({QString(), QStringLiteral("1:  STOP"), QString(),
                          QStringLiteral("Memory  Usage:  1 bytes."), QString()}));
    QCOMPARE(read(QStringLiteral("prog.img")),
             QByteArray::fromHex("100201ff00730173"
                                 "1003"));
    QCOMPARE(read(QStringLiteral("prog.log")),
             QByteArray("\"10\"\r\n\"2\"\r\n\"1\"\r\n\"FF\"\r\n\"0\"\r\n"
                        "\"73\"\r\n\"1\"\r\n\"73\"\r\n\"10\"\r\n\"3\"\r\n"));
}

void tst_Cli::compileWithoutStopFails()
{
    const QString source = write(QStringLiteral("prog.qzs"), "LDK 1 BAD\n");
    const Run r = compile({QStringLiteral("--image"), QStringLiteral("prog.img"), source});
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.contains(QStringLiteral("1:  LDK 1.0E+00 BAD  Illegal statement\n")));
    QCOMPARE(r.err,
             source
                 + QStringLiteral(":1: Illegal statement: LDK 1 BAD\n"
                                  "The program does not\ncontains the STOP instruction!\n"));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("prog.img"))));
}

void tst_Cli::compileRefusesAnEmptyFile()
{
    const Run r = compile({write(QStringLiteral("empty.qzs"), QByteArray())});
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err, QStringLiteral("No files to compile\n"));
}

// every illegal line on standard error in the form editors jump from; the image is finished
// and written, and the status is 7
void tst_Cli::illegalLinesGoToStandardError()
{
    const QString source = write(QStringLiteral("typo.qzs"),
                                 "STDO1\r\n\tLDKK 1 STDO1 \r\n"
                                 "% fine\r\nBAD1 BAD2\r\nSTOP\r\n");
    const Run r
        = compile({QStringLiteral("--image"), QStringLiteral("t.img"), QStringLiteral("typo.qzs")});
    QCOMPARE(r.status, 7);
    QCOMPARE(r.err,
             QStringLiteral("typo.qzs:2: Illegal statement: LDKK 1 STDO1\n"
                            "typo.qzs:4: Illegal statement: BAD1 BAD2\n"));
    QVERIFY(r.out.contains(QStringLiteral("2:  LDKK 1.0E+00 STDO1  Illegal statement\n")));
    QCOMPARE(read(QStringLiteral("t.img")).size(), 9 + 8); // STDO1, LDK's number, STDO1, STOP
    Q_UNUSED(source);
}

// a fault that repeats for every word is written once, then once more with its count
void tst_Cli::repeatedStatusTextIsCounted()
{
    QByteArray text;
    for (int line = 0; line < 30; ++line)
        text += "1 1 1 1 1 1 1 1 1 1\n"; // 300 numbers of five bytes: beyond the work area
    text += "STOP\n";
    const QString source = write(QStringLiteral("big.qzs"), text);
    const Run r = compile({source});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err,
             QStringLiteral("Subscript out of range\n"
                            "Subscript out of range (199 times)\n"
                            "The program is too large!\n"));
}

// standard output that cannot be written: "write error" and the system's reason, status 2
void tst_Cli::writeErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("compile") << QStringList {
        QStringLiteral("compile"), QStringLiteral("--instrlist"), QStringLiteral("list.txt"),
        QStringLiteral("prog.qzs")};
    QTest::newRow("text") << QStringList {QStringLiteral("text"), QStringLiteral("prog.qzs")};
    QTest::newRow("help") << QStringList {QStringLiteral("--help")};
    QTest::newRow("version") << QStringList {QStringLiteral("--version")};
    QTest::newRow("command help") << QStringList {QStringLiteral("put"), QStringLiteral("--help")};
}

void tst_Cli::writeErrors()
{
    QFETCH(QStringList, args);
    write(QStringLiteral("prog.qzs"), "STOP\n");
    const Run r = testsupport::runTool(QStringLiteral(QZ_PROGRAM_DIR "/qz300c"), args,
                                       {.workingDirectory = m_dir->path(),
                                        .standardOutputFile = QStringLiteral("/dev/full"),
                                        .timeoutMs = 30000});
    QCOMPARE(r.status, 2);
    QCOMPARE(r.err, QStringLiteral("qz300c: write error: No space left on device\n"));
}

void tst_Cli::unreadableSourceIsAUsageError()
{
    const Run r = compile({QStringLiteral("nowhere.qzs")});
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(QStringLiteral("cannot read nowhere.qzs")), qPrintable(r.err));
}

// a FIFO, /dev/zero or a folder in place of a file: status 2 at once, naming it and what it is
void tst_Cli::specialFilesAreRefused_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("kind");
    for (const QString &kind : testsupport::specialFileKinds()) {
        for (const char *command : {"compile", "text", "rtf", "disasm"})
            QTest::addRow("%s %s", command, qPrintable(kind))
                << QStringLiteral("qz300c") << QStringList {QString::fromLatin1(command)} << kind;
        QTest::addRow("qz300-sim --image %s", qPrintable(kind))
            << QStringLiteral("qz300-sim") << QStringList {QStringLiteral("--image")} << kind;
    }
}

void tst_Cli::specialFilesAreRefused()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, kind);
    QVERIFY(testsupport::makeSpecialFile(m_dir->filePath(kind), kind));
    const Run r = testsupport::runTool(QStringLiteral(QZ_PROGRAM_DIR "/") + program, args << kind,
                                       {.workingDirectory = m_dir->path(), .timeoutMs = 10000});
    QCOMPARE(r.status, 2);
    QCOMPARE(r.err,
             QStringLiteral("%1: cannot read %2: %3\n")
                 .arg(program, kind, testsupport::specialFileProblem(kind)));
    QVERIFY(r.out.isEmpty());
}

// more than any program can be (a sparse file: no disk is filled)
void tst_Cli::largeFileIsRefused()
{
    QFile file(m_dir->filePath(QStringLiteral("large.qzs")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(2LL * 1024 * 1024 * 1024));
    file.close();
    const Run r = run({QStringLiteral("compile"), QStringLiteral("large.qzs")});
    QCOMPARE(r.status, 2);
    QCOMPARE(r.err,
             QStringLiteral("qz300c: cannot read large.qzs: it is larger than 64 MiB, more "
                            "than a program can be\n"));
}

void tst_Cli::unwritableImageIsAUsageError()
{
    const QString source = write(QStringLiteral("prog.qzs"), "STOP\n");
    const Run r
        = compile({QStringLiteral("--image"), QStringLiteral("no/such/dir/prog.img"), source});
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(QStringLiteral("cannot write no/such/dir/prog.img")),
             qPrintable(r.err));
}

void tst_Cli::numbersFollowTheUserLocale()
{
    const QString source = write(QStringLiteral("prog.qzs"), "LDK 2.5 0,1 STOP\n");
    const Run italian = compile({source}, QStringLiteral("it_IT.UTF-8"));
    QCOMPARE(italian.status, 0);
    QVERIFY2(italian.out.contains(QStringLiteral("1:  LDK 2,5E+00 1,0E-01 STOP")),
             qPrintable(italian.out));
    const Run english = compile({source}, QStringLiteral("en_GB.UTF-8"));
    QVERIFY2(english.out.contains(QStringLiteral("1:  LDK 2.5E+00 1.0E-01 STOP")),
             qPrintable(english.out));
}

void tst_Cli::instructionListFromTheProgramFolder()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("program")));
    write(QStringLiteral("program/Instrlist.txt"), "HALT,115\n");
    const QString source = write(QStringLiteral("prog.qzs"), "HALT\n");
    const Run r = run({QStringLiteral("--program-dir"), m_dir->filePath(QStringLiteral("program")),
                       QStringLiteral("compile"), source});
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.contains(QStringLiteral("1:  HALT\n")));
}

void tst_Cli::missingInstructionListIsAWarning()
{
    const QString source = write(QStringLiteral("prog.qzs"), "STOP\n");
    const Run r = run({QStringLiteral("compile"), QStringLiteral("--instrlist"),
                       m_dir->filePath(QStringLiteral("missing.txt")), source});
    QCOMPARE(r.status, 1); // STOP is unknown without a list
    QVERIFY2(r.err.startsWith(QStringLiteral("qz300c: warning: ")
                              + m_dir->filePath(QStringLiteral("missing.txt"))),
             qPrintable(r.err));
    QVERIFY(r.out.contains(QStringLiteral("1:  STOP  Illegal statement")));
}

void tst_Cli::disasmListsACompiledImage()
{
    const QString source = write(QStringLiteral("prog.qzs"), "LDK 1 STDO1 UNKNOWN\nSTOP\n");
    QCOMPARE(compile({QStringLiteral("--image"), QStringLiteral("prog.img"), source}).status,
             7); // finished without the unknown word
    const Run r = run({QStringLiteral("disasm"), QStringLiteral("--instrlist"), m_instrlist,
                       QStringLiteral("prog.img")});
    QCOMPARE(r.status, 0);
    const QStringList lines = r.out.split(u'\n');
    QVERIFY(lines.first().endsWith(QStringLiteral("  Disassemblato")));
    QCOMPARE(lines.mid(1),
             QStringList({QStringLiteral("LDK"), QStringLiteral("1.0E+00"), QStringLiteral("STDO1"),
                          QStringLiteral("STOP"), QString()}));

    const Run missing = run({QStringLiteral("disasm"), QStringLiteral("--instrlist"), m_instrlist,
                             QStringLiteral("none.img")});
    QCOMPARE(missing.status, 2);

    // any bytes are listed without a fault, a short file too
    write(QStringLiteral("short.img"), QByteArray::fromHex("100200ff006e00"));
    const Run shortFile = run({QStringLiteral("disasm"), QStringLiteral("--instrlist"), m_instrlist,
                               QStringLiteral("short.img")});
    QCOMPARE(shortFile.status, 0);
    QCOMPARE(shortFile.out.count(u'\n'), 1);
}

void tst_Cli::exampleProgramCompiles()
{
    const Run r
        = run({QStringLiteral("compile"), QStringLiteral("--image"), QStringLiteral("blink.img"),
               QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs")});
    QCOMPARE(r.status, 0); // with the example list beside the program
    QVERIFY(!r.out.contains(QStringLiteral("Illegal statement")));
    const Run listed = run({QStringLiteral("disasm"), QStringLiteral("blink.img")});
    QCOMPARE(listed.status, 0);
    QVERIFY(listed.out.trimmed().endsWith(QStringLiteral("\nSTOP")));
}

QTEST_GUILESS_MAIN(tst_Cli)
#include "tst_cli.moc"

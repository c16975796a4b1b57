// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The installed tool, as a user meets it: `cmake --install` into a temporary prefix that the
// user cannot write, the programs started through their launchers on the PATH, the files the
// tool writes landing in the user's own folder (~/.local/share/QZ300), the user's own
// Instrlist.txt and Ports.cnf there taking precedence, and a Put against the installed simulator.
// Run as root (as CI does), every program runs as the unprivileged user nobody; run as anyone
// else, the prefix is made read-only.

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Run
{
    int exitCode = -1; // -1: crashed or killed after its time
    QString out;
    QString err;
};

QString describe(const Run &r)
{
    return QStringLiteral("exit %1\nstdout:\n%2\nstderr:\n%3").arg(r.exitCode).arg(r.out, r.err);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Every file below dir, relative to it, sorted.
QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(dir).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

class tst_Install : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void layout();
    void desktopEntryNamesTheLauncherAndTheIcon();
    void sourceTypeIsInstalled();
    void compileWritesToTheUserFolderOnly();
    void userInstructionListWins();
    void userPortsFileWins();
    void putAgainstTheInstalledSimulator();
    void notPermittedSaysHowToJoinTheGroup();
    void desktopToolStartsAndEnds();
    void manualPagesNameEveryOptionOfTheHelp();
    void debianPackageHasTheSameLayout();

private:
    // A program of the installed tool started as the user, found on the PATH.
    void startAsUser(QProcess &process, const QString &program, const QStringList &args,
                     const QStringList &extraEnv = {});
    Run runAsUser(const QString &program, const QStringList &args, const QStringList &extraEnv = {},
                  int timeoutMs = 30000);
    void makePrefixReadOnly(bool readOnly);
    // A file of the user's own in the per-user folder, owned by the user.
    void writeUserFile(const QString &name, const QByteArray &bytes);

    QString prefix(const QString &rel = {}) const
    {
        return m_root.filePath(QStringLiteral("prefix/") + rel);
    }
    QString programDir(const QString &name = {}) const
    {
        return prefix(QStringLiteral("lib/qz300/") + name);
    }
    QString userDir(const QString &name = {}) const
    {
        return m_home + QStringLiteral("/.local/share/QZ300/") + name;
    }

    QTemporaryDir m_root;
    QString m_home;
    QStringList m_installed; // the files of the prefix right after the install
    bool m_asNobody = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};

void tst_Install::initTestCase()
{
    QVERIFY(m_root.isValid());
    // the user must be able to reach the prefix and the home folder
    QVERIFY(QFile::setPermissions(m_root.path(),
                                  QFile::permissions(m_root.path()) | QFile::ReadOther
                                      | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));

    QProcess install;
    install.start(QStringLiteral(QZ_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(QZ_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAllStandardError().constData());
    m_installed = filesBelow(prefix());

    m_home = m_root.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(m_home));
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody)
            QSKIP("running as root and there is no user nobody to run the installed tool as");
        m_uid = nobody->pw_uid;
        m_gid = nobody->pw_gid;
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("running as root and setpriv (util-linux) is missing to run as nobody");
        QVERIFY(::chown(QFile::encodeName(m_home).constData(), m_uid, m_gid) == 0);
        m_asNobody = true;
        const Run probe = runAsUser(QStringLiteral("true"), {});
        if (probe.exitCode != 0)
            QSKIP(qPrintable(QStringLiteral("cannot run as nobody here: ") + describe(probe)));
    } else {
        makePrefixReadOnly(true);
    }
    // the premise: the user cannot write the program folder
    const Run touch = runAsUser(QStringLiteral("touch"), {programDir(QStringLiteral("probe"))});
    QVERIFY2(touch.exitCode != 0, "the program folder of the prefix is writable for the user");
}

void tst_Install::cleanupTestCase()
{
    if (!m_asNobody && m_root.isValid())
        makePrefixReadOnly(false); // so the temporary folder can be removed
}

void tst_Install::makePrefixReadOnly(bool readOnly)
{
    QDirIterator it(prefix(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList dirs {prefix()};
    while (it.hasNext())
        dirs.append(it.next());
    for (const QString &d : std::as_const(dirs)) {
        const QByteArray path = QFile::encodeName(d);
        ::chmod(path.constData(), readOnly ? 0555 : 0755);
    }
}

void tst_Install::writeUserFile(const QString &name, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(userDir()));
    QVERIFY(writeAll(userDir(name), bytes));
    if (m_asNobody) {
        for (const QString &path :
             {m_home + QStringLiteral("/.local"), m_home + QStringLiteral("/.local/share"),
              userDir(), userDir(name)})
            QVERIFY(::chown(QFile::encodeName(path).constData(), m_uid, m_gid) == 0);
    }
}

void tst_Install::startAsUser(QProcess &process, const QString &program, const QStringList &args,
                              const QStringList &extraEnv)
{
    // a clean environment, as a fresh login has: the launchers on the PATH, the per-user folders
    // at their defaults below HOME
    QStringList env {QStringLiteral("HOME=") + m_home,
                     QStringLiteral("PATH=") + prefix(QStringLiteral("bin"))
                         + QStringLiteral(":/usr/bin:/bin"),
                     QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (qEnvironmentVariableIsSet(name))
            env.append(QString::fromLatin1(name) + u'=' + qEnvironmentVariable(name));
    }
    env += extraEnv;
    QStringList argv;
    if (m_asNobody) {
        argv << QStringLiteral("--reuid=%1").arg(m_uid) << QStringLiteral("--regid=%1").arg(m_gid)
             << QStringLiteral("--clear-groups") << QStringLiteral("--");
    }
    argv << QStringLiteral("env") << QStringLiteral("-i") << env << program << args;
    process.setWorkingDirectory(m_home);
    process.start(m_asNobody ? QStringLiteral("setpriv") : argv.takeFirst(), argv);
}

Run tst_Install::runAsUser(const QString &program, const QStringList &args,
                           const QStringList &extraEnv, int timeoutMs)
{
    QProcess process;
    startAsUser(process, program, args, extraEnv);
    Run r;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        r.exitCode = process.exitCode();
    }
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

void tst_Install::layout()
{
    // the self-contained program folder, the launchers, the menu entry and its icon
    // the programs in their private folder, the architecture-independent data in share/qz300,
    // the administrator's files in etc/qz300
    QStringList expected {QStringLiteral("bin/QZ300"),
                          QStringLiteral("bin/qz300c"),
                          QStringLiteral("bin/qz300-sim"),
                          QStringLiteral("lib/qz300/QZ300"),
                          QStringLiteral("lib/qz300/qz300c"),
                          QStringLiteral("lib/qz300/qz300-sim"),
                          QStringLiteral("lib/qz300/modules/qz300-print.so"),
                          QStringLiteral("share/qz300/Instrlist.txt"),
                          QStringLiteral("share/qz300/help/index.html"),
                          QStringLiteral("share/qz300/help/style.css"),
                          QStringLiteral("etc/qz300/Instrlist.txt"),
                          QStringLiteral("etc/qz300/Ports.cnf"),
                          QStringLiteral("share/man/man1/QZ300.1.gz"),
                          QStringLiteral("share/man/man1/qz300c.1.gz"),
                          QStringLiteral("share/man/man1/qz300-sim.1.gz"),
                          QStringLiteral("share/bash-completion/completions/qz300c"),
                          QStringLiteral("share/applications/qz300.desktop"),
                          QStringLiteral("share/icons/hicolor/scalable/apps/qz300.svg"),
                          QStringLiteral("share/mime/packages/qz300.xml"),
                          QStringLiteral("share/metainfo/org.example.qz300.metainfo.xml"),
                          QStringLiteral("share/doc/qz300/changelog.gz"),
                          QStringLiteral("share/doc/qz300/copyright"),
                          QStringLiteral("share/doc/qz300/examples/blink.qzs")};
    if (QFile::exists(QStringLiteral(QZ_BUILD_DIR "/bin/Helpqz300win.chm")))
        expected.append(QStringLiteral("share/qz300/Helpqz300win.chm"));
    for (const QString &file : std::as_const(expected))
        QVERIFY2(m_installed.contains(file),
                 qPrintable(file + QStringLiteral(" is not installed")));
    for (const QString &program :
         {QStringLiteral("QZ300"), QStringLiteral("qz300c"), QStringLiteral("qz300-sim")}) {
        QVERIFY(QFileInfo(prefix(QStringLiteral("bin/") + program)).isExecutable());
        QVERIFY(QFileInfo(programDir(program)).isExecutable());
    }
    QCOMPARE(readAll(prefix(QStringLiteral("share/qz300/Instrlist.txt"))),
             readAll(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt")));
    QCOMPARE(readAll(prefix(QStringLiteral("etc/qz300/Instrlist.txt"))),
             readAll(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt")));
    // nothing of the build or the tests comes along, the program folder holds programs only,
    // and its modules folder the modules the desktop tool loads (shared objects, not programs)
    for (const QString &file : std::as_const(m_installed)) {
        QVERIFY2(!file.contains(QStringLiteral("tst_")) && !file.endsWith(u".a"), qPrintable(file));
        if (file.startsWith(QStringLiteral("lib/qz300/modules/")))
            QVERIFY2(file.endsWith(u".so") && !QFileInfo(prefix(file)).isExecutable(),
                     qPrintable(file));
        else if (file.startsWith(QStringLiteral("lib/qz300/")))
            QVERIFY2(QFileInfo(prefix(file)).isExecutable(), qPrintable(file));
    }
    const QString completion = QStandardPaths::findExecutable(QStringLiteral("bash"));
    if (!completion.isEmpty()) {
        QProcess syntax;
        syntax.start(completion,
                     {QStringLiteral("-n"),
                      prefix(QStringLiteral("share/bash-completion/completions/qz300c"))});
        QVERIFY(syntax.waitForFinished(10000));
        QVERIFY2(syntax.exitCode() == 0, syntax.readAllStandardError().constData());
    }
}

void tst_Install::desktopEntryNamesTheLauncherAndTheIcon()
{
    const QString entry
        = QString::fromUtf8(readAll(prefix(QStringLiteral("share/applications/qz300.desktop"))));
    QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QVERIFY(entry.contains(QStringLiteral("\nType=Application\n")));
    // the launcher on the PATH, with the files a file manager opens in it
    QVERIFY(entry.contains(QStringLiteral("\nExec=QZ300 %F\n")));
    QVERIFY(entry.contains(QStringLiteral("\nMimeType=text/x-qz300-source;\n")));
    QVERIFY(entry.contains(QStringLiteral("\nIcon=qz300\n")));
    QVERIFY(m_installed.contains(QStringLiteral("share/icons/hicolor/scalable/apps/qz300.svg")));
    const QString validator
        = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess validate;
        validate.start(validator, {prefix(QStringLiteral("share/applications/qz300.desktop"))});
        QVERIFY(validate.waitForFinished(10000));
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
    }
}

// The type the desktop entry names: *.qzs, plain text underneath.
void tst_Install::sourceTypeIsInstalled()
{
    QFile file(prefix(QStringLiteral("share/mime/packages/qz300.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString type, parent, glob;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"mime-type")
            type = xml.attributes().value(QStringLiteral("type")).toString();
        else if (xml.name() == u"sub-class-of")
            parent = xml.attributes().value(QStringLiteral("type")).toString();
        else if (xml.name() == u"glob")
            glob = xml.attributes().value(QStringLiteral("pattern")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(type, QStringLiteral("text/x-qz300-source"));
    QCOMPARE(parent, QStringLiteral("text/plain"));
    QCOMPARE(glob, QStringLiteral("*.qzs"));
}

void tst_Install::compileWritesToTheUserFolderOnly()
{
    // the example program against the installed example list, through the launcher on the PATH
    const Run r = runAsUser(QStringLiteral("qz300c"),
                            {QStringLiteral("compile"), QStringLiteral("--image"),
                             m_home + QStringLiteral("/blink.img"),
                             prefix(QStringLiteral("share/doc/qz300/examples/blink.qzs"))});
    QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
    QVERIFY2(r.out.contains(QStringLiteral("Memory  Usage:  39 bytes.")), qPrintable(r.out));
    QVERIFY2(!r.out.contains(QStringLiteral("Illegal statement")), qPrintable(r.out));
    QVERIFY(QFileInfo(userDir()).isDir()); // made at start
    QCOMPARE(filesBelow(prefix()), m_installed);
}

void tst_Install::userInstructionListWins()
{
    // SETOUT is no mnemonic of the example list: only the user's own list makes it legal
    const QString source = m_home + QStringLiteral("/own.qzs");
    QVERIFY(writeAll(source, "SETOUT\nSTOP\n"));
    const Run before = runAsUser(QStringLiteral("qz300c"), {QStringLiteral("compile"), source});
    QVERIFY2(before.out.contains(QStringLiteral("SETOUT  Illegal statement")),
             qPrintable(describe(before)));

    writeUserFile(QStringLiteral("Instrlist.txt"), "\"SETOUT\",42\r\n\"STOP\",115\r\n");
    const Run after = runAsUser(QStringLiteral("qz300c"), {QStringLiteral("compile"), source});
    QFile::remove(userDir(QStringLiteral("Instrlist.txt")));
    QVERIFY2(after.exitCode == 0, qPrintable(describe(after)));
    QVERIFY2(!after.out.contains(QStringLiteral("Illegal statement")), qPrintable(after.out));
}

void tst_Install::userPortsFileWins()
{
    const Run defaults = runAsUser(QStringLiteral("qz300c"), {QStringLiteral("ports")});
    QVERIFY2(defaults.exitCode == 0, qPrintable(describe(defaults)));
    QVERIFY2(defaults.out.startsWith(QStringLiteral("COM1: /dev/ttyS0")), qPrintable(defaults.out));
    // the machine's file, from the system-wide folder
    QVERIFY2(
        defaults.out.contains(
            QStringLiteral("Ports.cnf: %1\n").arg(prefix(QStringLiteral("etc/qz300/Ports.cnf")))),
        qPrintable(defaults.out));

    writeUserFile(QStringLiteral("Ports.cnf"), "\"/dev/ttyUSB0\"\r\n");
    const Run own = runAsUser(QStringLiteral("qz300c"), {QStringLiteral("ports")});
    QFile::remove(userDir(QStringLiteral("Ports.cnf")));
    QVERIFY2(own.exitCode == 0, qPrintable(describe(own)));
    QVERIFY2(own.out.startsWith(QStringLiteral("COM1: /dev/ttyUSB0")), qPrintable(own.out));
    QVERIFY2(own.out.contains(QStringLiteral("\nCOM2: /dev/ttyS1")), qPrintable(own.out));
    QVERIFY2(own.out.contains(
                 QStringLiteral("Ports.cnf: %1\n").arg(userDir(QStringLiteral("Ports.cnf")))),
             qPrintable(own.out));
}

void tst_Install::putAgainstTheInstalledSimulator()
{
    const QString image = m_home + QStringLiteral("/put.img");
    const Run compiled = runAsUser(QStringLiteral("qz300c"),
                                   {QStringLiteral("compile"), QStringLiteral("--image"), image,
                                    prefix(QStringLiteral("share/doc/qz300/examples/blink.qzs"))});
    QVERIFY2(compiled.exitCode == 0, qPrintable(describe(compiled)));

    // the simulator runs as the same user, so the user owns its terminal
    const QString link = m_home + QStringLiteral("/qz300-sim.tty");
    QProcess simulator;
    startAsUser(simulator, QStringLiteral("qz300-sim"),
                {QStringLiteral("--quiet"), QStringLiteral("--link"), link});
    QVERIFY2(simulator.waitForReadyRead(10000), simulator.readAllStandardError().constData());
    QVERIFY(QFileInfo(link).isSymLink());

    const Run put = runAsUser(
        QStringLiteral("qz300c"),
        {QStringLiteral("put"), QStringLiteral("--port"), link, QStringLiteral("--image"), image});
    const Run get = runAsUser(QStringLiteral("qz300c"),
                              {QStringLiteral("get"), QStringLiteral("--port"), link});
    simulator.terminate();
    QVERIFY(simulator.waitForFinished(10000));
    QVERIFY2(put.exitCode == 0, qPrintable(describe(put)));
    QVERIFY2(put.err.contains(QStringLiteral("Verify OK")), qPrintable(describe(put)));
    QVERIFY2(get.exitCode == 0, qPrintable(describe(get)));
    QVERIFY2(get.out.contains(QStringLiteral("STOP")), qPrintable(get.out));
    QVERIFY(!QFileInfo::exists(link)); // the simulator removes its link

    // the transfer log went to the user's folder: one line per byte of the frame (39 + 9)
    const QByteArray log = readAll(userDir(QStringLiteral("QZ300VB.log")));
    QCOMPARE(log.count("\r\n"), 48);
    QCOMPARE(filesBelow(prefix()), m_installed);
}

void tst_Install::notPermittedSaysHowToJoinTheGroup()
{
    if (!m_asNobody)
        QSKIP("needs root, to run the simulator as root and the tool as nobody");
    // the simulator as root: its terminal belongs to root and the tty group, which nobody is
    // not in
    const QString link = m_home + QStringLiteral("/root-sim.tty");
    QProcess simulator;
    simulator.start(prefix(QStringLiteral("bin/qz300-sim")),
                    {QStringLiteral("--quiet"), QStringLiteral("--link"), link});
    QVERIFY2(simulator.waitForReadyRead(10000), simulator.readAllStandardError().constData());
    // as a USB adapter is: the dialout group's, which nobody is not in
    const QByteArray terminal = QFile::encodeName(QFileInfo(link).canonicalFilePath());
    if (const group *dialout = ::getgrnam("dialout")) {
        QVERIFY(::chown(terminal.constData(), 0, dialout->gr_gid) == 0);
        QVERIFY(::chmod(terminal.constData(), 0660) == 0);
    }
    const QString group = QFileInfo(QFileInfo(link).canonicalFilePath()).group();

    const Run monitor = runAsUser(QStringLiteral("qz300c"),
                                  {QStringLiteral("monitor"), QStringLiteral("--port"), link});
    const Run ports = runAsUser(QStringLiteral("qz300c"), {QStringLiteral("ports")}, {}, 30000);
    simulator.terminate();
    QVERIFY(simulator.waitForFinished(10000));
    QCOMPARE(monitor.exitCode, 3);
    // a terminal's group is tty (or root), which nobody should join for it: the cure says so
    const QString cure = group == QStringLiteral("tty") || group == QStringLiteral("root")
        ? QStringLiteral("permission denied: only the %1 group may open it, which is no group to "
                         "join for a serial port (ask the administrator)")
              .arg(group)
        : QStringLiteral("permission denied: not in the %1 group \u2014 sudo usermod -aG %1 "
                         "$USER, then log in again")
              .arg(group);
    // the box's text as it is, then the cure
    const QStringList lines = monitor.err.split(u'\n', Qt::SkipEmptyParts);
    const qsizetype box = lines.indexOf(QStringLiteral("Unable to open com port!, 8012"));
    QVERIFY2(box >= 0, qPrintable(describe(monitor)));
    QCOMPARE(lines.value(box + 1), link + QStringLiteral(": ") + cure);
    QVERIFY2(ports.exitCode == 0, qPrintable(describe(ports)));
}

void tst_Install::desktopToolStartsAndEnds()
{
    if (!m_installed.contains(QStringLiteral("lib/qz300/QZ300")))
        QSKIP("the desktop tool is not built");
    // a start with the splash's wait and an end; a modal message at start (a file not found)
    // would keep it from ending, so the time bound catches it
    const Run r
        = runAsUser(QStringLiteral("QZ300"), {QStringLiteral("--quit-when-shown")}, {}, 60000);
    QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
    QVERIFY2(r.out.contains(QStringLiteral("shown")), qPrintable(describe(r)));
    // the font check's trace is written where the user can write
    QVERIFY2(QFileInfo::exists(userDir(QStringLiteral("QZ300.log"))), qPrintable(describe(r)));
    QCOMPARE(filesBelow(prefix()), m_installed);
}

void tst_Install::manualPagesNameEveryOptionOfTheHelp()
{
    // every option a program's --help shows (and, for qz300c, each command's --help) is
    // described in its manual page, and the page renders without a warning
    const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
    const QStringList commands {QStringLiteral("compile"), QStringLiteral("disasm"),
                                QStringLiteral("put"),     QStringLiteral("compare"),
                                QStringLiteral("get"),     QStringLiteral("text"),
                                QStringLiteral("rtf"),     QStringLiteral("monitor"),
                                QStringLiteral("set"),     QStringLiteral("ports")};
    for (const QString &program :
         {QStringLiteral("QZ300"), QStringLiteral("qz300c"), QStringLiteral("qz300-sim")}) {
        if (!m_installed.contains(QStringLiteral("lib/qz300/") + program))
            continue;
        const QString pagePath = prefix(QStringLiteral("share/man/man1/%1.1.gz").arg(program));
        QProcess unzip;
        unzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), pagePath});
        QVERIFY(unzip.waitForFinished(10000));
        QCOMPARE(unzip.exitCode(), 0);
        QString page = QString::fromUtf8(unzip.readAllStandardOutput());
        page.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        page.remove(QStringLiteral("\\fB"))
            .remove(QStringLiteral("\\fI"))
            .remove(QStringLiteral("\\fR"));

        QStringList helps;
        const Run help = runAsUser(program, {QStringLiteral("--help")});
        QVERIFY2(help.exitCode == 0, qPrintable(describe(help)));
        helps << help.out;
        if (program == QStringLiteral("qz300c")) {
            for (const QString &command : commands) {
                QVERIFY2(page.contains(QStringLiteral(".B ") + command), qPrintable(command));
                const Run own = runAsUser(program, {command, QStringLiteral("--help")});
                if (own.exitCode == 0)
                    helps << own.out;
            }
        }
        for (const QString &text : std::as_const(helps)) {
            auto it = option.globalMatch(text);
            while (it.hasNext()) {
                const QString name = it.next().captured();
                QVERIFY2(
                    page.contains(name),
                    qPrintable(
                        QStringLiteral("%1 is not in the manual page of %2").arg(name, program)));
            }
        }
        if (!QStandardPaths::findExecutable(QStringLiteral("man")).isEmpty()) {
            QProcess man;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
            man.setProcessEnvironment(env);
            man.start(QStringLiteral("man"),
                      {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                       QStringLiteral("-l"), pagePath});
            QVERIFY(man.waitForFinished(30000));
            const QByteArray warnings = man.readAllStandardError();
            QVERIFY2(man.exitCode() == 0 && warnings.isEmpty(), warnings.constData());
            QVERIFY(man.readAllStandardOutput().contains("SYNOPSIS"));
        }
    }
}

namespace {

// The files of a Debian package, by their names below the prefix (/usr; /etc/qz300 is the
// prefix's etc/qz300), sorted; a dpkg-deb or tar that does not finish leaves files out.
QStringList packagedFiles(const QString &deb)
{
    QProcess contents;
    contents.start(QStringLiteral("dpkg-deb"), {QStringLiteral("--fsys-tarfile"), deb});
    contents.waitForFinished(30000);
    QProcess list;
    list.start(QStringLiteral("tar"), {QStringLiteral("-t")});
    list.write(contents.readAllStandardOutput());
    list.closeWriteChannel();
    list.waitForFinished(30000);
    QStringList packaged;
    for (const QString &line :
         QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(u'/'))
            continue;
        if (line.startsWith(QStringLiteral("./usr/")))
            packaged.append(line.mid(QStringLiteral("./usr/").size()));
        else
            packaged.append(line.mid(QStringLiteral("./").size()));
    }
    packaged.sort();
    return packaged;
}

// Debian's own check: no error, no warning, and full RELRO, immediate binding and PIE in every
// program (whether a program calls a fortified function depends on what the compiler can prove
// about its buffers, so lintian's note about that is no verdict).
void lintianFinds(const QString &deb)
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed");
    QProcess check;
    check.start(lintian, {QStringLiteral("--display-info"), QStringLiteral("--no-cfg"), deb});
    QVERIFY(check.waitForFinished(240000));
    const QString tags = QString::fromUtf8(check.readAllStandardOutput());
    QStringList faults;
    for (const QString &line : tags.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("E: ")) || line.startsWith(QStringLiteral("W: "))
            || line.contains(QStringLiteral(" hardening-no-relro"))
            || line.contains(QStringLiteral(" hardening-no-bindnow"))
            || line.contains(QStringLiteral(" hardening-no-pie")))
            faults << line;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
             qPrintable(tags + QString::fromUtf8(check.readAllStandardError())));
}

} // namespace

void tst_Install::debianPackageHasTheSameLayout()
{
    for (const char *tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
    }
    const QString out = m_root.filePath(QStringLiteral("package"));
    QProcess cpack;
    cpack.setWorkingDirectory(QStringLiteral(QZ_BUILD_DIR));
    cpack.start(QStandardPaths::findExecutable(QStringLiteral("cpack")),
                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                 QStringLiteral(QZ_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out});
    QVERIFY(cpack.waitForFinished(180000));
    QVERIFY2(cpack.exitCode() == 0, cpack.readAllStandardError().constData());
    const QStringList debs = QDir(out).entryList({QStringLiteral("qz300_*.deb")}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    const QString deb = QDir(out).filePath(debs.first());

    const QStringList packaged = packagedFiles(deb);
    QCOMPARE(packaged, m_installed);

    const auto field = [&deb](const QString &name) {
        QProcess fields;
        fields.start(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, name});
        fields.waitForFinished(30000);
        return QString::fromUtf8(fields.readAllStandardOutput()).trimmed();
    };
    const QString depends = field(QStringLiteral("Depends"));
    for (const char *package :
         {"libqt6core6", "libqt6serialport6", "fonts-freefont-ttf", "qt6-qpa-plugins"})
        QVERIFY2(depends.contains(QString::fromLatin1(package)), qPrintable(depends));
    if (m_installed.contains(QStringLiteral("lib/qz300/QZ300")))
        QVERIFY2(depends.contains(QStringLiteral("libqt6widgets6")), qPrintable(depends));
    QCOMPARE(field(QStringLiteral("Recommends")), QStringLiteral("xchm"));
    const QString maintainer = field(QStringLiteral("Maintainer"));
    QVERIFY2(!maintainer.contains(QStringLiteral("localhost")), qPrintable(maintainer));

    // the administrator's files are conffiles: an upgrade keeps their changes
    QProcess control;
    control.start(QStringLiteral("dpkg-deb"),
                  {QStringLiteral("--info"), deb, QStringLiteral("conffiles")});
    QVERIFY(control.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(control.readAllStandardOutput()),
             QStringLiteral("/etc/qz300/Instrlist.txt\n/etc/qz300/Ports.cnf\n"));

    lintianFinds(deb);
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_install.moc"

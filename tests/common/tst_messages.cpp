// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/messages.h"

#include <QTest>

using common::Icon;
using common::MessageId;

Q_DECLARE_METATYPE(common::MessageId)
Q_DECLARE_METATYPE(common::Icon)

// Pins every fixed text and icon once. A new message adds its row here.
class tst_Messages : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void everyIdHasText();
    void argumentsAreNotExpandedTwice();
};

void tst_Messages::texts_data()
{
    QTest::addColumn<MessageId>("id");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Icon>("icon");
    QTest::newRow("font") << MessageId::UnableToAddFont << QStringList {QStringLiteral("FreeMono")}
                          << QStringLiteral("Unable to add FreeMono") << Icon::Critical;
    QTest::newRow("no file to save") << MessageId::NoFileToSave << QStringList()
                                     << QStringLiteral("No file to save!") << Icon::Critical;
    QTest::newRow("no file to print") << MessageId::NoFileToPrint << QStringList()
                                      << QStringLiteral("No file to print!") << Icon::Critical;
    QTest::newRow("open failed") << MessageId::OpenFailed
                                 << QStringList {QStringLiteral("Permission denied")}
                                 << QStringLiteral("Error Permission denied") << Icon::None;
    QTest::newRow("device not ready")
        << MessageId::MemoryDeviceNotReady << QStringList()
        << QStringLiteral("Memory device not ready!") << Icon::Exclamation;
    QTest::newRow("device not available")
        << MessageId::MemoryDeviceNotAvailable << QStringList()
        << QStringLiteral("Memory device not available!") << Icon::Exclamation;
    QTest::newRow("unexpected file error")
        << MessageId::UnexpectedFileError
        << QStringList {QStringLiteral(" 53"), QStringLiteral("No such file or directory")}
        << QStringLiteral("Unexpected error n.  53: No such file or directory") << Icon::Critical;
    QTest::newRow("save changes") << MessageId::SaveChanges
                                  << QStringList {QStringLiteral("New Document 1")}
                                  << QStringLiteral("Save changes to New Document 1?")
                                  << Icon::Exclamation;
    QTest::newRow("help file missing")
        << MessageId::UnableToOpenHelpFile << QStringList()
        << QStringLiteral("Unable to open Help File") << Icon::Critical;
    QTest::newRow("help file setting empty")
        << MessageId::UnableToFindHelpFile << QStringList()
        << QStringLiteral("Unable to find help file") << Icon::Critical;
    QTest::newRow("help viewer missing")
        << MessageId::HelpViewerNotFound
        << QStringList {QStringLiteral("xchm"), QStringLiteral("/a b/H.chm")}
        << QStringLiteral("The help viewer xchm is not installed.\nInstall it to read the help "
                          "file /a b/H.chm.")
        << Icon::None;
    QTest::newRow("help viewer failed")
        << MessageId::HelpViewerFailed << QStringList {QStringLiteral("why")}
        << QStringLiteral("why") << Icon::None;
    QTest::newRow("help search")
        << MessageId::HelpSearchUnavailable << QStringList()
        << QStringLiteral("The keyword search of the help engine is not available on this system.")
        << Icon::None;
    QTest::newRow("printing module missing")
        << MessageId::PrintingModuleMissing
        << QStringList {QStringLiteral("/opt/qz300/modules/qz300-print.so"), QStringLiteral("why")}
        << QStringLiteral("Printing is not available: /opt/qz300/modules/qz300-print.so cannot be "
                          "loaded.\nwhy")
        << Icon::Critical;
    QTest::newRow("run-time error")
        << MessageId::RuntimeError << QStringList {QStringLiteral("Disk full")}
        << QStringLiteral("Disk full") << Icon::Critical;
    QTest::newRow("instruction list")
        << MessageId::InstructionListProblem
        << QStringList {QStringLiteral("Instrlist.txt: not found")}
        << QStringLiteral("Instrlist.txt: not found") << Icon::Exclamation;
    QTest::newRow("no files") << MessageId::NoFilesToCompile << QStringList()
                              << QStringLiteral("No files to compile") << Icon::Critical;
    QTest::newRow("refused window")
        << MessageId::UnableToCompileThisFile << QStringList()
        << QStringLiteral("Unable to compile this file") << Icon::Critical;
    QTest::newRow("too large") << MessageId::ProgramTooLarge << QStringList()
                               << QStringLiteral("The program is too large!") << Icon::Critical;
    QTest::newRow("no stop") << MessageId::ProgramWithoutStop << QStringList()
                             << QStringLiteral(
                                    "The program does not\ncontains the STOP instruction!")
                             << Icon::Critical;
    QTest::newRow("source too long")
        << MessageId::SourceTooLong << QStringList()
        << QStringLiteral("The program is too long!\nOnly 32767 lines can be compiled, and they "
                          "hold no STOP instruction.")
        << Icon::Critical;
    QTest::newRow("value not numeric") << MessageId::ValueNotNumeric << QStringList()
                                       << QStringLiteral("Value is not numeric") << Icon::Critical;
    QTest::newRow("set value type mismatch") << MessageId::SetValueTypeMismatch << QStringList()
                                             << QStringLiteral("Type mismatch") << Icon::Critical;
    QTest::newRow("set value overflow") << MessageId::SetValueOverflow << QStringList()
                                        << QStringLiteral("Overflow") << Icon::Critical;
    // device link
    const QStringList none;
    QTest::newRow("port busy") << MessageId::ComPortBusy << QStringList {QStringLiteral("8005")}
                               << QStringLiteral("Com port is busy !, 8005") << Icon::Critical;
    QTest::newRow("port invalid") << MessageId::InvalidComPort
                                  << QStringList {QStringLiteral("8002")}
                                  << QStringLiteral("Invalid com port!, 8002") << Icon::Critical;
    QTest::newRow("port other") << MessageId::UnableToOpenComPortNumber
                                << QStringList {QStringLiteral("8012")}
                                << QStringLiteral("Unable to open com port!, 8012")
                                << Icon::Critical;
    QTest::newRow("not compiled") << MessageId::ProgramNotCompiled << none
                                  << QStringLiteral("Program is not compiled") << Icon::Critical;
    QTest::newRow("put/get open") << MessageId::UnableToOpenComPort << none
                                  << QStringLiteral("Unable to open com port") << Icon::Critical;
    QTest::newRow("put connect") << MessageId::UnableToConnect << none
                                 << QStringLiteral("Unable to connect with QZ300")
                                 << Icon::Critical;
    QTest::newRow("get connect") << MessageId::GetUnableToConnect << none
                                 << QStringLiteral("Error: unable to connect with QZ300")
                                 << Icon::Critical;
    QTest::newRow("no program") << MessageId::NoProgramLoaded << none
                                << QStringLiteral("No program loaded") << Icon::Critical;
    QTest::newRow("compare open (two blanks)")
        << MessageId::CompareUnableToOpenComPort << none
        << QStringLiteral("Unable  to open com port") << Icon::Critical;
    QTest::newRow("compare connect")
        << MessageId::CompareUnableToConnect << none
        << QStringLiteral("Unable to connect with QZ300 device") << Icon::Critical;
    QTest::newRow("bad program") << MessageId::BadProgram << none << QStringLiteral("Bad Program!")
                                 << Icon::Critical;
    QTest::newRow("verify ok") << MessageId::VerifyOk << none << QStringLiteral("Verify OK")
                               << Icon::Exclamation;
    QTest::newRow("port map") << MessageId::PortMapProblem
                              << QStringList {QStringLiteral("Ports.cnf, line 1: bad")}
                              << QStringLiteral("Ports.cnf, line 1: bad") << Icon::Exclamation;
    QTest::newRow("source not recovered")
        << MessageId::SourceNotRecovered
        << QStringList {QStringLiteral("byte 6: the number is an infinity")}
        << QStringLiteral(
               "The program on QZ300 cannot be written as source:\nbyte 6: the number is an "
               "infinity")
        << Icon::Exclamation;
}

void tst_Messages::texts()
{
    QFETCH(MessageId, id);
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    QFETCH(Icon, icon);
    const common::Message m = common::message(id, args);
    QCOMPARE(m.text, text);
    QCOMPARE(m.icon, icon);
}

void tst_Messages::everyIdHasText()
{
    for (MessageId id : common::allMessageIds())
        QVERIFY2(!common::message(id, {QStringLiteral("x")}).text.isEmpty(),
                 qPrintable(QString::number(int(id))));
}

void tst_Messages::argumentsAreNotExpandedTwice()
{
    QCOMPARE(common::message(MessageId::UnableToAddFont, {QStringLiteral("%1%2")}).text,
             QStringLiteral("Unable to add %1%2"));
}

QTEST_GUILESS_MAIN(tst_Messages)
#include "tst_messages.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/messages.h"

#include <array>

namespace common {

namespace {

struct Row
{
    MessageId id;
    const char16_t *text;
    Icon icon;
    const char16_t *caption;
};

// id, text (%1… are arguments), icon, caption (empty: the executable's name)
constexpr std::array kTable {
    // application shell
    Row {MessageId::UnableToAddFont, u"Unable to add %1", Icon::Critical, u""},
    Row {MessageId::RuntimeError, u"%1", Icon::Critical, u"QZ300"},
    Row {MessageId::InstructionListProblem, u"%1", Icon::Exclamation, u"QZ300"},
    Row {MessageId::UnableToOpenHelpFile, u"Unable to open Help File", Icon::Critical, u""},
    Row {MessageId::UnableToFindHelpFile, u"Unable to find help file", Icon::Critical, u""},
    Row {MessageId::HelpViewerNotFound,
         u"The help viewer %1 is not installed.\nInstall it to read the help file %2.", Icon::None,
         u"QZ300"},
    Row {MessageId::HelpViewerFailed, u"%1", Icon::None, u"QZ300"},
    Row {MessageId::HelpSearchUnavailable,
         u"The keyword search of the help engine is not available on this system.", Icon::None,
         u"QZ300"},

    // documents
    Row {MessageId::NoFileToSave, u"No file to save!", Icon::Critical, u"QZ300"},
    Row {MessageId::NoFileToPrint, u"No file to print!", Icon::Critical, u"QZ300"},
    Row {MessageId::PrintingModuleMissing, u"Printing is not available: %1 cannot be loaded.\n%2",
         Icon::Critical, u"QZ300"},
    Row {MessageId::OpenFailed, u"Error %1", Icon::None, u"QZ300"},
    Row {MessageId::MemoryDeviceNotReady, u"Memory device not ready!", Icon::Exclamation, u"QZ300"},
    Row {MessageId::MemoryDeviceNotAvailable, u"Memory device not available!", Icon::Exclamation,
         u"QZ300"},
    Row {MessageId::UnexpectedFileError, u"Unexpected error n. %1: %2", Icon::Critical, u"QZ300"},
    Row {MessageId::SaveChanges, u"Save changes to %1?", Icon::Exclamation, u"QZ300"},

    // compiler
    Row {MessageId::NoFilesToCompile, u"No files to compile", Icon::Critical, u"QZ300"},
    Row {MessageId::UnableToCompileThisFile, u"Unable to compile this file", Icon::Critical,
         u"QZ300"},
    Row {MessageId::ProgramTooLarge, u"The program is too large!", Icon::Critical, u"QZ300"},
    Row {MessageId::ProgramWithoutStop, u"The program does not\ncontains the STOP instruction!",
         Icon::Critical, u"QZ300"},
    Row {MessageId::SourceTooLong,
         u"The program is too long!\nOnly 32767 lines can be compiled, and they hold no STOP "
         u"instruction.",
         Icon::Critical, u"QZ300"},

    // device link: the port's open failures carry the application title, the transfer
    // commands the executable's name (but "No program loaded")
    Row {MessageId::ComPortBusy, u"Com port is busy !, %1", Icon::Critical, u"QZ300"},
    Row {MessageId::InvalidComPort, u"Invalid com port!, %1", Icon::Critical, u"QZ300"},
    Row {MessageId::UnableToOpenComPortNumber, u"Unable to open com port!, %1", Icon::Critical,
         u"QZ300"},
    Row {MessageId::ProgramNotCompiled, u"Program is not compiled", Icon::Critical, u""},
    Row {MessageId::UnableToOpenComPort, u"Unable to open com port", Icon::Critical, u""},
    Row {MessageId::UnableToConnect, u"Unable to connect with QZ300", Icon::Critical, u""},
    Row {MessageId::GetUnableToConnect, u"Error: unable to connect with QZ300", Icon::Critical,
         u""},
    Row {MessageId::NoProgramLoaded, u"No program loaded", Icon::Critical, u"QZ300"},
    Row {MessageId::CompareUnableToOpenComPort, u"Unable  to open com port", Icon::Critical, u""},
    Row {MessageId::CompareUnableToConnect, u"Unable to connect with QZ300 device", Icon::Critical,
         u""},
    Row {MessageId::BadProgram, u"Bad Program!", Icon::Critical, u""},
    Row {MessageId::VerifyOk, u"Verify OK", Icon::Exclamation, u""},
    Row {MessageId::PortMapProblem, u"%1", Icon::Exclamation, u"QZ300"},
    Row {MessageId::SourceNotRecovered, u"The program on QZ300 cannot be written as source:\n%1",
         Icon::Exclamation, u"QZ300"},

    // debug monitor
    Row {MessageId::ValueNotNumeric, u"Value is not numeric", Icon::Critical, u""},
    Row {MessageId::SetValueTypeMismatch, u"Type mismatch", Icon::Critical, u""},
    Row {MessageId::SetValueOverflow, u"Overflow", Icon::Critical, u""},
};

} // namespace

Message message(MessageId id, const QStringList &args)
{
    for (const Row &row : kTable) {
        if (row.id != id)
            continue;
        // one pass, so that an argument holding "%2" is never expanded itself
        const QString pattern = QString::fromUtf16(row.text);
        QString text;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar c = pattern.at(i);
            if (c == u'%' && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()
                && pattern.at(i + 1) != u'0') {
                const auto n = pattern.at(i + 1).digitValue() - 1;
                if (n < args.size())
                    text += args.at(n);
                ++i;
            } else {
                text += c;
            }
        }
        return Message {id, text, row.icon, QString::fromUtf16(row.caption)};
    }
    return Message {id, QString(), Icon::Critical, QString()};
}

QList<MessageId> allMessageIds()
{
    QList<MessageId> ids;
    for (const Row &row : kTable)
        ids.append(row.id);
    return ids;
}

} // namespace common

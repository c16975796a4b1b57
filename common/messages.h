// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>
#include <QStringList>

namespace common {

enum class Icon { None, Critical, Exclamation, Information, Question };

// Every fixed text the tool shows in a message box. Texts and icons live in one table
// (messages.cpp); code and tests speak these ids. Arguments fill %1, %2 … in the text.
enum class MessageId {
    // application shell
    UnableToAddFont, // "Unable to add " + name
    RuntimeError, // a run-time error's description, shown as it is
    InstructionListProblem, // the instruction list could not be loaded completely
    UnableToOpenHelpFile, // the help file is not in the program folder
    UnableToFindHelpFile, // the keyword search has no help file to search
    HelpViewerNotFound, // %1 the viewer program, %2 the help file
    HelpViewerFailed, // %1 the system's description of the failure to start the viewer
    HelpSearchUnavailable, // no help engine for the keyword search on this system

    // documents
    NoFileToSave,
    NoFileToPrint,
    PrintingModuleMissing, // %1 the printing module's file, %2 the loader's reason
    OpenFailed, // "Error " + the system's description
    MemoryDeviceNotReady,
    MemoryDeviceNotAvailable,
    UnexpectedFileError, // the error number with its leading blank, the system's description
    SaveChanges, // the window's caption

    // compiler
    NoFilesToCompile,
    UnableToCompileThisFile,
    ProgramTooLarge,
    ProgramWithoutStop,
    SourceTooLong,

    // device link
    ComPortBusy, // a failed open: the port is held, "…, " and the error number
    InvalidComPort, // a failed open: no such port
    UnableToOpenComPortNumber, // a failed open for any other reason
    ProgramNotCompiled, // Put without a compiled program
    UnableToOpenComPort, // Put and Get after a failed open
    UnableToConnect, // Put: the exchange failed
    GetUnableToConnect, // Get: the exchange failed
    NoProgramLoaded, // Compare without a compiled program
    CompareUnableToOpenComPort, // Compare after a failed open (two blanks after "Unable")
    CompareUnableToConnect, // Compare: the exchange failed
    BadProgram, // Compare: the device's body differs
    VerifyOk, // Compare: the device's body is the compiled one
    PortMapProblem, // Ports.cnf could not be read completely: what is wrong, and which ports stay
    SourceNotRecovered, // Get source: what in the device's program no source gives

    // debug monitor
    ValueNotNumeric, // a value text that is no number, refused before anything is sent
    SetValueTypeMismatch, // a set-value dialog's own failure: a text that is no number
    SetValueOverflow, // a set-value dialog's own failure: a number out of range
};

struct Message
{
    MessageId id;
    QString text;
    Icon icon = Icon::Critical;
    // Empty: the executable's name. A few boxes carry the application title instead.
    QString caption;
};

// The message for an id, with %1, %2 … replaced by args in order.
Message message(MessageId id, const QStringList &args = {});

// Every id, in table order; for the test that pins every text once.
QList<MessageId> allMessageIds();

} // namespace common

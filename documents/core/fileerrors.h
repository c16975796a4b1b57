// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>

namespace documents {

// The file error numbers the file commands tell the user, in the numbering the tool has always
// used for them.
namespace fileerror {
inline constexpr int kBadFileName = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathFileAccess = 75; // also every failure without a number of its own
inline constexpr int kPathNotFound = 76;
} // namespace fileerror

// The error number for a system error code (errno).
int fileErrorNumber(int errnoValue);

// An error number as the messages show it: a leading blank for a number that is not negative
// (" 53"), the minus sign otherwise ("-1").
QString formatErrorNumber(int number);

} // namespace documents

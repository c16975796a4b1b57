// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/fileerrors.h"

#include <cerrno>

namespace documents {

int fileErrorNumber(int errnoValue)
{
    using namespace fileerror;
    switch (errnoValue) {
    case EACCES:
    case EPERM:
        return kPermissionDenied;
    case ENOENT:
        return kFileNotFound;
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case EIO:
        return kDeviceIoError;
    case ENOMEDIUM:
        return kDiskNotReady;
    case ENXIO:
    case ENODEV:
        return kDeviceUnavailable;
    case EROFS:
        return kPathFileAccess;
    case ENOTDIR:
        return kPathNotFound;
    case EEXIST:
        return kFileExists;
    case EMFILE:
    case ENFILE:
        return kTooManyFiles;
    case ENAMETOOLONG:
        return kBadFileName;
    default:
        return kPathFileAccess;
    }
}

QString formatErrorNumber(int number)
{
    return number < 0 ? QString::number(number) : u' ' + QString::number(number);
}

} // namespace documents

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/fileio.h"

#include "common/regularfile.h"

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QSaveFile>

namespace documents {

namespace {

// Qt's own wording for the few codes it does not take from the C library.
QString qtErrorText(int code)
{
    switch (code) {
    case EACCES:
        return QStringLiteral("Permission denied");
    case EMFILE:
        return QStringLiteral("Too many open files");
    case ENOENT:
        return QStringLiteral("No such file or directory");
    case ENOSPC:
        return QStringLiteral("No space left on device");
    default:
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

// The system error behind a failed file operation. Qt reports it only as text, so the code
// read from errno right after the failure is checked against that text, and when something
// has overwritten errno meanwhile the code is found again from the text.
int systemError(int capturedErrno, const QString &description)
{
    if (capturedErrno != 0 && qtErrorText(capturedErrno) == description)
        return capturedErrno;
    for (int code = 1; code < 256; ++code) {
        if (qtErrorText(code) == description)
            return code;
    }
    return 0;
}

FileResult failure(const QFileDevice &file, int capturedErrno)
{
    const QString description = file.errorString();
    const int code = systemError(capturedErrno, description);
    // A write cut short after some bytes went out (a file size limit, a disk that filled up
    // in the middle) leaves Qt without a text of its own; the code read right after it says it.
    if (code == 0 && capturedErrno != 0 && description == QStringLiteral("Unknown error"))
        return FileResult {false, capturedErrno, qtErrorText(capturedErrno)};
    return FileResult {false, code, description};
}

} // namespace

FileResult readFileBytes(const QString &path, QByteArray *bytes)
{
    common::RegularFileRead read = common::readRegularFile(path, common::kMaxSourceFileBytes);
    if (read.ok && read.cutShort)
        return FileResult {false, EFBIG,
                           QStringLiteral("%1 is larger than %2, more than a program can be")
                               .arg(path, common::byteCountText(common::kMaxSourceFileBytes))};
    if (!read.ok && read.errnoValue == 0) // a folder, a FIFO, a device: no file to open
        return FileResult {false, 0, QStringLiteral("%1 is %2").arg(path, read.problem)};
    if (!read.ok)
        return FileResult {false, read.errnoValue, qtErrorText(read.errnoValue)};
    *bytes = std::move(read.bytes);
    return {};
}

FileResult writeFileReplacing(const QString &path, QByteArrayView bytes)
{
    if (const std::optional<QString> kind = common::notARegularFile(path))
        return FileResult {false, 0, QStringLiteral("%1 is %2").arg(path, *kind)};
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    errno = 0;
    // Unbuffered: a buffered small write would fail only when commit() flushes it, and commit()
    // would then put the short temporary file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file, errno);
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()
        || file.error() != QFileDevice::NoError) {
        FileResult result = failure(file, errno);
        file.cancelWriting(); // the temporary file goes, the old file stays as it was
        return result;
    }
    errno = 0;
    if (!file.commit())
        return failure(file, errno);
    return {};
}

} // namespace documents

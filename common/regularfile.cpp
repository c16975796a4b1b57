// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/regularfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace common {

namespace {

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString kindProblem(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder, not a regular file");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO (named pipe), not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket, not a regular file");
    return QStringLiteral("not a regular file");
}

// closes the descriptor whichever way the read ends
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

RegularFileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    RegularFileRead result;
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) {
        result.errnoValue = ENOENT;
        result.problem = systemText(ENOENT);
        result.exists = false;
        return result;
    }
    // O_NONBLOCK: opening a FIFO nobody writes to would wait for ever
    Descriptor file {::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        result.errnoValue = errno;
        result.problem = systemText(result.errnoValue);
        result.exists = result.errnoValue != ENOENT;
        return result;
    }
    struct stat info
    {
    };
    if (::fstat(file.fd, &info) != 0) {
        result.errnoValue = errno;
        result.problem = systemText(result.errnoValue);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = kindProblem(info.st_mode);
        return result;
    }
    // the size tells how much to make room for; the read itself still stops at the bound, for
    // a file that grows meanwhile
    const qint64 wanted = std::min<qint64>(std::max<qint64>(info.st_size, 0), maxBytes);
    result.bytes.reserve(wanted);
    char buffer[64 * 1024];
    while (true) {
        const qint64 room = maxBytes + 1 - result.bytes.size();
        if (room <= 0)
            break;
        const ssize_t n
            = ::read(file.fd, buffer, static_cast<size_t>(std::min<qint64>(room, sizeof buffer)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.errnoValue = errno;
            result.problem = systemText(result.errnoValue);
            result.bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        result.bytes.append(buffer, n);
    }
    if (result.bytes.size() > maxBytes) {
        result.bytes.truncate(maxBytes);
        result.cutShort = true;
    }
    result.ok = true;
    return result;
}

std::optional<QString> notARegularFile(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return std::nullopt;
    return kindProblem(info.st_mode);
}

QString byteCountText(qint64 bytes)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = kKiB * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return QStringLiteral("%1 MiB").arg(bytes / kMiB);
    if (bytes >= kKiB && bytes % kKiB == 0)
        return QStringLiteral("%1 KiB").arg(bytes / kKiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace common

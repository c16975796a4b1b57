// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace testsupport {

// A folder on which writes fail for want of room, to show that a save leaves the old file whole.
// Where the process may mount file systems it is a small tmpfs filled to the last byte (writes
// fail with ENOSPC); elsewhere the process's file size limit stands in (writes past the limit
// fail with EFBIG) while the object lives.
class SmallDisk
{
public:
    enum class Kind { None, FullTmpfs, FileSizeLimit };

    explicit SmallDisk(const QString &dir) : m_dir(dir)
    {
        const QByteArray path = QFile::encodeName(dir);
        if (::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") == 0)
            m_kind = Kind::FullTmpfs;
    }

    ~SmallDisk()
    {
        if (m_kind == Kind::FullTmpfs)
            ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
        if (m_kind == Kind::FileSizeLimit) {
            ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
            std::signal(SIGXFSZ, m_oldHandler);
        }
    }

    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Makes every further write of more than limit bytes fail. Files written before stay.
    Kind fill(qint64 limit)
    {
        if (m_kind == Kind::FullTmpfs) {
            QFile filler(QDir(m_dir).filePath(QStringLiteral("filler")));
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return m_kind = Kind::None;
            const QByteArray page(4096, 'x');
            while (filler.write(page) == page.size()) { }
            while (filler.write("x", 1) == 1) { }
            return m_kind;
        }
        ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
        rlimit small = m_oldLimit;
        small.rlim_cur = rlim_t(limit);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
            std::signal(SIGXFSZ, m_oldHandler);
            return m_kind = Kind::None;
        }
        return m_kind = Kind::FileSizeLimit;
    }

    Kind kind() const { return m_kind; }

private:
    QString m_dir;
    Kind m_kind = Kind::None;
    rlimit m_oldLimit {};
    void (*m_oldHandler)(int) = SIG_DFL;
};

} // namespace testsupport

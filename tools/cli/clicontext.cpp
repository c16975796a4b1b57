// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/cli/clicontext.h"

#include "common/programfolder.h"
#include "common/regularfile.h"
#include "compiler/core/instructiontable.h"
#include "documents/core/fileio.h"
#include "tools/cli/commands.h"

#include <cerrno>
#include <cstring>

#include <QJsonDocument>
#include <QJsonObject>

namespace cli {

CliContext::CliContext(common::ProgramFolder folder, QLocale locale)
    : m_folder(std::move(folder)), m_locale(std::move(locale))
{
}

void CliContext::out(const QString &text)
{
    writeOut(text.toUtf8());
}

void CliContext::writeOut(const QByteArray &bytes)
{
    if (m_outFailed)
        return;
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout)
            != static_cast<size_t>(bytes.size())
        || std::fflush(stdout) != 0) {
        m_outFailed = true;
        m_writeError = errno;
    }
}

int CliContext::finish(int status)
{
    writeRepeatCount();
    if (!m_outFailed) {
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
            m_outFailed = true;
            m_writeError = errno;
        }
    }
    if (!m_outFailed)
        return status;
    errLine(QStringLiteral("qz300c: write error: %1")
                .arg(m_writeError != 0 ? QString::fromLocal8Bit(std::strerror(m_writeError))
                                       : QStringLiteral("standard output could not be written")));
    return kUsage;
}

void CliContext::err(const QString &text)
{
    // a repeated status text is counted up to the next line of another kind
    writeRepeatCount();
    m_lastStatus.clear();
    writeErr(text);
}

void CliContext::writeErr(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void CliContext::errLine(const QString &line)
{
    err(line + u'\n');
}

void CliContext::outText(const QString &text)
{
    // CR LF made LF in the UTF-8 bytes, where no other character has either byte
    QByteArray bytes = text.toUtf8();
    char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    char *to = begin;
    for (const char *from = begin; from != end; ++from) {
        if (*from != '\r' || from + 1 == end || from[1] != '\n')
            *to++ = *from;
    }
    bytes.truncate(to - begin);
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    writeOut(bytes);
}

void CliContext::outJson(const QJsonObject &object)
{
    out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
}

int CliContext::usageError(const QString &reason)
{
    errLine(QStringLiteral("qz300c: ") + reason);
    errLine(QStringLiteral("Try \"qz300c --help\" for the commands and their options."));
    return kUsage;
}

void CliContext::setStatusText(const QString &text)
{
    setStatusText(text, 1);
}

void CliContext::setStatusText(const QString &text, qint64 times)
{
    if (text.isEmpty() || times < 1)
        return;
    if (text == m_lastStatus) {
        m_statusRepeats += times;
        return;
    }
    writeRepeatCount();
    m_lastStatus = text;
    m_statusRepeats = times;
    writeErr(text + u'\n');
}

void CliContext::writeRepeatCount()
{
    if (m_statusRepeats > 1)
        writeErr(QStringLiteral("%1 (%2 times)\n").arg(m_lastStatus).arg(m_statusRepeats));
    m_statusRepeats = 0;
}

compiler::InstructionTable CliContext::loadInstructions(const Arguments &args)
{
    const QString path = args.option(QStringLiteral("instrlist"),
                                     m_folder.readPath(common::kInstructionFile.toString()));
    auto loaded = compiler::InstructionTable::loadFile(path);
    for (const QString &problem : std::as_const(loaded.problems))
        errLine(QStringLiteral("qz300c: warning: ") + problem);
    return loaded.table;
}

std::optional<QByteArray> CliContext::readFile(const QString &path)
{
    common::RegularFileRead read = common::readRegularFile(path, common::kMaxSourceFileBytes);
    if (read.ok && read.cutShort) {
        errLine(QStringLiteral("qz300c: cannot read %1: it is larger than %2, more than a program "
                               "can be")
                    .arg(path, common::byteCountText(common::kMaxSourceFileBytes)));
        return std::nullopt;
    }
    if (!read.ok) {
        errLine(QStringLiteral("qz300c: cannot read %1: %2").arg(path, read.problem));
        return std::nullopt;
    }
    return std::move(read.bytes);
}

bool CliContext::writeFile(const QString &path, const QByteArray &bytes)
{
    // as the desktop tool saves: through a temporary file, with the system's reason on failure
    const documents::FileResult written = documents::writeFileReplacing(path, bytes);
    if (!written.ok)
        errLine(QStringLiteral("qz300c: cannot write %1: %2").arg(path, written.description));
    return written.ok;
}

} // namespace cli

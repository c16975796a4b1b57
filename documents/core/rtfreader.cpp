// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfreader.h"

namespace documents {

namespace {

class RunSink final : public rtf::RtfSink
{
public:
    explicit RunSink(RichText &runs) : m_runs(runs) { }

    void addText(const QString &text, const RtfCharFormat &format) override
    {
        if (!m_runs.isEmpty() && m_runs.last().format == format)
            m_runs.last().text += text;
        else
            m_runs.append(RtfRun {text, format});
    }

private:
    RichText &m_runs;
};

// What QTextDocument::toPlainText() makes of the same text.
class PlainTextSink final : public rtf::RtfSink
{
public:
    void addText(const QString &text, const RtfCharFormat &) override
    {
        const qsizetype old = m_text.size();
        m_text += text;
        for (QChar *c = m_text.data() + old, *end = m_text.data() + m_text.size(); c != end; ++c) {
            if (*c == QChar::LineSeparator)
                *c = u'\n';
            else if (*c == QChar::Nbsp)
                *c = u' ';
        }
    }
    QString m_text;
};

} // namespace

QByteArray rtfSourceBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes += static_cast<char>(c.unicode());
        } else {
            const int unit = c.unicode();
            bytes += "\\u" + QByteArray::number(unit > 0x7FFF ? unit - 0x10000 : unit) + "\\'3f";
        }
    }
    return bytes;
}

RtfReadResult readRtf(QByteArrayView bytes, RichText *runs)
{
    runs->clear();
    RunSink sink(*runs);
    return rtf::parseRtf(bytes, sink, rtf::FinalParagraph::Drop);
}

QString readRtfPlainText(QByteArrayView bytes, RtfReadResult *result)
{
    PlainTextSink sink;
    const RtfReadResult r = rtf::parseRtf(bytes, sink, rtf::FinalParagraph::Drop);
    if (result)
        *result = r;
    return sink.m_text;
}

QString tooManyLinesProblem()
{
    return QStringLiteral("the text has more than %1 lines; only the first %1 were read")
        .arg(kMaxDocumentLines);
}

bool keepFirstDocumentLines(QString &text)
{
    qsizetype at = -1;
    for (qsizetype kept = 0; kept < kMaxDocumentLines; ++kept) {
        at = text.indexOf(u'\n', at + 1);
        if (at < 0)
            return false;
    }
    if (at + 1 >= text.size())
        return false;
    text.truncate(at);
    return true;
}

} // namespace documents

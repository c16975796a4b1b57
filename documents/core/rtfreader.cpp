// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfreader.h"

namespace documents {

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
    const auto addRun = [runs](const QString &text, const RtfCharFormat &format) {
        if (!runs->isEmpty() && runs->last().format == format)
            runs->last().text += text;
        else
            runs->append(RtfRun {text, format});
    };
    return rtf::parseRtf(bytes, addRun, rtf::FinalParagraph::Drop);
}

QString readRtfPlainText(QByteArrayView bytes, RtfReadResult *result)
{
    // what QTextDocument::toPlainText() makes of the same text
    QString plain;
    const auto addText = [&plain](const QString &text, const RtfCharFormat &) {
        const qsizetype old = plain.size();
        plain += text;
        for (QChar *c = plain.data() + old, *end = plain.data() + plain.size(); c != end; ++c) {
            if (*c == QChar::LineSeparator)
                *c = u'\n';
            else if (*c == QChar::Nbsp)
                *c = u' ';
        }
    };
    const RtfReadResult r = rtf::parseRtf(bytes, addText, rtf::FinalParagraph::Drop);
    if (result)
        *result = r;
    return plain;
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

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/sourcefile.h"

#include "documents/core/rtfreader.h"

namespace documents {

namespace {

SourceFile plainSource(const QByteArray &bytes)
{
    const common::DecodedText decoded = common::decodeText(bytes);
    SourceFile source;
    source.plainText = decoded.text;
    source.encoding = decoded.encoding;
    source.lineEnding = decoded.lineEnding;
    source.byteOrderMark = decoded.byteOrderMark;
    return source;
}

} // namespace

SourceFile richSourceFile(QString plainText, const RtfReadResult &result)
{
    SourceFile source;
    source.plainText = std::move(plainText);
    source.rich = true;
    source.damaged = result.damaged;
    source.problem = result.problem;
    source.lineEnding = common::LineEnding::CrLf;
    const QByteArray encoded = common::encodeWindows1252(source.plainText);
    source.encoding = common::decodeWindows1252(encoded) == source.plainText
        ? common::TextEncoding::Windows1252
        : common::TextEncoding::Utf8;
    return source;
}

SourceFile readSourceFile(const QByteArray &bytes)
{
    if (!isRichText(bytes))
        return plainSource(bytes);
    RtfReadResult result;
    QString plainText = readRtfPlainText(bytes, &result);
    return richSourceFile(std::move(plainText), result);
}

RichText readSourceFileRuns(const QByteArray &bytes, SourceFile *info)
{
    RichText runs;
    if (!isRichText(bytes)) {
        SourceFile source = plainSource(bytes);
        if (!source.plainText.isEmpty())
            runs.append(RtfRun {source.plainText, {}});
        if (info)
            *info = std::move(source);
        return runs;
    }
    const RtfReadResult result = readRtf(bytes, &runs);
    if (info) {
        QString plainText;
        for (const RtfRun &run : std::as_const(runs))
            plainText += run.text;
        plainText.replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' ');
        *info = richSourceFile(std::move(plainText), result);
    }
    return runs;
}

} // namespace documents

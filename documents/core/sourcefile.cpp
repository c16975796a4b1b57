// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/sourcefile.h"

#include "documents/core/rtfreader.h"

#include <QTextDocument>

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

void setRich(SourceFile &source, const RtfReadResult &result)
{
    source.rich = true;
    source.damaged = result.damaged;
    source.problem = result.problem;
    source.lineEnding = common::LineEnding::CrLf;
    const QByteArray encoded = common::encodeWindows1252(source.plainText);
    source.encoding = common::decodeWindows1252(encoded) == source.plainText
        ? common::TextEncoding::Windows1252
        : common::TextEncoding::Utf8;
}

} // namespace

SourceFile readSourceFile(const QByteArray &bytes)
{
    if (!isRichText(bytes))
        return plainSource(bytes);
    SourceFile source;
    RtfReadResult result;
    source.plainText = readRtfPlainText(bytes, &result);
    setRich(source, result);
    return source;
}

SourceFile readSourceFile(const QByteArray &bytes, QTextDocument *document)
{
    if (!isRichText(bytes)) {
        SourceFile source = plainSource(bytes);
        document->setPlainText(source.plainText);
        return source;
    }
    SourceFile source;
    const RtfReadResult result = readRtf(bytes, document);
    source.plainText = document->toPlainText();
    setRich(source, result);
    return source;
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
        SourceFile source;
        for (const RtfRun &run : std::as_const(runs))
            source.plainText += run.text;
        source.plainText.replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' ');
        setRich(source, result);
        *info = std::move(source);
    }
    return runs;
}

} // namespace documents

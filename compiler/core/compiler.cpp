// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/compiler.h"

#include "common/captions.h"
#include "common/textfile.h"
#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/listingwriter.h"
#include "compiler/core/numberformat.h"
#include "compiler/core/programimage.h"
#include "compiler/core/sourceline.h"

namespace compiler {

namespace {

constexpr QStringView kCrLf = u"\r\n";
constexpr QStringView kIllegal = u"  Illegal statement";

// Why nothing is compiled: no window, one of the tool's own listings, an empty text.
std::optional<common::MessageId> refusal(const CompileInput &input)
{
    if (!input.caption)
        return common::MessageId::NoFilesToCompile;
    if (common::isListingCaption(*input.caption))
        return common::MessageId::UnableToCompileThisFile;
    if (input.text.isEmpty())
        return common::MessageId::NoFilesToCompile;
    return std::nullopt;
}

// Decodes the lines of the text up to the one that writes STOP, each listing line written to
// the results text; false when the source needs a line past the highest line number.
bool decodeLines(const CompileInput &input, const InstructionTable &table, DecodeState &state,
                 ImageBuilder &builder, CompileResult &result)
{
    const QString decimalMark = input.locale.decimalPoint();
    // a line takes at least one character, its line end
    result.listing.reserve(
        static_cast<std::size_t>(std::min<qsizetype>(input.text.size(), kMaxSourceLines)));
    ListingWriter out(result.resultsText); // the text written so far stands in resultsText
    // one listing line: CR LF, DecodeLine's text, the mark of an illegal line
    const auto listed = [&](const auto &decode) {
        state.illegal = false;
        out.lineEnd();
        const qsizetype at = out.size();
        decode();
        const ListingLine line {state.lineNumber, {at, out.size() - at}, state.illegal};
        if (line.illegal) {
            out.write(kIllegal);
            if (result.errors.size() < CompileResult::kMaxErrors)
                result.errors.append(result.text(line.shownSpan()).toString());
        }
        result.listing.push_back(line);
    };

    const QStringView text = input.text;
    if (common::isAscii(text) && !text.contains(u'\r')) {
        // the common text: its lines are found while their words are
        for (qsizetype at = 0; !state.stop && at < text.size();) {
            if (state.lineNumber == kMaxSourceLines)
                return false;
            listed([&] {
                at += decodeAsciiSourceLine(table, text.sliced(at), state, builder, decimalMark,
                                            out)
                    + 1;
            });
        }
        return true;
    }
    common::LineReader lines(text);
    QStringView raw;
    while (!state.stop && lines.next(raw)) {
        if (state.lineNumber == kMaxSourceLines)
            return false;
        listed([&] {
            decodeSourceLine(table, raw, lines.lineIsAscii(), state, builder, decimalMark, out);
        });
    }
    return true;
}

} // namespace

TextSpan ListingLine::shownSpan() const
{
    return {span.start, span.length + (illegal ? kIllegal.size() : 0)};
}

CompileResult CompileFile(const CompileInput &input, const InstructionTable &table,
                          ProgramImage &image)
{
    CompileResult result;
    if (const std::optional<common::MessageId> refused = refusal(input)) {
        result.messages.push_back(*refused);
        return result;
    }

    result.started = true;
    result.resultsCaption = common::kCompiledListPrefix.toString() + *input.caption;
    QString &text = result.resultsText;
    text.reserve(input.text.size() * 2 + 64);
    text += formatStamp(input.now, input.locale);
    text += u"  QZ300 compiler results";
    text += kCrLf;

    ImageBuilder builder(image);
    builder.start();
    DecodeState state;
    state.sourceMap = &result.sourceMap;
    const bool tooLong = !decodeLines(input, table, state, builder, result);

    // the size is checked once every line is decoded, so the listing is complete either way
    if (tooLong)
        result.messages.push_back(common::MessageId::SourceTooLong);
    else if (builder.codeLength() > kMaxCodeLength)
        result.messages.push_back(common::MessageId::ProgramTooLarge);
    else if (state.stop)
        builder.finish();
    else
        result.messages.push_back(common::MessageId::ProgramWithoutStop);
    result.finished = image.isCompiled();
    result.memoryUsage = builder.codeLength();
    if (state.status)
        result.statusText = faultText(*state.status).toString();
    result.faults = std::move(state.faults);

    text += kCrLf;
    text += kCrLf;
    text += u"Memory  Usage:  ";
    text += QString::number(result.memoryUsage);
    text += u" bytes.";
    return result;
}

} // namespace compiler

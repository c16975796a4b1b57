// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/compiler.h"

#include "common/captions.h"
#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/listingwriter.h"
#include "compiler/core/numberformat.h"
#include "compiler/core/programimage.h"
#include "compiler/core/sourceline.h"

namespace compiler {

namespace {

constexpr QStringView kCrLf = u"\r\n";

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

// The first illegal lines as the results text shows them, at most kMaxErrors.
QStringList errorsOf(const CompileResult &result)
{
    QStringList errors;
    for (const ListingLine &line : result.listing) {
        if (errors.size() == CompileResult::kMaxErrors)
            break;
        if (line.illegal)
            errors.append(result.text(line.shownSpan()).toString());
    }
    return errors;
}

} // namespace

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
    bool tooLong = false;
    {
        ListingWriter out(text); // the text written so far stands in resultsText
        tooLong = !decodeSourceLines(table, input.text, state, builder, input.locale.decimalPoint(),
                                     out, result.listing);
    }
    result.errors = errorsOf(result);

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

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The line decoder and the compiler driver on any text: the write index stays inside the work
// area, a listing line starts with its number, the driver (which reads most lines where they
// stand) lists every line as prepareLine and DecodeLine do and writes as many code bytes, and a
// finished image is a consistent frame that disassembles.
#include "common/textfile.h"
#include "compiler/core/compiler.h"
#include "compiler/core/disassembler.h"
#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/numberword.h"
#include "compiler/core/programimage.h"
#include "compiler/core/sourceline.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QByteArray>

namespace {

const compiler::InstructionTable &table()
{
    static const compiler::InstructionTable t
        = compiler::InstructionTable::parse(
              "LDK,11\nADD,20\n\"%X\",21\nSTOP,115\nBAD,300\nTEXT,\"X\"\nNUM,110\nFF,255\n",
              QStringLiteral("Instrlist.txt"))
              .table;
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = common::decodeText(bytes).text;

    compiler::ProgramImage image;
    compiler::ImageBuilder builder(image);
    builder.start();
    compiler::DecodeState state;
    std::vector<QString> listings; // each line's, up to the one that wrote STOP
    int codeLength = 0; // after that line
    bool stopped = false;
    for (const QStringView raw : common::splitLines(text)) {
        const QString line = compiler::prepareLine(raw);
        for (const QStringView word : QStringView(line).split(u' ')) {
            if (std::isnan(compiler::readNumberValue(word)))
                std::abort(); // every word reads as a number, an infinity at most
        }
        const int before = state.lineNumber;
        const QString listing = compiler::DecodeLine(table(), line, state, builder, QLocale::c());
        if (state.lineNumber != before + 1
            || !listing.startsWith(QString::number(state.lineNumber) + QStringLiteral(": ")))
            std::abort();
        if (builder.writeIndex() < compiler::kCodeStart
            || builder.writeIndex() > compiler::kImageSize)
            std::abort();
        if (!stopped) { // the lines after STOP are not compiled
            listings.push_back(listing);
            codeLength = builder.codeLength();
            stopped = state.stop;
        }
    }

    compiler::CompileInput input;
    input.caption = QStringLiteral("fuzz");
    input.text = text;
    input.locale = QLocale::c();
    compiler::ProgramImage compiled;
    const compiler::CompileResult result = compiler::CompileFile(input, table(), compiled);
    for (std::size_t i = 0; i < result.listing.size(); ++i) {
        if (i >= listings.size() || result.text(result.listing[i].span) != listings[i])
            std::abort();
    }
    if (result.listing.size() == listings.size() && result.memoryUsage != codeLength)
        std::abort();
    if (result.finished) {
        const QByteArray frame = compiled.frameBytes();
        int sum = 0;
        for (int i = 2; i < 5 + compiled.codeLength(); ++i)
            sum += static_cast<std::uint8_t>(frame[i]);
        const int stored = static_cast<std::uint8_t>(frame[frame.size() - 4]) * 256
            + static_cast<std::uint8_t>(frame[frame.size() - 3]);
        if (compiled.codeLength() > compiler::kMaxCodeLength || sum != stored
            || frame.back() != compiler::frame::kEtx)
            std::abort();
        (void)compiler::disassemble(frame, table());
    }
    if (result.errors.size() > compiler::CompileResult::kMaxErrors)
        std::abort();
    return 0;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The sequential-file reader on any bytes: every field is read, the reader always moves on,
// and what a field holds is consistent with its kind.
#include "common/seqfile.h"
#include "common/textfile.h"

#include <cstdint>
#include <cstdlib>

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const common::DecodedText decoded = common::decodeText(bytes);
    common::SeqReader reader(decoded.text);
    qsizetype fields = 0;
    while (!reader.atEnd()) {
        const common::SeqField field = reader.next();
        // each field takes at least one character, so this bounds the loop
        if (++fields > decoded.text.size() + 1)
            std::abort();
        if (field.kind == common::SeqField::Kind::Number && !common::seqIsNumber(field.text))
            std::abort();
        if (field.quoted && field.text.contains(u'"'))
            std::abort();
        // what the writer makes of a text reads back as that text
        if (field.kind == common::SeqField::Kind::Text && common::seqCanQuote(field.text)) {
            const QString written = common::seqLine({common::seqQuoted(field.text)});
            common::SeqReader again(written);
            if (again.next().text != field.text)
                std::abort();
        }
    }
    return 0;
}

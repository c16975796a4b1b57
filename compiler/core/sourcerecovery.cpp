// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/sourcerecovery.h"

#include "compiler/core/instructiontable.h"
#include "compiler/core/numberword.h"
#include "compiler/core/programimage.h"
#include "compiler/core/sourceline.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

namespace compiler {

namespace {

// "1" -> "1.0", "1e+10" -> "1.0E+10", "2.5e-07" -> "2.5E-07"
QString withPoint(std::string_view chars)
{
    const std::size_t e = chars.find('e');
    std::string_view mantissa = chars.substr(0, e);
    QString out = QString::fromLatin1(mantissa.data(), static_cast<qsizetype>(mantissa.size()));
    if (!out.contains(u'.'))
        out += QStringLiteral(".0");
    if (e != std::string_view::npos) {
        const std::string_view exponent = chars.substr(e + 1);
        out += u'E';
        out += QString::fromLatin1(exponent.data(), static_cast<qsizetype>(exponent.size()));
    }
    return out;
}

bool readsBackAs(const QString &word, float value)
{
    return std::bit_cast<std::uint32_t>(roundToSingle(readNumberValue(word)))
        == std::bit_cast<std::uint32_t>(value);
}

// Why a mnemonic cannot stand in a source for its code, or empty when it can.
QString unwritableMnemonic(const InstructionTable &table, const QString &mnemonic,
                           std::uint8_t code)
{
    if (mnemonic.isEmpty() || mnemonic.contains(u' ') || mnemonic.contains(u'\t')
        || mnemonic == u"%" || mnemonic != prepareLine(mnemonic) || isNumberWord(mnemonic))
        return QStringLiteral("the code %1 has the mnemonic \"%2\", which the compiler does not "
                              "read as that instruction")
            .arg(code)
            .arg(mnemonic);
    const std::optional<int> row = table.findMnemonic(mnemonic);
    if (!row || table.codeByte(*row) != code)
        return QStringLiteral("the mnemonic \"%1\" of the code %2 compiles to another code")
            .arg(mnemonic)
            .arg(code);
    return {};
}

QString hexByte(int b)
{
    return QStringLiteral("%1").arg(b, 2, 16, QChar(u'0')).toUpper();
}

} // namespace

QString RecoveredSource::problemText() const
{
    QString out;
    for (const Problem &p : problems)
        out += QStringLiteral("byte %1: %2\n").arg(p.position).arg(p.what);
    return out;
}

QString formatSourceNumber(float value)
{
    if (!std::isfinite(value))
        return {};
    std::array<char, 64> buffer {};
    auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    QString word = withPoint({buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data())});
    // the compiler reads the text as a double and rounds it to single; should that ever
    // land elsewhere, more digits are taken until it does not
    for (int digits = 6; !readsBackAs(word, value) && digits <= 12; ++digits) {
        r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                          std::chars_format::scientific, digits);
        word = withPoint({buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data())});
    }
    return word;
}

namespace {

// One recovery: the frame's checks and its code read back into words, the problems noted on
// the way.
class Recovery
{
public:
    Recovery(QByteArrayView received, const InstructionTable &table)
        : m_received(received), m_table(table)
    {
    }

    RecoveredSource run();

private:
    std::uint8_t byteAt(qsizetype i) const { return static_cast<std::uint8_t>(m_received[i]); }
    void problem(qsizetype position, QString what)
    {
        m_out.problems.push_back({static_cast<int>(position), std::move(what)});
    }
    // The index after the code, or nullopt when the frame is too short or its length wrong.
    std::optional<int> codeEnd();
    void checkHeader();
    // The source's lines, as far as the code reads; stopped: STOP was among them.
    QStringList readCode(int end, bool &stopped);
    QString wordAt(int p, int end, int &size);
    void checkTrailer(int end);

    QByteArrayView m_received;
    const InstructionTable &m_table;
    RecoveredSource m_out;
};

RecoveredSource Recovery::run()
{
    const std::optional<int> end = codeEnd();
    if (!end)
        return m_out;
    checkHeader();
    bool stopped = false;
    const QStringList lines = readCode(*end, stopped);
    if (!stopped && m_out.problems.empty())
        problem(*end - 1, QStringLiteral("the program has no STOP instruction"));
    checkTrailer(*end);
    if (m_out.problems.empty())
        m_out.text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return m_out;
}

std::optional<int> Recovery::codeEnd()
{
    if (m_received.size() < kCodeStart) {
        problem(0, QStringLiteral("the device sent no program frame"));
        return std::nullopt;
    }
    const int length = byteAt(2);
    if (length == 0 || length > kMaxCodeLength) {
        problem(2,
                length == 0
                    ? QStringLiteral("the device holds no program (length 0)")
                    : QStringLiteral("the length %1 is more than the %2 bytes a program may have")
                          .arg(length)
                          .arg(kMaxCodeLength));
        return std::nullopt;
    }
    const int end = kCodeStart + length; // first byte after the code
    if (m_received.size() < end + 4) {
        problem(m_received.size(),
                QStringLiteral("the frame ends before its %1 code bytes, "
                               "checksum and trailer")
                    .arg(length));
        return std::nullopt;
    }
    return end;
}

void Recovery::checkHeader()
{
    // the bytes a compilation writes itself
    constexpr std::array<std::pair<int, std::uint8_t>, 4> kHeader {
        {{0, frame::kDle}, {1, frame::kStx}, {3, frame::kFill}, {4, frame::kProgramSelector}}};
    for (const auto &[index, expected] : kHeader) {
        if (byteAt(index) != expected)
            problem(index,
                    QStringLiteral("the header byte %1 is %2, a compilation writes %3")
                        .arg(index)
                        .arg(hexByte(byteAt(index)), hexByte(expected)));
    }
}

QStringList Recovery::readCode(int end, bool &stopped)
{
    QStringList lines;
    for (int p = kCodeStart; p < end;) {
        const std::uint8_t byte = byteAt(p);
        int size = 1;
        const QString word = wordAt(p, end, size);
        if (size == 0)
            break;
        // compiling ends with the line that writes STOP: what follows it shares that line
        if (stopped)
            lines.last() += u' ' + word;
        else
            lines.append(word);
        if (byte == frame::kStopCode && size == 1)
            stopped = true;
        p += size;
    }
    return lines;
}

// The word of the element at p and its size in bytes; size 0 when a number breaks off.
QString Recovery::wordAt(int p, int end, int &size)
{
    const std::uint8_t byte = byteAt(p);
    size = 1;
    if (byte == frame::kNumberMarker) {
        size = 5;
        if (p + size > end) {
            problem(p,
                    QStringLiteral("a number starts here but the code ends %1 bytes "
                                   "later")
                        .arg(end - p));
            size = 0;
            return {};
        }
        const float value = *PackSng(m_received, p + 1);
        QString word = formatSourceNumber(value);
        if (word.isEmpty())
            problem(p,
                    std::isnan(value) ? QStringLiteral("the number is NaN")
                                      : QStringLiteral("the number is an infinity"));
        return word;
    }
    if (const std::optional<QString> mnemonic = m_table.mnemonicForCode(byte)) {
        const QString why = unwritableMnemonic(m_table, *mnemonic, byte);
        if (why.isEmpty())
            return *mnemonic;
        problem(p, why);
        return {};
    }
    problem(p,
            QStringLiteral("the code %1 (%2) has no entry in the instruction list")
                .arg(byte)
                .arg(hexByte(byte)));
    return {};
}

void Recovery::checkTrailer(int end)
{
    // as a compilation sums: from the length byte to the last code byte
    const int sum = frame::checksum(m_received.sliced(2, end - 2));
    const int deviceSum = byteAt(end) * 256 + byteAt(end + 1);
    if (deviceSum != (sum & 0xFFFF))
        problem(end,
                QStringLiteral("the checksum is %1 %2, the sum of the bytes is %3 %4")
                    .arg(hexByte(byteAt(end)), hexByte(byteAt(end + 1)), hexByte((sum >> 8) & 0xFF),
                         hexByte(sum & 0xFF)));
    if (byteAt(end + 2) != frame::kDle || byteAt(end + 3) != frame::kEtx)
        problem(end + 2,
                QStringLiteral("the frame ends with %1 %2, not DLE ETX")
                    .arg(hexByte(byteAt(end + 2)), hexByte(byteAt(end + 3))));
}

} // namespace

RecoveredSource recoverSource(QByteArrayView received, const InstructionTable &table)
{
    return Recovery(received, table).run();
}

} // namespace compiler

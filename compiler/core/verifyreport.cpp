// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/verifyreport.h"

#include "compiler/core/instructiontable.h"
#include "compiler/core/numberformat.h"
#include "compiler/core/programimage.h"

#include <algorithm>

namespace compiler {

namespace {

// One element of either program: where it starts and its bytes.
struct Element
{
    int position = 0;
    QByteArray bytes;
};

QString hexBytes(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

// The code elements of a frame from index 5 up to end (exclusive), a number taking five bytes.
std::vector<Element> elementsOf(QByteArrayView frame, int end)
{
    std::vector<Element> out;
    end = std::min<int>(end, static_cast<int>(frame.size()));
    for (int p = kCodeStart; p < end;) {
        const int size = static_cast<std::uint8_t>(frame[p]) == frame::kNumberMarker ? 5 : 1;
        const int n = std::min(size, end - p);
        out.push_back({p, frame.sliced(p, n).toByteArray()});
        p += n;
    }
    return out;
}

// Where the device's code ends: after its length when that is a program's, otherwise after
// the first STOP (or the last position a program may use).
int deviceCodeEnd(QByteArrayView received)
{
    const int length = received.size() > 2 ? static_cast<std::uint8_t>(received[2]) : 0;
    if (length >= 1 && length <= kMaxCodeLength)
        return kCodeStart + length;
    int p = kCodeStart;
    while (p < received.size() && p < kCodeStart + kMaxCodeLength) {
        const auto byte = static_cast<std::uint8_t>(received[p]);
        if (byte == frame::kStopCode)
            return p + 1;
        p += byte == frame::kNumberMarker ? 5 : 1;
    }
    return std::min<int>(p, static_cast<int>(received.size()));
}

// What the device's bytes mean: the number in the listing's form, the mnemonic, or
// "unknown code".
QString meaning(const Element &e, const InstructionTable &table, const QLocale &locale)
{
    const auto first = static_cast<std::uint8_t>(e.bytes.at(0));
    if (first == frame::kNumberMarker) {
        if (const std::optional<float> value = PackSng(e.bytes, 1))
            return formatNumber(*value, locale);
        return QStringLiteral("a number cut short");
    }
    return table.mnemonicForCode(first).value_or(QStringLiteral("unknown code"));
}

QString bytesWord(int n)
{
    return n == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(n);
}

class Reporter
{
public:
    Reporter(const SourceMap &map, const InstructionTable &table, const QLocale &locale)
        : m_map(map), m_table(table), m_locale(locale)
    {
    }

    void frameLine(QString text) { m_report.lines.push_back({0, std::move(text)}); }

    void code(const std::vector<Element> &compiled, const std::vector<Element> &device)
    {
        // longest common subsequence of elements, from the back, so the walk below runs forward
        const std::size_t n = compiled.size();
        const std::size_t m = device.size();
        std::vector<int> lcs((n + 1) * (m + 1), 0);
        const auto at = [&](std::size_t i, std::size_t j) -> int & { return lcs[i * (m + 1) + j]; };
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;)
                at(i, j) = compiled[i].bytes == device[j].bytes
                    ? at(i + 1, j + 1) + 1
                    : std::max(at(i + 1, j), at(i, j + 1));
        }
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && compiled[i].bytes == device[j].bytes) {
                ++i, ++j;
                continue;
            }
            // a gap: the compiled elements [i, gi) and the device's [j, gj) have no match
            std::size_t gi = i;
            std::size_t gj = j;
            // (equal elements are always part of a longest common subsequence)
            while ((gi < n || gj < m)
                   && !(gi < n && gj < m && compiled[gi].bytes == device[gj].bytes)) {
                if (gj >= m || (gi < n && at(gi + 1, gj) >= at(gi, gj + 1)))
                    ++gi;
                else
                    ++gj;
            }
            gap(compiled, i, gi, device, j, gj);
            i = gi;
            j = gj;
        }
    }

    VerifyReport take() { return std::move(m_report); }

private:
    // "Line 3, "12.5" at byte 10"
    QString where(const Element &e) const
    {
        const SourceElement *source = elementAt(m_map, e.position);
        if (!source)
            return QStringLiteral("Byte %1").arg(e.position);
        return QStringLiteral("Line %1, \"%2\" at byte %3")
            .arg(source->line)
            .arg(source->word)
            .arg(e.position);
    }
    int lineOf(const Element &e) const
    {
        const SourceElement *source = elementAt(m_map, e.position);
        return source ? source->line : 0;
    }
    QString deviceList(const std::vector<Element> &device, std::size_t from, std::size_t to) const
    {
        QStringList parts;
        for (std::size_t k = from; k < to; ++k)
            parts.append(hexBytes(device[k].bytes) + QStringLiteral(" = ")
                         + meaning(device[k], m_table, m_locale));
        return parts.join(QStringLiteral(", "));
    }
    static int sizeOf(const std::vector<Element> &v, std::size_t from, std::size_t to)
    {
        int n = 0;
        for (std::size_t k = from; k < to; ++k)
            n += static_cast<int>(v[k].bytes.size());
        return n;
    }

    void gap(const std::vector<Element> &compiled, std::size_t i, std::size_t gi,
             const std::vector<Element> &device, std::size_t j, std::size_t gj)
    {
        const std::size_t pairs = std::min(gi - i, gj - j);
        for (std::size_t k = 0; k < pairs; ++k) {
            const Element &c = compiled[i + k];
            const Element &d = device[j + k];
            add(lineOf(c),
                QStringLiteral("%1: compiled %2, on the device %3 = %4")
                    .arg(where(c), hexBytes(c.bytes), hexBytes(d.bytes),
                         meaning(d, m_table, m_locale)));
        }
        if (gi - i > pairs) {
            const Element &first = compiled[i + pairs];
            const std::size_t more = gi - i - pairs - 1;
            QString text = where(first);
            if (more == 1)
                text += QStringLiteral(" and the element after it");
            else if (more > 1)
                text += QStringLiteral(" and the %1 elements after it").arg(more);
            text += QStringLiteral(": compiled %1, missing on the device")
                        .arg(hexBytes(joined(compiled, i + pairs, gi)));
            add(lineOf(first), text);
        } else if (gj - j > pairs) {
            const bool atEnd = gi >= compiled.size();
            const Element &anchor = atEnd ? compiled.back() : compiled[gi];
            add(lineOf(anchor),
                QStringLiteral("%1: on the device %2 it %3, not compiled")
                    .arg(where(anchor), atEnd ? QStringLiteral("after") : QStringLiteral("before"),
                         deviceList(device, j + pairs, gj)));
        }
        // a gap that changes the device's offset: the rest is shifted, said once here
        const int shift = sizeOf(device, j, gj) - sizeOf(compiled, i, gi);
        if (shift != 0 && gi < compiled.size() && gj < device.size())
            m_report.lines.back().text
                += QStringLiteral("; from here on the device's program lies %1 %2")
                       .arg(bytesWord(std::abs(shift)),
                            shift > 0 ? QStringLiteral("later") : QStringLiteral("earlier"));
    }
    static QByteArray joined(const std::vector<Element> &v, std::size_t from, std::size_t to)
    {
        QByteArray out;
        for (std::size_t k = from; k < to; ++k)
            out += v[k].bytes;
        return out;
    }
    void add(int line, QString text) { m_report.lines.push_back({line, std::move(text)}); }

    const SourceMap &m_map;
    const InstructionTable &m_table;
    const QLocale &m_locale;
    VerifyReport m_report;
};

} // namespace

QString VerifyReport::text() const
{
    QString out;
    for (const VerifyReportLine &line : lines) {
        out += line.text;
        out += u"\r\n";
    }
    return out;
}

VerifyReport verifyReport(const ProgramImage &compiled, const SourceMap &map,
                          QByteArrayView received, const InstructionTable &table,
                          const QLocale &locale)
{
    Reporter reporter(map, table, locale);
    const QByteArray ours = compiled.frameBytes();
    const int ourLength = compiled.codeLength();
    const auto theirs
        = [&](int i) { return i < received.size() ? static_cast<std::uint8_t>(received[i]) : -1; };
    const auto theirHex = [&](std::initializer_list<int> indices) {
        QStringList parts;
        for (const int i : indices)
            parts.append(theirs(i) < 0
                             ? QStringLiteral("--")
                             : QStringLiteral("%1").arg(theirs(i), 2, 16, QChar(u'0')).toUpper());
        return parts.join(u' ');
    };
    const auto ourHex = [&](std::initializer_list<int> indices) {
        QStringList parts;
        for (const int i : indices)
            parts.append(QStringLiteral("%1").arg(compiled.at(i), 2, 16, QChar(u'0')).toUpper());
        return parts.join(u' ');
    };

    const int theirLength = theirs(2);
    if (theirLength != ourLength)
        reporter.frameLine(QStringLiteral("Frame length: compiled %1, on the device %2")
                               .arg(bytesWord(ourLength + kFrameOverhead),
                                    theirLength < 0 ? QStringLiteral("no frame")
                                                    : bytesWord(theirLength + kFrameOverhead)));
    if (theirLength == 0) {
        reporter.frameLine(QStringLiteral("The device holds no program"));
        return reporter.take();
    }
    if (theirHex({0, 1, 3, 4}) != ourHex({0, 1, 3, 4}))
        reporter.frameLine(QStringLiteral("Header: compiled %1, on the device %2")
                               .arg(ourHex({0, 1, 3, 4}), theirHex({0, 1, 3, 4})));
    const int ourEnd = kCodeStart + ourLength;
    const int theirEnd = deviceCodeEnd(received);
    if (theirHex({theirEnd, theirEnd + 1}) != ourHex({ourEnd, ourEnd + 1}))
        reporter.frameLine(
            QStringLiteral("Checksum: compiled %1, on the device %2")
                .arg(ourHex({ourEnd, ourEnd + 1}), theirHex({theirEnd, theirEnd + 1})));
    if (theirHex({theirEnd + 2, theirEnd + 3}) != ourHex({ourEnd + 2, ourEnd + 3}))
        reporter.frameLine(
            QStringLiteral("Trailer: compiled %1, on the device %2")
                .arg(ourHex({ourEnd + 2, ourEnd + 3}), theirHex({theirEnd + 2, theirEnd + 3})));
    reporter.code(elementsOf(ours, ourEnd), elementsOf(received, theirEnd));
    return reporter.take();
}

} // namespace compiler

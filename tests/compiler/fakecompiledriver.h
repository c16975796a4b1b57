// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/textfile.h"
#include "compiler/ui/compiledriver.h"

#include <QByteArray>
#include <QString>

namespace testsupport {

// A stand-in for the compile driver, for the results window's tests and benchmark: one listing
// line per source line ("n: " and, per word, a blank and the word), a word beginning with BAD is
// illegal, STOP (code 115) ends the program, every other word is one code byte of value 1.
// The limits and messages are the real driver's: 241 code bytes, STOP required.
class FakeCompiler
{
public:
    compiler::CompileOutcome operator()(const QString &text, const QString &caption)
    {
        ++calls;
        lastText = text;
        lastCaption = caption;
        compiler::CompileOutcome out;
        QString results = QStringLiteral("01/01/2026  12:00:00  QZ300 compiler results\r\n");
        results.reserve(text.size() * 2);
        QByteArray code;
        bool stop = false;
        int number = 0;
        for (const QStringView line : common::splitLines(text)) {
            QString listing = QString::number(++number) + QStringLiteral(": ");
            bool illegal = false;
            for (const QString &word : line.toString().toUpper().split(u' ', Qt::SkipEmptyParts)) {
                listing += u' ' + word;
                if (word.startsWith(QStringLiteral("BAD"))) {
                    illegal = true;
                    continue;
                }
                code += char(word == QStringLiteral("STOP") ? 115 : 1);
                stop = stop || word == QStringLiteral("STOP");
            }
            results += QStringLiteral("\r\n") + listing;
            if (illegal) {
                results += QStringLiteral("  Illegal statement");
                if (out.errors.size() < 500)
                    out.errors.append(listing + QStringLiteral("  Illegal statement"));
            }
            if (stop)
                break;
        }
        results += QStringLiteral("\r\n\r\nMemory  Usage:  ") + QString::number(code.size())
            + QStringLiteral(" bytes.");
        out.resultsText = results;
        frame.clear();
        if (code.size() > 241) {
            out.messages.append(common::MessageId::ProgramTooLarge);
        } else if (!stop) {
            out.messages.append(common::MessageId::ProgramWithoutStop);
        } else {
            out.finished = true;
            frame = finish(code);
        }
        out.messages += extraMessages;
        out.statusText = statusText;
        return out;
    }

    // DLE STX L FF 00 code… sum-high sum-low DLE ETX
    static QByteArray finish(const QByteArray &code)
    {
        QByteArray f("\x10\x02", 2);
        f += char(code.size());
        f += '\xff';
        f += '\0';
        f += code;
        int sum = code.size() + 0xff;
        for (const char c : code)
            sum += static_cast<unsigned char>(c);
        f += char((sum >> 8) & 0xff);
        f += char(sum & 0xff);
        f += QByteArray("\x10\x03", 2);
        return f;
    }

    int calls = 0;
    QString lastText;
    QString lastCaption;
    QByteArray frame; // the finished frame of the last compilation, empty when none
    QList<common::MessageId> extraMessages;
    std::optional<QString> statusText;
};

} // namespace testsupport

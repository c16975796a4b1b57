// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The rich-text reader on any bytes: it must neither crash nor hang, and what it reads must
// hold together: the text without a document is the document's text, the writer's rich text of
// what was read reads back to the same text, and the document's text (as rtf.txt and Copy write
// it) and the runs (as qz300c rtf writes them) give the same rich text.
#include "documents/core/rtfreader.h"
#include "documents/core/rtfwriter.h"
#include "documents/textdocument/rtfdocumentreader.h"
#include "documents/textdocument/rtfdocumentwriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QFont>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_rtfreader: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(*argc, *argv));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // most inputs should look like rich text, so that the reader gets past its header
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                               static_cast<qsizetype>(size));
    if (!bytes.isEmpty() && (bytes.at(0) & 1))
        bytes = "{\\rtf1" + bytes.mid(1);

    documents::RtfReadResult result;
    const QString plain = documents::readRtfPlainText(bytes, &result);
    check(!result.damaged || !result.problem.isEmpty(), "damage without a description");

    documents::RichText runs;
    documents::readRtf(bytes, &runs);
    QString joined;
    for (const auto &run : std::as_const(runs))
        joined += run.text;
    joined.replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' ');
    check(joined == plain, "runs and plain text differ");

    const QByteArray rtf = documents::writeRtf(runs);
    documents::RtfReadResult again;
    check(documents::readRtfPlainText(rtf, &again) == plain,
          "the writer's rich text reads to another text");
    check(!again.damaged, "the writer's rich text is damaged");

    if (size < 4096) {
        QTextDocument document;
        QFont font;
        font.setFamilies({documents::documentFontFamily()});
        font.setPointSize(10);
        document.setDefaultFont(font);
        documents::readRtf(bytes, &document);
        check(document.toPlainText() == plain, "document and plain text differ");
        check(documents::writeRtf(&document) == rtf, "document and runs write differently");
        // Copy of the whole text (a selection: no closing paragraph mark) as the runs write it
        QTextCursor all(&document);
        all.select(QTextCursor::Document);
        documents::RtfWriteOptions selection;
        selection.wholeDocument = false;
        check(documents::writeRtf(all) == documents::writeRtf(runs, selection),
              "a copy of the document and the runs write differently");
    }
    return 0;
}

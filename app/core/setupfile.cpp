// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/setupfile.h"

#include "common/seqfile.h"

namespace app {

namespace {

std::optional<bool> toBoolean(const common::SeqField &field)
{
    switch (field.kind) {
    case common::SeqField::Kind::Boolean:
        return field.boolean;
    case common::SeqField::Kind::Number:
        return field.number != 0;
    case common::SeqField::Kind::Text:
        if (field.text.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (field.text.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        return std::nullopt;
    case common::SeqField::Kind::Empty:
        break;
    }
    return std::nullopt;
}

} // namespace

SetupFile parseSetupFile(QStringView text)
{
    common::SeqReader reader(text);
    SetupFile setup;
    setup.com1Checked = toBoolean(reader.next());
    const common::SeqField dir = reader.next();
    if (dir.kind != common::SeqField::Kind::Empty)
        setup.lastDir = dir.text;
    return setup;
}

QString formatSetupFile(bool com1Checked, const QString &lastDir)
{
    QString text = common::seqLine({common::seqBoolean(com1Checked)});
    if (lastDir.isEmpty() || !common::seqCanQuote(lastDir))
        text += QStringLiteral("\r\n");
    else
        text += common::seqLine({common::seqQuoted(lastDir)});
    return text;
}

} // namespace app

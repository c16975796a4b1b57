// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/cli/commandline.h"

#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <QCommandLineParser>

namespace cli {

namespace {

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

const QCommandLineOption &helpOption()
{
    static const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help")},
                                           QStringLiteral("Show this command's usage."));
    return option;
}

void addOptions(QCommandLineParser &parser, const Command &command)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(latin1(command.description));
    for (const OptionRow &row : command.options) {
        QCommandLineOption option(latin1(row.name), latin1(row.description));
        if (row.valueName != nullptr)
            option.setValueName(latin1(row.valueName));
        parser.addOption(option);
    }
    parser.addOption(helpOption());
}

// The parser takes every word that starts with '-' for an option; a negative number ("-0,5",
// "-.5") is a value here. Such words are hidden behind a stand-in while the parser reads them.
constexpr QChar kStandIn = u'\x1';

bool isNegativeNumber(const QString &word)
{
    if (word.size() < 2 || word.at(0) != u'-')
        return false;
    const QChar next = word.at(1);
    return next.isDigit() || next == u'.' || next == u',' || next == u'&';
}

} // namespace

QString usageLine(const Command &command)
{
    QString line = latin1(command.name);
    for (const OptionRow &row : command.options) {
        if (row.use == OptionUse::InArguments)
            continue;
        QString word = QStringLiteral("--") + latin1(row.name);
        if (row.valueName != nullptr)
            word += u' ' + latin1(row.valueName);
        line += row.use == OptionUse::Required ? u' ' + word : QStringLiteral(" [%1]").arg(word);
    }
    if (*command.arguments != '\0')
        line += u' ' + latin1(command.arguments);
    return line;
}

QString commandHelp(const Command &command)
{
    QCommandLineParser parser;
    addOptions(parser, command);
    // Qt's text begins with its own usage line, which names neither the command nor its
    // arguments: ours stands in its place
    QString qtText = parser.helpText();
    qtText.remove(0, qtText.indexOf(u'\n') + 1);
    return QStringLiteral("usage: qz300c [--program-dir DIR] ") + usageLine(command) + u'\n'
        + qtText;
}

int runCommand(CliContext &context, const Command &command, const QStringList &args)
{
    QStringList words {QStringLiteral("qz300c")};
    QStringList hidden;
    bool onlyPositional = false;
    for (const QString &word : args) {
        if (word == QStringLiteral("--"))
            onlyPositional = true;
        if (!onlyPositional && isNegativeNumber(word)) {
            words.append(QString(kStandIn) + QString::number(hidden.size()));
            hidden.append(word);
        } else {
            words.append(word);
        }
    }
    const auto restore = [&hidden](const QString &word) {
        if (word.size() < 2 || word.at(0) != kStandIn)
            return word;
        bool ok = false;
        const qsizetype index = word.mid(1).toLongLong(&ok);
        return ok && index >= 0 && index < hidden.size() ? hidden.at(index) : word;
    };

    QCommandLineParser parser;
    addOptions(parser, command);
    const QString name = latin1(command.name);
    if (!parser.parse(words)) {
        context.errLine(QStringLiteral("qz300c %1: %2").arg(name, parser.errorText()));
        context.errLine(QStringLiteral("usage: qz300c ") + usageLine(command));
        context.errLine(QStringLiteral("Try \"qz300c %1 --help\" for its options.").arg(name));
        return kUsage;
    }
    if (parser.isSet(helpOption())) {
        context.out(commandHelp(command));
        return kOk;
    }

    Arguments parsed;
    for (const OptionRow &row : command.options) {
        const QString option = latin1(row.name);
        if (!parser.isSet(option))
            continue;
        if (row.valueName == nullptr) {
            parsed.flags.insert(option);
            continue;
        }
        QStringList values = parser.values(option);
        for (QString &value : values)
            value = restore(value);
        parsed.options.insert(option, values.last());
        parsed.values.insert(option, values);
    }
    for (const QString &word : parser.positionalArguments())
        parsed.positional.append(restore(word));
    return command.run(context, parsed);
}

} // namespace cli

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/setupfile.h"

#include <optional>

#include <QTest>

Q_DECLARE_METATYPE(std::optional<bool>)

class tst_SetupFile : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void format_data();
    void format();
    void roundTrip_data();
    void roundTrip();
};

void tst_SetupFile::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<bool>>("com1");
    QTest::addColumn<QString>("lastDir");

    const std::optional<bool> none;
    QTest::newRow("com1 checked and a folder")
        << QStringLiteral("#TRUE#\r\n\"D:\\WORK\\\"\r\n") << std::optional(true)
        << QStringLiteral("D:\\WORK\\");
    QTest::newRow("as written on a first exit")
        << QStringLiteral("#FALSE#\r\n\r\n") << std::optional(false) << QString();
    QTest::newRow("LF line ends") << QStringLiteral("#TRUE#\n\"/home/u/src/\"\n")
                                  << std::optional(true) << QStringLiteral("/home/u/src/");
    QTest::newRow("both fields on one line") << QStringLiteral("#FALSE#,\"C:\\SRC\\\"")
                                             << std::optional(false) << QStringLiteral("C:\\SRC\\");
    QTest::newRow("folder with a comma")
        << QStringLiteral("#TRUE#\r\n\"a,b\"\r\n") << std::optional(true) << QStringLiteral("a,b");
    QTest::newRow("only the first line")
        << QStringLiteral("#TRUE#\r\n") << std::optional(true) << QString();
    QTest::newRow("number zero is false")
        << QStringLiteral("0\r\n\"x\"\r\n") << std::optional(false) << QStringLiteral("x");
    QTest::newRow("other number is true")
        << QStringLiteral("-1\r\n\r\n") << std::optional(true) << QString();
    QTest::newRow("word True") << QStringLiteral("True\r\n\r\n") << std::optional(true)
                               << QString();
    QTest::newRow("not a boolean: state as created, folder kept")
        << QStringLiteral("hello\r\n\"C:\\X\\\"\r\n") << none << QStringLiteral("C:\\X\\");
    QTest::newRow("quoted boolean is text")
        << QStringLiteral("\"#TRUE#\"\r\n\r\n") << none << QString();
    QTest::newRow("empty file") << QString() << none << QString();
    QTest::newRow("binary garbage")
        << QString::fromLatin1("\x01\x02\xff\"\r\n", 6) << none << QString();
}

void tst_SetupFile::parse()
{
    QFETCH(QString, text);
    QFETCH(std::optional<bool>, com1);
    QFETCH(QString, lastDir);
    const app::SetupFile setup = app::parseSetupFile(text);
    QCOMPARE(setup.com1Checked, com1);
    QCOMPARE(setup.lastDir, lastDir);
}

void tst_SetupFile::format_data()
{
    QTest::addColumn<bool>("com1");
    QTest::addColumn<QString>("lastDir");
    QTest::addColumn<QString>("text");
    QTest::newRow("first exit") << false << QString() << QStringLiteral("#FALSE#\r\n\r\n");
    QTest::newRow("folder") << true << QStringLiteral("D:\\WORK\\")
                            << QStringLiteral("#TRUE#\r\n\"D:\\WORK\\\"\r\n");
    // the notation has no escape for a double quote: the folder is dropped, the file stays whole
    QTest::newRow("folder with a double quote")
        << true << QStringLiteral("/tmp/a\"b/") << QStringLiteral("#TRUE#\r\n\r\n");
    QTest::newRow("folder with a line end")
        << false << QStringLiteral("/tmp/a\nb/") << QStringLiteral("#FALSE#\r\n\r\n");
}

void tst_SetupFile::format()
{
    QFETCH(bool, com1);
    QFETCH(QString, lastDir);
    QFETCH(QString, text);
    QCOMPARE(app::formatSetupFile(com1, lastDir), text);
}

void tst_SetupFile::roundTrip_data()
{
    QTest::addColumn<QString>("lastDir");
    QTest::newRow("windows folder") << QStringLiteral("C:\\SRC\\");
    QTest::newRow("blanks and comma") << QStringLiteral("/home/me/my progs, old/");
    QTest::newRow("non-latin") << QStringLiteral("/home/jürgen/программы/");
    QTest::newRow("empty") << QString();
}

void tst_SetupFile::roundTrip()
{
    QFETCH(QString, lastDir);
    for (bool com1 : {false, true}) {
        const app::SetupFile back = app::parseSetupFile(app::formatSetupFile(com1, lastDir));
        QCOMPARE(back.com1Checked, std::optional(com1));
        QCOMPARE(back.lastDir, lastDir);
    }
}

QTEST_GUILESS_MAIN(tst_SetupFile)
#include "tst_setupfile.moc"

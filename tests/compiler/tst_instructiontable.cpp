// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/instructiontable.h"

#include <QTest>

using compiler::InstructionTable;

namespace {

// An instruction list of count lines, line i made by line(i).
template<typename Line>
QByteArray listOf(int count, Line line)
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += line(i);
    return list;
}

} // namespace

class tst_InstructionTable : public QObject
{
    Q_OBJECT
private slots:
    void loadsPairs();
    void emptyFileHasNoEntries();
    void exactly250PairsLoad();
    void moreThan250PairsAreCut();
    void oddLastFieldIsReported();
    void badCodesStayButAreReported_data();
    void badCodesStayButAreReported();
    void fractionalCodesRoundHalfToEven_data();
    void fractionalCodesRoundHalfToEven();
    void firstMatchWins();
    void everyKindOfMnemonicIsFound_data();
    void everyKindOfMnemonicIsFound();
    void missingFileIsReported();
    void hostileFieldsAreQuotedShortAndPrintable();
    void manyFaultyLinesAreCounted();
};

void tst_InstructionTable::loadsPairs()
{
    const auto r = InstructionTable::parse("\"LDAI1\",1\r\nSTOP,115\r\n\"lower\",7\r\n",
                                           QStringLiteral("Instrlist.txt"));
    QVERIFY(r.problems.isEmpty());
    QCOMPARE(r.table.count(), 3);
    QCOMPARE(r.table.findMnemonic(u"STOP"), std::optional<int>(2));
    QCOMPARE(r.table.codeByte(2), std::optional<std::uint8_t>(115));
    // lower-case mnemonics are loaded but source words are upper case
    QCOMPARE(r.table.findMnemonic(u"LOWER"), std::nullopt);
    QCOMPARE(r.table.mnemonicForCode(1), std::optional<QString>(QStringLiteral("LDAI1")));
}

void tst_InstructionTable::emptyFileHasNoEntries()
{
    const auto r = InstructionTable::parse(QByteArray(), QStringLiteral("Instrlist.txt"));
    QVERIFY(r.problems.isEmpty());
    QCOMPARE(r.table.count(), 0);
}

void tst_InstructionTable::exactly250PairsLoad()
{
    const QByteArray file = listOf(250, [](int i) {
        return "\"I" + QByteArray::number(i) + "\"," + QByteArray::number(i % 256) + "\r\n";
    });
    const auto r = InstructionTable::parse(file, QStringLiteral("Instrlist.txt"));
    QVERIFY(r.problems.isEmpty());
    QCOMPARE(r.table.count(), 250);
}

void tst_InstructionTable::moreThan250PairsAreCut()
{
    const QByteArray file = listOf(260, [](int i) { return "I" + QByteArray::number(i) + ",1\n"; });
    const auto r = InstructionTable::parse(file, QStringLiteral("/p/Instrlist.txt"));
    QCOMPARE(r.table.count(), 250);
    QCOMPARE(r.problems.size(), 1);
    QVERIFY(r.problems.first().startsWith(QStringLiteral("/p/Instrlist.txt: more than 250")));
}

void tst_InstructionTable::oddLastFieldIsReported()
{
    const auto r = InstructionTable::parse("A,1\nB\n", QStringLiteral("Instrlist.txt"));
    QCOMPARE(r.table.count(), 1);
    QCOMPARE(r.problems.size(), 1);
    QVERIFY(r.problems.first().contains(QStringLiteral("\"B\" has no code")));
}

void tst_InstructionTable::badCodesStayButAreReported_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("converts");
    QTest::newRow("out of range") << QByteArray("256") << false;
    QTest::newRow("negative") << QByteArray("-1") << false;
    QTest::newRow("text") << QByteArray("\"X\"") << false;
    QTest::newRow("quoted number converts") << QByteArray("\"12\"") << true;
    QTest::newRow("fraction rounds") << QByteArray("12.5") << true;
}

void tst_InstructionTable::badCodesStayButAreReported()
{
    QFETCH(QByteArray, code);
    QFETCH(bool, converts);
    const auto r = InstructionTable::parse("BAD," + code + "\n", QStringLiteral("Instrlist.txt"));
    QCOMPARE(r.table.count(), 1);
    QCOMPARE(r.problems.size(), 1);
    QCOMPARE(r.table.codeByte(1).has_value(), converts);
    // a code written as a text never matches a byte in the disassembler
    if (code.startsWith('"'))
        QCOMPARE(r.table.mnemonicForCode(12), std::nullopt);
}

void tst_InstructionTable::fractionalCodesRoundHalfToEven_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("byte"); // -1: no byte
    QTest::newRow("2.5 down to the even 2") << QByteArray("2.5") << 2;
    QTest::newRow("3.5 up to the even 4") << QByteArray("3.5") << 4;
    QTest::newRow("254.5 down to the even 254") << QByteArray("254.5") << 254;
    QTest::newRow("255.5 rounds out of range") << QByteArray("255.5") << -1;
    QTest::newRow("2.6 to the nearest") << QByteArray("2.6") << 3;
    QTest::newRow("quoted 3.5") << QByteArray("\"3.5\"") << 4;
}

void tst_InstructionTable::fractionalCodesRoundHalfToEven()
{
    QFETCH(QByteArray, code);
    QFETCH(int, byte);
    const auto r = InstructionTable::parse("OP," + code + "\n", QStringLiteral("Instrlist.txt"));
    QCOMPARE(r.table.count(), 1);
    const std::optional<std::uint8_t> converted = r.table.codeByte(1);
    QCOMPARE(converted.has_value(), byte >= 0);
    if (converted)
        QCOMPARE(int(*converted), byte);
}

void tst_InstructionTable::firstMatchWins()
{
    const auto t = InstructionTable::fromPairs(
        {{QStringLiteral("A"), 1}, {QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}});
    QCOMPARE(t.findMnemonic(u"A"), std::optional<int>(1));
    QCOMPARE(t.mnemonicForCode(1), std::optional<QString>(QStringLiteral("A")));
}

// Short mnemonics are looked up by their characters packed into one number, longer ones and
// those with characters above 255 by a hash: each kind is found, and its near misses are not.
void tst_InstructionTable::everyKindOfMnemonicIsFound_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("row");
    QTest::newRow("short") << QStringLiteral("LDK") << 1;
    QTest::newRow("eight characters") << QStringLiteral("ABCDEFGH") << 2;
    QTest::newRow("nine characters") << QStringLiteral("ABCDEFGHI") << 3;
    QTest::newRow("above 127") << QStringLiteral("\u00c4B") << 4;
    QTest::newRow("above 255") << QStringLiteral("\u0391\u0392") << 5;
    QTest::newRow("ends in a NUL") << QStringLiteral("LDK\u0000") << 6;
    QTest::newRow("the first of two") << QStringLiteral("TWICE") << 7;
    QTest::newRow("a prefix") << QStringLiteral("LD") << 0;
    QTest::newRow("one more character") << QStringLiteral("LDKX") << 0;
    QTest::newRow("the first eight of nine") << QStringLiteral("ABCDEFGHJ") << 0;
    QTest::newRow("the low byte of a character above 255") << QStringLiteral("\u0091\u0092") << 0;
    QTest::newRow("lower case") << QStringLiteral("ldk") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void tst_InstructionTable::everyKindOfMnemonicIsFound()
{
    QFETCH(QString, word);
    QFETCH(int, row);
    const auto t = InstructionTable::fromPairs({{QStringLiteral("LDK"), 1},
                                                {QStringLiteral("ABCDEFGH"), 2},
                                                {QStringLiteral("ABCDEFGHI"), 3},
                                                {QStringLiteral("\u00c4B"), 4},
                                                {QStringLiteral("\u0391\u0392"), 5},
                                                {QStringLiteral("LDK\u0000"), 6},
                                                {QStringLiteral("TWICE"), 7},
                                                {QStringLiteral("TWICE"), 8}});
    QCOMPARE(t.findMnemonic(word), row ? std::optional<int>(row) : std::nullopt);
}

void tst_InstructionTable::missingFileIsReported()
{
    const auto r = InstructionTable::loadFile(QStringLiteral("/nonexistent/Instrlist.txt"));
    QCOMPARE(r.table.count(), 0);
    QCOMPARE(r.problems.size(), 1);
    QVERIFY(r.problems.first().startsWith(QStringLiteral("/nonexistent/Instrlist.txt")));
}

void tst_InstructionTable::hostileFieldsAreQuotedShortAndPrintable()
{
    // a message about a damaged list fits a message box and leaves a terminal alone
    const QByteArray word(100000, 'W');
    const auto r = InstructionTable::parse("\"A\x1b[2J\",x\n" + word + ",1.5E+3\n",
                                           QStringLiteral("Instrlist.txt"));
    QCOMPARE(r.problems.size(), 2);
    QCOMPARE(r.problems.at(0),
             QStringLiteral("Instrlist.txt: line 1: the code \"x\" of \"A\uFFFD[2J\" is "
                            "not a whole number from 0 to 255."));
    QVERIFY2(r.problems.at(1).size() < 200, qPrintable(r.problems.at(1).left(300)));
    QVERIFY(r.problems.at(1).contains(QString(40, u'W') + QChar(0x2026)));
    QCOMPARE(r.table.count(), 2); // the entries stay, as any entry with a bad code does
}

void tst_InstructionTable::manyFaultyLinesAreCounted()
{
    const QByteArray list
        = listOf(25, [](int i) { return "BAD" + QByteArray::number(i) + ",-1\n"; });
    const auto r = InstructionTable::parse(list, QStringLiteral("Instrlist.txt"));
    QCOMPARE(r.problems.size(), 11);
    QVERIFY(r.problems.at(9).contains(QStringLiteral("\"BAD9\"")));
    QCOMPARE(r.problems.last(),
             QStringLiteral("Instrlist.txt: 15 more faulty lines are not listed."));
}

QTEST_GUILESS_MAIN(tst_InstructionTable)
#include "tst_instructiontable.moc"

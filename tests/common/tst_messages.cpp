// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/messages.h"

#include <QTest>

using common::Icon;
using common::MessageId;

Q_DECLARE_METATYPE(common::MessageId)
Q_DECLARE_METATYPE(common::Icon)

// Pins every fixed text and icon once. A new message adds its row here.
class tst_Messages : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void everyIdHasText();
    void argumentsAreNotExpandedTwice();
};

void tst_Messages::texts_data()
{
    QTest::addColumn<MessageId>("id");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Icon>("icon");
    QTest::newRow("font") << MessageId::UnableToAddFont << QStringList { QStringLiteral("FreeMono") }
                          << QStringLiteral("Unable to add FreeMono") << Icon::Critical;
    QTest::newRow("run-time error") << MessageId::RuntimeError << QStringList { QStringLiteral("Disk full") }
                                    << QStringLiteral("Disk full") << Icon::Critical;
    QTest::newRow("instruction list") << MessageId::InstructionListProblem
                                      << QStringList { QStringLiteral("Instrlist.txt: not found") }
                                      << QStringLiteral("Instrlist.txt: not found") << Icon::Exclamation;
    QTest::newRow("no files") << MessageId::NoFilesToCompile << QStringList()
                              << QStringLiteral("No files to compile") << Icon::Critical;
    QTest::newRow("refused window") << MessageId::UnableToCompileThisFile << QStringList()
                                    << QStringLiteral("Unable to compile this file") << Icon::Critical;
    QTest::newRow("too large") << MessageId::ProgramTooLarge << QStringList()
                               << QStringLiteral("The program is too large!") << Icon::Critical;
    QTest::newRow("no stop") << MessageId::ProgramWithoutStop << QStringList()
                             << QStringLiteral("The program does not\ncontains the STOP instruction!")
                             << Icon::Critical;
}

void tst_Messages::texts()
{
    QFETCH(MessageId, id);
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    QFETCH(Icon, icon);
    const common::Message m = common::message(id, args);
    QCOMPARE(m.text, text);
    QCOMPARE(m.icon, icon);
}

void tst_Messages::everyIdHasText()
{
    for (MessageId id : common::allMessageIds())
        QVERIFY2(!common::message(id, { QStringLiteral("x") }).text.isEmpty(),
                 qPrintable(QString::number(int(id))));
}

void tst_Messages::argumentsAreNotExpandedTwice()
{
    QCOMPARE(common::message(MessageId::UnableToAddFont, { QStringLiteral("%1%2") }).text,
             QStringLiteral("Unable to add %1%2"));
}

QTEST_GUILESS_MAIN(tst_Messages)
#include "tst_messages.moc"

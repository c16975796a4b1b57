// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/ui/steadywidgets.h"

#include <memory>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;
using debug::SteadyField;
using debug::SteadyTextLine;

namespace {

// What a shown window holds on the screen with one field at a place of its own: the pixels its
// first paint left, then those the field's new text repainted.
QImage shownWith(QLineEdit *field, const QString &text)
{
    QWidget window;
    window.setGeometry(40, 40, 140, 40);
    field->setParent(&window);
    field->setGeometry(10, 8, 73, 19);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    QCoreApplication::processEvents();
    field->setText(text);
    QCoreApplication::processEvents();
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    field->setParent(nullptr);
    return shot;
}

} // namespace

// The steady controls look exactly as the plain ones they stand for, whatever their text, their
// mark or the texts they showed before.
class tst_SteadyWidgets : public QObject
{
    Q_OBJECT
private slots:
    void fieldLooksAsALineEdit_data();
    void fieldLooksAsALineEdit();
    void textLineLooksAsALabel_data();
    void textLineLooksAsALabel();
    void textLineShowsATextAgainAsBefore();
    void textLineFollowsItsFont();
};

void tst_SteadyWidgets::fieldLooksAsALineEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("styleSheet");
    const QString stale = u"QLineEdit { color: gray; }"_s;
    const QString failed = u"QLineEdit { border: 2px solid #d00000; }"_s;
    const QString both = u"QLineEdit { color: gray;border: 2px solid #d00000; }"_s;
    QTest::newRow("value") << u"12.345"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("longer than the field") << u"-1234567.000"_s << QString();
    QTest::newRow("stale") << u"TRUE"_s << stale;
    QTest::newRow("failed") << u"0.004"_s << failed;
    QTest::newRow("stale and failed") << u"FALSE"_s << both;
}

void tst_SteadyWidgets::fieldLooksAsALineEdit()
{
    QFETCH(QString, text);
    QFETCH(QString, styleSheet);
    const auto prepare = [&](QLineEdit *field) {
        field->setReadOnly(true);
        field->setStyleSheet(styleSheet);
        return field;
    };
    auto plain = std::make_unique<QLineEdit>();
    auto steady = std::make_unique<SteadyField>();
    const QImage expected = shownWith(prepare(plain.get()), text);
    QVERIFY(!expected.isNull());
    QCOMPARE(shownWith(prepare(steady.get()), text), expected);
}

void tst_SteadyWidgets::textLineLooksAsALabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("status") << u"read  ANALOG IN 1  OK"_s << 500 << 17;
    QTest::newRow("retry") << u"ERROR:Unable to read DIGITAL OUT 2"_s << 500 << 19;
    QTest::newRow("kerned pairs") << u"AV To Wa fi fl"_s << 300 << 16;
    QTest::newRow("cut at the edge") << u"read error  REGISTER 4"_s << 60 << 17;
    QTest::newRow("taller than the line") << u"Incomplete message"_s << 200 << 8;
    QTest::newRow("empty") << QString() << 200 << 17;
}

void tst_SteadyWidgets::textLineLooksAsALabel()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    const auto shot = [&](QLabel &label) {
        label.setTextFormat(Qt::PlainText);
        label.setAutoFillBackground(true);
        label.setFixedSize(width, height);
        label.setText(text);
        return label.grab().toImage();
    };
    QLabel plain;
    SteadyTextLine steady;
    QCOMPARE(shot(steady), shot(plain));
}

void tst_SteadyWidgets::textLineShowsATextAgainAsBefore()
{
    SteadyTextLine steady;
    steady.setFixedSize(300, 17);
    steady.setAutoFillBackground(true);
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFixedSize(300, 17);
    plain.setAutoFillBackground(true);
    // more texts than it keeps, then the first ones again
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 0; i < SteadyTextLine::kKept + 5; ++i) {
            const QString text = u"read  CHANNEL %1  OK"_s.arg(i);
            steady.setText(text);
            plain.setText(text);
            if (i % 16 == 0 || i >= SteadyTextLine::kKept)
                QCOMPARE(steady.grab().toImage(), plain.grab().toImage());
        }
    }
}

void tst_SteadyWidgets::textLineFollowsItsFont()
{
    SteadyTextLine steady;
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    for (QLabel *label : {static_cast<QLabel *>(&steady), &plain}) {
        label->setFixedSize(300, 30);
        label->setText(u"read  ANALOG OUT 2  OK"_s);
    }
    QCOMPARE(steady.grab().toImage(), plain.grab().toImage());
    QFont larger = plain.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    steady.setFont(larger);
    plain.setFont(larger);
    QCOMPARE(steady.grab().toImage(), plain.grab().toImage());
}

QTEST_MAIN(tst_SteadyWidgets)
#include "tst_steadywidgets.moc"

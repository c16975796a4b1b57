// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The three programs answer --help and --version on a machine without a display.
#include "tests/support/toolprocess.h"

#include <QTest>

class tst_HelpVersion : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

void tst_HelpVersion::answers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected"); // the version line, or a word of the help
    const QString version = QStringLiteral(" " QZ_VERSION "\n");
    QStringList programs {QStringLiteral("qz300c"), QStringLiteral("qz300-sim")};
#ifdef QZ_HAVE_GUI
    programs.prepend(QStringLiteral("QZ300"));
#endif
    for (const QString &program : std::as_const(programs)) {
        QTest::addRow("%s --version", qPrintable(program))
            << program << QStringLiteral("--version") << program + version;
        QTest::addRow("%s --help", qPrintable(program))
            << program << QStringLiteral("--help") << QStringLiteral("--version");
    }
#ifdef QZ_HAVE_GUI
    // the window system's own options do not stop the help
    QTest::addRow("QZ300 -platform xcb --help")
        << QStringLiteral("QZ300") << QStringLiteral("-platform xcb --help")
        << QStringLiteral("--settings");
#endif
}

void tst_HelpVersion::answers()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, expected);
    const testsupport::ToolRun run
        = testsupport::runTool(QStringLiteral(QZ_PROGRAM_DIR "/") + program, option.split(u' '),
                               {.withoutDisplay = true, .timeoutMs = 30000});
    QCOMPARE(run.status, 0);
    const QString &out = run.out;
    if (option == QStringLiteral("--version"))
        QCOMPARE(out, expected);
    else
        QVERIFY2(out.contains(expected), qPrintable(out));
}

QTEST_GUILESS_MAIN(tst_HelpVersion)
#include "tst_helpversion.moc"

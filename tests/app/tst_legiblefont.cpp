// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/legiblefont.h"

#include <QFontDatabase>
#include <QTest>

class tst_LegibleFont : public QObject
{
    Q_OBJECT
private slots:
    void dejaVuReadsBetterThanFreeMono();
    void onlyInstalledFamiliesCount();
};

// FreeMono's thin strokes come out as light grey at 10 points: the stand-in for the editor's
// font is the darker DejaVu Sans Mono where it is installed.
void tst_LegibleFont::dejaVuReadsBetterThanFreeMono()
{
    for (const char *family : {"DejaVu Sans Mono", "FreeMono"}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family)))
            QSKIP("DejaVu Sans Mono or FreeMono is not installed");
    }
    const double dejaVu = app::strokeContrast(QStringLiteral("DejaVu Sans Mono"), 10);
    const double freeMono = app::strokeContrast(QStringLiteral("FreeMono"), 10);
    qInfo("stroke contrast at 10 pt: DejaVu Sans Mono %.3f, FreeMono %.3f", dejaVu, freeMono);
    QVERIFY(dejaVu > freeMono);
    QCOMPARE(app::mostLegibleFamily(app::editorFontCandidates(), 10, QStringLiteral("FreeMono")),
             QStringLiteral("DejaVu Sans Mono"));
}

void tst_LegibleFont::onlyInstalledFamiliesCount()
{
    QCOMPARE(app::mostLegibleFamily({QStringLiteral("No Such Family 12345")}, 10,
                                    QStringLiteral("FreeMono")),
             QStringLiteral("FreeMono"));
    QVERIFY(app::strokeContrast(QStringLiteral("FreeMono"), 10) >= 0);
}

QTEST_MAIN(tst_LegibleFont)
#include "tst_legiblefont.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// qz300-splash FOLDER: paints the splash picture at pixel ratios 1 and 2 into FOLDER/splash.ppm
// and FOLDER/splash@2x.ppm, for the tool's resources. The pictures are kept as plain pixels,
// stored uncompressed, so that showing one at start is a copy rather than a decoding.
#include "app/splash/splashart.h"

#include <cstdio>

#include <QDir>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: qz300-splash FOLDER\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        return 1;
    const bool ok
        = app::paintSplashPicture(1.0).save(folder.filePath(QStringLiteral("splash.ppm")), "PPM")
        && app::paintSplashPicture(2.0).save(folder.filePath(QStringLiteral("splash@2x.ppm")),
                                             "PPM");
    if (!ok)
        std::fputs("qz300-splash: the pictures could not be written\n", stderr);
    return ok ? 0 : 1;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// qz300-splash FOLDER: paints the splash picture at pixel ratios 1 and 2 into FOLDER/splash.ppm
// and FOLDER/splash@2x.ppm, and the toolbar's pictures at the stored sides (toolbar16.argb,
// toolbar32.argb, and the font they were painted in, toolbar-font.txt), for the tool's
// resources. The pictures are kept as plain pixels, stored uncompressed, so that showing one
// at start is a copy rather than a decoding or a drawing.
#include "app/splash/splashart.h"
#include "app/splash/toolbarart.h"

#include <cstdio>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QSaveFile>

namespace {

// The toolbar's pictures at every stored side, and the font they were painted in.
bool writeToolbarPictures(const QDir &folder)
{
    for (const int side : app::kStoredPictureSides) {
        QSaveFile out(folder.filePath(app::storedPicturesName(side)));
        if (!out.open(QIODevice::WriteOnly))
            return false;
        for (const app::ToolbarPicture &picture : app::toolbarPictures()) {
            const QImage image = app::drawPicture(picture.paint, QSize(side, side));
            const auto *bits = reinterpret_cast<const char *>(image.constBits());
            if (out.write(bits, image.sizeInBytes()) != image.sizeInBytes())
                return false;
        }
        if (!out.commit())
            return false;
    }
    QSaveFile font(folder.filePath(QString::fromUtf16(app::kStoredPicturesFontName)));
    const QByteArray text = QGuiApplication::font().toString().toUtf8();
    return font.open(QIODevice::WriteOnly) && font.write(text) == text.size() && font.commit();
}

} // namespace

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
                                             "PPM")
        && writeToolbarPictures(folder);
    if (!ok)
        std::fputs("qz300-splash: the pictures could not be written\n", stderr);
    return ok ? 0 : 1;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/artwork.h"

#include "app/splash/toolbarart.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QStyle>
#include <QStyleOption>

namespace app {

namespace {

// The toolbar picture at the index as the build painted it at that size, or a null image when
// the build painted none of that size, or painted it in another application font than this one.
QImage storedPicture(qsizetype index, QSize size)
{
    const int side = size.width();
    if (size.height() != side
        || std::ranges::find(kStoredPictureSides, side) == std::end(kStoredPictureSides))
        return {};
    const QResource font(QStringLiteral(":/toolbar/")
                         + QString::fromUtf16(kStoredPicturesFontName));
    if (!font.isValid() || font.uncompressedData() != QGuiApplication::font().toString().toUtf8())
        return {};
    const QResource stored(QStringLiteral(":/toolbar/") + storedPicturesName(side));
    const qsizetype bytes = qsizetype(side) * side * 4;
    const std::span<const ToolbarPicture> pictures = toolbarPictures();
    if (index < 0 || index >= qsizetype(pictures.size()) || !stored.isValid()
        || stored.compressionAlgorithm() != QResource::NoCompression
        || stored.size() != bytes * qsizetype(pictures.size()))
        return {};
    // copied, not made over the stored bytes, which need not be aligned for words
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    std::memcpy(picture.bits(), stored.data() + index * bytes, size_t(bytes));
    return picture;
}

// Paints the picture at the size asked for, when it is first asked for: nothing is drawn
// for sizes and buttons never shown. A toolbar picture (stored: its index) is taken as the
// build painted it where it can be.
class DrawnIconEngine final : public QIconEngine
{
public:
    explicit DrawnIconEngine(PictureDrawing draw, qsizetype stored = -1)
        : m_draw(std::move(draw)), m_stored(stored), m_id(++s_engines)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(
            rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const QString key
            = QStringLiteral("qz300-icon-%1-%2x%3").arg(m_id).arg(size.width()).arg(size.height());
        QPixmap pm;
        if (!QPixmapCache::find(key, &pm)) {
            QImage picture = m_stored >= 0 ? storedPicture(m_stored, size) : QImage();
            if (picture.isNull())
                picture = drawPicture(m_draw, size);
            pm = QPixmap::fromImage(std::move(picture));
            QPixmapCache::insert(key, pm);
        }
        if (mode == QIcon::Disabled && qApp) {
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &option);
        }
        return pm;
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(m_draw, m_stored); }

private:
    PictureDrawing m_draw;
    qsizetype m_stored;
    // the key of its pictures in the pixmap cache: an engine made where an earlier one was
    // does not find that one's pictures
    quint64 m_id;
    static inline std::atomic<quint64> s_engines {0};
};

// A picture kept in the resources as the pixels of a binary portable pixmap ("P6", its width,
// height and 255, then three bytes a pixel), uncompressed: the image is made over the stored
// bytes, with no decoding. Anything else goes through the image readers.
QImage storedPixels(const QString &path)
{
    const QResource stored(path);
    const auto *bytes = reinterpret_cast<const char *>(stored.data());
    const qsizetype size = stored.size();
    if (bytes && stored.compressionAlgorithm() == QResource::NoCompression && size > 2
        && bytes[0] == 'P' && bytes[1] == '6') {
        // the header: three numbers, each after white space, and one white-space byte
        qsizetype at = 2;
        qint64 numbers[3] = {};
        bool ok = true;
        for (qint64 &number : numbers) {
            const qsizetype start = at;
            while (at < size && QChar::isSpace(uchar(bytes[at])))
                ++at;
            const qsizetype digits = at;
            while (at < size && at - digits < 6 && bytes[at] >= '0' && bytes[at] <= '9')
                number = number * 10 + (bytes[at++] - '0');
            ok = ok && at > digits && digits > start;
        }
        const qint64 width = numbers[0];
        const qint64 height = numbers[1];
        if (ok && numbers[2] == 255 && at < size && QChar::isSpace(uchar(bytes[at]))
            && size - at - 1 == width * height * 3)
            return QImage(reinterpret_cast<const uchar *>(bytes + at + 1), int(width), int(height),
                          width * 3, QImage::Format_RGB888);
    }
    return QImage(path);
}

} // namespace

QHash<QString, QIcon> toolbarImageList()
{
    QHash<QString, QIcon> list;
    const std::span<const ToolbarPicture> pictures = toolbarPictures();
    for (qsizetype i = 0; i < qsizetype(pictures.size()); ++i)
        list.insert(QString::fromUtf16(pictures[size_t(i)].key),
                    QIcon(new DrawnIconEngine(pictures[size_t(i)].paint, i)));
    return list;
}

QIcon applicationIcon()
{
    return QIcon(new DrawnIconEngine(&paintApplicationIcon));
}

QPixmap splashPicture(qreal devicePixelRatio)
{
    // painted at build time (app/splash), at pixel ratios 1 and 2
    const bool sharp = devicePixelRatio > 1.0;
    QPixmap pm = QPixmap::fromImage(storedPixels(sharp ? QStringLiteral(":/splash/splash@2x.ppm")
                                                       : QStringLiteral(":/splash/splash.ppm")));
    pm.setDevicePixelRatio(sharp ? 2.0 : 1.0);
    return pm;
}

} // namespace app

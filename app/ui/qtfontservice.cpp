// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/qtfontservice.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStandardPaths>

namespace app {

namespace {

// The folder of the first font file fontconfig lists for the family (no substitute: a family
// it does not have gives nothing).
QString folderOfFamily(const char *family)
{
    if (!FcInit())
        return {};
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    QString folder;
    for (int i = 0; fonts && i < fonts->nfont && folder.isEmpty(); ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
            folder = QFileInfo(QString::fromLocal8Bit(reinterpret_cast<const char *>(file)))
                         .absolutePath();
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return folder;
}

// How many faces fontconfig already serves from the file (0: none, or a file it does not list).
int facesServedFrom(const QString &path)
{
    if (!FcInit())
        return 0;
    const QByteArray file = QFile::encodeName(path);
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8 *>(file.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    const int faces = fonts ? fonts->nfont : 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return faces;
}

} // namespace

QtFontService::QtFontService() : m_fontconfig([] { FcInit(); }) { }

bool QtFontService::isFamilyInstalled(const QString &family) const
{
    return QFontDatabase::hasFamily(family);
}

QString QtFontService::fontFolder() const
{
    // Debian's fonts-freefont-ttf keeps the replacement fonts together in one folder
    const QString folder = folderOfFamily("FreeMono");
    if (!folder.isEmpty())
        return folder;
    const QStringList system = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    return system.isEmpty() ? QString() : system.last();
}

int QtFontService::addFontFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return 0;
    // a file of the system's font folder is mostly one fontconfig lists already: its fonts are
    // in this program's font database from the start, and reading the file again would only
    // repeat that
    if (const int faces = facesServedFrom(info.absoluteFilePath()); faces > 0)
        return faces;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return 0;
    return int(qMax<qsizetype>(1, QFontDatabase::applicationFontFamilies(id).size()));
}

QString QtFontService::dataFolder() const
{
    // the system's, not the user's: the last of the data folders searched
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    return dirs.isEmpty() ? QStringLiteral("/usr/share") : dirs.last();
}

void QtFontService::waitUntilReady()
{
    m_fontconfig.wait();
}

QString QtFontService::libraryFolder() const
{
    return QLibraryInfo::path(QLibraryInfo::LibrariesPath);
}

} // namespace app

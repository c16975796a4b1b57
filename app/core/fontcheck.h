// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"

#include <functional>

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace app {

// The system's font service as the font check sees it: the fonts the system knows, the folder
// that holds the font files, and a loader that makes a font file usable for this run.
class FontService
{
public:
    virtual ~FontService() = default;
    virtual bool isFamilyInstalled(const QString &family) const = 0;
    // The folder of the system's font files, without a trailing separator.
    virtual QString fontFolder() const = 0;
    // The number of fonts the file brought (0: the file was missing or no font).
    virtual int addFontFile(const QString &path) = 0;
    // The system's data and library folders.
    virtual QString dataFolder() const = 0;
    virtual QString libraryFolder() const = 0;
    // The version record: the family of the system, and whether it is version 5.1.
    virtual bool isNtFamily() const { return true; }
    virtual bool isVersion51() const { return false; }
    // Returns once the system's fonts can be measured (a service may start them on a thread of
    // its own); the main window asks before its first text is measured.
    virtual void waitUntilReady() { }
};

// The font check and installation of the editor fonts, with its trace appended to the log
// file (one quoted text per line). When the log cannot be opened the checks still run and
// their trace is dropped.
class FontCheck
{
public:
    using Clock = std::function<QDateTime()>;

    FontCheck(FontService &fonts, common::Prompts &prompts, QString logPath,
              const QLocale &locale = QLocale(), Clock now = {});

    // True when the system knows the font.
    bool IsFontPresent(const QString &name);
    // Loads <font folder>/<name>.ttf: 1 when a font was added, 0 otherwise (after the message
    // "Unable to add " + name).
    int AddFont(const QString &name);
    // True on the NT family of systems (always here); sets isWindowsXP.
    bool NT();
    QString GetWindowsDir() const;
    QString GetSystemDir() const;
    bool isWindowsXP() const { return m_isWindowsXP; }

    const QString &logPath() const { return m_logPath; }

private:
    QString fontKey(const QString &family, bool lowerCase) const;

    FontService &m_fonts;
    common::Prompts &m_prompts;
    QString m_logPath;
    QLocale m_locale;
    Clock m_now;
    bool m_isWindowsXP = false;
};

// The documents are laid out for "Lucida Console": where it is missing, the two replacement
// fonts are added. Returns whether it was there.
bool checkEditorFonts(FontCheck &check);

// The date and time as the trace writes them: the locale's short date, a blank, the time with
// seconds.
QString generalDateTime(const QLocale &locale, const QDateTime &when);

} // namespace app

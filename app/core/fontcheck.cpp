// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/fontcheck.h"

#include "common/messages.h"
#include "common/prompts.h"
#include "common/seqfile.h"

#include <QDir>
#include <QFile>

namespace app {

namespace {

// The trace log of one call: opened for appending at the start, closed at the end. A log
// that cannot be opened takes no lines and stops nothing.
class TraceLog
{
public:
    explicit TraceLog(const QString &path) : m_file(path)
    {
        if (!path.isEmpty())
            m_open = m_file.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    void line(const QString &text)
    {
        if (m_open)
            m_file.write(common::seqLine({common::seqQuoted(text)}).toUtf8());
    }

private:
    QFile m_file;
    bool m_open = false;
};

// The font table's status codes: success, and "not found" for everything else.
constexpr int kSuccess = 0;
constexpr int kNotFound = 2;

} // namespace

QString generalDateTime(const QLocale &locale, const QDateTime &when)
{
    const QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    const bool twelveHours = timeFormat.contains(u"ap", Qt::CaseInsensitive);
    return locale.toString(when.date(), QLocale::ShortFormat) + u' '
        + locale.toString(when.time(),
                          twelveHours ? QStringLiteral("h:mm:ss AP") : QStringLiteral("HH:mm:ss"));
}

FontCheck::FontCheck(FontService &fonts, common::Prompts &prompts, QString logPath,
                     const QLocale &locale, Clock now)
    : m_fonts(fonts), m_prompts(prompts), m_logPath(std::move(logPath)), m_locale(locale),
      m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

bool FontCheck::NT()
{
    m_isWindowsXP = m_fonts.isVersion51();
    return m_fonts.isNtFamily();
}

QString FontCheck::GetWindowsDir() const
{
    return m_fonts.dataFolder();
}

QString FontCheck::GetSystemDir() const
{
    return m_fonts.libraryFolder();
}

QString FontCheck::fontKey(const QString &family, bool lowerCase) const
{
    return lowerCase ? QStringLiteral("software\\microsoft\\") + family
            + QStringLiteral("\\currentversion\\fonts")
                     : QStringLiteral("software\\microsoft\\") + family
            + QStringLiteral("\\CurrentVersion\\Fonts");
}

bool FontCheck::IsFontPresent(const QString &name)
{
    const QString family = NT() ? QStringLiteral("Windows NT") : QStringLiteral("Windows");
    TraceLog log(m_logPath);
    log.line(QStringLiteral("IsFontPresent-") + name + u'-' + generalDateTime(m_locale, m_now()));
    if (m_isWindowsXP)
        log.line(QStringLiteral("Found  WINDOWS XP OS"));
    log.line(QStringLiteral("RegOpenKey-") + QString::number(kSuccess) + u'-'
             + fontKey(family, false));
    const bool present = m_fonts.isFamilyInstalled(name);
    log.line(QStringLiteral("RegQueryValueEx-") + QString::number(present ? kSuccess : kNotFound)
             + u'-' + name);
    log.line(name
             + (present ? QStringLiteral("  is present") : QStringLiteral("  is  not present")));
    log.line(QStringLiteral(" close key "));
    return present;
}

int FontCheck::AddFont(const QString &name)
{
    TraceLog log(m_logPath);
    log.line(QStringLiteral("AddFont: ") + name);
    const QString family = NT() ? QStringLiteral("Windows NT") : QStringLiteral("Windows");
    const QString file = QDir(m_fonts.fontFolder()).filePath(name + QStringLiteral(".ttf"));
    if (m_fonts.addFontFile(file) != 0) {
        log.line(name + QStringLiteral("  Added "));
        log.line(QStringLiteral("Reg open Key ") + QString::number(kSuccess) + QStringLiteral(" - ")
                 + fontKey(family, true));
        log.line(QStringLiteral("Reg Set ValueEX ") + QString::number(kSuccess));
        log.line(QStringLiteral("RegClose Key ") + QString::number(kSuccess));
        return 1;
    }
    log.line(QStringLiteral("Unable to add ") + name);
    m_prompts.showMessage(common::message(common::MessageId::UnableToAddFont, {name}));
    return 0;
}

bool checkEditorFonts(FontCheck &check)
{
    if (check.IsFontPresent(QStringLiteral("Lucida Console")))
        return true;
    check.AddFont(QStringLiteral("FreeMono"));
    check.AddFont(QStringLiteral("FreeMonoBold"));
    return false;
}

} // namespace app

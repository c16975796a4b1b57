// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/mainsettings.h"

#include "common/seqfile.h"
#include "common/settingsstore.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

QString key(const char16_t *name)
{
    return QString::fromUtf16(name);
}

double readSingle(const common::SettingsStore &store, const char16_t *name, double fallback)
{
    const std::optional<float> v = parseSingle(store.value(key(name), QString()).trimmed());
    return v ? double(*v) : fallback;
}

} // namespace

std::optional<float> parseSingle(QStringView text)
{
    QString normal = text.toString();
    // the user's locale may write the decimal separator as a comma
    if (!normal.contains(u'.'))
        normal.replace(u',', u'.');
    double value = 0;
    if (!common::seqIsNumber(normal, &value) || !std::isfinite(value))
        return std::nullopt;
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<std::uint32_t> parseColour(QStringView text)
{
    double value = 0;
    if (!common::seqIsNumber(text, &value) || !std::isfinite(value))
        return std::nullopt;
    // a whole number is read rounded, half to even
    value = std::nearbyint(value);
    if (value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

QString formatTwips(double twips)
{
    return common::seqNumber(static_cast<double>(static_cast<float>(twips)));
}

MainSettings readMainSettings(const common::SettingsStore &store)
{
    MainSettings s;
    s.geometry.left = readSingle(store, kMainLeft, s.geometry.left);
    s.geometry.top = readSingle(store, kMainTop, s.geometry.top);
    s.geometry.width = readSingle(store, kMainWidth, s.geometry.width);
    s.geometry.height = readSingle(store, kMainHeight, s.geometry.height);
    if (const auto colour = parseColour(store.value(key(kOutputBackground), QString()).trimmed()))
        s.outputBackground = *colour;
    return s;
}

void writeMainSettings(common::SettingsStore &store, const MainSettings &s)
{
    store.setValue(key(kMainLeft), formatTwips(s.geometry.left));
    store.setValue(key(kMainTop), formatTwips(s.geometry.top));
    store.setValue(key(kMainWidth), formatTwips(s.geometry.width));
    store.setValue(key(kMainHeight), formatTwips(s.geometry.height));
    store.setValue(key(kOutputBackground), QString::number(s.outputBackground));
}

} // namespace app

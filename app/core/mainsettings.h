// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringView>

namespace app {

// The main window's outer measures, in twips.
struct MainGeometry
{
    double left = 1000;
    double top = 1000;
    double width = 6500;
    double height = 6500;
};

// What the settings store keeps between runs (section "Settings").
struct MainSettings
{
    MainGeometry geometry;
    std::uint32_t outputBackground = 255; // 0x00BBGGRR, pure red
};

inline constexpr auto kMainLeft = u"MainLeft";
inline constexpr auto kMainTop = u"MainTop";
inline constexpr auto kMainWidth = u"MainWidth";
inline constexpr auto kMainHeight = u"MainHeight";
inline constexpr auto kOutputBackground = u"OutputBackground";

// A value that is absent, no number, or out of range gives its default: a hand-edited or
// damaged store never stops the start.
MainSettings readMainSettings(const common::SettingsStore &store);
void writeMainSettings(common::SettingsStore &store, const MainSettings &settings);

// A single-precision number written with a point or a comma as decimal separator; nullopt
// when the text is none or not finite as a single.
std::optional<float> parseSingle(QStringView text);
// A colour 0x00BBGGRR written as a whole number (decimal or &H hex); nullopt when the text is
// none or outside 0 to 0xFFFFFF.
std::optional<std::uint32_t> parseColour(QStringView text);
// The decimal text of a number of twips.
QString formatTwips(double twips);

} // namespace app

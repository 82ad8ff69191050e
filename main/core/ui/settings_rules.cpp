// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/ui/settings_rules.h"

#include "platform/core/text/numbers.h"
#include "platform/core/text/strings.h"
#include "platform/core/text/width.h"

#include <limits>

namespace tavelcor {

namespace {

// Rounded to the nearest whole number, halves to even.
double whole(double value)
{
    return platform::roundHalfEven(value);
}

// The stepper's new value as the field shows it.
QString wholeText(double value)
{
    return platform::Trim(platform::Str(value));
}

}  // namespace

std::optional<std::int16_t> hitRadiusFromText(const QString& text)
{
    const double value = platform::Val(text);
    // Written as a negated range test, so a NaN from Val fails both comparisons and is refused as
    // well.
    if (!(value > 0.0 && value < 31.0))
        return std::nullopt;
    return static_cast<std::int16_t>(whole(value));
}

std::optional<std::int16_t> fontSizeFromText(const QString& text)
{
    const double value = platform::Val(text);
    if (!(value > 7.0 && value < 31.0))
        return std::nullopt;
    // The range is tested before rounding: 7.2 passes and is stored as 7, and 30.8 is stored as
    // 31.
    return static_cast<std::int16_t>(whole(value));
}

std::optional<float> windowLayoutFromText(const QString& text)
{
    const double value = platform::Val(text);
    if (!(value >= 0.0 && value < 4.0))
        return std::nullopt;
    // Not rounded; the double only narrows to float.
    return static_cast<float>(value);
}

std::optional<float> sxfHeightFromText(const QString& text)
{
    const double value = platform::Val(text);
    if (!(value > 0.0 && value < 51.0))
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<float> slideFactorFromText(const QString& text)
{
    // SlideFactor shares the range and type of the SXF heights, so both go through one rule.
    return sxfHeightFromText(text);
}

std::optional<std::uint8_t> backupMinutesFromText(const QString& text)
{
    const double value = platform::Val(text);
    if (!(value >= 0.0 && value < 99.0))
        return std::nullopt;
    // 98.7 passes the test and rounds to 99, which still fits the byte.
    return static_cast<std::uint8_t>(whole(value));
}

std::optional<std::int32_t> displayLimitFromText(const QString& text)
{
    // A value the checked conversion cannot hold as 32 bits comes back empty and is refused like
    // one below 1.
    const std::optional<std::int32_t> value = platform::toLongChecked(platform::Val(text));
    if (!value || *value < 1)
        return std::nullopt;
    return value;
}

ZoneEntry zoneFromText(const QString& text)
{
    // A value under 1 is no zone, however it rounds (0.7 is not zone 1);
    // the upper bound is tested on the whole number the zone becomes, so
    // 19.4 is zone 19.
    const double value = platform::Val(text);
    const double zone = whole(value);
    if (value < 1.0 || zone > 19.0)
        return ZoneEntry{6, true};
    return ZoneEntry{static_cast<std::uint8_t>(zone), false};
}

std::uint8_t tileScreensFromText(const QString& text)
{
    const double value = platform::Val(text);
    // 99.7 passes and rounds to 100; anything refused falls back to 5 rather than keeping the old
    // value.
    if (!(value > 0.0 && value < 100.0))
        return 5;
    return static_cast<std::uint8_t>(whole(value));
}

QString stepHitRadius(const QString& text)
{
    const double value = platform::Val(text) + 5.0;
    // 25 steps to 30 and is kept, while 28 steps to 33, which is above 30, so the field shows 5.
    return wholeText(value > 30.0 ? 5.0 : value);
}

QString stepFontSize(const QString& text)
{
    const double value = platform::Val(text) + 1.0;
    // 30 steps to 31, which is above 30, so the field starts again at 8.
    return wholeText(value > 30.0 ? 8.0 : value);
}

QString stepWindowLayout(const QString& text)
{
    const double value = platform::Val(text) + 1.0;
    // Nothing is rounded: 2.5 steps to 3.5 and is kept, while 3 steps to 4 and wraps to 0.
    return wholeText(value > 3.0 ? 0.0 : value);
}

int phrasePageFromText(const QString& text)
{
    // Full-width digits are narrowed first so that Val can read them as a number.
    double value = platform::Val(platform::toHalfWidth(text));
    if (value < 1.0)
        value = 1.0;
    if (value >= kLastPhrasePage)
        value = kLastPhrasePage;
    // The clamp comes before rounding, so 3970.6 stays in range and rounds to 3971.
    return static_cast<int>(whole(value));
}

int previousPhrasePage(int start)
{
    const int page = start - kPhrasePageRows;
    // Start 20 gives -10, which is held at 1.
    return page < 1 ? 1 : page;
}

int nextPhrasePage(int start)
{
    const int page = start + kPhrasePageRows;
    // Start 3950 gives 3980, above 3970, so the last page start 3971 is taken.
    return page > kLastPhrasePage - 1 ? kLastPhrasePage : page;
}

}  // namespace tavelcor

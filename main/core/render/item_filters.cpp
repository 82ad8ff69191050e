// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/render/item_filters.h"

#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "platform/core/palette/palette.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/strings.h"

namespace tavelcor::render {

// Each bound comes from platform::Val of its field, in the order a1, b1, a2, b2.
ShownRanges shownRangesFromTexts(const QString& text2, const QString& text5, const QString& text15,
                                 const QString& text16)
{
    return ShownRanges{platform::Val(text2), platform::Val(text5), platform::Val(text15),
                       platform::Val(text16)};
}

// Linear search over the 16 entries; a colour found at several indexes gives the lowest one.
std::optional<int> QbIndex(std::int64_t rgb) noexcept
{
    for (int c = 0; c <= 15; ++c)
        if (static_cast<std::int64_t>(platform::kQBPalette[static_cast<std::size_t>(c)]) == rgb)
            return c;
    return std::nullopt;
}

void ToQbIndexInPlace(std::int64_t& value) noexcept
{
    // Returned before any search, so 0 stays 0 whatever colour the palette holds at any index.
    if (value == 0)
        return;
    value = QbIndex(value).value_or(0);
}

bool pointShownBy(int mark, int layerSwitch, std::uint32_t symbolColor) noexcept
{
    // Deleted, zero and negative marks fail before the colour is looked at, as does a layer switch
    // of 0.
    if (isDeleted(mark) || mark <= 0 || layerSwitch == 0)
        return false;
    std::int64_t c = symbolColor;
    ToQbIndexInPlace(c);
    // After the conversion c is 0..15, so the lookup uses only the first 16 flags.
    return PointColorShown[static_cast<int>(c)] != 0;
}

bool LineShown(int i)
{
    // The index is checked against the table before it is read, and the colour against
    // kColorTableTop before it indexes the flags.
    if (i < 0 || i > kLineTop)
        return false;
    const int c = LineColor[i];
    if (isDeleted(c) || c < 0 || c > kColorTableTop)
        return false;
    return LineColorShown[c] != 0;
}

bool TextShown(int i)
{
    // An empty string hides the text before its colour is read.
    if (i < 0 || i > kTxtTop || TxtString[i].isEmpty())
        return false;
    const int c = TxtColor[i];
    if (isDeleted(c) || c < 0 || c > kColorTableTop)
        return false;
    return TxtColorShown[c] != 0;
}

QString coordinateLabel(int n, const QString& name, bool numbers, bool names)
{
    // E.g. n = 12 and name "A" give " 12:A".
    if (numbers && names)
        return QLatin1Char(' ') + QString::number(n) + QLatin1Char(':') + name;
    if (numbers)
        return QLatin1Char(' ') + QString::number(n);
    if (names)
        return QLatin1Char(' ') + name;
    return {};
}

bool hiddenCoordinateName(const QString& name) noexcept
{
    // The two whole names are compared exactly; the other marker is looked for in the last three
    // characters only, which are the whole name when it is shorter.
    if (name == u"_?>" || name == u"n_p_m")
        return true;
    // The last three characters, trimmed of blanks.
    return platform::trimmedView(QStringView(name).right(3)) == u"_?_";
}

}  // namespace tavelcor::render

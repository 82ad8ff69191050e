// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "keypad/core/geometry.h"

#include "platform/core/text/numbers.h"

namespace kintab {

namespace {

// The margins are scaled by the size factor in placeForFactor; for factor 1.2 the keypad sits 120
// twips from the right edge and 720 from the bottom.
constexpr float kRightMargin = 100.0F;
constexpr float kBottomMargin = 600.0F;

}  // namespace

std::int32_t wholeTwips(double twips)
{
    return platform::CLng(twips);
}

// For factor 1.2 the outer size is 1.2F × 3825 → 4590 and 1.2F × 2880 → 3456 twips.
OuterSize sizeForFactor(float factor)
{
    // The product is taken in single precision, as the factor is stored.
    return OuterSize{wholeTwips(factor * static_cast<float>(kDesignOuterWidth)),
                     wholeTwips(factor * static_cast<float>(kDesignOuterHeight))};
}

Corner placeForFactor(float factor, OuterSize size, double screenWidth, double screenHeight)
{
    return Corner{screenWidth - size.width - factor * kRightMargin,
                  screenHeight - size.height - factor * kBottomMargin};
}

KeypadPlace shrunkPlace(const KeypadPlace& normal)
{
    KeypadPlace compact;
    // Moving by 60 % of the old size first keeps the right edge in place: for width 3825 the left
    // edge moves 2295 and the width becomes 1530, and 2295 + 1530 = 3825.
    compact.top = normal.top + kCompactMove * normal.height;
    compact.left = normal.left + kCompactMove * normal.width;
    compact.width = wholeTwips(kCompactSize * normal.width);
    compact.height = wholeTwips(kCompactSize * normal.height);
    return compact;
}

KeypadPlace restoredForClose(const KeypadPlace& compact)
{
    KeypadPlace full;
    full.width = wholeTwips(compact.width / kCompactSize);
    full.height = wholeTwips(compact.height / kCompactSize);
    // The move back uses the restored size, not the compact one, so that shrinking and then
    // restoring returns the first place whenever the rounding is exact.
    full.top = compact.top - kCompactMove * full.height;
    full.left = compact.left - kCompactMove * full.width;
    return full;
}

KeypadPlace restoredByPress(const KeypadPlace& compact)
{
    KeypadPlace full = restoredForClose(compact);
    // A compact keypad dragged near the top-left would otherwise come back partly off the screen.
    if (full.top < 0)
        full.top = 0;
    if (full.left < 0)
        full.left = 0;
    return full;
}

ControlLayout scaledLayout(const ControlLayout& recorded, double fx, double fy)
{
    return ControlLayout{recorded.left * fx, recorded.top * fy, recorded.width * fx,
                         recorded.height * fy, recorded.fontPoints * fx};
}

}  // namespace kintab

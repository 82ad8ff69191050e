// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/render/layer_sizes.h"

#include "platform/core/text/numbers.h"

#include <algorithm>

namespace tavelcor::render {

std::int16_t pointFontSizeFor(int fontSize, long n, long pointLimit, bool varFont) noexcept
{
    if (!varFont || pointLimit <= 0)
        return static_cast<std::int16_t>(fontSize);
    // E.g. fontSize 12, n 50 and limit 100 give 12 / 1.5 = 8.
    const double size = fontSize / (1.0 + static_cast<double>(n) / static_cast<double>(pointLimit));
    return platform::CInt(size);
}

float textScaleFor(long n, long txtLimit, bool varFont) noexcept
{
    if (!varFont || txtLimit <= 0)
        return 1.0F;
    // E.g. 30 items of 100 give 0.7; from 50 items on the factor stays at 0.5.
    const double k = 1.0 - static_cast<double>(n) / static_cast<double>(txtLimit);
    return static_cast<float>(std::max(k, 0.5));
}

float coordinateFontSizeFor(int fontSize, long count, long pointLimit, bool varFont) noexcept
{
    if (!varFont || pointLimit <= 0)
        return static_cast<float>(fontSize);
    // Same quotient as pointFontSizeFor but left unrounded.
    return static_cast<float>(fontSize
                              / (static_cast<double>(count) / static_cast<double>(pointLimit) + 1.0));
}

double labelFactorFor(long count, long txtLimit) noexcept
{
    if (txtLimit <= 0)
        return 1.0;
    // No variable-font test here; 150 items with a limit of 100 give -0.5.
    return 1.0 - static_cast<double>(count) / static_cast<double>(txtLimit);
}

}  // namespace tavelcor::render

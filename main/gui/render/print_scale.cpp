// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/print_scale.h"

#include "platform/core/text/numbers.h"
#include "platform/core/text/width.h"

#include <cmath>
#include <numbers>

namespace tavelcor::render {

namespace {

// Units per inch handed to axis(): twips for printOffsets, millimetres for printableSize.
constexpr double kTwipsPerInch = 1440.0;
constexpr double kMillimetresPerInch = 25.4;

// A quotient that is NaN or infinite becomes 0, so callers read it as no denominator.
double wholePart(double value) noexcept
{
    return std::isfinite(value) ? std::floor(value) : 0.0;
}

// Example: a 500 m extent on a 16000-twip page: 16000 / 56.7 / 1000 ≈ 0.2822 m, and 500 / 0.2822 ≈
// 1771.9 gives 1771.
double ratioDenominator(double spanM, double pageTwips) noexcept
{
    const double pageM = pageMetres(pageTwips);
    // The negated tests also turn away NaN, not only zero and negatives.
    if (!(pageM > 0.0) || !(spanM > 0.0))
        return 0.0;
    return wholePart(spanM / pageM);
}

// One device length in whole units (halves to even); `perInch` units per inch.
double whole(int pixels, double dpi, double perInch)
{
    // Example: 600 pixels at 600 dpi with 1440 per inch gives 1440.
    return platform::roundHalfEven(pixels * perInch / dpi);
}

// The strip left over after the printable length and the leading offset,
// and the printable length that remains, in whole units.
struct Axis {
    double offset = 0.0;
    double trailing = 0.0;
    double printable = 0.0;
};

// Example at 600 dpi in twips: physical 4960 px, offset 100 px and printable 4760 px give offset
// 240, trailing 11904 − (11424 + 240) = 240 and printable 11424.
Axis axis(int offsetPx, int physicalPx, int printablePx, double dpi, double perInch)
{
    Axis a;
    // Without a resolution every field stays 0, which avoids dividing by zero.
    if (!(dpi > 0.0))
        return a;
    a.offset = whole(offsetPx, dpi, perInch);
    const double physical = whole(physicalPx, dpi, perInch);
    a.trailing = platform::roundHalfEven(physical - (printablePx * perInch / dpi + a.offset));
    // Taken from the rounded pieces, so offset, trailing and printable always add up to the
    // rounded physical length.
    a.printable = physical - a.offset - a.trailing;
    return a;
}

}  // namespace

double pageMetres(double twips) noexcept
{
    return twips / kPrintTwipsPerMm / 1000.0;
}

double defaultDenominator(double eastSpanM, double pageWidthTwips) noexcept
{
    return ratioDenominator(eastSpanM, pageWidthTwips);
}

double wholeRangeDenominator(double northSpanM, double eastSpanM, double pageWidthTwips,
                             double pageHeightTwips, bool landscape) noexcept
{
    return landscape ? ratioDenominator(eastSpanM, pageWidthTwips)
                     : ratioDenominator(northSpanM, pageHeightTwips);
}

QString denominatorText(double denominator)
{
    return platform::Str(denominator);
}

double readDenominator(QStringView typed)
{
    return platform::Val(platform::toHalfWidth(typed));
}

std::optional<PrintExtents> printExtents(double eastSpanM, double pageWidthTwips,
                                         double pageHeightTwips, double N, double D0) noexcept
{
    // The negated tests also reject a NaN page size.
    if (!std::isfinite(N) || !(N > 0.0) || !(pageWidthTwips > 0.0) || !(pageHeightTwips > 0.0))
        return std::nullopt;
    const double aspect = pageHeightTwips / pageWidthTwips;
    PrintExtents e{eastSpanM * aspect, eastSpanM};
    // When N equals D0 the view's own east extent is printed. Otherwise, for example D0 1771 and N
    // 2000 turn 500 m into 500 × 2000 / 1771 ≈ 564.7 m.
    if (N != D0) {
        // With D0 at 0, N 1000 on a 0.2822 m page gives about 282 m.
        e.spanY = D0 > 0.0 ? e.spanY * N / D0 : N * pageMetres(pageWidthTwips);
        e.spanX = e.spanY * aspect;
    }
    return e;
}

PrintExtents bitmapExtents(double eastSpanM) noexcept
{
    return PrintExtents{eastSpanM / std::numbers::sqrt2, eastSpanM};
}

double bitmapDenominator(double eastSpanM) noexcept
{
    // Adding 0.5 before the floor rounds halves up: 500 / 1.189 ≈ 420.5 gives 421.
    return wholePart(eastSpanM / kA0LongSideM + 0.5);
}

PrintOffsets printOffsets(const platform::DeviceCaps& caps)
{
    const Axis across = axis(caps.physicalOffsetX, caps.physicalWidth, caps.horzRes, caps.dpiX, kTwipsPerInch);
    const Axis down = axis(caps.physicalOffsetY, caps.physicalHeight, caps.vertRes, caps.dpiY, kTwipsPerInch);
    // The left offset is the leading strip across the page, and the bottom margin is the trailing
    // strip down it.
    return PrintOffsets{platform::CLng(across.offset), platform::CLng(down.trailing)};
}

PrintableSize printableSize(const platform::DeviceCaps& caps)
{
    const Axis across = axis(caps.physicalOffsetX, caps.physicalWidth, caps.horzRes, caps.dpiX, kMillimetresPerInch);
    const Axis down = axis(caps.physicalOffsetY, caps.physicalHeight, caps.vertRes, caps.dpiY, kMillimetresPerInch);
    // Height comes first to match the field order of PrintableSize.
    return PrintableSize{down.printable, across.printable};
}

QString scaleLabel(double N, const QString& caption, bool wholeCaption)
{
    return QStringLiteral("縮尺= 1/") + platform::CStr(N) + QStringLiteral("    ") +
           (wholeCaption ? caption : caption.left(16));
}

QString bitmapLabel(double N, double viewCX, double viewCY, double spanX, double spanY)
{
    // The floor goes toward negative infinity, so −12.3 is written as −13.
    const auto corner = [](double value) { return platform::CStr(std::floor(value)); };
    return QStringLiteral("Ａ０出力で　概算縮尺= 1/") + platform::CStr(N) +
           QStringLiteral("   左下X = ") + corner(viewCX - spanX / 2) +
           QStringLiteral("   左下Y = ") + corner(viewCY - spanY / 2) +
           QStringLiteral("   右上X = ") + corner(viewCX + spanX / 2) +
           QStringLiteral("   右上Y = ") + corner(viewCY + spanY / 2);
}

QStringList printLines(QStringView text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r')) {
            lines << current;
            current.clear();
            // Whatever follows a CR is skipped, even when it is not an LF. A CR at the very end
            // pushes i past the end, and the final push then adds one empty line.
            ++i;  // the character after a CR (the LF of CR LF) is skipped
            continue;
        }
        current += text[i];
    }
    lines << current;
    return lines;
}

}  // namespace tavelcor::render

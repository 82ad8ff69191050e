// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/sign_file.h"

#include "main/core/site/site_text.h"
#include "platform/core/text/items.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/textfile.h"

#include <QFileInfo>

#include <array>
#include <cmath>

namespace tavelcor {
namespace {

// Width of the side panel over the plot's right part, twips.
constexpr float kSidePanelTwips = 4200.0F;

}  // namespace

// For example, a plot 8400 twips wide showing 1000 units gives m = 500, so left is scaleLeft - 250
// and right is scaleLeft + 500.
SignFileWindow signFileWindowFor(float scaleLeft, float scaleTop, float scaleWidth,
                                 float scaleHeight, float pictureWidthTwips)
{
    // A width of zero or less takes m as 0, so that nothing is divided by zero.
    const float m = pictureWidthTwips > 0.0F ? scaleWidth * kSidePanelTwips / pictureWidthTwips : 0.0F;
    return {scaleLeft - m / 2.0F, scaleTop, scaleLeft + scaleWidth - m, scaleTop + scaleHeight};
}

SignFileRead readSignFile(const QString& path)
{
    platform::TextFileReader in(path);
    const QString fileName = QFileInfo(path).fileName();
    if (!in.isOpen())
        return {sitetext::notOpened(path, fileName), std::nullopt};
    // Items run on across line ends, so a value and its line break count as one separator.
    platform::ItemReader items(in.lines());
    std::array<float, 4> values{};
    for (float& value : values) {
        const std::optional<QString> item = items.readItem();
        // With fewer than four items, readingEnd tells a plain end of the file from a read that
        // failed.
        if (!item)
            return {sitetext::readingEnd(in, fileName), std::nullopt};
        value = static_cast<float>(platform::Val(*item));
        // A double beyond single precision becomes infinite here; the read then counts as Ok, with
        // no window.
        if (!std::isfinite(value))
            return {ReadOutcome::Ok, std::nullopt};  // no window can be made of it
    }
    return {ReadOutcome::Ok, SignFileWindow{values[0], values[1], values[2], values[3]}};
}

WriteResult writeSignFile(const QString& path, const SignFileWindow& window)
{
    platform::TextFileWriter out(path);
    // Written in the order readSignFile reads them back, left, top, right, bottom, one value per
    // line.
    for (const float value : {window.left, window.top, window.right, window.bottom})
        out.writeLine(platform::StrSingle(value));
    return sitetext::commitFile(out, path);
}

}  // namespace tavelcor

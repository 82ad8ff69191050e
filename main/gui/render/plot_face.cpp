// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/plot_face.h"

#include "main/gui/render/redraw_hold.h"
#include "platform/gui/canvas/canvas.h"

#include <QSize>

namespace tavelcor::render {

// Dropping the waiting redraw in the base destructor covers every kind of face; it runs after the
// derived destructor has finished.
PlotFace::~PlotFace()
{
    forgetDeferredRedraw(*this);
}

// The form height is the picture's pixel height times 15, so the form is as tall as the picture:
// 400 pixels give 6000 twips. The buffer starts at 0 by 0 and gets a size only in
// showBlendBuffer(true).
StandalonePlot::StandalonePlot(QSize pixels)
    : mCanvas(std::make_unique<platform::Canvas>(pixels)),
      mBuffer(std::make_unique<platform::Canvas>(QSize(0, 0))),
      mFormHeightTwips(static_cast<double>(pixels.height()) * kTwipsPerPixel),
      mText2(QStringLiteral("1")), mText5(QStringLiteral("10000")), mText15(QStringLiteral("10001")),
      mText16(QStringLiteral("500000"))
{
    // The check-box number is the array index, so every other slot from 0 to 40 stays 0, which
    // reads as unticked.
    for (int n : {8, 10, 12, 13, 14, 15, 16, 17})
        mChecks[static_cast<std::size_t>(n)] = 1;
}

StandalonePlot::~StandalonePlot() = default;

double StandalonePlot::pictureWidthTwips() const
{
    // The size is read from the canvas on each call, so it follows any resize: 800 pixels wide
    // give 12000 twips.
    return static_cast<double>(mCanvas->pixelSize().width()) * kTwipsPerPixel;
}

double StandalonePlot::pictureHeightTwips() const
{
    return static_cast<double>(mCanvas->pixelSize().height()) * kTwipsPerPixel;
}

void StandalonePlot::showBlendBuffer(bool shown)
{
    // Hiding only clears the flag and leaves the buffer's size and contents as they are. Every
    // call with true counts as a showing, even when the buffer is already shown.
    if (shown) {
        mBuffer->setBackColor(mCanvas->BackColor());
        mBuffer->resize(mCanvas->pixelSize());
        mBuffer->setScaleMode(platform::ScaleMode::Pixels);
        ++mBufferShowings;
    }
    mBufferShown = shown;
}

int StandalonePlot::checkValue(int number) const
{
    // Numbers outside 0..40 read 0, just like an unticked box. setCheck drops writes to them.
    return (number >= 0 && number <= kMaxCheck) ? mChecks[static_cast<std::size_t>(number)] : 0;
}

void StandalonePlot::setCheck(int number, int value)
{
    if (number >= 0 && number <= kMaxCheck)
        mChecks[static_cast<std::size_t>(number)] = value;
}

QString StandalonePlot::rangeText(int number) const
{
    // Only these four field numbers have storage. Any other number reads as empty, and
    // setRangeText ignores it.
    switch (number) {
    case 2: return mText2;
    case 5: return mText5;
    case 15: return mText15;
    case 16: return mText16;
    default: return {};
    }
}

void StandalonePlot::setRangeText(int number, const QString& text)
{
    switch (number) {
    case 2: mText2 = text; break;
    case 5: mText5 = text; break;
    case 15: mText15 = text; break;
    case 16: mText16 = text; break;
    default: break;
    }
}

QString StandalonePlot::symbolCaption(int mark) const
{
    // Slot 0 of the 19-entry arrays is never read or written, so marks 1..18 index the arrays
    // directly.
    return (mark >= 1 && mark <= 18) ? mSymbolCaptions[static_cast<std::size_t>(mark)] : QString();
}

std::uint32_t StandalonePlot::symbolColor(int mark) const
{
    return (mark >= 1 && mark <= 18) ? mSymbolColors[static_cast<std::size_t>(mark)] : 0U;
}

void StandalonePlot::setSymbol(int mark, const QString& caption, std::uint32_t color)
{
    if (mark < 1 || mark > 18)
        return;
    mSymbolCaptions[static_cast<std::size_t>(mark)] = caption;
    mSymbolColors[static_cast<std::size_t>(mark)] = color;
}

void StandalonePlot::setPointNameFields(const QString& name, const QString& name2)
{
    mText6 = name;
    mText7 = name2;
}

void StandalonePlot::setGauge(Gauge gauge, int percent)
{
    // The Gauge values 1..4 index the five-slot array directly, so slot 0 stays 0.
    mGauges[static_cast<std::size_t>(gauge)] = percent;
}

}  // namespace tavelcor::render

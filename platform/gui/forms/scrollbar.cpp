// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/scrollbar.h"

#include "platform/gui/forms/dispatch.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace platform {

ScrollBar::ScrollBar(Container& container, QString name, Qt::Orientation orientation)
    : Control(container, std::move(name))
{
    auto* scrollBar = new QScrollBar(orientation, container.clientWidget());
    scrollBar->setTracking(false);  // the value changes when a drag ends; Scroll reports the drag
    // Steps of 1 until SmallChange and LargeChange set others.
    scrollBar->setSingleStep(1);
    scrollBar->setPageStep(1);
    attach(scrollBar);
    // The widget takes the initial range 0..32767 and value 0.
    applyRange();
    // With tracking off, valueChanged comes from arrows, track clicks and the end of a drag;
    // sliderMoved comes during the drag.
    QObject::connect(scrollBar, &QScrollBar::valueChanged, scrollBar, [this] { userChanged(); });
    QObject::connect(scrollBar, &QScrollBar::sliderMoved, scrollBar, [this] { userScrolled(); });
}

QScrollBar* ScrollBar::bar() const
{
    return static_cast<QScrollBar*>(widget());
}

void ScrollBar::applyRange()
{
    QScrollBar* scrollBar = bar();
    const QSignalBlocker blocker(scrollBar);
    // Min above Max inverts the bar: Min 10, Max 0 sets range 0..10 shown the other way.
    const bool reversed = mMin > mMax;
    scrollBar->setRange(std::min(mMin, mMax), std::max(mMin, mMax));
    scrollBar->setInvertedAppearance(reversed);
    scrollBar->setInvertedControls(reversed);
    scrollBar->setValue(mValue);
}

int ScrollBar::Value() const
{
    return mValue;
}

bool ScrollBar::setValue(int value)
{
    // The range check works for either order of Min and Max.
    if (value < std::min(mMin, mMax) || value > std::max(mMin, mMax))
        return false;
    if (value == mValue)
        return true;
    mValue = value;
    {
        // Blocking keeps userChanged from firing Change a second time.
        const QSignalBlocker blocker(bar());
        bar()->setValue(value);
    }
    fire(Change);
    return true;
}

void ScrollBar::setMin(int min)
{
    setLimits(min, mMax);
}

void ScrollBar::setMax(int max)
{
    setLimits(mMin, max);
}

void ScrollBar::setLimits(int min, int max)
{
    mMin = min;
    mMax = max;
    const int before = mValue;
    // Value 50 with setMax(20) becomes 20 and fires Change.
    mValue = std::clamp(mValue, std::min(mMin, mMax), std::max(mMin, mMax));
    applyRange();
    if (mValue != before)
        fire(Change);
}

int ScrollBar::SmallChange() const
{
    return bar()->singleStep();
}

void ScrollBar::setSmallChange(int change)
{
    // A step below 1 becomes 1.
    bar()->setSingleStep(std::max(1, change));
}

int ScrollBar::LargeChange() const
{
    return bar()->pageStep();
}

void ScrollBar::setLargeChange(int change)
{
    bar()->setPageStep(std::max(1, change));
}

void ScrollBar::userChanged()
{
    detail::DeliveryScope delivery;
    const int value = bar()->value();
    // A value already stored, such as one set from code, fires no second Change.
    if (value == mValue)
        return;
    mValue = value;
    fire(Change);
}

void ScrollBar::userScrolled()
{
    detail::DeliveryScope delivery;
    fire(Scroll);
}

HScrollBar::HScrollBar(Container& container, QString name)
    : ScrollBar(container, std::move(name), Qt::Horizontal)
{
}

}  // namespace platform

// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/timer.h"

#include "platform/gui/forms/dispatch.h"
#include "platform/gui/forms/form.h"

#include <QTimer>

namespace platform {

namespace {

// The upper bound of Interval; setInterval refuses anything above it.
constexpr int kLongestInterval = 65535;

}  // namespace

TimerControl::TimerControl(Container& container, QString name)
    : ControlBase(container.containerForm(), std::move(name)), mTimer(std::make_unique<QTimer>())
{
    mTimer->setTimerType(Qt::PreciseTimer);
    // The timer itself is the connection's context, so the connection goes away with it.
    QObject::connect(mTimer.get(), &QTimer::timeout, mTimer.get(), [this] { tick(); });
}

TimerControl::~TimerControl() = default;

bool TimerControl::setInterval(int milliseconds)
{
    // A refused value leaves both the interval and any running count unchanged.
    if (milliseconds < 0 || milliseconds > kLongestInterval)
        return false;
    mInterval = milliseconds;
    restart();
    return true;
}

void TimerControl::setEnabled(bool enabled)
{
    mEnabled = enabled;
    restart();
}

bool TimerControl::isRunning() const
{
    return mTimer->isActive();
}

void TimerControl::restart()
{
    // Stopping first makes every call start the count again from zero. An interval of 0, disabled,
    // or an unloaded form leaves it stopped.
    mTimer->stop();
    if (mEnabled && mInterval > 0 && !mStopped)
        mTimer->start(mInterval);
}

void TimerControl::formUnloading()
{
    // The latch keeps later setEnabled or setInterval calls from starting the timer again.
    mStopped = true;
    mTimer->stop();
}

void TimerControl::tick()
{
    detail::DeliveryScope delivery;
    detail::raise(&form(), Timer);
}

}  // namespace platform

// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "gps/core/track.h"

#include <cmath>

namespace orbela {

// Each array holds kCapacity + 1 elements because index 0 is never used for a point.
Track::Track()
    : mX(kCapacity + 1, 0.0), mY(kCapacity + 1, 0.0), mH(kCapacity + 1, 0.0f),
      mTime(kCapacity + 1)
{
}

Track::Added Track::add(double x, double y, float h, const QString& time)
{
    // Point 32001 becomes point 1 and overwrites it; the later points stay in the arrays.
    ++mCount;
    if (mCount > kCapacity)
        mCount = 1;
    mX[mCount] = x;
    mY[mCount] = y;
    mH[mCount] = h;
    mTime[mCount] = time;
    // The first point, and the first point after a wrap, are kept without a distance check.
    if (mCount <= 1)
        return Added::Kept;
    // For example, previous (0, 0) and new (3, 4) give d = 5, so the point is kept.
    const double dx = x - mX[mCount - 1];
    const double dy = y - mY[mCount - 1];
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < kMinStep || d > kMaxStep) {
        // Lowering the count drops the point; its values stay in the arrays past the count.
        --mCount;
        return Added::Dropped;
    }
    // For example, a kept point with count 2000 asks for a track file.
    return mCount % kFileEvery == 0 ? Added::KeptWriteFile : Added::Kept;
}

void LogBox::append(const QString& line)
{
    ++mLogLine;
    // The boxes scroll up by one, and the new line goes into box 9.
    if (mLogLine > kLines - 1) {
        for (int i = 1; i < kLines; ++i)
            mLines[i - 1] = mLines[i];
        mLogLine = kLines - 1;
    }
    mLines[mLogLine] = line;
}

void LogBox::setLine(int index, const QString& text)
{
    if (index >= 0 && index < kLines)
        mLines[index] = text;
}

}  // namespace orbela

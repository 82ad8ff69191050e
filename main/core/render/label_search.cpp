// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/render/label_search.h"

namespace tavelcor::render {

LabelRing labelRingFor(double centrePX, double centrePY, double spanX, double spanY) noexcept
{
    LabelRing r;
    // E.g. spanX 300 gives a step of 10 m and a top edge 150 m north of the centre.
    r.step = spanX / 30.0;
    r.top = centrePX + spanX / 2.0;
    r.bottom = centrePX - spanX / 2.0;
    r.left = centrePY - spanY / 2.0;
    r.right = centrePY + spanY / 2.0;
    return r;
}

}  // namespace tavelcor::render

// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// The region codes of the shared tables' coordinates and of free positions
// against the shared view record, as the drawers, the pointer handlers and
// the exports test them.  No window: the view comes from the shared tables.

#include "main/render/view_window.h"

namespace tavelcor::render {

/// The shared view record as a window.
ViewWindow currentView() noexcept;

/// Region code 1..9 of coordinate i (absolute ZahyoX, ZahyoY) against the
/// window 1.2 times the view (5 = inside).  A number outside 0..500000 gives
/// 0, which no caller takes for inside and which never rejects a segment.
int hantei(int i);
/// The same against the view itself.
int hantei6(int i);
/// The same for a free absolute position against a window just inside the view.
int Hantei3(double X, double Y);

}  // namespace tavelcor::render

namespace tavelcor {
using render::hantei;
using render::hantei2;
using render::Hantei3;
using render::Hantei4;
using render::hantei6;
}  // namespace tavelcor

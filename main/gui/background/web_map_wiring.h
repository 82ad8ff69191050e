// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// The main window's three web-map buttons bound to their commands
// (web_maps.h).

namespace tavelcor {

class Plot;

/// Wires the three buttons.
void wireWebMaps(Plot& window);

}  // namespace tavelcor

// SPDX-License-Identifier: LicenseRef-Tavelcor
// The label point of a parcel: where its number (and its attribute rows) is
// printed on the plot and written by the exports.
//
// Start-up places the label point of every parcel once the plot coordinates
// are set; a SIMA text taken from the clipboard places those of the parcels
// it reads, so that a parcel's number never stands where the parcel it
// replaced stood.
#pragma once

namespace tavelcor {

// The label point of every parcel first..KakuchiCount (open figures
// included), as single-precision plot coordinates in KakuchiLabelX/Y: the
// centroid when the parcel's outline winds round it (359 < |angle| < 361);
// else the midpoint of the two vertices nearest the centroid when that lies
// inside; else the midpoint of the nearest vertex and the vertex before it in
// the list (after it, when it is the first). A parcel without vertices keeps
// the centroid (0, 0). Vertex slots and numbers outside their tables are
// passed over. Reads ZahyoPX/ZahyoPY: they must be set first.
void placeParcelLabels(int first = 1);

}  // namespace tavelcor

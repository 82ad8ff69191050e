// SPDX-License-Identifier: LicenseRef-Tavelcor
// The parcel attribute file 画地属性.txt of a site folder: one parcel per
// line, comma-separated: the parcel's name, then attribute columns 2, 3, ...
// of KakuchiAttr (column 1 holds the name). CP932, CR LF. Its name is
// matched without regard to case ("画地属性.TXT" is the same file).
#pragma once

#include "main/core/site/site_file_result.h"

#include <QString>

namespace platform {
class ByteSink;
}  // namespace platform

namespace tavelcor {

// Reads folder's attribute file into KakuchiAttr. Each line is split at every
// comma; field 1 is trimmed; every parcel 1..KakuchiCount whose name with
// each "V1" removed equals field 1 gets fields 1..k in columns 1..k (column 1
// the trimmed name; at most 40 columns, later fields have no column and are
// dropped; columns after k keep what they held). Lines that match no parcel
// and empty lines are passed over. Linear in the size of the file and the
// parcel table. Missing when the folder holds no such file; StopProgram,
// after a message naming it, when the file is there but cannot be opened or
// its reading fails part-way.
ReadOutcome readParcelAttributes(const QString& folder);

// True when the attribute file at path, read as readParcelAttributes reads
// it for the parcels as they are now, gives parcels 1..KakuchiCount exactly
// the attributes KakuchiAttr holds, every column: a parcel the file does not
// name has none, lines that name no parcel and fields past the table's
// columns do not count, and so neither do the number of fields of a line
// (an empty field and a missing one both read as nothing) or blanks around a
// name. No file at path gives no attributes. False when the file is there
// but cannot be read whole. Nothing is shown; the tables do not change.
bool parcelAttributesReadAs(const QString& path);

// Writes folder's attribute file, but only when the folder holds none yet
// (an existing file is never replaced: Skipped) and some parcel has an
// attribute row (column 1 not empty; else Skipped). One line per parcel
// 1..KakuchiCount: the parcel's name with each "V1" removed (the form the
// reader matches), then columns 2..7, and further up to the last column (at
// most 40) that holds text in any parcel, so no column is lost. Commas in the
// texts become "_" and line breaks blanks; nothing is trimmed. Written
// atomically.
WriteResult writeParcelAttributes(const QString& folder);

// Writes folder's attribute file whether or not the folder holds one: the
// lines writeParcelAttributes writes, or none (an empty file, which reads as
// no attributes) when no parcel has an attribute row. For a folder whose
// file is another site's, which the site replaces. Written atomically.
WriteResult replaceParcelAttributes(const QString& folder);

// The lines writeParcelAttributes writes into a folder without the file,
// given to out instead of a file (to compare them with a file,
// platform::TextFileComparison); false, giving nothing, when no parcel has
// an attribute row.
bool produceParcelAttributes(platform::ByteSink& out);

}  // namespace tavelcor

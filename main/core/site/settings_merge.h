// SPDX-License-Identifier: LicenseRef-Tavelcor
// What a run changed in a settings file merged into the site's file as it
// is: the road back from a copy that lacks the file (road_back.h).
// The run holds defaults for whatever the copy lacked, so only the values
// it changed since it opened the copy are written; everything else of the
// site's file stays byte for byte, lines this program does not know
// included.
//
// Each merge takes three byte strings: the site's file as it is now
// (outside bytes, any form), and the file as this program's writer gave it
// right after the run read the copy (asRead) and as it gives it now (now),
// one CR LF line each, in CP932. Pure: no file is touched.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tavelcor::settingsmerge {

/// A settings file of one value per line read by position (tavelcor.jkn,
/// HAIKEI.JKN, LINEWID.JKN): value i of the site's file is its i-th item,
/// items separated by line ends or by commas outside double quotes. Each
/// value i where now differs from asRead replaces item i of site (the rest
/// of its line as it was); a site's file too short for it gets the run's
/// lines from its end up to the last value changed. All else of site is
/// kept byte for byte.
QByteArray mergedValues(QByteArrayView site, QByteArrayView asRead, QByteArrayView now);

/// COLSELECT.JKN: four flags per colour in the run's form; a site's file of
/// 50 values or fewer is the older form of three flags per colour (without
/// the hand-stroke flag). Changes to the first three flags of a colour go
/// into the older form in place; a changed hand-stroke flag, which that
/// form cannot hold, turns the file into the four-flag form, the site's
/// flags kept and the run's hand-stroke flags added.
QByteArray mergedColorSelect(QByteArrayView site, QByteArrayView asRead, QByteArrayView now);

/// The parcel attribute file: lines keyed by their first field (the
/// parcel's name, blanks around it not counted). Each parcel whose
/// attributes differ between asRead and now (empty fields at a line's end
/// not counted; a parcel not in asRead has none) has its line of site
/// replaced by the run's line, or the run's line added at the end when site
/// has none of that name. Lines of other parcels stay byte for byte; a
/// parcel the run no longer has leaves its line in site.
QByteArray mergedParcelRows(QByteArrayView site, QByteArrayView asRead, QByteArrayView now);

/// The merge of the site file `fileName` (a name of site_files.h, letter
/// case ignored): the parcel attribute file, COLSELECT.JKN, or any other by
/// position.
QByteArray mergedSiteFile(const QString& fileName, QByteArrayView site, QByteArrayView asRead,
                          QByteArrayView now);

}  // namespace tavelcor::settingsmerge

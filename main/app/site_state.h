// SPDX-License-Identifier: LicenseRef-Tavelcor
// The open site as its files would hold it, digested, and what the run
// noted of it: whether the site holds edits that its files do not, and
// whether its coordinates were written since they changed. The save, the
// hour folders and the session copies all ask it; it writes nothing.
//
// When the site counts as saved: as far as its files hold it. Start-up
// notes the site as it read it; a save that wrote every file notes it
// again, its coordinates only as ZAHYO.SIM holds them: coordinates the user
// chose not to write (No to the save's question) stay unsaved. What differs
// from the state noted is unsaved (siteHasUnsavedEdits), so that a close
// whose copy cannot be made asks before it ends (shutdown.h), and each copy
// notes whether it holds work at risk (own_copies.h).
#pragma once

#include "main/core/site/site_files.h"

#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>

namespace tavelcor {

/// The site as a copy would hold it, each part digested once, so that a
/// backup takes every digest it needs from one reading of the tables: each
/// data file as its writer would write it now (as a session copy's
/// comparison makes it, session_copy.h; a DAT file's changes with every change of its table that the file
/// shows, ZAHYO.SIM's with the coordinates and parcels, free and temporary
/// coordinates left out, sima_file.h), and the display settings. The tables
/// change only as a save would change them (commas taken out of the point
/// names).
struct SiteDigests {
    std::array<std::size_t, sitefiles::kDataFileCount> files{};  // as sitefiles::dataFiles()
    std::size_t displaySettings = 0;

    /// The digest of the data file `name`.
    std::size_t of(const char16_t* name) const;
    /// The digest of ZAHYO.SIM.
    std::size_t coordinates() const;
    /// The site's as a whole; its coordinates' part `coordinates` when
    /// given.
    std::size_t state(std::optional<std::size_t> coordinates = std::nullopt) const;
};
SiteDigests siteDigests();

/// siteDigests().state(): a digest of the site as a copy would hold it.
std::size_t siteStateDigest();

/// A digest of ZAHYO.SIM as its writer would write it now.
std::size_t coordinatesDigest();

/// Notes that the file of the run's coordinates (coordinatesFileOfRun,
/// app_context.h) holds them as they are now: start-up once it has read
/// them, a save once it wrote ZAHYO.SIM (PlotRunState::writtenCoordinates).
void noteCoordinatesWritten();

/// True when the coordinates differ from those their file was last noted
/// to hold (noteCoordinatesWritten), or none were noted: coordinates added
/// or changed since they were last written. Temporary coordinates alone
/// never make them differ: ZAHYO.SIM never holds them.
bool coordinatesUnwritten();

/// Notes the site as its files hold it now (start-up once it has read a
/// site, a save): the whole site as it is, but the coordinates as last
/// noted written (PlotRunState::savedState) and the data files `unwritten`
/// (by name: files the run could not read, which the save kept as they
/// are) as holding none of the run's rows. True when that is all the run
/// holds: nothing is left unsaved.
bool noteSiteStateSaved(const QStringList& unwritten = {});

/// Notes the site as start-up read it (after noteSiteStateSaved): the files
/// a save writes as the run's writers gave them then (workFilesAsRead).
void noteSiteAsRead();

/// True once the run holds the site otherwise than start-up read it: a
/// data file (a table, the coordinates and parcels, the parcel attributes),
/// tavelcor.jkn or a display settings file would be written otherwise now,
/// whether or not that was saved since. False for a run that only looked
/// (also one that changed something back as it was); true where start-up
/// noted nothing.
bool siteChangedSinceRead();

/// The work files (workFileNames, site_files_held.h) that a save writes now
/// as the run read them at start-up: nothing of them changed in the run,
/// as the last noteSiteStateSaved found the tables. Empty where start-up
/// noted nothing.
QStringList workFilesAsRead();

/// True when the run's table of the DAT file `name` (any letter case) holds
/// rows that a save would write: the rows of that file the run has.
bool tableHoldsRows(const QString& name);

/// True when the site holds edits that its files do not hold as last noted
/// (noteSiteStateSaved), wherever its folder went; true when nothing was
/// noted; true while changes to a file that the copy the run was opened
/// from lacked are not yet in the site (opened_copy.h). Used where the saved files cannot be compared (their folder gone).
bool siteHasUnsavedEdits();
/// The same, with the site digested already.
bool siteHasUnsavedEdits(const SiteDigests& digests);

}  // namespace tavelcor

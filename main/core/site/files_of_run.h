// SPDX-License-Identifier: LicenseRef-Tavelcor
// The site's data files that are this run's: the files the readers read the
// site from and the files the writers wrote it into. Files are told apart as
// platform::isSameFile has it (a folder reached through a link is that
// folder, a name matches in any letter case), so a file is this run's however
// its path is spelt, and a path spelt through a link and ".." is not taken
// for a file it only looks like.
//
// What a file holds of the run:
// - Rows: a DAT file whose rows the readers took into the tables, any data
//   file a writer wrote (a save, an hour backup, a session copy), and the
//   SIMA file start-up read the coordinates from.
// - Read: a DAT file the readers opened and took no row from (blank lines,
//   rows too short to take, blank texts): it holds nothing of the site.
// - Kept: a DAT file start-up could not read whole (a row its reader
//   refuses), which the user chose to open the site without: it holds the
//   site's rows the run does not have, so no writer of the run writes it
//   (dat_files.h); it stays as it is for the user to mend.
//
// Two rules rest on this:
// - An empty table writes no rows; a file of it that holds Rows of the run
//   is emptied, so that the rows the run took away (a text added, saved
//   and undone) do not come back; any other file stays as it is (dat_files.h).
//   The save and the hour backups both write through those writers.
// - A data file that holds something and is no file of the run is another
//   site's (isAnotherSitesFile): the save asks before it writes into its
//   folder, and a workbook reload leaves such a ZAHYO.SIM as it is.
#pragma once

#include <QString>
#include <QStringList>

namespace tavelcor {

enum class RunFile {
    Read,  // opened by a reader, no row taken
    Rows,  // rows read or written by this run
    Kept,  // refused by its reader; the site opened without it; never written
};

/// Notes that the file at path is this run's, as `held` says; a file once
/// noted with Rows keeps them, and one noted Kept stays Kept. A path whose
/// folder does not exist is not noted.
void noteFileOfRun(const QString& path, RunFile held);

/// Notes every DAT file folder holds (POINT.DAT, LINE.DAT, TEGAKI.DAT,
/// TEXT.DAT, in any letter case) as holding rows of this run: a folder the
/// run built whole aside and put in place (an hour folder), or one whose
/// site the user chose to replace with the run's, whose files the writers
/// then write or empty.
void noteDatFilesOfRun(const QString& folder);

/// True when the file at path holds rows of this run (Rows above).
bool holdsRowsOfRun(const QString& path);

/// True when the file at path is one the run keeps as it is (Kept above):
/// no writer writes it.
bool isKeptAsItIs(const QString& path);

/// The DAT files of folder (by their names as sitefiles names them) that
/// the run keeps as they are.
QStringList filesKeptAsTheyAre(const QString& folder);

/// Every file the run keeps as it is, wherever it lies, by its path.
QStringList keptFilesOfRun();

/// True when the file at path is this run's at all (Read, Rows or Kept).
bool isFileOfRun(const QString& path);

/// True when the file at path is another site's: it is there, holds
/// something (is not empty) and is no file of this run.
bool isAnotherSitesFile(const QString& path);

}  // namespace tavelcor

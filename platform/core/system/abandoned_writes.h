// SPDX-License-Identifier: LicenseRef-Tavelcor
// The temporary files that writers killed before their commit left in a
// folder (a save cut short by a kill, a crash or a power cut), and their
// removal.
//
// Such a file has the hidden name of an AsideFile
// (platform/core/text/aside_file.h), ".<file's name>.<12 letters and
// digits>.writing", and holds what its writer had written: up to a whole
// data file of a site. Its writer held it locked for as long as it lived;
// a killed process's lock is gone with it. Whether its writer has ended is
// judged as the places of killed builders are (staged_folder.h):
// - on this machine, by its lock: a file that no live writer holds was left
//   behind (on a local disk only this machine's programs write);
// - where another machine may be writing (a network share, where a lock may
//   hold only on the machine that took it) or the file system has no locks,
//   by its age: it goes once it has not changed for a day by the file
//   system's own clock (StagedFolder::quietAsAnEndedBuilder), so that a
//   writer on a slow link, or suspended with its laptop for hours, keeps
//   its file.
// A file of another account (one this account cannot open) stays, as does
// anything that is not a regular file, and every name that is not such a
// name of one of the files the caller names: a user's own "LINE.DAT.old" or
// "LINE.DAT.240501" is never touched.
#pragma once

#include <QString>

#include <functional>

namespace platform {

/// Removes from folder the temporary files of the files named fileName for
/// which isTarget(fileName) holds (the bare name, as asideFileTarget()
/// gives it) whose writers are known to have ended (see above). A folder
/// that cannot be read removes nothing.
void removeAbandonedWrites(const QString& folder, const std::function<bool(const QString& fileName)>& isTarget);

}  // namespace platform

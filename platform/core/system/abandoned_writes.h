// SPDX-License-Identifier: LicenseRef-Tavelcor
// The temporary files that writers killed before their commit left in a
// folder (a save cut short by a kill, a crash or a power cut), and their
// removal.
//
// Such a file has the hidden name of an AsideFile
// (platform/core/text/aside_file.h), ".<file's name>.<12 letters and
// digits>.writing", and holds what its writer had written: up to a whole
// data file of a site. Its writer held it locked for as long as it lived;
// a killed process's lock is gone with it. But a lock seen free here does
// not tell that the writer has ended: a folder of this machine's own disk
// may be shared out (Samba, an NFS server, sshfs), and a colleague's save
// writing into it through the server holds its lock on the colleague's
// machine, where flock here cannot see it. So a file goes only once no
// live writer can still be writing it:
// - a file that a writer of this machine holds locked stays, however long
//   ago it last changed;
// - on this machine's disk, a file that no writer here holds goes once it
//   has not changed for fifteen minutes by the file system's own clock (a
//   writer at work changes its file with every write, and writes a site's
//   largest file in well under a minute);
// - where another machine may be writing directly (a network share, where
//   a lock may hold only on the machine that took it) or the file system
//   has no locks, it goes once it has not changed for a day by the file
//   system's own clock (StagedFolder::quietAsAnEndedBuilder), so that a
//   writer on a slow link, or suspended with its laptop for hours, keeps
//   its file.
// The file system's clock is read from a file made in the folder for it
// (StagedFolder::unchangedFor), not from this machine's wall clock, which
// may be far from a server's or set wrong: a clock ahead makes no fresh
// file look old. Only where no file can be made there is the wall clock
// taken.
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

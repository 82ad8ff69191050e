// SPDX-License-Identifier: LicenseRef-Tavelcor
// A folder built aside and put in place whole.
//
// Each builder works in a place of its own inside the target's parent
// folder: a hidden folder ".build-<id>" with a lock file ".build-<id>.lock"
// beside it. The lock file is made first and holds, before the folder is
// made, the record of who builds there: the machine and the process
// (builder_record.h). The builder also holds the file locked (flock) for as
// long as it lives, which earlier versions go by. It builds the target's
// contents in path(); place() then puts them in place with one rename: a
// target that does not exist yet appears whole, an existing one is exchanged
// with the new contents in one step. Where the file system cannot exchange
// (network shares, an overlay's lower layer), the old target steps aside
// into the builder's place, under a name that keeps the target's name, just
// before the new one takes its name; when that fails the old one goes back.
// A rename onto a folder with contents fails on a local disk with
// ENOTEMPTY; sshfs answers EPERM there and an SMB server may answer EACCES,
// which count the same while a folder stands at that name.
// So a target is only ever replaced by a complete one, however many programs
// build the same target at once, and a builder cut short never leaves a
// half-built target.
//
// The builder's place goes when the object goes. A builder that is killed
// leaves its place behind: removeAbandoned() of any later builder in that
// parent removes a place only when it knows that its builder has ended. A
// builder of the same machine is judged by its process: the place goes at
// the next sweep once that process has ended. A builder of another machine
// cannot be asked, nor can its lock be trusted (on sshfs, or NFS and SMB
// mounts without a lock service shared between machines, a lock holds only
// on the machine that took it): its place goes once nothing in it has
// changed for a day, by the file system's own clock (a file the sweep makes
// there), never the sweeping machine's. A place whose record cannot be read
// (one of an earlier version, or one whose builder is writing it at that
// moment) is judged as one of another machine, and so is any place built
// or swept in a sandbox whose /proc numbers processes otherwise than the
// sandbox does (no process id can be looked up there). A builder on a slow
// link or suspended with its laptop thus keeps its place.
//
// A target that a killed builder had moved aside and not yet replaced is
// the only copy of it: the sweep puts it back first, and keeps the place
// whenever it cannot. Once the builder's contents have taken the target's
// name, what its place holds aside is no longer the only copy of anything
// and is never put back: a later builder may have moved the placed target
// aside in turn.
//
// Where the file system has no locks at all (flock fails with ENOLCK or
// EOPNOTSUPP, as on some network shares), a builder works in its place
// without the lock; the sweep judges its place as any other.
//
// Several user accounts on one shared site folder: each account's places
// belong to it (the lock file readable and writable by that account only,
// the place's folder open to it alone), so a builder of another account
// cannot read, lock or empty them. They count as at work and stay until a
// builder of their own account sweeps that parent; a target one of them had
// moved aside comes back only then.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform {

class StagedFolder {
public:
    /// Makes the builder's place in parent (an existing folder). ready() is
    /// false when it could not be made; failure() then says why.
    explicit StagedFolder(const QString& parent);
    /// Removes the builder's place with whatever is left in it.
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    bool ready() const { return mLock >= 0; }
    /// The empty folder to build the contents in.
    const QString& path() const { return mContents; }

    /// Puts the contents built in path() in place as target, a folder of the
    /// same parent, replacing an existing target whole. False when that
    /// failed: the target is then as it was, and failure() says why (when
    /// even the old target could not be put back, the place keeps it for a
    /// later sweep, and failure() says that too). Placed means the folder
    /// that holds the target was synced after the rename as well; a failure
    /// of that sync is false too, with the new target standing. Call once.
    bool place(const QString& target);

    /// Why the place could not be made or the contents not be placed, in
    /// the system's words.
    const QString& failure() const { return mFailure; }

    /// Removes the places in parent that builders left behind when they
    /// ended before finishing, after putting back a target that one of them
    /// had moved aside; the places of builders still at work, and of those
    /// not known to have ended, stay (see the top of this file).
    static void removeAbandoned(const QString& parent);
    /// The same for a caller that has listed parent already: names are its
    /// entries (hidden ones included); other entries are passed over.
    static void removeAbandoned(const QString& parent, const QStringList& names);
    /// True when name, an entry of a parent folder, belongs to a place (its
    /// folder, its lock file, or the file a sweep reads the clock from):
    /// the entries removeAbandoned() looks at.
    static bool isPlaceEntry(const QString& name);
    /// True when path (in parent) has not changed for as long as a place of
    /// another machine must stay quiet before it goes (a day), by the file
    /// system's own clock, read in parent as the sweeps read it; by this
    /// machine's clock where no file can be made there. False when path
    /// cannot be looked at.
    static bool quietAsAnEndedBuilder(const QString& parent, const QString& path);
    /// True when path (in parent) has not changed for secs or more, by the
    /// file system's own clock read in parent as the sweeps read it; by this
    /// machine's clock where no file can be made there. False when path
    /// cannot be looked at, or is gone.
    static bool unchangedFor(const QString& parent, const QString& path, qint64 secs);

private:
    bool fail(const QString& reason);
    bool makePlace(const QString& parent, QString& reason);
    enum class Step { Placed, Again, Failed };
    Step placeAside(const QByteArray& built, const QString& target);

    QString mPlace;          // parent/.build-<id>
    QString mLockPath;       // parent/.build-<id>.lock
    QString mContents;       // mPlace/new
    QString mAside;          // the old target while this place holds its only copy
    int mLock = -1;          // the lock file with the record, locked unless the file system has no locks
    bool mCanExchange = true;
    QString mFailure;
};

}  // namespace platform

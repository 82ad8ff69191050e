// SPDX-License-Identifier: LicenseRef-Tavelcor
// A folder built aside and put in place whole.
//
// Each builder works in a place of its own inside the target's parent
// folder: a hidden folder ".build-<id>" with a lock file ".build-<id>.lock"
// beside it, which the builder holds locked (flock) for as long as it lives.
// It builds the target's contents in path(); place() then puts them in place
// with one rename: a target that does not exist yet appears whole, an
// existing one is exchanged with the new contents in one step (where the
// file system cannot exchange, it is moved aside into the builder's place
// just before the new one takes its name, and moved back if that fails). So
// a target is only ever replaced by a complete one, however many programs
// build the same target at once, and a builder cut short never leaves a
// half-built target.
//
// The builder's place goes when the object goes. A builder that is killed
// leaves its place behind with its lock released (the system releases the
// locks of an ended process): removeAbandoned() of any later builder in that
// parent removes it, and leaves alone the places of builders still at work.
#pragma once

#include <QString>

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
    /// failed: the target is then as it was, and failure() says why. Call
    /// once.
    bool place(const QString& target);

    /// Why the place could not be made or the contents not be placed, in
    /// the system's words.
    const QString& failure() const { return mFailure; }

    /// Removes the places in parent that builders left behind when they
    /// ended before finishing; the places of builders still at work stay.
    static void removeAbandoned(const QString& parent);

private:
    bool fail(const QString& reason);

    QString mPlace;     // parent/.build-<id>
    QString mLockPath;  // parent/.build-<id>.lock
    QString mContents;  // mPlace/new
    int mLock = -1;     // the locked lock file
    QString mFailure;
};

}  // namespace platform

// SPDX-License-Identifier: LicenseRef-Tavelcor
// A file written aside and put in place by one rename: what the atomic
// writers (TextFileWriter, platform::copyFile, platform::writeFileAtomically)
// write into.
//
// The new contents go to a temporary file in the target's folder, and
// commit() gives them the target's name in one step: the target is only
// ever the old file or the whole new one. Where the file system can make a
// file without a name (O_TMPFILE: the local disks), the temporary file has
// none until the commit links it in, and a writer that is killed leaves
// nothing behind. Elsewhere (network shares, FAT and exFAT sticks, most
// FUSE file systems) it is made under a hidden name of its own beside the
// target:
//     .<target's name>.<12 lower-case letters and digits>.writing
// and a writer that is killed leaves it there (a whole LINE.DAT of a large
// site). So that such a file can be told from one that a writer is still
// writing (another program on the same folder, on this machine or another),
// the writer holds its file locked (flock) for its whole life, with a name
// or without; the sweep of abandoned_writes.h (platform/core/system)
// removes only files of that name that no live writer of this machine
// holds and that have not changed for a while (a writer of another machine
// may hold its lock where this one cannot see it). Where the file system
// has no locks, the file is written unlocked and the sweep goes by its age
// alone.
//
// As QSaveFile, which the writers used before: a target that is a link is
// written through it (the link stays, the file it names is replaced); an
// existing target keeps its permissions, a new one gets 0666 less the
// umask; a folder of the target's name, or an existing target this account
// may not write, refuses the writer at once.
#pragma once

#include <QFile>
#include <QString>
#include <QStringView>

namespace platform {

class AsideFile {
public:
    /// Makes the temporary file for the target path. isOpen() is false
    /// when that failed; failure() then says why.
    explicit AsideFile(const QString& path);
    /// Discards a file not committed.
    ~AsideFile();
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    bool isOpen() const { return mFd >= 0; }
    /// The temporary file, open for writing while isOpen().
    QFile& device() { return mDevice; }
    /// The file the commit replaces: the target, or the file a link at the
    /// target's path names.
    const QString& target() const { return mTarget; }
    /// Why the file could not be made or put in place, in the system's
    /// words; empty until then.
    const QString& failure() const { return mFailure; }

    /// Gives the file up: the temporary file goes now, the target stays.
    void discard();

    /// Puts the file in place as the target, replacing an existing one in
    /// one step. The caller has written everything out and synced it
    /// (finishWriting, file_failure.h). False when that failed: the target
    /// is as it was, the temporary file is gone, and failure() says why.
    /// Call once.
    [[nodiscard]] bool commit();

private:
    bool makeUnnamed(const QString& folder, unsigned mode);
    bool makeNamed(unsigned mode);
    bool linkIntoPlace();
    bool renameIntoPlace();
    void removeTemporary();
    void closeFile();
    bool fail(int error);

    QString mTarget;
    QString mTemporary;  // the temporary file's name; empty while it has none
    QFile mDevice;
    int mFd = -1;        // the temporary file, locked unless the file system has no locks
    QString mFailure;
};

/// True when the name path itself (a link there is not followed) still
/// names the file open as fd: a sweep that found a temporary file unlocked
/// may have removed its name in the meantime.
bool stillNamed(int fd, const QString& path);

/// The bare name of the file whose temporary file a writer of this kind
/// names `entryName` (".LINE.DAT.0a1b2c3d4e5f.writing" gives "LINE.DAT");
/// empty when entryName is not such a name.
QString asideFileTarget(QStringView entryName);

}  // namespace platform

// SPDX-License-Identifier: LicenseRef-Tavelcor
// Why a file call failed, in the system's words.
//
// Qt names no reason when a write stops part-way: the system call wrote some
// bytes and then refused the rest (a full disk, a file-size limit), Qt
// returns the short count and leaves its error text empty, which it shows as
// "Unknown error". The system's error number still tells the reason. Clear
// it right before the call (FileCall), and ask right after the call failed,
// before anything else runs.
#pragma once

#include <QString>

class QFileDevice;

namespace platform {

/// Clears the system's error number for one file call; reason() then names
/// what that call left.
class FileCall {
public:
    FileCall();

    /// The system's text for the error number the call left (as Qt words
    /// the reasons it does give), else the device's own error text.
    QString reason(const QFileDevice& file) const;
    /// The system's text for the error number the call left; empty when
    /// the call left none.
    QString reason() const;
};

/// Finishes the writing of file (open for writing, its contents written):
/// hands Qt's buffer to the system, syncs the data to the disk and asks for
/// the errors that closing the file would report. Network file systems
/// often report a full quota or a lost server only there, and QSaveFile's
/// commit() passes over both. Empty when all held; else the system's
/// reason, and the write has failed. A file system that cannot sync (a
/// special file) is no failure.
QString finishWriting(QFileDevice& file);

/// Syncs the folder that holds path (a file or folder just given its name
/// by a rename), so that the new name, not the old entry, is there after a
/// power cut: the rename itself is only in memory until its folder is
/// written out. Empty when that held, or where the file system cannot sync
/// a folder (EINVAL, EROFS, EOPNOTSUPP and the like; a folder that cannot be
/// opened for it); else the system's reason (EIO), and the name may not
/// outlast a power cut.
QString syncFolderOf(const QString& path);

/// A failure told to the user: firstLine, then on lines of their own the
/// file that could not be written and the system's reason (a read-only
/// folder, a full disk), each when known.
QString failureMessage(QString firstLine, const QString& path, const QString& reason);

}  // namespace platform

// SPDX-License-Identifier: LicenseRef-Tavelcor
// What a set of files holds, as one short value: the same bytes under the
// same names give the same digest on any machine, in any run and whatever
// times the files carry, so that a file only touched, or a folder copied
// back without its times, reads as unchanged, and any byte changed, a file
// added or a file taken away reads as changed.
//
// A file's digest is the SHA-256 of its bytes in lower-case hexadecimal,
// kNoFile for a file that is not there. A set's digest is the SHA-256, in
// lower-case hexadecimal, of each file in the order given as its name in
// UTF-8, a NUL, its file digest and a LF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace platform {

/// The file digest of a file that is not there.
inline constexpr char kNoFile[] = "-";

/// The digest of the bytes of the file at path; kNoFile when there is no
/// file there; empty when it is there but could not be read whole.
QByteArray fileContentDigest(const QString& path);

/// A quick digest of the bytes of the file at path, for telling whether a
/// file still holds the bytes it held when the digest was taken, where a
/// SHA-256 of a full-size site would cost more than writing it: 128 bits
/// in lower-case hexadecimal (32 digits), the same for the same bytes on
/// any machine and in any run; other bytes give another digest but for a
/// chance too small to matter where nobody makes files to collide. Not a
/// cryptographic hash: not for anything an adversary may choose. kNoFile
/// for a file that is not there; empty when it is there but could not be
/// read whole.
QByteArray fileQuickDigest(const QString& path);

/// The same quick digest of bytes held in memory.
QByteArray quickDigest(QByteArrayView bytes);

/// What digest gives of the file at path while it lies as stamp (fileStamp,
/// files.h) says: taken only where the file's stamp equals stamp, and kept
/// only where it still does once taken (a file changed while it was read
/// may not be what was read). Empty where the file changed, or where
/// digest gives nothing.
QByteArray digestWhileStampHolds(const QString& path, const QByteArray& stamp,
                                 const std::function<QByteArray(const QString&)>& digest = fileContentDigest);

/// The digest of the files given by their names and file digests, in the
/// order given; empty when one of them is (a file not read).
QByteArray contentDigest(const std::vector<std::pair<QString, QByteArray>>& files);

/// The digest of the files of folder under names (each matched in any
/// letter case, and named in the digest as given here).
QByteArray folderContentDigest(const QString& folder, const QStringList& names);

}  // namespace platform

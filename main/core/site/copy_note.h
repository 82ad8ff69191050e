// SPDX-License-Identifier: LicenseRef-Tavelcor
// The note a copy of a site keeps about itself: the hidden file ".TVXCOPY"
// in each hour folder and session copy of the backups. It names the site
// the copy was made of and the run that wrote it, and says whether the copy
// holds work of that site that none of the site's files held when it was
// written. What the notes
// decide (which copies are said at start-up, set aside or written over) is
// said in main/app/earlier_backups.h.
//
// The file, UTF-8 (file names may hold any character; "%", CR and LF in a
// value are written "%25", "%0D" and "%0A"), lines ended by CR LF:
//   TVXCOPY
//   site=<the bare name of the file the site was read from or saved to>
//   run=<the id of the run that wrote it>
//   work=unsaved | held
// A reader takes a note only whole: the first line exactly so, the three
// keys once each, a bare name (no "/", no NUL), one of the two words, at most
// kCopyNoteLimit bytes in all, valid UTF-8 and escapes; lines of other keys are
// passed over (a later version may add some). Anything else is no note.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tavelcor {

inline constexpr char16_t kCopyNoteName[] = u".TVXCOPY";
/// A note longer than this is none: a site file's name is far shorter.
inline constexpr qsizetype kCopyNoteLimit = 4096;

struct CopyNote {
    /// The bare name of the file the site was read from (its sign file, a
    /// SIMA, map XML or format-2000 file) or that a save wrote its sign
    /// file to; empty for the map-only view.
    QString siteFile;
    /// The run that wrote the note, an id of its own.
    QString run;
    /// True: the copy holds work that the site's files did not hold when it
    /// was written ("unsaved"); false: they held it ("held").
    bool unsavedWork = false;

    bool operator==(const CopyNote&) const = default;
};

/// The note's bytes as above.
QByteArray copyNoteBytes(const CopyNote& note);

/// The note that bytes hold; nullopt when they hold none (see above).
std::optional<CopyNote> parseCopyNote(QByteArrayView bytes);

/// True when the note names the site file siteFile: the same bare name in
/// any letter case, as the site's files are matched.
bool namesSiteFile(const CopyNote& note, const QString& siteFile);

}  // namespace tavelcor

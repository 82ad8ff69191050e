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
//   builder=<the process of that run: its builder record, builder_record.h>
// A reader takes a note only whole: the first line exactly so, the three
// first keys once each, a bare name (no "/", no NUL), one of the two words,
// at most kCopyNoteLimit bytes in all, valid UTF-8 and escapes; the builder
// at most once (a note without it, of the version before, names no
// process); lines of other keys are passed over (a later version may add
// some). Anything else is no note.
//
// Which site a note names: the files that read one folder's site data
// (ZAHYO.SIM, the DAT files, the attribute file) are one site, whichever of
// them a run was opened from: every sign file of the folder (TAVELCOR.TVX, or
// a sign file a save wrote under another name) and its ZAHYO.SIM. A SIMA,
// map XML or format-2000 file of another name is a site of its own.
//
// Beside the day folders, the hidden file ".TVXLOOK" in the site folder
// bounds the look at the copies when a site is opened: for each site of the
// folder that was opened, the first day whose day folder may still hold a
// copy of that site at risk, or one whose run may still be open; no older
// day folder is read. Same escapes and line ends:
//   TVXLOOK
//   <yyyymmdd> <the bare name of the site's file>
// It is only a bound: a line that does not read (cut short, of a later
// version, a name given twice: the first counts) is passed over, and a
// site without a line is looked at from the day of its file. Bytes beyond
// kCopyLookLimit, or without the heading, hold no line.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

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
    /// The builder record of the run's process (platform::thisBuilderRecord),
    /// so that a later run can tell whether that run may still be open;
    /// empty in a note of the version before.
    QByteArray builder;

    bool operator==(const CopyNote&) const = default;
};

/// The note's bytes as above.
QByteArray copyNoteBytes(const CopyNote& note);

/// The note that bytes hold; nullopt when they hold none (see above).
std::optional<CopyNote> parseCopyNote(QByteArrayView bytes);

inline constexpr char16_t kCopyLookName[] = u".TVXLOOK";
/// A look file longer than this holds no line: far more sites than any
/// folder holds fit in it.
inline constexpr qsizetype kCopyLookLimit = 256 * 1024;

struct CopyLookLine {
    QString siteFile;  // as a note's site
    QDate from;        // the first day folder to read

    bool operator==(const CopyLookLine&) const = default;
};

/// The look file's bytes as above.
QByteArray copyLookBytes(const std::vector<CopyLookLine>& lines);

/// The lines that bytes hold (see above), in their order.
std::vector<CopyLookLine> parseCopyLook(QByteArrayView bytes);

/// True when the two bare names are files of one site (above): the same
/// name in any letter case, as the site's files are matched, or two files
/// that read the folder's own site data.
bool namesOneSite(const QString& siteFile, const QString& other);

/// True when the note names the site of siteFile (namesOneSite).
bool namesSiteFile(const CopyNote& note, const QString& siteFile);

}  // namespace tavelcor

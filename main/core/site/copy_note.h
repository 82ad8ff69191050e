// SPDX-License-Identifier: LicenseRef-Tavelcor
// The note a copy of a site keeps about itself: the hidden file ".TVXCOPY"
// in each hour folder and session copy of the backups. It names the site
// the copy was made of and the run that wrote it, and says whether the copy
// holds work of that site that none of the site's files held when it was
// written. What the notes
// decide (which copies are said at start-up, set aside or written over) is
// said in main/app/copy_places.h and the rooms of the copies it names.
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
// A note says also, where known, which copy of its run it is (seq, counted
// by the run from 1 with every note it writes, so that a later copy of one
// run has a greater number whatever the clocks said) and the site's sign
// file as the run last read or saved it (sign: platform::fileStamp), so
// that the road back can tell whether the site was saved since, and what
// the site's files held then (files: the digest of the files a save of the
// site writes, platform::folderContentDigest over sitefiles::savedFiles, or
// kUnknownSiteFiles where one of them changed between the run's read or
// save and the digest):
//   seq=<decimal>
//   sign=<stamp>
//   files=<digest> | unknown
// Each at most once; a note without them (of an earlier version) has none
// of them, one without files= only the sign file's stamp. A copy made by a
// run opened from another copy of its site names that copy by its run and
// seq, both at most once and together:
//   fromrun=<the opened copy's run>
//   fromseq=<the opened copy's seq>
// What the site's files held as the run last read or saved them, file by
// file (each file the road back writes whole, sitefiles::workFileNames():
// not the sign file, which holds only the view, nor the catalogues), so
// that the road back can tell which of them were saved since and when:
//   held=<digest> <name>     (platform::fileContentDigest, or "unknown"
//                             where the run cannot tell; once per name)
// A run on a copy whose note does not say what the site's files held (one
// of an earlier version) notes the copy's own files in their place, and
// says so, once:
//   untold=yes
// The DAT files of the site that the run could not read and kept as they
// are (files_of_run.h), whose rows this copy lacks, once, the names
// separated by blanks, none after the "=" where it kept none; a note
// without the key (of an earlier version) does not say:
//   kept=<name> <name> ...
// A run on a copy whose note does not say (nor whose chain says) which
// files were kept passes that on: its note either has no kept= or, where
// the run kept files of its own, names those and says that the rest is
// not known, once (a note with it and no kept= is none):
//   keptuntold=yes
//
// The register of the runs at risk: the hidden folder ".TVXRISK" in a site
// folder holds one small file per run whose copies in that folder's day
// folders may hold work at risk, named after its run (runAtRiskFileName),
// as editors keep one recovery file per open document. Same escapes and
// line ends:
//   TVXRISK
//   site=<the bare name of the file of the run's site, as in its notes>
//   run=<the run's id>
//   builder=<the run's process, as in its notes>      (at most once)
//   day=<yyyymmdd>                                     (a day folder of its
//                                                       copies; any number)
//   place=TVXBAK<yyyymmdd>/<copy>[/TVXBAK<yyyymmdd>/<copy>...]
//                                  (a copy of the site, below the site
//                                   folder, whose own day folders hold the
//                                   run's copies; any number, once each)
// A reader takes such a file only whole, as a note; the file
// "ALL-COPIES-READ" beside them says that a start has read every day folder
// of the site folder, and the registers within its copies, for the copies
// at risk that programs without the register, or with one in each copy,
// left. What the register decides is said in
// main/app/copy_places.h and the rooms of the copies it names.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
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
    /// Which copy of its run this is: the run's count of the notes it wrote
    /// (a later copy of one run has a greater one); 0 in a note of an
    /// earlier version.
    qint64 seq = 0;
    /// The site's sign file as the run last read or saved it
    /// (platform::fileStamp); empty when it had none or the note does not say.
    QByteArray siteSign{};
    /// What the site's files held as the run last read or saved them (their
    /// digest, or kUnknownSiteFiles); empty when the note does not say.
    QByteArray siteFiles{};
    /// For a run opened from a copy of its site: that copy's run and seq
    /// (its work is in this copy too); empty and 0 for any other run.
    QString fromRun{};
    qint64 fromSeq = 0;
    /// What each file of the site held as the run last read or saved it,
    /// by name (held=, above); empty when the note does not say.
    std::vector<std::pair<QString, QByteArray>> heldFiles{};
    /// True when heldFiles are the files of the copy the run was opened
    /// from, standing in for what the site held, which its note did not say.
    bool heldUntold = false;
    /// The DAT files of the site that the run kept as they are, unread;
    /// nullopt when the note does not say.
    std::optional<QStringList> keptFiles{};
    /// True when keptFiles names only the files kept by the runs of a chain
    /// of copies one of which did not say: the others are not known.
    bool keptUntold = false;

    /// True when the note says whole which files were kept: the road back
    /// takes no other file of the site for one kept.
    bool saysWhatWasKept() const { return keptFiles.has_value() && !keptUntold; }

    bool operator==(const CopyNote&) const = default;
};

/// The files= of a run that cannot tell what the site's files held when it
/// last read or saved them.
inline constexpr char kUnknownSiteFiles[] = "unknown";

/// The note's bytes as above.
QByteArray copyNoteBytes(const CopyNote& note);

/// The note that bytes hold; nullopt when they hold none (see above).
std::optional<CopyNote> parseCopyNote(QByteArrayView bytes);

inline constexpr char16_t kRiskFolderName[] = u".TVXRISK";
/// The mark of a register whose start read every day folder and every copy
/// in them; the mark an earlier version wrote (kDaysOnlyReadName), which did
/// not look into the copies, is read as none and goes.
inline constexpr char16_t kAllCopiesReadName[] = u"ALL-COPIES-READ";
inline constexpr char16_t kDaysOnlyReadName[] = u"ALL-DAYS-READ";
/// A register file longer than this is none: years of day folders fit in it.
inline constexpr qsizetype kRunAtRiskLimit = 64 * 1024;

/// A run whose copies may hold work at risk, as the register holds it.
struct RunAtRisk {
    QString siteFile;            // as a note's site
    QString run;                 // as a note's run
    QByteArray builder;          // as a note's builder
    std::vector<QDate> days;     // the day folders of its copies, in order, once each
    /// Where its day folders lie: the site folder itself when empty, else
    /// each of these copies of the site (paths below the site folder), in
    /// which an earlier version kept the copies of a run opened from them.
    QStringList places{};

    bool operator==(const RunAtRisk&) const = default;
};

/// The register file's bytes as above, its days in order and once each.
QByteArray runAtRiskBytes(const RunAtRisk& run);

/// The run that bytes hold; nullopt when they hold none (as a note).
std::optional<RunAtRisk> parseRunAtRisk(QByteArrayView bytes);

/// The name of the register file of the run `run`: a digest of its id, so
/// that any id gives a plain file name of its own.
QString runAtRiskFileName(const QString& run);

/// True when name is the name of a register file (runAtRiskFileName).
bool isRunAtRiskFileName(const QString& name);

/// The last road back into a site folder: the file "GIVEN-BACK" in its
/// register folder names the copy taken back by its run and seq (and, for a
/// copy without a seq, its folder) and, for each file the road back wrote
/// as the copy held it (the run had changed nothing of it), the file's
/// stamp right after (platform::fileStamp), a digest of the bytes it held
/// then (platform::fileQuickDigest) and the stamp of the copy's own file,
/// so that the road back from a copy that holds that one does not take
/// those files, still so, for another program's save (main/app/road_back.h):
/// a file only touched since still holds its bytes, whatever happened to
/// the times or to the copy given back; one written anew since holds what
/// was given back where it holds, as its reader reads it, what the copy's
/// file holds while the copy is still as it was given back. (Records of the
/// version before have no content=; those of an earlier build hold work=
/// instead, what each file held as its reader read it, workDigest in
/// site_files_held.h, which is read but no longer written.) Same escapes
/// and line ends as a note:
///   TVXGIVEN
///   run=<the copy's run>
///   seq=<the copy's seq>           (at most once; none for a copy without)
///   copy=<the copy's folder below the site folder>
///   file=<stamp> <name>           (once per name; any number)
///   content=<digest> <name>       (the file's bytes; once per name)
///   copyfile=<stamp> <name>       (the copy's own file; once per name)
///   work=<digest> <name>          (as read; an earlier build's; once per name)
/// A reader takes it only whole, as a note.
inline constexpr char16_t kGivenBackName[] = u"GIVEN-BACK";
inline constexpr qsizetype kGivenBackLimit = 16 * 1024;

struct GivenBack {
    QString run;
    qint64 seq = 0;
    QString copy;
    std::vector<std::pair<QString, QByteArray>> files;
    std::vector<std::pair<QString, QByteArray>> copyFiles{};
    std::vector<std::pair<QString, QByteArray>> contents{};
    std::vector<std::pair<QString, QByteArray>> works{};

    bool operator==(const GivenBack&) const = default;
};

QByteArray givenBackBytes(const GivenBack& given);
std::optional<GivenBack> parseGivenBack(QByteArrayView bytes);

/// True when the two bare names are files of one site (above): the same
/// name in any letter case, as the site's files are matched, or two files
/// that read the folder's own site data.
bool namesOneSite(const QString& siteFile, const QString& other);

/// True when the note names the site of siteFile (namesOneSite).
bool namesSiteFile(const CopyNote& note, const QString& siteFile);

}  // namespace tavelcor

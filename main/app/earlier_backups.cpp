// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/earlier_backups.h"

#include "main/app/app_context.h"
#include "main/app/backup.h"
#include "main/app/session_copy.h"
#include "main/core/site/site_files.h"
#include "main/core/state/program_state.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/builder_record.h"
#include "platform/core/system/files.h"
#include "platform/core/system/staged_folder.h"
#include "platform/core/text/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <tuple>
#include <vector>

namespace tavelcor {

namespace {

const QString kKeptPrefix = QStringLiteral("EARLIER-");
const QString kSessionPrefix = QStringLiteral("SESSION-");
const QString kNoteName = QString::fromUtf16(kCopyNoteName);
const QString kLookName = QString::fromUtf16(kCopyLookName);
const QString kDayPrefix = QStringLiteral("TVXBAK");

// Names tried for one hour's folder, "<hour>", "<hour>-2", ...: as many as
// sites could share one folder in any real office, and then some.
constexpr int kHourNamesTried = 100;

// The look file's line of a site moves on only by more than this many
// days: an ordinary start reads a few day folders and writes nothing in the
// site folder, and no start reads more than these beyond what it must.
constexpr qint64 kLookSlackDays = 7;

using SeenCopy = PlotRunState::SeenCopy;

QString notePath(const QString& folder)
{
    return folder + u'/' + kNoteName;
}

// A copy's note as read: the note, or none; `unread` when a note is there
// but could not be read (a share that fails now), which is not the same as
// no note at all.
struct NoteRead {
    std::optional<CopyNote> note;
    bool unread = false;
};

NoteRead readNoteOf(const QString& folder)
{
    QFile file(notePath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, file.exists()};
    const QByteArray bytes = file.read(kCopyNoteLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, true};
    return {parseCopyNote(bytes), false};
}

// The note of the copy at folder; nullopt when it has none that reads.
std::optional<CopyNote> readCopyNote(const QString& folder)
{
    return readNoteOf(folder).note;
}

bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// True for an hour folder's name: the hour (one or two digits), perhaps
// followed by "-" and the number of a further folder of that hour.
bool isHourFolderName(QStringView name)
{
    const qsizetype dash = name.indexOf(u'-');
    const QStringView hour = dash < 0 ? name : name.first(dash);
    return hour.size() <= 2 && isDigits(hour) && (dash < 0 || isDigits(name.sliced(dash + 1)));
}

// The second of its day that a copy's name gives: an hour folder's hour
// ("9", "9-2"), a session copy's time ("SESSION-091500"), either as
// EARLIER-<name>; -1 for any other name.
int secondOfTheDay(QStringView name)
{
    if (name.startsWith(kKeptPrefix))
        name = name.sliced(kKeptPrefix.size());
    if (isHourFolderName(name)) {
        const qsizetype dash = name.indexOf(u'-');
        return (dash < 0 ? name : name.first(dash)).toInt() * 3600;
    }
    if (name.startsWith(kSessionPrefix)) {
        const QTime time = QTime::fromString(name.sliced(kSessionPrefix.size()).left(6).toString(),
                                             QStringLiteral("HHmmss"));
        return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : -1;
    }
    return -1;
}

bool isCopyName(const QString& name)
{
    return isHourFolderName(name) || name.startsWith(kKeptPrefix) || name.startsWith(kSessionPrefix);
}

QString runIdOfRun()
{
    QString& id = plotRunState().runId;
    if (id.isEmpty())
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return id;
}

bool isThisSites(const CopyNote& note)
{
    return namesSiteFile(note, plotRunState().siteFile);
}

bool isThisRuns(const CopyNote& note)
{
    return !plotRunState().runId.isEmpty() && note.run == plotRunState().runId;
}

// True when the run that wrote the copy at folder, not this one, may still
// be open, as the places of builders are judged (staged_folder.h): a process
// of this machine by its process, one of another machine (or one whose
// process cannot be looked up here) once its note has not changed for a
// day. A note without the process (of the version before) is of an ended
// run, and so is one of this very process under another run: a process
// holds one run at a time.
bool runMayBeOpen(const CopyNote& note, const QString& folder)
{
    if (note.builder.isEmpty() || note.builder == platform::thisBuilderRecord())
        return false;
    switch (platform::judgeBuilder(note.builder)) {
    case platform::BuilderSeen::AtWork:
        return true;
    case platform::BuilderSeen::Ended:
        return false;
    case platform::BuilderSeen::Unknown:
        break;
    }
    return !platform::StagedFolder::quietAsAnEndedBuilder(QFileInfo(folder).path(), notePath(folder));
}

// The day of a day folder's name; invalid for any other name.
QDate dayOfFolder(const QString& name)
{
    if (!isDayFolderName(name))
        return {};
    return QDate::fromString(name.sliced(kDayPrefix.size()), QStringLiteral("yyyyMMdd"));
}

QDate earlierOf(const QDate& a, const QDate& b)
{
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return std::min(a, b);
}

// ---- the look file ----------------------------------------------------------------------

QString lookPath(const QString& siteFolder)
{
    return QDir::cleanPath(siteFolder) + u'/' + kLookName;
}

std::vector<CopyLookLine> readLook(const QString& siteFolder)
{
    QFile file(lookPath(siteFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseCopyLook(file.read(kCopyLookLimit + 1));
}

// The line of the look file for site; invalid when it has none.
QDate lookLineOf(const QString& siteFolder, const QString& siteFile)
{
    for (const CopyLookLine& line : readLook(siteFolder)) {
        if (namesOneSite(line.siteFile, siteFile))
            return line.from;
    }
    return {};
}

// The first day folder the look reads for site: its line of the look file;
// without one, the day before the site's files last changed (the earliest
// of its file and, for a folder's own site, its sign file and ZAHYO.SIM), or
// before today where that is earlier (the day folders are named by the
// clock of the programs that made them, the files' times by the file
// system's); invalid (every day folder) when that cannot be told.
QDate lookFrom(const QString& siteFolder, const QString& siteFile, const QDate& today)
{
    if (const QDate line = lookLineOf(siteFolder, siteFile); line.isValid())
        return line;
    QStringList files{siteFile};
    if (namesOneSite(siteFile, sitefiles::name(sitefiles::kSign)))
        files << sitefiles::name(sitefiles::kSign) << sitefiles::name(sitefiles::kZahyoSim);
    QDate earliest;
    for (const QString& name : std::as_const(files)) {
        const std::optional<QDateTime> changed = platform::lastModified(platform::findFileNoCase(siteFolder, name));
        if (changed)
            earliest = earlierOf(earliest, changed->date());
    }
    if (!earliest.isValid() || siteFile.isEmpty())
        return {};
    return std::min(earliest, today).addDays(-1);
}

// Notes in the look file that no day folder before `from` need be read for
// site: where the site has no line yet and `keeps` (a copy before today
// must be looked at again), or where it moves the look on by more than
// kLookSlackDays from `read` (the day it read from; invalid: every day
// folder). A file that cannot be written leaves the look reading more next
// time, nothing worse.
void noteLookFrom(const QString& siteFolder, const QString& siteFile, const QDate& read, const QDate& from,
                  bool keeps)
{
    const bool noLine = !lookLineOf(siteFolder, siteFile).isValid();
    if (!(noLine && keeps) && read.isValid() && read.daysTo(from) <= kLookSlackDays)
        return;
    std::vector<CopyLookLine> lines = readLook(siteFolder);
    std::erase_if(lines, [&siteFile](const CopyLookLine& line) { return namesOneSite(line.siteFile, siteFile); });
    lines.push_back({siteFile, from});
    platform::TextFileWriter writer(lookPath(siteFolder), platform::TextEncoding::Utf8);
    writer.writeBytes(copyLookBytes(lines));
    static_cast<void>(writer.commit());
}

// ---- the copies of a site ---------------------------------------------------------------

struct NotedCopy {
    QString folder;
    CopyNote note;
    QDateTime written;  // when its note was written
    QDate day;          // the day of its day folder
};

// What a look at the day folders found: the copies of this site that hold
// work at risk and whose run has ended, and the first day that must be
// read again at the next look (a copy of a run that may still be open, a
// day folder or note that could not be read).
struct LookResult {
    std::vector<NotedCopy> atRisk;
    QDate keepFrom;
};

// The day folders of the site's backups from `from` on (all when from is
// invalid), the newest first, with their days; none when the site folder
// cannot be read now.
std::optional<std::vector<std::pair<QString, QDate>>> dayFoldersFrom(const QDate& from)
{
    const QString site = QDir::cleanPath(SiteFolder);
    std::optional<QStringList> names = platform::listFolderEntries(site);
    if (!names)
        return std::nullopt;
    std::vector<std::pair<QString, QDate>> days;
    for (const QString& name : *names) {
        const QDate day = dayOfFolder(name);
        if (day.isValid() && (!from.isValid() || day >= from) && QFileInfo(site + u'/' + name).isDir())
            days.emplace_back(site + u'/' + name, day);
    }
    std::sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return days;
}

void lookInto(const QString& dayFolder, const QDate& day, LookResult& found)
{
    const std::optional<QStringList> names = platform::listFolderEntries(dayFolder);
    if (!names) {
        found.keepFrom = earlierOf(found.keepFrom, day);
        return;
    }
    for (const QString& name : *names) {
        if (!isCopyName(name))
            continue;
        const QString folder = dayFolder + u'/' + name;
        const NoteRead read = readNoteOf(folder);
        if (read.unread)
            found.keepFrom = earlierOf(found.keepFrom, day);
        if (!read.note || !isThisSites(*read.note) || isThisRuns(*read.note))
            continue;
        if (runMayBeOpen(*read.note, folder)) {
            found.keepFrom = earlierOf(found.keepFrom, day);
            continue;
        }
        if (read.note->unsavedWork)
            found.atRisk.push_back({folder, *read.note, QFileInfo(notePath(folder)).lastModified(), day});
    }
}

// Sets the hour folder aside as EARLIER-<its name> (a free name of that).
WriteResult setAside(const QString& hourFolder)
{
    const QFileInfo hour(hourFolder);
    return moveFolderToFreeName(hourFolder, hour.path() + u'/' + kKeptPrefix + hour.fileName());
}

// True when folder holds no entry at all (hidden ones included).
bool holdsNothing(const QString& folder)
{
    const std::optional<QStringList> entries = platform::listFolderEntries(folder);
    return entries && entries->isEmpty();
}

// Notes the copy at folder "held", where its note is still `note`; false
// when it is not (moved, written over) or cannot be written.
bool noteHeld(const QString& folder, const CopyNote& note)
{
    if (readCopyNote(folder) != note)
        return false;
    CopyNote held = note;
    held.unsavedWork = false;
    return !writeCopyNote(folder, held).failed();
}

}  // namespace

CopyNote copyNoteOfRun()
{
    return {plotRunState().siteFile, runIdOfRun(), siteHasUnsavedEdits(), platform::thisBuilderRecord()};
}

WriteResult writeCopyNote(const QString& folder, const CopyNote& note)
{
    const QString path = notePath(folder);
    platform::TextFileWriter writer(path, platform::TextEncoding::Utf8);
    writer.writeBytes(copyNoteBytes(note));
    if (!writer.commit())
        return {WriteOutcome::Failed, path, writer.errorString()};
    return {WriteOutcome::Written, path, {}};
}

void rememberCopyOfRun(const QString& folder, const CopyNote& note)
{
    QStringList& atRisk = plotRunState().copiesAtRisk;
    if (note.unsavedWork && !atRisk.contains(folder))
        atRisk << folder;
}

void noteWorkHeld(const QString& holding)
{
    QStringList& atRisk = plotRunState().copiesAtRisk;
    QStringList left;
    for (const QString& folder : std::as_const(atRisk)) {
        const std::optional<CopyNote> note = readCopyNote(folder);
        // A copy moved away, or written over by another run since, is no
        // longer this run's to note.
        if (!note || !note->unsavedWork || !isThisRuns(*note))
            continue;
        if (folder == holding || !noteHeld(folder, *note))
            left << folder;
    }
    atRisk = left;
}

void noteSavedWorkHeld()
{
    noteWorkHeld();
    PlotRunState& run = plotRunState();
    // A named copy whose note could not be written stays named; one that
    // is no longer as it was named (moved, written over) is another's now.
    std::erase_if(run.copiesNamed, [](const SeenCopy& copy) {
        return noteHeld(copy.folder, copy.note) || readCopyNote(copy.folder) != copy.note;
    });
    const bool allHeld = run.copiesNamed.empty();
    if (run.openedCopy) {
        noteHeld(run.openedCopy->folder, run.openedCopy->note);
        run.openedCopy.reset();
    }
    // The site looked at holds no copy at risk before today but the
    // copies of runs that may still be open: later looks start there.
    if (allHeld && !run.lookedFolder.isEmpty()) {
        const QDate today = currentDateTime().date();
        noteLookFrom(run.lookedFolder, run.lookedSite, lookFrom(run.lookedFolder, run.lookedSite, today),
                     earlierOf(run.lookKeepsFrom, today.addDays(-1)), run.lookKeepsFrom.isValid());
    }
}

void noteCopyOpened()
{
    PlotRunState& run = plotRunState();
    run.openedCopy.reset();
    run.copyOrigin.clear();
    const QString folder = QDir::cleanPath(SiteFolder);
    if (SiteFolder.isEmpty())
        return;
    const std::optional<CopyNote> note = readCopyNote(folder);
    const QFileInfo day(QFileInfo(folder).path());
    if (!note || !isDayFolderName(day.fileName()))
        return;
    run.openedCopy = SeenCopy{folder, *note};
    // Only a sign file's run held the folder's whole site (its tables with
    // its coordinates): a run through the folder's ZAHYO.SIM held its
    // coordinates alone, and its copy is no road back over the site's
    // tables.
    if (note->siteFile.endsWith(QStringLiteral(".TVX"), Qt::CaseInsensitive))
        run.copyOrigin = day.path() + u'/';
}

bool isSiteOfOpenedCopy(const QString& folder)
{
    const QString& origin = plotRunState().copyOrigin;
    const QString sign = sitefiles::name(sitefiles::kSign);
    return !origin.isEmpty() && platform::isSameFile(QDir::cleanPath(folder) + u'/' + sign, origin + sign);
}

HourFolderChoice hourFolderForBackup(const QDateTime& when)
{
    const QString hour = backupHourFolder(when);
    const QString& last = plotRunState().backedUpHour;
    for (int n = 1; n <= kHourNamesTried; ++n) {
        const QString folder = n == 1 ? hour : hour + u'-' + QString::number(n);
        if (!platform::folderExists(folder))
            return {folder, false, {}};
        const std::optional<CopyNote> note = readCopyNote(folder);
        if (!note) {
            // This run's last hour folder that lost its note (its files
            // taken away meanwhile) is still this run's, to be completed;
            // any other without a note is nobody's.
            const bool empty = holdsNothing(folder);
            if (folder == last || empty)
                return {folder, folder == last && !empty, {}};
            continue;
        }
        if (!isThisSites(*note))
            continue;
        // This run's own: written into when its last backup went there,
        // else (an earlier hour of this run) built anew over it.
        if (isThisRuns(*note))
            return {folder, folder == last, {}};
        // Another run's that may still be open is that run's to write,
        // whatever this run's last backup wrote there before it took over.
        if (runMayBeOpen(*note, folder))
            continue;
        if (note->unsavedWork) {
            if (WriteResult kept = setAside(folder); kept.failed())
                return {folder, false, kept};
        }
        return {folder, false, {}};
    }
    return {hour, false, {WriteOutcome::Failed, hour, qt_error_string(EEXIST)}};
}

void sayWhereEarlierWorkLies()
{
    PlotRunState& run = plotRunState();
    run.copiesNamed.clear();
    run.lookedFolder.clear();
    run.lookedSite.clear();
    run.lookKeepsFrom = {};
    if (SiteFolder.isEmpty())
        return;
    const QDate today = currentDateTime().date();
    const QDate from = lookFrom(SiteFolder, run.siteFile, today);
    const auto days = dayFoldersFrom(from);
    if (!days)
        return;
    LookResult found;
    for (const auto& [dayFolder, day] : *days)
        lookInto(dayFolder, day, found);
    run.lookedFolder = SiteFolder;
    run.lookedSite = run.siteFile;
    run.lookKeepsFrom = found.keepFrom;

    std::sort(found.atRisk.begin(), found.atRisk.end(), [](const NotedCopy& a, const NotedCopy& b) {
        // Notes written within one tick of the file system's clock: by the
        // day, then by the time their names give.
        const auto order = [](const NotedCopy& copy) {
            return std::tuple(copy.written, copy.day, secondOfTheDay(QFileInfo(copy.folder).fileName()), copy.folder);
        };
        return order(a) > order(b);
    });
    QDate keepFrom = found.keepFrom;
    QString places;
    for (const NotedCopy& copy : found.atRisk) {
        QString place = copy.folder;
        if (isHourFolderName(QFileInfo(place).fileName())) {
            if (const WriteResult kept = setAside(place); !kept.failed())
                place = kept.path;
        }
        run.copiesNamed.push_back({place, copy.note});
        keepFrom = earlierOf(keepFrom, copy.day);
        places += u'\n' + place;
    }
    noteLookFrom(SiteFolder, run.siteFile, from, earlierOf(keepFrom, today.addDays(-1)), keepFrom.isValid());
    if (!places.isEmpty())
        platform::MsgBox(QStringLiteral("保存されていない作業が残っています") + places);
}

}  // namespace tavelcor

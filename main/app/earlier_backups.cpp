// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/earlier_backups.h"

#include "main/app/app_context.h"
#include "main/app/backup.h"
#include "main/app/road_back.h"
#include "main/app/session_copy.h"
#include "main/core/site/site_files.h"
#include "main/core/site/files_of_run.h"
#include "main/core/site/site_files_held.h"
#include "main/core/state/program_state.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/builder_record.h"
#include "platform/core/system/content_digest.h"
#include "platform/core/system/files.h"
#include "platform/core/system/staged_folder.h"
#include "platform/core/text/file_failure.h"
#include "platform/core/text/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace tavelcor {

namespace {

const QString kKeptPrefix = QStringLiteral("EARLIER-");
const QString kSessionPrefix = QStringLiteral("SESSION-");
const QString kNoteName = QString::fromUtf16(kCopyNoteName);
const QString kRiskFolder = QString::fromUtf16(kRiskFolderName);
const QString kAllCopiesRead = QString::fromUtf16(kAllCopiesReadName);
const QString kDaysOnlyRead = QString::fromUtf16(kDaysOnlyReadName);
const QString kDayPrefix = QStringLiteral("TVXBAK");

// Names tried for one hour's folder, "<hour>", "<hour>-2", ...: as many as
// sites could share one folder in any real office, and then some.
constexpr int kHourNamesTried = 100;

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

}  // namespace

// The note of the copy at folder; nullopt when it has none that reads.
std::optional<CopyNote> readCopyNote(const QString& folder)
{
    return readNoteOf(folder).note;
}

namespace {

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

bool isThisRuns(const CopyNote& note)
{
    return !plotRunState().runId.isEmpty() && note.run == plotRunState().runId;
}

// Whether the run whose process `builder` names has ended, as far as the
// process tells (earlier_backups.h says how): nullopt where only the age of
// what the run wrote can tell (another host, another process space).
std::optional<bool> endedByItsProcess(const QByteArray& builder)
{
    if (builder.isEmpty() || builder == processRecordOfRun())
        return true;
    switch (platform::judgeRun(builder)) {
    case platform::BuilderSeen::AtWork:
        return false;
    case platform::BuilderSeen::Ended:
        return true;
    case platform::BuilderSeen::Unknown:
        break;
    }
    return std::nullopt;
}

// True when the run that wrote the copy at folder, not this one, may still
// be open: by its process, else until its note has not changed for a day.
bool runMayBeOpen(const CopyNote& note, const QString& folder)
{
    if (const std::optional<bool> ended = endedByItsProcess(note.builder))
        return !*ended;
    return !platform::StagedFolder::quietAsAnEndedBuilder(QFileInfo(folder).path(), notePath(folder));
}

// The day of a day folder's name; invalid for any other name.
QDate dayOfFolder(const QString& name)
{
    if (!isDayFolderName(name))
        return {};
    return QDate::fromString(name.sliced(kDayPrefix.size()), QStringLiteral("yyyyMMdd"));
}

QString dayFolderOf(const QString& siteFolder, const QDate& day)
{
    return siteFolder + u'/' + kDayPrefix + day.toString(QStringLiteral("yyyyMMdd"));
}

// The site folder a copy at folder lies in (folder/../..), as its register
// is kept.
QString siteFolderOfCopy(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(QFileInfo(folder).path()).path());
}

}  // namespace

SiteOfCopy outermostSiteOf(const QString& copy, const CopyNote& note)
{
    SiteOfCopy site{siteFolderOfCopy(copy), note.siteFile};
    for (int depth = 0; depth < kDeepestCopy; ++depth) {
        if (!isDayFolderName(QFileInfo(QFileInfo(site.folder).path()).fileName()))
            break;
        const std::optional<CopyNote> enclosing = readCopyNote(site.folder);
        if (!enclosing)
            break;
        site = {siteFolderOfCopy(site.folder), enclosing->siteFile};
    }
    return site;
}

namespace {

// The file this run's notes name as their site.
QString siteFileOfCopies()
{
    if (const SeenCopy* copy = copyWorkedOn())
        return outermostSiteOf(copy->folder, copy->note).siteFile;
    return plotRunState().siteFile;
}

bool isThisSites(const CopyNote& note)
{
    return namesSiteFile(note, siteFileOfCopies());
}

// ---- the register of runs at risk ------------------------------------------------------

QString registerFolder(const QString& siteFolder)
{
    return QDir::cleanPath(siteFolder) + u'/' + kRiskFolder;
}

}  // namespace

QString registerFilePath(const QString& siteFolder, const QString& name)
{
    return registerFolder(siteFolder) + u'/' + name;
}

namespace {

QString runFilePath(const QString& siteFolder, const QString& run)
{
    return registerFolder(siteFolder) + u'/' + runAtRiskFileName(run);
}

// The register as read: its runs with their files, whether it says that
// every day folder was read, and the files that do not read; `unread` when
// it is there but could not be listed now.
struct RegisterRead {
    std::vector<std::pair<QString, RunAtRisk>> runs;
    bool allDaysRead = false;
    QStringList notRead;
    bool unread = false;
};

// The run a register file at path names; nullopt where it cannot be read
// or does not read as one.
std::optional<RunAtRisk> readRunFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseRunAtRisk(file.read(kRunAtRiskLimit + 1));
}

RegisterRead readRegister(const QString& siteFolder)
{
    RegisterRead read;
    const QString folder = registerFolder(siteFolder);
    if (!QFileInfo::exists(folder))
        return read;
    const std::optional<QStringList> names = platform::listFolderEntries(folder);
    if (!names) {
        read.unread = true;
        return read;
    }
    for (const QString& name : *names) {
        if (name == kAllCopiesRead) {
            read.allDaysRead = true;
            continue;
        }
        // Files being written beside their place have names of their own.
        if (!isRunAtRiskFileName(name))
            continue;
        const QString path = folder + u'/' + name;
        const std::optional<RunAtRisk> run = readRunFile(path);
        if (run && runAtRiskFileName(run->run) == name)
            read.runs.emplace_back(path, *run);
        else if (QFileInfo::exists(path))
            read.notRead << path;
    }
    return read;
}

}  // namespace

// Writes bytes as the file `name` of the site folder's register, the
// register made when missing (its site folder is not made). Written, or
// Failed with the file and the system's reason.
WriteResult writeRegisterFile(const QString& siteFolder, const QString& name, const QByteArray& bytes)
{
    const QString folder = registerFolder(siteFolder);
    if (const platform::FileCall making; !QDir().mkdir(folder) && !platform::folderExists(folder))
        return {WriteOutcome::Failed, folder, making.reason()};
    const QString path = folder + u'/' + name;
    platform::TextFileWriter writer(path, platform::TextEncoding::Utf8);
    writer.writeBytes(bytes);
    if (!writer.commit())
        return {WriteOutcome::Failed, path, writer.errorString()};
    return {WriteOutcome::Written, path, {}};
}

namespace {

WriteResult writeRunFile(const QString& siteFolder, const RunAtRisk& run)
{
    return writeRegisterFile(siteFolder, runAtRiskFileName(run.run), runAtRiskBytes(run));
}

bool markAllDaysRead(const QString& siteFolder)
{
    if (writeRegisterFile(siteFolder, kAllCopiesRead, QByteArrayLiteral("ALL-COPIES-READ\r\n")).failed())
        return false;
    QFile::remove(registerFolder(siteFolder) + u'/' + kDaysOnlyRead);
    return true;
}

// The copy at `place` below the site folder: registers in runs every run
// its own register names (an earlier version registered there the runs
// opened from the copy, whose copies it kept within it), as copies of the
// site `siteFile` whose day folders lie in that copy; then the same for
// the copies within those runs' day folders. False where a register or day
// folder there could not be read.
bool addRunsWithinCopy(const QString& siteFolder, const QString& place, const QString& siteFile,
                       std::map<QString, RunAtRisk>& runs, int depth)
{
    const QString copy = siteFolder + u'/' + place;
    if (depth >= kDeepestCopy || !QFileInfo(registerFolder(copy)).isDir())
        return true;
    const RegisterRead within = readRegister(copy);
    bool complete = !within.unread;
    for (const auto& [path, found] : within.runs) {
        RunAtRisk& run = runs.try_emplace(found.run, RunAtRisk{siteFile, found.run, found.builder, {}}).first->second;
        for (const QDate& day : found.days) {
            if (std::find(run.days.begin(), run.days.end(), day) == run.days.end())
                run.days.push_back(day);
        }
        if (!run.places.contains(place))
            run.places << place;
        for (const QDate& day : found.days) {
            const QString dayName = kDayPrefix + day.toString(QStringLiteral("yyyyMMdd"));
            const std::optional<QStringList> entries = platform::listFolderEntries(copy + u'/' + dayName);
            for (const QString& entry : entries.value_or(QStringList())) {
                if (isCopyName(entry))
                    complete = addRunsWithinCopy(siteFolder, place + u'/' + dayName + u'/' + entry, siteFile, runs,
                                                 depth + 1)
                               && complete;
            }
        }
    }
    return complete;
}

// Where the register could not be listed: the days that run's own file
// names, read by the file's name, go into run and stand as registered.
void takeRegisteredDays(const QString& siteFolder, RunAtRisk& run, std::map<QString, RunAtRisk>& registered)
{
    const std::optional<RunAtRisk> file = readRunFile(runFilePath(siteFolder, run.run));
    if (!file || file->run != run.run)
        return;
    run.days = file->days;
    registered.emplace(run.run, *file);
}

// Reads every day folder of the site folder and registers every run with a
// copy at risk there (into runs, and into the register), with the days the
// register gives it already, and every run that a register within a copy
// there names (addRunsWithinCopy); then the register says ALL-COPIES-READ, and
// files of it that do not read go (every run at risk was found again by its
// notes). False, with the mark not written, when a day folder, a note or
// the site folder could not be read or a file not written: the next start
// reads them all again. A folder without day folders is not marked: its
// next start reads it again, at the cost of listing it.
bool registerEarlierCopies(const QString& siteFolder, const RegisterRead& read, std::map<QString, RunAtRisk>& runs)
{
    const std::optional<QStringList> names = platform::listFolderEntries(siteFolder);
    if (!names)
        return false;
    for (const auto& [path, run] : read.runs)
        runs.emplace(run.run, run);
    std::map<QString, RunAtRisk> registered = runs;
    bool complete = true;
    bool anyDay = false;
    for (const QString& name : *names) {
        const QDate day = dayOfFolder(name);
        const QString dayFolder = siteFolder + u'/' + name;
        if (!day.isValid() || !QFileInfo(dayFolder).isDir())
            continue;
        anyDay = true;
        const std::optional<QStringList> entries = platform::listFolderEntries(dayFolder);
        complete = complete && entries.has_value();
        for (const QString& entry : entries.value_or(QStringList())) {
            if (!isCopyName(entry))
                continue;
            const NoteRead note = readNoteOf(dayFolder + u'/' + entry);
            complete = complete && !note.unread;
            if (note.note)
                complete = addRunsWithinCopy(siteFolder, name + u'/' + entry, note.note->siteFile, runs, 0) && complete;
            if (!note.note || !note.note->unsavedWork)
                continue;
            const auto [found, isNew] =
                runs.try_emplace(note.note->run, RunAtRisk{note.note->siteFile, note.note->run, note.note->builder, {}});
            RunAtRisk& run = found->second;
            // A register that could not be listed still gives a run's own
            // file by its name: the days it names are kept.
            if (isNew && read.unread)
                takeRegisteredDays(siteFolder, run, registered);
            if (std::find(run.days.begin(), run.days.end(), day) == run.days.end())
                run.days.push_back(day);
        }
    }
    for (auto& [id, run] : runs) {
        std::sort(run.days.begin(), run.days.end());
        const auto before = registered.find(id);
        if ((before == registered.end() || before->second != run) && writeRunFile(siteFolder, run).failed())
            complete = false;
    }
    if (!complete)
        return false;
    for (const QString& path : read.notRead)
        QFile::remove(path);
    // A folder without day folders (a new site, a copy opened as a site)
    // has nothing to read, and is left without a register; a register that
    // could not be listed is not known to hold only what was read here.
    return !anyDay || read.unread || markAllDaysRead(siteFolder);
}

// The register of the site folder, every day folder read into it first
// where it does not say that this was done, or holds a file that does not
// read. Where the register cannot be written (a read-only share), the runs
// found in the day folders stand for it.
RegisterRead registerOf(const QString& siteFolder)
{
    RegisterRead read = readRegister(siteFolder);
    if (read.allDaysRead && read.notRead.isEmpty())
        return read;
    // A register that cannot be listed now: the day folders are read as
    // at a first start, and what they hold stands for it.
    std::map<QString, RunAtRisk> runs;
    if (registerEarlierCopies(siteFolder, read, runs) && !read.unread)
        return readRegister(siteFolder);
    read.runs.clear();
    for (const auto& [id, run] : runs)
        read.runs.emplace_back(runFilePath(siteFolder, id), run);
    return read;
}

// ---- the copies of a run at risk --------------------------------------------------------

struct NotedCopy {
    QString folder;
    CopyNote note;
    QDateTime written;  // when its note was written
    QDate day;          // the day of its day folder
};

// What the copies of one run in its day folders are: those at risk, whether
// the run may still be open, and whether every day folder and note could be
// read (else what is not found may only be unread now).
struct RunCopies {
    std::vector<NotedCopy> atRisk;
    bool mayBeOpen = false;
    bool complete = true;
};

// Adds to found the copies of run in the day folder `dayFolder` of day.
void addCopiesOfRunOfDay(RunCopies& found, const QString& dayFolder, const QDate& day, const RunAtRisk& run)
{
    if (!QFileInfo::exists(dayFolder))
        return;
    const std::optional<QStringList> names = platform::listFolderEntries(dayFolder);
    found.complete = found.complete && names.has_value();
    for (const QString& name : names.value_or(QStringList())) {
        if (!isCopyName(name))
            continue;
        const QString folder = dayFolder + u'/' + name;
        const NoteRead read = readNoteOf(folder);
        found.complete = found.complete && !read.unread;
        if (!read.note || read.note->run != run.run || !read.note->unsavedWork)
            continue;
        found.mayBeOpen = found.mayBeOpen || runMayBeOpen(*read.note, folder);
        found.atRisk.push_back({folder, *read.note, QFileInfo(notePath(folder)).lastModified(), day});
    }
}

RunCopies copiesOfRun(const QString& siteFolder, const RunAtRisk& run)
{
    RunCopies found;
    QStringList bases;
    for (const QString& place : run.places)
        bases << (place == QStringLiteral(".") ? siteFolder : siteFolder + u'/' + place);
    if (bases.isEmpty())
        bases << siteFolder;
    for (const QString& base : std::as_const(bases)) {
        for (const QDate& day : run.days)
            addCopiesOfRunOfDay(found, dayFolderOf(base, day), day, run);
    }
    return found;
}
// True when the run of a register file whose copies are all gone has
// ended, judged as a run by the copies' notes is, the file's own age
// standing for theirs.
bool registeredRunHasEnded(const RunAtRisk& run, const QString& path)
{
    if (const std::optional<bool> ended = endedByItsProcess(run.builder))
        return *ended;
    return platform::StagedFolder::quietAsAnEndedBuilder(QFileInfo(path).path(), path);
}

// True when the copy at folder holds day folders of its own: copies that
// an earlier version kept within it.
bool holdsCopiesOfItsOwn(const QString& folder)
{
    const std::optional<QStringList> entries = platform::listFolderEntries(folder);
    return entries && std::any_of(entries->cbegin(), entries->cend(), [](const QString& name) { return isDayFolderName(name); });
}

// A copy below the site folder moved from `from` to `to`: the places of the
// register's runs within it follow it.
void movePlaces(const QString& siteFolder, const QString& from, const QString& to)
{
    const QDir site(siteFolder);
    const QString fromPlace = site.relativeFilePath(from);
    const QString toPlace = site.relativeFilePath(to);
    for (const auto& [path, run] : readRegister(siteFolder).runs) {
        RunAtRisk moved = run;
        for (QString& place : moved.places) {
            if (place == fromPlace || place.startsWith(fromPlace + u'/'))
                place = toPlace + place.sliced(fromPlace.size());
        }
        if (moved != run)
            writeRunFile(siteFolder, moved);
    }
}

// Sets the hour folder of the site folder's backups aside as
// EARLIER-<its name> (a free name of that); the copies within it stay
// found.
WriteResult setAside(const QString& siteFolder, const QString& hourFolder)
{
    const QFileInfo hour(hourFolder);
    WriteResult kept = moveFolderToFreeName(hourFolder, hour.path() + u'/' + kKeptPrefix + hour.fileName());
    if (!kept.failed() && holdsCopiesOfItsOwn(kept.path))
        movePlaces(siteFolder, hourFolder, kept.path);
    return kept;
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

// Removes each register file of this run whose site folder holds none of
// its copies still at risk.
void forgetRegisteredRunsWithoutCopies()
{
    PlotRunState& run = plotRunState();
    for (auto it = run.registeredAtRisk.begin(); it != run.registeredAtRisk.end();) {
        const QString& siteFolder = it->first;
        const bool holdsOne = std::any_of(run.copiesAtRisk.cbegin(), run.copiesAtRisk.cend(),
                                          [&siteFolder](const QString& copy) { return siteFolderOfCopy(copy) == siteFolder; });
        if (holdsOne) {
            ++it;
            continue;
        }
        QFile::remove(runFilePath(siteFolder, it->second.run));
        it = run.registeredAtRisk.erase(it);
    }
}

// True when copy, of the run of the copy `than`, is that copy or is told to
// be not newer than it (earlier_backups.h): by seq where both notes give
// it, else by the day and the second of the day their names give. Where
// these do not tell them apart, copy may be the newer: false. The times
// the notes were written never decide it, as a copy or sync tool can
// reverse them.
bool notNewerThan(const NotedCopy& copy, const NotedCopy& than)
{
    if (copy.folder == than.folder)
        return true;
    if (copy.note.seq > 0 && than.note.seq > 0)
        return copy.note.seq <= than.note.seq;
    const int second = secondOfTheDay(QFileInfo(copy.folder).fileName());
    const int thanSecond = secondOfTheDay(QFileInfo(than.folder).fileName());
    if (!copy.day.isValid() || !than.day.isValid() || second < 0 || thanSecond < 0)
        return false;
    return std::pair(copy.day, second) < std::pair(than.day, thanSecond);
}

// Holds every copy of taken's run not newer than taken that is still at
// risk in the site folder's day folders (taken's own day, and the days the
// register gives the run); the run's register file goes when none is left
// at risk. The run's copies found at risk, held or not.
std::vector<NotedCopy> holdCopiesOfRunUpTo(const QString& siteFolder, const NotedCopy& taken)
{
    RunAtRisk run{taken.note.siteFile, taken.note.run, taken.note.builder, {}};
    if (taken.day.isValid())
        run.days.push_back(taken.day);
    const QString path = runFilePath(siteFolder, run.run);
    if (const std::optional<RunAtRisk> registered = readRunFile(path)) {
        for (const QDate& day : registered->days) {
            if (day != taken.day)
                run.days.push_back(day);
        }
        run.places = registered->places;
    }
    // A copy taken back from within another copy (an earlier version kept
    // them there) is found where it lies, registered or not.
    if (!taken.folder.isEmpty()) {
        const QString place = QDir(siteFolder).relativeFilePath(siteFolderOfCopy(taken.folder));
        if (place != QStringLiteral(".") && !run.places.contains(place))
            run.places << (run.places.isEmpty() ? QStringList{QStringLiteral(".")} : QStringList()) << place;
    }
    const RunCopies copies = copiesOfRun(siteFolder, run);
    bool left = !copies.complete;
    for (const NotedCopy& copy : copies.atRisk) {
        const bool held = namesOneSite(copy.note.siteFile, taken.note.siteFile) && notNewerThan(copy, taken)
                          && noteHeld(copy.folder, copy.note);
        left = left || !held;
    }
    if (!left)
        QFile::remove(path);
    return copies.atRisk;
}

}  // namespace

// The road back from the copy `opened` into its site folder: the copies of
// its run not newer than it are held, and, where its run was opened from an
// earlier copy of the site (fromrun, fromseq), the copies of that run not
// newer than that copy, and so on back: the copy taken back holds their
// work too.
void holdCopiesTakenBack(const QString& siteFolder, const PlotRunState::SeenCopy& opened)
{
    const QDate openedDay = dayOfFolder(QFileInfo(QFileInfo(opened.folder).path()).fileName());
    holdCopiesOfRunUpTo(siteFolder, NotedCopy{opened.folder, opened.note, opened.written, openedDay});
    CopyNote link = opened.note;
    QStringList runsHeld{opened.note.run};
    while (!link.fromRun.isEmpty() && !runsHeld.contains(link.fromRun) && runsHeld.size() < kDeepestCopy) {
        runsHeld << link.fromRun;
        CopyNote from = link;
        from.run = link.fromRun;
        from.seq = link.fromSeq;
        const std::vector<NotedCopy> atRisk = holdCopiesOfRunUpTo(siteFolder, NotedCopy{{}, from, {}, {}});
        const auto opener = std::find_if(atRisk.begin(), atRisk.end(),
                                         [&from](const NotedCopy& copy) { return copy.note.seq == from.seq; });
        if (opener == atRisk.end())
            break;
        link = opener->note;
    }
}

namespace {

// True when the copy's work can go back into its site: a copy of the
// folder's own site (its sign file's run, or its ZAHYO.SIM's), whose save
// writes the site's files. A SIMA, map XML or format-2000 file is never
// written by a save.
bool hasRoadBack(const CopyNote& note)
{
    return namesOneSite(note.siteFile, sitefiles::name(sitefiles::kSign));
}

// The line(s) after the folders of the start's message: the road back and
// the dismissal where a copy has a road back, the dismissal once its work
// is safe where one has none.
QString whatToDoWith(const std::vector<NotedCopy>& named)
{
    const auto withRoadBack = [](const NotedCopy& copy) { return hasRoadBack(copy.note); };
    QString lines;
    if (std::any_of(named.begin(), named.end(), withRoadBack))
        lines += u'\n' + QString::fromUtf16(kTakeBackLine);
    if (!std::all_of(named.begin(), named.end(), withRoadBack))
        lines += u'\n' + QString::fromUtf16(kDismissLine);
    return lines;
}

// The copies of one run, newest first by the run's own count (seq), in the
// places the order by time gave them among the copies of other runs: a copy
// or sync tool may have left the notes' times in any order, while each note
// holds the count. A run with copies of an earlier version (without the
// count) keeps the order by time.
void orderEachRunByItsCount(std::vector<NotedCopy>& copies)
{
    std::map<QString, std::vector<std::size_t>> placesOfRun;
    for (std::size_t i = 0; i < copies.size(); ++i)
        placesOfRun[copies[i].note.run].push_back(i);
    for (const auto& [run, places] : placesOfRun) {
        std::vector<NotedCopy> ofRun;
        for (const std::size_t i : places)
            ofRun.push_back(copies[i]);
        if (std::any_of(ofRun.begin(), ofRun.end(), [](const NotedCopy& copy) { return copy.note.seq <= 0; }))
            continue;
        std::stable_sort(ofRun.begin(), ofRun.end(),
                         [](const NotedCopy& a, const NotedCopy& b) { return a.note.seq > b.note.seq; });
        for (std::size_t n = 0; n < places.size(); ++n)
            copies[places[n]] = ofRun[n];
    }
}

}  // namespace

// The note of the copy `seq` of run among its copies in the site folder's
// day folders that the register gives the run; nullopt where none is found
// (its register file gone with its last copy at risk).
std::optional<CopyNote> noteOfCopyOfRun(const QString& siteFolder, const QString& run, qint64 seq)
{
    const std::optional<RunAtRisk> registered = readRunFile(runFilePath(siteFolder, run));
    if (!registered || seq <= 0)
        return std::nullopt;
    for (const QDate& day : registered->days) {
        const QString dayFolder = dayFolderOf(siteFolder, day);
        for (const QString& name : platform::listFolderEntries(dayFolder).value_or(QStringList())) {
            if (!isCopyName(name))
                continue;
            const std::optional<CopyNote> note = readCopyNote(dayFolder + u'/' + name);
            if (note && note->run == run && note->seq == seq)
                return note;
        }
    }
    return std::nullopt;
}

QByteArray processRecordOfRun()
{
    const std::function<QByteArray()>& record = appServices().processRecord;
    return record ? record() : platform::thisBuilderRecord();
}

CopyNote copyNoteOfRun(bool unsavedWork)
{
    PlotRunState& run = plotRunState();
    CopyNote note{siteFileOfCopies(), runIdOfRun(), unsavedWork, processRecordOfRun(), ++run.copiesWritten,
                  run.siteSign};
    if (!noteWhatTheCopyWorkedOnSays(note)) {
        note.siteFiles = siteFilesDigestOfRun();
        note.heldFiles = siteFileDigestsOfRun();
        note.keptFiles = filesKeptAsTheyAre(SiteFolder);
    }
    return note;
}

QString backupSiteFolder()
{
    if (const SeenCopy* copy = copyWorkedOn())
        return outermostSiteOf(copy->folder, copy->note).folder + u'/';
    return SiteFolder;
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

WriteResult registerCopyAtRisk(const QString& dayFolder, const CopyNote& note)
{
    if (!note.unsavedWork)
        return {WriteOutcome::Skipped, {}, {}};
    const QFileInfo day(QDir::cleanPath(dayFolder));
    const QString siteFolder = day.path();
    std::map<QString, RunAtRisk>& registered = plotRunState().registeredAtRisk;
    const auto known = registered.find(siteFolder);
    RunAtRisk run{note.siteFile, note.run, note.builder, {}};
    if (known != registered.end())
        run.days = known->second.days;
    if (const QDate date = dayOfFolder(day.fileName()); std::find(run.days.begin(), run.days.end(), date) == run.days.end())
        run.days.push_back(date);
    std::sort(run.days.begin(), run.days.end());
    // Written again when the register lost it meanwhile (removed with its
    // folder): the copy must be found.
    if (known != registered.end() && known->second == run && platform::fileExists(runFilePath(siteFolder, run.run)))
        return {WriteOutcome::Skipped, runFilePath(siteFolder, run.run), {}};
    WriteResult written = writeRunFile(siteFolder, run);
    if (!written.failed())
        registered[siteFolder] = run;
    return written;
}

void rememberCopyOfRun(const QString& folder, const CopyNote& note)
{
    QStringList& atRisk = plotRunState().copiesAtRisk;
    if (note.unsavedWork && !atRisk.contains(folder))
        atRisk << folder;
}

void noteWorkHeld(const QString& holding)
{
    PlotRunState& run = plotRunState();
    QStringList& atRisk = run.copiesAtRisk;
    // The copies this run placed, and those of them another program has set
    // aside since under another name (judging this run ended): the run's
    // days in the register lead to them.
    QStringList folders = atRisk;
    for (const auto& [siteFolder, registered] : run.registeredAtRisk) {
        for (const NotedCopy& copy : copiesOfRun(siteFolder, registered).atRisk) {
            if (!folders.contains(copy.folder))
                folders << copy.folder;
        }
    }
    QStringList left;
    for (const QString& folder : std::as_const(folders)) {
        const std::optional<CopyNote> note = readCopyNote(folder);
        // A copy moved away, or written over by another run since, is no
        // longer this run's to note.
        if (!note || !note->unsavedWork || !isThisRuns(*note))
            continue;
        if (folder == holding || !noteHeld(folder, *note))
            left << folder;
    }
    atRisk = left;
    forgetRegisteredRunsWithoutCopies();
}

HourFolderChoice hourFolderForBackup(const QDateTime& when)
{
    const QString hour = backupHourFolder(when);
    const QString& last = plotRunState().backedUpHour;
    for (int n = 1; n <= kHourNamesTried; ++n) {
        const QString folder = n == 1 ? hour : hour + u'-' + QString::number(n);
        if (!platform::folderExists(folder))
            return {folder, false, {}};
        // The copy this run was opened from, should it be this very hour
        // folder, is the site the run holds open: never set aside nor
        // written over by the run's own backups.
        if (QDir::cleanPath(folder) == QDir::cleanPath(SiteFolder))
            continue;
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
        // Held, but holding copies of its own that an earlier version kept
        // there: set aside like unsaved work, never written over.
        if (note->unsavedWork || holdsCopiesOfItsOwn(folder)) {
            if (WriteResult kept = setAside(QDir::cleanPath(backupSiteFolder()), folder); kept.failed())
                return {folder, false, kept};
        }
        return {folder, false, {}};
    }
    return {hour, false, {WriteOutcome::Failed, hour, qt_error_string(EEXIST)}};
}

void sayWhereEarlierWorkLies()
{
    if (SiteFolder.isEmpty())
        return;
    const QString siteFolder = QDir::cleanPath(SiteFolder);
    std::vector<NotedCopy> atRisk;
    for (const auto& [path, run] : registerOf(siteFolder).runs) {
        if (run.run == plotRunState().runId)
            continue;
        const RunCopies copies = copiesOfRun(siteFolder, run);
        if (copies.mayBeOpen)
            continue;
        // None of its copies is at risk any more (held, deleted or moved
        // away by the user): the run goes from the register once it has
        // ended.
        if (copies.atRisk.empty() && copies.complete && registeredRunHasEnded(run, path))
            QFile::remove(path);
        for (const NotedCopy& copy : copies.atRisk) {
            // Copies within a copy of the site name that copy's files: they
            // are the site's as the register found them.
            if (run.places.isEmpty() ? isThisSites(copy.note) : namesOneSite(run.siteFile, siteFileOfCopies()))
                atRisk.push_back(copy);
        }
    }
    std::sort(atRisk.begin(), atRisk.end(), [](const NotedCopy& a, const NotedCopy& b) {
        // Notes written within one tick of the file system's clock: by the
        // day and the time their names give, then by their run's count.
        const auto order = [](const NotedCopy& copy) {
            return std::tuple(copy.written, copy.day, secondOfTheDay(QFileInfo(copy.folder).fileName()),
                              copy.note.seq, copy.folder);
        };
        return order(a) > order(b);
    });
    orderEachRunByItsCount(atRisk);
    if (atRisk.empty())
        return;
    QString places;
    for (const NotedCopy& copy : atRisk) {
        QString place = copy.folder;
        if (isHourFolderName(QFileInfo(place).fileName())) {
            if (const WriteResult kept = setAside(siteFolder, place); !kept.failed())
                place = kept.path;
        }
        places += u'\n' + place;
    }
    platform::MsgBox(QStringLiteral("保存されていない作業が残っています") + places + whatToDoWith(atRisk));
}

}  // namespace tavelcor

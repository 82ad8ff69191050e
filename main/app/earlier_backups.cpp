// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/earlier_backups.h"

#include "main/app/app_context.h"
#include "main/app/backup.h"
#include "main/app/session_copy.h"
#include "main/core/site/site_files.h"
#include "main/core/site/site_files_held.h"
#include "main/core/state/program_state.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/builder_record.h"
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
const QString kAllDaysRead = QString::fromUtf16(kAllDaysReadName);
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

// ---- the register of runs at risk ------------------------------------------------------

QString registerFolder(const QString& siteFolder)
{
    return QDir::cleanPath(siteFolder) + u'/' + kRiskFolder;
}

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
        if (name == kAllDaysRead) {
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

WriteResult writeRunFile(const QString& siteFolder, const RunAtRisk& run)
{
    return writeRegisterFile(siteFolder, runAtRiskFileName(run.run), runAtRiskBytes(run));
}

bool markAllDaysRead(const QString& siteFolder)
{
    return !writeRegisterFile(siteFolder, kAllDaysRead, QByteArrayLiteral("ALL-DAYS-READ\r\n")).failed();
}

// Reads every day folder of the site folder and registers every run with a
// copy at risk there (into runs, and into the register), with the days the
// register gives it already; then the register says ALL-DAYS-READ, and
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
    const std::map<QString, RunAtRisk> registered = runs;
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
            if (!note.note || !note.note->unsavedWork)
                continue;
            RunAtRisk& run = runs.try_emplace(note.note->run, RunAtRisk{note.note->siteFile, note.note->run,
                                                                        note.note->builder, {}})
                                 .first->second;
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
    // has nothing to read, and is left without a register.
    return !anyDay || markAllDaysRead(siteFolder);
}

// The register of the site folder, every day folder read into it first
// where it does not say that this was done, or holds a file that does not
// read. Where the register cannot be written (a read-only share), the runs
// found in the day folders stand for it.
RegisterRead registerOf(const QString& siteFolder)
{
    RegisterRead read = readRegister(siteFolder);
    if (read.unread || (read.allDaysRead && read.notRead.isEmpty()))
        return read;
    std::map<QString, RunAtRisk> runs;
    if (registerEarlierCopies(siteFolder, read, runs))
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

RunCopies copiesOfRun(const QString& siteFolder, const RunAtRisk& run)
{
    RunCopies found;
    for (const QDate& day : run.days) {
        const QString dayFolder = dayFolderOf(siteFolder, day);
        if (!QFileInfo::exists(dayFolder))
            continue;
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

// Which of two copies of one run is the later: by seq where both notes
// give it, else (copies of an earlier version) by the day and the time
// their names give.
bool notNewerThan(const NotedCopy& copy, const NotedCopy& than)
{
    if (copy.note.seq > 0 && than.note.seq > 0)
        return copy.note.seq <= than.note.seq;
    return std::pair(copy.day, secondOfTheDay(QFileInfo(copy.folder).fileName()))
           <= std::pair(than.day, secondOfTheDay(QFileInfo(than.folder).fileName()));
}

// The road back from the copy `opened` into its site folder: every copy of
// its run not newer than it that is still at risk is held, and the run's
// register file goes when none is left at risk.
void holdCopiesTakenBack(const QString& siteFolder, const PlotRunState::SeenCopy& opened)
{
    const QDate openedDay = dayOfFolder(QFileInfo(QFileInfo(opened.folder).path()).fileName());
    const NotedCopy taken{opened.folder, opened.note, {}, openedDay};
    RunAtRisk run{opened.note.siteFile, opened.note.run, opened.note.builder, {openedDay}};
    const QString path = runFilePath(siteFolder, run.run);
    if (const std::optional<RunAtRisk> registered = readRunFile(path)) {
        for (const QDate& day : registered->days) {
            if (day != openedDay)
                run.days.push_back(day);
        }
    }
    const RunCopies copies = copiesOfRun(siteFolder, run);
    bool left = !copies.complete;
    for (const NotedCopy& copy : copies.atRisk) {
        const bool held = namesOneSite(copy.note.siteFile, opened.note.siteFile) && notNewerThan(copy, taken)
                          && noteHeld(copy.folder, copy.note);
        left = left || !held;
    }
    if (!left)
        QFile::remove(path);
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

QByteArray processRecordOfRun()
{
    const std::function<QByteArray()>& record = appServices().processRecord;
    return record ? record() : platform::thisBuilderRecord();
}

CopyNote copyNoteOfRun(bool unsavedWork)
{
    PlotRunState& run = plotRunState();
    return {run.siteFile, runIdOfRun(),  unsavedWork, processRecordOfRun(), ++run.copiesWritten,
            run.siteSign, siteFilesDigestOfRun()};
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

void noteSavedWorkHeld(const QString& savedFolder)
{
    noteWorkHeld();
    PlotRunState& run = plotRunState();
    if (!run.openedCopy)
        return;
    // The copy saved into the folder of its site, the folder's own site
    // (through its sign file, or its ZAHYO.SIM, whose save there asked as
    // over another site's data): its work is back there.
    const QString copySite = siteFolderOfCopy(run.openedCopy->folder);
    const QString sign = sitefiles::name(sitefiles::kSign);
    if (namesOneSite(run.openedCopy->note.siteFile, sign)
        && platform::isSameFile(QDir::cleanPath(savedFolder) + u'/' + sign, copySite + u'/' + sign)) {
        holdCopiesTakenBack(copySite, *run.openedCopy);
        // The copy is back in its site: later saves there are saves of the
        // site itself.
        run.openedCopy.reset();
    }
}

void noteCopyOpened()
{
    PlotRunState& run = plotRunState();
    run.openedCopy.reset();
    run.copyOrigin.clear();
    run.copyFolder.clear();
    run.siteSign = SiteFolder.isEmpty() ? QByteArray()
                                        : platform::fileStamp(platform::findFileNoCase(
                                              SiteFolder, sitefiles::name(sitefiles::kSign)));
    const QString folder = QDir::cleanPath(SiteFolder);
    if (SiteFolder.isEmpty())
        return;
    noteSiteFilesHeld(folder);
    const std::optional<CopyNote> note = readCopyNote(folder);
    const QFileInfo day(QFileInfo(folder).path());
    if (!note || !isDayFolderName(day.fileName()))
        return;
    run.openedCopy = SeenCopy{folder, *note};
    run.copyFolder = folder;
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

bool siteSavedAfterOpenedCopy(const QString& signFile, double signFileDate)
{
    const std::optional<SeenCopy>& opened = plotRunState().openedCopy;
    // What the site's files hold, not their times: a folder only touched,
    // or copied back without its times, was saved by nobody.
    if (opened && !opened->note.siteFiles.isEmpty())
        return siteFilesDigest(QFileInfo(signFile).path()) != opened->note.siteFiles;
    if (opened && !opened->note.siteSign.isEmpty())
        return platform::fileStamp(signFile) != opened->note.siteSign;
    return platform::lastModifiedDateDouble(signFile).value_or(0.0) > signFileDate;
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
            if (isThisSites(copy.note))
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
    QString places;
    for (const NotedCopy& copy : atRisk) {
        QString place = copy.folder;
        if (isHourFolderName(QFileInfo(place).fileName())) {
            if (const WriteResult kept = setAside(place); !kept.failed())
                place = kept.path;
        }
        places += u'\n' + place;
    }
    if (!places.isEmpty())
        platform::MsgBox(QStringLiteral("保存されていない作業が残っています") + places);
}

}  // namespace tavelcor

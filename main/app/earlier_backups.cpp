// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/earlier_backups.h"

#include "main/app/copy_places.h"
#include "main/app/copy_worked_on.h"
#include "main/app/own_copies.h"
#include "main/app/session_copy.h"
#include "main/core/site/copy_note.h"
#include "main/core/site/site_files.h"
#include "main/core/state/program_state.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/files.h"
#include "platform/core/system/staged_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace tavelcor {

namespace {

// Names tried for one hour's folder, "<hour>", "<hour>-2", ...: as many as
// sites could share one folder in any real office, and then some.
constexpr int kHourNamesTried = 100;

bool isThisSites(const CopyNote& note)
{
    return namesSiteFile(note, siteFileOfCopies());
}

// ---- reading every day folder once ------------------------------------------------------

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
            const QString dayName = dayFolderName(day);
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

// True when the run of a register file whose copies are all gone has
// ended, judged as a run by the copies' notes is, the file's own age
// standing for theirs.
bool registeredRunHasEnded(const RunAtRisk& run, const QString& path)
{
    if (const std::optional<bool> ended = endedByItsProcess(run.builder))
        return *ended;
    return platform::StagedFolder::quietAsAnEndedBuilder(QFileInfo(path).path(), path);
}

// ---- hour folders set aside ------------------------------------------------------------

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
    WriteResult kept = moveFolderToFreeName(hourFolder, hour.path() + u'/' + setAsideName(hour.fileName()));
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

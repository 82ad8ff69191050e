// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/own_copies.h"

#include "main/app/copy_places.h"
#include "main/app/copy_worked_on.h"
#include "main/core/site/files_of_run.h"
#include "main/core/site/site_files_held.h"
#include "main/core/state/program_state.h"
#include "platform/core/system/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace tavelcor {

namespace {

QString runIdOfRun()
{
    QString& id = plotRunState().runId;
    if (id.isEmpty())
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return id;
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
// be not newer than it (own_copies.h): by seq where both notes give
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
std::vector<NotedCopy> holdCopiesOfRunUpTo(const QString& siteFolder, const NotedCopy& taken, bool holdTaken = true)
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
        const bool isTaken = !taken.folder.isEmpty() && QDir::cleanPath(copy.folder) == QDir::cleanPath(taken.folder);
        const bool held = (holdTaken || !isTaken) && namesOneSite(copy.note.siteFile, taken.note.siteFile)
                          && notNewerThan(copy, taken) && noteHeld(copy.folder, copy.note);
        left = left || !held;
    }
    if (!left)
        QFile::remove(path);
    return copies.atRisk;
}

}  // namespace

bool isThisRuns(const CopyNote& note)
{
    return !plotRunState().runId.isEmpty() && note.run == plotRunState().runId;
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

// The road back from the copy `opened` into its site folder: the copies of
// its run not newer than it are held, and, where its run was opened from an
// earlier copy of the site (fromrun, fromseq), the copies of that run not
// newer than that copy, and so on back: the copy taken back holds their
// work too.
void holdCopiesTakenBack(const QString& siteFolder, const PlotRunState::SeenCopy& opened, bool holdTaken)
{
    const QDate openedDay = dayOfFolder(QFileInfo(QFileInfo(opened.folder).path()).fileName());
    holdCopiesOfRunUpTo(siteFolder, NotedCopy{opened.folder, opened.note, opened.written, openedDay}, holdTaken);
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

}  // namespace tavelcor

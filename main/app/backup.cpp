// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/backup.h"

#include "main/app/app_context.h"
#include "main/app/app_forms.h"
#include "main/app/copy_places.h"
#include "main/app/copy_worked_on.h"
#include "main/app/earlier_backups.h"
#include "main/app/own_copies.h"
#include "main/app/plot_procedures.h"
#include "main/app/session_copy.h"
#include "main/app/site_state.h"
#include "main/app/site_writer.h"
#include "main/core/site/dat_files.h"
#include "main/core/site/files_of_run.h"
#include "main/core/site/sima_file.h"
#include "main/core/site/site_files.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/gui/survey/survey_services.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/files.h"
#include "platform/core/system/folders.h"
#include "platform/core/system/staged_folder.h"
#include "platform/core/text/file_failure.h"
#include "platform/core/text/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <optional>
#include <utility>

namespace tavelcor {

namespace {

constexpr double kBackupMargin = 100.0;  // twips from the main window's top right

const QString kSignFile = sitefiles::name(sitefiles::kSign);
const QString kZahyoSim = sitefiles::name(sitefiles::kZahyoSim);
// Beside the day folders, an empty hidden file ".TVXBAK<yyyymmdd>.places"
// notes a day folder that may hold the place of a builder that the sweeps
// of later backups must look at again.
const QString kPlacesNoteSuffix = QStringLiteral(".places");

// The half-built hour folders that earlier versions of the program built
// under one shared name (".<hour>.part"). One that has not changed for this
// long is no longer being built by anyone.
const QRegularExpression kSharedBuildingName(QStringLiteral(R"(^\.\d{1,2}\.part$)"));
constexpr qint64 kSharedBuildingQuietSecs = 10 * 60;

WriteResult failedAt(const QString& path, const QString& reason)
{
    return {WriteOutcome::Failed, path, reason};
}

WriteResult writtenAt(const QString& path)
{
    return {WriteOutcome::Written, path, {}};
}

// The hour folder's ZAHYO.SIM: the run's coordinates as they stand,
// written from memory.
WriteResult backUpCoordinates(const QString& hourFolder)
{
    return writeZahyoSim(hourFolder + u'/' + kZahyoSim);
}

// An hour folder that a backup of an earlier version cut short (a kill, a
// full disk) left without its site copies: no or an empty sign file, or no
// ZAHYO.SIM. Such a folder cannot be opened as a site; its copies are made
// again.
bool lacksSiteCopies(const QString& hourFolder)
{
    const QFileInfo sign(hourFolder + u'/' + kSignFile);
    return !sign.isFile() || sign.size() == 0 || !platform::fileExists(hourFolder + u'/' + kZahyoSim);
}

// A table as a backup writes it: its mark, whether it has rows, its
// operation panel and its place in PlotRunState::backedUpTables.
struct BackedUpTable {
    std::uint8_t& mark;
    bool hasRows;
    const platform::Frame& panel;
    std::size_t slot;
};

BackedUpTable backedUpTable(Plot& window, const char16_t* name)
{
    const std::u16string_view dat(name);
    if (dat == sitefiles::kLineDat)
        return {LineChanged, LineNext > 1, window.Frame10, 1};
    if (dat == sitefiles::kTegakiDat)
        return {TegakiChanged, TegakiCount > 0, window.Frame9, 2};
    if (dat == sitefiles::kTextDat)
        return {TxtChanged, TxtCount > 0, window.Frame11, 3};
    return {PointChanged, PointCount > 0, window.Frame4, 0};
}

// Writes one table into the hour folder when it is marked or differs from
// what this run's backups last wrote there (a change that no panel marked,
// a line cut by a point dropped on it, line ends carried by a point's move,
// Undo and Rdo with the panel closed, all leave the table unmarked); clears
// its mark unless its panel is open. An empty table writes no rows and
// keeps its mark; its writer empties a file of it only where this run's own
// backups of the hour wrote rows, by the one rule of the DAT writers
// (dat_files.h): the file an earlier run left in the hour folder stays, as
// the only copy of what it holds. POINT.DAT holds every slot.
WriteResult writeTableWhenDue(Plot& window, const char16_t* name, const QString& hourFolder,
                              const SiteDigests& digests)
{
    const BackedUpTable table = backedUpTable(window, name);
    std::optional<std::size_t>& written = plotRunState().backedUpTables[table.slot];
    const std::size_t digest = digests.of(name);
    if (table.mark != 1 && written == digest)
        return {};
    WriteResult result = writeDatFile(name, hourFolder, PointRows::Backup);
    if (result.failed())
        return result;
    written = digest;
    if (table.hasRows && !table.panel.Visible())
        table.mark = 0;
    return result;
}

// What a backup writes into its hour folder: `fresh`, a folder that starts
// the hour or lost its copies (every file); else only what is due.
struct HourWrite {
    bool fresh = false;
    bool coordinatesDue = false;
};

// One file of the list of the files a save writes into the hour folder: the
// site's sign file and catalogues copied, and its coordinates written, when
// the folder is fresh (the coordinates again when they changed since the
// folder took them); the tables due; the parcel attributes and the settings
// as the run holds them, at every backup.
WriteResult backUpFile(Plot& window, const sitefiles::SavedFile& file, const QString& hourFolder,
                       const HourWrite& how, const SiteDigests& digests)
{
    using sitefiles::SavedFileRole;
    switch (file.role) {
    case SavedFileRole::Sign:
        return how.fresh ? copySiteFile(QString::fromUtf16(file.name), hourFolder) : WriteResult{};
    case SavedFileRole::Catalogue:
        return how.fresh ? copySiteCatalogue(file.name, hourFolder) : WriteResult{};
    case SavedFileRole::Coordinates:
        return how.fresh || how.coordinatesDue ? backUpCoordinates(hourFolder) : WriteResult{};
    case SavedFileRole::Table:
        return writeTableWhenDue(window, file.name, hourFolder, digests);
    case SavedFileRole::Attributes:
    case SavedFileRole::DisplaySettings:
    case SavedFileRole::Settings:
        return writeSavedFileInto(window, file, hourFolder);
    }
    return failedAt(hourFolder + u'/' + QString::fromUtf16(file.name), qt_error_string(EINVAL));
}

// The files of the site into the hour folder as `how` says, through the
// one list of the files a save writes (site_files.h), so that the folder
// holds every one of them; a fresh folder marks every table first. The
// first failure ends it.
WriteResult backUpFiles(Plot& window, const QString& hourFolder, const HourWrite& how, const SiteDigests& digests)
{
    if (how.fresh)
        PointChanged = LineChanged = TxtChanged = TegakiChanged = 1;
    for (const sitefiles::SavedFile& file : sitefiles::savedFiles()) {
        if (WriteResult written = backUpFile(window, file, hourFolder, how, digests); written.failed())
            return written;
    }
    return writtenAt(hourFolder);
}

// The note beside dayFolder that it may hold places (kPlacesNoteSuffix).
QString placesNote(const QString& dayFolder)
{
    const QFileInfo day(dayFolder);
    return day.path() + QStringLiteral("/.") + day.fileName() + kPlacesNoteSuffix;
}

// The day folder's name that a note in the site folder names; empty when
// name is no note.
QString notedDay(const QString& name)
{
    if (!name.startsWith(u'.') || !name.endsWith(kPlacesNoteSuffix))
        return {};
    const QString day = name.mid(1, name.size() - 1 - kPlacesNoteSuffix.size());
    return isDayFolderName(day) ? day : QString();
}

// Notes that dayFolder may hold places. A builder notes its day folder once
// its place stands there, so that a sweep that read the folder before the
// place came finds the note after it; where the note cannot be written, the
// sweeps of the next backups still read the newest day folders.
void notePlaces(const QString& dayFolder)
{
    QFile note(placesNote(dayFolder));
    [[maybe_unused]] const bool noted = note.open(QIODevice::WriteOnly | QIODevice::Append);
}

// Sweeps one day folder: the places of builders known to have ended go
// (after an hour folder one of them had moved aside is put back), and so do
// the half-built hour folders of earlier versions that nobody has touched
// since quietSince. True when the folder still holds such a place or folder,
// or could not be read: a later sweep must read it again.
bool sweepDayFolder(const QString& dayFolder, const QDateTime& quietSince)
{
    const auto leftOver = [](const QString& name) {
        return platform::StagedFolder::isPlaceEntry(name) || kSharedBuildingName.match(name).hasMatch();
    };
    const std::optional<QStringList> listed = platform::listFolderEntries(dayFolder);
    if (!listed)
        return true;
    if (std::none_of(listed->begin(), listed->end(), leftOver))
        return false;
    platform::StagedFolder::removeAbandoned(dayFolder, *listed);
    for (const QString& name : *listed) {
        const QString path = dayFolder + u'/' + name;
        if (kSharedBuildingName.match(name).hasMatch() && QFileInfo(path).isDir()
            && QFileInfo(path).lastModified() < quietSince)
            platform::removeFolderTree(path);
    }
    const std::optional<QStringList> left = platform::listFolderEntries(dayFolder);
    return !left || std::any_of(left->begin(), left->end(), leftOver);
}

// Removes what backups and session copies cut short left in the site:
// places where a killed program was building a session copy (in the site
// folder itself) or an hour folder (in a day folder), and the half-built
// hour folders of earlier versions that nobody has touched for a while. The
// places of programs still at work, and of builders not known to have ended
// (another machine's, an earlier version's), stay until their day has
// passed, which may be long after their day folder stopped being the
// newest. So a sweep reads the site folder, the day folder of this backup
// and the newest one before it (where builders are still at work, and
// where the places of earlier versions may lie), and every older day folder
// that a note names (see kPlacesNoteSuffix); years of older day folders (on
// a share, each a round trip) are not read. A note goes once its day folder
// is neither of the newest two and holds no place; it goes before the
// folder is read, and is written again when a place is left.
void removeHalfBuiltFolders(const QString& today)
{
    const QDateTime quietSince = QDateTime::currentDateTime().addSecs(-kSharedBuildingQuietSecs);
    const QString site = QDir::cleanPath(backupSiteFolder());
    const QFileInfoList entries = QDir(site).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                               | QDir::NoDotAndDotDot,
                                                           QDir::Name);
    QStringList names;
    QStringList days;
    QStringList noted;
    for (const QFileInfo& entry : entries) {
        names << entry.fileName();
        if (isDayFolderName(entry.fileName()) && entry.isDir())
            days << entry.fileName();
        else if (const QString day = notedDay(entry.fileName()); !day.isEmpty())
            noted << day;
    }
    platform::StagedFolder::removeAbandoned(site, names);
    days.removeAll(today);
    QStringList newest = days.mid(std::max<qsizetype>(0, days.size() - 1));
    newest.append(today);
    QStringList swept = newest;
    for (const QString& day : std::as_const(noted)) {
        if (!swept.contains(day))
            swept.append(day);
    }
    for (const QString& day : std::as_const(swept)) {
        const QString dayFolder = site + u'/' + day;
        const bool isNewest = newest.contains(day);
        const bool isNoted = noted.contains(day);
        if (isNoted && !isNewest)
            QFile::remove(placesNote(dayFolder));
        if (sweepDayFolder(dayFolder, quietSince) && (!isNoted || !isNewest))
            notePlaces(dayFolder);
    }
}

// The day folder of `when`, made when missing, with what cut-short backups
// left in the site's day folders removed.
WriteResult prepareDayFolder(const QDateTime& when)
{
    if (SiteFolder.isEmpty())
        return failedAt(QString(), qt_error_string(ENOENT));
    // A site folder that is gone (renamed, moved, its drive pulled out) is
    // not made again: the backup fails naming it, and the save then says it
    // is gone, rather than writing the site beside where the user moved it.
    if (!platform::folderExists(SiteFolder))
        return failedAt(QDir::cleanPath(SiteFolder), qt_error_string(ENOENT));
    const QString day = backupDayFolder(when);
    if (const platform::FileCall making; !QDir().mkdir(day) && !platform::folderExists(day))
        return failedAt(day, making.reason());
    removeHalfBuiltFolders(QFileInfo(day).fileName());
    return writtenAt(day);
}

// Builds a new hour folder whole in a place of this program's own beside it,
// with the note of this run's copy, and puts it in place as the hour
// folder, replacing one that stands there (a copy of this site that may be
// written over, or one that another program put there meanwhile). A
// failure leaves the hour folder as it was, and what this build made goes.
// Failures name the file as it would have been in the hour folder.
WriteResult buildHourFolder(const QString& hourFolder, const CopyNote& note,
                            const std::function<WriteResult(const QString&)>& fill)
{
    if (WriteResult registered = registerCopyAtRisk(QFileInfo(hourFolder).path(), note); registered.failed())
        return registered;
    platform::StagedFolder staging(QFileInfo(hourFolder).path());
    if (!staging.ready())
        return failedAt(hourFolder, staging.failure());
    notePlaces(QFileInfo(hourFolder).path());
    WriteResult filled = fill(staging.path());
    if (!filled.failed())
        filled = writeCopyNote(staging.path(), note);
    if (filled.failed()) {
        filled.path.replace(staging.path(), hourFolder);
        return filled;
    }
    if (!staging.place(hourFolder))
        return failedAt(hourFolder, staging.failure());
    rememberCopyOfRun(hourFolder, note);
    // Its files were written aside under other paths: from now on they are
    // those of this run's own backups of the hour, which an emptied table
    // empties.
    noteDatFilesOfRun(hourFolder);
    return writtenAt(hourFolder);
}

// A site whose folder holds no sign file (opened from a SIMA, map XML or
// format-2000 file and never saved there, or its sign file removed or
// renamed while it is open) has no sign file for an hour folder to copy: its
// backup is the whole site from memory.
bool siteIsUnsaved()
{
    return !platform::fileExists(platform::findFileNoCase(SiteFolder, kSignFile));
}

// A day folder that a failed backup made and left empty goes again, with
// its note: it holds no place.
WriteResult removeEmptyDayFolderOnFailure(const QDateTime& when, WriteResult result)
{
    if (result.failed() && QDir().rmdir(backupDayFolder(when)))
        QFile::remove(placesNote(backupDayFolder(when)));
    return result;
}

// This run's backup went into hourFolder, which holds the coordinates whose
// digest is `coordinates`.
void noteHourBackedUp(const QString& hourFolder, std::size_t coordinates)
{
    PlotRunState& run = plotRunState();
    run.backedUpHour = hourFolder;
    run.backedUpCoordinates = coordinates;
}

// A backup into this run's own hour folder: its register and note first
// (the work it is about to hold), its copies made again when they went
// meanwhile, the parcel attributes and settings as they stand now, the
// tables due, and ZAHYO.SIM when the folder does not hold the coordinates
// as they stand.
WriteResult backUpInto(Plot& window, const QString& hourFolder, const SiteDigests& digests, const CopyNote& note)
{
    if (WriteResult registered = registerCopyAtRisk(QFileInfo(hourFolder).path(), note); registered.failed())
        return registered;
    if (WriteResult noted = writeCopyNote(hourFolder, note); noted.failed())
        return noted;
    rememberCopyOfRun(hourFolder, note);
    const HourWrite how{lacksSiteCopies(hourFolder), digests.coordinates() != plotRunState().backedUpCoordinates};
    return backUpFiles(window, hourFolder, how, digests);
}

}  // namespace

WriteResult backUpHour(Plot& window, const QDateTime& when)
{
    if (siteIsUnsaved())
        return backUpWholeSite(window, when);
    Bbc(0);
    if (WriteResult day = prepareDayFolder(when); day.failed())
        return day;
    const HourFolderChoice hour = hourFolderForBackup(when);
    if (hour.failure.failed())
        return hour.failure;
    // The site digested once: the note's work at risk, the tables and the
    // coordinates due all come from it.
    const SiteDigests digests = siteDigests();
    const CopyNote note = copyNoteOfRun(siteHasUnsavedEdits(digests));
    WriteResult written =
        hour.ofThisRun ? backUpInto(window, hour.folder, digests, note)
                       : buildHourFolder(hour.folder, note, [&window, &digests](const QString& folder) {
                             return backUpFiles(window, folder, HourWrite{true, true}, digests);
                         });
    if (!written.failed())
        noteHourBackedUp(hour.folder, digests.coordinates());
    else if (!hour.ofThisRun)
        PointChanged = LineChanged = TxtChanged = TegakiChanged = 1;
    return written;
}

bool runBackup(Plot& window, const QDateTime& when)
{
    const WriteResult result = backUpHour(window, when);
    plotRunState().lastBackupFailure = result.failed() ? result : WriteResult{};
    return !result.failed();
}

WriteResult backUpWholeSite(Plot& window, const QDateTime& when)
{
    Bbc(0);
    if (WriteResult day = prepareDayFolder(when); day.failed())
        return day;
    const HourFolderChoice hour = hourFolderForBackup(when);
    if (hour.failure.failed())
        return removeEmptyDayFolderOnFailure(when, hour.failure);
    const SiteDigests digests = siteDigests();
    WriteResult built = removeEmptyDayFolderOnFailure(
        when, buildHourFolder(hour.folder, copyNoteOfRun(siteHasUnsavedEdits(digests)),
                              [&window](const QString& folder) { return writeWholeSite(window, folder); }));
    if (!built.failed())
        noteHourBackedUp(hour.folder, digests.coordinates());
    return built;
}

QString backupFailedMessage(const WriteResult& failure)
{
    return failureMessage(QStringLiteral("バックアップに失敗しました"), failure);
}

void Backup_Form_Activate(Backup& form)
{
    Plot& window = plot();
    form.Move(window.Left() + window.Width() - form.Width() - kBackupMargin, window.Top() + kBackupMargin);
    plotRunState().backupFailed = !runBackup(window, currentDateTime());
    platform::Unload(form);
}

void Timer2_Timer(Plot& window)
{
    if (window.windowState() == platform::WindowState::Minimized || DataDirty == 0 || SiteFolder.isEmpty()
        || BackupMinutes == 0)
        return;
    PlotRunState& run = plotRunState();
    ++run.BackupTicks;
    if (run.BackupTicks < BackupMinutes)
        return;
    // A run that changed nothing of what it read (a look at a site or at a
    // copy of it) has nothing its files and copies do not hold: no hour
    // folder. The minutes count again, as after a backup.
    if (!siteChangedSinceRead()) {
        run.BackupTicks = 0;
        return;
    }
    // Stays set, with no file named, when the window could not run the
    // backup at all.
    run.backupFailed = true;
    run.lastBackupFailure = {};
    backup().ShowModal();
    if (run.backupFailed) {
        // A site folder that is gone is said once; the ticks go on trying
        // quietly, and a backup goes in again once the folder is back.
        const bool gone = !platform::folderExists(SiteFolder);
        if (gone && run.goneFolderSaid == SiteFolder)
            return;
        run.goneFolderSaid = gone ? SiteFolder : QString();
        platform::MsgBox(
            failureMessage(QStringLiteral("timer2_timerでエラーがかかりました"), run.lastBackupFailure));
        return;
    }
    run.goneFolderSaid.clear();
    run.BackupTicks = 0;
}

void wireBackup(Plot& window)
{
    window.Timer2.Timer = [&window] { Timer2_Timer(window); };
    // The survey part's reload backs the site up through this window too,
    // and says why when it could not.
    surveyServices().showBackupWindow = [] {
        PlotRunState& run = plotRunState();
        run.backupFailed = true;
        run.lastBackupFailure = {};
        backup().ShowModal();
        if (run.backupFailed)
            platform::MsgBox(backupFailedMessage(run.lastBackupFailure));
    };
}

}  // namespace tavelcor

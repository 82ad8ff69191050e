// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/save_command.h"

#include "main/app/app_context.h"
#include "main/app/copy_worked_on.h"
#include "main/app/own_copies.h"
#include "main/app/plot_procedures.h"
#include "main/app/road_back.h"
#include "main/app/site_state.h"
#include "main/app/site_writer.h"
#include "main/core/site/dat_files.h"
#include "main/core/site/display_settings.h"
#include "main/core/site/files_of_run.h"
#include "main/core/site/opened_copy.h"
#include "main/core/site/parcel_attr_file.h"
#include "main/core/site/settings_file.h"
#include "main/core/site/sign_file.h"
#include "main/core/site/sima_file.h"
#include "main/core/site/site_files.h"
#include "main/core/site/site_files_held.h"
#include "main/core/site/site_messages.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/files.h"
#include "platform/core/text/textfile.h"
#include "platform/gui/canvas/canvas.h"
#include "platform/gui/canvas/colors.h"
#include "platform/gui/forms/control.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace tavelcor {

namespace {

const QString kSignFileName = sitefiles::name(sitefiles::kSign);
const QString kZahyoSim = sitefiles::name(sitefiles::kZahyoSim);
const QString kOtherSiteQuestion = QStringLiteral("他の現場に登録しようとしています。登録しますか ?");
// An existing file of another name than TAVELCOR.TVX was chosen: nothing is
// written; the file follows on a line of its own.
const QString kNotSavedIntoAnotherFile =
    QStringLiteral("TAVELCOR.TVX 以外の既にあるファイルには保存できません。保存していません\n");

// The files of a site folder that hold a site's data: what is there of them
// and not this run's is another site's.
constexpr const char16_t* kSiteDataFiles[] = {sitefiles::kZahyoSim, sitefiles::kPointDat, sitefiles::kLineDat,
                                              sitefiles::kTegakiDat, sitefiles::kTextDat};

using platform::askYesNo;

// A save ends: the pointer back to normal, the keyboard to the plot.
SaveEnd endSave(Plot& window, SaveEnd how)
{
    window.setMousePointer(platform::pointer::Default);
    window.Picture1.SetFocus();
    return how;
}

// "保存に失敗しました" with the file that failed and why.
SaveEnd failSave(Plot& window, const WriteResult& failure)
{
    platform::MsgBox(saveFailedMessage(failure));
    return endSave(window, SaveEnd::Failed);
}

void disarmDiagonalZoom(Plot& window)
{
    unloadBackgroundWindow();
    DiagonalArmed = 0;
    window.Command13.setBackColor(platform::QBColor(15));
    window.Command74.setBackColor(platform::QBColor(15));
}

// A site folder that is gone (renamed, its drive pulled out or its share
// dropped while the program ran) is said before the dialog, which would
// otherwise open in a folder above it as if nothing were amiss.
void sayWhenTheSiteFolderIsGone()
{
    if (!SiteFolder.isEmpty() && !platform::folderExists(SiteFolder))
        platform::MsgBox(QStringLiteral("現場のフォルダが見つかりません\n") + QDir::cleanPath(SiteFolder)
                         + QStringLiteral("\n保存先を選んでください"));
}

std::optional<QString> chooseSignFile(Plot& window)
{
    platform::CommonDialog& dialog = window.CommonDialog1;
    dialog.setFileName(platform::findFileNoCase(SiteFolder, kSignFileName));
    dialog.setFilter(QStringLiteral("TVX ファイル|*.TVX"));
    dialog.setFilterIndex(1);
    dialog.setDialogTitle(QStringLiteral("TVX 現場登録"));
    if (!dialog.ShowSave())
        return std::nullopt;
    return dialog.FileName();
}

// The chosen path, its name spelt as the folder spells it when the folder
// holds that name in other letters ("tavelcor.tvx" finds "TAVELCOR.TVX"), as
// the sites' file system of origin matches names.
QString pathAsStored(const QString& chosen)
{
    const QFileInfo info(chosen);
    return platform::findFileNoCase(info.path(), info.fileName());
}

// Where a save moves the run: the site folder, the caption and, for an
// existing sign file, its time. Taken only once the sign file is written, so
// a save that fails leaves the run on the site it had.
struct SiteMove {
    QString folder;
    QString siteFile;  // the bare name of the chosen file (PlotRunState::siteFile)
    QString caption;
    std::optional<double> signFileDate;
};

// The coordinates stay where they lie (coordinatesFileOfRun) until the save
// writes or keeps the new folder's ZAHYO.SIM.
void moveSite(Plot& window, const SiteMove& move)
{
    SiteFolder = move.folder;
    plotRunState().siteFile = move.siteFile;
    window.setCaption(move.caption);
    if (move.signFileDate)
        SignFileDate = *move.signFileDate;
}

// What the questions about an existing sign file decided: its time, and
// whether the user chose to register the site there over another one.
struct SignFileAnswer {
    double modified = 0.0;
    bool registered = false;
};

// An existing sign file: the overwrite question, then the guards against
// another writer of this site and against another site. The sign file of
// the site the run's copy was made of is the site's own. On the road back
// itself (road_back.h) it tells what it knows of work saved into the site
// since and asks; at the run's later saves there, as at any save, another
// writer is asked about where the sign file was written after the run's
// last read or save. nullopt: not saved.
std::optional<SignFileAnswer> mayOverwriteSignFile(const QString& path)
{
    if (!askYesNo(path + QStringLiteral("　に上書き保存しますか")))
        return std::nullopt;
    SignFileAnswer answer{platform::lastModifiedDateDouble(path).value_or(0.0), false};
    if (SignFileDate == 0.0)
        return answer;
    const QString folder = siteFolderOf(path);
    const QString changedByOthers = QStringLiteral("作業中に他からデータが書き換えられました。無視して更新しますか ?");
    if (isRoadBackInto(folder)) {
        if (!mayTakeTheCopyBack(path))
            return std::nullopt;
        return answer;
    }
    const bool ownSignFile = platform::isSameFile(path, SiteFolder + kSignFileName) || isSiteOfOpenedCopy(folder);
    if (ownSignFile && answer.modified > SignFileDate) {
        if (!askYesNo(changedByOthers))
            return std::nullopt;
    } else if (!ownSignFile) {
        if (!askYesNo(kOtherSiteQuestion))
            return std::nullopt;
        answer.registered = true;
    }
    return answer;
}

// True when folder holds data of another site: a ZAHYO.SIM or DAT file that
// holds something and that this run neither read nor wrote (a ZAHYO.SIM that
// is not the file the coordinates were read from or saved to, a DAT file of
// another site or of another program). A folder of this run's own data, or
// without site data, holds none.
bool holdsAnotherSitesData(const QString& folder)
{
    return std::any_of(std::begin(kSiteDataFiles), std::end(kSiteDataFiles), [&folder](const char16_t* name) {
        return isAnotherSitesFile(platform::findFileNoCase(folder, sitefiles::name(name)));
    });
}

// True when ZAHYO.SIM at path is written whatever the user would answer
// (save_command.h says where).
bool zahyoSimWrittenInAnyCase(const QString& path)
{
    return !platform::fileExists(path) || !KeptSima.isEmpty() || !platform::isSameFile(path, coordinatesFileOfRun());
}

// True when a coordinate numbered above ZahyoSaved is one ZAHYO.SIM holds
// (neither free nor temporary).
bool coordinatesAdded()
{
    const int last = std::min(ZahyoMax, kZahyoTop);
    for (int n = std::max(ZahyoSaved + 1, 1); n <= last; ++n) {
        if (isWrittenZahyoName(std::as_const(ZahyoName)[n]))
            return true;
    }
    return false;
}

// The question about coordinates added or changed since they were last
// written; true for Yes. Nothing to write, nothing is asked.
bool mayWriteCoordinates()
{
    if (!coordinatesUnwritten())
        return false;
    return askYesNo(coordinatesAdded() ? QStringLiteral("sima座標が追加されています。上書きしますか？")
                                       : QStringLiteral("sima座標が変更されています。上書きしますか？"));
}

// ZAHYO.SIM as save_command.h says: from then on the run's coordinates lie
// in the folder's file. A write that fails leaves the coordinates counted
// as unwritten, so the next save asks about them and writes them.
WriteResult writeZahyoWhenDue()
{
    const QString path = platform::findFileNoCase(SiteFolder, kZahyoSim);
    WriteResult written{WriteOutcome::Skipped, path, {}};
    if (zahyoSimWrittenInAnyCase(path) || mayWriteCoordinates()) {
        const int savedUpTo = ZahyoMax;
        written = writeZahyoSim(path);
        if (written.failed())
            return written;
        ZahyoSaved = savedUpTo;
        noteCoordinatesWritten();
    }
    plotRunState().coordinatesFile = path;
    return written;
}

// How the site is written into its folder: over the folder's own files
// (the run's site, or a folder without site data), over another site's data
// registered there, or from a copy of the folder's own site (the road back).
enum class SaveInto { OwnSite, AnotherSite, SiteOfCopy };

// The parcel attribute file of a folder the site was registered in over
// another site is the other site's, whatever its lines say of this site's
// parcels: it is replaced by the run's attributes (emptied when no parcel
// has attributes), so that no row of the other site's parcels stays for a
// parcel of that name to take later. On the road back from a copy the
// site's own file stays where it reads as the copy's attributes (rows of
// parcels the site lacks are the site's own), and is replaced by them
// otherwise. Else the file is written only when missing.
WriteResult writeAttributesWhenDue(SaveInto into)
{
    const QString path = platform::findFileNoCase(SiteFolder, sitefiles::name(sitefiles::kParcelAttributes));
    if (into == SaveInto::SiteOfCopy && parcelAttributesReadAs(path))
        return {WriteOutcome::Skipped, path, {}};
    if (into != SaveInto::OwnSite && platform::fileExists(path))
        return replaceParcelAttributes(SiteFolder);
    return writeParcelAttributes(SiteFolder);
}

// A parcel attribute or display settings file that the copy the run was
// opened from lacked: none is written into the copy, and only the run's
// changes into the site's (opened_copy.h); nullopt where the file is
// written as by any save. tavelcor.jkn takes the same road in
// SaveSettings.
std::optional<WriteResult> lackedByTheOpenedCopy(const sitefiles::SavedFile& file)
{
    using sitefiles::SavedFileRole;
    if (file.role != SavedFileRole::Attributes && file.role != SavedFileRole::DisplaySettings)
        return std::nullopt;
    const QString name = sitefiles::name(file.name);
    return openedcopy::writeOfLackedFile(file, platform::findFileNoCase(SiteFolder, name));
}

// One file of the list of the files a save writes (site_files.h), after
// the sign file: the tables' DAT files, ZAHYO.SIM when due, the attribute
// file when due, the settings files; the catalogues are the site's own.
WriteResult saveFileOfSite(Plot& window, const sitefiles::SavedFile& file, SaveInto into)
{
    using sitefiles::SavedFileRole;
    switch (file.role) {
    case SavedFileRole::Sign:
    case SavedFileRole::Catalogue:
        return {WriteOutcome::Skipped, SiteFolder + sitefiles::name(file.name), {}};
    case SavedFileRole::Table:
        return writeSavedFileInto(window, file, SiteFolder);
    case SavedFileRole::Coordinates:
        return writeZahyoWhenDue();
    case SavedFileRole::Attributes:
        return writeAttributesWhenDue(into);
    case SavedFileRole::DisplaySettings:
        return saveDisplaySettingsFile(file.name);
    case SavedFileRole::Settings:
        return SaveSettings([&window] { window.Timer3.setEnabled(true); });
    }
    return {WriteOutcome::Failed, SiteFolder + sitefiles::name(file.name), qt_error_string(EINVAL)};
}

// How a DAT file the run could not read, or whose rows the copy the run was
// opened from lacks, came to stand in the folder saved: kept where
// start-up found it, left as the site holds it by the road back (the copy
// lacks its rows), or carried there as it lies from the folder the run read
// it in or from the copy's site.
struct KeptFiles {
    std::vector<KeptOnTheRoadBack> left;  // by the road back
    QStringList carried;                  // into another folder, kept by this run
    std::vector<SiteFileTheCopyLacks> carriedFromTheSite;  // into another folder, from the copy's site
};

// Copies the file `from` as it lies onto the file of its name that folder
// reads (a file of that name in another letter case is written over, so
// that the folder holds one), kept as it is from then on. Written, or
// Failed with the file and the reason.
WriteResult carryAsItLies(const QString& from, const QString& folder, const QString& name)
{
    const QString to = platform::findFileNoCase(folder, name);
    if (QString reason; !platform::copyFile(from, to, &reason))
        return {WriteOutcome::Failed, to, reason};
    noteFileOfRun(to, RunFile::Kept);
    return {WriteOutcome::Written, to, {}};
}

// A DAT file that the run could not read holds rows the run never had: a
// save into another folder carries it there as it lies, kept as it is
// from then on, so that the site saved there lacks none of them; so does
// a run on a copy with the site's file whose rows the copy lacks. A file
// of the folder's own, or one the road back leaves, stays. The first
// failure ends it, the folder then lacking that file's rows.
WriteResult carryKeptFiles(const QString& folder, KeptFiles& kept)
{
    QStringList names;
    for (const QString& path : keptFilesOfRun()) {
        const QString name = QFileInfo(path).fileName();
        if (names.contains(name, Qt::CaseInsensitive) || isKeptAsItIs(platform::findFileNoCase(folder, name))
            || !platform::fileExists(path))
            continue;
        names << name;
        if (WriteResult carried = carryAsItLies(path, folder, name); carried.failed()) {
            carried.error += u'\n' + notCarriedMessage(name, QDir::cleanPath(folder));
            return carried;
        }
        kept.carried << name;
    }
    for (const SiteFileTheCopyLacks& lacked : siteFilesTheCopyLacks(folder)) {
        const QString target = platform::findFileNoCase(folder, lacked.name);
        if (names.contains(lacked.name, Qt::CaseInsensitive) || isKeptAsItIs(target))
            continue;
        names << lacked.name;
        // The folder's own file is the site's: it stays as it lies.
        if (lacked.inPlace) {
            noteFileOfRun(target, RunFile::Kept);
            const QString copy = plotRunState().openedCopy ? plotRunState().openedCopy->folder : QString();
            kept.left.push_back({lacked.name, lacked.why, tableHoldsRows(lacked.name), copy});
            continue;
        }
        // Named as the site names it, where the folder has no file of that
        // name in any letter case.
        const QString spelt = QFileInfo(lacked.sitePath).fileName();
        if (WriteResult carried = carryAsItLies(lacked.sitePath, folder, spelt); carried.failed()) {
            carried.error += u'\n' + notCarriedMessage(lacked.name, QDir::cleanPath(folder));
            return carried;
        }
        kept.carriedFromTheSite.push_back(lacked);
    }
    return {WriteOutcome::Written, folder, {}};
}

// A DAT file the run keeps as it is was left out of the save: said, so that
// nobody takes the run's rows of it for saved.
void sayFilesKeptAsTheyAre(const QString& folder, const KeptFiles& how)
{
    QStringList said;
    const QString where = QDir::cleanPath(folder);
    for (const QString& file : filesKeptAsTheyAre(folder)) {
        const auto named = [&file](const auto& kept) { return kept.name.compare(file, Qt::CaseInsensitive) == 0; };
        const auto left = std::find_if(how.left.begin(), how.left.end(), named);
        const auto fromSite = std::find_if(how.carriedFromTheSite.begin(), how.carriedFromTheSite.end(), named);
        if (left != how.left.end())
            said << keptOnTheRoadBackMessage(file, left->why, left->copyHoldsRows ? left->copyFolder : QString());
        else if (fromSite != how.carriedFromTheSite.end())
            said << carriedFromTheSiteMessage(file, where, fromSite->why, tableHoldsRows(file));
        else if (how.carried.contains(file, Qt::CaseInsensitive))
            said << carriedAsItIsMessage(file, where, tableHoldsRows(file));
        else
            said << keptAsItIsMessage(file, tableHoldsRows(file));
    }
    if (!said.isEmpty())
        platform::MsgBox(said.join(u'\n'));
}

// A file the save has written: on the road back, what it holds is the
// run's own from now on, whatever comes of the files after it.
void noteWritten(const WriteResult& result, bool roadBack)
{
    if (roadBack && result.outcome == WriteOutcome::Written)
        noteWrittenOnTheRoadBack(result.path);
}

// The files after the sign file, through the one list of the files a save
// writes; the first failure ends them and is returned. kept: how the DAT
// files the run could not read stand in the folder.
WriteResult writeSiteFiles(Plot& window, SaveInto into, KeptFiles& kept)
{
    // What the road back leaves as the site holds it (the copy lacks its
    // rows), and what a save into another folder carries there, is kept as
    // it is before anything is written.
    const bool roadBack = isRoadBackInto(SiteFolder);
    kept.left = keepFilesTheCopyLacks(SiteFolder);
    if (!roadBack) {
        if (WriteResult carried = carryKeptFiles(SiteFolder, kept); carried.failed())
            return carried;
    }
    // A site registered over another site's data, or given back from its
    // copy: the DAT files there are this run's from now on, each written
    // with the run's rows or, for a table that is empty in the run, emptied.
    // ZAHYO.SIM is written as the file of another's coordinates. The folder
    // then reads back as the site.
    if (into != SaveInto::OwnSite)
        noteDatFilesOfRun(SiteFolder);
    openedcopy::keepCopyFileAsRead(SiteFolder);
    for (const sitefiles::SavedFile& file : sitefiles::savedFiles()) {
        if (const std::optional<WriteResult> lacked = lackedByTheOpenedCopy(file)) {
            if (lacked->failed())
                return *lacked;
            noteWritten(*lacked, roadBack);
            continue;
        }
        WriteResult result = saveFileOfSite(window, file, into);
        if (result.failed())
            return result;
        noteWritten(result, roadBack);
    }
    return {WriteOutcome::Written, SiteFolder, {}};
}

// The files this save wrote as the run read them from the copy it was
// opened from (nothing of them changed in the run): on the road back, the
// files the site now holds as the copy does. A file the copy lacked was
// merged, and one kept as it is not written, not written as read.
QStringList filesWrittenAsRead(const QStringList& kept)
{
    QStringList written = workFilesAsRead();
    for (const QString& lacked : openedcopy::lackedFileNames())
        written.removeAll(lacked);
    for (const QString& name : kept)
        written.removeAll(name);
    return written;
}

}  // namespace

SaveEnd saveSite(Plot& window)
{
    disarmDiagonalZoom(window);
    sayWhenTheSiteFolderIsGone();
    const std::optional<QString> chosen = chooseSignFile(window);
    if (!chosen)
        return SaveEnd::Cancelled;
    const QString path = pathAsStored(*chosen);
    window.setMousePointer(platform::pointer::Hourglass);
    SiteMove move{siteFolderOf(path), QFileInfo(path).fileName(), BaseCaption + QStringLiteral("  ") + path,
                  std::nullopt};
    const bool exists = platform::fileExists(path);
    SaveInto into = isSiteOfOpenedCopy(move.folder) ? SaveInto::SiteOfCopy : SaveInto::OwnSite;
    if (exists && QFileInfo(path).fileName().toUpper() == kSignFileName) {
        const std::optional<SignFileAnswer> answer = mayOverwriteSignFile(path);
        if (!answer)
            return endSave(window, SaveEnd::Cancelled);
        move.signFileDate = answer->modified;
        if (answer->registered)
            into = SaveInto::AnotherSite;
    } else if (exists) {
        // A file of another name is not written over: nothing is saved, and
        // the run stays on its site, so that its copies go on naming it.
        platform::MsgBox(kNotSavedIntoAnotherFile + path);
        return endSave(window, SaveEnd::NotASite);
    }
    // Another site's data in the folder, whatever the sign file's name and
    // however the run began: asked before anything is written there. The
    // site a copy was made of is no other site.
    if (into == SaveInto::OwnSite && holdsAnotherSitesData(move.folder)) {
        if (!askYesNo(kOtherSiteQuestion))
            return endSave(window, SaveEnd::Cancelled);
        into = SaveInto::AnotherSite;
    }
    // What saves killed part-way left in the folder goes first: a full share
    // or stick may need its room.
    removeAbandonedSiteWrites(move.folder);
    if (const WriteResult sign = writeSignWindow(window, path); sign.failed())
        return failSave(window, sign);
    // The sign file is this run's own from now on: should a later file fail,
    // the next save must not take it for another program's change.
    if (const std::optional<double> written = platform::lastModifiedDateDouble(path))
        move.signFileDate = written;
    moveSite(window, move);
    window.setMousePointer(platform::pointer::Hourglass);
    KeptFiles kept;
    if (const WriteResult files = writeSiteFiles(window, into, kept); files.failed()) {
        noteRoadBackSaveEnded();
        return failSave(window, files);
    }
    // Compared with file times later: the system clock, not a test's clock.
    SignFileDate = platform::toDateDouble(QDateTime::currentDateTime());
    plotRunState().siteSign = platform::fileStamp(path);
    noteSiteFilesHeld(SiteFolder);
    // The site's files hold the run's work, unless the coordinates were
    // left unwritten or a file the run could not read was kept as it is:
    // the copies whose work it holds hold none at risk (own_copies.h).
    // Those left out stay unsaved, for the close and the copies to keep. The
    // road back is over once every file is written; the copy taken back
    // stays named where it holds rows of a file the road back left.
    const QStringList keptHere = filesKeptAsTheyAre(SiteFolder);
    const bool saved = noteSiteStateSaved(keptHere);
    if (saved)
        noteWorkHeld();
    const bool copyRowsLeft = std::any_of(kept.left.begin(), kept.left.end(),
                                          [](const KeptOnTheRoadBack& left) { return left.copyHoldsRows; });
    noteRoadBackDone(SiteFolder, filesWrittenAsRead(keptHere), saved && !copyRowsLeft);
    noteRoadBackSaveEnded();
    sayFilesKeptAsTheyAre(SiteFolder, kept);
    return endSave(window, SaveEnd::Saved);
}

void Command23_Click(Plot& window)
{
    saveSite(window);
}

void wireSaveCommand(Plot& window)
{
    window.Command23.Click = [&window] { Command23_Click(window); };
}

}  // namespace tavelcor

// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/road_back.h"

#include "main/app/copy_places.h"
#include "main/app/copy_worked_on.h"
#include "main/app/own_copies.h"
#include "main/app/site_state.h"
#include "main/core/site/dat_files.h"
#include "main/core/site/files_of_run.h"
#include "main/core/site/opened_copy.h"
#include "main/core/site/site_files.h"
#include "main/core/site/site_files_held.h"
#include "main/core/state/program_state.h"
#include "main/core/state/state_resets.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/content_digest.h"
#include "platform/core/system/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>

namespace tavelcor {

namespace {

using SeenCopy = PlotRunState::SeenCopy;

const QString kSignName = sitefiles::name(sitefiles::kSign);

// What the road back into a site folder wrote there itself, by file name:
// each file's stamp right after it was written and, once a save that wrote
// it ended without taking the copy back, its digest. A retried road back
// takes these for the run's own work, not for another program's save.
struct OwnWrite {
    QByteArray stamp;
    QByteArray digest;
};

struct RoadBackState {
    QString siteFolder;  // where the files below were written
    std::map<QString, OwnWrite> written;
};

RoadBackState& roadBackState()
{
    static RoadBackState state;
    static const bool registered = registerStateReset(
        {"what the road back wrote itself", [] { state = RoadBackState{}; },
         [] { return state.siteFolder.isEmpty() && state.written.empty(); }});
    (void)registered;
    return state;
}

QString givenBackPath(const QString& siteFolder)
{
    return registerFilePath(siteFolder, QString::fromUtf16(kGivenBackName));
}

// True when the copy `taken` (its note) holds the copy that the last road
// back gave back (given), by their runs and counts, never by where they lie:
// that copy itself, a copy of its run told to be newer by seq, or a copy of
// a run opened from one of those, back along the chain. A copy without a
// count (of an earlier version) holds only itself: the same run, at the
// same place.
bool holdsTheCopyGivenBack(const QString& siteFolder, const QString& takenFolder, const CopyNote& taken,
                           const GivenBack& given)
{
    if (given.seq <= 0 || taken.seq <= 0)
        return taken.run == given.run && taken.seq == given.seq
               && QDir(siteFolder).relativeFilePath(takenFolder) == given.copy;
    CopyNote link = taken;
    QStringList runs;
    while (!runs.contains(link.run) && runs.size() < kDeepestCopy) {
        runs << link.run;
        if (link.run == given.run && link.seq >= given.seq)
            return true;
        if (link.fromRun.isEmpty())
            return false;
        if (link.fromRun == given.run && link.fromSeq >= given.seq)
            return true;
        const std::optional<CopyNote> from = noteOfCopyOfRun(siteFolder, link.fromRun, link.fromSeq);
        if (!from)
            return false;
        link = *from;
    }
    return false;
}

// What the last road back into a site folder gave back, where the copy
// taken now holds the copy it took: for each file it wrote as that copy
// held it, the file's stamp right after, and the copy's own file's stamp
// then.
struct FilesGivenBack {
    QString copy;  // the folder of the copy given back
    GivenBack given;

    enum class Still { Holds, Unknown, Not };

    // Whether the site's file `name` at path still holds what the road back
    // gave back: its stamp unchanged; or, touched since (a copy tool, a
    // sync), the bytes it held then, whatever became of the copy given
    // back; or, written anew since, what the copy given back holds, as
    // their readers read them (siteWork gives the site's file so, copyWork
    // the copy's), while that copy is still as it was given back. Not where
    // its bytes changed and that copy is gone; Unknown where a record of
    // the version before (no digest of the bytes) cannot tell it. A record
    // of an earlier build keeps what each file held as its reader read it
    // instead of its bytes: it holds that or it does not.
    template <typename SiteWork, typename CopyWork>
    Still holds(const QString& name, const QString& path, SiteWork&& siteWork, CopyWork&& copyWork) const
    {
        const auto named = [&name](const auto& file) { return file.first == name; };
        const auto stamp = std::find_if(given.files.begin(), given.files.end(), named);
        if (stamp == given.files.end())
            return Still::Not;
        if (platform::fileStamp(path) == stamp->second)
            return Still::Holds;
        const auto content = std::find_if(given.contents.begin(), given.contents.end(), named);
        if (content != given.contents.end() && platform::fileQuickDigest(path) == content->second)
            return Still::Holds;
        // An earlier build's record keeps what the file held as read.
        if (const auto work = std::find_if(given.works.begin(), given.works.end(), named);
            content == given.contents.end() && work != given.works.end())
            return siteWork() == work->second ? Still::Holds : Still::Not;
        const auto copied = std::find_if(given.copyFiles.begin(), given.copyFiles.end(), named);
        const QString copyFile = platform::findFileNoCase(copy, name);
        const std::optional<CopyNote> note = readCopyNote(copy);
        if (copied == given.copyFiles.end() || !note || note->run != given.run || note->seq != given.seq
            || platform::fileStamp(copyFile) != copied->second)
            return content != given.contents.end() ? Still::Not : Still::Unknown;
        const QByteArray work = siteWork();
        return !work.isEmpty() && work == copyWork(copy, copyFile) ? Still::Holds : Still::Not;
    }
};

FilesGivenBack filesGivenBackBy(const QString& siteFolder, const SeenCopy& taken)
{
    QFile file(givenBackPath(siteFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<GivenBack> given = parseGivenBack(file.read(kGivenBackLimit + 1));
    if (!given || !holdsTheCopyGivenBack(siteFolder, taken.folder, taken.note, *given))
        return {};
    return {QDir(siteFolder).filePath(given->copy), *given};
}

// The road back from the copy `opened` into siteFolder has written the
// files `given` as the copy held them (the run changed nothing of them):
// noted with their stamps now, a digest of their bytes and the copy's
// files' stamps, so that the road back from a copy that holds this one does
// not take them for another's save while they still hold it, whatever
// happens to their times or to the copy.
void noteGivenBack(const QString& siteFolder, const SeenCopy& opened, const QStringList& given)
{
    GivenBack record{opened.note.run, opened.note.seq, QDir(siteFolder).relativeFilePath(opened.folder), {}, {}, {}};
    for (const QString& name : given) {
        const QString path = platform::findFileNoCase(siteFolder, name);
        const QByteArray stamp = platform::fileStamp(path);
        const QByteArray bytes = platform::digestWhileStampHolds(path, stamp, platform::fileQuickDigest);
        // A file that changed while it was read is not known as given back.
        if (bytes.isEmpty() || bytes == platform::kNoFile)
            continue;
        record.files.emplace_back(name, stamp);
        record.contents.emplace_back(name, bytes);
        if (const QString copyFile = platform::findFileNoCase(opened.folder, name); platform::fileExists(copyFile))
            record.copyFiles.emplace_back(name, platform::fileStamp(copyFile));
    }
    if (writeRegisterFile(siteFolder, QString::fromUtf16(kGivenBackName), givenBackBytes(record)).failed())
        QFile::remove(givenBackPath(siteFolder));
}

// True when the file `name` at path holds what this run's road back wrote
// there itself (a save that failed part way, or left a file unwritten).
bool writtenByThisRun(const QString& siteFolder, const QString& name, const QString& path, const QByteArray& now)
{
    const RoadBackState& state = roadBackState();
    if (state.siteFolder.isEmpty() || !platform::isSameFile(siteFolder + u'/' + kSignName,
                                                            state.siteFolder + u'/' + kSignName))
        return false;
    const auto written = state.written.find(name);
    if (written == state.written.end())
        return false;
    return platform::fileStamp(path) == written->second.stamp
           || (!written->second.digest.isEmpty() && now == written->second.digest);
}

// The road back's save ended without taking the copy back (a failure part
// way, a file left unwritten): what it wrote is digested while it still
// lies so, for a retried road back to know it as this run's own.
void digestOwnWrites()
{
    RoadBackState& state = roadBackState();
    for (auto& [name, written] : state.written) {
        if (written.digest.isEmpty()) {
            const QString path = platform::findFileNoCase(state.siteFolder, name);
            written.digest = platform::digestWhileStampHolds(path, written.stamp);
        }
    }
}

// The DAT files of the site that the copy opened lacks the rows of, and
// why: its chain's note says its run kept them unread (kept=); where the
// note does not say whole which were kept (a copy of an earlier version, a
// chain through one), the site's DAT files that their readers refuse now;
// and the files of the copy that this run could not read.
std::vector<std::pair<QString, KeptBecause>> datFilesNotRead(const SeenCopy& opened, const QString& siteFolder)
{
    std::vector<std::pair<QString, KeptBecause>> notRead;
    const QStringList keptByTheChain = opened.note.keptFiles.value_or(QStringList());
    for (const char16_t* dat : sitefiles::kDatFiles) {
        const QString name = sitefiles::name(dat);
        if (keptByTheChain.contains(name, Qt::CaseInsensitive))
            notRead.emplace_back(name, KeptBecause::CopysRunCouldNotRead);
        else if (!opened.note.saysWhatWasKept() && datFileRefused(platform::findFileNoCase(siteFolder, name), dat))
            notRead.emplace_back(name, KeptBecause::SiteFileRefused);
        else if (isKeptAsItIs(platform::findFileNoCase(opened.folder, name)))
            notRead.emplace_back(name, KeptBecause::CopyCouldNotBeRead);
    }
    return notRead;
}

// True when the copy at copyFolder holds rows of the DAT file `name` that
// the road back leaves (why): the run's own rows of it, taken from the copy
// or added since; for a copy file this run could not read, what that file
// holds.
bool copyHoldsRowsOf(const QString& copyFolder, const QString& name, KeptBecause why)
{
    if (why == KeptBecause::CopyCouldNotBeRead)
        return QFileInfo(platform::findFileNoCase(copyFolder, name)).size() > 0;
    return tableHoldsRows(name);
}

// The note of the copy at folder, where folder is a copy (a folder of a
// day folder) with a note that reads; nullopt otherwise.
std::optional<CopyNote> noteOfCopyAt(const QString& folder)
{
    if (folder.isEmpty() || !isDayFolderName(QFileInfo(QFileInfo(folder).path()).fileName()))
        return std::nullopt;
    return readCopyNote(folder);
}

// The site folder the road back from the copy at folder (its note `note`)
// goes into; empty where it has none. Only a sign file's run held the
// folder's whole site (its tables with its coordinates): a run through the
// folder's ZAHYO.SIM held its coordinates alone, and its copy is no road
// back over the site's tables. A copy within a copy (an earlier version
// kept them so) goes back into the site of the outermost.
QString roadBackSiteOf(const QString& folder, const CopyNote& note)
{
    const SiteOfCopy site = outermostSiteOf(folder, note);
    return site.siteFile.endsWith(QStringLiteral(".TVX"), Qt::CaseInsensitive) ? site.folder : QString();
}

QString minutesOf(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

// The reason the road back cannot tell what the site holds since the copy,
// as true of the files it names: the copy's run could not tell what some
// of them held (another program wrote or touched them after it read the
// site), what the last road back gave back can no longer be told (a record
// of the version before, the copy given back gone), or else the copy's
// note keeps no record of what each file held.
QString whyItCannotTell(const RoadBackTelling& telling)
{
    const QString separator = QStringLiteral("、");
    if (!telling.changedWhileOpen.isEmpty())
        return QStringLiteral("このコピーを作った作業の間に現場の") + telling.changedWhileOpen.join(separator)
               + QStringLiteral("が他から書き換えられたか触れられたため、その作業が読み込んだ内容の記録がなく、");
    if (!telling.givenBackUnknown.isEmpty())
        return QStringLiteral("前回コピーから戻した") + telling.givenBackUnknown.join(separator)
               + QStringLiteral("がその後に触れられ、戻したコピーも元のままではないため、");
    return QStringLiteral("このコピーには、作られたときに現場のファイルがそれぞれ何を保持していたかの記録がないため、");
}

}  // namespace

void noteCopyBeingOpened()
{
    const QString folder = QDir::cleanPath(SiteFolder);
    const std::optional<CopyNote> note = noteOfCopyAt(folder);
    openedcopy::noteCopyOpening(note ? folder : QString(), note ? roadBackSiteOf(folder, *note) : QString());
}

void noteCopyOpened()
{
    PlotRunState& run = plotRunState();
    run.openedCopy.reset();
    run.copyOrigin.clear();
    run.copyFolder.clear();
    roadBackState() = RoadBackState{};
    run.siteSign = SiteFolder.isEmpty()
                       ? QByteArray()
                       : platform::fileStamp(platform::findFileNoCase(SiteFolder, kSignName));
    const QString folder = QDir::cleanPath(SiteFolder);
    if (SiteFolder.isEmpty())
        return;
    noteSiteFilesHeld(folder);
    const std::optional<CopyNote> note = noteOfCopyAt(folder);
    if (!note)
        return;
    run.openedCopy = SeenCopy{folder, *note, QFileInfo(folder + u'/' + QString::fromUtf16(kCopyNoteName)).lastModified()};
    run.copyFolder = folder;
    if (const QString site = roadBackSiteOf(folder, *note); !site.isEmpty())
        run.copyOrigin = site + u'/';
}

std::vector<KeptOnTheRoadBack> keepFilesTheCopyLacks(const QString& folder)
{
    const std::optional<SeenCopy>& opened = plotRunState().openedCopy;
    if (!opened || !isRoadBackInto(folder))
        return {};
    std::vector<KeptOnTheRoadBack> kept;
    for (const auto& [name, why] : datFilesNotRead(*opened, QDir::cleanPath(folder))) {
        const QString path = platform::findFileNoCase(folder, name);
        // A file the site no longer has holds nothing the copy lacks.
        if (!platform::fileExists(path))
            continue;
        noteFileOfRun(path, RunFile::Kept);
        kept.push_back({name, why, copyHoldsRowsOf(opened->folder, name, why), opened->folder});
    }
    return kept;
}

std::vector<SiteFileTheCopyLacks> siteFilesTheCopyLacks(const QString& folder)
{
    const std::optional<SeenCopy>& opened = plotRunState().openedCopy;
    if (!opened || isRoadBackInto(folder) || platform::isSameFile(QDir::cleanPath(folder), opened->folder))
        return {};
    const QString site = outermostSiteOf(opened->folder, opened->note).folder;
    std::vector<SiteFileTheCopyLacks> lacked;
    for (const auto& [name, why] : datFilesNotRead(*opened, site)) {
        const QString path = platform::findFileNoCase(site, name);
        // This run's own unread files of the copy it carries itself; a site
        // file that is gone has nothing the folder lacks.
        if (why == KeptBecause::CopyCouldNotBeRead || !platform::fileExists(path))
            continue;
        lacked.push_back({name, path, why, platform::isSameFile(path, platform::findFileNoCase(folder, name))});
    }
    return lacked;
}

RoadBackTelling roadBackTelling(const QString& signFile)
{
    const std::optional<SeenCopy>& opened = plotRunState().openedCopy;
    if (!opened)
        return {};
    const QString site = QFileInfo(signFile).path();
    const CopyNote& note = opened->note;
    // What the copy's run read or saved of each file, where its note says;
    // for a run on a copy whose note did not say, the files of that copy as
    // the run read them, which tell what nothing replaces but not what the
    // site held (told).
    const bool told = !note.heldUntold;
    std::map<QString, QByteArray> reference;
    if (!note.heldFiles.empty()) {
        reference.insert(note.heldFiles.begin(), note.heldFiles.end());
    } else if (!note.siteFiles.isEmpty()) {
        // A note of the version before this one holds one digest of every
        // file: which of them changed, it cannot say.
        if (told && note.siteFiles != kUnknownSiteFiles && siteFilesDigest(site) == note.siteFiles)
            return {};
    } else if (!note.siteSign.isEmpty() && told && platform::fileStamp(signFile) == note.siteSign) {
        // Every save writes the sign file: none since the copy's run.
        return {};
    }
    const QStringList lacked = openedcopy::lackedFileNames();
    QStringList notRead;
    for (const auto& [name, why] : datFilesNotRead(*opened, site))
        notRead << name;
    const FilesGivenBack given = filesGivenBackBy(site, *opened);
    RoadBackTelling telling;
    QStringList untold;
    for (const QString& name : workFileNames()) {
        // A file the copy lacks, or whose rows its run could not read,
        // stays the site's: nothing of it is replaced.
        if (lacked.contains(name) || notRead.contains(name, Qt::CaseInsensitive))
            continue;
        const QString path = platform::findFileNoCase(site, name);
        const QByteArray now = platform::fileContentDigest(path);
        const auto held = reference.find(name);
        const bool noted = held != reference.end() && !held->second.isEmpty();
        // The cheap first: what the copy's run read or saved, what this run
        // wrote itself, the copy's own bytes (nothing of it would be
        // replaced: a settings file another run made with the values the
        // copy holds too), what the last road back gave back, untouched.
        if ((noted && now == held->second) || writtenByThisRun(site, name, path, now)
            || (!now.isEmpty() && now == openedcopy::copyFileDigestAsRead(name)))
            continue;
        // Then what the files hold as their readers read them, whatever
        // spelling two writers gave it (an hour backup's empty point slots,
        // a SIMA file of another program), each read at most once.
        std::optional<QByteArray> siteWork;
        const auto siteWorkOnce = [&]() -> const QByteArray& {
            if (!siteWork)
                siteWork = workDigest(path, name);
            return *siteWork;
        };
        const auto copyWork = [&](const QString& copyFolder, const QString& copyFile) {
            return QDir::cleanPath(copyFolder) == opened->folder ? openedcopy::copyFileWorkDigestAsRead(name)
                                                                  : workDigest(copyFile, name);
        };
        const FilesGivenBack::Still givenBack = given.holds(name, path, siteWorkOnce, copyWork);
        if (givenBack == FilesGivenBack::Still::Holds)
            continue;
        const QByteArray& work = siteWorkOnce();
        if (!work.isEmpty() && work == openedcopy::copyFileWorkDigestAsRead(name))
            continue;
        if (!told || !noted || givenBack == FilesGivenBack::Still::Unknown) {
            untold << name;
            // Why it cannot tell, as true of this file: the note keeps no
            // record of each file, the copy's run could not tell what this
            // one held, or what the last road back gave back can no longer
            // be told.
            if (told && !note.heldFiles.empty() && held != reference.end() && held->second.isEmpty())
                telling.changedWhileOpen << name;
            else if (told && noted)
                telling.givenBackUnknown << name;
            continue;
        }
        telling.kind = RoadBackTelling::Kind::SavedSince;
        // Only a file known to hold what the copy's run did not read or
        // save is dated, and only by a time after the copy.
        const std::optional<QDateTime> modified = platform::lastModified(path);
        if (modified && *modified > opened->written && (!telling.newest.isValid() || *modified > telling.newest))
            telling.newest = *modified;
    }
    if (telling.kind == RoadBackTelling::Kind::Nothing && !untold.isEmpty()) {
        telling.kind = RoadBackTelling::Kind::CannotTell;
        telling.differing = untold;
    }
    return telling;
}

bool mayTakeTheCopyBack(const QString& signFile)
{
    const RoadBackTelling telling = roadBackTelling(signFile);
    switch (telling.kind) {
    case RoadBackTelling::Kind::Nothing:
        return true;
    case RoadBackTelling::Kind::SavedSince: {
        // What a Yes replaces is said first, with the time of the newest
        // file so saved where one can be dated after the copy (local), so
        // that nobody writes the newer work away believing it another
        // program's.
        const QString when = telling.newest.isValid()
                                 ? QStringLiteral("（最後の保存 ") + minutesOf(telling.newest) + QStringLiteral("）")
                                 : QString();
        platform::MsgBox(QStringLiteral("この現場には、開いたコピーを作った作業が現場を最後に読み込んだか保存した後に、"
                                        "保存された作業があります")
                         + when
                         + QStringLiteral("。\nコピーを保存すると、その作業は置き換えられます。"
                                          "残すには、次の問いに「いいえ」と答えてください。"));
        return platform::askYesNo(QStringLiteral("作業中に他からデータが書き換えられました。無視して更新しますか ?"));
    }
    case RoadBackTelling::Kind::CannotTell:
        // Why it cannot tell, the files that differ from the copy's, then
        // what a Yes replaces.
        platform::MsgBox(whyItCannotTell(telling)
                         + QStringLiteral("その後に現場へ保存された作業があるかどうか分かりません（コピーと異なるファイル: ")
                         + telling.differing.join(QStringLiteral("、"))
                         + QStringLiteral("）。\nコピーを保存すると、これらのファイルはコピーの内容に置き換えられます。"
                                          "残すには、次の問いに「いいえ」と答えてください。"));
        return platform::askYesNo(QStringLiteral("現場のファイルをコピーの内容に置き換えますか ?"));
    }
    return false;
}

void noteWrittenOnTheRoadBack(const QString& path)
{
    const QString written = QFileInfo(path).fileName();
    const QStringList work = workFileNames();
    const auto name = std::find_if(work.begin(), work.end(), [&written](const QString& file) {
        return file.compare(written, Qt::CaseInsensitive) == 0;
    });
    if (name == work.end())
        return;
    RoadBackState& state = roadBackState();
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    if (state.siteFolder != folder)
        state = RoadBackState{folder, {}};
    state.written[*name] = {platform::fileStamp(path), {}};
}

void noteRoadBackDone(const QString& savedFolder, const QStringList& writtenAsRead, bool workBack)
{
    PlotRunState& run = plotRunState();
    if (!run.openedCopy)
        return;
    // The copy saved into the folder of its site, the folder's own site
    // (through its sign file, or its ZAHYO.SIM, whose save there asked as
    // over another site's data): its work is back there, but for rows of a
    // file the road back left as the site holds it, which the copy keeps.
    const SiteOfCopy site = outermostSiteOf(run.openedCopy->folder, run.openedCopy->note);
    if (!namesOneSite(site.siteFile, kSignName)
        || !platform::isSameFile(QDir::cleanPath(savedFolder) + u'/' + kSignName, site.folder + u'/' + kSignName)) {
        return;
    }
    holdCopiesTakenBack(site.folder, *run.openedCopy, workBack);
    noteGivenBack(site.folder, *run.openedCopy, writtenAsRead);
    // The copy stays named with the rows of a file the site keeps as it is:
    // a close that has nothing else unsaved keeps no copy beside it.
    if (!workBack)
        run.copyHoldingKeptRows = run.openedCopy->folder;
    // The road back is over: later saves there are saves of the site
    // itself.
    run.openedCopy.reset();
    roadBackState() = RoadBackState{};
}

void noteRoadBackSaveEnded()
{
    if (plotRunState().openedCopy && !roadBackState().written.empty())
        digestOwnWrites();
}

}  // namespace tavelcor

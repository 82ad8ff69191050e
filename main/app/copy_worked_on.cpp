// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/copy_worked_on.h"

#include "main/app/copy_places.h"
#include "main/core/site/files_of_run.h"
#include "main/core/site/opened_copy.h"
#include "main/core/site/site_files.h"
#include "main/core/state/program_state.h"
#include "platform/core/system/content_digest.h"
#include "platform/core/system/files.h"

#include <QDir>

#include <utility>
#include <vector>

namespace tavelcor {

namespace {

using SeenCopy = PlotRunState::SeenCopy;

const QString kSignName = sitefiles::name(sitefiles::kSign);

// True when the note says what the site's files held as its run read or
// saved them (files=, held=, of this version or the one before) and does
// not say that those are the files of a copy standing in for them.
bool tellsWhatTheSiteHeld(const CopyNote& note)
{
    return (!note.heldFiles.empty() || !note.siteFiles.isEmpty()) && !note.heldUntold;
}

// What a run on a copy whose note does not say what the site's files held
// knows of them, file by file: the copy's files as the run read them, and
// for each file the copy lacked, the site's file as the run reads from it
// (opened_copy.h). It stands in for what the site held; a note of such a
// run says so (untold).
std::vector<std::pair<QString, QByteArray>> referenceOfAnUntoldCopy()
{
    const QStringList lacked = openedcopy::lackedFileNames();
    const QString site = backupSiteFolder();
    std::vector<std::pair<QString, QByteArray>> reference = openedcopy::copyFileDigestsAsRead();
    for (auto& [name, digest] : reference) {
        if (lacked.contains(name))
            digest = platform::fileContentDigest(platform::findFileNoCase(site, name));
    }
    return reference;
}

}  // namespace

const SeenCopy* copyWorkedOn()
{
    const std::optional<SeenCopy>& opened = plotRunState().openedCopy;
    if (!opened || SiteFolder.isEmpty() || QDir::cleanPath(SiteFolder) != opened->folder)
        return nullptr;
    return &*opened;
}

QString backupSiteFolder()
{
    if (const SeenCopy* copy = copyWorkedOn())
        return outermostSiteOf(copy->folder, copy->note).folder + u'/';
    return SiteFolder;
}

QString backupDayFolder(const QDateTime& when)
{
    return backupSiteFolder() + dayFolderName(when.date());
}

QString backupHourFolder(const QDateTime& when)
{
    return backupDayFolder(when) + u'/' + QString::number(when.time().hour());
}

QString siteFileOfCopies()
{
    if (const SeenCopy* copy = copyWorkedOn())
        return outermostSiteOf(copy->folder, copy->note).siteFile;
    return plotRunState().siteFile;
}

bool noteWhatTheCopyWorkedOnSays(CopyNote& note)
{
    const SeenCopy* copy = copyWorkedOn();
    if (copy == nullptr)
        return false;
    // A run on a copy holds the work of the copy's run: its copies are
    // copies of that site as the copy's run last read or saved it, and name
    // the copy, which taking them back holds with them.
    note.siteSign = copy->note.siteSign;
    note.siteFiles = copy->note.siteFiles;
    if (tellsWhatTheSiteHeld(copy->note)) {
        note.heldFiles = copy->note.heldFiles;
    } else {
        note.heldFiles = referenceOfAnUntoldCopy();
        note.heldUntold = true;
    }
    // Which of the site's files the chain kept unread passes on whole: the
    // copy's, with those of the copy this run kept itself; and where the
    // copy does not say, neither does this run's note but for its own, so
    // that no road back from it takes a file nobody read for one read.
    QStringList kept = copy->note.keptFiles.value_or(QStringList());
    for (const QString& name : filesKeptAsTheyAre(copy->folder)) {
        if (!kept.contains(name, Qt::CaseInsensitive))
            kept << name;
    }
    const bool untold = !copy->note.saysWhatWasKept();
    if (untold && kept.isEmpty()) {
        note.keptFiles.reset();
    } else {
        note.keptFiles = kept;
        note.keptUntold = untold;
    }
    note.fromRun = copy->note.run;
    note.fromSeq = copy->note.seq;
    return true;
}

bool isSiteOfOpenedCopy(const QString& folder)
{
    const QString& origin = plotRunState().copyOrigin;
    return !origin.isEmpty() && platform::isSameFile(QDir::cleanPath(folder) + u'/' + kSignName, origin + kSignName);
}

bool isRoadBackInto(const QString& folder)
{
    return plotRunState().openedCopy.has_value() && isSiteOfOpenedCopy(folder);
}

}  // namespace tavelcor

// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/session_copy.h"
#include "main/app/site_state.h"
#include "main/app/site_writer.h"

#include "main/app/app_context.h"
#include "main/app/copy_places.h"
#include "main/app/copy_worked_on.h"
#include "main/app/own_copies.h"
#include "main/core/site/dat_files.h"
#include "main/core/site/display_settings.h"
#include "main/core/site/files_of_run.h"
#include "main/core/site/opened_copy.h"
#include "main/core/site/parcel_attr_file.h"
#include "main/core/site/settings_file.h"
#include "main/core/site/sima_file.h"
#include "main/core/site/site_files.h"
#include "main/core/state/program_state.h"
#include "platform/core/system/files.h"
#include "platform/core/system/staged_folder.h"
#include "platform/core/text/file_failure.h"
#include "platform/core/text/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tavelcor {

namespace {

const QString kSignFile = sitefiles::name(sitefiles::kSign);
const QString kZahyoSim = sitefiles::name(sitefiles::kZahyoSim);
const QString kCopyPrefix = QStringLiteral("/SESSION-");

// Copies of one second beyond this many are not made: the names would only
// be tried in vain.
constexpr int kCopiesPerSecond = 100;

WriteResult failedAt(const QString& path, const QString& reason)
{
    return {WriteOutcome::Failed, path, reason};
}

using platform::TextFileComparison;

// The site's data files, with what a copy would hold of each (site_files.h).
using DataFile = sitefiles::DataFile;
const std::span<const DataFile> kDataFiles = sitefiles::dataFiles();

// Which of paths (one per reference, as findFileNoCase names them) hold
// file as a copy would hold it now, as its reader reads them. A file the
// copy would not hold (its table is empty) is held only where there is no
// such file either, or one the reader takes no row from: a file left from
// before would bring back what the table lost (a text taken back by Undo).
// A file the run could not read and keeps as it is holds none of the run's
// rows: it holds the table only while the table has none.
std::vector<bool> holdingFile(const DataFile& file, const QStringList& paths)
{
    QStringList compared;
    for (const QString& path : paths) {
        if (!isKeptAsItIs(path))
            compared << path;
    }
    TextFileComparison comparison(compared, file.rowAsRead);
    const bool produced = file.produce(comparison);
    comparison.finish();
    std::vector<bool> holds;
    for (const QString& path : paths) {
        if (!compared.contains(path)) {
            holds.push_back(!produced);
            continue;
        }
        const bool noneToHold = !produced && !platform::fileExists(path);
        holds.push_back(comparison.same(compared.indexOf(path)) || noneToHold
                        || (file.readAs != nullptr && file.readAs(path)));
    }
    return holds;
}

// Where reference holds the data file `name`. The site's coordinates lie
// where coordinatesFileOfRun() says; where no file holds them, the site
// folder's ZAHYO.SIM is what the site would open with.
QString dataFileIn(const QString& reference, const QString& name)
{
    if (reference == SiteFolder && name == kZahyoSim) {
        if (const QString coordinates = coordinatesFileOfRun(); !coordinates.isEmpty())
            return coordinates;
    }
    return platform::findFileNoCase(reference, name);
}

// Where reference holds the run's rows of the data file `name`: the file
// (dataFileIn), but for a file of the site the run keeps as it is, which a
// road back left there, whose run's rows lie in the copy that road back
// took, named with them (PlotRunState::copyHoldingKeptRows).
QString keptRowsOrDataFileIn(const QString& reference, const QString& name)
{
    const QString path = dataFileIn(reference, name);
    const QString& holding = plotRunState().copyHoldingKeptRows;
    if (reference == SiteFolder && !holding.isEmpty() && isKeptAsItIs(path))
        return platform::findFileNoCase(holding, name);
    return path;
}

// True when the saved site, or the last copy this run kept, holds every data
// file as a copy would hold it (names matched without regard to case), line
// by line as the readers read them, and the display settings as they are.
// Each file is compared while its lines are made, and nothing is written: a
// session end with nothing unsaved leaves no trace. Stops at the first file
// that neither holds.
bool nothingUnsaved()
{
    QStringList references{SiteFolder};
    const QString& lastCopy = plotRunState().lastSessionCopy;
    if (!lastCopy.isEmpty() && platform::folderExists(lastCopy))
        references << lastCopy;
    for (const DataFile& file : kDataFiles) {
        const QString name = QString::fromUtf16(file.name);
        // A file the opened copy lacked is the site's with the run's
        // changes, held as lackedFilesHeldBy says below.
        if (openedcopy::isMergedIntoTheSite(name))
            continue;
        QStringList paths;
        for (const QString& reference : std::as_const(references))
            paths << keptRowsOrDataFileIn(reference, name);
        const std::vector<bool> holds = holdingFile(file, paths);
        QStringList holding;
        for (qsizetype i = 0; i < references.size(); ++i) {
            if (holds[std::size_t(i)])
                holding << references[i];
        }
        if (holding.isEmpty())
            return false;
        references = holding;
    }
    // Changes to a file the opened copy lacked are held by no file of the
    // copy, only by a copy of the run that holds them, and a site that
    // lacks such a file holds the values the run read for it (the
    // program's) as long as the run changed none of them: lackedFilesHeldBy
    // alone judges those files.
    QStringList merged;
    for (const QString& name : openedcopy::lackedFileNames()) {
        if (openedcopy::isMergedIntoTheSite(name))
            merged << name;
    }
    return std::any_of(references.cbegin(), references.cend(), [&merged](const QString& reference) {
        return displaySettingsHeldBy(reference, merged) && openedcopy::lackedFilesHeldBy(reference);
    });
}

// Gives the built copy the first free name of the second `when`.
WriteResult placeCopy(const QString& built, const QDateTime& when)
{
    const QString day = backupDayFolder(when);
    if (const platform::FileCall making; !platform::makeFolder(day))
        return failedAt(day, making.reason());
    return moveFolderToFreeName(built, day + kCopyPrefix + when.toString(QStringLiteral("HHmmss")));
}

}  // namespace

WriteResult moveFolderToFreeName(const QString& from, const QString& first)
{
    for (int n = 1; n <= kCopiesPerSecond; ++n) {
        const QString name = n == 1 ? first : first + u'-' + QString::number(n);
        QString reason;
        switch (platform::moveFolderAsNew(from, name, &reason)) {
        case platform::MoveOutcome::Moved:
            return {WriteOutcome::Written, name, {}};
        case platform::MoveOutcome::Taken:
            continue;
        case platform::MoveOutcome::Failed:
            return failedAt(name, reason);
        }
    }
    return failedAt(first, qt_error_string(EEXIST));
}

WriteResult keepSessionCopyAt(Plot& window, const QDateTime& when)
{
    if (SiteFolder.isEmpty())
        return failedAt(QString(), qt_error_string(ENOENT));
    if (nothingUnsaved())
        return {WriteOutcome::Skipped, {}, {}};
    // Built in the folder of the day folders itself (backupSiteFolder), and moved
    // into the day folder whole; what a killed build left there goes.
    const QString site = QDir::cleanPath(backupSiteFolder());
    platform::StagedFolder::removeAbandoned(site);
    platform::StagedFolder staging(site);
    const QString named = backupDayFolder(when) + kCopyPrefix + when.toString(QStringLiteral("HHmmss"));
    if (!staging.ready())
        return failedAt(named, staging.failure());
    const CopyNote note = copyNoteOfRun(siteHasUnsavedEdits());
    if (WriteResult registered = registerCopyAtRisk(backupDayFolder(when), note); registered.failed())
        return registered;
    WriteResult written = writeWholeSite(window, staging.path());
    if (!written.failed())
        written = writeCopyNote(staging.path(), note);
    if (written.failed()) {
        written.path.replace(staging.path(), named);
        return written;
    }
    WriteResult placed = placeCopy(staging.path(), when);
    if (!placed.failed()) {
        plotRunState().lastSessionCopy = placed.path;
        rememberCopyOfRun(placed.path, note);
    }
    return placed;
}

}  // namespace tavelcor

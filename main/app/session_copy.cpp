// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/session_copy.h"

#include "main/app/app_context.h"
#include "main/app/backup.h"
#include "main/app/save_command.h"
#include "main/core/site/dat_files.h"
#include "main/core/site/display_settings.h"
#include "main/core/site/parcel_attr_file.h"
#include "main/core/site/settings_file.h"
#include "main/core/site/sima_file.h"
#include "main/core/state/program_state.h"
#include "platform/core/system/files.h"
#include "platform/core/system/staged_folder.h"
#include "platform/core/text/file_failure.h"
#include "platform/core/text/textfile.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace tavelcor {

namespace {

const QString kSignFile = QStringLiteral("TAVELCOR.TVX");
const QString kZahyoSim = QStringLiteral("ZAHYO.SIM");
const QString kCopyPrefix = QStringLiteral("/SESSION-");

// Copies of one second beyond this many are not made: the names would only
// be tried in vain.
constexpr int kCopiesPerSecond = 100;

WriteResult failedAt(const QString& path, const QString& reason)
{
    return {WriteOutcome::Failed, path, reason};
}

using platform::TextFileComparison;

// A file whose contents are the site's data (what differs in it from the
// saved site is unsaved), with what a copy would hold of it: produce gives
// its bytes and returns false when a copy would not hold it (its table is
// empty); rowAsRead is what its reader takes from a row, in the form the
// writer writes it (nullptr: the whole row). Only that counts: a map XML
// site's first save leaves out line 1 of LINE.DAT (it has no length),
// numbering the rows from 2, and names its unnamed parcel vertices "_?>" in
// ZAHYO.SIM's vertex rows; read back, the rows are numbered from 1 and the
// vertices have no name, with nothing changed. A text typed with two blanks
// in a row reads back with one, and a SIMA file of another program keeps
// its own header rows, which the reader passes over, and its own forms of
// the numbers. readAs: the file also holds the state when its reader takes
// from it what the tables hold (nullptr: no such reading); the parcel
// attribute file, whose lines name the parcels and which the save never
// replaces, is compared so, a file of another program naming some parcels
// only or with other numbers of fields.
struct DataFile {
    const char16_t* name;
    bool (*produce)(platform::ByteSink&);
    TextFileComparison::LineKey rowAsRead;
    bool (*readAs)(const QString& path);
};

constexpr DataFile kDataFiles[] = {
    {u"POINT.DAT", [](platform::ByteSink& out) { return producePointDat(out); }, pointDatRowAsRead, nullptr},
    {u"LINE.DAT", produceLineDat, lineDatRowAsRead, nullptr},
    {u"TEGAKI.DAT", produceTegakiDat, tegakiDatRowAsRead, nullptr},
    {u"TEXT.DAT", produceTextDat, textDatRowAsRead, nullptr},
    {u"ZAHYO.SIM",
     [](platform::ByteSink& out) {
         produceZahyoSim(out);
         return true;
     },
     zahyoSimRowAsRead, nullptr},
    {u"画地属性.txt", produceParcelAttributes, nullptr, parcelAttributesReadAs},
};

// Which of paths (one per reference, as findFileNoCase names them) hold
// file as a copy would hold it now, as its reader reads them. A file the
// copy would not hold (its table is empty) is held only where there is no
// such file either, or one the reader takes no row from: a file left from
// before would bring back what the table lost (a text taken back by Undo).
std::vector<bool> holdingFile(const DataFile& file, const QStringList& paths)
{
    TextFileComparison comparison(paths, file.rowAsRead);
    const bool produced = file.produce(comparison);
    comparison.finish();
    std::vector<bool> holds;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const bool noneToHold = !produced && !platform::fileExists(paths[i]);
        holds.push_back(comparison.same(i) || noneToHold || (file.readAs != nullptr && file.readAs(paths[i])));
    }
    return holds;
}

// Where reference holds the data file `name`. The coordinates of a site
// opened from a SIMA file other than its folder's ZAHYO.SIM (one chosen
// under its own name, or read where it lies) are that file's until a save
// gives the site its own.
QString dataFileIn(const QString& reference, const QString& name)
{
    const QString& coordinatesFile = plotRunState().coordinatesFile;
    if (reference == SiteFolder && name == kZahyoSim && !coordinatesFile.isEmpty())
        return coordinatesFile;
    return platform::findFileNoCase(reference, name);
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
        QStringList paths;
        for (const QString& reference : std::as_const(references))
            paths << dataFileIn(reference, name);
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
    return std::any_of(references.cbegin(), references.cend(), displaySettingsHeldBy);
}

WriteResult writeTables(const QString& folder)
{
    using TableWriter = WriteResult (*)(const QString&);
    const TableWriter writers[] = {[](const QString& into) { return writePointDat(into); }, writeLineDat,
                                   writeTegakiDat, writeTextDat};
    for (const TableWriter write : writers) {
        if (WriteResult written = write(folder); written.failed())
            return written;
    }
    return {WriteOutcome::Written, folder, {}};
}

// Gives the built copy the first free name of the second `when`.
WriteResult placeCopy(const QString& built, const QDateTime& when)
{
    const QString day = backupDayFolder(when);
    const QString first = day + kCopyPrefix + when.toString(QStringLiteral("HHmmss"));
    if (const platform::FileCall making; !platform::makeFolder(day))
        return failedAt(day, making.reason());
    for (int n = 1; n <= kCopiesPerSecond; ++n) {
        const QString name = n == 1 ? first : first + u'-' + QString::number(n);
        QString reason;
        switch (platform::moveFolderAsNew(built, name, &reason)) {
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

}  // namespace

WriteResult writeWholeSite(Plot& window, const QString& folder)
{
    if (WriteResult sign = writeSignWindow(window, folder + u'/' + kSignFile); sign.failed())
        return sign;
    if (WriteResult copied = copySiteCatalogues(folder); copied.failed())
        return copied;
    if (WriteResult zahyo = writeZahyoSim(folder + u'/' + kZahyoSim); zahyo.failed())
        return zahyo;
    if (WriteResult tables = writeTables(folder); tables.failed())
        return tables;
    if (WriteResult attributes = writeParcelAttributes(folder); attributes.failed())
        return attributes;
    if (WriteResult settings = writeSettingsInto(folder); settings.failed())
        return settings;
    if (WriteResult display = writeDisplaySettings(folder); display.failed())
        return display;
    return {WriteOutcome::Written, folder, {}};
}

WriteResult keepSessionCopyAt(Plot& window, const QDateTime& when)
{
    if (SiteFolder.isEmpty())
        return failedAt(QString(), qt_error_string(ENOENT));
    if (nothingUnsaved())
        return {WriteOutcome::Skipped, {}, {}};
    // Built in the site folder itself, beside the day folders, and moved
    // into the day folder whole; what a killed build left there goes.
    platform::StagedFolder::removeAbandoned(QDir::cleanPath(SiteFolder));
    platform::StagedFolder staging(QDir::cleanPath(SiteFolder));
    const QString named = backupDayFolder(when) + kCopyPrefix + when.toString(QStringLiteral("HHmmss"));
    if (!staging.ready())
        return failedAt(named, staging.failure());
    if (WriteResult written = writeWholeSite(window, staging.path()); written.failed()) {
        written.path.replace(staging.path(), named);
        return written;
    }
    WriteResult placed = placeCopy(staging.path(), when);
    if (!placed.failed())
        plotRunState().lastSessionCopy = placed.path;
    return placed;
}

}  // namespace tavelcor

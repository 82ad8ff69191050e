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

#include <QDir>
#include <QFile>

#include <cerrno>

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

// The files whose contents are the site's data: what differs in them from
// the saved site is unsaved.
const QStringList& dataFileNames()
{
    static const QStringList names{QStringLiteral("POINT.DAT"), QStringLiteral("LINE.DAT"),
                                   QStringLiteral("TEGAKI.DAT"), QStringLiteral("TEXT.DAT"), kZahyoSim,
                                   QStringLiteral("画地属性.txt")};
    return names;
}

// True when the two files hold the same bytes; false when either cannot be
// read.
bool sameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!first.atEnd()) {
        const QByteArray part = first.read(kChunk);
        if (part.isEmpty() || part != second.read(kChunk))
            return false;
    }
    return true;
}

// True when every data file of the whole site in folder `copy` lies in
// folder `reference` (names matched without regard to case) with the same
// bytes: nothing of the copy is unsaved there.
bool referenceHoldsTheData(const QString& copy, const QString& reference)
{
    for (const QString& name : dataFileNames()) {
        const QString written = copy + u'/' + name;
        if (!platform::fileExists(written))
            continue;
        const QString kept = platform::findFileNoCase(reference, name);
        if (!platform::fileExists(kept) || !sameBytes(written, kept))
            return false;
    }
    return true;
}

bool nothingUnsaved(const QString& copy)
{
    const QString& lastCopy = plotRunState().lastSessionCopy;
    return referenceHoldsTheData(copy, SiteFolder)
           || (!lastCopy.isEmpty() && platform::folderExists(lastCopy) && referenceHoldsTheData(copy, lastCopy));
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
    // Built in the site folder itself, so that a session end with nothing
    // unsaved leaves no trace at all; what a killed build left there goes.
    platform::StagedFolder::removeAbandoned(QDir::cleanPath(SiteFolder));
    platform::StagedFolder staging(QDir::cleanPath(SiteFolder));
    const QString named = backupDayFolder(when) + kCopyPrefix + when.toString(QStringLiteral("HHmmss"));
    if (!staging.ready())
        return failedAt(named, staging.failure());
    if (WriteResult written = writeWholeSite(window, staging.path()); written.failed()) {
        written.path.replace(staging.path(), named);
        return written;
    }
    if (nothingUnsaved(staging.path()))
        return {WriteOutcome::Skipped, {}, {}};
    WriteResult placed = placeCopy(staging.path(), when);
    if (!placed.failed())
        plotRunState().lastSessionCopy = placed.path;
    return placed;
}

}  // namespace tavelcor

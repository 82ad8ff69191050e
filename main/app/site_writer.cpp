// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/site_writer.h"

#include "main/core/site/dat_files.h"
#include "main/core/site/display_settings.h"
#include "main/core/site/parcel_attr_file.h"
#include "main/app/app_context.h"
#include "main/core/site/settings_file.h"
#include "main/core/site/settings_merge.h"
#include "main/core/site/sign_file.h"
#include "main/core/site/sima_file.h"
#include "main/core/state/program_state.h"
#include "main/gui/window/plot.h"
#include "platform/core/system/files.h"
#include "platform/core/text/textfile.h"
#include "platform/gui/canvas/canvas.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <map>

namespace tavelcor {

namespace {

WriteResult failedAt(const QString& path, const QString& reason)
{
    return {WriteOutcome::Failed, path, reason};
}

WriteResult writtenAt(const QString& path)
{
    return {WriteOutcome::Written, path, {}};
}

// The bytes of a writer that produces into a sink.
class CollectedBytes final : public platform::ByteSink {
public:
    void writeBytes(QByteArrayView bytes) override { mBytes += bytes; }
    const QByteArray& bytes() const { return mBytes; }

private:
    QByteArray mBytes;
};

bool mayLackInACopy(sitefiles::SavedFileRole role)
{
    using sitefiles::SavedFileRole;
    return role == SavedFileRole::Attributes || role == SavedFileRole::DisplaySettings
           || role == SavedFileRole::Settings;
}

// What the run's writer of file would write now.
QByteArray producedNow(const sitefiles::SavedFile& file)
{
    using sitefiles::SavedFileRole;
    if (file.role == SavedFileRole::Attributes) {
        CollectedBytes sink;
        produceParcelAttributes(sink);
        return sink.bytes();
    }
    if (file.role == SavedFileRole::DisplaySettings)
        return producedDisplaySettingsFile(file.name);
    return producedSettings();
}

// The file at path, or nullopt with failure naming it and the system's
// reason.
std::optional<QByteArray> fileBytes(const QString& path, WriteResult& failure)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        failure = {WriteOutcome::Failed, path, in.errorString()};
        return std::nullopt;
    }
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        failure = {WriteOutcome::Failed, path, in.errorString()};
        return std::nullopt;
    }
    return bytes;
}

// The site a copy's lacked files merge from, while the run is on the copy
// or back in that site; empty otherwise (saved elsewhere since).
QString siteOfLackedFiles()
{
    const PlotRunState& run = plotRunState();
    if (run.copyFilesAsRead.empty() || run.copyOrigin.isEmpty())
        return {};
    const QString open = QDir::cleanPath(SiteFolder);
    if (open != QDir::cleanPath(run.copyFolder) && open != QDir::cleanPath(run.copyOrigin))
        return {};
    return run.copyOrigin;
}

// A parcel attribute or settings file into folder as the run holds it.
WriteResult writeRunsFileInto(const sitefiles::SavedFile& file, const QString& folder)
{
    using sitefiles::SavedFileRole;
    if (file.role == SavedFileRole::DisplaySettings)
        return writeDisplaySettingsFile(folder, file.name);
    if (file.role == SavedFileRole::Settings)
        return writeSettingsInto(folder);
    const QString attributes = platform::findFileNoCase(folder, QString::fromUtf16(file.name));
    return platform::fileExists(attributes) ? replaceParcelAttributes(folder) : writeParcelAttributes(folder);
}

}  // namespace

void noteCopyFilesAsRead()
{
    PlotRunState& run = plotRunState();
    run.copyFilesAsRead.clear();
    const QString& copy = run.copyFolder;
    if (copy.isEmpty())
        return;
    for (const sitefiles::SavedFile& file : sitefiles::savedFiles()) {
        const QString name = sitefiles::name(file.name);
        if (mayLackInACopy(file.role) && !platform::fileExists(platform::findFileNoCase(copy, name)))
            run.copyFilesAsRead[name] = producedNow(file);
    }
}

std::optional<WriteResult> writeMergedWithTheSite(const sitefiles::SavedFile& file, const QString& sitePath,
                                                  const QString& path)
{
    std::map<QString, QByteArray>& asRead = plotRunState().copyFilesAsRead;
    const QString name = sitefiles::name(file.name);
    const auto read = asRead.find(name);
    if (read == asRead.end())
        return std::nullopt;
    const bool intoTheSite = platform::isSameFile(path, sitePath) || path == sitePath;
    const QByteArray now = producedNow(file);
    if (!platform::fileExists(sitePath)) {
        if (intoTheSite)
            read->second = now;
        return std::nullopt;
    }
    if (intoTheSite && now == read->second)
        return WriteResult{WriteOutcome::Skipped, path, {}};
    WriteResult failure;
    const std::optional<QByteArray> site = fileBytes(sitePath, failure);
    if (!site)
        return failure;
    const QByteArray merged = settingsmerge::mergedSiteFile(name, *site, read->second, now);
    if (QString reason; (!intoTheSite || merged != *site) && !platform::writeFileAtomically(path, merged, &reason))
        return WriteResult{WriteOutcome::Failed, path, reason};
    if (intoTheSite)
        read->second = now;
    return WriteResult{WriteOutcome::Written, path, {}};
}

WriteResult writeSignWindow(Plot& window, const QString& path)
{
    const platform::Canvas& plotCanvas = window.Picture1.canvas();
    const SignFileWindow view = signFileWindowFor(
        static_cast<float>(plotCanvas.ScaleLeft()), static_cast<float>(plotCanvas.ScaleTop()),
        static_cast<float>(plotCanvas.ScaleWidth()), static_cast<float>(plotCanvas.ScaleHeight()),
        static_cast<float>(window.Picture1.Width()));
    return writeSignFile(path, view);
}

WriteResult copySiteFile(const QString& name, const QString& folder)
{
    const QString from = platform::findFileNoCase(SiteFolder, name);
    if (!platform::fileExists(from))
        return failedAt(from, qt_error_string(ENOENT));
    const QString to = folder + u'/' + name;
    QString reason;
    if (!platform::copyFile(from, to, &reason))
        return failedAt(to, reason);
    return writtenAt(to);
}

WriteResult copySiteCatalogue(const char16_t* name, const QString& folder)
{
    const QString catalogue = QString::fromUtf16(name);
    if (!platform::fileExists(platform::findFileNoCase(SiteFolder, catalogue)))
        return {WriteOutcome::Skipped, folder + u'/' + catalogue, {}};
    return copySiteFile(catalogue, folder);
}

WriteResult writeSavedFileInto(Plot& window, const sitefiles::SavedFile& file, const QString& folder)
{
    using sitefiles::SavedFileRole;
    switch (file.role) {
    case SavedFileRole::Sign:
        return writeSignWindow(window, folder + u'/' + QString::fromUtf16(file.name));
    case SavedFileRole::Table:
        return writeDatFile(file.name, folder);
    case SavedFileRole::Coordinates:
        return writeZahyoSim(folder + u'/' + sitefiles::name(sitefiles::kZahyoSim));
    case SavedFileRole::Attributes:
    case SavedFileRole::DisplaySettings:
    case SavedFileRole::Settings:
        if (const QString site = siteOfLackedFiles(); !site.isEmpty()) {
            const QString name = QString::fromUtf16(file.name);
            if (std::optional<WriteResult> merged = writeMergedWithTheSite(
                    file, platform::findFileNoCase(site, name), folder + u'/' + name))
                return *merged;
        }
        return writeRunsFileInto(file, folder);
    case SavedFileRole::Catalogue:
        return copySiteCatalogue(file.name, folder);
    }
    return {WriteOutcome::Failed, folder + u'/' + QString::fromUtf16(file.name), qt_error_string(EINVAL)};
}

WriteResult writeWholeSite(Plot& window, const QString& folder)
{
    for (const sitefiles::SavedFile& file : sitefiles::savedFiles()) {
        if (WriteResult written = writeSavedFileInto(window, file, folder); written.failed())
            return written;
    }
    return {WriteOutcome::Written, folder, {}};
}

}  // namespace tavelcor

// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/site_writer.h"

#include "main/core/site/dat_files.h"
#include "main/core/site/display_settings.h"
#include "main/core/site/parcel_attr_file.h"
#include "main/app/app_context.h"
#include "main/core/site/settings_file.h"
#include "main/core/site/opened_copy.h"
#include "main/core/site/sign_file.h"
#include "main/core/site/sima_file.h"
#include "main/core/state/program_state.h"
#include "main/gui/window/plot.h"
#include "platform/core/system/abandoned_writes.h"
#include "platform/core/system/files.h"
#include "platform/core/text/textfile.h"
#include "platform/gui/canvas/canvas.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace tavelcor {

namespace {

// A Failed result naming the file and the reason. writeWholeSite stops at the first of these.
WriteResult failedAt(const QString& path, const QString& reason)
{
    return {WriteOutcome::Failed, path, reason};
}

// A Written result with no reason.
WriteResult writtenAt(const QString& path)
{
    return {WriteOutcome::Written, path, {}};
}

// A parcel attribute or settings file into folder as the run holds it.
WriteResult writeRunsFileInto(const sitefiles::SavedFile& file, const QString& folder)
{
    using sitefiles::SavedFileRole;
    // Display settings and settings go to their own writers. Every other role reaching here is the
    // parcel attribute file.
    if (file.role == SavedFileRole::DisplaySettings)
        return writeDisplaySettingsFile(folder, file.name);
    if (file.role == SavedFileRole::Settings)
        return writeSettingsInto(folder);
    // The attribute file is looked up without regard to letter case, so an existing one is found
    // whatever case its name has.
    const QString attributes = platform::findFileNoCase(folder, QString::fromUtf16(file.name));
    // An existing attribute file is replaced. Otherwise writeParcelAttributes writes one, which,
    // as the header says, makes none when no parcel has attributes.
    return platform::fileExists(attributes) ? replaceParcelAttributes(folder) : writeParcelAttributes(folder);
}

}  // namespace

WriteResult writeSignWindow(Plot& window, const QString& path)
{
    const platform::Canvas& plotCanvas = window.Picture1.canvas();
    // The sign file's window comes from the canvas's current scale origin and extent and from the
    // picture's width, each narrowed to float.
    const SignFileWindow view = signFileWindowFor(
        static_cast<float>(plotCanvas.ScaleLeft()), static_cast<float>(plotCanvas.ScaleTop()),
        static_cast<float>(plotCanvas.ScaleWidth()), static_cast<float>(plotCanvas.ScaleHeight()),
        static_cast<float>(window.Picture1.Width()));
    return writeSignFile(path, view);
}

WriteResult copySiteFile(const QString& name, const QString& folder)
{
    // The site's file is found in SiteFolder whatever the letter case of its name.
    const QString from = platform::findFileNoCase(SiteFolder, name);
    // A missing file is a failure here, with the "no such file" text and the path looked for.
    if (!platform::fileExists(from))
        return failedAt(from, qt_error_string(ENOENT));
    // The copy takes the name as given, not the letter case found in the site folder.
    const QString to = folder + u'/' + name;
    QString reason;
    if (!platform::copyFile(from, to, &reason))
        return failedAt(to, reason);
    return writtenAt(to);
}

WriteResult copySiteCatalogue(const char16_t* name, const QString& folder)
{
    const QString catalogue = QString::fromUtf16(name);
    // A catalogue the site lacks is Skipped, not failed. The path is where it would have gone.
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
        // A file that the copy the run was opened from lacked is written as opened_copy decides.
        // Only otherwise is the run's own state written.
        if (std::optional<WriteResult> lacked =
                openedcopy::writeOfLackedFile(file, folder + u'/' + QString::fromUtf16(file.name)))
            return *lacked;
        return writeRunsFileInto(file, folder);
    case SavedFileRole::Catalogue:
        return copySiteCatalogue(file.name, folder);
    }
    // A role matching no case gives Failed with the invalid-argument text.
    return {WriteOutcome::Failed, folder + u'/' + QString::fromUtf16(file.name), qt_error_string(EINVAL)};
}

WriteResult writeWholeSite(Plot& window, const QString& folder)
{
    // Files are written in savedFiles order. Those written before a failure stay in the folder.
    for (const sitefiles::SavedFile& file : sitefiles::savedFiles()) {
        if (WriteResult written = writeSavedFileInto(window, file, folder); written.failed())
            return written;
    }
    return {WriteOutcome::Written, folder, {}};
}

void removeAbandonedSiteWrites(const QString& folder)
{
    // Only names that isSiteFileName accepts are considered for removal.
    platform::removeAbandonedWrites(folder, sitefiles::isSiteFileName);
}

}  // namespace tavelcor

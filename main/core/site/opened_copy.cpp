// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/opened_copy.h"

#include "main/core/site/display_settings.h"
#include "main/core/site/parcel_attr_file.h"
#include "main/core/site/settings_file.h"
#include "main/core/site/settings_merge.h"
#include "main/core/site/site_files_held.h"
#include "main/core/state/program_state.h"
#include "main/core/state/state_resets.h"
#include "platform/core/system/content_digest.h"
#include "platform/core/system/files.h"
#include "platform/core/text/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace tavelcor::openedcopy {

namespace {

// A work file of the copy as the run read it: its stamp, and its digest
// once taken (empty until then).
struct CopyFile {
    QString name;
    QByteArray stamp;
    QByteArray digest;
    bool lacked = false;
    QByteArray work;  // its workDigest once taken (empty until then)
};

struct OpenedCopy {
    QString copyFolder;  // empty: the run was opened from no copy
    QString siteFolder;  // empty: the copy's site has no road back
    QStringList lackedNames;  // the files the copy lacks, read from the site folder instead
    std::vector<CopyFile> files;
    // What the run's writer gave for each file the copy lacked right after
    // the copy was read, renewed at each write into the site.
    std::map<QString, QByteArray> lackedAsWritten;
};

OpenedCopy& openedCopy()
{
    static OpenedCopy copy;
    static const bool registered = registerStateReset(
        {"the copy the run was opened from", [] { copy = OpenedCopy{}; },
         [] {
             return copy.copyFolder.isEmpty() && copy.lackedNames.isEmpty() && copy.files.empty()
                    && copy.lackedAsWritten.empty();
         }});
    (void)registered;
    return copy;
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

const sitefiles::SavedFile* savedFileNamed(const QString& name)
{
    for (const sitefiles::SavedFile& file : sitefiles::savedFiles()) {
        if (sitefiles::name(file.name).compare(name, Qt::CaseInsensitive) == 0)
            return &file;
    }
    return nullptr;
}

// The same folder, however its path is spelt (a link to it).
bool sameFolder(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// True while the run is on the copy or back in the copy's site: the files
// the copy lacked are merged into the site's.
bool onTheCopyOrItsSite()
{
    const OpenedCopy& copy = openedCopy();
    return !copy.siteFolder.isEmpty() && !copy.lackedAsWritten.empty()
           && (sameFolder(SiteFolder, copy.copyFolder) || sameFolder(SiteFolder, copy.siteFolder));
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

// The site's file `name` with the run's changes merged in; nullopt where
// the site has none, failure set where it could not be read.
std::optional<QByteArray> mergedWithTheSite(const QString& name, const QByteArray& asWritten, const QByteArray& now,
                                            WriteResult& failure)
{
    const QString sitePath = platform::findFileNoCase(openedCopy().siteFolder, name);
    if (!platform::fileExists(sitePath))
        return std::nullopt;
    const std::optional<QByteArray> site = fileBytes(sitePath, failure);
    if (!site)
        return std::nullopt;
    return settingsmerge::mergedSiteFile(name, *site, asWritten, now);
}

// True when the copy at copyFolder lacks the work file `name`, one that a
// copy may lack.
bool lacksFile(const QString& copyFolder, const QString& name)
{
    const sitefiles::SavedFile* file = savedFileNamed(name);
    return file != nullptr && mayLackInACopy(file->role)
           && !platform::fileExists(platform::findFileNoCase(copyFolder, name));
}

// The copy at copyFolder, of the site of siteFolder (empty: none), with
// the files it lacks; no copy for an empty copyFolder.
OpenedCopy copyAt(const QString& copyFolder, const QString& siteFolder)
{
    OpenedCopy copy;
    if (copyFolder.isEmpty())
        return copy;
    copy.copyFolder = QDir::cleanPath(copyFolder);
    copy.siteFolder = siteFolder.isEmpty() ? QString() : QDir::cleanPath(siteFolder);
    for (const QString& name : workFileNames()) {
        if (lacksFile(copy.copyFolder, name))
            copy.lackedNames << name;
    }
    return copy;
}

}  // namespace

void noteCopyOpening(const QString& copyFolder, const QString& siteFolder)
{
    openedCopy() = copyAt(copyFolder, siteFolder);
}

QString folderToRead(const QString& folder, const QString& name)
{
    const OpenedCopy& copy = openedCopy();
    if (copy.siteFolder.isEmpty() || !copy.lackedNames.contains(name, Qt::CaseInsensitive)
        || !sameFolder(folder, copy.copyFolder))
        return folder;
    if (!platform::fileExists(platform::findFileNoCase(copy.siteFolder, name)))
        return folder;
    return copy.siteFolder + u'/';
}

void noteCopyRead(const QString& copyFolder, const QString& siteFolder)
{
    OpenedCopy copy = copyAt(copyFolder, siteFolder);
    if (!copy.copyFolder.isEmpty()) {
        for (const QString& name : workFileNames()) {
            const QString path = platform::findFileNoCase(copy.copyFolder, name);
            const bool lacked = copy.lackedNames.contains(name);
            copy.files.push_back({name, platform::fileStamp(path), lacked ? QByteArray(platform::kNoFile) : QByteArray(),
                                  lacked, {}});
            // What the run holds of it now is what it read: the site's
            // file (folderToRead), or the program's values.
            if (lacked && !copy.siteFolder.isEmpty())
                copy.lackedAsWritten[name] = producedNow(*savedFileNamed(name));
        }
    }
    openedCopy() = std::move(copy);
}

QStringList lackedFileNames()
{
    QStringList names;
    for (const CopyFile& file : openedCopy().files) {
        if (file.lacked)
            names << file.name;
    }
    return names;
}

std::optional<WriteResult> writeOfLackedFile(const sitefiles::SavedFile& file, const QString& path)
{
    OpenedCopy& copy = openedCopy();
    const QString name = sitefiles::name(file.name);
    keepCopyFileAsRead(QFileInfo(path).path(), name);
    const auto asWritten = copy.lackedAsWritten.find(name);
    if (asWritten == copy.lackedAsWritten.end() || !onTheCopyOrItsSite())
        return std::nullopt;
    const QString folder = QFileInfo(path).path();
    // The copy keeps lacking it: a file there would pass for the site's.
    if (sameFolder(folder, copy.copyFolder))
        return WriteResult{WriteOutcome::Skipped, path, {}};
    const bool intoTheSite = sameFolder(folder, copy.siteFolder);
    const QByteArray now = producedNow(file);
    if (intoTheSite && now == asWritten->second)
        return WriteResult{WriteOutcome::Skipped, path, {}};
    WriteResult failure;
    const std::optional<QByteArray> merged = mergedWithTheSite(name, asWritten->second, now, failure);
    if (failure.failed())
        return failure;
    if (!merged) {
        // The site has no such file: the run's is written whole, and counts
        // as written into the site.
        if (intoTheSite)
            asWritten->second = now;
        return std::nullopt;
    }
    if (QString reason; !platform::writeFileAtomically(path, *merged, &reason))
        return WriteResult{WriteOutcome::Failed, path, reason};
    if (intoTheSite) {
        asWritten->second = now;
        noteSiteFileWrittenByRun(path);
    }
    return WriteResult{WriteOutcome::Written, path, {}};
}

bool lackedByTheCopyOpen(const QString& name)
{
    const OpenedCopy& copy = openedCopy();
    return copy.lackedAsWritten.contains(name) && onTheCopyOrItsSite() && sameFolder(SiteFolder, copy.copyFolder);
}

bool lackedFilesChangedUnwritten()
{
    if (!onTheCopyOrItsSite())
        return false;
    for (const auto& [name, asWritten] : openedCopy().lackedAsWritten) {
        if (const sitefiles::SavedFile* file = savedFileNamed(name); file && producedNow(*file) != asWritten)
            return true;
    }
    return false;
}

bool isMergedIntoTheSite(const QString& name)
{
    return onTheCopyOrItsSite() && openedCopy().lackedAsWritten.contains(name);
}

bool lackedFileChangedUnwritten(const QString& name)
{
    if (!onTheCopyOrItsSite())
        return false;
    const auto asWritten = openedCopy().lackedAsWritten.find(name);
    const sitefiles::SavedFile* file = savedFileNamed(name);
    return asWritten != openedCopy().lackedAsWritten.end() && file != nullptr && producedNow(*file) != asWritten->second;
}

void noteLackedFileReadFromTheSite(const QString& name)
{
    OpenedCopy& copy = openedCopy();
    const auto asWritten = copy.lackedAsWritten.find(name);
    const sitefiles::SavedFile* file = savedFileNamed(name);
    if (asWritten == copy.lackedAsWritten.end() || file == nullptr || !onTheCopyOrItsSite()
        || !sameFolder(SiteFolder, copy.siteFolder))
        return;
    asWritten->second = producedNow(*file);
}

bool lackedFilesHeldBy(const QString& folder)
{
    if (!onTheCopyOrItsSite())
        return true;
    for (const auto& [name, asWritten] : openedCopy().lackedAsWritten) {
        const sitefiles::SavedFile* file = savedFileNamed(name);
        if (file == nullptr)
            continue;
        const QByteArray now = producedNow(*file);
        if (now == asWritten)
            continue;
        WriteResult failure;
        const QByteArray expected = mergedWithTheSite(name, asWritten, now, failure).value_or(now);
        const QString path = platform::findFileNoCase(folder, name);
        if (failure.failed() || !platform::fileExists(path) || !(fileBytes(path, failure) == expected))
            return false;
    }
    return true;
}

namespace {

// The digest of file as the run read it, taken now where not yet taken and
// the file still lies as read.
const QByteArray& digestAsRead(const QString& copyFolder, CopyFile& file)
{
    if (file.digest.isEmpty())
        file.digest = platform::digestWhileStampHolds(platform::findFileNoCase(copyFolder, file.name), file.stamp);
    return file.digest;
}

// The work digest (workDigest, site_files_held.h) of file as the run read
// it, taken now where not yet taken and the file still lies as read.
const QByteArray& workDigestAsRead(const QString& copyFolder, CopyFile& file)
{
    if (file.work.isEmpty() && !file.lacked) {
        const auto work = [&file](const QString& path) { return workDigest(path, file.name); };
        file.work = platform::digestWhileStampHolds(platform::findFileNoCase(copyFolder, file.name), file.stamp, work);
    }
    return file.work;
}

}  // namespace

std::vector<std::pair<QString, QByteArray>> copyFileDigestsAsRead()
{
    OpenedCopy& copy = openedCopy();
    std::vector<std::pair<QString, QByteArray>> digests;
    for (CopyFile& file : copy.files)
        digests.emplace_back(file.name, digestAsRead(copy.copyFolder, file));
    return digests;
}

QByteArray copyFileDigestAsRead(const QString& name)
{
    OpenedCopy& copy = openedCopy();
    for (CopyFile& file : copy.files) {
        if (file.name == name)
            return digestAsRead(copy.copyFolder, file);
    }
    return {};
}

QByteArray copyFileWorkDigestAsRead(const QString& name)
{
    OpenedCopy& copy = openedCopy();
    for (CopyFile& file : copy.files) {
        if (file.name == name)
            return workDigestAsRead(copy.copyFolder, file);
    }
    return {};
}

void keepCopyFileAsRead(const QString& folder, const QString& name)
{
    OpenedCopy& copy = openedCopy();
    if (copy.copyFolder.isEmpty() || !sameFolder(folder, copy.copyFolder))
        return;
    for (CopyFile& file : copy.files) {
        if (!file.lacked && (name.isEmpty() || file.name.compare(name, Qt::CaseInsensitive) == 0)) {
            digestAsRead(copy.copyFolder, file);
            workDigestAsRead(copy.copyFolder, file);
        }
    }
}

QStringList copyFilesUnchangedSinceRead()
{
    const OpenedCopy& copy = openedCopy();
    QStringList names;
    for (const CopyFile& file : copy.files) {
        if (!file.lacked && platform::fileStamp(platform::findFileNoCase(copy.copyFolder, file.name)) == file.stamp)
            names << file.name;
    }
    return names;
}

}  // namespace tavelcor::openedcopy

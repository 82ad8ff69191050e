// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/site_files_held.h"

#include "main/core/site/copy_note.h"
#include "main/core/site/dat_files.h"
#include "main/core/site/site_files.h"
#include "main/core/state/state_resets.h"
#include "platform/core/system/content_digest.h"
#include "platform/core/system/files.h"
#include "platform/core/text/cp932.h"
#include "platform/core/text/items.h"
#include "platform/core/text/textfile.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <optional>
#include <utility>
#include <vector>

namespace tavelcor {
namespace {

// One file of the site as the run last read or saved it: its stamp then,
// and its digest once taken (empty until then).
struct HeldFile {
    QString name;
    QByteArray stamp;
    QByteArray digest;
    bool changed = false;  // changed before its digest was taken
};

struct HeldSite {
    QString folder;  // empty: no site noted
    std::vector<HeldFile> files;
};

HeldSite& heldSite()
{
    static HeldSite site;
    static const bool registered = registerStateReset(
        {"site files as the run read or saved them", [] { site = HeldSite{}; },
         [] { return site.folder.isEmpty() && site.files.empty(); }});
    (void)registered;
    return site;
}

QString pathIn(const QString& folder, const QString& name)
{
    return platform::findFileNoCase(folder, name);
}

}  // namespace

QStringList savedFileNames()
{
    QStringList names;
    for (const sitefiles::SavedFile& file : sitefiles::savedFiles())
        names << sitefiles::name(file.name);
    return names;
}

QStringList workFileNames()
{
    using sitefiles::SavedFileRole;
    QStringList names;
    for (const sitefiles::SavedFile& file : sitefiles::savedFiles()) {
        if (file.role != SavedFileRole::Sign && file.role != SavedFileRole::Catalogue)
            names << sitefiles::name(file.name);
    }
    return names;
}

namespace {

// What of a line of a parcel attribute file counts: the line without the
// empty fields at its end, which give a parcel's columns nothing its
// reader would not give them.
std::optional<QByteArrayView> attributeLineAsRead(QByteArrayView line, QByteArray& scratch)
{
    QByteArrayView kept = line;
    while (!kept.isEmpty()) {
        const qsizetype comma = kept.lastIndexOf(',');
        if (comma < 0 || !kept.sliced(comma + 1).trimmed().isEmpty())
            break;
        kept = kept.first(comma);
    }
    scratch = kept.toByteArray();
    return QByteArrayView(scratch);
}

// What of a row of the work file `name` counts for what it holds: its
// reader's key (POINT.DAT's empty slots left out, which an hour backup
// writes and the save does not); nullptr for a settings file, which counts
// by its items.
platform::TextFileComparison::LineKey workKeyOf(const QString& name)
{
    if (name.compare(sitefiles::name(sitefiles::kPointDat), Qt::CaseInsensitive) == 0)
        return pointDatRowAsSaved;
    if (name.compare(sitefiles::name(sitefiles::kParcelAttributes), Qt::CaseInsensitive) == 0)
        return attributeLineAsRead;
    for (const sitefiles::DataFile& file : sitefiles::dataFiles()) {
        if (name.compare(sitefiles::name(file.name), Qt::CaseInsensitive) == 0)
            return file.rowAsRead;
    }
    return nullptr;
}

}  // namespace

QByteArray workDigest(const QString& path, const QString& name)
{
    if (!platform::fileExists(path))
        return platform::kNoFile;
    platform::TextFileReader in(path);
    if (!in.isOpen())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](QByteArrayView counted) {
        hash.addData(counted);
        hash.addData(QByteArrayView("\n", 1));
    };
    const platform::TextFileComparison::LineKey key = workKeyOf(name);
    QByteArray scratch;
    QByteArrayView line;
    while (in.lines().readLineView(line)) {
        if (key == nullptr) {
            // A settings file: its values as the item reader takes them,
            // whatever blanks surround them or line ends part them.
            for (const QString& item : platform::splitInputItems(platform::fromCp932(line)))
                add(item.toUtf8());
        } else if (const std::optional<QByteArrayView> counted = key(line, scratch)) {
            add(*counted);
        }
    }
    if (in.hasError() || in.lineTooLong())
        return {};
    return hash.result().toHex();
}

QByteArray siteFilesDigest(const QString& folder)
{
    return platform::folderContentDigest(folder, savedFileNames());
}

void noteSiteFilesHeld(const QString& folder)
{
    HeldSite site{folder, {}};
    for (const QString& name : savedFileNames())
        site.files.push_back({name, platform::fileStamp(pathIn(folder, name)), {}});
    heldSite() = std::move(site);
}

void noteSiteFileWrittenByRun(const QString& path)
{
    HeldSite& site = heldSite();
    const QFileInfo written(path);
    if (site.folder.isEmpty() || !platform::isSameFile(path, pathIn(site.folder, written.fileName())))
        return;
    for (HeldFile& file : site.files) {
        if (file.name.compare(written.fileName(), Qt::CaseInsensitive) == 0) {
            file.stamp = platform::fileStamp(path);
            file.digest = platform::fileContentDigest(path);
            file.changed = file.digest.isEmpty();
        }
    }
}

namespace {

// Takes the digest of each file of the site noted that has none yet, where
// it is still as the run held it; a file changed since stays without one.
// True when every file has its digest.
bool takeDigests(HeldSite& site)
{
    bool known = true;
    for (HeldFile& file : site.files) {
        if (file.digest.isEmpty() && !file.changed) {
            file.digest = platform::digestWhileStampHolds(pathIn(site.folder, file.name), file.stamp);
            file.changed = file.digest.isEmpty();
        }
        known = known && !file.changed;
    }
    return known;
}

}  // namespace

QByteArray siteFilesDigestOfRun()
{
    HeldSite& site = heldSite();
    if (site.folder.isEmpty())
        return {};
    if (!takeDigests(site))
        return kUnknownSiteFiles;
    std::vector<std::pair<QString, QByteArray>> digests;
    for (const HeldFile& file : site.files)
        digests.emplace_back(file.name, file.digest);
    return platform::contentDigest(digests);
}

std::vector<std::pair<QString, QByteArray>> siteFileDigestsOfRun()
{
    HeldSite& site = heldSite();
    if (site.folder.isEmpty())
        return {};
    takeDigests(site);
    const QStringList work = workFileNames();
    std::vector<std::pair<QString, QByteArray>> digests;
    for (const HeldFile& file : site.files) {
        if (work.contains(file.name))
            digests.emplace_back(file.name, file.digest);
    }
    return digests;
}

}  // namespace tavelcor

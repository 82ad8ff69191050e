// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/earlier_backups.h"

#include "main/app/app_context.h"
#include "main/app/backup.h"
#include "main/app/session_copy.h"
#include "main/core/site/site_files.h"
#include "main/core/state/program_state.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace tavelcor {

namespace {

const QString kKeptPrefix = QStringLiteral("EARLIER-");
const QString kSessionPrefix = QStringLiteral("SESSION-");

// The newest modification time of the files at paths that exist; invalid
// when none does.
QDateTime newestOf(const QStringList& paths)
{
    QDateTime newest;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        if (file.isFile() && (!newest.isValid() || file.lastModified() > newest))
            newest = file.lastModified();
    }
    return newest;
}

// The data files of folder, their names matched without regard to case.
QStringList dataFilesIn(const QString& folder)
{
    QStringList paths;
    for (const sitefiles::DataFile& file : sitefiles::dataFiles())
        paths << platform::findFileNoCase(folder, sitefiles::name(file.name));
    return paths;
}

// The files the open site lies in: its sign file, its data files and the
// file of its coordinates.
QStringList siteFiles()
{
    QStringList paths = dataFilesIn(SiteFolder);
    paths << platform::findFileNoCase(SiteFolder, sitefiles::name(sitefiles::kSign)) << coordinatesFileOfRun();
    return paths;
}

// True for an hour folder's name: the hour, one or two digits.
bool isHourFolderName(const QString& name)
{
    return !name.isEmpty() && name.size() <= 2
           && std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isEarlierWorkName(const QString& name)
{
    return isHourFolderName(name) || name.startsWith(kKeptPrefix) || name.startsWith(kSessionPrefix);
}

// The newest day folder of the site's backups (by its day); empty when
// there is none.
QString newestDayFolder()
{
    const QString site = QDir::cleanPath(SiteFolder);
    const QStringList days =
        QDir(site).entryList({QStringLiteral("TVXBAK*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    const auto newest = std::find_if(days.crbegin(), days.crend(), [](const QString& day) { return isDayFolderName(day); });
    return newest == days.crend() ? QString() : site + u'/' + *newest;
}

struct EarlierWork {
    QString folder;
    QDateTime written;  // its newest data file's time
};

// The hour folders, kept hour folders and session copies of dayFolder whose
// data files were written at `since` or later (all of them when since is
// invalid), the newest first.
std::vector<EarlierWork> earlierWorkSince(const QString& dayFolder, const QDateTime& since)
{
    std::vector<EarlierWork> found;
    const QStringList names = QDir(dayFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!isEarlierWorkName(name))
            continue;
        const QString folder = dayFolder + u'/' + name;
        const QDateTime written = newestOf(dataFilesIn(folder));
        if (written.isValid() && (!since.isValid() || written >= since))
            found.push_back({folder, written});
    }
    std::sort(found.begin(), found.end(),
              [](const EarlierWork& a, const EarlierWork& b) { return a.written > b.written; });
    return found;
}

WriteResult keepHourFolder(const QString& hourFolder)
{
    const QFileInfo hour(hourFolder);
    return moveFolderToFreeName(hourFolder, hour.path() + u'/' + kKeptPrefix + hour.fileName());
}

}  // namespace

WriteResult keepEarlierHourFolder(const QString& hourFolder)
{
    if (!platform::folderExists(hourFolder) || !holdsDataTheSiteLacks(hourFolder))
        return {};
    return keepHourFolder(hourFolder);
}

void sayWhereEarlierWorkLies()
{
    if (SiteFolder.isEmpty())
        return;
    const QString day = newestDayFolder();
    if (day.isEmpty())
        return;
    for (const EarlierWork& work : earlierWorkSince(day, newestOf(siteFiles()))) {
        if (!holdsDataTheSiteLacks(work.folder))
            continue;
        QString place = work.folder;
        if (isHourFolderName(QFileInfo(place).fileName())) {
            if (const WriteResult kept = keepHourFolder(place); !kept.failed())
                place = kept.path;
        }
        platform::MsgBox(QStringLiteral("保存されていない作業が残っています\n") + place);
        return;
    }
}

}  // namespace tavelcor

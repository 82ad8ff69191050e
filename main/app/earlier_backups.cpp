// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/earlier_backups.h"

#include "main/app/app_context.h"
#include "main/app/backup.h"
#include "main/app/session_copy.h"
#include "main/core/site/site_files.h"
#include "main/core/state/program_state.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/files.h"
#include "platform/core/text/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

namespace tavelcor {

namespace {

const QString kKeptPrefix = QStringLiteral("EARLIER-");
const QString kSessionPrefix = QStringLiteral("SESSION-");
const QString kNoteName = QString::fromUtf16(kCopyNoteName);

// Names tried for one hour's folder, "<hour>", "<hour>-2", ...: as many as
// sites could share one folder in any real office, and then some.
constexpr int kHourNamesTried = 100;

QString notePath(const QString& folder)
{
    return folder + u'/' + kNoteName;
}

// The note of the copy at folder; nullopt when it has none that reads.
std::optional<CopyNote> readCopyNote(const QString& folder)
{
    QFile file(notePath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseCopyNote(file.read(kCopyNoteLimit + 1));
}

bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// True for an hour folder's name: the hour (one or two digits), perhaps
// followed by "-" and the number of a further folder of that hour.
bool isHourFolderName(QStringView name)
{
    const qsizetype dash = name.indexOf(u'-');
    const QStringView hour = dash < 0 ? name : name.first(dash);
    return hour.size() <= 2 && isDigits(hour) && (dash < 0 || isDigits(name.sliced(dash + 1)));
}

bool isCopyName(const QString& name)
{
    return isHourFolderName(name) || name.startsWith(kKeptPrefix) || name.startsWith(kSessionPrefix);
}

QString runIdOfRun()
{
    QString& id = plotRunState().runId;
    if (id.isEmpty())
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return id;
}

bool isThisSites(const CopyNote& note)
{
    return namesSiteFile(note, plotRunState().siteFile);
}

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

// The files the open site lies in: its sign file, its data files and the
// file of its coordinates.
QStringList siteFiles()
{
    QStringList paths;
    for (const sitefiles::DataFile& file : sitefiles::dataFiles())
        paths << platform::findFileNoCase(SiteFolder, sitefiles::name(file.name));
    paths << platform::findFileNoCase(SiteFolder, sitefiles::name(sitefiles::kSign)) << coordinatesFileOfRun();
    return paths;
}

// The day folders of the site's backups, the newest first.
QStringList dayFoldersNewestFirst()
{
    const QString site = QDir::cleanPath(SiteFolder);
    QStringList days =
        QDir(site).entryList({QStringLiteral("TVXBAK*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    days.removeIf([](const QString& day) { return !isDayFolderName(day); });
    for (QString& day : days)
        day.prepend(site + u'/');
    return days;
}

struct NotedCopy {
    QString folder;
    CopyNote note;
    QDateTime written;  // when its note was written
};

// The copies of dayFolder that are this site's.
std::vector<NotedCopy> copiesOfThisSite(const QString& dayFolder)
{
    std::vector<NotedCopy> found;
    for (const QString& name : QDir(dayFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!isCopyName(name))
            continue;
        const QString folder = dayFolder + u'/' + name;
        if (std::optional<CopyNote> note = readCopyNote(folder); note && isThisSites(*note))
            found.push_back({folder, *note, QFileInfo(notePath(folder)).lastModified()});
    }
    return found;
}

// Sets the hour folder aside as EARLIER-<its name> (a free name of that).
WriteResult setAside(const QString& hourFolder)
{
    const QFileInfo hour(hourFolder);
    return moveFolderToFreeName(hourFolder, hour.path() + u'/' + kKeptPrefix + hour.fileName());
}

// True when folder holds no entry at all (hidden ones included).
bool holdsNothing(const QString& folder)
{
    const std::optional<QStringList> entries = platform::listFolderEntries(folder);
    return entries && entries->isEmpty();
}

}  // namespace

CopyNote copyNoteOfRun()
{
    return {plotRunState().siteFile, runIdOfRun(), siteHasUnsavedEdits()};
}

WriteResult writeCopyNote(const QString& folder, const CopyNote& note)
{
    const QString path = notePath(folder);
    platform::TextFileWriter writer(path, platform::TextEncoding::Utf8);
    writer.writeBytes(copyNoteBytes(note));
    if (!writer.commit())
        return {WriteOutcome::Failed, path, writer.errorString()};
    return {WriteOutcome::Written, path, {}};
}

void rememberCopyOfRun(const QString& folder, const CopyNote& note)
{
    QStringList& atRisk = plotRunState().copiesAtRisk;
    if (note.unsavedWork && !atRisk.contains(folder))
        atRisk << folder;
}

void noteWorkHeld(const QString& holding)
{
    QStringList& atRisk = plotRunState().copiesAtRisk;
    QStringList left;
    for (const QString& folder : std::as_const(atRisk)) {
        const std::optional<CopyNote> note = readCopyNote(folder);
        // A copy moved away, or written over by another run since, is no
        // longer this run's to note.
        if (!note || !note->unsavedWork || note->run != plotRunState().runId)
            continue;
        CopyNote held = *note;
        held.unsavedWork = false;
        if (folder == holding || writeCopyNote(folder, held).failed())
            left << folder;
    }
    atRisk = left;
}

HourFolderChoice hourFolderForBackup(const QDateTime& when)
{
    const QString hour = backupHourFolder(when);
    const QString& last = plotRunState().backedUpHour;
    for (int n = 1; n <= kHourNamesTried; ++n) {
        const QString folder = n == 1 ? hour : hour + u'-' + QString::number(n);
        if (folder == last)
            return {folder, platform::folderExists(folder), {}};
        if (!platform::folderExists(folder))
            return {folder, false, {}};
        const std::optional<CopyNote> note = readCopyNote(folder);
        if (!note) {
            if (holdsNothing(folder))
                return {folder, false, {}};
            continue;
        }
        if (!isThisSites(*note))
            continue;
        if (note->unsavedWork && note->run != plotRunState().runId) {
            if (WriteResult kept = setAside(folder); kept.failed())
                return {folder, false, kept};
        }
        return {folder, false, {}};
    }
    return {hour, false, {WriteOutcome::Failed, hour, qt_error_string(EEXIST)}};
}

void sayWhereEarlierWorkLies()
{
    if (SiteFolder.isEmpty())
        return;
    // Compared with the notes' times, both by the file system's clock: the
    // day folders are named by the clock of the program that made them.
    const QDateTime saved = newestOf(siteFiles());
    for (const QString& day : dayFoldersNewestFirst()) {
        std::vector<NotedCopy> copies = copiesOfThisSite(day);
        if (copies.empty())
            continue;
        std::erase_if(copies, [&saved](const NotedCopy& copy) {
            return !copy.note.unsavedWork || (saved.isValid() && copy.written < saved);
        });
        if (copies.empty())
            return;
        const auto newest = std::max_element(copies.begin(), copies.end(), [](const NotedCopy& a, const NotedCopy& b) {
            return a.written < b.written;
        });
        QString place = newest->folder;
        if (isHourFolderName(QFileInfo(place).fileName())) {
            if (const WriteResult kept = setAside(place); !kept.failed())
                place = kept.path;
        }
        platform::MsgBox(QStringLiteral("保存されていない作業が残っています\n") + place);
        return;
    }
}

}  // namespace tavelcor

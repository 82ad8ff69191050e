// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/copy_places.h"

#include "main/app/app_context.h"
#include "platform/core/system/builder_record.h"
#include "platform/core/system/files.h"
#include "platform/core/system/staged_folder.h"
#include "platform/core/text/file_failure.h"
#include "platform/core/text/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <functional>

namespace tavelcor {

namespace {

const QString kKeptPrefix = QStringLiteral("EARLIER-");
const QString kSessionPrefix = QStringLiteral("SESSION-");
// These names come from the note and register headers, so this file and their readers agree on
// them.
const QString kNoteName = QString::fromUtf16(kCopyNoteName);
const QString kRiskFolder = QString::fromUtf16(kRiskFolderName);
const QString kAllCopiesRead = QString::fromUtf16(kAllCopiesReadName);
const QString kDaysOnlyRead = QString::fromUtf16(kDaysOnlyReadName);
const QString kDayPrefix = QStringLiteral("TVXBAK");

QString notePath(const QString& folder)
{
    return folder + u'/' + kNoteName;
}

bool isDigits(QStringView text)
{
    // An empty text is not digits, so "9-" is not an hour folder name.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString dayFolderOf(const QString& siteFolder, const QDate& day)
{
    return siteFolder + u'/' + dayFolderName(day);
}

}  // namespace

QByteArray processRecordOfRun()
{
    const std::function<QByteArray()>& record = appServices().processRecord;
    // When the services give a process record, it is used in place of the builder's own, for both
    // writing and comparing.
    return record ? record() : platform::thisBuilderRecord();
}

// ---- the names of copies and day folders ----------------------------------------------

bool isHourFolderName(QStringView name)
{
    const qsizetype dash = name.indexOf(u'-');
    const QStringView hour = dash < 0 ? name : name.first(dash);
    // For example, "9" and "9-2" pass, while "123" (three-digit hour) and "9-x" fail.
    return hour.size() <= 2 && isDigits(hour) && (dash < 0 || isDigits(name.sliced(dash + 1)));
}

int secondOfTheDay(QStringView name)
{
    // The set-aside prefix is dropped first, so "EARLIER-9-2" gives 9 × 3600 = 32400.
    if (name.startsWith(kKeptPrefix))
        name = name.sliced(kKeptPrefix.size());
    if (isHourFolderName(name)) {
        const qsizetype dash = name.indexOf(u'-');
        return (dash < 0 ? name : name.first(dash)).toInt() * 3600;
    }
    if (name.startsWith(kSessionPrefix)) {
        // Only six characters after the prefix are read: "SESSION-091500" gives 9·3600 + 15·60 =
        // 33300, and a time that does not parse gives -1.
        const QTime time = QTime::fromString(name.sliced(kSessionPrefix.size()).left(6).toString(),
                                             QStringLiteral("HHmmss"));
        return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : -1;
    }
    return -1;
}

bool isCopyName(const QString& name)
{
    return isHourFolderName(name) || name.startsWith(kKeptPrefix) || name.startsWith(kSessionPrefix);
}

QString setAsideName(const QString& name)
{
    return kKeptPrefix + name;
}

bool isDayFolderName(QStringView name)
{
    constexpr qsizetype kDigits = 8;
    // The name must be exactly the prefix plus eight characters, all digits. A date that does not
    // exist can still pass, and dayOfFolder then returns an invalid date.
    if (name.size() != kDayPrefix.size() + kDigits || !name.startsWith(kDayPrefix))
        return false;
    const QStringView digits = name.sliced(kDayPrefix.size());
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString dayFolderName(const QDate& day)
{
    return kDayPrefix + day.toString(QStringLiteral("yyyyMMdd"));
}

QDate dayOfFolder(const QString& name)
{
    if (!isDayFolderName(name))
        return {};
    return QDate::fromString(name.sliced(kDayPrefix.size()), QStringLiteral("yyyyMMdd"));
}

QString siteFolderOfCopy(const QString& folder)
{
    // The copy's folder is two levels up: site/TVXBAK20240105/9 gives site.
    return QDir::cleanPath(QFileInfo(QFileInfo(folder).path()).path());
}

// ---- the notes of copies -----------------------------------------------------------------

NoteRead readNoteOf(const QString& folder)
{
    QFile file(notePath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, file.exists()};
    // At most one byte past the limit is read, and parseCopyNote is handed only that much.
    const QByteArray bytes = file.read(kCopyNoteLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, true};
    return {parseCopyNote(bytes), false};
}

std::optional<CopyNote> readCopyNote(const QString& folder)
{
    return readNoteOf(folder).note;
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

SiteOfCopy outermostSiteOf(const QString& copy, const CopyNote& note)
{
    SiteOfCopy site{siteFolderOfCopy(copy), note.siteFile};
    for (int depth = 0; depth < kDeepestCopy; ++depth) {
        // Climbing continues only while the current site folder itself lies in a day folder and
        // has a note that reads. For example, site/TVXBAK20240105/9/TVXBAK20240106/10 first gives
        // site/TVXBAK20240105/9, then site. kDeepestCopy bounds the climb.
        if (!isDayFolderName(QFileInfo(QFileInfo(site.folder).path()).fileName()))
            break;
        const std::optional<CopyNote> enclosing = readCopyNote(site.folder);
        if (!enclosing)
            break;
        site = {siteFolderOfCopy(site.folder), enclosing->siteFile};
    }
    return site;
}

// ---- whether a run has ended -------------------------------------------------------------

std::optional<bool> endedByItsProcess(const QByteArray& builder)
{
    // A record that is empty or is this run's own counts as ended without asking the platform.
    if (builder.isEmpty() || builder == processRecordOfRun())
        return true;
    switch (platform::judgeRun(builder)) {
    case platform::BuilderSeen::AtWork:
        return false;
    case platform::BuilderSeen::Ended:
        return true;
    case platform::BuilderSeen::Unknown:
        break;
    }
    return std::nullopt;
}

bool runMayBeOpen(const CopyNote& note, const QString& folder)
{
    if (const std::optional<bool> ended = endedByItsProcess(note.builder))
        return !*ended;
    // When the process cannot tell, the copy's day folder and its note are judged by how long they
    // have been quiet.
    return !platform::StagedFolder::quietAsAnEndedBuilder(QFileInfo(folder).path(), notePath(folder));
}

// ---- the register of runs at risk ------------------------------------------------------

QString registerFolder(const QString& siteFolder)
{
    return QDir::cleanPath(siteFolder) + u'/' + kRiskFolder;
}

QString registerFilePath(const QString& siteFolder, const QString& name)
{
    return registerFolder(siteFolder) + u'/' + name;
}

QString runFilePath(const QString& siteFolder, const QString& run)
{
    return registerFolder(siteFolder) + u'/' + runAtRiskFileName(run);
}

WriteResult writeRegisterFile(const QString& siteFolder, const QString& name, const QByteArray& bytes)
{
    const QString folder = registerFolder(siteFolder);
    // If mkdir fails but the folder already exists, that is not a failure. The FileCall keeps the
    // system's reason for a real failure.
    if (const platform::FileCall making; !QDir().mkdir(folder) && !platform::folderExists(folder))
        return {WriteOutcome::Failed, folder, making.reason()};
    const QString path = folder + u'/' + name;
    platform::TextFileWriter writer(path, platform::TextEncoding::Utf8);
    writer.writeBytes(bytes);
    if (!writer.commit())
        return {WriteOutcome::Failed, path, writer.errorString()};
    return {WriteOutcome::Written, path, {}};
}

WriteResult writeRunFile(const QString& siteFolder, const RunAtRisk& run)
{
    return writeRegisterFile(siteFolder, runAtRiskFileName(run.run), runAtRiskBytes(run));
}

bool markAllDaysRead(const QString& siteFolder)
{
    if (writeRegisterFile(siteFolder, kAllCopiesRead, QByteArrayLiteral("ALL-COPIES-READ\r\n")).failed())
        return false;
    // The days-only marker is removed after the all-copies marker is written, and a failed removal
    // is ignored.
    QFile::remove(registerFolder(siteFolder) + u'/' + kDaysOnlyRead);
    return true;
}

std::optional<RunAtRisk> readRunFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseRunAtRisk(file.read(kRunAtRiskLimit + 1));
}

RegisterRead readRegister(const QString& siteFolder)
{
    RegisterRead read;
    const QString folder = registerFolder(siteFolder);
    // A site with no register reads as empty, not as unread.
    if (!QFileInfo::exists(folder))
        return read;
    const std::optional<QStringList> names = platform::listFolderEntries(folder);
    if (!names) {
        read.unread = true;
        return read;
    }
    for (const QString& name : *names) {
        if (name == kAllCopiesRead) {
            read.allDaysRead = true;
            continue;
        }
        // Files being written beside their place have names of their own.
        if (!isRunAtRiskFileName(name))
            continue;
        const QString path = folder + u'/' + name;
        const std::optional<RunAtRisk> run = readRunFile(path);
        // A run file is kept only if its name matches the one derived from the run it holds. A
        // file that reads but does not match is listed as not read, and one that vanished since
        // listing is dropped.
        if (run && runAtRiskFileName(run->run) == name)
            read.runs.emplace_back(path, *run);
        else if (QFileInfo::exists(path))
            read.notRead << path;
    }
    return read;
}

// ---- the copies of a run at risk --------------------------------------------------------

namespace {

// Adds to found the copies of run in the day folder `dayFolder` of day.
void addCopiesOfRunOfDay(RunCopies& found, const QString& dayFolder, const QDate& day, const RunAtRisk& run)
{
    // A missing day folder leaves complete as it is; only a listing that fails clears it.
    if (!QFileInfo::exists(dayFolder))
        return;
    const std::optional<QStringList> names = platform::listFolderEntries(dayFolder);
    // Listing failure clears complete but the loop still runs on an empty list, so what was found
    // elsewhere is kept.
    found.complete = found.complete && names.has_value();
    for (const QString& name : names.value_or(QStringList())) {
        if (!isCopyName(name))
            continue;
        const QString folder = dayFolder + u'/' + name;
        const NoteRead read = readNoteOf(folder);
        found.complete = found.complete && !read.unread;
        // Only copies of this run that hold unsaved work count as at risk.
        if (!read.note || read.note->run != run.run || !read.note->unsavedWork)
            continue;
        // mayBeOpen accumulates, so one copy judged open marks the whole run.
        found.mayBeOpen = found.mayBeOpen || runMayBeOpen(*read.note, folder);
        found.atRisk.push_back({folder, *read.note, QFileInfo(notePath(folder)).lastModified(), day});
    }
}

}  // namespace

RunCopies copiesOfRun(const QString& siteFolder, const RunAtRisk& run)
{
    RunCopies found;
    QStringList bases;
    for (const QString& place : run.places)
        bases << (place == QStringLiteral(".") ? siteFolder : siteFolder + u'/' + place);
    if (bases.isEmpty())
        bases << siteFolder;
    for (const QString& base : std::as_const(bases)) {
        for (const QDate& day : run.days)
            addCopiesOfRunOfDay(found, dayFolderOf(base, day), day, run);
    }
    return found;
}

std::optional<CopyNote> noteOfCopyOfRun(const QString& siteFolder, const QString& run, qint64 seq)
{
    // Only the site folder's own day folders are searched, not the run's other places. A run with
    // no register file, or a seq of 0 or less, gives nullopt.
    const std::optional<RunAtRisk> registered = readRunFile(runFilePath(siteFolder, run));
    if (!registered || seq <= 0)
        return std::nullopt;
    for (const QDate& day : registered->days) {
        const QString dayFolder = dayFolderOf(siteFolder, day);
        for (const QString& name : platform::listFolderEntries(dayFolder).value_or(QStringList())) {
            if (!isCopyName(name))
                continue;
            const std::optional<CopyNote> note = readCopyNote(dayFolder + u'/' + name);
            // The first copy whose note has this run and seq is returned, in the order of the days
            // and then the folder listing.
            if (note && note->run == run && note->seq == seq)
                return note;
        }
    }
    return std::nullopt;
}

}  // namespace tavelcor

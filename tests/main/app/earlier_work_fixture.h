// SPDX-License-Identifier: LicenseRef-Tavelcor
// The fixture of the tests of the copies that runs leave in a site's backup
// folders: fresh sites at a fixed clock, starts that must or must not name
// earlier work, the ways a run ends, and two sites of one folder.
#pragma once

#include "app_fixture.h"

#include "main/app/backup.h"
#include "main/app/copy_worked_on.h"
#include "main/core/site/copy_note.h"
#include "main/core/state/site_tables.h"
#include "main/gui/survey/redisplay.h"
#include "main/gui/survey/survey_services.h"
#include "platform/core/system/builder_record.h"

#include <QDateTime>
#include <QProcess>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tavelcor::apptest {

inline const QString kDay = QStringLiteral("/TVXBAK20240105");

// The folders of the day folder of 5 January 2024 in site, by name.
inline QStringList dayFolders(const QString& site)
{
    return QDir(site + kDay).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

inline std::optional<CopyNote> noteOf(const QString& copy)
{
    return parseCopyNote(fileBytes(copy + u'/' + QString::fromUtf16(kCopyNoteName)));
}

// A point added to the open site, as a press on the plot adds one: the
// point table is marked for the next backup.
inline void addPoint(const QString& name)
{
    PointChanged = 1;
    const int added = PointCount + 1;
    PointCount = added;
    PointName[added] = name;
    PointX[added] = 2.5 + added;
    PointY[added] = -3.25;
    PointMark[added] = 2;
}

inline bool holdsPoint(const QString& name)
{
    for (int p = 1; p <= PointCount; ++p) {
        if (PointName[p] == name)
            return true;
    }
    return false;
}

// The files of the site folder itself (not its backups nor the register of
// runs at risk), with their bytes.
inline QMap<QString, QByteArray> siteFiles(const QString& site)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(site).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, fileBytes(site + u'/' + name));
    return files;
}

// Writes note into the copy at folder, as another run would have.
inline bool writeNote(const QString& folder, const CopyNote& note)
{
    return writeBytes(folder + u'/' + QString::fromUtf16(kCopyNoteName), copyNoteBytes(note));
}

// The files the version before this one left out of its copies.
inline const QStringList kLackedByTheVersionBefore = {QStringLiteral("画地属性.txt"), QStringLiteral("tavelcor.jkn"),
                                                      QStringLiteral("HAIKEI.JKN"), QStringLiteral("LINEWID.JKN"),
                                                      QStringLiteral("COLSELECT.JKN")};

// A settings file's bytes with its line `line` (counted from 0, lines
// ended by CR LF) made `text`.
inline QByteArray withLine(const QByteArray& file, int line, const QByteArray& text)
{
    QList<QByteArray> lines = file.split('\n');
    if (line < 0 || line >= lines.size() - 1) {
        ADD_FAILURE() << "the file has no line " << line;
        return file;
    }
    lines[line] = text + '\r';
    return lines.join('\n');
}

// Leaves the copy at folder as an earlier version left its copies: without
// those files; its note without the run's count, the site's sign file, what
// the site's files held (files=, held=, untold=), the DAT files its run kept
// as they lay (kept=) and the process, the note keeping
// the time it was written; and its run not in the site's register of runs
// at risk, which that version did not keep, the register not marked as
// having read every day folder (as on a site that version worked on last,
// whose next start reads them all). False when the copy has no note or it
// could not be written so.
inline bool leaveAsTheVersionBefore(const QString& folder)
{
    for (const QString& name : kLackedByTheVersionBefore)
        QFile::remove(folder + u'/' + name);
    const QString notePath = folder + u'/' + QString::fromUtf16(kCopyNoteName);
    const QDateTime noted = QFileInfo(notePath).lastModified();
    std::optional<CopyNote> note = noteOf(folder);
    if (!note)
        return false;
    note->seq = 0;
    note->siteSign.clear();
    note->siteFiles.clear();
    note->heldFiles.clear();
    note->builder.clear();
    note->fromRun.clear();
    note->fromSeq = 0;
    note->heldUntold = false;
    note->keptFiles.reset();
    const QString site = QFileInfo(QFileInfo(folder).path()).path();
    const QString registered = site + u'/' + QString::fromUtf16(kRiskFolderName) + u'/' + runAtRiskFileName(note->run);
    QFile::remove(registered);
    QFile::remove(site + u'/' + QString::fromUtf16(kRiskFolderName) + u'/' + QString::fromUtf16(kAllCopiesReadName));
    QFile written(notePath);
    return writeNote(folder, *note) && written.open(QIODevice::ReadWrite)
           && written.setFileTime(noted, QFileDevice::FileModificationTime);
}

// Writes note into the copy at folder and, where it says "unsaved", names
// the copy's day in its run's file of the register of runs at risk in the
// site folder, as the run that wrote it would have.
inline bool writeNoteOfRun(const QString& folder, const CopyNote& note)
{
    if (!writeNote(folder, note))
        return false;
    if (!note.unsavedWork)
        return true;
    const QFileInfo day(QFileInfo(folder).path());
    const QString risks = day.path() + u'/' + QString::fromUtf16(kRiskFolderName);
    const QString path = risks + u'/' + runAtRiskFileName(note.run);
    RunAtRisk run{note.siteFile, note.run, note.builder, {}};
    if (const std::optional<RunAtRisk> registered = parseRunAtRisk(fileBytes(path)))
        run.days = registered->days;
    run.days.push_back(QDate::fromString(day.fileName().mid(6), QStringLiteral("yyyyMMdd")));
    return QDir().mkpath(risks) && writeBytes(path, runAtRiskBytes(run));
}

// The builder record of this process as it would be after a restart of
// the machine: this host under another boot.
inline QByteArray recordOfAnEarlierBoot()
{
    QList<QByteArray> lines = platform::thisBuilderRecord().split('\n');
    for (QByteArray& line : lines) {
        if (line.startsWith("boot="))
            line = "boot=00000000-0000-0000-0000-000000000000";
    }
    return lines.join('\n');
}

// Sets the modification time of every file in folder (not below it) to
// `when`, as a copy made without its times or another program leaves them.
inline bool touchFiles(const QString& folder, const QDateTime& when)
{
    bool ok = true;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder + u'/' + name);
        ok = ok && file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
    }
    return ok;
}

// Another program of this machine that runs until end() or the object goes:
// the process of another run that is still open.
class OtherProgram {
public:
    OtherProgram()
    {
        mProcess.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        mProcess.waitForStarted(10000);
    }
    ~OtherProgram() { end(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool running() const { return mProcess.state() == QProcess::Running; }

    // Ends it, as a kill would; once it returns, nothing of it runs.
    void end()
    {
        if (running()) {
            mProcess.kill();
            mProcess.waitForFinished(10000);
        }
    }

    // Its builder record: this machine's, with its process and its start.
    QByteArray record() const
    {
        const QByteArray pid = QByteArray::number(mProcess.processId());
        QFile stat(QStringLiteral("/proc/%1/stat").arg(mProcess.processId()));
        const QByteArray fields = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
        constexpr int kStartAfterName = 22 - 3;
        const QByteArray start = fields.mid(fields.lastIndexOf(')') + 1).simplified().split(' ').value(kStartAfterName);
        QList<QByteArray> lines = platform::thisBuilderRecord().split('\n');
        for (QByteArray& line : lines) {
            if (line.startsWith("pid="))
                line = "pid=" + pid;
            else if (line.startsWith("start="))
                line = "start=" + start;
        }
        return lines.join('\n');
    }

private:
    QProcess mProcess;
};

class EarlierWorkTest : public AppTest {
protected:
    // A fresh run on the file at path through the chooser; `said`: the
    // folder a start must name as holding earlier work.
    Plot& startOn(const QString& path, const std::optional<QString>& said = std::nullopt)
    {
        return startNaming(path, said ? QStringList{*said} : QStringList{});
    }

    // A fresh run on the file at path that names the folders `said` (the
    // newest first) as holding earlier work, or nothing when it is empty.
    Plot& startNaming(const QString& path, const QStringList& said)
    {
        endRun();
        chooseFile(path);
        if (!said.isEmpty())
            script().expectMessage(platform::MsgResult::Ok, earlierWorkSaid(path, said));
        Plot& window = startProgram();
        EXPECT_EQ(startupEnd(), StartupEnd::Drawn);
        return window;
    }

    // A fresh copy of the stored site as a folder of its own, the clock at
    // 9:00 of 5 January 2024; its sign file's path.
    QString freshSite()
    {
        now = QDateTime(QDate(2024, 1, 5), QTime(9, 0));
        return copyFixture(QStringLiteral("site"), QStringLiteral("genba%1").arg(++mSites)) + QStringLiteral("/TAVELCOR.TVX");
    }

    // The road back over a site where work was saved after the copy's run
    // read it: first the message that says so, naming `told` (the time of
    // the newest file so saved; empty where none is after the copy), then
    // the question, answered by `answer`.
    void expectSavedAfterTheCopy(const QString& told, platform::MsgResult answer)
    {
        script().expectMessage(platform::MsgResult::Ok, savedAfterTheCopy(told));
        script().expectMessage(answer, kChangedByOthers);
    }

    // The road back where it cannot tell what the site holds since the copy
    // (a copy of an earlier version; where `because` says so, files
    // `changed` while the copy's run was open): the message that says so and
    // why, naming the files `differing` from the copy's, then the question,
    // answered by `answer`.
    void expectCannotTell(const QStringList& differing, platform::MsgResult answer,
                          CannotTellBecause because = CannotTellBecause::NoRecord, const QStringList& changed = {})
    {
        script().expectMessage(platform::MsgResult::Ok, cannotTellSince(differing, because, changed));
        script().expectMessage(answer, kReplaceWithTheCopy);
    }

    // The copy at `copy` opened as a site (its start naming `said`) and
    // saved over the site's sign file `sign` (the road back); where work was
    // saved into the site after the copy's run read it, the user is told so,
    // with the time `told` (expectSavedAfterTheCopy), and `othersChanged`
    // answers the question whether to write over it (nullopt: neither may
    // come).
    SaveEnd takeBack(const QString& copy, const QString& sign,
                     std::optional<platform::MsgResult> othersChanged = std::nullopt, const QStringList& said = {},
                     const QString& told = {})
    {
        Plot& back = startNaming(copy + QStringLiteral("/TAVELCOR.TVX"), said);
        script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        if (othersChanged)
            expectSavedAfterTheCopy(told, *othersChanged);
        return saveSite(back);
    }

    // The same road back from a copy whose note does not say what the site
    // held (a copy of an earlier version, or of a run on one): it says that
    // it cannot tell what the site holds since, naming the files
    // `differing` from the copy's, and `answer` answers its question.
    SaveEnd takeBackUntold(const QString& copy, const QString& sign, const QStringList& differing,
                           platform::MsgResult answer = platform::MsgResult::Yes, const QStringList& said = {})
    {
        Plot& back = startNaming(copy + QStringLiteral("/TAVELCOR.TVX"), said);
        script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        expectCannotTell(differing, answer);
        return saveSite(back);
    }

    // Another program's save of the site at `site` (its files written at
    // `when`, as far as their times tell): the time the road back names.
    static QString savedAt(const QString& site, const QDateTime& when)
    {
        EXPECT_TRUE(touchFiles(site, when));
        return when.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    }

    // The program closed with its close box, OK to the question and the
    // save dialog cancelled.
    void closeWithoutSaving(Plot& window)
    {
        script().expectMessage(platform::MsgResult::Ok, QStringLiteral("プログラムを終了します。よろしいですか？"));
        script().expectSaveFile(std::nullopt, QStringLiteral("TVX 現場登録"));
        EXPECT_TRUE(platform::Unload(window));
    }

    // The program closed with its close box and the site saved over its
    // sign file.
    void closeSaving(Plot& window)
    {
        script().expectMessage(platform::MsgResult::Ok, QStringLiteral("プログラムを終了します。よろしいですか？"));
        const QString sign = SiteFolder + QStringLiteral("TAVELCOR.TVX");
        script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
        script().expectMessage(platform::MsgResult::Yes, sign + QStringLiteral("　に上書き保存しますか"));
        EXPECT_TRUE(platform::Unload(window));
    }

    // Another site of the folder of the site at `sign`: B.SIM, a copy of its
    // ZAHYO.SIM, started, given a point and closed without saving at 9:00.
    // Its file, and the session copy the close kept (its note names B.SIM).
    std::pair<QString, QString> simaSiteClosedWithWork(const QString& sign)
    {
        const QString site = QFileInfo(sign).path();
        const QString sima = site + QStringLiteral("/B.SIM");
        EXPECT_TRUE(QFile::copy(site + QStringLiteral("/ZAHYO.SIM"), sima));
        Plot& b = startOn(sima);
        addPoint(QStringLiteral("Bの点"));
        closeWithoutSaving(b);
        const QString copy = site + kDay + QStringLiteral("/SESSION-090000");
        EXPECT_EQ(noteOf(copy).value_or(CopyNote{}).siteFile, QStringLiteral("B.SIM"));
        return {sima, copy};
    }

    // A run killed with a point of its own that the hour's backup caught;
    // the clock then 20 minutes on. The folder the next start names.
    QString killedAfterABackup(const QString& sign, const QString& point)
    {
        Plot& window = startOn(sign);
        addPoint(point);
        EXPECT_TRUE(runBackup(window, now));
        endRun();
        const QString kept =
            QFileInfo(sign).path() + kDay + QStringLiteral("/EARLIER-") + QString::number(now.time().hour());
        now = now.addSecs(20 * 60);
        return kept;
    }

    // The ways a run with unsaved edits ends at 9:10, after its backup of
    // 9:00: killed, closed without saving, ended with the session; and the
    // copy in the day folder that the next start names.
    struct RunEnd {
        const char* name;
        std::function<void(Plot&)> end;
        const char* named;
    };
    std::vector<RunEnd> endsLeavingWork()
    {
        return {
            {"killed", [](Plot&) { endRun(); }, "EARLIER-9"},
            {"closed without saving", [this](Plot& w) { closeWithoutSaving(w); }, "SESSION-091000"},
            {"the session's end", [](Plot&) { endTheSession(); }, "SESSION-091000"},
        };
    }

    // The workbook hands over coordinates and 再表示 reloads them; the
    // reload backs the site up first (the whole site, for a site opened
    // without its sign file).
    void reload(Plot& window)
    {
        surveyServices().clipboard = &clipboardText;
        clipboardText.setText(QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,W1,1000.000,2000.000,0.000,\r\n"));
        script().expectModal({}, QStringLiteral("バックアップ"));
        Command6_Click(window);
        EXPECT_EQ(ZahyoName[1], QStringLiteral("W1")) << "the reload went on";
    }

    // A run on the site at sign given a point at 9, 10 and 11 o'clock, each
    // hour backed up, then killed.
    void killedAfterThreeHours(const QString& sign)
    {
        Plot& window = startOn(sign);
        for (int hour = 9; hour <= 11; ++hour) {
            now = QDateTime(QDate(2024, 1, 5), QTime(hour, 0));
            addPoint(QStringLiteral("%1時の点").arg(hour));
            ASSERT_TRUE(runBackup(window, now));
        }
        endRun();
    }

    // Two sites read from two files of one folder, with no sign file: two
    // SIMA files (the stored site's coordinates) or two map XML files.
    std::pair<QString, QString> twoSitesOfOneFolder(bool sima)
    {
        const QString name = QStringLiteral("two%1").arg(++mFolders);
        if (sima) {
            const QString site = copyFixture(QStringLiteral("site"), name);
            EXPECT_TRUE(QFile::remove(site + QStringLiteral("/TAVELCOR.TVX")));
            EXPECT_TRUE(QFile::copy(site + QStringLiteral("/ZAHYO.SIM"), site + QStringLiteral("/B.SIM")));
            EXPECT_TRUE(QFile::rename(site + QStringLiteral("/ZAHYO.SIM"), site + QStringLiteral("/A.SIM")));
            return {site + QStringLiteral("/A.SIM"), site + QStringLiteral("/B.SIM")};
        }
        const QString site = folder(name);
        const QString map = QStringLiteral(TAVELCOR_TEST_DATA "/main/site_import/map_public.xml");
        EXPECT_TRUE(QFile::copy(map, site + QStringLiteral("/a.xml")));
        EXPECT_TRUE(QFile::copy(map, site + QStringLiteral("/b.xml")));
        return {site + QStringLiteral("/a.xml"), site + QStringLiteral("/b.xml")};
    }

private:
    int mFolders = 0;
    int mSites = 0;
};

}  // namespace tavelcor::apptest

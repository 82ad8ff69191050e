// SPDX-License-Identifier: LicenseRef-Tavelcor
// The road back from a copy to its site says only what is true: it tells of
// work saved into the site after the copy's run read it, and asks, exactly
// where such work would be replaced (whatever copy it comes from: one of an
// earlier version, one made on a copy of it), naming the time of the newest
// file so saved or none; it stays silent over a view window, over what a
// copy it holds gave back, and at the run's later saves. Nothing written
// while the run's settings came from a copy that lacked the site's settings
// files (the settings dialog, the tile question, the save) puts the run's
// defaults over the site's values or leaves the copy looking as if it held
// them; a change made there is kept like other unsaved work.
#include "earlier_work_fixture.h"

#include "main/app/copy_places.h"
#include "main/app/road_back.h"
#include "main/app/site_state.h"
#include "main/core/site/site_files_held.h"
#include "main/core/state/background_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/view_state.h"
#include "main/gui/background/background_drawing.h"
#include "main/gui/ui/jyouken.h"
#include "platform/core/system/files.h"
#include "platform/core/text/cp932.h"
#include "platform/core/text/textfile.h"
#include "platform/gui/forms/modal_answer.h"

#include <QDirIterator>

namespace tavelcor::apptest {
namespace {

const QString kSaveDialog = QStringLiteral("TVX 現場登録");
const QString kTavelcorJkn = QStringLiteral("tavelcor.jkn");

// Lines of tavelcor.jkn, counted from 0.
constexpr int kBackupMinutesLine = 11;
constexpr int kGsiOfflineLine = 21;

bool setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

// Sets the modification time of every file below folder, its copies and
// their notes included, as a sync or backup tool that writes the whole
// folder anew leaves them: each at `when`, or, where `reversed`, each file
// a minute older than the one listed before it.
bool touchEveryFileBelow(const QString& folder, const QDateTime& when, bool reversed = false)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QDateTime time = when;
    bool ok = true;
    while (files.hasNext()) {
        ok = setModified(files.next(), time) && ok;
        if (reversed)
            time = time.addSecs(-60);
    }
    return ok;
}

// Another program's save of the SIMA file at path that moves its first
// coordinate by a millimetre (the last decimal of its X, 0 and 9 turned
// into each other's neighbours): the file keeps its size.
bool changeOneDigit(const QString& path)
{
    QByteArray bytes = fileBytes(path);
    const qsizetype row = bytes.indexOf("\nA01,");
    const qsizetype x = row < 0 ? -1 : bytes.indexOf(',', bytes.indexOf(',', bytes.indexOf(',', row + 1) + 1) + 1);
    const qsizetype last = x < 0 ? -1 : bytes.indexOf(',', x + 1) - 1;
    if (last <= x || bytes[last] < '0' || bytes[last] > '9')
        return false;
    bytes[last] = bytes[last] == '9' ? '8' : char(bytes[last] + 1);
    return writeBytes(path, bytes);
}

QString minutes(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

class RoadBackTest : public EarlierWorkTest {
protected:
    // A fresh site whose saved settings hold a backup interval of its own
    // (one minute unless given), a brightness, a line width and the
    // coordinate zone `zone`; its sign file.
    QString siteWithSettingsOfItsOwn(std::uint8_t backupMinutes = 1, std::uint8_t zone = 6)
    {
        const QString sign = freshSite();
        Plot& first = startOn(sign);
        ZoneNo = zone;
        BackupMinutes = backupMinutes;
        HaikeiBright[2] = 4;
        LineWidthOf[12] = 5;
        saveTheSite(first);
        endRun();
        now = now.addSecs(10 * 60);
        return sign;
    }

    // A run killed after its 9 o'clock backup with a point of its own, its
    // copy then left as an earlier version left its copies; the copy the
    // next start names (EARLIER-9).
    QString copyOfAnEarlierVersion(const QString& sign, const QString& point)
    {
        const QString site = QFileInfo(sign).path();
        const QString kept = killedAfterABackup(sign, point);
        EXPECT_TRUE(leaveAsTheVersionBefore(site + kDay + QStringLiteral("/9")));
        return kept;
    }

    // The settings dialog 条件 opened on window and closed with Ｏ　Ｋ, after
    // `fill` (nothing when empty) set its fields; the backup interval field
    // as the dialog showed it.
    QString conditionsOk(Plot& window, const std::function<void(Jyouken&)>& fill = {})
    {
        QString shown;
        script().expectModal(platform::onForm<Jyouken>([&](Jyouken& dialog) {
                                 shown = dialog.Text7.Text();
                                 if (fill)
                                     fill(dialog);
                                 dialog.Command1.setValue(true);
                             }),
                             QStringLiteral("条件"));
        Command19_Click(window);
        return shown;
    }

    // The site's save over the copy at `copy` opened: the overwrite
    // question, then, where `told` (the time the message names, empty for
    // none), the message that work was saved since and the question answered
    // by `answer`.
    SaveEnd saveBack(Plot& back, const QString& sign, const std::optional<QString>& told,
                     platform::MsgResult answer = platform::MsgResult::Yes)
    {
        script().expectSaveFile(sign, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        if (told) {
            script().expectMessage(platform::MsgResult::Ok, savedAfterTheCopy(*told));
            script().expectMessage(answer, kChangedByOthers);
        }
        return saveSite(back);
    }

    // The same where the road back cannot tell what the site holds since
    // the copy: it names the files `differing` from the copy's and asks.
    SaveEnd saveBackUntold(Plot& back, const QString& sign, const QStringList& differing,
                           platform::MsgResult answer = platform::MsgResult::Yes)
    {
        script().expectSaveFile(sign, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        expectCannotTell(differing, answer);
        return saveSite(back);
    }

    // How a run with nothing unsaved ends, ten minutes on.
    enum class End { CloseBox, SessionEnd, Kill };
    void endTheRun(Plot& window, End end)
    {
        now = now.addSecs(10 * 60);
        switch (end) {
        case End::CloseBox: closeWithoutSaving(window); break;
        case End::SessionEnd: endTheSession(); break;
        case End::Kill: endRun(); break;
        }
    }

    // A text longer than any file's row can hold, put into the tables as a
    // program of an earlier version could leave it: the save of TEXT.DAT
    // fails after the files before it were written.
    static void makeTheTextsUnwritable() { TxtString[1] = QString(platform::kMaxLineBytes + 10, u'a'); }

    // The save that fails at TEXT.DAT (makeTheTextsUnwritable), after the
    // overwrite question; the files before it are written.
    SaveEnd saveFailingAtTheTexts(Plot& window, const QString& sign)
    {
        script().expectSaveFile(sign, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        script().expectMessage(platform::MsgResult::Ok);
        const SaveEnd end = saveSite(window);
        EXPECT_TRUE(script().records().back().text.startsWith(QStringLiteral("保存に失敗しました\n")))
            << qPrintable(script().records().back().text);
        EXPECT_TRUE(script().records().back().text.contains(QStringLiteral("TEXT.DAT")));
        return end;
    }

    // The run of killedAfterThreeHours on the site at sign, whose next start
    // at 11:30 names its three hour folders; the folder of the hour `hour`
    // as that start set it aside.
    std::function<QString(int)> namedAfterThreeHours(const QString& sign)
    {
        const QString site = QFileInfo(sign).path();
        const auto kept = [site](int hour) { return site + kDay + QStringLiteral("/EARLIER-%1").arg(hour); };
        killedAfterThreeHours(sign);
        now = QDateTime(QDate(2024, 1, 5), QTime(11, 30));
        startNaming(sign, {kept(11), kept(10), kept(9)});
        return kept;
    }

    // A fresh site whose POINT.DAT another program wrote with a gap in its
    // point numbers (points 1 and 3, none 2): its hour backups write the
    // empty slot, its saves do not. Its sign file.
    QString siteWithAnEmptyPointSlot()
    {
        const QString sign = freshSite();
        const QString points = QFileInfo(sign).path() + QStringLiteral("/POINT.DAT");
        QList<QByteArray> rows = fileBytes(points).split('\n');
        EXPECT_TRUE(rows.size() >= 2 && rows[1].startsWith("2,"));
        if (rows.size() >= 2)
            rows[1] = "3" + rows[1].mid(1);
        EXPECT_TRUE(writeBytes(points, rows.join('\n')));
        return sign;
    }
};

// A run killed after its backup leaves a copy of an earlier version (its
// note says nothing of what the site's files held); a run told of it adds
// a point and saves the site; a run opens the copy, adds a point, is
// backed up and killed. The road back from that run's copy, or from the
// copy itself, cannot know of the newer save: it says that it cannot tell
// what the site holds since, naming the file that differs from the
// copy's, and asks: No leaves the newer save byte for byte; Yes gives the
// site the copy's work.
TEST_F(RoadBackTest, ACopyOfAnEarlierVersionWorkedOnStillAsksBeforeReplacingTheSaveMadeSince)
{
    for (const bool fromTheCopyWorkedOn : {true, false}) {
        SCOPED_TRACE(fromTheCopyWorkedOn ? "the road back from the copy worked on" : "from the copy it was opened from");
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const QString kept = copyOfAnEarlierVersion(sign, QStringLiteral("コピーの点"));
        Plot& toldRun = startOn(sign, kept);
        addPoint(QStringLiteral("告げられた後の点"));
        saveTheSite(toldRun);
        endRun();
        // Saved after the copy was made, before the copy was worked on.
        const QDateTime savedAt =
            QFileInfo(kept + u'/' + QString::fromUtf16(kCopyNoteName)).lastModified().addMSecs(1);
        ASSERT_TRUE(touchFiles(site, savedAt));

        now = QDateTime(QDate(2024, 1, 5), QTime(9, 40));
        Plot& onCopy = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        addPoint(QStringLiteral("コピーで足した点"));
        ASSERT_TRUE(runBackup(onCopy, now));
        endRun();
        const QString worked = site + kDay + QStringLiteral("/EARLIER-9-2");
        now = QDateTime(QDate(2024, 1, 5), QTime(10, 0));
        startNaming(sign, {worked, kept});
        const QMap<QString, QByteArray> newer = siteFiles(site);

        const QString taken = fromTheCopyWorkedOn ? worked : kept;
        const QStringList differing{QStringLiteral("POINT.DAT")};
        Plot& refused = startOn(taken + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_EQ(saveBackUntold(refused, sign, differing, platform::MsgResult::No), SaveEnd::Cancelled);
        endRun();
        EXPECT_EQ(siteFiles(site), newer);

        Plot& back = startOn(taken + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_EQ(saveBackUntold(back, sign, differing), SaveEnd::Saved);
        endRun();
        // The copy of the earlier version has no count to be named by from
        // the copy worked on: it stays named, stale, never silenced.
        startNaming(sign, {fromTheCopyWorkedOn ? kept : worked});
        EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
        EXPECT_EQ(holdsPoint(QStringLiteral("コピーで足した点")), fromTheCopyWorkedOn);
        EXPECT_FALSE(holdsPoint(QStringLiteral("告げられた後の点")));
        endRun();
    }
}

// 条件's Ｏ　Ｋ on an opened copy that lacks tavelcor.jkn (an earlier
// version's) writes none into the copy; opened again, the dialog shows the
// run's values, not the program's. Nothing changed, a later road back
// leaves the site's settings byte for byte. A value changed (the backup
// interval), or a line width saved into the copy itself, is kept like any
// unsaved work: closed without saving, the run keeps a session copy that
// the site's start names, holding the site's settings with that change
// alone, and its road back writes that value alone into the site.
TEST_F(RoadBackTest, SettingsChangedOnACopyLackingThemNeverGoIntoTheCopy)
{
    struct Case {
        const char* what;
        std::function<void(Plot&, const QString&)> change;  // on the copy, whose sign file is given
        QString file;                                       // the file changed; empty: none
        int line;
        QByteArray written;
    };
    const Case cases[] = {
        {"nothing changed in 条件", [this](Plot& w, const QString&) { conditionsOk(w); }, {}, 0, {}},
        {"the backup interval changed in 条件",
         [this](Plot& w, const QString&) {
             conditionsOk(w, [](Jyouken& dialog) { dialog.Text7.setText(QStringLiteral("3")); });
             EXPECT_EQ(conditionsOk(w).trimmed(), QStringLiteral("3")) << "the dialog shows the run's value again";
         },
         kTavelcorJkn, kBackupMinutesLine, " 3"},
        {"a line width saved into the copy",
         [this](Plot& w, const QString& copySign) {
             LineWidthOf[3] = 7;
             script().expectSaveFile(copySign, kSaveDialog);
             script().expectMessage(platform::MsgResult::Yes, copySign + kOverwrite);
             EXPECT_EQ(saveSite(w), SaveEnd::Saved);
         },
         QStringLiteral("LINEWID.JKN"), 3, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sign = siteWithSettingsOfItsOwn();
        const QString site = QFileInfo(sign).path();
        const QMap<QString, QByteArray> saved = siteFiles(site);
        const QString kept = copyOfAnEarlierVersion(sign, QStringLiteral("コピーの点"));
        startOn(sign, kept);
        const QString copySign = kept + QStringLiteral("/TAVELCOR.TVX");
        Plot& onCopy = startOn(copySign);
        c.change(onCopy, copySign);
        for (const QString& name : kLackedByTheVersionBefore)
            EXPECT_FALSE(QFileInfo::exists(kept + u'/' + name)) << name.toStdString();

        QString taken = kept;
        if (c.file.isEmpty()) {
            endRun();
            startOn(sign, kept);
        } else {
            now = now.addSecs(10 * 60);
            closeWithoutSaving(onCopy);
            const QStringList copies = sessionCopies(site);
            ASSERT_EQ(copies.size(), 1);
            taken = copies.front();
            const QByteArray expected = withLine(saved.value(c.file), c.line, c.written);
            EXPECT_EQ(fileBytes(taken + u'/' + c.file).toStdString(), expected.toStdString());
            startNaming(sign, {taken, kept});
        }
        Plot& back = startOn(taken + QStringLiteral("/TAVELCOR.TVX"));
        // What the copy holds differs from the site's files: an earlier
        // version's copy does not say what the site held, so the road back
        // says that it cannot tell, and asks.
        EXPECT_EQ(saveBackUntold(back, sign, {QStringLiteral("POINT.DAT")}), SaveEnd::Saved);
        endRun();
        const QMap<QString, QByteArray> after = siteFiles(site);
        for (const QString& name : kLackedByTheVersionBefore) {
            const QByteArray expected = name == c.file ? withLine(saved.value(name), c.line, c.written) : saved.value(name);
            EXPECT_EQ(after.value(name).toStdString(), expected.toStdString()) << name.toStdString();
        }
    }
}

// After the road back from a copy lacking the settings files, Yes to the
// tile question writes its own value alone into the site's tavelcor.jkn,
// and so does a value changed in 条件: the site's backup interval stays.
TEST_F(RoadBackTest, AfterTheRoadBackEachSettingsWriteMergesItsValueAlone)
{
    struct Case {
        const char* what;
        std::function<void(Plot&)> write;
        int line;
        QByteArray written;
    };
    const Case cases[] = {
        {"Yes to the tile question",
         [this](Plot& w) {
             script().expectMessage(platform::MsgResult::Yes, QString::fromUtf16(kStopGsiQuestion));
             Timer5_Timer(w);
         },
         kGsiOfflineLine, " 1"},
        {"the tile service turned off in 条件",
         [this](Plot& w) { conditionsOk(w, [](Jyouken& dialog) { dialog.Check3.setValue(1); }); }, kGsiOfflineLine,
         " 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sign = siteWithSettingsOfItsOwn();
        const QString site = QFileInfo(sign).path();
        const QByteArray settings = fileBytes(site + u'/' + kTavelcorJkn);
        ASSERT_EQ(settings.split('\n').value(kBackupMinutesLine), " 1\r");
        const QString kept = copyOfAnEarlierVersion(sign, QStringLiteral("コピーの点"));
        startOn(sign, kept);
        Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        ASSERT_EQ(saveBackUntold(back, sign, {QStringLiteral("POINT.DAT")}), SaveEnd::Saved);
        EXPECT_EQ(fileBytes(site + u'/' + kTavelcorJkn), settings);
        c.write(back);
        EXPECT_EQ(fileBytes(site + u'/' + kTavelcorJkn).toStdString(),
                  withLine(settings, c.line, c.written).toStdString());
        endRun();
        startOn(sign);
        EXPECT_EQ(BackupMinutes, 1);
        EXPECT_EQ(GsiOffline, 1);
        endRun();
    }
}

// A copy of this version; another program then saves one file of the site
// (the sign file, older, stays): the road back names the time of the file
// saved after the copy, not the sign file's, also where the sign file was
// written later still (its view window is no work); a file whose time is
// not after the copy (a copy tool's, a wrong clock) gives no time; a change
// of one digit that keeps the file's size is told too. No keeps the site.
TEST_F(RoadBackTest, TheTellingNamesTheTimeOfTheNewestFileSavedAfterTheCopy)
{
    const QDateTime later = QDateTime::currentDateTime().addSecs(2 * 3600);
    const QDateTime early(QDate(2020, 3, 1), QTime(8, 50));
    struct Case {
        const char* what;
        QString file;
        std::function<bool(const QString&)> save;
        QDateTime modified;
        QString told;
        QDateTime signModified{};  // when the sign file was written; before the copy where not given
    };
    const Case cases[] = {
        {"tavelcor.jkn made later (the site had none)", kTavelcorJkn,
         [](const QString& path) {
             const QString copied = QFileInfo(path).path() + kDay + QStringLiteral("/9/") + kTavelcorJkn;
             return writeBytes(path, withLine(fileBytes(copied), kBackupMinutesLine, " 9"));
         },
         later, minutes(later)},
        {"ZAHYO.SIM saved later, its size kept", QStringLiteral("ZAHYO.SIM"), changeOneDigit, later, minutes(later)},
        {"ZAHYO.SIM saved with a time before the copy", QStringLiteral("ZAHYO.SIM"), changeOneDigit, early, QString()},
        {"ZAHYO.SIM saved later, the sign file later still", QStringLiteral("ZAHYO.SIM"), changeOneDigit, later,
         minutes(later), later.addSecs(3600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const QString kept = killedAfterABackup(sign, QStringLiteral("コピーの点"));
        const QString path = site + u'/' + c.file;
        const qint64 size = QFileInfo(path).size();
        ASSERT_TRUE(c.save(path));
        ASSERT_TRUE(setModified(path, c.modified));
        if (c.file != kTavelcorJkn) {
            ASSERT_EQ(QFileInfo(path).size(), size);
        }
        startOn(sign, kept);
        endRun();
        ASSERT_TRUE(setModified(sign, c.signModified.isValid() ? c.signModified : early));
        const QMap<QString, QByteArray> newer = siteFiles(site);
        Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_EQ(saveBack(back, sign, c.told, platform::MsgResult::No), SaveEnd::Cancelled);
        endRun();
        EXPECT_EQ(siteFiles(site), newer);
    }
}

// The road back itself tells and asks; the run's later saves into the
// site, after another program saved it, ask the question of any save
// alone.
TEST_F(RoadBackTest, TheRunsLaterSavesAskAsAnySaveDoes)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString kept = killedAfterABackup(sign, QStringLiteral("コピーの点"));
    startOn(sign, kept);
    Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    ASSERT_EQ(saveBack(back, sign, std::nullopt), SaveEnd::Saved);

    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    ASSERT_TRUE(changeOneDigit(site + QStringLiteral("/ZAHYO.SIM")));
    ASSERT_TRUE(touchFiles(site, later));
    addPoint(QStringLiteral("戻した後の点"));
    script().expectSaveFile(sign, kSaveDialog);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    script().expectMessage(platform::MsgResult::No, kChangedByOthers);
    EXPECT_EQ(saveSite(back), SaveEnd::Cancelled);
    endRun();
}

// The site holds the copy's own settings file (another program copied it
// there), and the road back's run presses 条件's Ｏ　Ｋ before the save,
// which writes the copy's file anew: the road back replaces nothing the
// copy does not hold, and tells and asks nothing.
TEST_F(RoadBackTest, ASiteHoldingTheCopysOwnFileIsNotToldOfAfterTheCopyIsWrittenAnew)
{
    const QString sign = siteWithSettingsOfItsOwn();
    const QString site = QFileInfo(sign).path();
    const QString kept = killedAfterABackup(sign, QStringLiteral("コピーの点"));
    // Another program turns the tile service off in the copy and copies
    // the copy's settings file over the site's: the site holds the
    // copy's own file, which the road back replaces with itself.
    // (The hour folder is set aside as EARLIER-9 by the next start.)
    const QString copySettings = site + kDay + QStringLiteral("/9/") + kTavelcorJkn;
    const QByteArray offline = withLine(fileBytes(copySettings), kGsiOfflineLine, " 1");
    ASSERT_TRUE(writeBytes(copySettings, offline));
    ASSERT_TRUE(writeBytes(site + u'/' + kTavelcorJkn, offline));
    startOn(sign, kept);
    Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    // The dialog writes the copy's settings file anew.
    conditionsOk(back);
    EXPECT_EQ(saveBack(back, sign, std::nullopt), SaveEnd::Saved);
    endRun();
    EXPECT_EQ(fileBytes(site + u'/' + kTavelcorJkn), offline);
    startOn(sign);
    EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
    EXPECT_EQ(GsiOffline, 1);
    endRun();
}

// Rewrites the site's record of the last road back as an earlier build
// wrote it: what each file given back holds as its reader reads it (work=)
// in place of a digest of its bytes, and no stamps of the copy's files.
bool leaveGivenBackAsAnEarlierBuild(const QString& site)
{
    const QString record = registerFilePath(site, QString::fromUtf16(kGivenBackName));
    std::optional<GivenBack> given = parseGivenBack(fileBytes(record));
    if (!given || given->contents.empty())
        return false;
    for (const auto& [name, content] : given->contents)
        given->works.emplace_back(name, workDigest(platform::findFileNoCase(site, name), name));
    given->contents.clear();
    given->copyFiles.clear();
    return writeBytes(record, givenBackBytes(*given));
}

// Where nothing was saved into the site after the copy but what the road
// back must not count, it tells nothing and asks nothing but the overwrite
// question: the close box's save of a run told of the copy, which changed
// the view window alone; and the copies of one run taken back oldest
// first, each later one holding what the one before gave back, also where
// the site's files were only touched between, a sync tool set the times of
// every file of the site folder (its copies included), or the copy given
// back was dismissed or touched, and so where the first road back's record
// is as an earlier build wrote it. Another program's save between two
// roads back is still told.
TEST_F(RoadBackTest, TheRoadBackIsSilentWhereNoWorkWasSavedSince)
{
    {
        SCOPED_TRACE("the view window changed by the close's save");
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const QString kept = killedAfterABackup(sign, QStringLiteral("コピーの点"));
        Plot& told = startOn(sign, kept);
        platform::Canvas& view = told.Picture1.canvas();
        ASSERT_TRUE(view.setScaleWidth(view.ScaleWidth() / 2));
        const QByteArray signBefore = fileBytes(sign);
        closeSaving(told);
        ASSERT_NE(fileBytes(sign), signBefore) << "the view window was written";
        startOn(sign, kept);
        Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_EQ(saveBack(back, sign, std::nullopt), SaveEnd::Saved);
        endRun();
        startOn(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
        endRun();
    }
    enum class Between { Nothing, Touched, SyncOneTime, SyncReversed, Deleted, MovedOut, CopyTouched, Saved };
    struct Case {
        const char* what;
        Between between;
        // The first road back's record left as an earlier build wrote it:
        // what each file held as its reader read it (work=), without a
        // digest of its bytes or the copy's stamps.
        bool earlierBuildsRecord = false;
    };
    const Case cases[] = {
        {"oldest first", Between::Nothing},
        {"oldest first, the site's files only touched between", Between::Touched},
        {"oldest first, every file of the site folder and its copies set to one time", Between::SyncOneTime},
        {"oldest first, every file of the site folder and its copies set to times in reverse order",
         Between::SyncReversed},
        {"oldest first, the copy given back deleted and the site's files touched", Between::Deleted},
        {"oldest first, the copy given back moved out of its day folder and the site's files touched",
         Between::MovedOut},
        {"oldest first, the copy given back and the site's files touched", Between::CopyTouched},
        {"oldest first, another program's save between", Between::Saved},
        {"an earlier build's record, the copy given back deleted and the site's files touched", Between::Deleted,
         true},
        {"an earlier build's record, another program's save between", Between::Saved, true},
    };
    for (const Case& c : cases) {
        const bool savedBetween = c.between == Between::Saved;
        SCOPED_TRACE(c.what);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const auto kept = namedAfterThreeHours(sign);
        ASSERT_FALSE(HasFatalFailure());
        Plot& nine = startOn(kept(9) + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_EQ(saveBack(nine, sign, std::nullopt), SaveEnd::Saved);
        endRun();
        if (c.earlierBuildsRecord) {
            ASSERT_TRUE(leaveGivenBackAsAnEarlierBuild(site));
        }
        // A sync tool or a copy back leaves the same bytes with new times;
        // what the first road back gave back is known whatever became of
        // the copy it took.
        const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
        switch (c.between) {
        case Between::Nothing: break;
        case Between::Touched: ASSERT_TRUE(touchFiles(site, later)); break;
        case Between::SyncOneTime: ASSERT_TRUE(touchEveryFileBelow(site, later)); break;
        case Between::SyncReversed: ASSERT_TRUE(touchEveryFileBelow(site, later, true)); break;
        case Between::Deleted:
            ASSERT_TRUE(QDir(kept(9)).removeRecursively());
            ASSERT_TRUE(touchFiles(site, later));
            break;
        case Between::MovedOut:
            ASSERT_TRUE(QDir().rename(kept(9), site + QStringLiteral("/dismissed")));
            ASSERT_TRUE(touchFiles(site, later));
            break;
        case Between::CopyTouched:
            ASSERT_TRUE(touchFiles(kept(9), later));
            ASSERT_TRUE(touchFiles(site, later));
            break;
        case Between::Saved:
            ASSERT_TRUE(changeOneDigit(site + QStringLiteral("/ZAHYO.SIM")));
            ASSERT_TRUE(setModified(site + QStringLiteral("/ZAHYO.SIM"), later));
            break;
        }
        Plot& ten = startOn(kept(10) + QStringLiteral("/TAVELCOR.TVX"));
        if (savedBetween) {
            const QMap<QString, QByteArray> newer = siteFiles(site);
            EXPECT_EQ(saveBack(ten, sign, minutes(later), platform::MsgResult::No), SaveEnd::Cancelled);
            endRun();
            EXPECT_EQ(siteFiles(site), newer);
            continue;
        }
        EXPECT_EQ(saveBack(ten, sign, std::nullopt), SaveEnd::Saved);
        endRun();
        Plot& eleven = startOn(kept(11) + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_EQ(saveBack(eleven, sign, std::nullopt), SaveEnd::Saved);
        endRun();
        startOn(sign);
        for (int hour = 9; hour <= 11; ++hour)
            EXPECT_TRUE(holdsPoint(QStringLiteral("%1時の点").arg(hour))) << hour;
        endRun();
    }
}

// A copy of an earlier version, whose note does not say what the site's
// files held, taken back where nobody saved the site since: the road back
// claims no save nor another program's change; it says that it cannot tell
// what the site holds since, naming the file that differs from the copy's
// (the copy's point), and asks. No leaves the site byte for byte; Yes
// gives the site the copy's work.
TEST_F(RoadBackTest, ACopyOfAnEarlierVersionWhereNobodySavedClaimsNoSave)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString kept = copyOfAnEarlierVersion(sign, QStringLiteral("コピーの点"));
    startOn(sign, kept);
    endRun();
    const QMap<QString, QByteArray> before = siteFiles(site);
    Plot& refused = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_EQ(saveBackUntold(refused, sign, {QStringLiteral("POINT.DAT")}, platform::MsgResult::No),
              SaveEnd::Cancelled);
    endRun();
    EXPECT_EQ(siteFiles(site), before);
    Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_EQ(saveBackUntold(back, sign, {QStringLiteral("POINT.DAT")}), SaveEnd::Saved);
    endRun();
    startOn(sign);
    EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
    endRun();
}

// The road back's save fails after POINT.DAT was written (TEXT.DAT cannot
// be written); the user mends it and saves again, the site's files left as
// the failed save wrote them or only touched since by a sync tool: what the
// run wrote itself is its own, and the retried road back tells and asks
// nothing. The copy is then held.
TEST_F(RoadBackTest, ARetriedRoadBackTellsNothingOfItsOwnPartialWrite)
{
    for (const bool touched : {false, true}) {
        SCOPED_TRACE(touched ? "the site's files touched before the retry" : "retried at once");
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const QString kept = killedAfterABackup(sign, QStringLiteral("コピーの点"));
        startOn(sign, kept);
        Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        addPoint(QStringLiteral("戻す前の点"));
        makeTheTextsUnwritable();
        ASSERT_EQ(saveFailingAtTheTexts(back, sign), SaveEnd::Failed);
        ASSERT_TRUE(platform::fromCp932(fileBytes(site + QStringLiteral("/POINT.DAT"))).contains(QStringLiteral("戻す前の点")));
        if (touched) {
            ASSERT_TRUE(touchFiles(site, QDateTime::currentDateTime().addSecs(3600)));
        }
        TxtString[1] = QStringLiteral("宅地");
        EXPECT_EQ(saveBack(back, sign, std::nullopt), SaveEnd::Saved);
        endRun();
        startOn(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
        EXPECT_TRUE(holdsPoint(QStringLiteral("戻す前の点")));
        endRun();
    }
}

// A site whose POINT.DAT another program wrote with a gap in its point
// numbers: its hour backups hold the empty slot, its saves do not, and both
// hold the same points. A run's copies taken back oldest first, the site's
// files only touched between (a sync tool): the later road back tells
// nothing, also with the copy taken back first removed in between (what
// the road back gave back is known by what the files held, not by that
// copy). Nor does a road back killed during its save (POINT.DAT written,
// TEXT.DAT not) and taken again by a new run tell anything.
TEST_F(RoadBackTest, WhatTheRoadBackComparesIsWhatTheFilesHoldNotHowTheyAreSpelt)
{
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "oldest first, the first copy removed and the files touched between"
                             : "oldest first, touched between");
        const QString sign = siteWithAnEmptyPointSlot();
        const QString site = QFileInfo(sign).path();
        const auto kept = namedAfterThreeHours(sign);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(fileBytes(kept(9) + QStringLiteral("/POINT.DAT")).contains("\r\n2,,,"))
            << "the hour backup writes the empty slot";
        Plot& nine = startOn(kept(9) + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_EQ(saveBack(nine, sign, std::nullopt), SaveEnd::Saved);
        endRun();
        ASSERT_FALSE(fileBytes(site + QStringLiteral("/POINT.DAT")).contains("\r\n2,,,"));
        if (removed) {
            ASSERT_TRUE(QDir(kept(9)).removeRecursively());
        }
        ASSERT_TRUE(touchFiles(site, QDateTime::currentDateTime().addSecs(3600)));
        Plot& ten = startOn(kept(10) + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_EQ(saveBack(ten, sign, std::nullopt), SaveEnd::Saved);
        endRun();
        startOn(sign, kept(11));
        EXPECT_TRUE(holdsPoint(QStringLiteral("10時の点")));
        endRun();
    }
    {
        SCOPED_TRACE("a road back killed during its save, taken again");
        const QString sign = siteWithAnEmptyPointSlot();
        const QString site = QFileInfo(sign).path();
        const QString kept = killedAfterABackup(sign, QStringLiteral("コピーの点"));
        startOn(sign, kept);
        Plot& killed = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        makeTheTextsUnwritable();
        ASSERT_EQ(saveFailingAtTheTexts(killed, sign), SaveEnd::Failed);
        endRun();
        ASSERT_TRUE(platform::fromCp932(fileBytes(site + QStringLiteral("/POINT.DAT"))).contains(QStringLiteral("コピーの点")));
        Plot& again = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_EQ(saveBack(again, sign, std::nullopt), SaveEnd::Saved);
        endRun();
    }
}

// The last road back is known by the copy it took back, its run and count,
// never by the folder alone: another copy put later at that folder (the one
// taken back dismissed, another run's copy moved in its place) is told of
// the work the last road back saved into the site, which it would replace.
TEST_F(RoadBackTest, AnotherCopyAtThePlaceOfTheOneGivenBackIsNotTakenForIt)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString day = site + kDay;
    Plot& first = startOn(sign);
    addPoint(QStringLiteral("最初の点"));
    ASSERT_TRUE(runBackup(first, now));
    endRun();
    now = QDateTime(QDate(2024, 1, 5), QTime(9, 20));
    Plot& second = startOn(sign, day + QStringLiteral("/EARLIER-9"));
    addPoint(QStringLiteral("次の点"));
    ASSERT_TRUE(runBackup(second, now));
    endRun();
    now = QDateTime(QDate(2024, 1, 5), QTime(9, 40));
    startNaming(sign, {day + QStringLiteral("/EARLIER-9-2"), day + QStringLiteral("/EARLIER-9")});
    Plot& back = startOn(day + QStringLiteral("/EARLIER-9/TAVELCOR.TVX"));
    ASSERT_EQ(saveBack(back, sign, std::nullopt), SaveEnd::Saved);
    endRun();

    ASSERT_TRUE(QDir().rename(day + QStringLiteral("/EARLIER-9"), site + QStringLiteral("/dismissed")));
    ASSERT_TRUE(QDir().rename(day + QStringLiteral("/EARLIER-9-2"), day + QStringLiteral("/EARLIER-9")));
    const QMap<QString, QByteArray> given = siteFiles(site);
    const QString told = minutes(QFileInfo(site + QStringLiteral("/POINT.DAT")).lastModified());
    Plot& other = startOn(day + QStringLiteral("/EARLIER-9/TAVELCOR.TVX"));
    EXPECT_EQ(saveBack(other, sign, told, platform::MsgResult::No), SaveEnd::Cancelled);
    endRun();
    EXPECT_EQ(siteFiles(site), given);
}

// After the road back from a copy lacking the settings files into a site
// with settings of its own, settings only looked at put nothing at risk:
// 条件 opened and left with CANCEL, or nothing done; the close with its save
// dialog cancelled, the session's end or a kill leave no copy, and the next
// start names nothing.
TEST_F(RoadBackTest, SettingsOnlyLookedAtAfterTheRoadBackPutNothingAtRisk)
{
    struct Case {
        const char* what;
        bool conditionsLeft;
        End end;
        bool otherProgram = false;  // another program sets the site's backup interval to 4 first
    };
    const Case cases[] = {
        {"条件 left with CANCEL, closed", true, End::CloseBox},
        {"nothing done, closed", false, End::CloseBox},
        {"条件 left with CANCEL, the session ended", true, End::SessionEnd},
        {"条件 left with CANCEL, killed", true, End::Kill},
        {"another program's interval, then 条件 left with CANCEL, closed", true, End::CloseBox, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sign = siteWithSettingsOfItsOwn();
        const QString site = QFileInfo(sign).path();
        const QString kept = copyOfAnEarlierVersion(sign, QStringLiteral("コピーの点"));
        startOn(sign, kept);
        Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        ASSERT_EQ(saveBackUntold(back, sign, {QStringLiteral("POINT.DAT")}), SaveEnd::Saved);
        // What the dialog reads of the site's file is the site's, not a
        // change of the run's.
        if (c.otherProgram) {
            const QString settings = site + u'/' + kTavelcorJkn;
            ASSERT_TRUE(writeBytes(settings, withLine(fileBytes(settings), kBackupMinutesLine, " 4")));
        }
        const QMap<QString, QByteArray> saved = siteFiles(site);
        if (c.conditionsLeft) {
            script().expectModal(platform::onForm<Jyouken>([](Jyouken& dialog) { dialog.Command2.setValue(true); }),
                                 QStringLiteral("条件"));
            Command19_Click(back);
        }
        EXPECT_FALSE(siteHasUnsavedEdits());
        endTheRun(back, c.end);
        EXPECT_TRUE(sessionCopies(site).isEmpty());
        EXPECT_EQ(siteFiles(site), saved);
        startOn(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
        EXPECT_EQ(BackupMinutes, c.otherProgram ? 4 : 1);
        endRun();
    }
}

// A run on a copy that lacks the settings and attribute files (as an
// earlier version kept its copies) works from its start with its site's
// values for them: the site's coordinate zone, backup interval, display
// settings and parcel attributes, not the program's; its hour backup holds
// the site's settings files as they are.
TEST_F(RoadBackTest, ARunOnACopyLackingTheSettingsWorksWithItsSitesValues)
{
    const QString sign = siteWithSettingsOfItsOwn(7, 9);
    const QString site = QFileInfo(sign).path();
    const QMap<QString, QByteArray> saved = siteFiles(site);
    const QString kept = copyOfAnEarlierVersion(sign, QStringLiteral("コピーの点"));
    for (const QString& name : kLackedByTheVersionBefore)
        ASSERT_FALSE(QFileInfo::exists(kept + u'/' + name)) << name.toStdString();
    startOn(sign, kept);
    Plot& onCopy = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_EQ(ZoneNo, 9);
    EXPECT_EQ(BackupMinutes, 7);
    EXPECT_EQ(HaikeiBright[2], 4);
    EXPECT_EQ(LineWidthOf[12], 5);
    const auto attribute = [](const QString& parcel, int column) {
        for (int p = 1; p <= KakuchiCount; ++p) {
            if (KakuchiAttr(p, 1) == parcel)
                return KakuchiAttr(p, column);
        }
        return QString();
    };
    EXPECT_EQ(attribute(QStringLiteral("101"), 3), QStringLiteral("宅地"));
    now = QDateTime(QDate(2024, 1, 5), QTime(10, 0));
    ASSERT_TRUE(runBackup(onCopy, now));
    endRun();
    const QString hour = site + kDay + QStringLiteral("/10");
    for (const QString& name : kLackedByTheVersionBefore)
        EXPECT_EQ(fileBytes(hour + u'/' + name), saved.value(name)) << name.toStdString();
}

// The road back from a copy of an earlier version (which lacks the parcel
// attribute and settings files) into a site that lacks some of those files
// too; a close after it with the save dialog cancelled, the session's end
// or a kill, with nothing changed since, leave no copy, and the next start
// names nothing: the site holds everything the run has.
TEST_F(RoadBackTest, ALookOnlyEndAfterTheRoadBackLeavesNoCopyWhateverSettingsFilesAreMissing)
{
    struct Case {
        const char* what;
        QStringList siteLacks;
        End end;
    };
    const QStringList display{QStringLiteral("HAIKEI.JKN"), QStringLiteral("LINEWID.JKN"),
                              QStringLiteral("COLSELECT.JKN")};
    const Case cases[] = {
        {"the site lacks the display settings, closed", display, End::CloseBox},
        {"the site lacks the display settings, the session ended", display, End::SessionEnd},
        {"the site lacks tavelcor.jkn, closed", {kTavelcorJkn}, End::CloseBox},
        {"the site lacks the parcel attributes, closed", {QStringLiteral("画地属性.txt")}, End::CloseBox},
        {"the site lacks them all, closed", kLackedByTheVersionBefore, End::CloseBox},
        {"the site lacks them all, killed", kLackedByTheVersionBefore, End::Kill},
        {"the site lacks none, closed", {}, End::CloseBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        for (const QString& name : c.siteLacks)
            QFile::remove(site + u'/' + name);
        const QString kept = copyOfAnEarlierVersion(sign, QStringLiteral("コピーの点"));
        startOn(sign, kept);
        endRun();
        Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        ASSERT_EQ(saveBackUntold(back, sign, {QStringLiteral("POINT.DAT")}), SaveEnd::Saved);
        EXPECT_FALSE(siteHasUnsavedEdits());
        const QMap<QString, QByteArray> saved = siteFiles(site);
        endTheRun(back, c.end);
        EXPECT_TRUE(sessionCopies(site).isEmpty()) << sessionCopies(site).join(u' ').toStdString();
        EXPECT_EQ(siteFiles(site), saved);
        startOn(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
        endRun();
    }
}

// Where the copy's run could not tell what a site file held (another
// program touched it after the run read the site, before the run's first
// backup took its digest), the road back says that it cannot tell for that
// reason, naming the file, not that the copy has no record; No leaves the
// site byte for byte.
TEST_F(RoadBackTest, WhereTheCopysRunCouldNotTellTheWordsSayWhy)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    Plot& window = startOn(sign);
    ASSERT_TRUE(setModified(site + QStringLiteral("/POINT.DAT"), QDateTime::currentDateTime().addSecs(-3600)));
    addPoint(QStringLiteral("コピーの点"));
    ASSERT_TRUE(runBackup(window, now));
    endRun();
    const std::optional<CopyNote> note = noteOf(site + kDay + QStringLiteral("/9"));
    ASSERT_TRUE(note.has_value());
    const auto points = std::find_if(note->heldFiles.begin(), note->heldFiles.end(),
                                     [](const auto& file) { return file.first == QStringLiteral("POINT.DAT"); });
    ASSERT_NE(points, note->heldFiles.end());
    EXPECT_TRUE(points->second.isEmpty()) << "the run could not tell what POINT.DAT held";
    const QString kept = site + kDay + QStringLiteral("/EARLIER-9");
    startOn(sign, kept);
    endRun();
    const QMap<QString, QByteArray> before = siteFiles(site);
    Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    script().expectSaveFile(sign, kSaveDialog);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    expectCannotTell({QStringLiteral("POINT.DAT")}, platform::MsgResult::No, CannotTellBecause::FilesChangedWhileOpen,
                     {QStringLiteral("POINT.DAT")});
    EXPECT_EQ(saveSite(back), SaveEnd::Cancelled);
    endRun();
    EXPECT_EQ(siteFiles(site), before);
}

}  // namespace
}  // namespace tavelcor::apptest

// SPDX-License-Identifier: LicenseRef-Tavelcor
// The end of the desktop session keeps the edits of the open site, however
// it was opened, in a copy of its own beside the hour folders of its
// backups that opens as a site as it was (its zone and display settings
// too); a session end with nothing unsaved writes nothing, not even in
// passing, also on a site first saved from a map XML file; a copy that
// fails says so on the standard error output and leaves nothing behind.
#include "app_fixture.h"

#include "main/app/backup.h"
#include "main/app/copy_worked_on.h"
#include "main/app/wirings.h"
#include "main/app/save_command.h"
#include "main/app/shutdown.h"
#include "main/core/state/background_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "tests/platform/core/system/file_size_limit.h"

#include <QDirIterator>
#include <QMap>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace tavelcor::apptest {
namespace {

// What a site holds, in absolute metres, so that two runs with different
// origins compare: each parcel with its corners, each point, each text.
struct SiteContents {
    std::vector<std::tuple<QString, std::vector<std::pair<double, double>>>> parcels;
    std::vector<std::tuple<QString, QString, double, double, int>> points;
    std::vector<std::tuple<QString, double, double>> texts;

    bool operator==(const SiteContents&) const = default;
};

// Rounded to the millimetre: what the site files keep.
double mm(double metres)
{
    return std::round(metres * 1000.0) / 1000.0;
}

SiteContents siteContents()
{
    SiteContents contents;
    for (int p = 1; p <= KakuchiCount; ++p) {
        std::vector<std::pair<double, double>> corners;
        for (int k = KakuchiFirst[p]; k <= KakuchiLast[p]; ++k) {
            const int n = KakuchiVertex[k];
            corners.emplace_back(mm(ZahyoX[n]), mm(ZahyoY[n]));
        }
        contents.parcels.emplace_back(KakuchiName[p].trimmed(), corners);
    }
    for (int i = 1; i <= PointCount; ++i) {
        if (PointMark[i] > 0 && PointMark[i] < 100)
            contents.points.emplace_back(PointName[i], PointName2[i], mm(PointX[i] + OriginX), mm(PointY[i] + OriginY),
                                         PointMark[i]);
    }
    for (int i = 1; i <= TxtCount; ++i)
        contents.texts.emplace_back(TxtString[i], mm(TxtX[i] + OriginX), mm(TxtY[i] + OriginY));
    return contents;
}

// Every change in a folder and the folders below it from the moment this is
// made: an entry made, written, renamed, removed, or its times or rights
// set. Folders made later are not watched themselves, but their making is a
// change of the folder that holds them.
class FolderChanges {
public:
    explicit FolderChanges(const QString& root) : mFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        watch(root);
        for (QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            watch(it.next());
    }
    ~FolderChanges() { ::close(mFd); }
    FolderChanges(const FolderChanges&) = delete;
    FolderChanges& operator=(const FolderChanges&) = delete;

    bool watching() const { return mFd >= 0 && mWatched; }

    // The names the changes so far were made to ("" for a watched folder
    // itself).
    QStringList seen() const
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(mFd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                names << QString::fromLocal8Bit(event->len > 0 ? event->name : "");
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    void watch(const QString& folder)
    {
        constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE
                                           | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
        mWatched = ::inotify_add_watch(mFd, QFile::encodeName(folder).constData(), kChanges) >= 0 && mWatched;
    }

    int mFd;
    bool mWatched = true;
};

class SessionEndTest : public AppTest {
protected:
    // The fixture site opened through its sign file, with the hour folder of
    // a backup made before the session ends.
    Plot& openSiteWithAnHourBackup()
    {
        const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
        chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
        Plot& window = startProgram();
        EXPECT_TRUE(runBackup(window, now));
        return window;
    }

    // Opens the site of folder `site` again through its sign file.
    void reopen(const QString& site)
    {
        endRun();
        chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
        startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    }

    // Ends the session on the site of folder `site`, which holds nothing
    // unsaved: nothing at all may be written there.
    void expectAnEndThatWritesNothing(const QString& site)
    {
        const QStringList copies = sessionCopies(site);
        const FolderChanges changes(site);
        ASSERT_TRUE(changes.watching());
        endTheSession();
        const QStringList seen = changes.seen();
        EXPECT_TRUE(seen.isEmpty()) << "written in the site: " << seen.join(u' ').toStdString();
        EXPECT_EQ(sessionCopies(site).join(u' ').toStdString(), copies.join(u' ').toStdString());
    }

    // Edits of this session, none of them saved: a point added, a point
    // renamed, a text written.
    static void editTheSite()
    {
        const int added = PointCount + 1;
        PointCount = added;
        PointName[added] = QStringLiteral("追加点");
        PointName2[added] = QStringLiteral("境界");
        PointX[added] = 2.5;
        PointY[added] = -3.25;
        PointMark[added] = 2;
        PointName[1] = QStringLiteral("改名");
        if (PointMark[1] == 0)
            PointMark[1] = 3;
        ++TxtCount;
        TxtString[TxtCount] = QStringLiteral("セッション中の注記");
        TxtX[TxtCount] = 1.0F;
        TxtY[TxtCount] = 2.0F;
        TxtColor[TxtCount] = 12;
    }
};

// A site opened from a SIMA file, a map XML file or a format-2000 set has
// no sign file of its own, yet the session's edits are kept: the session's
// copy holds the whole site and opens as one, with every parcel, point and
// text as the session left them.
TEST_F(SessionEndTest, ASiteOpenedFromAnyFileKeepsItsEditsInACopyThatOpensAsASite)
{
    const struct {
        const char* name;
        std::function<QString()> prepare;  // gives the file to choose
    } rows[] = {
        {"SIMA file",
         [this] {
             const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("sima"));
             EXPECT_TRUE(QFile::remove(site + QStringLiteral("/TAVELCOR.TVX")));
             EXPECT_TRUE(QFile::rename(site + QStringLiteral("/ZAHYO.SIM"), site + QStringLiteral("/GENBA.SIM")));
             return site + QStringLiteral("/GENBA.SIM");
         }},
        {"map XML file",
         [this] {
             const QString site = folder(QStringLiteral("xml"));
             EXPECT_TRUE(QFile::copy(QStringLiteral(TAVELCOR_TEST_DATA "/main/site_import/map_public.xml"),
                                     site + QStringLiteral("/map.xml")));
             return site + QStringLiteral("/map.xml");
         }},
        {"format-2000 set",
         [this] { return formatTwoThousandSite(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString chosen = row.prepare();
        const QString site = QFileInfo(chosen).absolutePath();
        chooseFile(chosen);
        startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        ASSERT_GT(ZahyoMax, 0);
        editTheSite();
        const SiteContents before = siteContents();
        const std::size_t prompts = script().records().size();
        endTheSession();
        EXPECT_EQ(script().records().size(), prompts) << "nothing is asked at the end of the session";

        const QString copy = site + QStringLiteral("/TVXBAK20240105/SESSION-090000");
        for (const char* name : {"TAVELCOR.TVX", "ZAHYO.SIM", "POINT.DAT", "TEXT.DAT", "tavelcor.jkn"})
            EXPECT_TRUE(QFileInfo(copy + u'/' + QString::fromLatin1(name)).isFile()) << name;
        EXPECT_EQ(QDir(site + QStringLiteral("/TVXBAK20240105")).entryList(QDir::AllEntries | QDir::Hidden
                                                                             | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("SESSION-090000")})
            << "nothing half-built stays beside the copy";
        EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/TAVELCOR.TVX"))) << "the site's own files stay";

        endRun();
        chooseFile(copy + QStringLiteral("/TAVELCOR.TVX"));
        startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        EXPECT_EQ(siteContents(), before);
        endRun();
    }
}

// A site opened through its sign file: its edits of coordinates go into the
// copy too (written from memory, not copied from the saved file), and the
// hour folder of an earlier backup stays as that backup left it.
TEST_F(SessionEndTest, ASignFileSitesCopyHoldsItsCoordinateEditsBesideTheHourFolder)
{
    openSiteWithAnHourBackup();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    const QString hour = backupHourFolder(now);
    const QMap<QString, QByteArray> hourBackup = folderBytes(hour);
    ZahyoName[1] = QStringLiteral("K1改");
    ZahyoDirty = 1;
    editTheSite();
    const SiteContents before = siteContents();
    endTheSession();
    EXPECT_EQ(folderBytes(hour), hourBackup) << "the hour folder is no session's copy";
    const QStringList copies = sessionCopies(QDir::cleanPath(SiteFolder));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(fileLines(copies[0] + QStringLiteral("/ZAHYO.SIM")).contains(QStringLiteral("A01,1,K1改,1000.000,2000.000,10.000,")));

    endRun();
    chooseFile(copies[0] + QStringLiteral("/TAVELCOR.TVX"));
    startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    EXPECT_EQ(siteContents(), before);
    EXPECT_EQ(ZahyoName[1], QStringLiteral("K1改"));
}

// Sessions one after another within one hour, each with an hourly backup of
// that hour: the first ends with unsaved edits, the second (the site opened
// again) changes nothing, the third edits again. Each session end with
// unsaved edits keeps a copy of its own, which neither a later backup of the
// hour nor a later session end writes over; one with nothing unsaved writes
// nothing. The first copy's edits never saved, each start says where it
// lies.
TEST_F(SessionEndTest, EachSessionEndWithUnsavedEditsKeepsItsOwnCopy)
{
    Plot* window = &openSiteWithAnHourBackup();
    const QString site = QDir::cleanPath(SiteFolder);
    editTheSite();
    const SiteContents first = siteContents();
    endTheSession();
    ASSERT_EQ(sessionCopies(site).size(), 1);
    const QMap<QString, QByteArray> firstCopy = folderBytes(sessionCopies(site)[0]);

    const auto reopenSite = [&] {
        endRun();
        chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
        script().expectMessage(platform::MsgResult::Ok,
                               earlierWorkSaid(site + QStringLiteral("/TAVELCOR.TVX"), {sessionCopies(site)[0]}));
        window = &startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    };
    reopenSite();
    now = now.addSecs(600);
    EXPECT_TRUE(runBackup(*window, now));
    endTheSession();
    EXPECT_EQ(sessionCopies(site).size(), 1) << "a session with nothing unsaved keeps no copy";

    reopenSite();
    now = now.addSecs(600);
    EXPECT_TRUE(runBackup(*window, now));
    PointName[2] = QStringLiteral("三回目");
    const SiteContents third = siteContents();
    endTheSession();
    EXPECT_TRUE(runBackup(*window, now.addSecs(60))) << "a later backup of the same hour";
    const QStringList copies = sessionCopies(site);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(folderBytes(copies[0]), firstCopy);

    for (const auto& [copy, contents] : {std::pair{copies[0], first}, std::pair{copies[1], third}}) {
        SCOPED_TRACE(copy.toStdString());
        endRun();
        chooseFile(copy + QStringLiteral("/TAVELCOR.TVX"));
        startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        EXPECT_EQ(siteContents(), contents);
    }
}

// Two session ends of one program in the same second (the session manager's
// request to save, then the signal): the second finds nothing unsaved since
// the first copy and keeps none; a further edit makes a copy with "-2".
TEST_F(SessionEndTest, ASecondSessionEndKeepsOnlyWhatChangedSinceTheFirstCopy)
{
    openSiteWithAnHourBackup();
    const QString site = QDir::cleanPath(SiteFolder);
    editTheSite();
    keepSessionCopy();
    ASSERT_EQ(sessionCopies(site), QStringList{site + QStringLiteral("/TVXBAK20240105/SESSION-090000")});
    keepSessionCopy();
    EXPECT_EQ(sessionCopies(site).size(), 1);
    PointName[2] = QStringLiteral("後から");
    endTheSession();
    EXPECT_EQ(sessionCopies(site), (QStringList{site + QStringLiteral("/TVXBAK20240105/SESSION-090000"),
                                                site + QStringLiteral("/TVXBAK20240105/SESSION-090000-2")}));
}

// A session end with nothing unsaved writes nothing at all, not even a
// place to build a copy in that it then removes: whether anything is
// unsaved is known before anything is written. Nothing unsaved: the site
// just opened, the site just saved, the edits kept in a copy of this run.
TEST_F(SessionEndTest, ASessionEndWithNothingUnsavedWritesNothing)
{
    const struct {
        const char* name;
        std::function<void(Plot&)> session;
    } rows[] = {
        {"opened and left", [](Plot&) {}},
        {"edited and saved",
         [this](Plot& window) {
             editTheSite();
             const QString sign = SiteFolder + QStringLiteral("TAVELCOR.TVX");
             script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
             script().expectMessage(platform::MsgResult::Yes, sign + QStringLiteral("　に上書き保存しますか"));
             EXPECT_EQ(saveSite(window), SaveEnd::Saved);
         }},
        {"edited and kept in a copy",
         [](Plot&) {
             editTheSite();
             keepSessionCopy();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        endRun();
        const QString site = copyFixture(QStringLiteral("site"), QString::fromLatin1(row.name).replace(u' ', u'_'));
        chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
        row.session(startProgram());
        const QStringList copies = sessionCopies(site);
        const FolderChanges changes(site);
        ASSERT_TRUE(changes.watching());
        endTheSession();
        const QStringList seen = changes.seen();
        EXPECT_TRUE(seen.isEmpty()) << "written in the site: " << seen.join(u' ').toStdString();
        EXPECT_EQ(sessionCopies(site).join(u' ').toStdString(), copies.join(u' ').toStdString());
    }
}

// A site opened from a map XML file and saved once: that save leaves out
// line 1, which has no length, so LINE.DAT's rows are numbered from 2, and
// names the map's unnamed parcel vertices "_?>" in ZAHYO.SIM's vertex rows;
// the site read back numbers the rows from 1 and has those vertices
// without a name. Opened again from its TAVELCOR.TVX and ended unchanged,
// the site holds nothing unsaved: no copy is kept, nothing is written. The
// fixture map (which has unnamed vertices), and the published maps read
// where they lie (the first save puts the site into a folder of the test).
TEST_F(SessionEndTest, ASiteFirstSavedFromAMapEndsUnchangedWithoutACopy)
{
    const QString fixture = folder(QStringLiteral("fixture")) + QStringLiteral("/map.xml");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVELCOR_TEST_DATA "/main/site_import/map_public.xml"), fixture));
    const QString published = QStringLiteral(TAVELCOR_SHARED_DATA "/mojxml/");
    const struct {
        QString map;
        bool asksForSheetNumbers;  // whether to add the sheet number after the parcel numbers
    } rows[] = {
        {fixture, false},
        {published + QStringLiteral("01229-4500-1.xml"), true},
        {published + QStringLiteral("12103-0400-76.xml"), false},
        {published + QStringLiteral("46505-3411-1.xml"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.map.toStdString());
        if (!QFile::exists(row.map))
            continue;  // the published maps are not on every machine
        endRun();
        chooseFile(row.map);
        if (row.asksForSheetNumbers)
            script().expectMessage(platform::MsgResult::No, QStringLiteral("地番の後に図面番号を追加しますか"));
        Plot& window = startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        ASSERT_GT(LineNext, 2);
        const QString site = folder(QStringLiteral("saved-") + QFileInfo(row.map).completeBaseName());
        script().expectSaveFile(site + QStringLiteral("/TAVELCOR.TVX"), QStringLiteral("TVX 現場登録"));
        ASSERT_EQ(saveSite(window), SaveEnd::Saved);
        ASSERT_TRUE(fileLines(site + QStringLiteral("/LINE.DAT")).value(0).startsWith(QStringLiteral("2,")))
            << "the first save leaves line 1 out";

        endRun();
        chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
        startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        const FolderChanges changes(site);
        ASSERT_TRUE(changes.watching());
        endTheSession();
        EXPECT_EQ(sessionCopies(site).join(u' ').toStdString(), "") << "no copy of a site that holds nothing unsaved";
        const QStringList seen = changes.seen();
        EXPECT_TRUE(seen.isEmpty()) << "written in the site: " << seen.join(u' ').toStdString();
    }
}

// One display setting changed, and nothing else: the line widths, the
// colours shown, the background's web map, a raster definition placed on the
// background; and a line width saved, then set back to what the site had
// when opened. Each session end keeps a copy that holds the setting as the
// session left it. (The fixture site has none of the three files: it opens
// with the defaults.)
TEST_F(SessionEndTest, ADisplaySettingChangedAloneIsKeptInACopy)
{
    const struct {
        const char* name;
        std::function<void(Plot&)> change;
        const char* file;
        int line;  // from 1
        QString kept;
    } rows[] = {
        {"line width", [](Plot&) { LineWidthOf[2] = 5; }, "LINEWID.JKN", 3, QStringLiteral("5")},
        {"colour shown",
         [](Plot&) {
             ASSERT_EQ(TxtColorShown[12], 1);
             TxtColorShown[12] = 0;
         },
         "COLSELECT.JKN", 12 * 4 + 3, QStringLiteral("0")},
        {"web map", [](Plot&) { Haikei1Code = 5; }, "HAIKEI.JKN", 12, QStringLiteral(" 5 ")},
        {"raster definition",
         [this](Plot&) {
             const QString definition = folder(QStringLiteral("rasters")) + QStringLiteral("/r1.AR2");
             ASSERT_TRUE(writeLines(definition, {QStringLiteral("one.png,1000,2000,1100,2100")}));
             HaikeiDef[0] = definition;
         },
         "HAIKEI.JKN", 9, QString()},
        {"line width saved, then set back",
         [this](Plot& window) {
             LineWidthOf[2] = 5;
             saveTheSite(window);
             LineWidthOf[2] = 2;
         },
         "LINEWID.JKN", 3, QStringLiteral("2")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        endRun();
        const QString site = copyFixture(QStringLiteral("site"), QString::fromLatin1(row.name).replace(u' ', u'_'));
        chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
        Plot& window = startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        row.change(window);
        const QString kept = row.kept.isEmpty() ? HaikeiDef[0] : row.kept;
        endTheSession();
        const QStringList copies = sessionCopies(site);
        EXPECT_EQ(copies.size(), 1);
        EXPECT_EQ(fileLines(copies.value(0) + u'/' + QString::fromLatin1(row.file)).value(row.line - 1), kept);
    }
}

// A site without TEXT.DAT: a point renamed and a first text added, the
// session manager's request keeps a copy with both; Undo takes the text
// back, and the session ends. That end keeps a copy of its own, without the
// text: the request's copy would bring back what was undone, and the site
// folder lacks the new name.
TEST_F(SessionEndTest, ATextUndoneAfterTheRequestsCopyIsKeptUndoneAtTheEnd)
{
    clearPlotWirings();
    registerPlotWirings();
    const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
    ASSERT_TRUE(QFile::remove(site + QStringLiteral("/TEXT.DAT")));
    chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
    Plot& window = startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    ASSERT_EQ(TxtCount, 0);
    PointName[1] = QStringLiteral("改名");

    // The text panel's free text, placed with a click in the middle of the
    // view; then Undo, as a user presses them.
    const auto press = [](platform::CommandButton& button) {
        if (button.MouseDown)
            button.MouseDown(1, 0, 0.0, 0.0);
        button.setValue(true);
    };
    press(window.Command33);
    window.Option22.setValue(true);
    window.Option23(7).setValue(true);
    window.Text8.setText(QStringLiteral("戻す注記"));
    const double north = ViewCX - OriginX;
    const double east = ViewCY - OriginY;
    window.Picture1.MouseDown(1, 0, east, -north);
    window.Picture1.MouseUp(1, 0, east, -north);
    ASSERT_EQ(TxtCount, 1);
    ASSERT_EQ(TxtString[1], QStringLiteral("戻す注記"));
    keepSessionCopy();
    QStringList copies = sessionCopies(site);
    ASSERT_EQ(copies.size(), 1);
    ASSERT_EQ(fileLines(copies[0] + QStringLiteral("/TEXT.DAT")).size(), 1);
    press(window.Command35);
    press(window.Command60);
    ASSERT_EQ(TxtCount, 0) << "Undo takes the text back";

    endTheSession();
    copies = sessionCopies(site);
    ASSERT_EQ(copies.size(), 2) << "the session's last state is kept";
    EXPECT_FALSE(QFileInfo::exists(copies[1] + QStringLiteral("/TEXT.DAT")));
    reopen(copies[1]);
    EXPECT_EQ(TxtCount, 0);
    EXPECT_EQ(PointName[1], QStringLiteral("改名"));
}

// A text typed with two blanks in a row is saved as typed, and a blank text
// as it is; read back, the blanks are one and the blank text is gone. The
// site opened again and ended unchanged holds nothing unsaved: nothing is
// written.
TEST_F(SessionEndTest, ASiteSavedWithATextOfTwoBlanksEndsUnchangedWithoutACopy)
{
    const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
    chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
    Plot& window = startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    ASSERT_EQ(TxtCount, 1);
    const auto addText = [](const QString& text) {
        ++TxtCount;
        TxtString[TxtCount] = text;
        TxtX[TxtCount] = 3.0F;
        TxtY[TxtCount] = 4.0F;
        TxtColor[TxtCount] = 1;
    };
    addText(QStringLiteral(" 面積  124.47㎡"));
    addText(QStringLiteral("  "));
    addText(QStringLiteral("後の注記"));
    saveTheSite(window);
    ASSERT_TRUE(fileLines(site + QStringLiteral("/TEXT.DAT")).value(1).contains(QStringLiteral(", 面積  124.47㎡,")));

    reopen(site);
    ASSERT_EQ(TxtCount, 3);
    ASSERT_EQ(TxtString[2], QStringLiteral(" 面積 124.47㎡"));
    expectAnEndThatWritesNothing(site);
}

// A site whose ZAHYO.SIM is another program's SIMA file, copied in when the
// site was first opened: its header rows carry the site's name and a title,
// which the reader passes over, as it passes over every row it takes
// nothing from. Ended unchanged, opened so and after a save (which leaves
// ZAHYO.SIM as it is), the site holds nothing unsaved: nothing is written.
TEST_F(SessionEndTest, ASiteStartedFromAnotherProgramsSimaFileEndsUnchangedWithoutACopy)
{
    const QStringList peer = {
        QStringLiteral("G00,01,東町現場,"),
        QStringLiteral("Z00,座標データ,"),
        QStringLiteral("A00,"),
        QStringLiteral("A01,1,K1,1000.000,2000.000,10.000,"),
        QStringLiteral("A01,2,K2,1000.000,2030.000,10.500,"),
        QStringLiteral("A01,3,K3,1025.000,2030.000,11.000,"),
        QStringLiteral("A99,"),
        QStringLiteral("Z00,区画データ,"),
        QStringLiteral("D00,7,101,1,字東,"),
        QStringLiteral("B01,1,K1,"),
        QStringLiteral("B01,2,K2,"),
        QStringLiteral("B01,3,K3,"),
        QStringLiteral("D99,"),
        QStringLiteral("X99,他社拡張,"),
        QStringLiteral("Z00,終わり,"),
    };
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "opened");
        endRun();
        const QString site = copyFixture(QStringLiteral("site"), saved ? QStringLiteral("saved") : QStringLiteral("opened"));
        ASSERT_TRUE(QFile::remove(site + QStringLiteral("/ZAHYO.SIM")));
        ASSERT_TRUE(QFile::remove(site + QStringLiteral("/画地属性.txt")));
        const QString chosen = folder(QStringLiteral("peer")) + QStringLiteral("/GENBA.SIM");
        ASSERT_TRUE(writeLines(chosen, peer));
        chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
        script().expectOpenFile(chosen, QStringLiteral("SIMA 呼び出し"));
        script().expectMessage(platform::MsgResult::Yes);
        Plot& window = startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        ASSERT_EQ(fileLines(site + QStringLiteral("/ZAHYO.SIM")), peer) << "the chosen file is the site's";
        ASSERT_EQ(KakuchiCount, 1);
        if (saved) {
            saveTheSite(window);
            ASSERT_EQ(fileLines(site + QStringLiteral("/ZAHYO.SIM")), peer) << "the save leaves the file";
        }
        expectAnEndThatWritesNothing(site);
    }
}

// A parcel attribute file whose lines name none of the site's parcels gives
// the parcels no attributes, and the save never replaces it: opened and
// ended unchanged, the site holds nothing unsaved.
TEST_F(SessionEndTest, ASiteWhoseAttributeFileNamesNoParcelEndsUnchangedWithoutACopy)
{
    const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
    ASSERT_TRUE(writeLines(site + QStringLiteral("/画地属性.txt"), {QStringLiteral("999,宅地,100,,,,")}));
    reopen(site);
    ASSERT_EQ(KakuchiCount, 2);
    expectAnEndThatWritesNothing(site);
}

// Files another program or a hand wrote, which the readers read as the
// site's tables though the save would write them otherwise, and which the
// save leaves as they are: a parcel attribute file that names one of the two
// parcels, one whose rows have five fields, and a ZAHYO.SIM whose numbers
// have four decimals, "1000.0" or blanks around them.
struct OtherProgramsFile {
    const char* name;
    const char* file;
    QStringList lines;
};

const OtherProgramsFile kOtherProgramsFiles[] = {
    {"an attribute file naming one parcel", "画地属性.txt", {QStringLiteral("101,101,宅地,,,,")}},
    {"an attribute file of five fields a row", "画地属性.txt",
     {QStringLiteral("101,101,宅地,124.47,甲"), QStringLiteral("102,102,畑,88,乙")}},
    {"a ZAHYO.SIM of four decimals", "ZAHYO.SIM",
     {QStringLiteral("Z00,,"), QStringLiteral("G00,01,"), QStringLiteral("A00,"),
      QStringLiteral("A01,1,K1,1000.0000,2000.0000,10.0000,"), QStringLiteral("A01,2,K2,1000.0000,2030.0000,10.5000,"),
      QStringLiteral("A01,3,K3,1025.0,2030.0,11.0,"), QStringLiteral("A01,4,K4, 1025.0000 , 2000.0000 ,10.2000,"),
      QStringLiteral("A01,5,K5,1025.0004,2055.0000,,"), QStringLiteral("A01,6,K6,1000.0000,2055.0000,0,"),
      QStringLiteral("A99,"), QStringLiteral("Z00,,"), QStringLiteral("D00,1,101,1, 字東"), QStringLiteral("B01, 1,K1,"),
      QStringLiteral("B01,2,K2,"), QStringLiteral("B01,3,K3,"), QStringLiteral("B01,4,K4,"), QStringLiteral("D99,"),
      QStringLiteral("D00,2,102,1,字東"), QStringLiteral("B01,2,K2,"), QStringLiteral("B01,6,K6,"),
      QStringLiteral("B01,5,K5,"), QStringLiteral("B01,3,K3,"), QStringLiteral("D99,"), QStringLiteral("Z00,")}},
};

// Such a site opened and ended unchanged, and so after 保存, holds nothing
// unsaved: nothing is written.
TEST_F(SessionEndTest, ASiteWhoseFilesAnotherProgramWroteEndsUnchangedWithoutACopy)
{
    int folders = 0;
    for (const OtherProgramsFile& file : kOtherProgramsFiles) {
        for (const bool saved : {false, true}) {
            SCOPED_TRACE(std::string(file.name) + (saved ? ", saved" : ", opened"));
            endRun();
            const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba%1").arg(++folders));
            const QString path = site + u'/' + QString::fromUtf8(file.file);
            ASSERT_TRUE(writeLines(path, file.lines));
            chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
            Plot& window = startProgram();
            ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
            ASSERT_EQ(KakuchiCount, 2);
            ASSERT_EQ(KakuchiAttr(1, 3), QStringLiteral("宅地"));
            if (saved) {
                saveTheSite(window);
                ASSERT_EQ(fileLines(path), file.lines) << "the save leaves the file";
            }
            expectAnEndThatWritesNothing(site);
        }
    }
}

// A real edit on such a site is kept: a point renamed, or a coordinate moved
// by a millimetre (less than the file's fourth decimal shows, but one the
// save writes). The session's copy holds it; a second end of the same run
// finds that copy holding everything and keeps no other.
TEST_F(SessionEndTest, AnEditOnASiteWhoseFilesAnotherProgramWroteIsKept)
{
    int folders = 0;
    for (const OtherProgramsFile& file : kOtherProgramsFiles) {
        SCOPED_TRACE(file.name);
        endRun();
        const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba%1").arg(++folders));
        ASSERT_TRUE(writeLines(site + u'/' + QString::fromUtf8(file.file), file.lines));
        chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
        startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        const bool coordinates = QString::fromUtf8(file.file) == QStringLiteral("ZAHYO.SIM");
        if (coordinates) {
            ZahyoX[1] += 0.001;
            ZahyoDirty = 1;
        } else {
            PointName[1] = QStringLiteral("改名");
        }
        keepSessionCopy();
        endTheSession();
        const QStringList copies = sessionCopies(site);
        ASSERT_EQ(copies.size(), 1);
        if (coordinates) {
            EXPECT_EQ(fileLines(copies[0] + QStringLiteral("/ZAHYO.SIM")).value(3),
                      QStringLiteral("A01,1,K1,1000.001,2000.000,10.000,"));
        } else {
            EXPECT_TRUE(fileLines(copies[0] + QStringLiteral("/POINT.DAT")).value(0).contains(QStringLiteral("改名")));
        }
    }
}

// A session that ended with unsaved edits left them in its copy only: the
// next start on the site says where that copy lies, and so does every start
// after a save that holds nothing of the copy. Once the copy is taken back
// into the site (opened and saved over the site's sign file), a later start
// says nothing.
TEST_F(SessionEndTest, TheCopyOfAnEarlierSessionIsSaidWhenTheSiteIsOpened)
{
    const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
    const QString sign = site + QStringLiteral("/TAVELCOR.TVX");
    chooseFile(sign);
    startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    editTheSite();
    endTheSession();
    const QStringList copies = sessionCopies(site);
    ASSERT_EQ(copies.size(), 1);
    endRun();

    chooseFile(sign);
    script().expectMessage(platform::MsgResult::Ok, earlierWorkSaid(sign, {copies[0]}));
    Plot& window = startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    EXPECT_EQ(sessionCopies(site), copies) << "the copy stays where it was said to lie";
    saveTheSite(window);
    endRun();
    chooseFile(sign);
    script().expectMessage(platform::MsgResult::Ok, earlierWorkSaid(sign, {copies[0]}));
    startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);

    endRun();
    chooseFile(copies[0] + QStringLiteral("/TAVELCOR.TVX"));
    Plot& copy = startProgram();
    script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
    // The save of the run told of the copy wrote the site as it read it:
    // no work was saved since, and only the overwrite question comes.
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    EXPECT_EQ(saveSite(copy), SaveEnd::Saved);
    reopen(site);
}

// A site opened from a SIMA file under its own name, with no ZAHYO.SIM
// beside it, holds its coordinates in that file: one chosen in the chooser,
// or one chosen for a site without ZAHYO.SIM and read where it lies (No to
// copying it in). Ended unchanged, nothing is written; a coordinate renamed
// is kept in a copy.
TEST_F(SessionEndTest, ASiteOpenedFromASimaFileUnderItsOwnNameComparesWithThatFile)
{
    const struct {
        const char* name;
        std::function<QString(const QString& tag)> open;  // gives the site folder
    } rows[] = {
        {"chosen in the chooser",
         [this](const QString& tag) {
             const QString site = copyFixture(QStringLiteral("site"), tag);
             EXPECT_TRUE(QFile::remove(site + QStringLiteral("/TAVELCOR.TVX")));
             EXPECT_TRUE(QFile::rename(site + QStringLiteral("/ZAHYO.SIM"), site + QStringLiteral("/peer.sim")));
             chooseFile(site + QStringLiteral("/peer.sim"));
             return site;
         }},
        {"read where it lies",
         [this](const QString& tag) {
             const QString site = copyFixture(QStringLiteral("site"), tag);
             const QString chosen = folder(tag + QStringLiteral("-peer")) + QStringLiteral("/peer.sim");
             EXPECT_TRUE(QFile::rename(site + QStringLiteral("/ZAHYO.SIM"), chosen));
             chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
             script().expectOpenFile(chosen, QStringLiteral("SIMA 呼び出し"));
             script().expectMessage(platform::MsgResult::No);
             return site;
         }},
    };
    for (const auto& row : rows) {
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (edited ? ", a coordinate renamed" : ", unchanged"));
            endRun();
            const QString tag =
                QString::fromLatin1(row.name).replace(u' ', u'_') + (edited ? QStringLiteral("_edited") : QString());
            const QString site = row.open(tag);
            startProgram();
            ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
            ASSERT_EQ(KakuchiCount, 2);
            ASSERT_FALSE(QFileInfo::exists(site + QStringLiteral("/ZAHYO.SIM")));
            if (!edited) {
                expectAnEndThatWritesNothing(site);
                continue;
            }
            ZahyoName[1] = QStringLiteral("K1改");
            endTheSession();
            const QStringList copies = sessionCopies(site);
            ASSERT_EQ(copies.size(), 1);
            EXPECT_TRUE(fileLines(copies[0] + QStringLiteral("/ZAHYO.SIM"))
                            .contains(QStringLiteral("A01,1,K1改,1000.000,2000.000,10.000,")));
        }
    }
}

// Once saved as a site, the run's coordinates are that site's ZAHYO.SIM: a
// coordinate renamed, saved into a folder of its own and named back is kept
// in a copy, though the SIMA file the site was opened from holds the name
// again.
TEST_F(SessionEndTest, ASiteSavedFromASimaFileComparesWithItsOwnZahyoSim)
{
    const QString from = copyFixture(QStringLiteral("site"), QStringLiteral("from"));
    ASSERT_TRUE(QFile::remove(from + QStringLiteral("/TAVELCOR.TVX")));
    ASSERT_TRUE(QFile::rename(from + QStringLiteral("/ZAHYO.SIM"), from + QStringLiteral("/peer.sim")));
    chooseFile(from + QStringLiteral("/peer.sim"));
    Plot& window = startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    ZahyoName[1] = QStringLiteral("K1改");
    const QString site = folder(QStringLiteral("saved"));
    script().expectSaveFile(site + QStringLiteral("/TAVELCOR.TVX"), QStringLiteral("TVX 現場登録"));
    ASSERT_EQ(saveSite(window), SaveEnd::Saved);
    ASSERT_TRUE(
        fileLines(site + QStringLiteral("/ZAHYO.SIM")).contains(QStringLiteral("A01,1,K1改,1000.000,2000.000,10.000,")));
    ZahyoName[1] = QStringLiteral("K1");
    endTheSession();
    const QStringList copies = sessionCopies(site);
    ASSERT_EQ(copies.size(), 1);
    const QStringList kept = fileLines(copies[0] + QStringLiteral("/ZAHYO.SIM"));
    EXPECT_TRUE(kept.contains(QStringLiteral("A01,1,K1,1000.000,2000.000,10.000,")));
}

// The program closed with its close box, OK to the question, and then no
// save: the save dialog cancelled, the site's own TAVELCOR.TVX chosen and No
// to overwriting it, or a file of another name chosen (here one of the
// site's own folder); or whose save wrote the site but No was answered to
// writing the changed coordinates. The program ends as it did, and the
// unsaved edits are kept as at the end of the session: a point renamed (a
// coordinate moved) is in a copy of its own; with nothing unsaved, nothing
// is written.
TEST_F(SessionEndTest, AProgramClosedWithoutItsSaveKeepsTheUnsavedEditsInACopy)
{
    const struct {
        const char* name;
        std::function<void(const QString& sign)> answer;
        bool coordinates = false;  // the edit moves coordinate 1 instead of renaming point 1
    } saves[] = {
        {"the save dialog cancelled",
         [this](const QString&) { script().expectSaveFile(std::nullopt, QStringLiteral("TVX 現場登録")); }},
        {"No to overwriting",
         [this](const QString& sign) {
             script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
             script().expectMessage(platform::MsgResult::No, sign + QStringLiteral("　に上書き保存しますか"));
         }},
        {"a file of another name chosen",
         [this](const QString& sign) {
             const QString chosen = QFileInfo(sign).path() + QStringLiteral("/TEXT.DAT");
             script().expectSaveFile(chosen, QStringLiteral("TVX 現場登録"));
             script().expectMessage(platform::MsgResult::Ok,
                                    QStringLiteral("TAVELCOR.TVX 以外の既にあるファイルには保存できません。保存していません\n")
                                        + chosen);
         }},
        {"the site saved, No to writing the changed coordinates",
         [this](const QString& sign) {
             script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
             script().expectMessage(platform::MsgResult::Yes, sign + QStringLiteral("　に上書き保存しますか"));
             if (ZahyoDirty == 1)
                 script().expectMessage(platform::MsgResult::No, QStringLiteral("sima座標が変更されています。上書きしますか？"));
         },
         true},
    };
    int folders = 0;
    for (const auto& save : saves) {
        for (const bool renamed : {true, false}) {
            SCOPED_TRACE(std::string(save.name) + (renamed ? ", a point renamed" : ", nothing unsaved"));
            endRun();
            const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba%1").arg(++folders));
            const QString sign = site + QStringLiteral("/TAVELCOR.TVX");
            chooseFile(sign);
            Plot& window = startProgram();
            ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
            if (renamed && save.coordinates) {
                ZahyoX[1] += 0.001;
                ZahyoDirty = 1;
            } else if (renamed) {
                PointName[1] = QStringLiteral("改名");
            }
            const QMap<QString, QByteArray> before = folderBytes(site);
            const FolderChanges changes(site);
            ASSERT_TRUE(changes.watching());
            script().expectMessage(platform::MsgResult::Ok, QStringLiteral("プログラムを終了します。よろしいですか？"));
            save.answer(sign);
            EXPECT_TRUE(platform::Unload(window));
            EXPECT_FALSE(plotForm().isLoaded()) << "the program ends";
            const QStringList copies = sessionCopies(site);
            if (!renamed) {
                // The save that wrote the site rewrites its files in the
                // writers' form; nothing else may come of the close.
                if (save.coordinates) {
                    const QStringList kept = QDir(site).entryList({QStringLiteral("TVXBAK*"), QStringLiteral(".build*")},
                                                                  QDir::AllEntries | QDir::Hidden);
                    EXPECT_TRUE(kept.isEmpty()) << kept.join(u' ').toStdString();
                } else {
                    const QStringList seen = changes.seen();
                    EXPECT_TRUE(seen.isEmpty()) << "written in the site: " << seen.join(u' ').toStdString();
                }
                EXPECT_TRUE(copies.isEmpty());
                continue;
            }
            ASSERT_EQ(copies.size(), 1);
            if (save.coordinates) {
                EXPECT_EQ(fileLines(copies[0] + QStringLiteral("/ZAHYO.SIM")).value(3),
                          QStringLiteral("A01,1,K1,1000.001,2000.000,10.000,"));
                EXPECT_EQ(folderBytes(site).value(QStringLiteral("/ZAHYO.SIM")),
                          before.value(QStringLiteral("/ZAHYO.SIM")))
                    << "the site's coordinates stay as the user chose";
                continue;
            }
            EXPECT_TRUE(fileLines(copies[0] + QStringLiteral("/POINT.DAT")).value(0).contains(QStringLiteral("改名")));
            EXPECT_EQ(fileLines(site + QStringLiteral("/POINT.DAT")),
                      fileLines(fixtureFolder() + QStringLiteral("/site/POINT.DAT")))
                << "the site's own files stay";
        }
    }
}

// A map XML file never saved: its zone (from the file) and the display
// settings of the session exist nowhere else. The copy keeps them, so that,
// opened, the site lies in its own zone (every KML position where the map
// lies) and is drawn as it was.
TEST_F(SessionEndTest, ACopyOfAMapSiteOpensInItsZoneWithItsDisplaySettings)
{
    const QString site = folder(QStringLiteral("xml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVELCOR_TEST_DATA "/main/site_import/map_public.xml"),
                            site + QStringLiteral("/map.xml")));
    chooseFile(site + QStringLiteral("/map.xml"));
    startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    ASSERT_EQ(ZoneNo, 9);
    LineWidthOf[12] = 5;
    LineColorShown[3] = 0;
    HaikeiBright[2] = 3;
    editTheSite();
    endTheSession();
    const QStringList copies = sessionCopies(site);
    ASSERT_EQ(copies.size(), 1);

    endRun();
    ASSERT_EQ(ZoneNo, 6);
    chooseFile(copies[0] + QStringLiteral("/TAVELCOR.TVX"));
    startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    EXPECT_EQ(ZoneNo, 9);
    EXPECT_EQ(LineWidthOf[12], 5);
    EXPECT_EQ(LineColorShown[3], 0);
    EXPECT_EQ(HaikeiBright[2], 3);
}

// A copy at the end of the session that fails (here the disk takes no more
// than 8 KB per file) writes what failed and why to the standard error
// output; the hour folder of the last backup stays exactly as it was, with
// nothing half-built beside it.
TEST_F(SessionEndTest, AFailedBackupSaysWhatAndWhyAndLeavesTheLastHourFolder)
{
    openSiteWithAnHourBackup();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    const QString hour = backupHourFolder(now);
    const QMap<QString, QByteArray> lastBackup = folderBytes(hour);
    ASSERT_TRUE(lastBackup.contains(QStringLiteral("/POINT.DAT")));

    PointCount = 2000;  // POINT.DAT grows far past 8 KB
    for (int i = 3; i <= PointCount; ++i) {
        PointName[i] = QStringLiteral("P%1").arg(i);
        PointMark[i] = 2;
    }
    testing::internal::CaptureStderr();
    {
        const testing_support::ScopedFileSizeLimit limit(8192);
        ASSERT_TRUE(limit.isActive());
        endTheSession();
    }
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(said.contains(QStringLiteral("セッション終了時のバックアップに失敗しました"))) << qPrintable(said);
    EXPECT_TRUE(said.contains(backupDayFolder(now) + QStringLiteral("/SESSION-090000/POINT.DAT"))) << qPrintable(said);
    EXPECT_TRUE(said.contains(qt_error_string(EFBIG))) << qPrintable(said);
    EXPECT_EQ(folderBytes(hour), lastBackup);
    EXPECT_EQ(QDir(backupDayFolder(now)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("9")});
}

// Clipboard starts are no sites (closing them saves nothing): the end of
// the session writes nothing either.
TEST_F(SessionEndTest, AClipboardStartWritesNoBackup)
{
    clipboardText.setText(QStringLiteral("1\tA\t1\t2\r2\tB\t3\t4\r"));
    startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    const QStringList before = QDir(programFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    endTheSession();
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

}  // namespace
}  // namespace tavelcor::apptest

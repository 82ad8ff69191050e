// SPDX-License-Identifier: LicenseRef-Tavelcor
// The settings dialog driven through its controls: what each field accepts,
// what acts at once, the steppers, the opener's GPS poll, and the work
// folder's commands. Settings are checked in memory and in tavelcor.jkn as
// the settings reader takes it back.

#include "dialogs_fixture.h"

#include "main/core/state/background_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/ui/settings_rules.h"

namespace tavelcor::uitest {
namespace {

// ---- the accept rules, as data -------------------------------------------------

struct WholeRow {
    // The text typed into the field, given as UTF-8 and turned into a QString before it reaches
    // the rule.
    const char* text;
    // The whole number the rule accepts for that text, or nullopt where the rule refuses it.
    std::optional<int> stored;
};

// The range is checked on the value before it is rounded. "0.3" is inside the range and rounds to
// 0, yet "0" itself is refused. "30.6" rounds to 31 while "31" is refused. " 2.5" gives 2 and
// "3.5" gives 4, so halves go to the even number and a leading space is allowed.
TEST(SettingsRules, HitRadiusAndFontSizeTakeTheNearestWholeNumberInsideTheirRange)
{
    const WholeRow hit[] = {{"0.3", 0}, {"0", std::nullopt}, {"10", 10}, {"30.6", 31}, {"31", std::nullopt},
                            {"abc", std::nullopt}, {" 2.5", 2}, {"3.5", 4}};
    for (const WholeRow& row : hit) {
        // The accepted value is rewrapped as optional<int>, so each row compares the same way
        // whatever type the rule returns.
        const auto value = hitRadiusFromText(QString::fromUtf8(row.text));
        // Streaming row.text names the failing row in the report.
        EXPECT_EQ(value ? std::optional<int>(*value) : std::nullopt, row.stored) << row.text;
    }
    // The font size keeps the same pattern with a lower edge: "7" is refused, while "7.1" is
    // accepted and rounds down to 7.
    const WholeRow font[] = {{"7", std::nullopt}, {"7.1", 7}, {"30.6", 31}, {"31", std::nullopt}};
    for (const WholeRow& row : font) {
        const auto value = fontSizeFromText(QString::fromUtf8(row.text));
        EXPECT_EQ(value ? std::optional<int>(*value) : std::nullopt, row.stored) << row.text;
    }
}

// A negative or zero limit would hide every label and drop KML folders; a
// value beyond 32 bits would wrap.
TEST(SettingsRules, DisplayLimitsAreWholeNumbersFromOneUpToTheLargest32BitValue)
{
    // "0.4" is refused even though nothing is stored for it. "2500.5" rounds to the even 2500. The
    // largest 32-bit value is accepted, while 3000000000 and an empty field are refused.
    const WholeRow rows[] = {{"-5", std::nullopt},         {"0", std::nullopt},         {"0.4", std::nullopt},
                             {"1", 1},                     {"2500.5", 2500},            {"2147483647", 2147483647},
                             {"3000000000", std::nullopt}, {"", std::nullopt}};
    for (const WholeRow& row : rows) {
        const auto value = displayLimitFromText(QString::fromUtf8(row.text));
        EXPECT_EQ(value ? std::optional<int>(*value) : std::nullopt, row.stored) << row.text;
    }
}

// A value under 1 is no zone even when it rounds to 1; above, the zone is
// the whole number the value rounds to (halves to even).
TEST(SettingsRules, ZoneField)
{
    // zone is the number the rule hands back; reset says whether the field's text is put back as
    // well.
    const struct {
        const char* text;
        int zone;
        bool reset;
    } rows[] = {
        {"0", 6, true},    {"0.7", 6, true},   {"0.5", 6, true},   {"0.99", 6, true},  {"-1", 6, true},
        {"", 6, true},     {"abc", 6, true},   {"1", 1, false},    {"1.4", 1, false},  {"9", 9, false},
        {"19", 19, false}, {"19.4", 19, false}, {"19.5", 6, true}, {"20", 6, true},    {"2.5", 2, false},
    };
    // Worked edges: "19.5" rounds to the even 20 and so falls outside the zone range, giving 6
    // with a reset. "2.5" rounds to the even 2 and is kept. "0.5" is under 1 and resets.
    for (const auto& row : rows) {
        const ZoneEntry entry = zoneFromText(QString::fromUtf8(row.text));
        EXPECT_EQ(entry.zone, row.zone) << row.text;
        EXPECT_EQ(entry.resetText, row.reset) << row.text;
    }
}

// A refused screens text gives 5 rather than keeping an older value, and "12.5" rounds to the even
// 12. Backup minutes accept 0 but refuse 99 and 120. The window layout refuses 4 and keeps 2.5 as
// a fraction.
TEST(SettingsRules, ScreensBackupAndLayout)
{
    for (const char* text : {"0", "100", "", "-3"})
        EXPECT_EQ(tileScreensFromText(QString::fromUtf8(text)), 5) << text;
    EXPECT_EQ(tileScreensFromText(QStringLiteral("12.5")), 12);
    EXPECT_EQ(backupMinutesFromText(QStringLiteral("0")), std::optional<std::uint8_t>(0));
    EXPECT_FALSE(backupMinutesFromText(QStringLiteral("120")));
    EXPECT_FALSE(backupMinutesFromText(QStringLiteral("99")));
    EXPECT_FALSE(windowLayoutFromText(QStringLiteral("4")));
    EXPECT_FLOAT_EQ(*windowLayoutFromText(QStringLiteral("2.5")), 2.5F);
}

// Full-width digits "０１０" read as 10. Unreadable text and 0 give page 1, and 5000 is cut to the
// last page, 3971. Halves round to even, so 12.5 gives 12 and 13.5 gives 14.
TEST(SettingsRules, PhrasePageField)
{
    const struct {
        const char16_t* text;
        int page;
    } rows[] = {{u"０１０", 10}, {u"abc", 1}, {u"0", 1}, {u"5000", 3971}, {u"12.5", 12}, {u"13.5", 14},
                {u"3970.6", 3971}};
    for (const auto& row : rows)
        EXPECT_EQ(phrasePageFromText(QString::fromUtf16(row.text)), row.page) << QString::fromUtf16(row.text).toStdString();
    // The steppers move by 30 and stop at the ends. 3961 + 30 would pass 3971, so it stops at
    // 3971. 11 − 30 is below 1, so it stops at 1.
    EXPECT_EQ(nextPhrasePage(3961), 3971);
    EXPECT_EQ(previousPhrasePage(3971), 3941);
    EXPECT_EQ(previousPhrasePage(11), 1);
    EXPECT_EQ(nextPhrasePage(1), 31);
}

// ---- the dialog ----------------------------------------------------------------

using SettingsDialog = DialogsTest;

// The field-to-setting pairing these checks rely on: Text1 hit radius, Text2 font size, Text3
// window layout, Text7 backup minutes, Text8 zone, Text12 point limit, Text13 text limit. Command1
// is OK.
TEST_F(SettingsDialog, OkStoresWhatEachFieldAcceptsAndSavesIt)
{
    Plot& w = shownPlot();
    HitRadius = 10;
    PointLimit = 1000;
    TxtLimit = 500;
    withSettings(w, [](Jyouken& j) {
        j.Text1.setText(QStringLiteral("0.3"));
        j.Text2.setText(QStringLiteral("30.6"));
        j.Text3.setText(QStringLiteral("2.5"));
        j.Text7.setText(QStringLiteral("120"));
        j.Text8.setText(QStringLiteral("20"));
        j.Text12.setText(QStringLiteral("-5"));
        j.Text13.setText(QStringLiteral("3000000000"));
        click(j.Command1);
    });
    // OK unloads the settings form.
    EXPECT_FALSE(jyoukenForm().isLoaded());
    EXPECT_EQ(HitRadius, 0);
    EXPECT_EQ(FontSize, 31);
    EXPECT_FLOAT_EQ(WindowLayout, 2.5F);
    EXPECT_EQ(BackupMinutes, 5) << "120 is refused: the value the dialog loaded stays";
    EXPECT_EQ(ZoneNo, 6);
    EXPECT_EQ(PointLimit, 1000);
    EXPECT_EQ(TxtLimit, 500);

    // The file, read back by the settings reader.
    HitRadius = 22;
    // The in-memory values are changed before reading, so whatever comes back after the read must
    // have come from the file.
    FontSize = 12;
    ZoneNo = 9;
    BackupMinutes = 1;
    // LoadSettings reports an outcome, and the read has to succeed before the values it loaded can
    // be trusted.
    ASSERT_EQ(LoadSettings().outcome, ReadOutcome::Ok);
    EXPECT_EQ(HitRadius, 22) << "a radius of 0 is not read back";
    EXPECT_EQ(BackupMinutes, 5);
    EXPECT_EQ(ZoneNo, 6);
    EXPECT_EQ(PointLimit, 1000);
    EXPECT_FLOAT_EQ(WindowLayout, 2.5F);
}

// Each field is given the first value just outside or just on its edge: font 31 is refused, layout
// 4 is refused, 0 backup minutes is taken, 19.4 rounds into zone 19, and the largest 32-bit limit
// is taken.
TEST_F(SettingsDialog, RefusedValuesKeepTheOldOnesAndAcceptedEdgesAreTaken)
{
    Plot& w = shownPlot();
    FontSize = 12;
    BackupMinutes = 5;
    WindowLayout = 1.0F;
    withSettings(w, [](Jyouken& j) {
        j.Text2.setText(QStringLiteral("31"));
        j.Text3.setText(QStringLiteral("4"));
        j.Text7.setText(QStringLiteral("0"));
        j.Text8.setText(QStringLiteral("19.4"));
        j.Text12.setText(QStringLiteral("2147483647"));
        click(j.Command1);
    });
    EXPECT_EQ(FontSize, 12);
    EXPECT_EQ(BackupMinutes, 0) << "0 means no backup";
    EXPECT_EQ(ZoneNo, 19);
    EXPECT_EQ(PointLimit, 2147483647);
}

// Zone 0 is refused on OK and stored as 6, and the next opening shows the same 6 in the field.
TEST_F(SettingsDialog, ZoneFieldOutsideOneToNineteenShowsSix)
{
    Plot& w = shownPlot();
    ZoneNo = 9;
    withSettings(w, [](Jyouken& j) {
        j.Text8.setText(QStringLiteral("0"));
        click(j.Command1);
    });
    EXPECT_EQ(ZoneNo, 6);
    QString reopened;
    withSettings(w, [&reopened](Jyouken& j) {
        reopened = j.Text8.Text();
        // Command2 is CANCEL, which closes the dialog without saving.
        click(j.Command2);
    });
    EXPECT_EQ(reopened, QStringLiteral("6"));
}

// A settings file that cannot be written (here a folder in its place) is
// said, naming the file; the dialog closes and the values stay in force for
// this run.
TEST_F(SettingsDialog, OkSaysWhenTheSettingsFileCannotBeWritten)
{
    // A folder is made at the settings path so that writing the file there fails.
    Plot& w = shownPlot();
    const QString path = settingsFileToWrite();
    ASSERT_TRUE(QDir().mkpath(path));
    ZoneNo = 9;
    withSettings(w, [this](Jyouken& j) {
        j.Text8.setText(QStringLiteral("12"));
        // The answer is queued before the click, because the message box is modal and the script
        // answers it as it opens.
        script().expectMessage(platform::MsgResult::Ok);
        click(j.Command1);
    });
    EXPECT_FALSE(jyoukenForm().isLoaded());
    // The accepted zone stays in memory even though the save failed.
    EXPECT_EQ(ZoneNo, 12);
    ASSERT_FALSE(script().records().empty());
    const QString said = script().records().back().text;
    // The message begins with the failure text, then the file's path on the next line.
    EXPECT_TRUE(said.startsWith(QStringLiteral("保存に失敗しました\n") + path)) << qPrintable(said);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// Text9 sets TileScreens while the dialog is still open, so the refused texts have already set 5
// before CANCEL.
TEST_F(SettingsDialog, ScreensFieldActsAtOnceEvenWhenCancelled)
{
    Plot& w = shownPlot();
    for (const char* text : {"0", "100", ""}) {
        TileScreens = 12;
        std::uint8_t whileOpen = 0;
        withSettings(w, [&](Jyouken& j) {
            j.Text9.setText(QString::fromUtf8(text));
            whileOpen = TileScreens;
            click(j.Command2);
        });
        EXPECT_EQ(whileOpen, 5) << text;
        EXPECT_EQ(TileScreens, 5) << text;
    }
    // Nothing was saved, so the settings file is absent.
    EXPECT_FALSE(QFileInfo::exists(settingsFileToRead())) << "CANCEL saves nothing";
}

TEST_F(SettingsDialog, TextSplitActsAtOnceButReopeningShowsTheFilesValue)
{
    Plot& w = shownPlot();
    TxtSplit = -1;
    // An OK first writes −1 to the file, giving the later opening a saved value to show.
    withSettings(w, [](Jyouken& j) { click(j.Command1); });  // the file says -1
    withSettings(w, [](Jyouken& j) {
        EXPECT_TRUE(j.Option10.Value());
        click(j.Option9);
        click(j.Command2);
    });
    // Option9 stores 0 at once; Option10 is the choice that stands for −1.
    EXPECT_EQ(TxtSplit, 0) << "kept in memory after CANCEL";
    bool reopenedSplit = false;
    withSettings(w, [&reopenedSplit](Jyouken& j) {
        reopenedSplit = j.Option10.Value();
        click(j.Command2);
    });
    // The reopened dialog reads the file, which shows −1 and also sets TxtSplit back to it in
    // memory.
    EXPECT_TRUE(reopenedSplit);
    EXPECT_EQ(TxtSplit, -1);
}

// Each double-click adds 5, and after 30 it wraps round to 5. The radius here starts at 10.
TEST_F(SettingsDialog, DoubleClicksStepTheHitRadiusRoundToFive)
{
    Plot& w = shownPlot();
    HitRadius = 10;
    QStringList seen;
    withSettings(w, [&seen](Jyouken& j) {
        for (int i = 0; i < 5; ++i) {
            doubleClick(j.Text1);
            seen << j.Text1.Text();
        }
        click(j.Command2);
    });
    EXPECT_EQ(seen, QStringList({"15", "20", "25", "30", "5"}));
    EXPECT_EQ(HitRadius, 10) << "nothing stored before OK";
}

// Opening the dialog disables Timer1. Closing it enables Timer1 again only when Check5 is set, and
// then at 500 ms with Check7 and Check11 shown.
TEST_F(SettingsDialog, OpenerStopsTheGpsPollAndRestartsItOnlyWhileGpsIsOn)
{
    Plot& w = shownPlot();
    w.Timer1.setInterval(1000);
    w.Timer1.setEnabled(true);
    bool enabledWhileOpen = true;
    withSettings(w, [&](Jyouken& j) {
        enabledWhileOpen = w.Timer1.Enabled();
        click(j.Command2);
    });
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_FALSE(w.Timer1.Enabled()) << "GPS is off";

    // Check5 set stands for GPS being on.
    w.Check5.setValue(1);
    w.Check7.setVisible(false);
    withSettings(w, [](Jyouken& j) { click(j.Command2); });
    EXPECT_TRUE(w.Timer1.Enabled());
    EXPECT_EQ(w.Timer1.Interval(), 500);
    EXPECT_TRUE(w.Check7.Visible());
    EXPECT_TRUE(w.Check11.Visible());
}

// Every choice of the dialog goes into its setting on OK and comes back from
// the file at the next opening.
TEST_F(SettingsDialog, ChoicesAreStoredSavedAndShownAgain)
{
    Plot& w = shownPlot();
    withSettings(w, [](Jyouken& j) {
        click(j.Option4);   // KeepStation しない
        click(j.Option1);   // DiagZoom す　る
        click(j.Option6);   // GpsWaitMsg 出　す
        click(j.Option7);   // SxfMarkMode 記号
        click(j.Option21);  // BackToAdd 削除のみ戻す
        click(j.Option20);  // WembraOff 使う
        click(j.Option15);  // CollectorSdl SDL
        // Command9 clears every line box, and then Check1(2) alone is ticked again.
        click(j.Command9);  // every text line hidden
        click(j.Check1(2)); // ... but line 3
        click(j.Check10);   // no fill of the selected parcels
        click(j.Check5);    // KintabAuto
        click(j.Command1);
    });
    EXPECT_EQ(KeepStation, QStringLiteral("2"));
    EXPECT_EQ(DiagZoom, 1);
    EXPECT_EQ(GpsWaitMsg, 1);
    EXPECT_EQ(SxfMarkMode, 1);
    EXPECT_EQ(BackToAdd, 2);
    EXPECT_EQ(WembraOff, 0);
    // With WembraOff at 0, Timer3 runs again.
    EXPECT_TRUE(w.Timer3.Enabled()) << "the workbook link is used again";
    EXPECT_EQ(CollectorSdl, 1);
    // TxtLineShow is offset by one from the boxes and inverted: box 0 clear stores 1 at [1], and
    // box 2 ticked stores 0 at [3].
    EXPECT_EQ(TxtLineShow[1], 1);
    EXPECT_EQ(TxtLineShow[3], 0);
    EXPECT_EQ(TxtLineShow[10], 1);
    EXPECT_EQ(FillSelected, 9);
    EXPECT_EQ(KintabAuto, 1);

    // The next opening reads the file, so each choice is shown again from what was saved.
    withSettings(w, [](Jyouken& j) {
        EXPECT_TRUE(j.Option4.Value());
        EXPECT_TRUE(j.Option1.Value());
        EXPECT_TRUE(j.Option21.Value());
        EXPECT_TRUE(j.Option20.Value());
        EXPECT_TRUE(j.Option15.Value());
        EXPECT_EQ(j.Check1(0).Value(), 0);
        EXPECT_EQ(j.Check1(2).Value(), 1);
        EXPECT_EQ(j.Check10.Value(), 0);
        EXPECT_EQ(j.Check5.Value(), 1);
        click(j.Command2);
    });
}

// Tiles that could not be had are said once in a run for each layer;
// turning the tile service on again in this dialog lets the next failure of
// every layer be said. Leaving it on, or turning it off, does not.
TEST_F(SettingsDialog, TurningTheTileServiceOnAgainLetsAFailedTileBeSaidAgain)
{
    // Only turning the service back on, from offline 1 with the box clicked, clears the said
    // flags.
    Plot& w = shownPlot();
    const struct {
        const char* name;
        std::uint8_t offlineBefore;
        bool clickOffline;  // the "don't use the tile service" box clicked
        bool saidAfter;
    } rows[] = {
        {"turned on again", 1, true, false},
        {"left off", 1, false, true},
        {"left on", 0, false, true},
        {"turned off", 0, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The dialog shows the settings as saved: the state before is
        // saved first.
        GsiOffline = row.offlineBefore;
        // The state is saved first, because the dialog loads its boxes from the file.
        ASSERT_FALSE(SaveSettings().failed());
        // All flags are cleared, then layers 5, 7 and 9 are marked as already said.
        TileFailureSaid.fill(false);
        for (const int layer : {5, 7, 9})
            TileFailureSaid[layer] = true;
        const bool clickOffline = row.clickOffline;
        withSettings(w, [clickOffline](Jyouken& j) {
            if (clickOffline)
                click(j.Check3);
            click(j.Command1);
        });
        // Clicking Check3 flips GsiOffline between 0 and 1; not clicking leaves it as it was.
        EXPECT_EQ(GsiOffline, row.offlineBefore == 1 ? (clickOffline ? 0 : 1) : (clickOffline ? 1 : 0));
        for (const int layer : {5, 7, 9})
            EXPECT_EQ(TileFailureSaid[layer], row.saidAfter) << "layer " << layer;
    }
}

// ---- the work folder -------------------------------------------------------------

TEST_F(SettingsDialog, ClearingTheWorkFolderMakesItAgainWithItsPicturesAndSettings)
{
    Plot& w = shownPlot();
    // An empty tile file is made so there is something in the work folder to clear.
    QFile tile(WorkFolder + QStringLiteral("/12_3_4.png"));
    ASSERT_TRUE(tile.open(QIODevice::WriteOnly));
    tile.close();
    TileCacheCount = 1;
    // Saving backup 9 with OK places tavelcor.jkn in the work folder before the clearing.
    withSettings(w, [](Jyouken& j) {
        j.Text7.setText(QStringLiteral("9"));
        click(j.Command1);
    });  // tavelcor.jkn in the work folder
    ASSERT_TRUE(QFileInfo::exists(WorkFolder + QStringLiteral("/tavelcor.jkn")));
    bool openAfter = false;
    withSettings(w, [this, &openAfter](Jyouken& j) {
        // The clearing asks first and is answered Yes, then it reports that it is done.
        script()
            .expectMessage(platform::MsgResult::Yes,
                           QStringLiteral("一時ファイルを消去する前に、現場を保存してください。消去しますか？"))
            .expectMessage(platform::MsgResult::Ok, QStringLiteral("一時保存ファイルを削除しました"));
        click(j.Command3);
        // The dialog stays loaded after a successful clearing.
        openAfter = jyoukenForm().isLoaded();
        click(j.Command2);
    });
    EXPECT_TRUE(openAfter);
    // The tile is removed, ELD.BMP and WHITE.BMP are made again, and the settings file is written
    // anew.
    EXPECT_FALSE(QFileInfo::exists(tile.fileName()));
    EXPECT_TRUE(QFileInfo::exists(WorkFolder + QStringLiteral("/ELD.BMP")));
    EXPECT_TRUE(QFileInfo::exists(WorkFolder + QStringLiteral("/WHITE.BMP")));
    EXPECT_TRUE(QFileInfo::exists(WorkFolder + QStringLiteral("/tavelcor.jkn")));
    // No folder named WorkFolder followed by "old" is left behind.
    EXPECT_FALSE(QFileInfo::exists(WorkFolder + QStringLiteral("old")));
    EXPECT_EQ(TileCacheCount, 0);
    BackupMinutes = 1;
    // Reading the file back gives 9, so the remade file carries the values saved before the
    // clearing.
    LoadSettings();
    EXPECT_EQ(BackupMinutes, 9);
}

TEST_F(SettingsDialog, ALeftoverOldFolderStopsTheClearingAndTheDialogStaysOpen)
{
    Plot& w = shownPlot();
    // A folder named WorkFolder followed by "old" already exists, and this stops the clearing.
    ASSERT_TRUE(QDir().mkpath(WorkFolder + QStringLiteral("old")));
    TileCacheCount = 3;
    bool openAfter = false;
    withSettings(w, [this, &openAfter](Jyouken& j) {
        script()
            .expectMessage(platform::MsgResult::Yes)
            .expectMessage(platform::MsgResult::Ok, QStringLiteral("一時保存フォルダを削除できませんでした"));
        click(j.Command3);
        openAfter = jyoukenForm().isLoaded();
        click(j.Command2);
    });
    EXPECT_TRUE(openAfter);
    EXPECT_TRUE(QFileInfo(WorkFolder).isDir());
    // The work folder and the tile count are both left as they were.
    EXPECT_EQ(TileCacheCount, 3);
}

TEST_F(SettingsDialog, NoToTheClearingQuestionKeepsEverything)
{
    Plot& w = shownPlot();
    QFile tile(WorkFolder + QStringLiteral("/keep.png"));
    ASSERT_TRUE(tile.open(QIODevice::WriteOnly));
    tile.close();
    withSettings(w, [this](Jyouken& j) {
        // Answering No to the question stops the clearing before anything is removed.
        script().expectMessage(platform::MsgResult::No);
        click(j.Command3);
        click(j.Command2);
    });
    EXPECT_TRUE(QFileInfo::exists(tile.fileName()));
}

TEST_F(SettingsDialog, Ar2MakeInAnEmptyFolderWritesAnEmptyList)
{
    Plot& w = shownPlot();
    QFile old(WorkFolder + QStringLiteral("/Eld.AR2"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old list names one file that no longer exists.
    old.write("gone.png\r\n");
    old.close();
    TileCacheCount = 4;
    withSettings(w, [this](Jyouken& j) {
        script().expectMessage(platform::MsgResult::Ok, QStringLiteral("地理院地図インデックスを再作成しました"));
        // Command8 rebuilds the list from the folder's files. The list file itself is never one of
        // them, so an otherwise empty folder leaves the file present but empty.
        click(j.Command8);
        click(j.Command2);
    });
    EXPECT_EQ(TileCacheCount, 0) << "the old list itself is never listed";
    EXPECT_TRUE(QFileInfo::exists(old.fileName()));
    EXPECT_TRUE(fileBytes(old.fileName()).isEmpty());
}

TEST_F(SettingsDialog, Ar2MakeListsTheFilesButNotTheOldList)
{
    Plot& w = shownPlot();
    // Each QFile closes as it goes out of scope, leaving empty files behind.
    for (const char* name : {"Eld.AR2", "a.png", "b.jpg"}) {
        QFile file(WorkFolder + QLatin1Char('/') + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    withSettings(w, [this](Jyouken& j) {
        script().expectMessage(platform::MsgResult::Ok);
        click(j.Command8);
        click(j.Command2);
    });
    ASSERT_EQ(TileCacheCount, 2);
    QStringList listed = fileLines(WorkFolder + QStringLiteral("/Eld.AR2"));
    // The list's order is not fixed, so it is sorted before comparing.
    listed.sort();
    EXPECT_EQ(listed, QStringList({"a.png", "b.jpg"}));
}

TEST_F(SettingsDialog, KeypadButtonWithoutTheProgramSaysSo)
{
    Plot& w = shownPlot();
    withSettings(w, [this](Jyouken& j) {
        script().expectMessage(platform::MsgResult::Ok,
                               QStringLiteral("KIXTAB.EXEが見つかりません。手動で起動して下さい。"));
        // Command7 tries to start the keypad. With no program installed it says so and starts
        // nothing.
        click(j.Command7);
        click(j.Command2);
    });
    EXPECT_TRUE(starter.starts().empty());
}

}  // namespace
}  // namespace tavelcor::uitest

// SPDX-License-Identifier: LicenseRef-Tavelcor
// The raster placement window RasterSet over the main window: the bitmap
// laid over the view, the picks (a pick button, then a press on the plot
// that the point panel's add turns into the point), the placement with its
// definition file beside the bitmap, its install as raster 3, the picks
// withdrawn from the points and from the edit history, and every refusal
// with its message.
#include "main/gui/background/raster_set.h"

#include "main/core/background/raster_placement.h"
#include "main/core/site/dat_files.h"
#include "main/core/state/tables.h"
#include "main/core/state/undo_history.h"
#include "main/gui/background/background_drawing.h"
#include "main/gui/background/haikei.h"
#include "main/gui/edit/history_commands.h"
#include "main/gui/edit/line_panel.h"
#include "main/gui/edit/point_panel.h"
#include "main/gui/edit/xyin2.h"
#include "main/gui/interact/interact_wiring.h"
#include "main/gui/render/plot_face.h"
#include "main/gui/render/render_state.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/testing.h"
#include "platform/core/text/cp932.h"
#include "platform/gui/forms/form_holder.h"
#include "tests/platform/core/system/write_block.h"
#include "tests/support/file_bytes.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavelcor {
namespace {

using platform::MsgResult;

// POINT.DAT and LINE.DAT as a save wrote them (empty for a file it did not
// write).
struct Saved {
    QString points;
    QString lines;
    bool operator==(const Saved&) const = default;
};

void PrintTo(const Saved& saved, std::ostream* out)
{
    *out << "POINT.DAT \"" << saved.points.toStdString() << "\", LINE.DAT \"" << saved.lines.toStdString() << '"';
}

class RasterSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        allocateTables();
        resetTables();
        clearPlotWirings();
        addPlotWiring(wireHaikei);
        addPlotWiring(wireInteract);
        addPlotWiring(wirePointPanel);
        WorkFolder = dir.filePath(QStringLiteral("Eld"));
        ASSERT_TRUE(QDir().mkpath(WorkFolder));
        OriginX = 0.0;
        OriginY = 0.0;
        // A view centred at (50, 100), 100 m north by 200 m east.
        ViewCX = 50.0;
        ViewCY = 100.0;
        ViewSpanX = 100.0;
        ViewSpanY = 200.0;
        haikeiServices().redraw = [this] { ++redraws; };
        Plot& main = plot();
        // The point layer shown; the add neither snaps to line ends nor
        // takes a GPS fix.
        main.Check12.setValue(platform::check::Checked);
        main.Check24.setValue(platform::check::Unchecked);
        main.Check29.setValue(platform::check::Unchecked);
    }

    void TearDown() override
    {
        platform::destroyAllForms();
        clearPlotWirings();
        haikeiServices() = HaikeiServices{};
        backgroundServices() = BackgroundServices{};
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A bitmap twice as wide as high.
    QString bitmap(const QString& relative)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    // The window opened from the background dialog's "ラスター２点配置".
    RasterSet& openWindow()
    {
        haikei().Command9.setValue(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(rasterSetShown());
        return rasterSet();
    }

    RasterSet& withBitmap(const QString& path)
    {
        RasterSet& window = openWindow();
        script->expectOpenFile(path);
        window.Command1.setValue(true);
        return window;
    }

    // A pick button pressed, then the press on the plot at plot north x,
    // east y that the point panel's add turns into the point. The index of
    // the point added, 0 when none was.
    static int pickAt(platform::CommandButton& button, double x, double y)
    {
        button.setValue(true);
        return pressPlot(x, y);
    }

    // A left press on the plot at plot north x, east y, as the user clicks.
    static int pressPlot(double x, double y)
    {
        Plot& main = plot();
        const int before = PointCount;
        EXPECT_TRUE(main.Picture1.MouseDown);
        if (main.Picture1.MouseDown)
            main.Picture1.MouseDown(1, 0, y, -x);
        return PointCount > before ? PointCount : 0;
    }

    // A click on the plot: a press and a release at plot north x, east y.
    static void clickPlot(double x, double y)
    {
        Plot& main = plot();
        pressPlot(x, y);
        EXPECT_TRUE(main.Picture1.MouseUp);
        if (main.Picture1.MouseUp)
            main.Picture1.MouseUp(1, 0, y, -x);
    }

    // A user's press of a command button: its MouseDown, then its Click.
    static void pressButton(platform::CommandButton& button)
    {
        if (button.MouseDown)
            button.MouseDown(1, 0, 0.0, 0.0);
        button.setValue(true);
    }

    // The point panel's add (追加) with the name `name`: a press at plot
    // north x, east y adds the point. Its index, 0 when none was added.
    static int addPoint(const QString& name, double x, double y)
    {
        Plot& main = plot();
        main.Command20.setValue(true);
        main.Option12.setValue(true);
        main.Text6.setText(name);
        main.Text7.setText(QString());
        return pressPlot(x, y);
    }

    // Undo pressed until nothing is left to undo, Rdo until it hides.
    static void undoAll()
    {
        for (int guard = 0; UndoPos > 0 && guard < 100; ++guard)
            Command60_Click(plot());
        EXPECT_EQ(UndoPos, 0);
    }
    static void redoAll()
    {
        for (int guard = 0; plot().Command61.Visible() && guard < 100; ++guard)
            Command61_Click(plot());
        EXPECT_EQ(UndoPos, UndoTop);
    }

    // POINT.DAT and LINE.DAT as the save writes them from the tables now.
    Saved save()
    {
        const QString folder = dir.filePath(QStringLiteral("save%1").arg(++saves));
        EXPECT_TRUE(QDir().mkpath(folder));
        writePointDat(folder);
        writeLineDat(folder);
        return {contents(folder + QStringLiteral("/POINT.DAT")), contents(folder + QStringLiteral("/LINE.DAT"))};
    }

    // The close box pressed.
    static void closeBox(RasterSet& window)
    {
        ASSERT_TRUE(window.requestUnload(platform::UnloadMode::FormControlMenu));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window ended by 実行 (place) or the close box.
    void endWindow(RasterSet& window, bool placed)
    {
        if (placed)
            place(window);
        else
            closeBox(window);
    }

    // A case of a table starts with no point, an empty history and no
    // raster 3 installed.
    static void startAfresh()
    {
        PointCount = 0;
        UndoPos = UndoTop = 0;
        HaikeiDef[2].clear();
    }

    // 実行 with true coordinates whose line runs due east, as the picks'
    // must for no rotation to be reported.
    void place(RasterSet& window)
    {
        trueCoordinates(window, "1050", "1050", "1050", "1250");
        script->expectMessage(MsgResult::Ok, QString::fromUtf16(kPlacedForNow));
        window.Command4.setValue(true);
        EXPECT_FALSE(rasterSetShown());
    }

    // 実行 with the true coordinates of place(), refused: the picks lie so
    // close together that the drawing would be too large to draw. The
    // window stays for another try.
    void refusedAsTooLarge(RasterSet& window)
    {
        trueCoordinates(window, "1050", "1050", "1050", "1250");
        script->expectMessage(MsgResult::Ok, QString::fromUtf16(kPlacementTooLarge));
        window.Command4.setValue(true);
        EXPECT_TRUE(rasterSetShown());
        EXPECT_TRUE(HaikeiDef[2].isEmpty()) << "nothing installed";
    }

    // Raster 3 as place() installs it from picks at (50, 50) and (50, 150):
    // the 200 m wide preview moved and kept at its size.
    static void expectPlacedByTheMainPicks()
    {
        EXPECT_NEAR(HaikeiXMin(2, 0), 950.0, 0.01);
        EXPECT_NEAR(HaikeiYMin(2, 0), 950.0, 0.01);
        EXPECT_NEAR(HaikeiXMax(2, 0), 1150.0, 0.01);
        EXPECT_NEAR(HaikeiYMax(2, 0), 1350.0, 0.01);
    }

    static void trueCoordinates(RasterSet& window, const char* ax, const char* ay, const char* bx, const char* by)
    {
        window.Text1.setText(QString::fromLatin1(ax));
        window.Text2.setText(QString::fromLatin1(ay));
        window.Text3.setText(QString::fromLatin1(bx));
        window.Text4.setText(QString::fromLatin1(by));
    }

    // Line j from plot north x1, east y1 to x2, y2 in `colour`.
    static void putLine(int j, double x1, double y1, double x2, double y2, int colour)
    {
        LineX1[j] = x1;
        LineY1[j] = y1;
        LineX2[j] = x2;
        LineY2[j] = y2;
        LineColor[j] = static_cast<std::uint8_t>(colour);
    }

    // "ピック" ticked with the line layer: a pick pressed on a line is
    // offered to be dropped onto it.
    static void tickPick()
    {
        plot().Check13.setValue(platform::check::Checked);
        plot().Check24.setValue(platform::check::Checked);
    }

    // Line 1 alone, at north 40 from east 0 to 200, with ピック ticked.
    static void lineOneWithPick()
    {
        tickPick();
        putLine(1, 40.0, 0.0, 40.0, 200.0, 5);
        LineNext = 2;
    }

    // The pick of Ａ点 pressed on line 1 (north 40) at east 50 and dropped
    // onto it (はい); the index of the point added.
    int pickOnLineOne(RasterSet& window)
    {
        script->expectMessage(MsgResult::Yes, QStringLiteral("線上にポイントを落としますか?"));
        return pickAt(window.Command2, 40.3, 50.0);
    }

    static QString contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? platform::fromCp932(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    int redraws = 0;
    int saves = 0;
    platform::testing::GTestScriptedPrompter script;
};

TEST_F(RasterSetTest, TheBitmapIsLaidIntoTheViewsTopLeftCornerInItsAspect)
{
    const QString path = bitmap(QStringLiteral("plan.bmp"));
    RasterSet& window = withBitmap(path);
    EXPECT_EQ(script->records().back().filter, QStringLiteral("BITMAPァイル|*.BMP"));
    EXPECT_EQ(HaikeiFile(3, 1), path);
    EXPECT_DOUBLE_EQ(HaikeiXMin(3, 1), 0.0);
    EXPECT_DOUBLE_EQ(HaikeiXMax(3, 1), 100.0);
    EXPECT_DOUBLE_EQ(HaikeiYMin(3, 1), 0.0);
    EXPECT_DOUBLE_EQ(HaikeiYMax(3, 1), 200.0);
    EXPECT_GE(redraws, 1);
    EXPECT_TRUE(window.TopMost());
    // The redraw draws the preview while the window is shown.
    installBackgroundCalls();
    EXPECT_TRUE(render::renderState().hooks.background.rasterSetShown());
    render::renderState().hooks = render::RedrawHooks{};
}

TEST_F(RasterSetTest, AnUnreadableBitmapLeavesThePreview)
{
    const QString path = dir.filePath(QStringLiteral("not-a-picture.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    RasterSet& window = openWindow();
    script->expectOpenFile(path);
    script->expectMessage(MsgResult::Ok, QString::fromUtf16(kBitmapUnreadable));
    window.Command1.setValue(true);
    EXPECT_TRUE(HaikeiFile(3, 1).isEmpty());
}

TEST_F(RasterSetTest, PlacementWritesTheDefinitionBesideTheBitmapAndInstallsItAsRasterThree)
{
    const QString path = bitmap(QStringLiteral("site.east.bmp"));
    RasterSet& window = withBitmap(path);
    Plot& main = plot();
    window.Command2.setValue(true);
    EXPECT_EQ(main.Text6.Text(), QStringLiteral("Ａ点"));
    EXPECT_TRUE(main.Option12.Value());
    EXPECT_TRUE(main.Option13(3).Value());
    ASSERT_EQ(pressPlot(50.0, 50.0), 1);
    ASSERT_EQ(pickAt(window.Command3, 50.0, 150.0), 2);
    EXPECT_EQ(PointName[2], QStringLiteral("Ｂ点"));
    EXPECT_EQ(PointMark[2], 3);
    trueCoordinates(window, "1050", "1050", "1050", "1250");

    script->expectMessage(MsgResult::Ok,
                          QStringLiteral("仮に背景図を登録しました。整合を確認後ラスターカットで分割登録してください"));
    window.Command4.setValue(true);
    EXPECT_EQ(window.Text5.Text(), QStringLiteral("  0.0000"));
    const QString definition = dir.filePath(QStringLiteral("site.AR2"));
    const QStringList fields = contents(definition).trimmed().split(u',');
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[0], QStringLiteral("site.east.bmp"));
    EXPECT_NEAR(fields[1].toDouble(), 950.0, 0.01);
    EXPECT_NEAR(fields[2].toDouble(), 950.0, 0.01);
    EXPECT_NEAR(fields[3].toDouble(), 1150.0, 0.01);
    EXPECT_NEAR(fields[4].toDouble(), 1350.0, 0.01);
    EXPECT_TRUE(contents(definition).endsWith(QStringLiteral("\r\n")));
    // Installed as raster 3, shown as background 1.
    EXPECT_EQ(Haikei1Code, 3);
    EXPECT_EQ(HaikeiDef[2], definition);
    EXPECT_EQ(HaikeiFile(2, 0), path);
    EXPECT_NEAR(HaikeiXMin(2, 0), 950.0, 0.01);
    EXPECT_EQ(haikei().Label3.Caption(), definition);
    EXPECT_TRUE(haikei().Option3.Value());
    // The temporary points are gone and the window is hidden, not closed.
    EXPECT_EQ(PointCount, 0);
    EXPECT_FALSE(rasterSetShown());
    ASSERT_NE(rasterSetForm().ifLoaded(), nullptr);
    // Reopened, it shows the placed preview again.
    EXPECT_NEAR(HaikeiXMax(3, 1), 1150.0, 0.01);
    showRasterSet();
    EXPECT_EQ(HaikeiFile(3, 1), path);
}

TEST_F(RasterSetTest, TheRotationWarnsAboveFiveHundredthsOfADegree)
{
    const struct {
        const char* name;
        const char* bx;  // B' a little south of east of A' (200 m away)
        const char* text;
        bool warns;
    } rows[] = {
        {"exactly 0.05", "1049.825467", "  0.0500", false},
        {"0.0501", "1049.825118", "  0.0501", true},
    };
    const QString path = bitmap(QStringLiteral("plan.bmp"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PointCount = 0;
        RasterSet& window = withBitmap(path);
        pickAt(window.Command2, 50.0, 50.0);
        pickAt(window.Command3, 50.0, 150.0);
        trueCoordinates(window, "1050", "1050", row.bx, "1250");
        if (row.warns) {
            script->expectMessage(MsgResult::Ok, QStringLiteral("図面が真北より") + QString::fromLatin1(row.text)
                                                     + QStringLiteral("度回転しています。ずれが大きい場合、画像エディタで図面を回転して再度２点配置してください"));
        }
        script->expectMessage(MsgResult::Ok, QString::fromUtf16(kPlacedForNow));
        window.Command4.setValue(true);
        EXPECT_EQ(window.Text5.Text(), QString::fromLatin1(row.text));
    }
}

// Points named Ａ点 and Ｂ点 that the user made before the window opened
// (through the point panel, not the window's buttons): the placement takes
// the lower live index of each name, a deleted point passed over.
TEST_F(RasterSetTest, PointsOfThePickNamesMadeElsewhereTakeTheLowerLiveIndex)
{
    ASSERT_EQ(addPoint(QStringLiteral("Ａ点"), 0.0, 0.0), 1);
    PointMark[1] = 103;  // deleted since
    ASSERT_EQ(addPoint(QStringLiteral("Ｂ点"), 50.0, 150.0), 2);
    ASSERT_EQ(addPoint(QStringLiteral("Ａ点"), 50.0, 50.0), 3);
    // Names that a live point has are taken when the user agrees.
    script->expectMessage(MsgResult::Yes, QStringLiteral("Ｂ点は、すでに登録済みです。この名称で登録しますか？"));
    ASSERT_EQ(addPoint(QStringLiteral("Ｂ点"), 70.0, 70.0), 4);
    script->expectMessage(MsgResult::Yes, QStringLiteral("Ａ点は、すでに登録済みです。この名称で登録しますか？"));
    ASSERT_EQ(addPoint(QStringLiteral("Ａ点"), 10.0, 10.0), 5);
    RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
    place(window);
    // The places of points 3 and 2 give the placement of the main case.
    expectPlacedByTheMainPicks();
    EXPECT_EQ(PointCount, 5) << "points made before the window stay";
}

// A pick made again with the window's own button is the one 実行 places
// by, after a refusal (the picks too close together) or without one: Ｂ点
// again (the point add names it Ｂ点1, the newest point being Ｂ点), or Ａ点
// again with はい to the question about its name. The refused or wrong
// first pick stays in the plot until the window ends; the one not picked
// again is kept.
TEST_F(RasterSetTest, APickMadeAgainWithTheWindowsButtonIsTheOneThePlacementTakes)
{
    const struct {
        const char* name;
        double ax, ay, bx, by;  // the first picks
        bool refused;           // 実行 pressed after them, and refused
        bool againA;            // Ａ点 picked again, else Ｂ点
        double x, y;            // where
        const char16_t* question;
        const char16_t* named;
    } rows[] = {
        {"Ｂ点 again after the refusal", 50.0, 50.0, 50.0, 50.0003, true, false, 50.0, 150.0, nullptr, u"Ｂ点1"},
        {"Ａ点 again after the refusal", 50.0, 149.9997, 50.0, 150.0, true, true, 50.0, 50.0,
         u"Ａ点は、すでに登録済みです。この名称で登録しますか？", u"Ａ点"},
        {"Ｂ点 again without a refusal", 50.0, 50.0, 80.0, 170.0, false, false, 50.0, 150.0, nullptr, u"Ｂ点1"},
        {"Ａ点 again without a refusal", 10.0, 10.0, 50.0, 150.0, false, true, 50.0, 50.0,
         u"Ａ点は、すでに登録済みです。この名称で登録しますか？", u"Ａ点"},
    };
    const QString path = bitmap(QStringLiteral("plan.bmp"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startAfresh();
        RasterSet& window = withBitmap(path);
        ASSERT_EQ(pickAt(window.Command2, row.ax, row.ay), 1);
        ASSERT_EQ(pickAt(window.Command3, row.bx, row.by), 2);
        if (row.refused)
            refusedAsTooLarge(window);
        if (row.question != nullptr)
            script->expectMessage(MsgResult::Yes, QString::fromUtf16(row.question));
        ASSERT_EQ(pickAt(row.againA ? window.Command2 : window.Command3, row.x, row.y), 3);
        EXPECT_EQ(PointName[3], QString::fromUtf16(row.named));
        place(window);
        EXPECT_EQ(window.Text5.Text(), QStringLiteral("  0.0000"));
        expectPlacedByTheMainPicks();
        EXPECT_EQ(PointCount, 0) << "all three picks leave the site";
    }
}

// Ｂ点 picked again after the refusal, then taken back by Undo, deleted or
// renamed: 実行 passes over it and places by the first Ｂ点, which it
// refuses again, and changes nothing. Rdo, or Undo of the deletion or of
// the rename, gives the pick back, and 実行 places by it.
TEST_F(RasterSetTest, APickAgainThatUndoDeletionOrRenameTookOutIsPassedOverUntilItIsBack)
{
    enum class Edit { Undone, Deleted, Renamed };
    const struct {
        const char* name;
        Edit edit;
    } rows[] = {{"Undo, then Rdo", Edit::Undone}, {"deleted, then Undo", Edit::Deleted},
                {"renamed, then Undo", Edit::Renamed}};
    const QString path = bitmap(QStringLiteral("plan.bmp"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startAfresh();
        Plot& main = plot();
        RasterSet& window = withBitmap(path);
        ASSERT_EQ(pickAt(window.Command2, 50.0, 50.0), 1);
        ASSERT_EQ(pickAt(window.Command3, 50.0, 50.0003), 2);
        refusedAsTooLarge(window);
        ASSERT_EQ(pickAt(window.Command3, 50.0, 150.0), 3);
        switch (row.edit) {
        case Edit::Undone:
            Command60_Click(main);
            ASSERT_EQ(PointCount, 2);
            break;
        case Edit::Deleted:
            main.Option10.setValue(true);
            clickPlot(50.0, 150.0);
            ASSERT_TRUE(isDeleted(PointMark[3]));
            break;
        case Edit::Renamed:
            main.Option9.setValue(true);
            clickPlot(50.0, 150.0);
            main.Text6.setText(QStringLiteral("Ｃ点"));
            pressButton(main.Command32);
            ASSERT_EQ(PointName[3], QStringLiteral("Ｃ点"));
            break;
        }
        refusedAsTooLarge(window);
        if (row.edit == Edit::Undone)
            Command61_Click(main);
        else
            Command60_Click(main);
        ASSERT_EQ(PointCount, 3);
        ASSERT_FALSE(isDeleted(PointMark[3]));
        ASSERT_EQ(PointName[3], QStringLiteral("Ｂ点1"));
        place(window);
        expectPlacedByTheMainPicks();
        EXPECT_EQ(PointCount, 0);
    }
}

// The placement window opened again from the background dialog while it
// is shown stays the same session: its close box still takes out the
// picks made before, and 実行 places by them.
TEST_F(RasterSetTest, OpeningTheShownWindowAgainKeepsItsPicksForItsEnd)
{
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "実行" : "close box");
        startAfresh();
        ASSERT_EQ(addPoint(QStringLiteral("P1"), 5.0, 5.0), 1);
        RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
        ASSERT_EQ(pickAt(window.Command2, 50.0, 50.0), 2);
        plot().Command52.setValue(true);  // 背景
        haikei().Command9.setValue(true);  // ラスター２点配置
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(rasterSetShown());
        ASSERT_EQ(pickAt(window.Command3, 50.0, 150.0), 3);
        endWindow(window, placed);
        if (placed)
            expectPlacedByTheMainPicks();
        EXPECT_EQ(PointCount, 1) << "both picks leave the site";
        undoAll();
        redoAll();
        EXPECT_EQ(PointCount, 1) << "and Undo and Redo of everything bring neither back";
        EXPECT_EQ(PointName[1], QStringLiteral("P1"));
    }
}

// The same pick of Ａ点 twice in a row: the point add names the second
// point after the first, as it does every added point.
TEST_F(RasterSetTest, ASecondPickOfTheSameNameGetsTheNextName)
{
    RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
    ASSERT_EQ(pickAt(window.Command2, 0.0, 0.0), 1);
    ASSERT_EQ(pickAt(window.Command2, 50.0, 50.0), 2);
    EXPECT_EQ(PointName[2], QStringLiteral("Ａ点1"));
}

TEST_F(RasterSetTest, RefusalsSayWhatIsMissingAndChangeNothing)
{
    RasterSet& window = openWindow();
    script->expectMessage(MsgResult::Ok, QStringLiteral("先にビットマップを呼び出してください"));
    window.Command2.setValue(true);
    script->expectMessage(MsgResult::Ok, QStringLiteral("先にビットマップを呼び出してください"));
    window.Command4.setValue(true);
    EXPECT_TRUE(plot().Text6.Text().isEmpty());

    const QString path = bitmap(QStringLiteral("plan.bmp"));
    script->expectOpenFile(path);
    window.Command1.setValue(true);
    script->expectMessage(MsgResult::Ok, QStringLiteral("先に図上のＡ点をクリックしてください"));
    window.Command4.setValue(true);
    pickAt(window.Command2, 50.0, 50.0);
    script->expectMessage(MsgResult::Ok, QStringLiteral("先に図上のＢ点をクリックしてください"));
    window.Command4.setValue(true);
    pickAt(window.Command3, 50.0, 150.0);

    // All four fields empty.
    script->expectMessage(MsgResult::Ok, QStringLiteral("Ａ点とＢ座点の実体座標値を入力してください"));
    window.Command4.setValue(true);
    trueCoordinates(window, "1050", "1250", "1050", "1250");
    script->expectMessage(MsgResult::Ok, QStringLiteral("Ａ点とＢ座点の実体座標値を入力してください"));
    window.Command4.setValue(true);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plan.AR2"))));
    EXPECT_EQ(PointCount, 2);
    EXPECT_TRUE(rasterSetShown());
    EXPECT_DOUBLE_EQ(HaikeiXMax(3, 1), 100.0);
}

TEST_F(RasterSetTest, TwoPicksOnOneSpotAreRefused)
{
    const QString path = bitmap(QStringLiteral("plan.bmp"));
    RasterSet& window = withBitmap(path);
    ASSERT_EQ(pickAt(window.Command2, 50.0, 50.0), 1);
    // The point add refuses a second point on the spot.
    script->expectMessage(MsgResult::Ok, QStringLiteral("同位置に(Ａ点)名のポイントが登録済みです。登録をキャンセルします"));
    EXPECT_EQ(pickAt(window.Command3, 50.0, 50.0), 0);
    EXPECT_EQ(PointCount, 1);
    trueCoordinates(window, "1050", "1050", "1050", "1250");
    script->expectMessage(MsgResult::Ok, QString::fromUtf16(kClickPointBFirst));
    window.Command4.setValue(true);
    // Points that came to one spot in the tables since are refused by the
    // placement itself.
    ASSERT_EQ(pickAt(window.Command3, 50.0, 150.0), 2);
    PointY[2] = PointY[1];
    script->expectMessage(MsgResult::Ok, QString::fromUtf16(kPointsCoincide));
    window.Command4.setValue(true);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plan.AR2"))));
    EXPECT_DOUBLE_EQ(HaikeiXMax(3, 1), 100.0);
    EXPECT_EQ(Haikei1Code, 0);
    EXPECT_EQ(PointCount, 2);
}

// 実行 refuses a placement whose drawing the redraw could not draw, says
// why, and leaves everything as it was: no definition, no raster 3, the
// preview, the rotation, the picks and the history as before, the window
// shown for another try.
TEST_F(RasterSetTest, APlacementTheRedrawCannotDrawIsRefusedAndChangesNothing)
{
    const QString tooLarge = QStringLiteral(
        "図面が大きくなりすぎて描けません。図上のＡ点とＢ点をもっと離してクリックするか、実体座標値を確かめてください");
    const QString tooSmall = QStringLiteral("図面が小さくなりすぎて描けません。Ａ点とＢ点の実体座標値を確かめてください");
    const struct {
        const char* name;
        double ax, ay, bx, by;  // the picks on the plot
        const char* trueCoordinates[4];
        const QString& message;
    } rows[] = {
        {"picks 0.3 mm apart", 50.0, 50.0, 50.0, 50.0003, {"1050", "1050", "1050", "1250"}, tooLarge},
        {"true points typed 20,000 km apart", 50.0, 50.0, 50.0, 150.0, {"1050", "1050", "1050", "20001050"},
         tooLarge},
        {"a true coordinate typed beyond the numbers", 50.0, 50.0, 50.0, 150.0, {"1050", "1050", "1050", "1e39"},
         tooLarge},
        // Single precision steps by 1/16 m at a million metres: the drawing
        // scaled to 3 cm high has no height left.
        {"true points 1/16 m apart at a million metres", 5.0, 5.0, 95.0, 195.0,
         {"1000000", "1000000", "1000000", "1000000.0625"}, tooSmall},
    };
    const QString path = bitmap(QStringLiteral("plan.bmp"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PointCount = 0;
        RasterSet& window = withBitmap(path);
        ASSERT_EQ(pickAt(window.Command2, row.ax, row.ay), 1);
        ASSERT_EQ(pickAt(window.Command3, row.bx, row.by), 2);
        trueCoordinates(window, row.trueCoordinates[0], row.trueCoordinates[1], row.trueCoordinates[2],
                        row.trueCoordinates[3]);
        const std::uint32_t mark = historyMark();
        const int top = UndoTop;
        script->expectMessage(MsgResult::Ok, row.message);
        window.Command4.setValue(true);
        EXPECT_TRUE(rasterSetShown());
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plan.AR2"))));
        EXPECT_EQ(Haikei1Code, 0);
        EXPECT_TRUE(HaikeiDef[2].isEmpty());
        EXPECT_TRUE(HaikeiFile(2, 0).isEmpty());
        EXPECT_EQ(HaikeiFile(3, 1), path);
        EXPECT_DOUBLE_EQ(HaikeiXMin(3, 1), 0.0);
        EXPECT_DOUBLE_EQ(HaikeiXMax(3, 1), 100.0);
        EXPECT_DOUBLE_EQ(HaikeiYMin(3, 1), 0.0);
        EXPECT_DOUBLE_EQ(HaikeiYMax(3, 1), 200.0);
        EXPECT_EQ(window.Text5.Text(), QStringLiteral("0"));
        EXPECT_EQ(PointCount, 2);
        EXPECT_EQ(historyMark(), mark);
        EXPECT_EQ(UndoTop, top);
        closeBox(window);
    }
}

// Two picks too close are refused; the user moves Ｂ点 off to just beyond
// the closest separation that still draws, and 実行 places the drawing.
// Its drawing is at its largest, and it draws at the closest view the zoom
// goes to, on a plot as tall as any screen, wherever that view lies on it,
// without "GDI ERROR".
TEST_F(RasterSetTest, AfterPicksTooCloseAPairJustFarEnoughIsPlacedAndDrawsAtTheClosestView)
{
    const QString path = bitmap(QStringLiteral("plan.bmp"));
    RasterSet& window = withBitmap(path);
    ASSERT_EQ(pickAt(window.Command2, 50.0, 50.0), 1);
    ASSERT_EQ(pickAt(window.Command3, 50.0, 50.0003), 2);
    trueCoordinates(window, "1050", "1050", "1050", "1250");
    script->expectMessage(MsgResult::Ok, QString::fromUtf16(kPlacementTooLarge));
    window.Command4.setValue(true);
    ASSERT_TRUE(rasterSetShown());

    // The 200 m wide preview scaled by 200 m over the picks' separation
    // stays within the largest extent from this separation on.
    const double closest = 200.0 * 200.0 / kLargestPlacedExtent;
    Plot& main = plot();
    main.Option11.setValue(true);
    clickPlot(50.0, 50.0003);
    clickPlot(50.0, 50.0 + 1.005 * closest);
    ASSERT_NEAR(PointY[2], 50.0 + 1.005 * closest, 1e-4) << "Ｂ点 moved";
    ASSERT_DOUBLE_EQ(PointY[1], 50.0) << "Ａ点 stays";
    place(window);
    ASSERT_EQ(HaikeiFile(2, 0), path);
    const double north = HaikeiXMax(2, 0) - HaikeiXMin(2, 0);
    const double east = HaikeiYMax(2, 0) - HaikeiYMin(2, 0);
    EXPECT_GT(east, 0.99 * kLargestPlacedExtent);
    EXPECT_LE(east, kLargestPlacedExtent);
    EXPECT_NEAR(north, east / 2.0, 0.01);

    // A plot 64 pixels wide and as tall as the tallest planned for, the
    // view 0.12 m high: the most pixels per metre the redraw ever meets.
    const float twipsX = TwipPixX;
    const float twipsY = TwipPixY;
    const auto restore = qScopeGuard([&] {
        TwipPixX = twipsX;
        TwipPixY = twipsY;
    });
    TwipPixX = TwipPixY = 15.0F;
    const QSize pixels(64, static_cast<int>(kTallestPlotPixels));
    render::StandalonePlot face(pixels);
    const double left = HaikeiYMin(2, 0);
    const double bottom = HaikeiXMin(2, 0);
    const struct {
        const char* name;
        double x, y;
    } views[] = {
        {"the middle", bottom + north / 2, left + east / 2},
        {"the top-left corner", bottom + north - 0.1, left + 0.1},
        {"the bottom-right corner", bottom + 0.1, left + east - 0.1},
        {"A's true place", 1050.0, 1050.0},
    };
    const QRgb blue = QColor(Qt::darkBlue).rgb();
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        ViewCX = view.x;
        ViewCY = view.y;
        ViewSpanX = kClosestViewSpan;
        ViewSpanY = kClosestViewSpan * pixels.width() / pixels.height();
        std::uint8_t code = 3;
        Haikei_Draw(face, code);
        EXPECT_EQ(face.picture().image().pixel(pixels.width() / 2, pixels.height() / 2), blue)
            << "the drawing covers the view";
    }
}

TEST_F(RasterSetTest, ABitmapInAFolderNamedLikeItGetsItsDefinitionBesideIt)
{
    const QString path = bitmap(QStringLiteral("site.east.bmp.d/site.east.bmp"));
    RasterSet& window = withBitmap(path);
    pickAt(window.Command2, 50.0, 50.0);
    pickAt(window.Command3, 50.0, 150.0);
    trueCoordinates(window, "1050", "1050", "1050", "1250");
    script->expectMessage(MsgResult::Ok, QString::fromUtf16(kPlacedForNow));
    window.Command4.setValue(true);
    const QString definition = dir.filePath(QStringLiteral("site.east.bmp.d/site.AR2"));
    EXPECT_TRUE(contents(definition).startsWith(QStringLiteral("site.east.bmp,")));
    EXPECT_EQ(HaikeiDef[2], definition);
    EXPECT_EQ(HaikeiFile(2, 0), path);
}

// A definition that cannot be written is said with its file and the
// system's reason; nothing is installed, the window stays with its picks,
// an existing definition stays as it was and no part of a new one is left.
struct DefinitionFailureRow {
    const char* name;
    std::optional<testing_support::WriteBlock> block;  // none: a folder stands in the file's place
    int error;  // what the system says; 0: whatever it says of a folder
};

// Names the row in the messages of a failed case.
void PrintTo(const DefinitionFailureRow& row, std::ostream* out)
{
    *out << row.name;
}

class DefinitionFailureTest : public RasterSetTest, public ::testing::WithParamInterface<DefinitionFailureRow> {};

TEST_P(DefinitionFailureTest, IsReportedWithTheFileAndTheReasonAndNothingChanges)
{
    const DefinitionFailureRow& row = GetParam();
    const QString path = bitmap(QStringLiteral("drawings/plan.bmp"));
    const QString definition = dir.filePath(QStringLiteral("drawings/plan.AR2"));
    if (!row.block)
        ASSERT_TRUE(QDir().mkpath(definition));  // the file cannot replace it
    else
        ASSERT_TRUE(testsupport::writeBytes(definition, "old"));
    RasterSet& window = withBitmap(path);
    pickAt(window.Command2, 50.0, 50.0);
    pickAt(window.Command3, 50.0, 150.0);
    trueCoordinates(window, "1050", "1050", "1050", "1250");
    script->expectMessage(MsgResult::Ok);
    {
        std::optional<testing_support::ScopedWriteBlock> blocked;
        if (row.block) {
            blocked.emplace(*row.block, dir.filePath(QStringLiteral("drawings")), 0);
            ASSERT_TRUE(blocked->isActive());
        }
        window.Command4.setValue(true);
    }
    const QStringList said = script->records().back().text.split(u'\n');
    ASSERT_EQ(said.size(), 3) << script->records().back().text.toStdString();
    EXPECT_EQ(said[0], QString::fromUtf16(kDefinitionNotWritten));
    EXPECT_EQ(said[1], definition);
    if (row.error != 0)
        EXPECT_EQ(said[2], qt_error_string(row.error));
    else
        EXPECT_FALSE(said[2].isEmpty());
    if (!row.block)
        EXPECT_TRUE(QFileInfo(definition).isDir());
    else
        EXPECT_EQ(testsupport::fileBytes(definition), QByteArray("old"));
    const QDir drawings(dir.filePath(QStringLiteral("drawings")));
    EXPECT_EQ(drawings.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("plan.AR2"), QStringLiteral("plan.bmp")}));
    EXPECT_DOUBLE_EQ(HaikeiXMax(3, 1), 100.0);
    EXPECT_EQ(Haikei1Code, 0);
    EXPECT_TRUE(HaikeiDef[2].isEmpty());
    EXPECT_EQ(PointCount, 2);
    EXPECT_TRUE(rasterSetShown());
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DefinitionFailureTest,
    ::testing::Values(DefinitionFailureRow{"FolderInItsPlace", std::nullopt, 0},
                      DefinitionFailureRow{"ReadOnlyFolder", testing_support::WriteBlock::ReadOnlyFolder, EACCES},
                      DefinitionFailureRow{"FullDisk", testing_support::WriteBlock::FullDisk, EFBIG}),
    [](const ::testing::TestParamInfo<DefinitionFailureRow>& paramInfo) {
        return std::string(paramInfo.param.name);
    });

// A comma in the bitmap's name would split the definition's one line, and
// the reader would refuse the file: the placement names the comma, writes
// nothing, installs nothing and never says it placed the drawing.
TEST_F(RasterSetTest, ABitmapNameWithACommaIsRefusedBeforeAnythingIsWritten)
{
    const QString path = bitmap(QStringLiteral("plan,2.bmp"));
    RasterSet& window = withBitmap(path);
    pickAt(window.Command2, 50.0, 50.0);
    pickAt(window.Command3, 50.0, 150.0);
    trueCoordinates(window, "1050", "1050", "1050", "1250");
    script->expectMessage(MsgResult::Ok, QString::fromUtf16(kBitmapNameHasComma));
    window.Command4.setValue(true);
    EXPECT_TRUE(QString::fromUtf16(kBitmapNameHasComma).contains(u','));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plan,2.AR2"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QStringList{QStringLiteral("*.AR2")}, QDir::Files), QStringList{});
    EXPECT_EQ(Haikei1Code, 0);
    EXPECT_TRUE(HaikeiDef[2].isEmpty());
    EXPECT_DOUBLE_EQ(HaikeiXMax(3, 1), 100.0);  // the preview stays where it was
    EXPECT_EQ(PointCount, 2);
    EXPECT_TRUE(rasterSetShown());
}

TEST_F(RasterSetTest, ClosingDropsThePointsAndTheNextOpeningStartsEmpty)
{
    PointCount = 4;
    const QString path = bitmap(QStringLiteral("plan.bmp"));
    RasterSet& window = withBitmap(path);
    pickAt(window.Command2, 50.0, 50.0);
    EXPECT_EQ(PointCount, 5);
    redraws = 0;
    EXPECT_TRUE(window.requestUnload(platform::UnloadMode::FormControlMenu));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PointCount, 4);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(rasterSetShown());
    openWindow();
    EXPECT_TRUE(HaikeiFile(3, 1).isEmpty());
}

TEST_F(RasterSetTest, APickOpensThePointPanelAndThePressAddsThePoint)
{
    RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
    Plot& main = plot();
    window.Command3.setValue(true);
    EXPECT_TRUE(main.Frame4.Visible()) << "the point panel is open";
    EXPECT_TRUE(main.Option12.Value()) << "on its add";
    EXPECT_TRUE(main.Option13(3).Value());
    EXPECT_EQ(main.Text6.Text(), QStringLiteral("Ｂ点"));
    ASSERT_EQ(pressPlot(1.5, -2.5), 1);
    EXPECT_EQ(PointName[1], QStringLiteral("Ｂ点"));
    EXPECT_TRUE(PointName2[1].isEmpty());
    EXPECT_DOUBLE_EQ(PointX[1], 1.5);
    EXPECT_DOUBLE_EQ(PointY[1], -2.5);
    EXPECT_EQ(PointMark[1], 3);
    EXPECT_EQ(UndoKind[UndoPos], undo_kind::kPointAdded);
    // A full point table refuses the pick's point as any other.
    PointCount = kPointTop;
    window.Command2.setValue(true);
    script->expectMessage(MsgResult::Ok, QStringLiteral("ポイントの件数が上限の500000件に達しています"));
    EXPECT_EQ(pressPlot(1.0, 2.0), 0);
    EXPECT_EQ(PointCount, kPointTop);
}

// The placement and the close box withdraw the two picks, and the picks
// made again after a refusal (Ｂ点, then Ａ点 with はい to its name) as well;
// Undo and Redo afterwards never bring "Ａ点" or "Ｂ点" into the site, and
// the point added before the window opened is the one the first Undo takes
// back.
TEST_F(RasterSetTest, UndoAfterThePlacementOrTheCloseBoxDoesNotReviveThePicks)
{
    const struct {
        const char* name;
        bool placed;
        bool pickedAgain;
    } rows[] = {{"実行", true, false},
                {"close box", false, false},
                {"picked again after the refusal, 実行", true, true},
                {"picked again after the refusal, close box", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startAfresh();
        ASSERT_EQ(addPoint(QStringLiteral("P1"), 5.0, 5.0), 1);
        const Saved before = save();
        RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
        if (row.pickedAgain) {
            ASSERT_EQ(pickAt(window.Command2, 50.0, 49.0), 2);
            ASSERT_EQ(pickAt(window.Command3, 50.0, 49.0003), 3);
            refusedAsTooLarge(window);
            ASSERT_EQ(pickAt(window.Command3, 50.0, 150.0), 4);
            script->expectMessage(MsgResult::Yes, QStringLiteral("Ａ点は、すでに登録済みです。この名称で登録しますか？"));
            ASSERT_EQ(pickAt(window.Command2, 50.0, 50.0), 5);
        } else {
            ASSERT_EQ(pickAt(window.Command2, 50.0, 50.0), 2);
            ASSERT_EQ(pickAt(window.Command3, 50.0, 150.0), 3);
        }
        endWindow(window, row.placed);
        if (row.placed)
            expectPlacedByTheMainPicks();
        ASSERT_EQ(PointCount, 1);
        EXPECT_EQ(save(), before) << "P1 alone";
        Command60_Click(plot());
        EXPECT_EQ(PointCount, 0) << "the first Undo passes the withdrawn picks and takes back the point added before";
        EXPECT_EQ(UndoPos, 0);
        Command61_Click(plot());
        EXPECT_EQ(PointCount, 1);
        EXPECT_EQ(save(), before) << "Redo gives back P1 alone";
        EXPECT_FALSE(plot().Command61.Visible()) << "nothing else to redo: the picks stay withdrawn";
        Command61_Click(plot());
        EXPECT_EQ(PointCount, 1);
    }
}

// Undo pressed while the window is open takes out the point added before
// it; the close box, or 実行 after two picks (the first of them taking the
// undone point's entry), then takes out only what the window added: the
// undone point stays out of the plot and the site, through Undo of
// everything too, and Redo gives it back only while no pick replaced it.
// No pick stays behind with a record.
TEST_F(RasterSetTest, UndoWhileTheWindowIsOpenStaysDoneWhenTheWindowCloses)
{
    for (const bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "two picks and 実行" : "close box");
        startAfresh();
        Plot& main = plot();
        main.Command20.setValue(true);  // the point panel, on its add
        main.Option12.setValue(true);
        main.Text6.setText(QStringLiteral("M42"));
        ASSERT_EQ(pressPlot(5.0, 5.0), 1);
        RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
        Command60_Click(main);
        ASSERT_EQ(PointCount, 0) << "Undo took M42 out";
        if (placed) {
            ASSERT_EQ(pickAt(window.Command2, 50.0, 50.0), 1);
            ASSERT_EQ(pickAt(window.Command3, 50.0, 150.0), 2);
            trueCoordinates(window, "1050", "1050", "1050", "1250");
            script->expectMessage(MsgResult::Ok, QString::fromUtf16(kPlacedForNow));
            window.Command4.setValue(true);
        } else {
            ASSERT_TRUE(window.requestUnload(platform::UnloadMode::FormControlMenu));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(PointCount, 0) << "neither M42 nor a pick is in the site";
        for (int k = 0; k < 3; ++k)
            Command60_Click(main);
        EXPECT_EQ(PointCount, 0) << "after Undo of everything";
        for (int k = 0; k < 3 && main.Command61.Visible(); ++k)
            Command61_Click(main);
        if (placed) {
            EXPECT_EQ(PointCount, 0) << "the picks replaced M42, and nothing comes back";
        } else {
            ASSERT_EQ(PointCount, 1) << "Redo gives back the point the user undid";
            EXPECT_EQ(PointName[1], QStringLiteral("M42"));
        }
        EXPECT_FALSE(main.Command61.Visible());
    }
}

// A pick dropped on a line (ピック ticked, はい to the question) cuts it; the
// close box withdraws the pick and mends the cut with it: the line ends
// where it ended, its piece leaves the line table, and Undo and Redo of
// everything leave the line so.
TEST_F(RasterSetTest, ThePicksCutOfALineGoesWithThePick)
{
    Plot& main = plot();
    lineOneWithPick();
    RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
    ASSERT_EQ(pickOnLineOne(window), 1);
    ASSERT_EQ(LineNext, 3) << "the line is cut at the pick";
    ASSERT_DOUBLE_EQ(LineY2[1], 50.0);
    ASSERT_TRUE(window.requestUnload(platform::UnloadMode::FormControlMenu));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PointCount, 0);
    EXPECT_EQ(LineNext, 2) << "the piece leaves the line table";
    EXPECT_DOUBLE_EQ(LineX2[1], 40.0);
    EXPECT_DOUBLE_EQ(LineY2[1], 200.0) << "the line ends where it ended";
    for (int k = 0; k < 4; ++k)
        Command60_Click(main);
    for (int k = 0; k < 4; ++k)
        Command61_Click(main);
    EXPECT_EQ(LineNext, 2);
    EXPECT_DOUBLE_EQ(LineY2[1], 200.0);
    EXPECT_EQ(PointCount, 0);
}

// The line table as LINE.DAT holds it: the lines in use, each with its ends
// and colour, and the point count.
struct LineTable {
    struct Row {
        double x1, y1, x2, y2;
        int colour;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows;
    int points = 0;
    bool operator==(const LineTable&) const = default;
};

LineTable lineTable()
{
    LineTable table;
    for (int j = 1; j < LineNext; ++j)
        table.rows.push_back({LineX1[j], LineY1[j], LineX2[j], LineY2[j], LineColor[j]});
    table.points = PointCount;
    return table;
}

void PrintTo(const LineTable& table, std::ostream* out)
{
    *out << table.points << " points;";
    for (const LineTable::Row& row : table.rows)
        *out << " (" << row.x1 << ", " << row.y1 << ")-(" << row.x2 << ", " << row.y2 << ") c" << row.colour;
}

// A pick dropped on line 1 cuts it (piece 3); while the placement window is
// open the user edits lines through the line panel; then the close box
// withdraws the pick, and the user draws one more line. Whatever the edit,
// the tables and the history agree: Undo of everything gives back the
// lines as they were before the pick (line 1 whole, no piece, no point),
// and Redo of everything the lines as the user left them. A cut that the
// edit built on (its end moved, the piece recoloured) stays with its
// records, which Undo takes back; one the edit left alone (another line
// recoloured) goes with the pick, as before.
TEST_F(RasterSetTest, ThePicksCutAgreesWithTheHistoryWhateverTheLinePanelChangedMeanwhile)
{
    enum class Edit { SplitEndMoved, PieceRecoloured, OtherLineRecoloured };
    for (const Edit edit : {Edit::SplitEndMoved, Edit::PieceRecoloured, Edit::OtherLineRecoloured}) {
        SCOPED_TRACE(static_cast<int>(edit));
        startAfresh();
        Plot& main = plot();
        tickPick();
        putLine(1, 40.0, 0.0, 40.0, 200.0, 5);
        putLine(2, 10.0, 20.0, 10.0, 60.0, 2);
        LineNext = 3;
        const LineTable before = lineTable();
        RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
        ASSERT_EQ(pickOnLineOne(window), 1);
        ASSERT_EQ(LineNext, 4) << "the line is cut at the pick";
        ASSERT_DOUBLE_EQ(LineY2[1], 50.0);

        // The line panel, while the placement window stays open.
        Command21_Click(main);
        switch (edit) {
        case Edit::SplitEndMoved:
            main.Option6.setValue(true);
            main.Check25.setValue(platform::check::Unchecked);
            pressPlot(40.1, 45.0);  // nearer the second end: it follows
            pressPlot(30.0, 70.0);
            ASSERT_DOUBLE_EQ(LineY2[1], 70.0);
            break;
        case Edit::PieceRecoloured:
        case Edit::OtherLineRecoloured: {
            // The piece (line 3) or line 2 pressed in the colour change.
            const bool piece = edit == Edit::PieceRecoloured;
            main.Option25.setValue(true);
            main.Option14(9).setValue(true);
            pressPlot(piece ? 40.1 : 10.1, piece ? 150.0 : 40.0);
            ASSERT_EQ(LineColor[piece ? 3 : 2], 9);
            break;
        }
        }
        ASSERT_TRUE(window.requestUnload(platform::UnloadMode::FormControlMenu));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(PointCount, 0);
        if (edit == Edit::OtherLineRecoloured) {
            EXPECT_EQ(LineNext, 3) << "the cut goes with the pick";
            EXPECT_DOUBLE_EQ(LineY2[1], 200.0);
        } else {
            EXPECT_EQ(LineNext, 4) << "the cut stays";
        }
        // One more line, at the next free index.
        main.Option20.setValue(true);
        main.Option14(12).setValue(true);
        pressPlot(-30.0, 10.0);
        pressPlot(-30.0, 90.0);
        Command29_Click(main);
        const LineTable after = lineTable();

        for (int k = 0; k < 10; ++k)
            Command60_Click(main);
        EXPECT_EQ(UndoPos, 0);
        EXPECT_EQ(lineTable(), before) << "Undo of everything";
        for (int k = 0; k < 10; ++k)
            Command61_Click(main);
        EXPECT_EQ(lineTable(), after) << "Redo of everything";
        EXPECT_FALSE(main.Command61.Visible());
    }
}


// What the user did to a pick while the window was open leaves with the
// pick: Ａ点 picked a little off its mark at (45, 45), then moved onto it
// (移動), deleted (削除) or renamed (確定 in the attribute mode); Ｂ点
// picked; the window ended by 実行 or the close box. P1, added after the
// window closed, takes Ａ点's entry, and stands through Undo and Redo of
// everything as it was added: no record of the pick acts on it.
TEST_F(RasterSetTest, WhatWasDoneToAPickLeavesWithItAndALaterPointStandsAsAdded)
{
    enum class Edit { Moved, Deleted, Renamed, RenamedOther };
    const struct {
        const char* name;
        Edit edit;
        bool placed;
    } rows[] = {{"moved, 実行", Edit::Moved, true},
                {"moved, close box", Edit::Moved, false},
                {"deleted, close box", Edit::Deleted, false},
                {"second name and marker changed, 実行", Edit::Renamed, true},
                {"renamed, close box", Edit::RenamedOther, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startAfresh();
        Plot& main = plot();
        RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
        ASSERT_EQ(pickAt(window.Command2, 45.0, 45.0), 1);
        switch (row.edit) {
        case Edit::Moved:
            main.Option11.setValue(true);
            clickPlot(45.0, 45.0);
            clickPlot(50.0, 50.0);
            ASSERT_DOUBLE_EQ(PointX[1], 50.0);
            break;
        case Edit::Deleted:
            main.Option10.setValue(true);
            clickPlot(45.0, 45.0);
            ASSERT_TRUE(isDeleted(PointMark[1]));
            break;
        case Edit::Renamed:
        case Edit::RenamedOther: {
            const bool other = row.edit == Edit::RenamedOther;
            main.Option9.setValue(true);
            clickPlot(45.0, 45.0);
            main.Text6.setText(other ? QStringLiteral("Ｃ点") : QStringLiteral("Ａ点"));
            main.Text7.setText(QStringLiteral("杭"));
            main.Option13(7).setValue(true);
            pressButton(main.Command32);
            ASSERT_EQ(PointName2[1], QStringLiteral("杭"));
            ASSERT_EQ(PointMark[1], 7);
            break;
        }
        }
        const double aNorth = PointX[1];
        ASSERT_EQ(pickAt(window.Command3, aNorth, 150.0), 2);
        endWindow(window, row.placed);
        ASSERT_EQ(PointCount, 0) << "no pick stays in the site";

        ASSERT_EQ(addPoint(QStringLiteral("P1"), 5.0, 5.0), 1) << "P1 takes Ａ点's entry";
        const Saved added = save();
        EXPECT_TRUE(added.points.startsWith(QStringLiteral("1,P1,,5.00,5.00,"))) << added.points.toStdString();
        undoAll();
        EXPECT_EQ(PointCount, 0) << "after Undo of everything";
        redoAll();
        ASSERT_EQ(PointCount, 1);
        EXPECT_EQ(PointName[1], QStringLiteral("P1"));
        EXPECT_EQ(PointName2[1], QString());
        EXPECT_DOUBLE_EQ(PointX[1], 5.0);
        EXPECT_DOUBLE_EQ(PointY[1], 5.0);
        EXPECT_FALSE(isDeleted(PointMark[1]));
        EXPECT_EQ(save(), added) << "after Undo and Redo of everything";
    }
}

// A pick deleted while the window was open leaves no deleted row behind:
// the save writes the deleted points found just above the count, and the
// pick's entry lies there once the close box took it out.
TEST_F(RasterSetTest, ADeletedPickLeavesNoDeletedRowInTheSave)
{
    Plot& main = plot();
    ASSERT_EQ(addPoint(QStringLiteral("M1"), 20.0, 20.0), 1);
    const Saved before = save();
    RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
    ASSERT_EQ(pickAt(window.Command2, 45.0, 45.0), 2);
    main.Option10.setValue(true);
    clickPlot(45.0, 45.0);
    ASSERT_TRUE(isDeleted(PointMark[2]));
    closeBox(window);
    ASSERT_EQ(PointCount, 1);
    EXPECT_EQ(save(), before) << "M1 alone";
    undoAll();
    redoAll();
    EXPECT_EQ(save(), before) << "after Undo and Redo of everything";
}

// The add mode's 確定, shown after the pick's press, ends with the window
// that took the pick out: it would commit the names to the newest addition
// left, M1's, a point the user never picked, with no record of it.
TEST_F(RasterSetTest, TheAddModesCommitEndsWithThePicks)
{
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "実行" : "close box");
        startAfresh();
        Plot& main = plot();
        ASSERT_EQ(addPoint(QStringLiteral("M1"), 20.0, 20.0), 1);
        RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
        ASSERT_EQ(pickAt(window.Command2, 50.0, 50.0), 2);
        ASSERT_EQ(pickAt(window.Command3, 50.0, 150.0), 3);
        ASSERT_TRUE(main.Command32.Visible()) << "確定 of the pick just added";
        endWindow(window, placed);
        EXPECT_FALSE(main.Command32.Visible());
        main.Text6.setText(QStringLiteral("ZZ"));
        if (main.Command32.Visible())
            pressButton(main.Command32);
        EXPECT_EQ(PointName[1], QStringLiteral("M1"));
        EXPECT_EQ(UndoTop, 3) << "M1's addition and the two withdrawn picks";
    }
}

// A pick moved with line ends on it (ピック and the line layer ticked, so
// that the move carries them): a pick made on line 1's first end, or one
// dropped onto line 1, which cuts it. The ends stay where the move put
// them when the window ends, and the history agrees with the tables: Undo
// of everything gives back the site as it was before the window opened (no
// point, line 1 whole as it was), Redo of everything the saves made after
// the window ended and P1 was added, byte for byte.
TEST_F(RasterSetTest, LineEndsAPickCarriedStayAndTheHistoryAgreesWithTheSaves)
{
    const struct {
        const char* name;
        bool dropped;
        bool placed;
    } rows[] = {{"on a line end, 実行", false, true}, {"dropped on the line, close box", true, false},
                {"on a line end, close box", false, false}, {"dropped on the line, 実行", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startAfresh();
        Plot& main = plot();
        lineOneWithPick();
        const Saved before = save();
        RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
        if (row.dropped) {
            ASSERT_EQ(pickOnLineOne(window), 1);
            ASSERT_EQ(LineNext, 3) << "the line is cut at the pick";
        } else {
            ASSERT_EQ(pickAt(window.Command2, 40.0, 0.0), 1);
        }
        const double fromEast = PointY[1];
        main.Option11.setValue(true);
        clickPlot(40.0, fromEast);
        clickPlot(60.0, 20.0);
        ASSERT_DOUBLE_EQ(PointX[1], 60.0);
        ASSERT_DOUBLE_EQ(row.dropped ? LineX2[1] : LineX1[1], 60.0) << "the line end follows the pick";
        ASSERT_EQ(pickAt(window.Command3, 60.0, 150.0), 2);
        endWindow(window, row.placed);
        ASSERT_EQ(PointCount, 0);
        EXPECT_DOUBLE_EQ(row.dropped ? LineX2[1] : LineX1[1], 60.0) << "the carried end stays";
        EXPECT_DOUBLE_EQ(row.dropped ? LineY2[1] : LineY1[1], 20.0);
        EXPECT_EQ(LineNext, row.dropped ? 3 : 2) << "a cut whose ends were carried stays";
        const Saved ended = save();
        undoAll();
        EXPECT_EQ(save(), before) << "Undo of everything: the site before the window";
        redoAll();
        EXPECT_EQ(save(), ended) << "Redo of everything: the site the window left";

        ASSERT_EQ(addPoint(QStringLiteral("P1"), 5.0, 5.0), 1);
        const Saved added = save();
        undoAll();
        EXPECT_EQ(save(), before) << "Undo of everything, P1 added";
        redoAll();
        EXPECT_EQ(save(), added) << "Redo of everything, P1 added";
    }
}

// 取消 pressed after the window took out a pick whose last move carried a
// line end: the pick is moved by XY入力 onto line 1's first end (which shows
// 取消), then on the plot to (60, 20), carrying the end. The window's end
// ends the move's pick with the pick, so 取消 is hidden and, pressed all the
// same, puts nothing back: the line end stays where the history has it.
TEST_F(RasterSetTest, TheCancelOfAPicksLastMoveEndsWithThePick)
{
    Plot& main = plot();
    lineOneWithPick();
    RasterSet& window = withBitmap(bitmap(QStringLiteral("plan.bmp")));
    ASSERT_EQ(pickAt(window.Command2, 30.0, 0.0), 1);
    main.Option11.setValue(true);
    clickPlot(30.0, 0.0);
    xyin2().Text1.setText(QStringLiteral("40"));
    xyin2().Text2.setText(QStringLiteral("0"));
    xyin2().Command1.setValue(true);
    ASSERT_DOUBLE_EQ(PointX[1], 40.0);
    clickPlot(40.0, 0.0);
    clickPlot(60.0, 20.0);
    ASSERT_DOUBLE_EQ(LineX1[1], 60.0) << "the move carried the line end";
    ASSERT_TRUE(main.Command31.Visible()) << "取消 of the last move";
    closeBox(window);
    EXPECT_FALSE(main.Command31.Visible());
    EXPECT_EQ(MovedPoint, 0);
    main.Command31.setValue(true);
    EXPECT_DOUBLE_EQ(LineX1[1], 60.0);
    undoAll();
    EXPECT_DOUBLE_EQ(LineX1[1], 40.0);
    EXPECT_DOUBLE_EQ(LineY1[1], 0.0);
    redoAll();
    EXPECT_DOUBLE_EQ(LineX1[1], 60.0);
    EXPECT_DOUBLE_EQ(LineY1[1], 20.0);
    EXPECT_EQ(PointCount, 0);
}

}  // namespace
}  // namespace tavelcor

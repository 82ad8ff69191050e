// SPDX-License-Identifier: LicenseRef-Tavelcor
// The display dialogs shown modally and worked through their controls by the
// scripted prompter's modal answers: shown colours (Cselect), line widths
// (Linewidth), number ranges (ZnoHani) and the colour picker (Color).  Each
// applies on every way of closing; the settings reach their files through
// the site's writers.
#include "view_fixture.h"

#include "main/core/render/view_services.h"
#include "main/core/site/display_settings.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/view_state.h"
#include "main/gui/render/color_picker.h"
#include "main/gui/render/cselect.h"
#include "main/gui/render/linewidth.h"
#include "main/gui/render/znohani.h"
#include "platform/gui/forms/modal_answer.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <array>
#include <vector>

namespace tavelcor::viewtest {
namespace {

constexpr std::array<int, 12> kOffered = {0, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14};

class ViewDialogs : public ViewTest {
protected:
    void TearDown() override
    {
        // Resetting the view services drops any hook a test installed, such as the hidden-window
        // counter that captures a local of that test by reference, before the base teardown runs.
        viewServices() = ViewServices{};
        ViewTest::TearDown();
    }

    // The lines of a settings file in the site folder, CR LF removed.
    static QStringList fileLines(const QString& name)
    {
        // The file is read from the site folder. A file that is missing or cannot be opened gives
        // an empty list, so the size assertions fail instead of reading garbage.
        QFile file(SiteFolder + name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Example: "1\r\n0\r\n" splits into "1", "0" and "", and the trailing empty element is
        // dropped next, leaving two lines.
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Closing the window's frame stands for the close box, as opposed to pressing a command
    // button. The tests use both ways to show which settings each one applies.
    static void closeBox(platform::Form& form) { form.window()->close(); }

    // Red pixels in one column of the picture.
    static int redInColumn(int x)
    {
        // A pixel counts when its colour, with the alpha byte forced to 0xFF, equals QBColor(12),
        // the red of the lines the tests add. Forcing the alpha keeps the comparison independent
        // of what the canvas stores in those bits.
        const QImage& image = plot().Picture1.canvas().image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += (image.pixel(x, y) | 0xFF000000u) == platform::toQRgb(platform::QBColor(12)) ? 1 : 0;
        return n;
    }
};

// ------------------------------------------------------------------ Cselect

TEST_F(ViewDialogs, ShownColoursOpenWithTheTablesAndCloseWithOneRedraw)
{
    Plot& w = shownPlot();
    // Both flags are cleared beforehand, so the ticks the dialog shows must come from the tables.
    PointColorShown[12] = 0;
    TegakiColorShown[3] = 0;
    int hidden = 0;
    // The counter only rises if the dialog calls the hook on opening. TearDown removes the hook
    // again.
    viewServices().hideBackgroundWindow = [&hidden] { ++hidden; };
    // The lambda runs while Cselect is shown modally. The second argument is the caption the
    // dialog must carry.
    script().expectModal(platform::onForm<Cselect>([&w](Cselect& f) {
        // Cselect sits 400 twips below the plot's top and 400 twips in from its right edge. The
        // tolerance of 15 twips is one pixel at 96 dpi.
        EXPECT_NEAR(f.Top(), w.Top() + 400.0, 15.0);
        EXPECT_NEAR(f.Left(), w.Left() + w.Width() - f.Width() - 400.0, 15.0);
        EXPECT_EQ(f.Check1(12).Value(), 0);
        EXPECT_EQ(f.Check1(9).Value(), 1);
        EXPECT_EQ(f.Check4(3).Value(), 0);
        EXPECT_EQ(f.Check2(13).BackColor(), platform::QBColor(13));
        // Colours 1, 5 and 7 get no box, which matches kOffered.
        EXPECT_FALSE(f.Check1.exists(1) || f.Check1.exists(5) || f.Check1.exists(7));
        EXPECT_FALSE(f.Command2.TabStop());
        EXPECT_FALSE(f.Check3(0).TabStop());
        closeBox(f);
    }), QStringLiteral("表示色選択"));
    cselect().ShowModal();
    EXPECT_EQ(hidden, 1) << "the background window is hidden when the dialog opens";
    EXPECT_EQ(PointColorShown[12], 0);
    EXPECT_EQ(PointColorShown[9], 1);
    EXPECT_EQ(TegakiColorShown[3], 0);
    // The close box applies the ticks and redraws once.
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(cselectForm().isLoaded());
}

// The point frame's clear button only unticks boxes. Closing then applies them, so every offered
// point colour becomes 0 while colours without a box keep their values.
TEST_F(ViewDialogs, ClearingThePointFrameAndClosingHidesEveryOfferedPointColour)
{
    Plot& w = shownPlot();
    // Colour 5 is set here to show that a flag without a box survives the apply.
    PointColorShown[5] = 1;
    script().expectModal(platform::onForm<Cselect>([](Cselect& f) {
        click(f.Command4);  // 全解除 of POINT
        closeBox(f);
    }));
    cselect().ShowModal();
    for (int c : kOffered)
        EXPECT_EQ(PointColorShown[c], 0) << c;
    for (int c : {1, 5, 7})
        EXPECT_EQ(PointColorShown[c], 1) << c << " has no box";
    // Other tables and the plot's own Check12 are not touched by the point frame.
    EXPECT_EQ(LineColorShown[12], 1);
    EXPECT_EQ(w.Check12.Value(), 1);
}

// Each row pairs a frame's tick-all and clear-all buttons, given as member pointers into Cselect,
// with the shown-colour table those boxes stand for.
struct FrameRow {
    const char* name;
    platform::CommandButton Cselect::*all;
    platform::CommandButton Cselect::*none;
    FixedTable<std::uint8_t, 0, kColorTableTop>* table;
};

TEST_F(ViewDialogs, EachFramesButtonsWorkOnlyItsOwnBoxesAndOnlyTheBoxes)
{
    const std::vector<FrameRow> rows = {
        {"POINT", &Cselect::Command3, &Cselect::Command4, &PointColorShown},
        {"LINE", &Cselect::Command5, &Cselect::Command6, &LineColorShown},
        {"TEXT", &Cselect::Command7, &Cselect::Command8, &TxtColorShown},
        {"手書", &Cselect::Command9, &Cselect::Command10, &TegakiColorShown},
    };
    shownPlot();
    for (const FrameRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Every offered flag in all four tables is set to 1 before each frame, so each row starts
        // with everything shown.
        for (auto* table : {&PointColorShown, &LineColorShown, &TxtColorShown, &TegakiColorShown})
            for (int c : kOffered)
                (*table)[c] = 1;
        // The redraw count is reset per row because the fixture keeps counting across rows.
        redraws = 0;
        script().expectModal(platform::onForm<Cselect>([&row](Cselect& f) {
            click(f.*row.none);
            EXPECT_EQ((*row.table)[12], 1) << "the frame button alone changes no table";
            // Only the redisplay button (Command1) copies the boxes into the table.
            click(f.Command1);  // 再表示
            EXPECT_EQ((*row.table)[12], 0);
            // Ticking all again and then closing writes 1 back, so all four tables end as they
            // began.
            click(f.*row.all);
            click(f.Command2);  // 閉じる
        }));
        cselect().ShowModal();
        // One redraw comes from 再表示 and one from 閉じる.
        EXPECT_EQ(redraws, 2) << "再表示 and the closing";
        // Checking all four tables shows that no frame's buttons reached another frame's table.
        for (auto* table : {&PointColorShown, &LineColorShown, &TxtColorShown, &TegakiColorShown})
            for (int c : kOffered)
                EXPECT_EQ((*table)[c], 1);
    }
}

TEST_F(ViewDialogs, RedisplayHidesAColourAtOnceWhileTheDialogStaysOpen)
{
    // The line keeps its first coordinate at 0 and runs along the second, so the middle column of
    // the picture crosses it.
    addLine(0.0, -30.0, 0.0, 30.0, 12);  // red, across the centre
    Plot& w = shownPlot();
    const int column = w.Picture1.clientPixels().width() / 2;
    // This precondition makes sure the red line is drawn before the dialog hides it.
    ASSERT_GT(redInColumn(column), 0);
    script().expectModal(platform::onForm<Cselect>([column](Cselect& f) {
        // The line colour 12 is unticked and the view redisplayed. The red disappears at once
        // while the dialog stays open.
        click(f.Check2(12));
        click(f.Command1);
        EXPECT_EQ(redInColumn(column), 0);
        EXPECT_TRUE(f.Visible());
        // Ticking it again and closing applies the tick, so the line returns and the flag goes
        // back to 1.
        click(f.Check2(12));
        click(f.Command2);
    }));
    cselect().ShowModal();
    EXPECT_GT(redInColumn(column), 0);
    EXPECT_EQ(LineColorShown[12], 1);
}

// A flag other than 0 and 1 can only come from an edited settings file: it
// shows as ticked and comes back as 1, so the items stay shown.
TEST_F(ViewDialogs, AnOddFlagShowsTickedAndComesBackAsShown)
{
    shownPlot();
    TxtColorShown[4] = 7;
    script().expectModal(platform::onForm<Cselect>([](Cselect& f) {
        // The odd flag 7 is shown as a ticked box.
        EXPECT_EQ(f.Check3(4).Value(), 1);
        closeBox(f);
    }));
    cselect().ShowModal();
    EXPECT_EQ(TxtColorShown[4], 1);
}

TEST_F(ViewDialogs, ShownColoursReachTheirFileOnlyThroughTheSiteSave)
{
    shownPlot();
    script().expectModal(platform::onForm<Cselect>([](Cselect& f) {
        click(f.Check2(9));
        click(f.Check4(14));
        click(f.Command2);
    }));
    cselect().ShowModal();
    // Closing the dialog changes only the tables in memory.
    EXPECT_FALSE(QFileInfo::exists(SiteFolder + QStringLiteral("COLSELECT.JKN"))) << "the dialog writes no file";
    ASSERT_FALSE(SaveColorSelect().failed());
    const QStringList lines = fileLines(QStringLiteral("COLSELECT.JKN"));
    // 60 lines are 15 colours (0 to 14) times 4 flags.
    ASSERT_EQ(lines.size(), 60);
    // Four flags per colour: points, lines, texts, hand strokes.
    EXPECT_EQ(lines.mid(4 * 9, 4), (QStringList{"1", "0", "1", "1"}));
    EXPECT_EQ(lines.mid(4 * 14, 4), (QStringList{"1", "1", "1", "0"}));
}

// ---------------------------------------------------------------- Linewidth

TEST_F(ViewDialogs, LineWidthsOpenWithTheTableAndPlaceThemselves)
{
    Plot& w = shownPlot();
    LineWidthOf[9] = 5;
    script().expectModal(platform::onForm<Linewidth>([&w](Linewidth& f) {
        // Linewidth sits 100 twips below the plot's top and 100 twips in from its right, closer
        // than Cselect's 400.
        EXPECT_NEAR(f.Top(), w.Top() + 100.0, 15.0);
        EXPECT_NEAR(f.Left(), w.Left() + w.Width() - f.Width() - 100.0, 15.0);
        // Each box shows the table's width for that colour. Colour 8 shows the width it already
        // had, 1.
        EXPECT_EQ(f.Text1(9).Text(), QStringLiteral("5"));
        EXPECT_EQ(f.Text1(8).Text(), QStringLiteral("1"));
        // The sample line of a row is drawn with the row's width and colour.
        EXPECT_EQ(f.Line1(9).BorderWidth(), 5);
        EXPECT_EQ(f.Line1(12).BorderColor(), platform::QBColor(12));
        EXPECT_EQ(f.Label1(3).BackColor(), platform::QBColor(3));
        // Colour 5 has no row, so its width cannot be edited here.
        EXPECT_FALSE(f.Text1.exists(5));
        EXPECT_FALSE(f.Text1(0).TabStop());
        closeBox(f);
    }), QStringLiteral("線太さ"));
    linewidth().ShowModal();
    // Unlike Cselect, the close box of Linewidth applies nothing and does not redraw.
    EXPECT_EQ(redraws, 0) << "the close box applies nothing";
}

TEST_F(ViewDialogs, ChangeAndRedisplayChecksEveryWidthAndDrawsWithIt)
{
    addLine(0.0, -30.0, 0.0, 30.0, 12);  // red, across the centre
    Plot& w = shownPlot();
    const int column = w.Picture1.clientPixels().width() / 2;
    // The entries are 0, -3, 21 and "abc", which are rejected and replaced by 2 in box and table.
    // "20" and "3x" are accepted as 20 and 3, and the fractions "1.5" and "2.5" end as 2 in the
    // table.
    const std::vector<std::pair<int, const char16_t*>> entries = {
        {0, u"0"}, {2, u"-3"}, {3, u"21"}, {4, u"abc"}, {6, u"20"}, {8, u"1.5"}, {9, u"2.5"}, {12, u"3x"}};
    script().expectModal(platform::onForm<Linewidth>([&entries, column](Linewidth& f) {
        for (const auto& [c, text] : entries)
            f.Text1(c).setText(QString::fromUtf16(text));
        click(f.Command2);
        EXPECT_TRUE(f.Visible()) << "変更再表示 keeps the window open";
        // Because the column crosses the horizontal line, its red pixel count equals the drawn
        // width: 3 for width 3.
        EXPECT_EQ(redInColumn(column), 3) << "the red line is drawn 3 wide at once";
        for (int c : {0, 2, 3, 4})
            EXPECT_EQ(f.Text1(c).Text(), QStringLiteral("2")) << c;
        EXPECT_EQ(f.Text1(12).Text(), QStringLiteral("3x")) << "a good entry stays as typed";
        EXPECT_EQ(f.Line1(6).BorderWidth(), 20);
        closeBox(f);
    }));
    linewidth().ShowModal();
    EXPECT_EQ(LineWidthOf[0], 2);
    EXPECT_EQ(LineWidthOf[6], 20);
    EXPECT_EQ(LineWidthOf[8], 2);
    EXPECT_EQ(LineWidthOf[9], 2);
    EXPECT_EQ(LineWidthOf[12], 3);
    EXPECT_EQ(LineWidthOf[5], 2) << "no row for colour 5";
    // Only 変更再表示 redraws; the close box adds none.
    EXPECT_EQ(redraws, 1);
}

// 閉じる (Command1) checks and applies the entries but only hides the form. The next opening
// therefore shows the form's own boxes rather than rereading the table.
TEST_F(ViewDialogs, CloseKeepsTheWindowLoadedWithTheCheckedEntries)
{
    shownPlot();
    script().expectModal(platform::onForm<Linewidth>([](Linewidth& f) {
        // The entry 25 is rejected and becomes 2; the entry 4 is kept.
        f.Text1(11).setText(QStringLiteral("25"));
        f.Text1(13).setText(QStringLiteral("4"));
        click(f.Command1);  // 閉じる
    }));
    linewidth().ShowModal();
    EXPECT_TRUE(linewidthForm().isLoaded());
    EXPECT_EQ(LineWidthOf[11], 2);
    EXPECT_EQ(LineWidthOf[13], 4);
    EXPECT_EQ(redraws, 1);

    // The table changes behind the hidden form. The boxes still show 2 and 4 on the next opening.
    LineWidthOf[13] = 9;  // not read again: the window is not loaded afresh
    script().expectModal(platform::onForm<Linewidth>([](Linewidth& f) {
        EXPECT_EQ(f.Text1(11).Text(), QStringLiteral("2"));
        EXPECT_EQ(f.Text1(13).Text(), QStringLiteral("4"));
        f.Text1(13).setText(QStringLiteral("7"));
        closeBox(f);  // typed but not applied: lost
    }));
    linewidth().ShowModal();
    EXPECT_FALSE(linewidthForm().isLoaded());
    // The close box unloads the form and discards the typed 7, so the table keeps 9.
    EXPECT_EQ(LineWidthOf[13], 9);

    script().expectModal(platform::onForm<Linewidth>([](Linewidth& f) {
        // After unloading, the form reads the table again and shows 9.
        EXPECT_EQ(f.Text1(13).Text(), QStringLiteral("9")) << "loaded afresh from the table";
        closeBox(f);
    }));
    linewidth().ShowModal();
}

TEST_F(ViewDialogs, LineWidthsReachTheirFileOnlyThroughTheSiteSave)
{
    shownPlot();
    script().expectModal(platform::onForm<Linewidth>([](Linewidth& f) {
        f.Text1(10).setText(QStringLiteral("6"));
        click(f.Command1);
    }));
    linewidth().ShowModal();
    // As with colours, only the site save writes the widths file.
    EXPECT_FALSE(QFileInfo::exists(SiteFolder + QStringLiteral("LINEWID.JKN")));
    ASSERT_FALSE(SaveLineWidths().failed());
    const QStringList lines = fileLines(QStringLiteral("LINEWID.JKN"));
    // The file has one line per colour 0 to 14, so line index equals colour. Colour 10 holds 6 and
    // colour 8 keeps 1.
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[10], QStringLiteral("6"));
    EXPECT_EQ(lines[8], QStringLiteral("1"));
}

// ------------------------------------------------------------------ ZnoHani

TEST_F(ViewDialogs, NumberRangesAreKeptWithinTheirBoundsOnOpeningAndClosing)
{
    Plot& w = shownPlot();
    // Out-of-range values in the plot's boxes are clamped when the dialog opens: 0 becomes 1 and
    // 1000000 becomes 999999.
    w.Text2.setText(QStringLiteral("0"));
    w.Text16.setText(QStringLiteral("1000000"));
    // The dialog's Text1 to Text4 map to the plot's Text2, Text5, Text15 and Text16.
    script().expectModal(platform::onForm<ZnoHani>([](ZnoHani& f) {
        EXPECT_EQ(f.Text1.Text(), QStringLiteral("1"));
        EXPECT_EQ(f.Text2.Text(), QStringLiteral("10000"));
        EXPECT_EQ(f.Text4.Text(), QStringLiteral("999999"));
        EXPECT_FALSE(f.Command1.TabStop());
        // The entries 0 and "abc" both end as 1, 1000000 ends as 999999, and "12.5" is copied
        // unchanged.
        f.Text1.setText(QStringLiteral("0"));
        f.Text2.setText(QStringLiteral("abc"));
        f.Text3.setText(QStringLiteral("12.5"));
        f.Text4.setText(QStringLiteral("1000000"));
        click(f.Command1);  // ＯＫ
    }), QStringLiteral("座標範囲"));
    znoHani().ShowModal();
    EXPECT_EQ(w.Text2.Text(), QStringLiteral("1"));
    EXPECT_EQ(w.Text5.Text(), QStringLiteral("1"));
    EXPECT_EQ(w.Text15.Text(), QStringLiteral("12.5")) << "copied as text, not rounded";
    EXPECT_EQ(w.Text16.Text(), QStringLiteral("999999"));
    // ＯＫ applies, redraws once and unloads the dialog.
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(znoHaniForm().isLoaded());
}

TEST_F(ViewDialogs, ResetRedrawsAtOnceAndTheCloseBoxAppliesToo)
{
    Plot& w = shownPlot();
    w.Text2.setText(QStringLiteral("50"));
    w.Text15.setText(QStringLiteral("70"));
    script().expectModal(platform::onForm<ZnoHani>([&w](ZnoHani& f) {
        // 初期化 writes the defaults 1, 10000, 10001 and 500000 into the plot at once and redraws,
        // while the dialog stays open with the same values.
        click(f.Command2);  // 初期化
        EXPECT_EQ(w.Text2.Text(), QStringLiteral("1"));
        EXPECT_EQ(w.Text5.Text(), QStringLiteral("10000"));
        EXPECT_EQ(w.Text15.Text(), QStringLiteral("10001"));
        EXPECT_EQ(w.Text16.Text(), QStringLiteral("500000"));
        EXPECT_EQ(f.Text3.Text(), QStringLiteral("10001"));
        EXPECT_TRUE(f.Visible());
        // The close box also applies, so the typed 200 reaches the plot's Text15 with a second
        // redraw.
        f.Text3.setText(QStringLiteral("200"));
        closeBox(f);
    }));
    znoHani().ShowModal();
    EXPECT_EQ(w.Text15.Text(), QStringLiteral("200"));
    EXPECT_EQ(redraws, 2) << "初期化 and the closing";
}

TEST_F(ViewDialogs, AnEmptyFirstRangeLeavesOnlyTheSecondRangeDrawn)
{
    addCoordinate(150, QStringLiteral("A"), 10.0, -20.0);
    addCoordinate(250, QStringLiteral("B"), -10.0, 20.0);
    Plot& w = shownPlot();
    // Numbered markers (red circles of 70 twips) without labels.
    w.Check17.setValue(0);
    w.Check1.setValue(1);
    // The helper counts red samples in a square one unit to each side of a point, every 0.05
    // units, so a marker is found even if it is not centred exactly on the point.
    const auto ink = [](double px, double py) {
        int n = 0;
        for (double dx = -1.0; dx <= 1.0; dx += 0.05)
            for (double dy = -1.0; dy <= 1.0; dy += 0.05)
                n += colorAt(px + dx, py + dy) == platform::QBColor(12) ? 1 : 0;
        return n;
    };
    ASSERT_GT(ink(10.0, -20.0), 0);
    ASSERT_GT(ink(-10.0, 20.0), 0);
    script().expectModal(platform::onForm<ZnoHani>([](ZnoHani& f) {
        // The first range runs from 300 down to 200, so it holds no number. The second range holds
        // only 250.
        f.Text1.setText(QStringLiteral("300"));
        f.Text2.setText(QStringLiteral("200"));
        f.Text3.setText(QStringLiteral("250"));
        f.Text4.setText(QStringLiteral("250"));
        click(f.Command1);
    }));
    znoHani().ShowModal();
    EXPECT_EQ(ink(10.0, -20.0), 0) << "150 lies in neither range";
    EXPECT_GT(ink(-10.0, 20.0), 0) << "250 lies in the second";
}

// ---------------------------------------------------------------- colour picker

struct PickRow {
    const char* name;
    int preset;
    int clicked;  // -1: no click
    bool closeBox;
    int result;
};

TEST_F(ViewDialogs, TheColourPickerReturnsTheSelectedSwatchOnEveryWayOfClosing)
{
    // Swatch 1 is black, so preset 1 ticks swatch 1 and returns 0. Presets 5 and 7 have no swatch,
    // so none is ticked and the preset stays unless a swatch is clicked.
    const std::vector<PickRow> rows = {
        {"preset 12 kept", 12, -1, false, 12},
        {"black swatch", 12, 1, false, 0},
        {"preset navy gives black", 1, -1, false, 0},
        {"preset 0 kept", 0, -1, true, 0},
        {"pick by close box", 3, 13, true, 13},
        {"preset without swatch kept", 5, -1, false, 5},
        {"preset without swatch, then a pick", 7, 9, true, 9},
    };
    shownPlot();
    for (const PickRow& row : rows) {
        SCOPED_TRACE(row.name);
        ColorPick = static_cast<std::uint8_t>(row.preset);
        script().expectModal(platform::onForm<Color>([&row](Color& f) {
            // Preset 0 ticks the hidden button 0 rather than the black swatch.
            if (row.preset == 0) {
                EXPECT_TRUE(f.Option14(0).Value());
            }
            // Exactly the swatch equal to the preset is ticked; for 0, 5 and 7 none of these is.
            for (int i : {1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14})
                EXPECT_EQ(f.Option14(i).Value(), i == row.preset) << i;
            if (row.clicked >= 0)
                click(f.Option14(row.clicked));
            if (row.closeBox)
                closeBox(f);
            else
                click(f.Command1);
        }), QStringLiteral("色"));
        colorPicker().ShowModal();
        // Both OK and the close box return the selected swatch and unload the form.
        EXPECT_EQ(ColorPick, row.result);
        EXPECT_FALSE(colorForm().isLoaded());
    }
}

TEST_F(ViewDialogs, TheParcelModeEditsTheParcelColour)
{
    shownPlot();
    // With ColorPick at 99, the picker reads and writes KakuchiColor and leaves ColorPick at 99.
    ColorPick = 99;
    KakuchiColor = 8;
    script().expectModal(platform::onForm<Color>([](Color& f) {
        EXPECT_TRUE(f.Option14(8).Value());
        // Swatch 1 is black, so the parcel colour becomes 0.
        click(f.Option14(1));
        click(f.Command1);
    }));
    colorPicker().ShowModal();
    EXPECT_EQ(ColorPick, 99);
    EXPECT_EQ(KakuchiColor, 0);

    script().expectModal(platform::onForm<Color>([](Color& f) {
        EXPECT_TRUE(f.Option14(0).Value()) << "colour 0 preselects the hidden button";
        click(f.Option14(11));
        closeBox(f);
    }));
    colorPicker().ShowModal();
    EXPECT_EQ(KakuchiColor, 11);
    EXPECT_EQ(redraws, 0) << "the picker leaves the redraw to its opener";
}

// The hidden button 0 is neither visible nor enabled. Colours 5, 7 and 15 have no swatch, and OK
// without a click keeps the preset 2.
TEST_F(ViewDialogs, TheColourPickerShowsItsSwatches)
{
    shownPlot();
    ColorPick = 2;
    script().expectModal(platform::onForm<Color>([](Color& f) {
        EXPECT_EQ(f.Option14(1).Caption(), QStringLiteral("黒"));
        EXPECT_EQ(f.Option14(1).BackColor(), platform::QBColor(0));
        EXPECT_EQ(f.Option14(14).BackColor(), platform::QBColor(14));
        EXPECT_FALSE(f.Option14(0).Visible());
        EXPECT_FALSE(f.Option14(0).Enabled());
        EXPECT_FALSE(f.Option14.exists(5) || f.Option14.exists(7) || f.Option14.exists(15));
        EXPECT_FALSE(f.Option14(6).TabStop());
        click(f.Command1);
    }));
    colorPicker().ShowModal();
    EXPECT_EQ(ColorPick, 2);
}

}  // namespace
}  // namespace tavelcor::viewtest

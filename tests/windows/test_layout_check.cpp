// SPDX-License-Identifier: LicenseRef-Tavelcor
// The layout check finds what a user would see cut or covered, and only that.
#include "layout_check.h"

#include "platform/gui/forms/forms.h"

#include <gtest/gtest.h>

namespace {

// One control of each kind that layoutFaults measures, placed so that none of them draws a fault;
// each test then changes one thing and expects exactly the fault that change causes.
class SampleWindow : public platform::Form {
public:
    // The members below are built before this body runs, so every control already exists when it
    // is captioned and moved.
    SampleWindow() : platform::Form(QStringLiteral("Sample"))
    {
        // Move, setClientSize and the size setters take twips, about 15 to a pixel (650 twips is
        // 43 pixels), so the client is about 400 by 267 pixels.
        setClientSize(6000.0, 4000.0);
        Frame1.setCaption(QStringLiteral("右クリック動作"));
        Frame1.Move(100.0, 100.0, 3000.0, 1500.0);
        Option1.setCaption(QStringLiteral("画地"));
        // Option1's place is in Frame1's own twips: top 300 keeps it under the strip that
        // frameCaptionRect reserves for the frame's caption, and 100 to 1100 keeps it well inside
        // the frame's 3000.
        Option1.Move(100.0, 300.0, 1000.0, 300.0);
        Label1.setCaption(QStringLiteral("方向角表示"));
        // Label1 starts at 3300, right of Frame1's right edge at 3100, so the two never overlap;
        // its bottom at 370 stays above Command1's top at 600.
        Label1.Move(3300.0, 100.0, 1600.0, 270.0);
        // The caption holds no "&", so shownLines draws it as given.
        Command1.setCaption(QStringLiteral("全　体"));
        Command1.Move(3300.0, 600.0, 1200.0, 400.0);
        // Text1 has no caption; only textRoom checks it, and 330 twips leave room for one line of
        // its font.
        Text1.Move(3300.0, 1200.0, 1200.0, 330.0);
    }

    platform::Frame Frame1{*this, QStringLiteral("Frame1")};
    // Option1 takes Frame1 as its container, so it must be declared after Frame1, which is built
    // first.
    platform::OptionButton Option1{Frame1, QStringLiteral("Option1")};
    platform::Label Label1{*this, QStringLiteral("Label1")};
    platform::CommandButton Command1{*this, QStringLiteral("Command1")};
    platform::TextBox Text1{*this, QStringLiteral("Text1")};
    // Check1 starts with no element; a test adds one with its own index.
    platform::ControlArray<platform::CheckBox> Check1{QStringLiteral("Check1")};
};

class LayoutCheck : public ::testing::Test {
protected:
    // gtest builds the fixture, and so the window, before SetUp; the substitutions are still in
    // place before the first layoutFaults call, where the fonts are measured.
    void SetUp() override { platform::installFontSubstitutions(); }
    SampleWindow window;
};

TEST_F(LayoutCheck, AWindowThatReadsWellHasNoFaults)
{
    // The sample as built is the baseline that the other tests change.
    EXPECT_EQ(layout_check::layoutFaults(window), QStringList());
}

TEST_F(LayoutCheck, FindsACaptionCutByItsControl)
{
    // Six letters of 12 pixels in a label 650 twips (43 pixels) wide: "ナンバー".
    window.Label1.setCaption(QStringLiteral("ナンバー表示"));
    window.Label1.setWidth(650.0);
    const QStringList faults = layout_check::layoutFaults(window);
    ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("Label1: caption \"ナンバー表示\""))) << faults[0].toStdString();
}

TEST_F(LayoutCheck, MeasuresWithTheControlsOwnFont)
{
    // captionInk measures with the widget's own font, so the larger size alone pushes the caption
    // past the button's contents, as the default size does not.
    window.Command1.setFontSize(24.0);
    const QStringList faults = layout_check::layoutFaults(window);
    ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("Command1: caption"))) << faults[0].toStdString();
}

TEST_F(LayoutCheck, FindsTheIndicatorsRoomInACheckBox)
{
    // The text alone would fit in 40 pixels; with the box in front it does not.
    platform::CheckBox& box = window.Check1.add(3, window);
    box.setCaption(QStringLiteral("赤"));
    // Placed below Text1 (1200 to 1530) so only the cut caption is reported; index 3 gives the
    // name Check1(3) through controlName.
    box.Move(3300.0, 2000.0, 400.0, 250.0);
    const QStringList faults = layout_check::layoutFaults(window);
    ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("Check1(3): caption \"赤\""))) << faults[0].toStdString();
}

TEST_F(LayoutCheck, FindsATextBoxTooLowForItsLine)
{
    // 200 twips is about 13 pixels; the room is the frame's contents less a pixel above and below,
    // which falls short of the font's height.
    window.Text1.setHeight(200.0);
    const QStringList faults = layout_check::layoutFaults(window);
    ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("Text1: a line of text"))) << faults[0].toStdString();
}

TEST_F(LayoutCheck, FindsOverlapsUnlessStackedOnPurpose)
{
    // Command1 now spans 200 to 600 and Label1 100 to 370. The caption-room check stays quiet:
    // Command1 draws its own box, and Command1's extent meets Label1's own geometry, so only the
    // overlap is left.
    window.Command1.setTop(200.0);  // now over the lower part of Label1
    const QStringList faults = layout_check::layoutFaults(window);
    ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
    // Label1 comes first because pairs are reported in the order the form lists its controls.
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("Label1 ("))) << faults[0].toStdString();
    EXPECT_TRUE(faults[0].endsWith(QStringLiteral("overlap"))) << faults[0].toStdString();

    // The pair is given in the reverse order; stackedOnPurpose matches either order.
    EXPECT_EQ(layout_check::layoutFaults(window, {{QStringLiteral("Command1"), QStringLiteral("Label1")}}),
              QStringList());
}

TEST_F(LayoutCheck, FindsControlsOverTheFramesCaptionOrPastItsEdge)
{
    // At the frame's top, Option1's left edge of about 7 pixels lies inside the caption strip,
    // which starts 6 pixels in.
    window.Option1.setTop(0.0);
    QStringList faults = layout_check::layoutFaults(window);
    ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults[0].contains(QStringLiteral("covers the caption of Frame1"))) << faults[0].toStdString();

    // Its letters then reach the frame's edge too.
    window.Option1.Move(2500.0, 300.0);
    faults = layout_check::layoutFaults(window);
    ASSERT_EQ(faults.size(), 2) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults[0].contains(QStringLiteral("runs out of Frame1"))) << faults[0].toStdString();
    EXPECT_TRUE(faults[1].contains(QStringLiteral("to the edge of its container"))) << faults[1].toStdString();
}

// A right-aligned label ends its letters at its right edge: a neighbour one
// pixel further on touches them, one ten pixels further on does not.
TEST_F(LayoutCheck, FindsACaptionWithoutRoomBeforeItsNeighbour)
{
    window.Label1.setAlignment(1);
    // Label1's twips per pixel, so gaps given in pixels become twips for Move.
    const double pixel = window.Label1.Width() / window.Label1.widget()->width();
    const struct {
        double gapPixels;
        bool fault;
    } cases[] = {{1.0, true}, {2.0, true}, {10.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gapPixels);
        // The same top as Label1, so the button stands beside the letters, not over them.
        window.Command1.Move(window.Label1.Left() + window.Label1.Width() + c.gapPixels * pixel,
                             window.Label1.Top(), 600.0, 400.0);
        const QStringList faults = layout_check::layoutFaults(window);
        // The no-fault case also proves that moving the button brought no other fault.
        if (!c.fault) {
            EXPECT_EQ(faults, QStringList());
            continue;
        }
        ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
        EXPECT_TRUE(faults[0].startsWith(QStringLiteral("Label1: caption \"方向角表示\""))) << faults[0].toStdString();
        EXPECT_TRUE(faults[0].contains(QStringLiteral("px to Command1"))) << faults[0].toStdString();
    }
}

TEST_F(LayoutCheck, FindsACaptionWithoutRoomBeforeTheEdgeOfItsFrame)
{
    // An option's letters run to the frame's right edge.
    window.Option1.setCaption(QStringLiteral("画地画地画地画地画地画地画地画地"));
    // Starting at left 100, a width of 2900 reaches the frame's full 3000, so the letters end at
    // its edge. The caption may be cut as well, hence a filter instead of an exact count.
    window.Option1.Move(100.0, 300.0, 2900.0, 300.0);
    const QStringList faults = layout_check::layoutFaults(window);
    ASSERT_FALSE(faults.isEmpty());
    EXPECT_TRUE(faults.filter(QStringLiteral("to the edge of its container")).size() == 1)
        << faults.join(u'\n').toStdString();
}

TEST_F(LayoutCheck, IgnoresWhatIsNotShown)
{
    window.Command1.setTop(200.0);
    // Hidden controls are skipped before any check, so the overlap with Label1 counts for nothing.
    window.Command1.setVisible(false);
    window.Option1.setCaption(QStringLiteral("とても長い選択肢の名前です"));
    // isShown walks up the containers, so Option1 inside the hidden Frame1 is skipped along with
    // its long caption.
    window.Frame1.setVisible(false);
    EXPECT_EQ(layout_check::layoutFaults(window), QStringList());
}

}  // namespace

// SPDX-License-Identifier: LicenseRef-Tavelcor
// The coordinate key-in window XYIN, opened with "SIMA編集" and typed into
// as a user does.
#include "edit_dialogs_fixture.h"

#include "main/core/edit/coordinate_keyin.h"
#include "main/core/site/site_messages.h"
#include "main/core/state/site_tables.h"
#include "main/gui/edit/xyin.h"

#include <vector>

namespace tavelcor::edittest {
namespace {

// 500000 is the highest number allowed and 1 the lowest.
const QString kAboveRange = QStringLiteral("登録番号は５０万番以内です");
const QString kBelowRange = QStringLiteral("登録番号は１番以上です");

class KeyInWindow : public EditDialogs {
protected:
    void SetUp() override
    {
        EditDialogs::SetUp();
        // Set before addCoordinate, so max(120, 5) leaves the highest number at 120 and 新 offers
        // 121.
        ZahyoMax = 120;
        addCoordinate(5, QStringLiteral("P1"), 100.125, 200.5, 3.25);
    }

    // Presses "SIMA編集" on the shown main window, as the right-click option
    // MENU表示 lets the user do.
    XYIN& open()
    {
        Plot& w = shownPlot();
        w.Command85.setVisible(true);
        click(w.Command85);
        XYIN& f = xyin();
        // The window is activated so the focus checks in the tests hold.
        activate(f);
        return f;
    }

    static void addCoordinate(int n, const QString& name, double x, double y, double h)
    {
        // The helper stores the point relative to the origin; the height is set separately.
        viewtest::addCoordinate(n, name, x - kOriginX, y - kOriginY);
        ZahyoH[n] = h;
        ZahyoMax = std::max(ZahyoMax, n);
    }

    // Types into the number field and leaves it for the name field.
    static void typeNumber(XYIN& f, const QString& text)
    {
        typeInto(f.Text1, text);
        // Leaving the number field triggers its check, which the processed events then run.
        f.Text2.SetFocus();
        QCoreApplication::processEvents();
    }

    // Everything stored under number n.
    static QStringList entry(int n)
    {
        // 'g' with 17 digits prints each stored double exactly, without padding, so 200.5 reads
        // "200.5" and 100.12345 stays distinct from 100.123.
        return {ZahyoName[n], QString::number(ZahyoX[n], 'g', 17), QString::number(ZahyoY[n], 'g', 17),
                QString::number(ZahyoH[n], 'g', 17)};
    }
};

TEST_F(KeyInWindow, OpensAboveTheOtherWindowsAtTheMainWindowsTopRight)
{
    XYIN& f = open();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), QStringLiteral("SIMA XYZ IN"));
    EXPECT_TRUE(f.TopMost());
    const Plot& w = plot();
    // The offsets here are 400, not the 100 used by the move window.
    EXPECT_NEAR(f.Top(), w.Top() + 400.0, 15.0);
    EXPECT_NEAR(f.Left(), w.Left() + w.Width() - f.Width() - 400.0, 15.0);
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("1"));
    EXPECT_EQ(f.Text3.Text(), QStringLiteral("0"));
    EXPECT_EQ(f.Text5.Text(), QStringLiteral("0"));
}

TEST_F(KeyInWindow, NewNumberIsStoredWithoutAQuestionAndRedrawn)
{
    XYIN& f = open();
    // 新 offers the number after the highest in use: 120 + 1.
    click(f.Command3);
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("121"));
    f.Text2.setText(QStringLiteral("K121"));
    f.Text3.setText(QStringLiteral("10012.5"));
    f.Text4.setText(QStringLiteral("19990"));
    f.Text5.setText(QStringLiteral("4.75"));
    redraws = 0;
    click(f.Command1);
    EXPECT_EQ(ZahyoName[121], QStringLiteral("K121"));
    EXPECT_DOUBLE_EQ(ZahyoX[121], 10012.5);
    // The typed value stays in ZahyoX, while PX and PY hold it less the origin: 10012.5 gives 12.5
    // and 19990 gives -10.
    EXPECT_DOUBLE_EQ(ZahyoPX[121], 12.5);
    EXPECT_DOUBLE_EQ(ZahyoPY[121], -10.0);
    EXPECT_DOUBLE_EQ(ZahyoH[121], 4.75);
    EXPECT_EQ(ZahyoMax, 121);
    EXPECT_EQ(ZahyoDirty, 1);
    EXPECT_EQ(redraws, 1);
    // The focus returns to the number field, ready for the next entry.
    EXPECT_TRUE(f.Text1.hasFocus());
}

// A name ZAHYO.SIM cannot keep is said, naming its characters; nothing is
// stored, and the window keeps the fields as typed.
TEST_F(KeyInWindow, ANameTheFileCannotKeepIsSaidAndNothingIsStored)
{
    XYIN& f = open();
    click(f.Command3);
    f.Text2.setText(QStringLiteral(u"境界𠮷é"));
    f.Text3.setText(QStringLiteral("10012.5"));
    // Only 𠮷 and é are named, in the order typed; 境界 is kept.
    script().expectMessage(platform::MsgResult::Ok,
                           unsavableCharactersMessage({QStringLiteral(u"𠮷"), QStringLiteral(u"é")}));
    click(f.Command1);
    EXPECT_EQ(ZahyoMax, 120);
    EXPECT_FALSE(coordinateInUse(121)) << "the number stays free";
    EXPECT_EQ(ZahyoDirty, 0);
    EXPECT_EQ(f.Text2.Text(), QStringLiteral(u"境界𠮷é"));
    EXPECT_TRUE(f.Visible());
}

TEST_F(KeyInWindow, LeavingTheFieldWithANumberAboveTheTableSetsItBack)
{
    XYIN& f = open();
    script().expectMessage(platform::MsgResult::Ok, kAboveRange);
    typeNumber(f, QStringLiteral("600000"));
    // The number is set back to the highest in use, 120.
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("120"));
    EXPECT_EQ(script().records().back().buttons, platform::MsgButtons::OkOnly);
}

TEST_F(KeyInWindow, LeavingTheFieldLoadsAnEntryInUseAndKeepsTheFieldsForAFreeOne)
{
    XYIN& f = open();
    typeNumber(f, QStringLiteral("5"));
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("P1"));
    // Coordinates are shown three decimals wide in 11 characters, and the height in 8.
    EXPECT_EQ(f.Text3.Text(), QStringLiteral("    100.125"));
    EXPECT_EQ(f.Text4.Text(), QStringLiteral("    200.500"));
    EXPECT_EQ(f.Text5.Text(), QStringLiteral("   3.250"));
    typeNumber(f, QStringLiteral("77"));
    // A free number does not clear the fields left from entry 5.
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("P1")) << "a free number leaves the fields";
}

// ＯＫ on an entry as it stands asks nothing and stores nothing: the
// coordinates are not marked changed (a computed coordinate keeps its step,
// which the window's tests with the intersection show).
TEST_F(KeyInWindow, AnUnchangedEntryStoresNothingAndAsksNothing)
{
    XYIN& f = open();
    typeNumber(f, QStringLiteral("5"));
    click(f.Command1);
    EXPECT_EQ(ZahyoDirty, 0);
    EXPECT_EQ(entry(5), (QStringList{QStringLiteral("P1"), QStringLiteral("100.125"), QStringLiteral("200.5"),
                                     QStringLiteral("3.25")}));
    // Number 5 is below 120, so the highest number is not raised.
    EXPECT_EQ(ZahyoMax, 120) << "a number below the highest leaves it";
}

TEST_F(KeyInWindow, MoreThanThreeDecimalsAskBeforeOverwritingAndNoKeepsTheEntry)
{
    ZahyoX[5] = 100.12345;
    XYIN& f = open();
    typeNumber(f, QStringLiteral("5"));
    // The field shows 100.123, which differs from the stored 100.12345. Pressing ＯＫ therefore
    // counts as a change and asks before overwriting.
    EXPECT_EQ(f.Text3.Text(), QStringLiteral("    100.123"));
    const QString question = QStringLiteral("すでに5:P1が登録されています。上書きしますか？");
    script().expectMessage(platform::MsgResult::No, question);
    click(f.Command1);
    EXPECT_DOUBLE_EQ(ZahyoX[5], 100.12345);
    EXPECT_EQ(ZahyoDirty, 0);
    EXPECT_EQ(script().records().back().buttons, platform::MsgButtons::YesNo);
    script().expectMessage(platform::MsgResult::Yes, question);
    click(f.Command1);
    // Yes stores the three-decimal value that was shown.
    EXPECT_DOUBLE_EQ(ZahyoX[5], 100.123);
    EXPECT_EQ(ZahyoDirty, 1);
}

TEST_F(KeyInWindow, BlanksAroundTheNameAskNothingButAreStored)
{
    XYIN& f = open();
    typeNumber(f, QStringLiteral("5"));
    // Blanks around the name alone raise no question, but they are stored as typed.
    f.Text2.setText(QStringLiteral(" P1 "));
    click(f.Command1);
    EXPECT_EQ(ZahyoName[5], QStringLiteral(" P1 "));
}

// "ＯＫ" can be reached without leaving the number field: it checks the
// number again, and numbers outside 1..500000 change no table.
TEST_F(KeyInWindow, NumbersOutsideTheTableAreRefusedByOk)
{
    ZahyoMax = 500000;
    XYIN& f = open();
    click(f.Command3);
    // With the highest number at 500000, 新 offers 500001, which is out of range.
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("500001"));
    script().expectMessage(platform::MsgResult::Ok, kAboveRange);
    click(f.Command1);
    // "abc" draws the below-range message, just as 0 and -5 do.
    const std::vector<QString> below = {QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("abc")};
    for (const QString& text : below) {
        f.Text1.setText(text);
        script().expectMessage(platform::MsgResult::Ok, kBelowRange);
        click(f.Command1);
    }
    EXPECT_EQ(ZahyoDirty, 0);
    EXPECT_EQ(ZahyoMax, 500000);
    // Slot 0 still holds the free name, so the numbers read as 0 wrote nothing there.
    EXPECT_EQ(ZahyoName[0], freeZahyoName()) << "the scratch slot";
    EXPECT_EQ(redraws, 0);
}

TEST_F(KeyInWindow, APickOnThePlotFillsTheFieldsAndStoresNothing)
{
    XYIN& f = open();
    f.showPicked(5);
    // A picked number is shown with a leading blank.
    EXPECT_EQ(f.Text1.Text(), QStringLiteral(" 5"));
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("P1"));
    EXPECT_EQ(f.Text3.Text(), QStringLiteral("    100.125"));
    EXPECT_EQ(f.Text5.Text(), QStringLiteral("   3.250"));
    EXPECT_EQ(ZahyoDirty, 0);
}

TEST_F(KeyInWindow, TheNumberFieldSelectsItsTextOnFocus)
{
    XYIN& f = open();
    f.Text1.setText(QStringLiteral("123"));
    // Focus goes elsewhere first so the number field gets a fresh focus-in.
    f.Text2.SetFocus();
    f.Text1.SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Text1.SelLength(), 3);
}

TEST_F(KeyInWindow, TheCloseBoxUnloadsTheWindowAndItStartsAfreshAfterwards)
{
    XYIN& f = open();
    f.Text2.setText(QStringLiteral("Q"));
    // The close box unloads the form, so xyin() below loads a new one with an empty name and the
    // number 1.
    closeBox(f);
    EXPECT_FALSE(xyinForm().isLoaded());
    EXPECT_EQ(xyin().Text2.Text(), QString());
    EXPECT_EQ(xyin().Text1.Text(), QStringLiteral("1"));
}

}  // namespace
}  // namespace tavelcor::edittest

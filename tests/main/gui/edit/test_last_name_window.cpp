// SPDX-License-Identifier: LicenseRef-Tavelcor
// The last used names window LastName, opened with "P 最終" as a user does
// and worked through its controls while it is shown modally.
#include "edit_dialogs_fixture.h"

#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "main/gui/edit/last_name_form.h"
#include "main/gui/render/filters.h"

namespace tavelcor::edittest {
namespace {

// The caption the prompter matches when LastName is shown modally.
const QString kCaption = QStringLiteral("LastName");

// Stands in for the background settings window, which the dialog closes.
class BackgroundStandIn final : public platform::Form {
public:
    // Only the name "Haikei" is given. Activating LastName must unload a form of this name.
    BackgroundStandIn() : platform::Form(QStringLiteral("Haikei")) {}
};

platform::FormHolder<BackgroundStandIn>& backgroundStandIn()
{
    // The holder is a function-local static, so the test and the action inside the window share
    // one holder.
    static platform::FormHolder<BackgroundStandIn> holder;
    return holder;
}

class LastNameWindow : public EditDialogs {
protected:
    // Presses "P 最終" on the shown main window; `act` works the window.
    void open(std::function<void(LastName&)> act)
    {
        Plot& w = shownPlot();
        // Check12 is switched on first. The test with Check12 at 0 shows that no point takes part
        // while it is off.
        w.Check12.setValue(1);
        // The expectation comes before the click because Command42 shows LastName modally.
        script().expectModal(platform::onForm<LastName>(std::move(act)), kCaption);
        click(w.Command42);
    }
};

TEST_F(LastNameWindow, NoPointAtAllIsReported)
{
    open([](LastName& f) {
        EXPECT_EQ(f.Text1.Text(), QStringLiteral("ポイント未登録です"));
        click(f.Command2);
    });
    // The report with no points is the single notice. Command2 then unloads the window.
    EXPECT_FALSE(lastNameForm().isLoaded()) << "終　了 unloads the window";
    activate(plot());
    EXPECT_TRUE(plot().Picture1.hasFocus()) << "the plot has the focus back, not the button";
}

TEST_F(LastNameWindow, OneShownPointIsReportedAtTheMainWindowsTopRight)
{
    addPoint(QStringLiteral("12"), 1.0, 1.0);
    backgroundStandIn().instance();
    open([](LastName& f) {
        // The report joins its lines with \r\n: a header with the largest leading number, the
        // names, a blank line, and the closing line.
        EXPECT_EQ(f.Text1.Text(), QStringLiteral("先頭数字　最大＝12\r\n12\r\n\r\n終了しました"));
        const Plot& w = plot();
        EXPECT_NEAR(f.Top(), w.Top() + 100.0, 15.0);
        // The window's right edge is 100 twips inside the main window's right edge, and its top is
        // 100 twips below the main window's top, within one 15-twip pixel.
        EXPECT_NEAR(f.Left(), w.Left() + w.Width() - f.Width() - 100.0, 15.0);
        EXPECT_FALSE(backgroundStandIn().isLoaded()) << "activating the window closes the background settings";
        closeBox(f);
    });
    EXPECT_FALSE(lastNameForm().isLoaded());
}

TEST_F(LastNameWindow, TheMinusNoticeComesBeforeTheWindowShows)
{
    // addPoint returns the point's index in PointName, which is used to read the name after the
    // minus is removed.
    const int i = addPoint(QStringLiteral("-15"), 1.0, 1.0);
    // The notice is expected before opening because it is shown before the window. The report that
    // follows counts 15, not -15.
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("ポイント名称１ -15 の先頭マイナスを消しました"));
    open([](LastName& f) {
        EXPECT_TRUE(f.Text1.Text().startsWith(QStringLiteral("先頭数字　最大＝15\r\n")));
        click(f.Command2);
    });
    EXPECT_EQ(PointName[i], QStringLiteral("15"));
    // The first recorded prompt is the minus notice, and it carries an OK button only.
    EXPECT_EQ(script().records().front().buttons, platform::MsgButtons::OkOnly);
}

TEST_F(LastNameWindow, PointsOfAColourNotShownOrWithTheLayerOffTakeNoPart)
{
    addPoint(QStringLiteral("-12"), 1.0, 1.0);
    Plot& w = shownPlot();
    // With Check12 off, the point takes no part. The report is only the blank line and the closing
    // line, no notice is expected, and the name keeps its minus.
    w.Check12.setValue(0);
    script().expectModal(platform::onForm<LastName>([](LastName& f) {
        EXPECT_EQ(f.Text1.Text(), QStringLiteral("\r\n終了しました"));
        click(f.Command2);
    }));
    click(w.Command42);
    EXPECT_EQ(PointName[1], QStringLiteral("-12")) << "a hidden point keeps its minus";

    w.Check12.setValue(1);
    // This takes the colour index of Option13(1)'s fore colour, using 0 when QbIndex gives none.
    // Marking that colour as not shown must drop the point just as the layer switch did.
    const int colour = render::QbIndex(w.Option13(1).ForeColor()).value_or(0);
    PointColorShown[colour] = 0;
    script().expectModal(platform::onForm<LastName>([](LastName& f) {
        EXPECT_EQ(f.Text1.Text(), QStringLiteral("\r\n終了しました"));
        click(f.Command2);
    }));
    click(w.Command42);
}

TEST_F(LastNameWindow, ExtractionReplacesTheStarAndListsTheMatchingNames)
{
    addPoint(QStringLiteral("交1"), 1.0, 1.0);
    addPoint(QStringLiteral("A1"), 2.0, 1.0);
    addPoint(QStringLiteral("B交12"), 3.0, 1.0, 104);
    addPoint(QStringLiteral("交15"), 4.0, 1.0);
    open([](LastName& f) {
        // Typing "*1" and pressing Enter rewrites the field to "交1" and lists the names starting
        // with it: 交1 and 交15. A1 and B交12 are not listed.
        typeInto(f.Text2, QStringLiteral("*1"));
        EXPECT_TRUE(f.Command1.Default()) << "Enter in the search field runs the search";
        QTest::keyClick(f.Text2.widget(), Qt::Key_Return);
        // processEvents lets the Enter key press reach the default button Command1 before the
        // results are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Text2.Text(), QStringLiteral("交1"));
        EXPECT_EQ(f.Text1.Text(), QStringLiteral("交1\r\n交15\r\n"));
        click(f.Command2);
    });
}

TEST_F(LastNameWindow, AnEmptySearchTextKeepsTheReport)
{
    addPoint(QStringLiteral("7"), 1.0, 1.0);
    open([](LastName& f) {
        const QString report = f.Text1.Text();
        // With an empty search text, Command1 leaves the report exactly as it was.
        click(f.Command1);
        EXPECT_EQ(f.Text1.Text(), report);
        click(f.Command2);
    });
}

TEST_F(LastNameWindow, ThreeHundredMatchesListTwoHundredAndFiftyOneNames)
{
    // This adds 300 points named 交1 to 交300, all at y = 0.
    for (int n = 1; n <= 300; ++n)
        addPoint(QStringLiteral("交%1").arg(n), n, 0.0);
    open([](LastName& f) {
        f.Text2.setText(QStringLiteral("*"));
        click(f.Command1);
        const QStringList rows = f.Text1.Text().split(QStringLiteral("\r\n"));
        // There are 253 rows: 251 names in rows 0 to 250, then the too-many line and the stopped
        // line. The last line has no trailing \r\n, so the split adds no empty row.
        ASSERT_EQ(rows.size(), 253);
        EXPECT_EQ(rows[250], QStringLiteral("交251"));
        EXPECT_EQ(rows[251], QStringLiteral("候補が多すぎます"));
        EXPECT_EQ(rows[252], QStringLiteral("検索を中止しました"));
        click(f.Command2);
    });
}

}  // namespace
}  // namespace tavelcor::edittest

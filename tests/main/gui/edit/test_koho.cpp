// SPDX-License-Identifier: LicenseRef-Tavelcor
// The name-candidate window KOHO, opened by the point panel's "候補" and
// answered through the scripted prompter.
#include "edit_window_fixture.h"

#include "main/core/state/pointer_state.h"
#include "platform/gui/forms/modal_answer.h"

namespace tavelcor::edittest {
namespace {

// The caption the scripted prompter waits for when KOHO is shown modally. openCandidates pairs it
// with the action each test passes in.
const QString kCaption = QStringLiteral("名称候補");

// A stand-in for the background settings window: only its name matters.
class BackgroundWindow final : public platform::Form {
public:
    // Only the form name "Haikei" is given. The activation test checks that a form loaded through
    // this holder is gone while KOHO is shown.
    BackgroundWindow() : platform::Form(QStringLiteral("Haikei")) {}
};

platform::FormHolder<BackgroundWindow>& backgroundWindow()
{
    // The holder is a function-local static, so every call returns the same holder. A Show made by
    // the test is therefore what isLoaded sees inside the KOHO action.
    static platform::FormHolder<BackgroundWindow> holder;
    return holder;
}

class KohoWindow : public EditWindowTest {
protected:
    /// The main window with the point panel open.
    Plot& withPointPanel()
    {
        Plot& w = shownPlot();
        // The "候補" button Command48 lies on this panel, so Frame4 is made visible before a test
        // presses it.
        w.Frame4.setVisible(true);
        return w;
    }

    /// Opens KOHO with "候補"; `act` works it while it is shown.
    void openCandidates(Plot& w, std::function<void(Koho&)> act)
    {
        // The expectation is registered before the press because the press shows KOHO modally. The
        // prompter then runs `act` while the window is up and must already know the form and
        // caption.
        script().expectModal(platform::onForm<Koho>(std::move(act)), kCaption);
        press(w.Command48);
    }

    static QStringList rows(const Koho& form)
    {
        QStringList list;
        // Rows are read by index from 0 to ListCount()-1, so the list keeps the window's order.
        for (int k = 0; k < form.List1.ListCount(); ++k)
            list << form.List1.List(k);
        return list;
    }
};

// Points named 1, 2 and 3 with no stored candidates give "4", one past the last point name,
// followed by the last names in reverse. These also land in NameCandidates from index 1, with
// index 4 left empty.
TEST_F(KohoWindow, WithoutCandidatesItProposesAfterTheLastPoints)
{
    putPoint(1, QStringLiteral("1"), 0.0, 0.0);
    putPoint(2, QStringLiteral("2"), 0.0, 5.0);
    putPoint(3, QStringLiteral("3"), 0.0, 10.0);
    Plot& w = withPointPanel();
    QStringList shown;
    openCandidates(w, [&shown](Koho& f) {
        shown = rows(f);
        // The window is read before the cancel because cancelling unloads it, as the last check
        // shows.
        f.Command2.setValue(true);  // CANCEL
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2")}));
    EXPECT_EQ(NameCandidates[1], QStringLiteral("4"));
    EXPECT_EQ(NameCandidates[3], QStringLiteral("2"));
    EXPECT_TRUE(NameCandidates[4].isEmpty());
    EXPECT_FALSE(kohoForm().isLoaded());
}

// Entry 3 stays empty, so entry 4 ("hidden") is never listed: the list stops at the first empty
// entry.
TEST_F(KohoWindow, TheListShowsTheCandidatesUpToTheFirstEmptyEntry)
{
    NameCandidates[1] = QStringLiteral("A3");
    NameCandidates[2] = QStringLiteral("B6");
    NameCandidates[4] = QStringLiteral("hidden");
    // Because stored candidates exist, this point proposes nothing. The list holds only A3 and B6.
    putPoint(1, QStringLiteral("P9"), 0.0, 0.0);
    Plot& w = withPointPanel();
    QStringList shown;
    openCandidates(w, [&shown](Koho& f) {
        shown = rows(f);
        f.Command2.setValue(true);
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("A3"), QStringLiteral("B6")}));
}

TEST_F(KohoWindow, ARowClickedGoesIntoText6AndTheWindowStays)
{
    NameCandidates[1] = QStringLiteral("A3");
    NameCandidates[2] = QStringLiteral("B6");
    Plot& w = withPointPanel();
    QString afterClick;
    bool stillShown = false;
    openCandidates(w, [&](Koho& f) {
        // Selecting row 1 ("B6") writes it into the main window's Text6 at once, while KOHO stays
        // visible.
        f.List1.setListIndex(1);
        afterClick = plot().Text6.Text();
        stillShown = f.Visible();
        f.Command2.setValue(true);
    });
    EXPECT_EQ(afterClick, QStringLiteral("B6"));
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(w.Text6.Text(), QStringLiteral("B6")) << "CANCEL keeps what a click wrote";
}

TEST_F(KohoWindow, OkTakesTheChosenRowAndCloses)
{
    NameCandidates[1] = QStringLiteral("A3");
    NameCandidates[2] = QStringLiteral("B6");
    Plot& w = withPointPanel();
    openCandidates(w, [](Koho& f) {
        // Row 0 is "A3". OK (Command1) copies the chosen row into Text6 and unloads the window.
        f.List1.setListIndex(0);
        f.Command1.setValue(true);
    });
    EXPECT_EQ(w.Text6.Text(), QStringLiteral("A3"));
    EXPECT_FALSE(kohoForm().isLoaded());
}

TEST_F(KohoWindow, OkWithNoRowChosenEmptiesText6)
{
    NameCandidates[1] = QStringLiteral("A3");
    Plot& w = withPointPanel();
    // Text6 already holds a value. OK with no row chosen replaces it with an empty text rather
    // than keeping it.
    w.Text6.setText(QStringLiteral("P12"));
    openCandidates(w, [](Koho& f) { f.Command1.setValue(true); });
    EXPECT_TRUE(w.Text6.Text().isEmpty());
}

TEST_F(KohoWindow, EraseEmptiesTheListAndShowsItAgainSeededFromTheLastFivePoints)
{
    // This adds seven points, T1 to T7, at y = 3, 6, ..., 21.
    for (int i = 1; i <= 7; ++i)
        putPoint(i, QStringLiteral("T%1").arg(i), 0.0, 3.0 * i);
    NameCandidates[1] = QStringLiteral("A3");
    NameCandidates[2] = QStringLiteral("B6");
    Plot& w = withPointPanel();
    // Erase (Command3) ends the modal showing but shows KOHO again non-modally. The form is
    // therefore still loaded after openCandidates returns.
    openCandidates(w, [](Koho& f) { f.Command3.setValue(true); });
    Koho* again = kohoForm().ifLoaded();
    ASSERT_NE(again, nullptr) << "shown again, not modal";
    EXPECT_TRUE(again->Visible());
    // The stored A3 and B6 are gone. The reseeded list is T8 (one past T7) and then the last four
    // names, T7 to T4, which makes five entries with entry 6 empty.
    EXPECT_EQ(rows(*again), (QStringList{QStringLiteral("T8"), QStringLiteral("T7"), QStringLiteral("T6"),
                                         QStringLiteral("T5"), QStringLiteral("T4")}));
    EXPECT_EQ(NameCandidates[1], QStringLiteral("T8"));
    EXPECT_EQ(NameCandidates[5], QStringLiteral("T4"));
    EXPECT_TRUE(NameCandidates[6].isEmpty());
}

TEST_F(KohoWindow, ItStandsInsideTheMainWindowsTopRightCorner)
{
    NameCandidates[1] = QStringLiteral("A3");
    Plot& w = withPointPanel();
    double left = 0.0, top = 0.0, width = 0.0;
    // Geometry is read while the window is shown, since cancelling unloads it.
    openCandidates(w, [&](Koho& f) {
        left = f.Left();
        top = f.Top();
        width = f.Width();
        f.Command2.setValue(true);
    });
    // Within the pixel (15 twips) the window system places windows on.
    EXPECT_NEAR(top, w.Top() + 100.0, 15.0);
    // The right edge of KOHO sits 100 twips inside the main window's right edge, just as its top
    // sits 100 twips below the main window's top.
    EXPECT_NEAR(left + width, w.Left() + w.Width() - 100.0, 15.0);
}

TEST_F(KohoWindow, ItsActivationClosesTheBackgroundSettingsWindow)
{
    NameCandidates[1] = QStringLiteral("A3");
    Plot& w = withPointPanel();
    backgroundWindow().instance().Show();
    ASSERT_TRUE(backgroundWindow().isLoaded());
    // The flag starts true so the expectation fails if the action never runs.
    bool backgroundLoaded = true;
    openCandidates(w, [&backgroundLoaded](Koho& f) {
        backgroundLoaded = backgroundWindow().isLoaded();
        f.Command2.setValue(true);
    });
    EXPECT_FALSE(backgroundLoaded);
}

}  // namespace
}  // namespace tavelcor::edittest

// SPDX-License-Identifier: LicenseRef-Tavelcor
// Pop-up menus chosen through the prompter, and timers.
#include "forms_fixture.h"
#include "menu_bar_click.h"
#include "sample_form.h"

#include "platform/gui/forms/buttons.h"
#include "platform/gui/forms/control_array.h"
#include "platform/gui/forms/menu.h"
#include "platform/gui/forms/textbox.h"

#include <QAction>
#include <QMenuBar>

namespace formstest {
namespace {

// A form made only of menus, with popupme as the root. The constructor sets undo checked, move
// disabled and hidden invisible. The two Click handlers append the caption that was chosen.
class MenuForm : public platform::Form {
public:
    MenuForm() : platform::Form(QStringLiteral("RclickMenu"))
    {
        undo.setChecked(true);
        move.setEnabled(false);
        hidden.setVisible(false);
        add.Click = [this] { chosen.append(QStringLiteral("追加")); };
        undo.Click = [this] { chosen.append(QStringLiteral("UNDO")); };
    }

    // Each Menu takes its parent (the form or another menu), a name and a caption. The model test
    // shows popupme's children in declaration order: point, line, undo, hidden.
    platform::Menu popupme{*this, QStringLiteral("popupme"), QStringLiteral("popupmenu")};
    platform::Menu point{popupme, QStringLiteral("point"), QStringLiteral("ポイント")};
    platform::Menu add{point, QStringLiteral("add"), QStringLiteral("追加")};
    platform::Menu move{point, QStringLiteral("move"), QStringLiteral("移動")};
    platform::Menu line{popupme, QStringLiteral("line"), QStringLiteral("-")};
    platform::Menu undo{popupme, QStringLiteral("undo"), QStringLiteral("UNDO")};
    platform::Menu hidden{popupme, QStringLiteral("hidden"), QStringLiteral("隠し")};
    // Captions appended by the Click handlers, in the order chosen.
    QStringList chosen;
};

// Fixture for menu tests that need the prompter script and the shared sample form.
class Menus : public FormsTest {};

TEST_F(Menus, ModelMirrorsTheMenuTree)
{
    MenuForm f;
    const platform::MenuEntry model = f.popupme.model();
    // popupme has four children, counting the "-" entry and the invisible one. hidden stays in the
    // model with visible false.
    ASSERT_EQ(model.children.size(), 4u);
    EXPECT_EQ(model.children[0].caption, QStringLiteral("ポイント"));
    ASSERT_EQ(model.children[0].children.size(), 2u);
    EXPECT_FALSE(model.children[0].children[1].enabled);
    EXPECT_TRUE(model.children[2].checked);
    EXPECT_FALSE(model.children[3].visible);
    // itemAt follows a path of child indexes: {0,0} is add under point, while {0,2} is past
    // point's two children and gives null.
    EXPECT_EQ(f.popupme.itemAt({0, 0}), &f.add);
    EXPECT_EQ(f.popupme.itemAt({0, 2}), nullptr);
}

TEST_F(Menus, PopupMenuFiresTheChosenItemsClickBeforeReturning)
{
    MenuForm f;
    f.load();
    SampleForm& owner = sampleForm().instance();
    // One scripted answer per PopupMenu call, each given as a path of captions. std::nullopt makes
    // no choice, so chosen is unchanged after the third call.
    script()
        .expectPopupMenu(QStringList{QStringLiteral("ポイント"), QStringLiteral("追加")})
        .expectPopupMenu(QStringList{QStringLiteral("UNDO")})
        .expectPopupMenu(std::nullopt);
    // The menu belongs to f but is popped up from the sample form. PopupMenu returns only after
    // the chosen item's Click has run, so chosen is already filled here.
    owner.PopupMenu(f.popupme);
    EXPECT_EQ(f.chosen, QStringList{QStringLiteral("追加")});
    owner.PopupMenu(f.popupme);
    owner.PopupMenu(f.popupme);
    EXPECT_EQ(f.chosen, (QStringList{QStringLiteral("追加"), QStringLiteral("UNDO")}));
    // The first record lists the top-level captions joined by "|", leaving out the invisible
    // entry.
    EXPECT_EQ(script().records().at(0).text, QStringLiteral("ポイント|-|UNDO"));
}

TEST_F(Menus, MenuArrayDeliversTheIndexOfTheChosenItem)
{
    MenuForm f;
    f.load();
    // Members keep the indexes they were added with, 3 and 7, not their positions. Click receives
    // that index.
    platform::ControlArray<platform::Menu> colors{QStringLiteral("mnuColor")};
    colors.add(3, f.popupme).setCaption(QStringLiteral("赤"));
    colors.add(7, f.popupme).setCaption(QStringLiteral("青"));
    int chosen = -1;
    colors.Click = [&chosen](int index) { chosen = index; };
    // Choosing by caption picks the member added at index 7.
    script().expectPopupMenu(QStringList{QStringLiteral("青")});
    f.PopupMenu(f.popupme);
    EXPECT_EQ(chosen, 7);
}

// A window with a menu bar of commands, as the calculation report window
// has: the text box is placed before the bar is made, the button after.
class BarForm : public platform::Form {
public:
    BarForm() : platform::Form(QStringLiteral("BarForm"))
    {
        // Text1 is placed before setMenuBar and Command1 after it. The next test checks that both
        // keep their Top in the client area.
        Text1.Move(0.0, 0.0, 3000.0, 900.0);
        // The client size leaves the bar out: 4500 by 1500 in the form's units.
        setClientSize(4500.0, 1500.0);
        // Three bar items in this order. hidden is hidden afterwards but stays as the bar's third
        // action.
        setMenuBar({&print, &copy, &hidden});
        Command1.Move(120.0, 990.0, 1200.0, 375.0);
        hidden.setVisible(false);
        print.Click = [this] { chosen.append(QStringLiteral("print")); };
        copy.Click = [this] { chosen.append(QStringLiteral("copy")); };
        hidden.Click = [this] { chosen.append(QStringLiteral("hidden")); };
        // Records the y of the form's last MouseDown for the coordinate test.
        MouseDown = [this](int, int, double, double y) { pressedAt = y; };
    }

    platform::TextBox Text1{*this, QStringLiteral("Text1")};
    platform::CommandButton Command1{*this, QStringLiteral("Command1")};
    platform::Menu print{*this, QStringLiteral("p_out"), QStringLiteral("簡易印刷")};
    platform::Menu copy{*this, QStringLiteral("get_txt"), QStringLiteral("全てコピー")};
    platform::Menu hidden{*this, QStringLiteral("hidden"), QStringLiteral("隠し")};
    QStringList chosen;
    // Stays -1 until a MouseDown reaches the form.
    double pressedAt = -1.0;
};

// qobject_cast yields null when the form has no bar widget or the widget is no QMenuBar.
QMenuBar* barOf(const platform::Form& form)
{
    return qobject_cast<QMenuBar*>(form.menuBarWidget());
}

TEST_F(Menus, MenuBarLiesAboveTheClientAreaAndKeepsTheControlsInPlace)
{
    BarForm f;
    f.load();
    ASSERT_NE(barOf(f), nullptr);
    const double bar = f.menuBarHeight();
    EXPECT_GT(bar, 0.0);
    EXPECT_DOUBLE_EQ(f.ScaleWidth(), 4500.0);
    EXPECT_DOUBLE_EQ(f.ScaleHeight(), 1500.0) << "the client area does not count the bar";
    EXPECT_DOUBLE_EQ(f.Text1.Top(), 0.0) << "placed before the bar, kept in the client area";
    EXPECT_DOUBLE_EQ(f.Command1.Top(), 990.0);
    // In pixels the text box's y equals the bar height, so client y 0 maps to the first row below
    // the bar.
    EXPECT_EQ(f.Text1.widget()->y(), barOf(f)->height()) << "the text box starts below the bar";
    EXPECT_GE(f.Text1.widget()->y(), barOf(f)->geometry().bottom() + 1);
    const double outer = f.Height();
    // Growing the client by 1500 must grow the outer Height by about 1500. The tolerance of 15
    // allows for rounding to pixels.
    f.setClientSize(4500.0, 3000.0);
    EXPECT_DOUBLE_EQ(f.ScaleHeight(), 3000.0);
    EXPECT_NEAR(f.Height() - outer, 1500.0, 15.0) << "the outer height counts the bar once";
    EXPECT_EQ(barOf(f)->width(), f.window()->width()) << "the bar spans the window";
}

// Bar items fire Click in the order they are clicked.
TEST_F(Menus, ChoosingABarItemFiresItsClick)
{
    BarForm f;
    ASSERT_TRUE(showActive(f));
    clickMenuBarItem(f, QStringLiteral("全てコピー"));
    clickMenuBarItem(f, QStringLiteral("簡易印刷"));
    EXPECT_EQ(f.chosen, (QStringList{QStringLiteral("copy"), QStringLiteral("print")}));
}

// The QActions taken before the changes see the new caption and visibility, so the bar updates its
// actions in place.
TEST_F(Menus, BarItemsFollowTheirMenusCaptionEnabledAndVisible)
{
    BarForm f;
    ASSERT_TRUE(showActive(f));
    const QList<QAction*> actions = barOf(f)->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_FALSE(actions[2]->isVisible()) << "a hidden menu is not in the bar";
    f.copy.setCaption(QStringLiteral("コピー"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("コピー"));
    // A disabled item cannot be chosen, so the click logs nothing.
    f.print.setEnabled(false);
    clickMenuBarItem(f, QStringLiteral("簡易印刷"));
    EXPECT_TRUE(f.chosen.isEmpty()) << "a disabled item is not chosen";
    f.hidden.setVisible(true);
    EXPECT_TRUE(actions[2]->isVisible());
    clickMenuBarItem(f, QStringLiteral("隠し"));
    EXPECT_EQ(f.chosen, QStringList{QStringLiteral("hidden")});
}

// A click 80 pixels below the bar must give y 1200 (80 × 15): fifteen units per pixel, with no
// offset for the bar. x is 4000/15 = 266 pixels.
TEST_F(Menus, MousePositionsOfTheFormCountFromBelowTheBar)
{
    BarForm f;
    ASSERT_TRUE(showActive(f));
    const int barPixels = barOf(f)->height();
    QTest::mouseClick(f.window(), Qt::LeftButton, {}, QPoint(4000 / 15, barPixels + 80));
    EXPECT_NEAR(f.pressedAt, 80.0 * 15.0, 1.0);
}

// Timer tests on the shared sample form or on a form of their own.
class Timers : public FormsTest {};

TEST_F(Timers, RunsWhileEnabledWithAnIntervalAndLoaded)
{
    SampleForm& f = sampleForm().instance();
    EXPECT_EQ(f.Timer1.Interval(), 500);
    EXPECT_TRUE(f.Timer1.Enabled());
    // The sample form's Timer1 starts with Interval 500 and Enabled, and it runs once the form is
    // loaded, even while hidden.
    EXPECT_TRUE(f.Timer1.isRunning()) << "a loaded form's timer runs while hidden";
    f.Timer1.setEnabled(false);
    EXPECT_FALSE(f.Timer1.isRunning());
    f.Timer1.setEnabled(true);
    // Interval 0 is accepted but stops the timer, even though Enabled stays true.
    EXPECT_TRUE(f.Timer1.setInterval(0));
    EXPECT_FALSE(f.Timer1.isRunning());
    // 70000 and -1 are refused and leave the interval at 0.
    EXPECT_FALSE(f.Timer1.setInterval(70000));
    EXPECT_FALSE(f.Timer1.setInterval(-1));
    EXPECT_EQ(f.Timer1.Interval(), 0);
}

TEST_F(Timers, TickHandlerCanBeCalledDirectly)
{
    SampleForm& f = sampleForm().instance();
    f.log.clear();
    // Calling Timer() runs the handler at once, so the log is filled right after the call.
    f.Timer1.Timer();
    EXPECT_EQ(f.log, QStringList{QStringLiteral("Timer1_Timer")});
}

TEST_F(Timers, TicksReachTheHandler)
{
    SampleForm& f = sampleForm().instance();
    f.log.clear();
    ASSERT_TRUE(f.Timer1.setInterval(5));
    // With a 5 ms interval, the wait processes events for up to 2000 ms until two ticks are
    // logged.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f.log.count(QStringLiteral("Timer1_Timer")) >= 2; }, 2000));
}

TEST_F(Timers, UnloadStopsTheTimerForGood)
{
    // A form of its own, so that unloading it leaves the shared sample form alone.
    SampleForm standalone;
    standalone.load();
    ASSERT_TRUE(standalone.Timer1.setInterval(5));
    ASSERT_TRUE(platform::Unload(standalone));
    EXPECT_FALSE(standalone.Timer1.isRunning());
    // Enabling the timer after Unload does not restart it.
    standalone.Timer1.setEnabled(true);
    EXPECT_FALSE(standalone.Timer1.isRunning()) << "an unloaded form's timer stays stopped";
    standalone.log.clear();
    // 30 ms spans six 5 ms intervals, so any tick would have been logged.
    QTest::qWait(30);
    EXPECT_TRUE(standalone.log.isEmpty());
}

}  // namespace
}  // namespace formstest

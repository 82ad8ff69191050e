// SPDX-License-Identifier: LicenseRef-Tavelcor
// List and combo boxes: items, the chosen index and its Click, typed text and
// its Change; and scroll bars.
#include "sample_form.h"
#include "sample_form_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace formstest {
namespace {

// Fixture with nothing of its own. Tests that send real mouse or key events use shownForm(), tests
// that only call members use form(), and the sorted and item-data tests build their own
// SampleForm.
class Lists : public SampleFormTest {};

// A Click is logged only when the index really changes, and it carries the new index. Out-of-range
// indexes are refused and the choice is left alone.
TEST_F(Lists, ListIndexFromCodeFiresClickWhenItChanges)
{
    SampleForm& f = form();
    for (const char* item : {"A", "B", "C"})
        ASSERT_TRUE(f.List1.AddItem(QString::fromLatin1(item)));
    // A newly filled list has nothing chosen: index -1 and empty Text.
    EXPECT_EQ(f.List1.ListIndex(), -1);
    EXPECT_EQ(f.List1.Text(), QString());
    EXPECT_TRUE(f.List1.setListIndex(1));
    // The same index again is accepted but logs no second Click, as the log check at the end
    // shows.
    EXPECT_TRUE(f.List1.setListIndex(1));
    // With three items the valid indexes are -1 to 2, so 3 and -2 both return false and the index
    // stays at 1.
    EXPECT_FALSE(f.List1.setListIndex(3));
    EXPECT_FALSE(f.List1.setListIndex(-2));
    EXPECT_TRUE(f.List1.setListIndex(-1));
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("List1_Click 1"), QStringLiteral("List1_Click -1")}));
}

// Inserting and removing items shifts the chosen index so that it keeps pointing at the same item.
// None of this fires Click.
TEST_F(Lists, AddingAndRemovingKeepsTheChosenItem)
{
    SampleForm& f = form();
    for (const char* item : {"A", "B", "C"})
        f.List1.AddItem(QString::fromLatin1(item));
    f.List1.setListIndex(1);
    // Drops the Click 1 from setListIndex, so the final check sees only what the item changes log.
    f.log.clear();
    // Inserting at 0 pushes B from index 1 to index 2.
    ASSERT_TRUE(f.List1.AddItem(QStringLiteral("first"), 0));
    EXPECT_EQ(f.List1.ListIndex(), 2);
    EXPECT_EQ(f.List1.Text(), QStringLiteral("B"));
    // There are four items now, so position 9 is beyond the end and the insert fails.
    EXPECT_FALSE(f.List1.AddItem(QStringLiteral("far"), 9));
    // Removing "first" moves B back to index 1.
    ASSERT_TRUE(f.List1.RemoveItem(0));
    EXPECT_EQ(f.List1.ListIndex(), 1);
    // Index 1 is B, the chosen item itself.
    ASSERT_TRUE(f.List1.RemoveItem(1));
    EXPECT_EQ(f.List1.ListIndex(), -1) << "removing the chosen item leaves none chosen";
    // Only A and C are left, so index 5 is out of range.
    EXPECT_FALSE(f.List1.RemoveItem(5));
    EXPECT_EQ(f.List1.ListCount(), 2);
    EXPECT_EQ(f.List1.List(1), QStringLiteral("C"));
    // List() outside the range gives an empty string instead of failing.
    EXPECT_EQ(f.List1.List(7), QString());
    EXPECT_TRUE(f.log.isEmpty()) << "item changes fire nothing";
    // Clear empties the items and drops the choice.
    f.List1.Clear();
    EXPECT_EQ(f.List1.ListCount(), 0);
    EXPECT_EQ(f.List1.ListIndex(), -1);
}

// Every item is inserted at position 0, yet the sorted list ignores that position and orders the
// items by text without regard to case. Here b, added before B, stays ahead of it.
TEST_F(Lists, SortedListKeepsTextOrderIgnoringCase)
{
    // Uses its own SampleForm, not the fixture's.
    SampleForm f;
    f.List1.setSorted(true);
    for (const char* item : {"b", "C", "a", "B"})
        f.List1.AddItem(QString::fromLatin1(item), 0);
    QStringList items;
    for (int i = 0; i < f.List1.ListCount(); ++i)
        items.append(f.List1.List(i));
    EXPECT_EQ(items, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("C")}));
}

// A value set with setItemData stays attached to its item when other items are inserted before it.
TEST_F(Lists, ItemDataTravelsWithItsItem)
{
    SampleForm f;
    f.List1.AddItem(QStringLiteral("x"));
    f.List1.AddItem(QStringLiteral("y"));
    EXPECT_TRUE(f.List1.setItemData(1, 500000));
    // There are only two items, so index 2 is refused.
    EXPECT_FALSE(f.List1.setItemData(2, 1));
    // Inserting w at 0 moves y to index 2, together with its 500000.
    f.List1.AddItem(QStringLiteral("w"), 0);
    EXPECT_EQ(f.List1.ItemData(2), 500000);
    // A new item starts with data 0.
    EXPECT_EQ(f.List1.ItemData(0), 0);
}

TEST_F(Lists, UserChoosingAnItemFiresClick)
{
    SampleForm& f = shownForm();
    for (const char* item : {"A", "B", "C"})
        f.List1.AddItem(QString::fromLatin1(item));
    // Drives the wrapped QListWidget directly, the way a user would.
    auto* list = static_cast<QListWidget*>(f.List1.widget());
    // Clicks the centre of row 1's rectangle so that the hit lands on item 1.
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    // The Down key below then steps from item 1 to item 2, so Text ends as C.
    f.List1.SetFocus();
    QTest::keyClick(list, Qt::Key_Down);
    // The mouse choice and the key step each log one Click with the new index.
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("List1_Click 1"), QStringLiteral("List1_Click 2")}));
    EXPECT_EQ(f.List1.Text(), QStringLiteral("C"));
}

// Qt makes the first row current when an unchosen list gets the focus; that
// is no choice of the user's.
TEST_F(Lists, FocusAloneChoosesNoItem)
{
    SampleForm& f = shownForm();
    for (const char* item : {"A", "B", "C"})
        f.List1.AddItem(QString::fromLatin1(item));
    auto* list = static_cast<QListWidget*>(f.List1.widget());
    // Focus arrives first by Tab from Text1 and then by SetFocus. The checks below require that
    // neither of them counts as a choice.
    f.Text1.SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    f.List1.SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(f.List1.ListIndex(), -1);
    EXPECT_EQ(f.List1.Text(), QString());
    // Prints the whole log on failure to show which Click slipped through.
    EXPECT_TRUE(f.log.filter(QStringLiteral("List1_Click")).isEmpty()) << f.log.join(u'|').toStdString();

    // A real key press does choose an item. Whichever row Down lands on, Text must match that row
    // and exactly one Click is logged.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_NE(f.List1.ListIndex(), -1);
    EXPECT_EQ(f.List1.Text(), list->item(f.List1.ListIndex())->text());
    EXPECT_EQ(f.log.filter(QStringLiteral("List1_Click")).size(), 1);
}

TEST_F(Lists, ComboTextFromCodeFiresChangeAndTypingClearsTheChoice)
{
    SampleForm& f = shownForm();
    f.Combo1.AddItem(QStringLiteral("LBP"));
    f.Combo1.AddItem(QStringLiteral("PDF"));
    // Choosing item 1 from code logs Click 1 and sets Text to PDF.
    EXPECT_TRUE(f.Combo1.setListIndex(1));
    EXPECT_EQ(f.Combo1.Text(), QStringLiteral("PDF"));
    // In a typed-text combo, text that is no item is accepted. It logs Change once (the repeat
    // logs nothing) and drops the index to -1.
    EXPECT_TRUE(f.Combo1.setText(QStringLiteral("BITMAP")));
    EXPECT_TRUE(f.Combo1.setText(QStringLiteral("BITMAP")));
    EXPECT_EQ(f.Combo1.ListIndex(), -1);
    f.Combo1.SetFocus();
    auto* box = static_cast<QComboBox*>(f.Combo1.widget());
    // Selecting all makes the typed X replace BITMAP, so the log shows Change X rather than Change
    // BITMAPX.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("X"));
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("Combo1_Click 1"), QStringLiteral("Combo1_Change BITMAP"),
                                  QStringLiteral("Combo1_Change X")}));
}

// Starting with nothing chosen, the key step lands on item 0. The log shows only Click 0, with no
// Change, even though the shown text changes.
TEST_F(Lists, UserPickingAComboItemFiresClickNotChange)
{
    SampleForm& f = shownForm();
    f.Combo1.AddItem(QStringLiteral("LBP"));
    f.Combo1.AddItem(QStringLiteral("PDF"));
    auto* box = static_cast<QComboBox*>(f.Combo1.widget());
    f.Combo1.SetFocus();
    QTest::keyClick(box, Qt::Key_Down);  // steps to the next item, as picking it does
    EXPECT_EQ(f.log, QStringList{QStringLiteral("Combo1_Click 0")});
    EXPECT_EQ(f.Combo1.Text(), QStringLiteral("LBP"));
}

TEST_F(Lists, TypedTextComboReportsFocusAndKeysOnce)
{
    SampleForm& f = shownForm();
    f.Combo1.AddItem(QStringLiteral("LBP"));
    QStringList seen;
    f.Combo1.GotFocus = [&seen] { seen.append(QStringLiteral("GotFocus")); };
    // The key code is passed by reference. The expected log shows 81 and 90 for the letter keys,
    // and KeyPress gets the lowercase 113 and 122.
    f.Combo1.KeyDown = [&seen](int& code, int) { seen.append(QStringLiteral("KeyDown %1").arg(code)); };
    f.Combo1.KeyPress = [&seen](int& ascii) {
        seen.append(QStringLiteral("KeyPress %1").arg(ascii));
        // Setting ascii to 0 cancels the keystroke. The test only checks that each key is reported
        // once, not the text after q.
        if (ascii == 'q')
            ascii = 0;
    };
    ASSERT_TRUE(f.Combo1.SetFocus());
    // Keys go to whichever widget Qt reports as focused, the same path a real keystroke takes.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Q);
    QTest::keyClick(focused, Qt::Key_Z);
    QTest::keyClick(focused, Qt::Key_Down);
    // One GotFocus, then one KeyDown and KeyPress pair per letter. Down logs a KeyDown but no
    // KeyPress.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("GotFocus"), QStringLiteral("KeyDown 81"), QStringLiteral("KeyPress 113"),
                                 QStringLiteral("KeyDown 90"), QStringLiteral("KeyPress 122"),
                                 QStringLiteral("KeyDown 40")}));
    EXPECT_EQ(f.Combo1.Text(), QStringLiteral("LBP")) << "Down chose the item after the typed z";
}

TEST_F(Lists, ListOnlyComboTakesOnlyItsItems)
{
    SampleForm& f = form();
    f.Combo1.setStyle(platform::combo::DropdownList);
    f.Combo1.AddItem(QStringLiteral("A4"));
    f.Combo1.AddItem(QStringLiteral("A3"));
    // A list-only combo with nothing chosen shows empty Text.
    EXPECT_EQ(f.Combo1.Text(), QString());
    // setText picks the matching item, so it logs Click 1 and no Change. B5 is no item, so it is
    // refused and Text stays A3.
    EXPECT_TRUE(f.Combo1.setText(QStringLiteral("A3")));
    EXPECT_FALSE(f.Combo1.setText(QStringLiteral("B5")));
    EXPECT_EQ(f.Combo1.Text(), QStringLiteral("A3"));
    EXPECT_EQ(f.log, QStringList{QStringLiteral("Combo1_Click 1")});
    // Clear leaves no items and empty Text.
    f.Combo1.Clear();
    EXPECT_EQ(f.Combo1.ListCount(), 0);
    EXPECT_EQ(f.Combo1.Text(), QString());
}

// Setting the style of a typed-text combo again, or switching it to list-only
// and back, must not wire its typing twice: each typed key is one Change.
TEST_F(Lists, RestylingATypedTextComboKeepsOneChangePerKey)
{
    SampleForm& f = shownForm();
    // Goes back and forth across the styles and ends on a typed one, so wiring added more than
    // once would show up as doubled Change or MouseDown below.
    f.Combo1.setStyle(platform::combo::DropdownList);
    f.Combo1.setStyle(platform::combo::DropdownCombo);
    f.Combo1.setStyle(platform::combo::SimpleCombo);
    f.Combo1.setStyle(platform::combo::DropdownCombo);
    // A MouseDown on the editor must also arrive once per click, not once per restyle.
    int mouseDowns = 0;
    f.Combo1.MouseDown = [&mouseDowns](int, int, double, double) { ++mouseDowns; };
    auto* box = static_cast<QComboBox*>(f.Combo1.widget());
    ASSERT_NE(box->lineEdit(), nullptr);
    ASSERT_TRUE(f.Combo1.SetFocus());
    // Drops whatever the restyling and the focus logged, so only the typing is compared.
    f.log.clear();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("AB"));
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("Combo1_Change A"), QStringLiteral("Combo1_Change AB")}));
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(mouseDowns, 1);
}

TEST_F(Lists, ScrollBarValueStaysInItsRange)
{
    SampleForm& f = form();
    // Sets the range 5 to 15. The log is cleared afterwards, so any Change caused by setting the
    // range is not checked.
    f.HScroll1.setMin(5);
    f.HScroll1.setMax(15);
    f.log.clear();
    EXPECT_TRUE(f.HScroll1.setValue(12));
    // The repeat is accepted but logs nothing.
    EXPECT_TRUE(f.HScroll1.setValue(12));
    // 16 and 4 fall outside 5 to 15 and are refused without moving the value.
    EXPECT_FALSE(f.HScroll1.setValue(16));
    EXPECT_FALSE(f.HScroll1.setValue(4));
    EXPECT_EQ(f.HScroll1.Value(), 12);
    f.HScroll1.setMax(10);  // pulls the value in
    // The log shows Change 12 from setValue, then Change 10 from the clamp, and the Qt bar shows
    // 10 as well.
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("HScroll1_Change 12"), QStringLiteral("HScroll1_Change 10")}));
    EXPECT_EQ(static_cast<QScrollBar*>(f.HScroll1.widget())->value(), 10);
}

TEST_F(Lists, ScrollBarDragFiresScrollThenChangeAtTheEnd)
{
    SampleForm& f = shownForm();
    f.HScroll1.setMax(100);
    int scrolls = 0;
    f.HScroll1.Scroll = [&scrolls] { ++scrolls; };
    auto* bar = static_cast<QScrollBar*>(f.HScroll1.widget());
    // While the thumb is held down, each setSliderPosition fires Scroll but commits nothing, so
    // Value stays 0.
    bar->setSliderDown(true);
    bar->setSliderPosition(30);
    bar->setSliderPosition(40);
    EXPECT_EQ(scrolls, 2);
    EXPECT_TRUE(f.log.isEmpty()) << "no Change while the thumb is dragged";
    EXPECT_EQ(f.HScroll1.Value(), 0);
    // Releasing the thumb commits the last position, 40, with a single Change.
    bar->setSliderDown(false);
    EXPECT_EQ(f.log, QStringList{QStringLiteral("HScroll1_Change 40")});
    EXPECT_EQ(f.HScroll1.Value(), 40);
}

TEST_F(Lists, ScrollBarArrowsAndReversedRange)
{
    SampleForm& f = shownForm();
    // Min 15 pulls the value up from 0 to 15. Max 5 then makes the range reversed, and the bar is
    // drawn inverted.
    f.HScroll1.setMin(15);
    f.HScroll1.setMax(5);  // reversed: 15 at the left
    EXPECT_EQ(f.HScroll1.Value(), 15) << "pulled up to 15 by the new Min";
    EXPECT_TRUE(f.HScroll1.setValue(10));
    f.HScroll1.setSmallChange(1);
    f.log.clear();
    auto* bar = static_cast<QScrollBar*>(f.HScroll1.widget());
    // A single-step add from 10 with SmallChange 1 logs Change 11. In this reversed range the step
    // moves toward the Min of 15.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f.log, QStringList{QStringLiteral("HScroll1_Change 11")});
    EXPECT_TRUE(bar->invertedAppearance());
}

}  // namespace
}  // namespace formstest

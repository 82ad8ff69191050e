// SPDX-License-Identifier: LicenseRef-Tavelcor
// The text panel: its opener and end button, the commit of an edit with its
// history step, and the current colour's buttons 字 and 色.
#include "panels_fixture.h"

#include "main/core/site/site_messages.h"
#include "main/core/state/edit_history.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/undo_history.h"
#include "main/gui/edit/history_commands.h"
#include "main/gui/edit/text_panel.h"
#include "main/gui/render/color_picker.h"

namespace tavelcor::edittest {
namespace {

class TextPanel : public PanelsTest {
protected:
    /// The panel open on 編集 with text `item` picked and `typed` in Text8,
    /// as the plot's pick and the field's change handling leave it.
    void editing(int item, const QString& typed)
    {
        Plot& w = plot();
        Command33_Click(w);
        w.Option18.setValue(true);
        TxtEdit = item;
        w.Text8.setVisible(true);
        w.Text8.setText(typed);
        w.Command34.setCaption(QStringLiteral("確定"));
        w.Command34.setVisible(true);
    }
};

TEST_F(TextPanel, OpeningClearsTheEditAndHidesTheCommit)
{
    Plot& w = plot();
    TxtEdit = 4;
    TxtPick = 4;
    w.Command34.setVisible(true);
    w.Command34.setDefault(true);
    w.Option19.setValue(true);
    BackToAdd = 2;
    click(w.Command33);
    EXPECT_TRUE(onlyShown(w.Frame11));
    EXPECT_EQ(TxtEdit, 0);
    EXPECT_EQ(TxtPick, 0);
    EXPECT_FALSE(w.Command34.Visible());
    EXPECT_NE(w.defaultButton(), &w.Command34);
    EXPECT_TRUE(w.Option22.Value()) << "BackToAdd 2 returns from 削除";
    EXPECT_EQ(w.Label28.Caption(), QStringLiteral("文字追加"));
    EXPECT_EQ(TxtChanged, 1);
}

TEST_F(TextPanel, CommitCollapsesBlanksReplacesCommasAndShowsTheStoredText)
{
    const struct {
        QString typed;
        QString stored;
    } cases[] = {
        {QStringLiteral("a  b   c"), QStringLiteral("a b c")},
        {QStringLiteral("x,y"), QStringLiteral("x_y")},
    };
    for (const auto& c : cases) {
        const int i = addText(QStringLiteral("old"), 3);
        editing(i, c.typed);
        TxtColorCur = 12;
        const int top = UndoTop;
        click(plot().Command34);
        EXPECT_EQ(TxtString[i], c.stored);
        EXPECT_EQ(TxtColor[i], 12);
        EXPECT_EQ(plot().Text8.Text(), c.stored);
        EXPECT_FALSE(plot().Command34.Visible());
        ASSERT_EQ(UndoTop, top + 1) << "one record per commit";
        EXPECT_EQ(UndoPos, UndoTop);
        EXPECT_EQ(UndoKind[UndoTop], 34);
        EXPECT_EQ(UndoItem[UndoTop], i);
        EXPECT_EQ(UndoVal1[UndoTop], 3.0F);
        EXPECT_EQ(UndoVal2[UndoTop], 12.0F);
        EXPECT_EQ(UndoText(0, UndoTop), QStringLiteral("old"));
        EXPECT_EQ(UndoText(1, UndoTop), c.stored);
    }
}

// A text with characters the site's files cannot keep is said, naming
// them, and not stored: TEXT.DAT would hold "?" where the plot shows them.
// The field keeps the text and 確定 stays for the correction.
TEST_F(TextPanel, ACommitOfCharactersTheFilesCannotKeepIsSaidAndStoresNothing)
{
    const QString typed = QStringLiteral(u"NG_é_ẞ_𠮷_テスト");
    const int i = addText(QStringLiteral("old"), 3);
    editing(i, typed);
    script().expectMessage(platform::MsgResult::Ok,
                           unsavableCharactersMessage({QStringLiteral(u"é"), QStringLiteral(u"ẞ"),
                                                       QStringLiteral(u"𠮷")}));
    click(plot().Command34);
    EXPECT_EQ(TxtString[i], QStringLiteral("old"));
    EXPECT_EQ(UndoTop, 0);
    EXPECT_EQ(plot().Text8.Text(), typed);
    EXPECT_TRUE(plot().Command34.Visible());
    EXPECT_EQ(plot().Command34.Caption(), QStringLiteral("確定"));

    plot().Text8.setText(QStringLiteral(u"NG_e_SS_吉_テスト"));
    click(plot().Command34);
    EXPECT_EQ(TxtString[i], QStringLiteral(u"NG_e_SS_吉_テスト"));
    EXPECT_EQ(UndoTop, 1);
}

// A text too long for the site's files (its TEXT.DAT row would not read
// back) is said with the limit and not stored: the field keeps it as typed
// and 確定 stays for the shortened text.
TEST_F(TextPanel, ACommitOfATextTooLongForTheFilesIsSaidAndStoresNothing)
{
    // What is stored counts: the blank run is one blank by then.
    const QString typed = QString(kMaxTextBytes / 2 - 1, u'宅') + QStringLiteral("  a");
    const int i = addText(QStringLiteral("old"), 3);
    editing(i, typed + u'b');
    script().expectMessage(platform::MsgResult::Ok, textTooLongMessage(kMaxTextBytes + 1));
    click(plot().Command34);
    EXPECT_EQ(TxtString[i], QStringLiteral("old"));
    EXPECT_EQ(UndoTop, 0);
    EXPECT_EQ(plot().Text8.Text(), typed + u'b');
    EXPECT_TRUE(plot().Command34.Visible());
    EXPECT_EQ(plot().Command34.Caption(), QStringLiteral("確定"));

    plot().Text8.setText(typed);
    click(plot().Command34);
    EXPECT_EQ(TxtString[i], QString(kMaxTextBytes / 2 - 1, u'宅') + QStringLiteral(" a"));
    EXPECT_EQ(UndoTop, 1);
}

TEST_F(TextPanel, UndoOfTheCommitRestoresTextAndColour)
{
    const int i = addText(QStringLiteral("old"), 3);
    editing(i, QStringLiteral("new"));
    TxtColorCur = 12;
    Command34_Click(plot());
    ASSERT_EQ(TxtString[i], QStringLiteral("new"));
    Command60_Click(plot());
    EXPECT_EQ(TxtString[i], QStringLiteral("old"));
    EXPECT_EQ(TxtColor[i], 3);
}

TEST_F(TextPanel, ACommitWithoutChangeIsStillOneStep)
{
    const int i = addText(QStringLiteral("same"), 9);
    editing(i, QStringLiteral("same"));
    TxtColorCur = 9;
    Command34_Click(plot());
    ASSERT_EQ(UndoTop, 1);
    EXPECT_EQ(UndoKind[1], 34);
    Command60_Click(plot());
    EXPECT_EQ(UndoPos, 0) << "the undo took the step back";
    EXPECT_EQ(TxtString[i], QStringLiteral("same"));
    EXPECT_EQ(TxtColor[i], 9);
}

TEST_F(TextPanel, OutsideEditTheCommitButtonOnlyHidesItself)
{
    Plot& w = plot();
    const int i = addText(QStringLiteral("old"), 3);
    for (platform::OptionButton* option : {&w.Option22, &w.Option24, &w.Option19}) {
        editing(i, QStringLiteral("new"));
        option->setValue(true);
        Command34_Click(w);
        EXPECT_FALSE(w.Command34.Visible()) << option->Name().toStdString();
        EXPECT_EQ(TxtString[i], QStringLiteral("old"));
        EXPECT_EQ(UndoTop, 0);
    }
    // 編集 with another caption than "確定".
    editing(i, QStringLiteral("new"));
    w.Command34.setCaption(QStringLiteral("取消"));
    Command34_Click(w);
    EXPECT_FALSE(w.Command34.Visible());
    EXPECT_EQ(TxtString[i], QStringLiteral("old"));
    EXPECT_EQ(UndoTop, 0);
}

// Fault mended: 確定 with no text picked stored the typed text into entry 0
// (never drawn, never saved) with a step on item 0, which also ended the
// redo of the steps Undo had taken back. A text is picked, Undo takes back
// an earlier step and ends the pick, the user types a new text (確定 shows
// again) and presses 確定: nothing is stored, no step is written, the box
// keeps the text as typed, and Rdo still gives the undone step back.
TEST_F(TextPanel, ACommitWithNoTextPickedStoresNothingAndKeepsTheRedo)
{
    const int i = addText(QStringLiteral("site text"), 3);
    pushUndoRecord(UndoRecordFields(undo_kind::kTextAdded).values(0.0));
    const int later = addText(QStringLiteral("later"), 5, 40.0, 40.0);
    pushUndoRecord(UndoRecordFields(undo_kind::kTextAdded).values(1.0));
    editing(i, QStringLiteral("site text"));
    Command60_Click(plot());
    ASSERT_EQ(TxtCount, 1) << "Undo took the later text back";
    ASSERT_EQ(TxtEdit, 0) << "and ended the pick";
    const QString typed = QStringLiteral("new  text,1");
    plot().Text8.setText(typed);
    plot().Command34.setCaption(QStringLiteral("確定"));  // as typing in the box shows it
    plot().Command34.setVisible(true);
    click(plot().Command34);
    EXPECT_EQ(TxtString[0], QString()) << "entry 0 is no text";
    EXPECT_EQ(TxtString[i], QStringLiteral("site text"));
    EXPECT_EQ(UndoTop, 2) << "no step written";
    EXPECT_EQ(UndoPos, 1);
    EXPECT_EQ(UndoKind[2], undo_kind::kTextAdded) << "the undone step stays redoable";
    EXPECT_EQ(plot().Text8.Text(), typed) << "the box keeps the text as typed";
    Command61_Click(plot());
    EXPECT_EQ(TxtCount, 2);
    EXPECT_EQ(TxtString[later], QStringLiteral("later"));
}

// 確定 acts on a text of the site only. A text added and picked, then Undo
// takes its addition back: the pick ends (確定 hidden), and 確定 pressed all
// the same, or on a pick that names a text outside the site (above
// TxtCount, or deleted), changes no text and writes no record; Rdo gives
// the undone text back as it was added.
TEST_F(TextPanel, TheCommitLeavesATextThatIsNotInTheSite)
{
    enum class Pick { UndoneSinceThePick, AboveTheCount, Deleted };
    for (const Pick pick : {Pick::UndoneSinceThePick, Pick::AboveTheCount, Pick::Deleted}) {
        SCOPED_TRACE(static_cast<int>(pick));
        TxtCount = 0;
        UndoPos = UndoTop = 0;
        const int i = addText(QStringLiteral("old"), 3);
        pushUndoRecord(UndoRecordFields(undo_kind::kTextAdded).values(0.0F));
        editing(pick == Pick::AboveTheCount ? i + 1 : i, QStringLiteral("new"));
        if (pick == Pick::UndoneSinceThePick) {
            Command60_Click(plot());
            ASSERT_EQ(TxtCount, 0);
            EXPECT_EQ(TxtEdit, 0) << "the pick has ended";
            EXPECT_FALSE(plot().Command34.Visible());
            TxtEdit = i;  // as the pick left it, were it kept
        } else if (pick == Pick::Deleted) {
            TxtColor[i] = 103;
        }
        Command34_Click(plot());
        EXPECT_EQ(TxtString[i], QStringLiteral("old"));
        EXPECT_EQ(TxtString[i + 1], QString());
        EXPECT_EQ(UndoTop, 1) << "no record";
        if (pick == Pick::UndoneSinceThePick) {
            Command61_Click(plot());
            EXPECT_EQ(TxtCount, 1);
            EXPECT_EQ(TxtString[i], QStringLiteral("old"));
            EXPECT_EQ(TxtColor[i], 3);
        }
    }
}

TEST_F(TextPanel, StepButtonRunsThroughAllSixteenColours)
{
    Plot& w = plot();
    TxtColorCur = 12;
    for (int k = 0; k < 16; ++k)
        click(w.Command36);
    EXPECT_EQ(TxtColorCur, 12);
    TxtColorCur = 14;
    Command36_Click(w);
    EXPECT_EQ(TxtColorCur, 15);
    EXPECT_EQ(w.Command36.BackColor(), platform::QBColor(15));
    EXPECT_EQ(w.Command37.BackColor(), platform::QBColor(15));
    Command36_Click(w);
    EXPECT_EQ(TxtColorCur, 0);
}

TEST_F(TextPanel, ColourDialogClosedWithoutAChoiceKeepsThePreselection)
{
    Plot& w = plot();
    const struct {
        int current;
        int expected;
    } cases[] = {{12, 12}, {1, 0}, {5, 5}};
    for (const auto& c : cases) {
        TxtColorCur = static_cast<std::int16_t>(c.current);
        script().expectModal(platform::onForm<Color>([](Color& dialog) { dialog.window()->close(); }));
        Command37_Click(w);
        EXPECT_EQ(TxtColorCur, c.expected) << c.current;
        EXPECT_EQ(w.Command37.BackColor(), platform::QBColor(c.expected));
    }
    script().expectModal(platform::onForm<Color>([](Color& dialog) {
        dialog.Option14(10).setValue(true);
        dialog.Command1.Click();
    }));
    click(w.Command37);
    EXPECT_EQ(TxtColorCur, 10);
}

TEST_F(TextPanel, ClosingHidesThePhraseListAndKeepsTheEdit)
{
    Plot& w = plot();
    const int i = addText(QStringLiteral("old"), 3);
    editing(i, QStringLiteral("new"));
    phraseList({QStringLiteral("墓地")}).Show();
    TxtPick = 2;
    w.Frame11.setTop(2700);
    click(w.Command35);
    EXPECT_FALSE(plist().Visible());
    EXPECT_TRUE(onlyShown(w.Frame2));
    EXPECT_EQ(w.Frame2.Top(), 2700);
    EXPECT_EQ(TxtEdit, i);
    EXPECT_EQ(TxtPick, 0);
    EXPECT_EQ(w.Text8.Text(), QStringLiteral("new"));
    EXPECT_TRUE(w.Command34.Visible());
}

TEST_F(TextPanel, ListButtonChoosesOtherAndShowsThePhraseList)
{
    Plot& w = plot();
    Command33_Click(w);
    w.Option23(3).setValue(true);
    click(w.Command45);
    EXPECT_TRUE(w.Option23(7).Value());
    EXPECT_TRUE(plist().Visible());
}

}  // namespace
}  // namespace tavelcor::edittest

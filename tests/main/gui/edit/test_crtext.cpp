// SPDX-License-Identifier: LicenseRef-Tavelcor
// The line-break editor opened for a picked text: its lines, the phrase
// buttons and what "Ｏ　Ｋ" and "Cancel" store.
#include "panels_fixture.h"

#include "main/core/site/site_messages.h"
#include "main/core/state/catalogues.h"
#include "main/core/state/edit_history.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/gui/edit/crtext.h"

namespace tavelcor::edittest {
namespace {

// Fixture helpers that set up a picked text as the plot's pick leaves it, open the line editor
// modally and read back its ten line boxes.
class LineEditor : public PanelsTest {
protected:
    /// Text `text` of colour `color` picked in 編集, as the plot's pick
    /// leaves it; returns its index.
    int picked(const QString& text, int color)
    {
        // addText stores the text and colour in the site tables; TxtEdit then names that index, so
        // OK rewrites this text and no other.
        const int i = addText(text, color);
        TxtEdit = i;
        TxtColorCur = static_cast<std::int16_t>(color);
        // Text8 on the plot gets the same string; the first test checks that OK stores the new
        // text elsewhere and leaves this field as it was.
        plot().Text8.setText(text);
        return i;
    }

    /// Opens the editor and works it with `act` before it closes.
    void edit(std::function<void(Crtext&)> act)
    {
        // The modal expectation has to be in place before editTextInLines runs, because `act` only
        // gets the form while it is shown modally under this title.
        script().expectModal(platform::onForm<Crtext>(std::move(act)), QStringLiteral("改行テキスト"));
        // This returns only once the form has closed, so checks made after edit() see what OK or
        // Cancel stored.
        editTextInLines(plot());
    }

    static QStringList boxes(const Crtext& form)
    {
        QStringList lines;
        // Ten is the number of Text1 boxes; empty ones are collected too, so a comparison also
        // proves that unused boxes are blank.
        for (int k = 0; k < 10; ++k)
            lines.append(form.Text1(k).Text());
        return lines;
    }
};

TEST_F(LineEditor, OpensAsLinesAndStoresThemWithOneRecord)
{
    // The double blank gives an empty piece that the editor drops, so the boxes read a, b, c and
    // OK joins them with single blanks: "a b c".
    const int i = picked(QStringLiteral("a b  c"), 12);
    edit([](Crtext& form) {
        EXPECT_EQ(boxes(form), QStringList({"a", "b", "c", "", "", "", "", "", "", ""}));
        form.Command1.Click();
    });
    EXPECT_EQ(TxtString[i], QStringLiteral("a b c"));
    // One OK makes one record, at position 1, holding the old and the new string as its two texts.
    ASSERT_EQ(UndoTop, 1);
    EXPECT_EQ(UndoKind[1], 34);
    EXPECT_EQ(UndoItem[1], i);
    EXPECT_EQ(UndoText(0, 1), QStringLiteral("a b  c"));
    EXPECT_EQ(UndoText(1, 1), QStringLiteral("a b c"));
    EXPECT_EQ(plot().Text8.Text(), QStringLiteral("a b  c")) << "the field keeps the old string";
    // After OK the form is unloaded, not only hidden.
    EXPECT_FALSE(crtextForm().isLoaded());
}

// A text of more lines than there are boxes keeps the lines past the tenth
// in the tenth box, as they were: OK stores the whole text, unchanged or with
// a box changed. The editor used to open such a text as its first ten
// lines, and OK stored those alone.
TEST_F(LineEditor, LinesPastTheTenthAreKeptInTheTenthBoxAndStored)
{
    // Two tails put 48000 characters after the tenth line, which takes the last two cases past the
    // 32767 named in their titles.
    QString longTail;
    for (int k = 0; k < 8000; ++k)
        longTail += QStringLiteral(" w%1").arg(k % 10);  // 24000 characters past the tenth line
    const QString nine = QStringLiteral("1 2 3 4 5 6 7 8 9");
    const struct {
        const char* name;
        QString text;
        int changedBox;  // -1: nothing changed
        QString tenthBox;
        QString stored;
    } cases[] = {
        {"twelve lines unchanged", nine + QStringLiteral(" 10 11 12"), -1, QStringLiteral("10 11 12"),
         nine + QStringLiteral(" 10 11 12")},
        {"twelve lines, the first changed", nine + QStringLiteral(" 10 11 12"), 0, QStringLiteral("10 11 12"),
         QStringLiteral("one 2 3 4 5 6 7 8 9 10 11 12")},
        {"twelve lines, the tenth changed", nine + QStringLiteral(" 10 11 12"), 9, QStringLiteral("10 11 12"),
         nine + QStringLiteral(" one")},
        {"more than 32767 characters unchanged", nine + QStringLiteral(" 10") + longTail + longTail, -1,
         QStringLiteral("10") + longTail + longTail, nine + QStringLiteral(" 10") + longTail + longTail},
        {"more than 32767 characters, the second changed", nine + QStringLiteral(" 10") + longTail + longTail, 1,
         QStringLiteral("10") + longTail + longTail,
         QStringLiteral("1 one 3 4 5 6 7 8 9 10") + longTail + longTail},
    };
    // Each case picks a new text, so every case checks its own index and earlier results cannot
    // leak in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int i = picked(c.text, 12);
        edit([&c](Crtext& form) {
            // Every case begins with the nine one-word lines, so the first box is always "1".
            EXPECT_EQ(form.Text1(0).Text(), QStringLiteral("1"));
            // The size check makes a cut tenth box show up as a length difference.
            EXPECT_EQ(form.Text1(9).Text().size(), c.tenthBox.size());
            EXPECT_EQ(form.Text1(9).Text(), c.tenthBox);
            // Changing box 9 replaces the whole tenth box, the lines past the tenth included, so
            // "10 11 12" gives way to a single "one".
            if (c.changedBox >= 0)
                form.Text1(c.changedBox).setText(QStringLiteral("one"));
            form.Command1.Click();
        });
        EXPECT_EQ(TxtString[i].size(), c.stored.size());
        EXPECT_EQ(TxtString[i], c.stored);
    }
}

TEST_F(LineEditor, StoresTheFilledBoxesJoinedByBlanks)
{
    // Trace: an empty box is skipped in the join ("a", "", "b" gives "a b"), a comma becomes an
    // underscore, a blank inside a box stays, and all boxes empty store an empty string.
    const struct {
        QStringList typed;
        QString stored;
    } cases[] = {
        {{"a", "", "b"}, QStringLiteral("a b")},
        {{"x,y"}, QStringLiteral("x_y")},
        {{"a b"}, QStringLiteral("a b")},
        {{}, QString()},
    };
    for (const auto& c : cases) {
        const int i = picked(QStringLiteral("old"), 12);
        edit([&c](Crtext& form) {
            // All ten boxes are overwritten, so "old" in the first box never survives into the
            // result.
            for (int k = 0; k < 10; ++k)
                form.Text1(k).setText(k < c.typed.size() ? c.typed.at(k) : QString());
            form.Command1.Click();
        });
        EXPECT_EQ(TxtString[i], c.stored);
        // The newest record's new text matches what was stored.
        EXPECT_EQ(UndoText(1, UndoTop), c.stored);
    }
}

TEST_F(LineEditor, PhraseReplacesTheSelectionOfTheLastFocusedLine)
{
    picked(QStringLiteral("one two three"), 12);
    // Phrase 1 belongs to Command3 and phrase 9 to Command11, as the next test checks button by
    // button.
    CrtextPhrase[1] = QStringLiteral("XY");
    CrtextPhrase[9] = QString();
    edit([](Crtext& form) {
        // The event loop runs before and after SetFocus so the focus change is delivered and
        // CurLine follows the box that took focus.
        QCoreApplication::processEvents();
        form.Text1(2).SetFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(form.CurLine(), 2);
        platform::TextBox& box = form.Text1(2);
        const struct {
            int start, length;
            const char* result;
        } cases[] = {{2, 0, "abXYcd"}, {1, 2, "aXYd"}, {0, 4, "XY"}};
        for (const auto& c : cases) {
            box.setText(QStringLiteral("abcd"));
            box.setSelStart(c.start);
            box.setSelLength(c.length);
            form.Command3.Click();
            EXPECT_EQ(box.Text(), QString::fromUtf8(c.result));
        }
        // The ninth button, without a caption, only deletes the selection.
        box.setText(QStringLiteral("abcd"));
        box.setSelStart(1);
        box.setSelLength(2);
        EXPECT_EQ(form.Command11.Caption(), QString());
        form.Command11.Click();
        EXPECT_EQ(box.Text(), QStringLiteral("ad"));
        EXPECT_EQ(form.Text1(0).Text(), QStringLiteral("one")) << "other lines untouched";
        // Command2 closes the editor without storing anything.
        form.Command2.Click();
    });
}

TEST_F(LineEditor, InsertButtonsCarryThePhrases)
{
    picked(QStringLiteral("a"), 12);
    // All nine phrases are cleared, so only phrase 4 can give any button a caption.
    for (int n = 1; n <= 9; ++n)
        CrtextPhrase[n] = QString();
    CrtextPhrase[4] = QStringLiteral("→山林　不詳");
    edit([](Crtext& form) {
        // The buttons Command3 to Command11 stand for phrases 1 to 9 in this order.
        const platform::CommandButton* buttons[] = {&form.Command3, &form.Command4, &form.Command5,
                                                    &form.Command6, &form.Command7, &form.Command8,
                                                    &form.Command9, &form.Command10, &form.Command11};
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(buttons[n - 1]->Caption(), n == 4 ? QStringLiteral("→山林　不詳") : QString()) << n;
        form.Command2.Click();
    });
}

TEST_F(LineEditor, HoverLabelStaysHiddenOnlyWhileTheEditorIsOpen)
{
    picked(QStringLiteral("a"), 12);
    // A value other than 9.0 shows that the editor saves it on opening and restores it on closing.
    SlideFactor = 1.5F;
    edit([](Crtext& form) {
        EXPECT_EQ(SlideFactor, 9.0F);
        form.Command2.Click();
    });
    // After Cancel the saved 1.5 is back, and Command34 is hidden with an empty caption.
    EXPECT_EQ(SlideFactor, 1.5F);
    EXPECT_FALSE(plot().Command34.Visible());
    EXPECT_EQ(plot().Command34.Caption(), QString());
}

TEST_F(LineEditor, AColourWithoutAnOptionIsKept)
{
    // Colour 5 has no option button, so every option starts off.
    const int i = picked(QStringLiteral("a"), 5);
    edit([](Crtext& form) {
        for (const auto& [index, option] : form.Option14)
            EXPECT_FALSE(option->Value()) << index;
        form.Command1.Click();
    });
    // With no option set, OK keeps 5 in the text, in TxtColorCur and as the new value of the
    // record.
    EXPECT_EQ(TxtColor[i], 5);
    EXPECT_EQ(TxtColorCur, 5);
    EXPECT_EQ(UndoVal2[UndoTop], 5.0F);
}

TEST_F(LineEditor, TheChosenColourIsStored)
{
    const int i = picked(QStringLiteral("a"), 12);
    edit([](Crtext& form) {
        // The option of the current colour starts checked.
        EXPECT_TRUE(form.Option14(12).Value());
        form.Option14(3).setValue(true);
        form.Command1.Click();
    });
    EXPECT_EQ(TxtColor[i], 3);
    // The record keeps the old colour in UndoVal1 and the new one in UndoVal2, and the plot's
    // Command37 shows the new colour as its back colour.
    EXPECT_EQ(UndoVal1[UndoTop], 12.0F);
    EXPECT_EQ(UndoVal2[UndoTop], 3.0F);
    EXPECT_EQ(plot().Command37.BackColor(), platform::QBColor(3));
}

// Lines that the site's files cannot keep are said, with the characters
// named, and nothing is stored: the editor stays open with the lines as
// typed until they are corrected.
TEST_F(LineEditor, LinesTheFilesCannotKeepAreSaidAndTheEditorStaysOpen)
{
    const int i = picked(QStringLiteral("old"), 12);
    edit([this, i](Crtext& form) {
        form.Text1(0).setText(QStringLiteral(u"NG_é_ẞ"));
        form.Text1(1).setText(QStringLiteral(u"𠮷_テスト"));
        // The message is expected before the click because the click shows it. The characters are
        // named in the order they occur across the boxes, while the underscore and the kana pass.
        script().expectMessage(platform::MsgResult::Ok,
                               unsavableCharactersMessage({QStringLiteral(u"é"), QStringLiteral(u"ẞ"),
                                                           QStringLiteral(u"𠮷")}));
        form.Command1.Click();
        EXPECT_TRUE(crtextForm().isLoaded());
        EXPECT_EQ(form.Text1(1).Text(), QStringLiteral(u"𠮷_テスト"));
        EXPECT_EQ(TxtString[i], QStringLiteral("old"));
        // Once the lines are corrected, the second OK stores them.
        form.Text1(0).setText(QStringLiteral(u"NG_e"));
        form.Text1(1).setText(QStringLiteral(u"吉_テスト"));
        form.Command1.Click();
    });
    EXPECT_EQ(TxtString[i], QStringLiteral(u"NG_e 吉_テスト"));
    EXPECT_EQ(UndoTop, 1) << "only the stored edit is recorded";
}

// Lines that make a text too long for the site's files are said with the
// limit, and nothing is stored: the editor stays open with its lines.
TEST_F(LineEditor, LinesTooLongForTheFilesAreSaidAndTheEditorStaysOpen)
{
    const int i = picked(QStringLiteral("old"), 12);
    // Each 'a' takes one byte, so the length of the join depends only on the box lengths.
    const QString half(kMaxTextBytes / 2, u'a');
    edit([this, i, &half](Crtext& form) {
        form.Text1(0).setText(half);
        form.Text1(1).setText(half);
        // Joined with their blank: one byte past the limit.
        script().expectMessage(platform::MsgResult::Ok, textTooLongMessage(kMaxTextBytes + 1));
        form.Command1.Click();
        EXPECT_TRUE(crtextForm().isLoaded());
        EXPECT_EQ(form.Text1(1).Text(), half);
        EXPECT_EQ(TxtString[i], QStringLiteral("old"));
        // Removing one character brings the join one byte under its first length, and the second
        // OK stores it.
        form.Text1(1).setText(half.chopped(1));
        form.Command1.Click();
    });
    EXPECT_EQ(TxtString[i], half + u' ' + half.chopped(1));
    EXPECT_EQ(UndoTop, 1) << "only the stored edit is recorded";
}

TEST_F(LineEditor, CancelAndTheCloseBoxStoreNothing)
{
    const int i = picked(QStringLiteral("a b"), 12);
    // Command34 is shown first so the last check proves that both ways of closing hide it.
    plot().Command34.setVisible(true);
    edit([](Crtext& form) {
        form.Text1(0).setText(QStringLiteral("changed"));
        form.Command2.Click();
    });
    edit([](Crtext& form) {
        form.Text1(0).setText(QStringLiteral("changed"));
        // Closing with the close box behaves as Cancel does.
        form.window()->close();
    });
    EXPECT_EQ(TxtString[i], QStringLiteral("a b"));
    // Neither way of closing leaves a record.
    EXPECT_EQ(UndoTop, 0);
    EXPECT_FALSE(plot().Command34.Visible());
}

}  // namespace
}  // namespace tavelcor::edittest

// SPDX-License-Identifier: LicenseRef-Tavelcor
// The phrase list: taking a phrase into the text panel's field, the search
// with its questions, and hiding and showing the window again.
#include "panels_fixture.h"

#include "main/gui/edit/text_panel.h"

namespace tavelcor::edittest {
namespace {

// The search asks this question before moving on to each further match.
const QString kNextQuestion = QStringLiteral("次候補があります。確認しますか？");

class PhraseList : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        Command33_Click(plot());
    }

    void search(Plist& list, const QString& text)
    {
        list.Text1.setText(text);
        // A search sets the list's Text1 and clicks Command2. Each match after the first is then
        // reached only through the question.
        list.Command2.Click();
    }
};

TEST(PhraseMatches, PrefixOrInsideByTheLeadingBlank)
{
    // An empty text matches every row. A leading blank matches anywhere inside, so " 地" finds
    // every row but 未定. Otherwise the text must be a prefix and trailing blanks are ignored, so
    // "地目  " finds only 地目変更.
    const QStringList rows = {QStringLiteral("雑種地"), QStringLiteral("墓地"), QStringLiteral("未定"),
                              QStringLiteral("地目変更"), QStringLiteral("から地目")};
    EXPECT_EQ(phraseMatches(rows, QString()), std::vector<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(phraseMatches(rows, QStringLiteral(" 地")), std::vector<int>({0, 1, 3, 4}));
    EXPECT_EQ(phraseMatches(rows, QStringLiteral("地目  ")), std::vector<int>({3}));
    EXPECT_EQ(phraseMatches(rows, QStringLiteral("ABC")), std::vector<int>());
}

TEST_F(PhraseList, AnEmptySearchAsksForEveryFurtherRow)
{
    Plist& list = phraseList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // All three rows match. The search starts on row 0, and each of the two yes answers moves it
    // on, ending on row 2, "C".
    script().expectMessage(platform::MsgResult::Yes, kNextQuestion);
    script().expectMessage(platform::MsgResult::Yes, kNextQuestion);
    search(list, QString());
    EXPECT_EQ(list.List1.ListIndex(), 2);
    EXPECT_EQ(plot().Text8.Text(), QStringLiteral("C"));
    EXPECT_EQ(plot().Text8.SelStart(), 0) << "新規: the caret at the start";
}

TEST_F(PhraseList, NoEndsTheSearchOnTheRowChosen)
{
    Plist& list = phraseList({QStringLiteral("雑種地"), QStringLiteral("墓地"), QStringLiteral("未定")});
    // No at the first question leaves the search on row 0, the first match.
    script().expectMessage(platform::MsgResult::No, kNextQuestion);
    search(list, QStringLiteral(" 地"));
    EXPECT_EQ(list.List1.ListIndex(), 0);
    EXPECT_EQ(plot().Text8.Text(), QStringLiteral("雑種地"));
}

TEST_F(PhraseList, PrefixSearchFindsOnlyTheBeginning)
{
    Plist& list = phraseList({QStringLiteral("から地目"), QStringLiteral("地目変更")});
    // Only row 1 starts with "地目", so there is no question. The row goes into Text8 and
    // Option23(7) ends up chosen.
    search(list, QStringLiteral("地目"));
    EXPECT_EQ(list.List1.ListIndex(), 1);
    EXPECT_EQ(plot().Text8.Text(), QStringLiteral("地目変更"));
    EXPECT_TRUE(plot().Option23(7).Value());
}

TEST_F(PhraseList, AppendModeAddsThePhraseWithTheCaretAtTheEnd)
{
    Plist& list = phraseList({QStringLiteral("雑種地"), QStringLiteral("墓地")});
    // With Option1 (append) chosen, the phrase is added after "ABC". The caret goes to 5, the 3
    // old characters plus the 2 new ones.
    list.Option1.setValue(true);
    plot().Text8.setText(QStringLiteral("ABC"));
    list.List1.setListIndex(1);
    EXPECT_EQ(plot().Text8.Text(), QStringLiteral("ABC墓地"));
    EXPECT_EQ(plot().Text8.SelStart(), 5);
}

TEST_F(PhraseList, APhrasesLineBreakIsDropped)
{
    // Both a \r\n pair and a lone \n or \r are dropped when a phrase goes into Text8.
    Plist& list = phraseList({QStringLiteral("に\r\n分筆"), QStringLiteral("から\n分筆\r")});
    list.List1.setListIndex(0);
    EXPECT_EQ(plot().Text8.Text(), QStringLiteral("に分筆"));
    list.List1.setListIndex(1);
    EXPECT_EQ(plot().Text8.Text(), QStringLiteral("から分筆"));
}

TEST_F(PhraseList, TheCloseBoxHidesAndListShowsItAgainAsItWas)
{
    Plot& w = plot();
    Plist& list = phraseList({QStringLiteral("雑種地"), QStringLiteral("墓地")});
    click(w.Command45);
    ASSERT_TRUE(list.Visible());
    list.Option1.setValue(true);
    list.List1.setListIndex(1);
    // Closing the window itself hides it and clears TopMost but keeps it loaded. Command45 then
    // shows the same object again, topmost, with its rows, selected row and append option kept.
    list.window()->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(plistForm().isLoaded());
    EXPECT_FALSE(list.Visible());
    EXPECT_FALSE(list.TopMost());
    click(w.Command45);
    Plist& again = plist();
    EXPECT_EQ(&again, &list);
    EXPECT_TRUE(again.Visible());
    EXPECT_TRUE(again.TopMost());
    EXPECT_EQ(again.List1.ListCount(), 2);
    EXPECT_EQ(again.List1.ListIndex(), 1);
    EXPECT_TRUE(again.Option1.Value());
}

}  // namespace
}  // namespace tavelcor::edittest

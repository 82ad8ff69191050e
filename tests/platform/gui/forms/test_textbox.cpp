// SPDX-License-Identifier: LicenseRef-Tavelcor
// Text boxes: what the user may type (MaxLength, Locked), multi-line text in
// CR LF, and the selection.
#include "sample_form.h"
#include "sample_form_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace formstest {
namespace {

// Adds nothing to SampleFormTest; form() and shownForm() come from that fixture.
class TextBoxes : public SampleFormTest {};

TEST_F(TextBoxes, MaxLengthStopsTypingButNotCode)
{
    // Typing with QTest needs a shown form that holds the keyboard focus.
    SampleForm& f = shownForm();
    f.Text1.setMaxLength(3);
    f.Text1.SetFocus();
    QTest::keyClicks(f.Text1.widget(), QStringLiteral("12345"));
    // Only the first three keystrokes are taken; the fourth and fifth are dropped.
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("123"));
    // One Change per accepted keystroke and none for the refused ones.
    EXPECT_EQ(f.log.filter(QStringLiteral("Text1_Change")).size(), 3);
    f.Text1.setText(QStringLiteral(" 10.5"));
    // The limit applies only to typing: code may set five characters into a three-character box.
    EXPECT_EQ(f.Text1.Text(), QStringLiteral(" 10.5"));
}

// A one-line box used to cut what code gave it at 32767 characters (the
// line widget's own limit): a long text put in and read back lost its end.
TEST_F(TextBoxes, ATextLongerThan32767CharactersIsKeptWhole)
{
    SampleForm& f = shownForm();
    // 40000 characters plus three, past the one-line widget's own limit.
    const QString text = QString(40000, QLatin1Char('x')) + QStringLiteral("end");
    f.Text1.setText(text);
    EXPECT_EQ(f.Text1.Text().size(), text.size());
    EXPECT_EQ(f.Text1.Text(), text);
    // typing at its end is not refused either
    f.Text1.SetFocus();
    // Puts the caret after the last character, at index 40003, so the typed "!" is appended.
    f.Text1.setSelStart(static_cast<int>(text.size()));
    QTest::keyClicks(f.Text1.widget(), QStringLiteral("!"));
    EXPECT_EQ(f.Text1.Text(), text + QStringLiteral("!"));
}

TEST_F(TextBoxes, LockedBoxRefusesTypingButTakesCode)
{
    SampleForm& f = shownForm();
    f.Text1.setLocked(true);
    f.Text1.SetFocus();
    QTest::keyClicks(f.Text1.widget(), QStringLiteral("ab"));
    // Both keystrokes were refused, so the box stays empty.
    EXPECT_EQ(f.Text1.Text(), QString());
    f.Text1.setText(QStringLiteral("cd"));
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("cd"));
}

TEST_F(TextBoxes, MultiLineTextUsesCrLf)
{
    SampleForm f;
    f.Text2.setText(QStringLiteral("keep"));
    // Switching to multi-line swaps the widget for a QPlainTextEdit, and the text set before the
    // switch moves across.
    f.Text2.setMultiLine(true);
    EXPECT_TRUE(f.Text2.MultiLine());
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("keep"));
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(f.Text2.widget()), nullptr);
    // Each row pairs the text set with the text read back: a lone LF or a lone CR becomes CR LF,
    // while an existing CR LF stays as it is.
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("一行目\r\n二行目"), QStringLiteral("一行目\r\n二行目")},
        {QStringLiteral("a\nb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("a\rb\r\n"), QStringLiteral("a\r\nb\r\n")},
    };
    for (const auto& [set, read] : rows)
        EXPECT_EQ((f.Text2.setText(set), f.Text2.Text()), read);
}

TEST_F(TextBoxes, MultiLineKeepsGeometryAndEvents)
{
    SampleForm& f = shownForm();
    const QRect before = f.Text2.widget()->geometry();
    f.Text2.setMultiLine(true);
    // The new multi-line widget takes the old widget's geometry and is shown in its place.
    EXPECT_EQ(f.Text2.widget()->geometry(), before);
    EXPECT_TRUE(f.Text2.widget()->isVisible());
    f.Command1.setDefault(false);  // with a default button, Enter would click it
    int changes = 0;
    // Replaces the form's logging handler for Text2 with a counter.
    f.Text2.Change = [&changes] { ++changes; };
    f.Text2.SetFocus();
    QTest::keyClicks(f.Text2.widget(), QStringLiteral("x"));
    QTest::keyClick(f.Text2.widget(), Qt::Key_Return);
    QTest::keyClicks(f.Text2.widget(), QStringLiteral("y"));
    // The Return key adds a line break, which reads back as CR LF.
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("x\r\ny"));
    // x, Return and y each change the text, so there are three Change events.
    EXPECT_EQ(changes, 3);
}

TEST_F(TextBoxes, SelectionInCharacters)
{
    SampleForm f;
    // The two ideographs count as one character each, so index 2 falls right before the "1".
    f.Text1.setText(QStringLiteral("測点12345"));
    EXPECT_EQ(f.Text1.SelStart(), 0) << "setting the text puts the caret first";
    f.Text1.setSelStart(2);
    f.Text1.setSelLength(3);
    EXPECT_EQ(f.Text1.SelText(), QStringLiteral("123"));
    f.Text1.setSelText(QStringLiteral("X"));
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("測点X45"));
    // The caret sits after the inserted "X": 2 + 1 = 3.
    EXPECT_EQ(f.Text1.SelStart(), 3);
    f.Text1.setSelStart(99);
    // The text is now five characters long, so 99 becomes 5.
    EXPECT_EQ(f.Text1.SelStart(), 5) << "clamped to the end of the text";
}

TEST_F(TextBoxes, MultiLineSelectionCountsLineBreaksAsTwo)
{
    SampleForm f;
    f.Text2.setMultiLine(true);
    f.Text2.setText(QStringLiteral("ab\r\ncd"));
    // In "ab\r\ncd" the positions are a 0, b 1, CR 2, LF 3, c 4, d 5, so start 4 with length 2
    // selects "cd".
    f.Text2.setSelStart(4);
    f.Text2.setSelLength(2);
    EXPECT_EQ(f.Text2.SelText(), QStringLiteral("cd"));
    f.Text2.setSelStart(1);
    f.Text2.setSelLength(4);
    // From 1, four characters take b, CR, LF and c: the line break counts as two.
    EXPECT_EQ(f.Text2.SelText(), QStringLiteral("b\r\nc"));
}

}  // namespace
}  // namespace formstest

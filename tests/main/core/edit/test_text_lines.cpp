// SPDX-License-Identifier: LicenseRef-Tavelcor
// Texts split into the editor's lines and joined back, the text panel's
// commit string and the insertion of a phrase at the caret.
#include "main/core/edit/text_lines.h"

#include <gtest/gtest.h>

#include <ostream>

// Gives gtest a quoted, readable form of QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tavelcor {
namespace {

// Outer blanks are dropped and blank runs collapse. Each word takes a line up to the ninth, and
// the tenth line holds the rest joined by single blanks. Empty text gives one empty line.
TEST(TextLines, SplitCollapsesBlanksAndKeepsLinesBeyondTenInTheTenth)
{
    const struct {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"doubled blank", QStringLiteral("a b  c"), {"a", "b", "c"}},
        {"no blank", QStringLiteral("abc"), {"abc"}},
        {"empty", QString(), {""}},
        {"outer blanks", QStringLiteral("  a   b "), {"a", "b"}},
        {"eleven lines", QStringLiteral("1 2 3 4 5 6 7 8 9 10 11"), {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10 11"}},
        {"twelve lines",
         QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12"),
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10 11 12"}},
        {"twelve lines with doubled blanks past the tenth",
         QStringLiteral("1 2 3 4 5 6 7 8 9 10  11   12 "),
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10 11 12"}},
        {"exactly ten", QStringLiteral("1 2 3 4 5 6 7 8 9 10"), {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitEditorLines(c.text), c.lines) << c.name;
}

// What the editor opens is stored back unchanged: no line of a text is
// lost however many it has (the lines past the tenth used to be dropped).
TEST(TextLines, SplitThenJoinGivesTheTextBack)
{
    // Builds "1 2 … 100" with single blanks and no trailing blank, so the text is already in its
    // stored form.
    QString hundred;
    for (int k = 1; k <= 100; ++k)
        hundred += QString::number(k) + (k < 100 ? QStringLiteral(" ") : QString());
    const struct {
        const char* name;
        QString text;
        QString stored;
    } cases[] = {
        {"three lines", QStringLiteral("a b c"), QStringLiteral("a b c")},
        {"exactly ten", QStringLiteral("1 2 3 4 5 6 7 8 9 10"), QStringLiteral("1 2 3 4 5 6 7 8 9 10")},
        {"twelve lines", QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12"), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12")},
        {"a hundred lines", hundred, hundred},
        {"blank runs made one", QStringLiteral(" 1  2 3 4 5 6 7 8 9 10 11  12 "),
         QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12")},
    };
    // A round trip only collapses blank runs and drops outer blanks; the words are never lost.
    for (const auto& c : cases)
        EXPECT_EQ(joinEditorLines(splitEditorLines(c.text)), c.stored) << c.name;
}

TEST(TextLines, SplitOfAHugeTextKeepsItAllInTenLines)
{
    // 30000 blanks after the collapsing would need far more split positions
    // than the editor keeps: ten lines come back, the tenth holding the rest.
    QString text;
    for (int k = 0; k < 30000; ++k)
        text += QStringLiteral("x ");
    // The tenth line holds 30000 - 9 words separated by single blanks, and the last blank is
    // trimmed, which gives 2 × 29991 - 1 characters.
    const QStringList lines = splitEditorLines(text);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.first(), QStringLiteral("x"));
    EXPECT_EQ(lines.last().size(), 2 * (30000 - 9) - 1);
    EXPECT_EQ(joinEditorLines(lines), text.trimmed());
}

TEST(TextLines, ALineLongerThanTheLookAheadEndsTheSplit)
{
    const QString longWord(1200, QLatin1Char('w'));
    // The 1200-character word is too long for the look-ahead, so the split stops after "a" and the
    // second line keeps the rest with its blanks.
    const QStringList lines = splitEditorLines(QStringLiteral("a ") + longWord + QStringLiteral(" b c"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("a"));
    EXPECT_EQ(lines.at(1), longWord + QStringLiteral(" b c"));
}

TEST(TextLines, JoinDropsBlankBoxesAndKeepsTheSeparator)
{
    // Blank boxes are dropped and commas become underscores. A later box's leading blanks merge
    // into the single separator, but the first box's leading blank stays. All-empty boxes give
    // empty text.
    const struct {
        const char* name;
        QStringList boxes;
        QString stored;
    } cases[] = {
        {"three lines", {"a", "b", "c"}, QStringLiteral("a b c")},
        {"blank box between", {"a", "", "b"}, QStringLiteral("a b")},
        {"blanks-only box", {"a", "   ", "b"}, QStringLiteral("a b")},
        {"comma", {"x,y"}, QStringLiteral("x_y")},
        {"two lines in one box", {"a b"}, QStringLiteral("a b")},
        {"leading blanks merge", {"a", "  b"}, QStringLiteral("a b")},
        {"leading blank of the first box stays", {" a", "b"}, QStringLiteral(" a b")},
        {"all empty", {"", "", ""}, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joinEditorLines(c.boxes), c.stored) << c.name;
    // What is stored opens again as the lines it holds.
    EXPECT_EQ(splitEditorLines(joinEditorLines({"a", "", "b"})), QStringList({"a", "b"}));
}

TEST(TextLines, PanelStringCollapsesBlanksAndReplacesCommas)
{
    // Blank runs collapse and commas become underscores, but nothing is trimmed, so a lone blank
    // stays a blank.
    EXPECT_EQ(textPanelString(QStringLiteral("a  b   c")), QStringLiteral("a b c"));
    EXPECT_EQ(textPanelString(QStringLiteral("x,y")), QStringLiteral("x_y"));
    EXPECT_EQ(textPanelString(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(textPanelString(QString()), QString());
}

TEST(TextLines, PhraseReplacesTheSelectionOrGoesInAtTheCaret)
{
    // Each case removes length characters from start and puts the phrase there. Positions beyond
    // the text append the phrase at its end.
    const struct {
        const char* name;
        int start, length;
        QString phrase;
        QString result;
    } cases[] = {
        {"caret at 2", 2, 0, QStringLiteral("XY"), QStringLiteral("abXYcd")},
        {"bc selected", 1, 2, QStringLiteral("XY"), QStringLiteral("aXYd")},
        {"all selected", 0, 4, QStringLiteral("XY"), QStringLiteral("XY")},
        {"caret at the start", 0, 0, QStringLiteral("XY"), QStringLiteral("XYabcd")},
        {"empty phrase deletes the selection", 1, 2, QString(), QStringLiteral("ad")},
        {"positions beyond the text", 9, 9, QStringLiteral("XY"), QStringLiteral("abcdXY")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(insertPhrase(QStringLiteral("abcd"), c.start, c.length, c.phrase), c.result) << c.name;
}

}  // namespace
}  // namespace tavelcor

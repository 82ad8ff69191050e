// SPDX-License-Identifier: LicenseRef-Tavelcor
// Breaking a plot text into lines at its blanks.
#include "main/core/render/text_layout.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace tavelcor::render {
namespace {

// Runs splitTextLines into a fresh TextLines and copies out only the first count entries as
// QStrings, so each case compares as a plain string list.
QStringList linesOf(const QString& text)
{
    TextLines lines;
    splitTextLines(text, lines);
    QStringList out;
    for (int k = 0; k < lines.count; ++k)
        out << lines.lines[k].toString();
    return out;
}

TEST(TextLayoutTest, EveryBlankBreaks)
{
    // Only the ASCII blank breaks: the two blanks between B and C give an empty line between them,
    // while blanks at the start or end of the text give no empty line.
    EXPECT_EQ(linesOf("A B  C"), (QStringList{"A", "B", "", "C"}));
    EXPECT_EQ(linesOf(" AB"), (QStringList{"AB"})) << "leading blank only";
    EXPECT_EQ(linesOf("  X Y  "), (QStringList{"X", "Y"}));
    EXPECT_EQ(linesOf("境界 杭"), (QStringList{"境界", "杭"}));
    EXPECT_EQ(linesOf("全角　空白"), (QStringList{"全角　空白"})) << "a full-width blank does not break";
}

TEST(TextLayoutTest, UsesLayoutOnlyWhenSplittingAndABlankExists)
{
    // A blank anywhere, even leading, turns the layout on, but only with -1 as the first argument;
    // 0 keeps it off however many blanks there are.
    EXPECT_TRUE(usesLineLayout(-1, u"A B"));
    EXPECT_TRUE(usesLineLayout(-1, u" AB"));
    EXPECT_FALSE(usesLineLayout(0, u"A B"));
    EXPECT_FALSE(usesLineLayout(-1, u"AB"));
}

TEST(TextLayoutTest, ManyBlanksKeepTheRemainderInTheLastLine)
{
    QString text;
    // With five more breaks than lines allowed, the splitting stops at kMaxTextLines and the last
    // line keeps the unsplit remainder, blanks included, from "w w" through "end".
    for (int i = 0; i < kMaxTextLines + 5; ++i)
        text += QStringLiteral("w ");
    text += QStringLiteral("end");
    TextLines lines;
    splitTextLines(text, lines);
    ASSERT_EQ(lines.count, kMaxTextLines);
    EXPECT_EQ(lines.lines[0].toString(), "w");
    EXPECT_TRUE(lines.lines[kMaxTextLines - 1].endsWith(u"end"));
    EXPECT_TRUE(lines.lines[kMaxTextLines - 1].startsWith(u"w w"));
}

TEST(TextLayoutTest, ABlankBeyondTheSearchReachDoesNotBreak)
{
    // The blank after longWord lies further than kBlankSearchReach from the previous break, so it
    // stays inside the second line, "xxx… b".
    const QString longWord(kBlankSearchReach + 10, u'x');
    EXPECT_EQ(linesOf("a " + longWord + " b"), (QStringList{"a", longWord + " b"}));
}

TEST(TextLayoutTest, LineShowFlags)
{
    const std::uint8_t flags[4] = {0, 0, 1, 0};
    const LineShowFlags show{flags, 4};
    EXPECT_TRUE(show.shown(1));
    EXPECT_FALSE(show.shown(2));
    EXPECT_TRUE(show.shown(3));
    EXPECT_TRUE(show.shown(9)) << "past the table";
}

}  // namespace
}  // namespace tavelcor::render

// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/text/fields.h"

#include "print_qt.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using platform::NextField;
using platform::sanitizeField;
using platform::splitCommaItems;
using platform::splitCommaViews;

// One line and the fields that both splitCommaItems and splitCommaViews must give for it.
struct SplitRow {
    const char* name;
    QString line;
    QStringList fields;
};

class SplitComma : public testing::TestWithParam<SplitRow> {};

TEST_P(SplitComma, SplitsAtEveryComma)
{
    EXPECT_EQ(splitCommaItems(GetParam().line), GetParam().fields);
    QStringList fromViews;
    // Each view is turned into a QString while GetParam().line still holds the text, so both
    // splitters are compared on the same lists.
    for (const QStringView v : splitCommaViews(GetParam().line))
        fromViews.append(v.toString());
    EXPECT_EQ(fromViews, GetParam().fields);
}

// GoogleTest names each case after its row name, so the names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    TextKit, SplitComma,
    testing::Values(
        // An empty line has no field: the DAT readers pass it over as short.
        SplitRow{"empty_line_has_no_field", "", {}},
        SplitRow{"comma_only", ",", {"", ""}},
        SplitRow{"one_field", "abc", {"abc"}},
        SplitRow{"empty_field_inside", "a,,b", {"a", "", "b"}},
        SplitRow{"trailing_comma_counts", "a,b,", {"a", "b", ""}},
        SplitRow{"blanks_belong_to_fields", " a , b ", {" a ", " b "}},
        SplitRow{"quotes_are_ordinary", "\"x,y\"", {"\"x", "y\""}},
        SplitRow{"fullwidth_comma_is_no_separator", QStringLiteral(u"甲，乙,丙"),
                 {QStringLiteral(u"甲，乙"), QStringLiteral(u"丙")}},
        SplitRow{"point_row", "3,P3,,-1234.56,5678.9,1",
                 {"3", "P3", "", "-1234.56", "5678.9", "1"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Reads all fields of a text with NextField, as the SIMA parsers do: fields
// with their end positions.
std::vector<std::pair<QString, qsizetype>> allFields(const QString& text)
{
    // Positions are 1-based. NextField returns the field at pos and moves pos past its separator,
    // so "A01,12" gives "A01" at pos 1 and "12" at pos 5, and stops at pos 7, which is size + 1.
    std::vector<std::pair<QString, qsizetype>> out;
    qsizetype pos = 1;
    // The loop ends once pos passes the last character. A trailing comma therefore yields no final
    // empty field here, unlike splitCommaItems.
    while (pos <= text.size()) {
        QString field = NextField(text, pos);
        out.emplace_back(field, pos);
    }
    return out;
}

TEST(NextField, WalksARecordAndStopsPastTheEnd)
{
    const QString line = "A01,12,P1,100.5,-20,3.25,";
    const std::vector<std::pair<QString, qsizetype>> expected = {
        {"A01", 5}, {"12", 8}, {"P1", 11}, {"100.5", 17}, {"-20", 21}, {"3.25", 26}};
    EXPECT_EQ(allFields(line), expected);
    // The line is 25 characters long, so the last comma stands at 25. Reading there gives an empty
    // field and leaves pos at 26, which is size + 1.
    qsizetype pos = 26;  // one past the last comma
    EXPECT_EQ(NextField(line, pos), QString());
    EXPECT_EQ(pos, line.size() + 1);
    // A position far past the end is pulled back to size + 1 instead of staying at 99.
    pos = 99;
    EXPECT_EQ(NextField(line, pos), QString());
    EXPECT_EQ(pos, line.size() + 1);
}

// A hand-over text: LF separates like a comma, CR stays in the field.
TEST(NextField, LineFeedSeparatesAndCarriageReturnStays)
{
    const QString text = "Z00,NEW_SIMA\r\nA01,1,P";
    const std::vector<std::pair<QString, qsizetype>> expected = {
        {"Z00", 5}, {"NEW_SIMA\r", 15}, {"A01", 19}, {"1", 21}, {"P", 22}};
    EXPECT_EQ(allFields(text), expected);
}

TEST(NextField, EmptyFieldsAndPositionsBelowOne)
{
    const QString line = ",,x";
    // Position 0 reads like position 1: the comma at 1 ends an empty field, and pos becomes 2.
    qsizetype pos = 0;
    EXPECT_EQ(NextField(line, pos), QString());
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(NextField(line, pos), QString());
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(NextField(line, pos), "x");
    EXPECT_EQ(pos, 4);
    // An empty text leaves pos at 1, which is its size + 1.
    qsizetype emptyPos = 1;
    EXPECT_EQ(NextField(QString(), emptyPos), QString());
    EXPECT_EQ(emptyPos, 1);
}

struct SanitizeRow {
    const char* name;
    QString in;
    QString out;
};

class Sanitize : public testing::TestWithParam<SanitizeRow> {};

TEST_P(Sanitize, LeavesOneFieldOnOneLine)
{
    // Each comma becomes "_" and each line break a blank. A CR followed by LF counts as one break,
    // while LF followed by CR counts as two, as the rows "crlf_one_blank" and
    // "lf_then_cr_two_breaks" show.
    const QString safe = sanitizeField(GetParam().in);
    EXPECT_EQ(safe, GetParam().out);
    // Written between other fields, it reads back as exactly that field.
    const QStringList fields = splitCommaItems("1," + safe + ",2");
    // A comma left in safe would split the line into more than three fields.
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[1], safe);
    EXPECT_FALSE(safe.contains(u'\r') || safe.contains(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(
    TextKit, Sanitize,
    testing::Values(
        SanitizeRow{"plain", "P12", "P12"},
        SanitizeRow{"comma", "a,b", "a_b"},
        SanitizeRow{"crlf_one_blank", "a\r\nb", "a b"},
        SanitizeRow{"lone_cr", "a\rb", "a b"},
        SanitizeRow{"lone_lf", "a\nb", "a b"},
        SanitizeRow{"lf_then_cr_two_breaks", "a\n\rb", "a  b"},
        SanitizeRow{"mixed", "x,\r\n,y", "x_ _y"},
        SanitizeRow{"fullwidth_kept", QStringLiteral(u"地番，１　２"), QStringLiteral(u"地番，１　２")}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace

// SPDX-License-Identifier: LicenseRef-Tavelcor
// The comparisons of the search.
#include "main/core/render/search_match.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace tavelcor::search {
namespace {

// The text to test, the ZahyoMax limit, and the number expected back. Nullopt means the text is
// taken as a name.
struct NumberRow {
    const char16_t* text;
    int zahyoMax;
    std::optional<int> number;
};

TEST(SearchMatch, WhenAPointSearchTextNamesACoordinateNumber)
{
    // A number needs digits from the first character, and only blanks may follow them. An empty or
    // all-blank text gives 0. A value past the limit gives nullopt, and so does a 23-digit text
    // even under a limit of 500000.
    const std::vector<NumberRow> rows = {
        {u"12", 100, 12},
        {u"12  ", 100, 12},        // trailing blanks are allowed
        {u" 12", 100, std::nullopt},  // a leading blank makes it a name
        {u"007", 100, 7},
        {u"100", 100, 100},
        {u"101", 100, std::nullopt},  // above ZahyoMax: a name
        {u"0", 100, 0},             // the scratch slot: the caller refuses it
        {u"", 100, 0},
        {u"   ", 100, 0},
        {u"1a", 100, std::nullopt},
        {u"1 2", 100, std::nullopt},
        {u"１２", 100, std::nullopt},  // full-width digits are no digits
        {u"-1", 100, std::nullopt},
        {u"99999999999999999999999", 500000, std::nullopt},
    };
    for (const NumberRow& row : rows) {
        // The literals are UTF-16, so fromUtf16 keeps the full-width characters as typed.
        const QString text = QString::fromUtf16(row.text);
        EXPECT_EQ(coordinateNumber(text, row.zahyoMax), row.number) << '"' << text.toStdString() << '"';
    }
}

// A first box of 0 means Exact, whatever the second box holds. Any other first value means
// Contains, unless the second box is 1, which makes it AtStart.
TEST(SearchMatch, ModeFromTheTwoBoxes)
{
    EXPECT_EQ(matchModeOf(0, 0), MatchMode::Exact);
    EXPECT_EQ(matchModeOf(0, 1), MatchMode::Exact);
    EXPECT_EQ(matchModeOf(1, 0), MatchMode::Contains);
    EXPECT_EQ(matchModeOf(1, 1), MatchMode::AtStart);
    EXPECT_EQ(matchModeOf(2, 0), MatchMode::Contains) << "a greyed box counts as ticked";
}

TEST(SearchMatch, WordsAreThePiecesBetweenHalfWidthBlanks)
{
    // Splitting happens at every single half-width blank and keeps empty pieces. "A  B" therefore
    // yields an empty word between A and B.
    EXPECT_EQ(splitWords(QStringLiteral("AB 12")), (QStringList{QStringLiteral("AB"), QStringLiteral("12")}));
    EXPECT_EQ(splitWords(QStringLiteral("A  B")),
              (QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")}));
    EXPECT_EQ(splitWords(QStringLiteral("東　京")), (QStringList{QStringLiteral("東　京")}))
        << "the full-width blank does not split";
}

// Shared by the word table and the column table: the text searched, the search text, the mode and
// the expected answer.
struct WordRow {
    const char16_t* word;
    const char16_t* search;
    MatchMode mode;
    bool matches;
};

TEST(SearchMatch, WordsOfTexts)
{
    // Contains and AtStart ignore case and trim the search text. Exact keeps case and compares the
    // search text as typed, so " AB" misses "AB". A search text of blanks alone never matches.
    const std::vector<WordRow> rows = {
        {u"xABy", u"AB", MatchMode::Contains, true},
        {u"xABy", u"AB", MatchMode::AtStart, false},
        {u"AB", u"AB", MatchMode::AtStart, true},
        {u"xABy", u"AB", MatchMode::Exact, false},
        {u"AB", u"AB", MatchMode::Exact, true},
        {u"ab", u"AB", MatchMode::Contains, true},  // case-insensitive
        {u"ab", u"AB", MatchMode::Exact, false},    // case counts
        {u"xABy", u" AB ", MatchMode::Contains, true},  // trimmed search text
        {u"AB", u" AB", MatchMode::Exact, false},    // as typed
        {u"AB", u"   ", MatchMode::Contains, false},  // blanks find nothing
        {u"", u"", MatchMode::Contains, false},
    };
    for (const WordRow& row : rows) {
        const QString word = QString::fromUtf16(row.word);
        const QString search = QString::fromUtf16(row.search);
        EXPECT_EQ(wordMatches(word, search, row.mode), row.matches)
            << word.toStdString() << " / " << search.toStdString() << " mode " << static_cast<int>(row.mode);
    }
}

TEST(SearchMatch, SingleAttributeColumns)
{
    // Exact trims both the column and the search text before comparing. Contains keeps the search
    // text as typed, so " 東町" misses "東町". Case is still ignored, as "Ab" matching "aB" shows.
    const std::vector<WordRow> rows = {
        {u" 東町 ", u"東町", MatchMode::Exact, true},   // both trimmed
        {u"東町", u" 東町 ", MatchMode::Exact, true},
        {u"東町一丁目", u"東町", MatchMode::Exact, false},
        {u"東町一丁目", u"町一", MatchMode::Contains, true},
        {u"東町一丁目", u"町一", MatchMode::AtStart, false},
        {u"東町一丁目", u"東町", MatchMode::AtStart, true},
        {u"東町", u" 東町", MatchMode::Contains, false},  // the text as typed
        {u"", u"東", MatchMode::Contains, false},
        {u"Ab", u"aB", MatchMode::Contains, true},
    };
    for (const WordRow& row : rows) {
        const QString column = QString::fromUtf16(row.word);
        const QString search = QString::fromUtf16(row.search);
        EXPECT_EQ(columnMatches(column, search, row.mode), row.matches)
            << column.toStdString() << " / " << search.toStdString();
    }
}

TEST(SearchMatch, AndSearchCountsEachTermOnceInAnyColumn)
{
    const std::map<int, QString> cells = {{0, QStringLiteral("12-3")},
                                          {2, QStringLiteral(" 東町 ")},
                                          {3, QStringLiteral("田")},
                                          {40, QStringLiteral("山田")}};
    // Columns missing from the map read as an empty string, so any column number can be asked for.
    const auto column = [&cells](int c) {
        const auto found = cells.find(c);
        return found == cells.end() ? QString() : found->second;
    };
    struct Row {
        const char16_t* text;
        MatchMode mode;
        bool matches;
    };
    // Terms are split at '+' and trimmed, and each must match some column. An empty term fails the
    // whole search. For "田+東" with AtStart, column 3 ("田") starts with 田 and trimmed column 2
    // ("東町") starts with 東, so it matches.
    const std::vector<Row> rows = {
        {u"東+田", MatchMode::Contains, true},
        {u"東町+田", MatchMode::Exact, true},
        {u"東+田", MatchMode::Exact, false},
        {u"山+東", MatchMode::AtStart, true},
        {u"田+東", MatchMode::AtStart, true},   // the column 田 and the column 東町
        {u"町+田", MatchMode::AtStart, false},  // no column starts with 町
        {u"東+", MatchMode::Contains, false},   // an empty term never counts
        {u"東++田", MatchMode::Contains, false},
        {u" 東 + 田 ", MatchMode::Contains, true},
        {u"東+北", MatchMode::Contains, false},
    };
    for (const Row& row : rows) {
        const QString text = QString::fromUtf16(row.text);
        EXPECT_EQ(andTermsMatch(column, andTerms(text), row.mode), row.matches) << text.toStdString();
    }
}

}  // namespace
}  // namespace tavelcor::search

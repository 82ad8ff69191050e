// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/text/strings.h"

#include "print_qt.h"

#include <gtest/gtest.h>

namespace {

// One case: an input and what each of the five trimming functions must give for it, with name used
// as the case's test name.
struct TrimRow {
    const char* name;
    QString in;
    // trim cuts blanks at both ends, ltrim only at the start, rtrim only at the end, and noBlanks
    // drops every half-width blank wherever it stands, so "  a b  " gives "ab".
    QString trim, ltrim, rtrim, noBlanks;
};

class BlankTrimming : public testing::TestWithParam<TrimRow> {};

// Each row is checked against all five functions; the view trim must match Trim once turned into a
// string.
TEST_P(BlankTrimming, RemovesHalfWidthBlanksOnly)
{
    const TrimRow& r = GetParam();
    EXPECT_EQ(platform::Trim(r.in), r.trim);
    EXPECT_EQ(platform::trimmedView(r.in).toString(), r.trim);
    EXPECT_EQ(platform::LTrim(r.in), r.ltrim);
    EXPECT_EQ(platform::RTrim(r.in), r.rtrim);
    EXPECT_EQ(platform::removeBlanks(r.in), r.noBlanks);
}

// Each row's name becomes its test name, so the names must differ and suit a gtest name.
INSTANTIATE_TEST_SUITE_P(
    TextKit, BlankTrimming,
    testing::Values(
        TrimRow{"empty", "", "", "", "", ""},
        TrimRow{"blanks_only", "   ", "", "", "", ""},
        TrimRow{"both_sides", "  a b  ", "a b", "a b  ", "  a b", "ab"},
        // Full-width blanks and tabs are ordinary characters.
        TrimRow{"fullwidth_blank_kept", QStringLiteral(u" 　甲 "), QStringLiteral(u"　甲"),
                QStringLiteral(u"　甲 "), QStringLiteral(u" 　甲"), QStringLiteral(u"　甲")},
        TrimRow{"tab_kept", "\ta\t ", "\ta\t", "\ta\t ", "\ta\t", "\ta\t"},
        TrimRow{"fixed_form_number", "  -1234.56", "-1234.56", "-1234.56", "  -1234.56",
                "-1234.56"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace

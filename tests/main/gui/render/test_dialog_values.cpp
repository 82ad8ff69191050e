// SPDX-License-Identifier: LicenseRef-Tavelcor
// The values the line-width and number-range dialogs take from their fields.
#include "main/gui/render/linewidth.h"
#include "main/gui/render/znohani.h"

#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tavelcor {
namespace {

// text is the typed field, width the expected result, and replaced tells whether the default 2
// took the place of the typed value.
struct WidthRow {
    const char16_t* text;
    int width;
    bool replaced;
};

TEST(DialogValues, LineWidthEntries)
{
    // Values outside 1..20 and texts without a number give 2, marked replaced. Fractions round
    // half to even, so 1.5 and 2.5 both give 2 and 19.6 gives 20. The range check runs on the
    // typed value, so 20.4 and 0.9 are replaced. A leading number is read, so "3x" gives 3, and "
    // 7" gives 7.
    const std::vector<WidthRow> rows = {
        {u"0", 2, true},    {u"-3", 2, true},  {u"21", 2, true},  {u"abc", 2, true}, {u"", 2, true},
        {u"20", 20, false}, {u"1", 1, false},  {u"1.5", 2, false}, {u"2.5", 2, false}, {u"3x", 3, false},
        {u" 7", 7, false},  {u"20.4", 2, true}, {u"19.6", 20, false}, {u"0.9", 2, true},
    };
    for (const WidthRow& row : rows) {
        const QString text = QString::fromUtf16(row.text);
        const LineWidthEntry entry = lineWidthFromText(text);
        EXPECT_EQ(entry.width, row.width) << text.toStdString();
        EXPECT_EQ(entry.replaced, row.replaced) << text.toStdString();
    }
}

TEST(DialogValues, RangeFieldsStayWithinOneAndNineHundredNinetyNineThousand)
{
    // Values below 1 and texts without a number give "1", and values above 999999 give "999999".
    // Any other text comes back as typed, including "12.5" and "12a"; "0.5" reads below 1 and
    // becomes "1".
    const std::vector<std::pair<const char16_t*, const char16_t*>> rows = {
        {u"0", u"1"},           {u"abc", u"1"},    {u"", u"1"},         {u"-5", u"1"},
        {u"1000000", u"999999"}, {u"999999", u"999999"}, {u"12.5", u"12.5"}, {u"300", u"300"},
        {u"12a", u"12a"},        {u"0.5", u"1"},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(clampRangeText(QString::fromUtf16(in)), QString::fromUtf16(out)) << QString::fromUtf16(in).toStdString();
}

}  // namespace
}  // namespace tavelcor

// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/text/width.h"

#include "platform/core/text/cp932.h"
#include "platform/core/text/numbers.h"

#include "print_qt.h"

#include <gtest/gtest.h>

namespace {

using platform::toFullWidth;
using platform::toHalfWidth;

// One table case. name becomes the suffix of the test's name, so it keeps to letters, digits and
// underscores; in is the argument and out is the exact expected string.
struct WidthRow {
    const char* name;
    QString in;
    QString out;
};

class FullWidth : public testing::TestWithParam<WidthRow> {};

TEST_P(FullWidth, Widens)
{
    // Each widening row makes one call. A following ﾞ or ﾟ joins the kana before it when the
    // joined letter exists in CP932, as ｶﾞ becomes ガ. Otherwise both widen apart, as ﾜﾞ becomes ワ゛
    // and ｱﾞ becomes ア゛.
    EXPECT_EQ(toFullWidth(GetParam().in), GetParam().out);
}

// The lambda names each generated test after the row's name field, so a failure reads as, for
// example, FullWidth.Widens/vu_joined.
INSTANTIATE_TEST_SUITE_P(
    TextKit, FullWidth,
    testing::Values(
        WidthRow{"letters", "ab", QStringLiteral(u"ａｂ")},
        WidthRow{"digits", "500", QStringLiteral(u"５００")},
        // A symbol character "o" becomes the full-width "ｏ".
        WidthRow{"symbol_mark", "o", QStringLiteral(u"ｏ")},
        WidthRow{"signs", "A-1+*#", QStringLiteral(u"Ａ－１＋＊＃")},
        WidthRow{"blank", " ", QStringLiteral(u"　")},
        WidthRow{"code_page_signs", "\"'\\`~", QStringLiteral(u"”’￥‘￣")},
        WidthRow{"katakana", QStringLiteral(u"ｱｲｳ"), QStringLiteral(u"アイウ")},
        WidthRow{"voiced_joined", QStringLiteral(u"ｶﾞｷﾞ"), QStringLiteral(u"ガギ")},
        WidthRow{"semi_voiced_joined", QStringLiteral(u"ﾊﾟﾎﾟ"), QStringLiteral(u"パポ")},
        WidthRow{"vu_joined", QStringLiteral(u"ｳﾞ"), QStringLiteral(u"ヴ")},
        WidthRow{"mark_without_pair", QStringLiteral(u"ｱﾞ"), QStringLiteral(u"ア゛")},
        // ヷ exists in Unicode but not in CP932: kept as two characters.
        WidthRow{"joined_form_not_in_code_page", QStringLiteral(u"ﾜﾞ"), QStringLiteral(u"ワ゛")},
        WidthRow{"lone_marks", QStringLiteral(u"ﾞﾟ"), QStringLiteral(u"゛゜")},
        WidthRow{"kana_signs", QStringLiteral(u"｢ｰ･｣｡､"), QStringLiteral(u"「ー・」。、")},
        WidthRow{"fullwidth_unchanged", QStringLiteral(u"５あ漢ア"), QStringLiteral(u"５あ漢ア")},
        WidthRow{"other_letters_unchanged", QStringLiteral(u"é\t"), QStringLiteral(u"é\t")}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

class HalfWidth : public testing::TestWithParam<WidthRow> {};

TEST_P(HalfWidth, Narrows)
{
    // Narrowing splits a voiced letter into a kana plus a mark, as ガ becomes ｶﾞ. Both the Unicode
    // full-width signs and the CP932 signs ”’￥‘￣ fall to the same ASCII. Letters with no
    // half-width form, such as ヰ and ヵ, stay unchanged.
    EXPECT_EQ(toHalfWidth(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    TextKit, HalfWidth,
    testing::Values(
        WidthRow{"digits", QStringLiteral(u"５００"), "500"},
        WidthRow{"letters", QStringLiteral(u"ＡＢＣｘ"), "ABCx"},
        WidthRow{"blank", QStringLiteral(u"a　b"), "a b"},
        WidthRow{"minus_of_code_page", QStringLiteral(u"－１２"), "-12"},
        WidthRow{"unicode_fullwidth_signs", QStringLiteral(u"＂＇＼｀～"), "\"'\\`~"},
        WidthRow{"code_page_signs", QStringLiteral(u"”’￥‘￣"), "\"'\\`~"},
        WidthRow{"voiced_split", QStringLiteral(u"ガ"), QStringLiteral(u"ｶﾞ")},
        WidthRow{"semi_voiced_split", QStringLiteral(u"パピプペポ"), QStringLiteral(u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ")},
        WidthRow{"vu_split", QStringLiteral(u"ヴ"), QStringLiteral(u"ｳﾞ")},
        WidthRow{"kana_signs", QStringLiteral(u"「ー・」。、゛゜"), QStringLiteral(u"｢ｰ･｣｡､ﾞﾟ")},
        WidthRow{"no_halfwidth_form", QStringLiteral(u"ヰヵあ漢①"), QStringLiteral(u"ヰヵあ漢①")},
        WidthRow{"halfwidth_unchanged", QStringLiteral(u"abｱ1"), QStringLiteral(u"abｱ1")}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(WidthConversion, PrintableAsciiAndKatakanaSurviveWideningAndNarrowing)
{
    // Each printable ASCII character, from space 0x20 to '~' 0x7E, must widen to a different
    // character. That character must be one CP932 encodes in two bytes, and it must narrow back to
    // the original; for example, '~' goes to ￣ and back.
    for (char16_t c = 0x20; c <= 0x7E; ++c) {
        const QString one(QChar{c});
        const QString wide = toFullWidth(one);
        ASSERT_NE(wide, one) << int(c);
        ASSERT_TRUE(platform::isCp932Encodable(wide.at(0))) << int(c);
        ASSERT_EQ(platform::cp932Length(wide), 2) << int(c);
        ASSERT_EQ(toHalfWidth(wide), one) << int(c);
    }
    // Each half-width katakana from U+FF61 to U+FF9F, the lone marks ﾞ and ﾟ among them, must
    // widen to two CP932 bytes and narrow back unchanged.
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
        const QString one(QChar{c});
        const QString wide = toFullWidth(one);
        ASSERT_EQ(platform::cp932Length(wide), 2) << std::hex << int(c);
        ASSERT_EQ(toHalfWidth(wide), one) << std::hex << int(c);
    }
}

// Every full-width katakana that narrows comes back whole when widened.
TEST(WidthConversion, FullWidthKatakanaSurviveNarrowingAndWidening)
{
    // The count of letters that really narrowed guards against a pass in which nothing was
    // checked.
    int narrowed = 0;
    for (char16_t c = 0x30A1; c <= 0x30FC; ++c) {
        const QString one(QChar{c});
        // Letters that CP932 cannot encode are skipped, and so are letters whose narrowing leaves
        // them as they were.
        if (!platform::isCp932Encodable(one.at(0)))
            continue;
        const QString half = toHalfWidth(one);
        if (half == one)
            continue;
        ++narrowed;
        ASSERT_EQ(toFullWidth(half), one) << std::hex << int(c);
    }
    // More than 80 of the 92 code points from ァ to ー must have narrowed and widened back.
    EXPECT_GT(narrowed, 80);
}

// A denominator typed as "５００" reads as 500 after narrowing; a page field
// of "０１０" reads as 10; a port number typed as "３" becomes "3".
TEST(WidthConversion, FullWidthDigitsReadAsNumbersAfterNarrowing)
{
    // Val reads full-width digits as 0, so input goes through toHalfWidth first. A leading zero
    // then drops, as "０１０" gives 10, and narrowing twice gives the same result as narrowing once.
    EXPECT_EQ(platform::Val(QStringLiteral(u"５００")), 0);
    EXPECT_EQ(platform::Val(toHalfWidth(QStringLiteral(u"５００"))), 500);
    EXPECT_EQ(platform::Val(toHalfWidth(QStringLiteral(u"０１０"))), 10);
    EXPECT_EQ(toHalfWidth(QStringLiteral(u"３")), "3");
    EXPECT_EQ(toHalfWidth(toHalfWidth(QStringLiteral(u"３"))), "3");
}

}  // namespace

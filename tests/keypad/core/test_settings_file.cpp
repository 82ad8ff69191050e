// SPDX-License-Identifier: LicenseRef-Tavelcor
// KINTAB.JKN: reading each line, the factor's range, missing lines, and the
// byte-exact file that is written.
#include "keypad/core/settings_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the file's lines from UTF-8 literals without touching the disk.
QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// The line order is three letters, the upper-case flag, the size factor, top, left and the icon
// mode. Blanks around numbers are dropped, so " 3000 " on the sixth line is the top.
TEST(KeypadFileReading, FullFileGivesEveryValue)
{
    const kintab::KeypadFileValues v = kintab::parseKeypadFile(
        lines({"A", "B", "C", " 0 ", " 1.2 ", " 3000 ", " 4500 ", " 0 "}));
    EXPECT_EQ(v.letters.at(0), "A");
    EXPECT_EQ(v.letters.at(1), "B");
    EXPECT_EQ(v.letters.at(2), "C");
    EXPECT_EQ(v.upperCaseFlag, std::optional<std::uint8_t>(0));
    EXPECT_EQ(v.sizeFactor, std::optional<float>(1.2F));
    EXPECT_EQ(v.top, 3000.0);
    EXPECT_EQ(v.left, 4500.0);
    EXPECT_EQ(v.iconMode, std::optional<std::uint8_t>(0));
}

// Only each line's first item counts. For text that is what comes before a comma, with quotes
// removed. A number stops at a comma or a letter ("1.1,9" gives 1.1 and "12.5abc" gives 12.5), but
// blanks inside it are skipped, so "7 0" gives 70. An empty line gives an empty letter.
TEST(KeypadFileReading, EachLineIsItsFirstItemWithBlanksDropped)
{
    const kintab::KeypadFileValues v = kintab::parseKeypadFile(
        lines({"  Q ,Z", "\"W\"", "", "1,0", "1.1,9", "12.5abc", "7 0", "1"}));
    EXPECT_EQ(v.letters.at(0), "Q");
    EXPECT_EQ(v.letters.at(1), "W");
    EXPECT_EQ(v.letters.at(2), "");
    EXPECT_EQ(v.upperCaseFlag, std::optional<std::uint8_t>(1));
    EXPECT_EQ(v.sizeFactor, std::optional<float>(1.1F));
    EXPECT_EQ(v.top, 12.5);   // the leading number
    EXPECT_EQ(v.left, 70.0);  // blanks inside a number are ignored
    EXPECT_EQ(v.iconMode, std::optional<std::uint8_t>(1));
}

// A fifth line and the factor expected from it, or nullopt when the line is refused.
struct FactorCase {
    const char* line;
    std::optional<float> factor;
};

class KeypadFileFactor : public testing::TestWithParam<FactorCase> {};

// A factor outside 0.5 to 1.5 is ignored: the keypad keeps its size.
TEST_P(KeypadFileFactor, OnlyFactorsFromHalfToOneAndAHalfAreTaken)
{
    // Only the factor line changes between cases. The ends 0.5 and 1.5 are accepted, while 0.4,
    // 1.6, 15, negative values, text, an empty line and 1E300 all give nullopt. The form " .5 "
    // with no leading zero is also accepted.
    const kintab::KeypadFileValues v =
        kintab::parseKeypadFile(lines({"X", "P", "R", "1", GetParam().line, "0", "0", "1"}));
    EXPECT_EQ(v.sizeFactor, GetParam().factor) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, KeypadFileFactor,
                         testing::Values(FactorCase{" .5 ", 0.5F}, FactorCase{" 1.5 ", 1.5F},
                                         FactorCase{" 1 ", 1.0F}, FactorCase{" .7 ", 0.7F},
                                         FactorCase{" .4 ", std::nullopt},
                                         FactorCase{" 1.6 ", std::nullopt},
                                         FactorCase{" 15 ", std::nullopt},
                                         FactorCase{"-1 ", std::nullopt},
                                         FactorCase{"abc", std::nullopt},
                                         FactorCase{"", std::nullopt},
                                         FactorCase{"1E300", std::nullopt}));

// A flag is taken only when it fits a byte, so 256 and -1 are refused. The value 2 is taken even
// though it is neither 0 nor 1.
TEST(KeypadFileReading, FlagsOutsideAByteAreNotTaken)
{
    const kintab::KeypadFileValues v =
        kintab::parseKeypadFile(lines({"X", "P", "R", "256", "1", "0", "0", "-1"}));
    EXPECT_EQ(v.upperCaseFlag, std::nullopt);
    EXPECT_EQ(v.iconMode, std::nullopt);
    const kintab::KeypadFileValues two =
        kintab::parseKeypadFile(lines({"X", "P", "R", " 2 ", "1", "0", "0", " 2 "}));
    EXPECT_EQ(two.upperCaseFlag, std::optional<std::uint8_t>(2));
    EXPECT_EQ(two.iconMode, std::optional<std::uint8_t>(2));
}

// With only three lines the flags and factor are nullopt, while top and left fall back to -1. An
// empty list still leaves an empty first letter.
TEST(KeypadFileReading, MissingLinesGiveNoValues)
{
    const kintab::KeypadFileValues v = kintab::parseKeypadFile(lines({"A", "B", "C"}));
    EXPECT_EQ(v.letters.at(2), "C");
    EXPECT_EQ(v.upperCaseFlag, std::nullopt);
    EXPECT_EQ(v.sizeFactor, std::nullopt);
    EXPECT_EQ(v.top, -1.0);
    EXPECT_EQ(v.left, -1.0);
    EXPECT_EQ(v.iconMode, std::nullopt);

    const kintab::KeypadFileValues empty = kintab::parseKeypadFile({});
    EXPECT_EQ(empty.letters.at(0), "");
}

// Nothing at the path gives nullopt, and so does a folder at the path.
TEST(KeypadFileReading, NoFileGivesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(kintab::readKeypadFile(dir.path() + "/KINTAB.JKN"), std::nullopt);
    EXPECT_EQ(kintab::readKeypadFile(dir.path()), std::nullopt);  // a folder is no file
}

// "\n", "\r\n" and a lone "\r" each end a line; if "M\r" did not end one, the factor would shift
// to " 10 " and be refused. The ninth line, "extra", is ignored.
TEST(KeypadFileReading, LineEndsOfEitherKindAndLinesBeyondTheEighth)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/KINTAB.JKN";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("K\nL\r\nM\r 1 \n .8 \n 10 \n 20 \n 0 \nextra\n");
    file.close();
    const std::optional<kintab::KeypadFileValues> v = kintab::readKeypadFile(path);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->letters.at(2), "M");
    EXPECT_EQ(v->sizeFactor, std::optional<float>(0.8F));
    EXPECT_EQ(v->left, 20.0);
    EXPECT_EQ(v->iconMode, std::optional<std::uint8_t>(0));
}

// Each line ends in CRLF. A number that isn't negative gets a leading blank, every number gets a
// trailing blank, and whole values have no decimal point: 9585 is written " 9585 " and -120 is
// written "-120 ". An empty returned string means the write succeeded.
TEST(KeypadFileWriting, WritesTheExactBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/KINTAB.JKN";
    kintab::KeypadFileContents contents;
    contents.letters = {"A", "Z", "R"};
    contents.upperCaseFlag = 0;
    contents.sizeFactor = 1.2F;
    contents.top = 9585.0F;
    contents.left = -120.0F;
    contents.iconMode = 1;
    ASSERT_EQ(kintab::writeKeypadFile(path, contents), QString());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("A\r\nZ\r\nR\r\n 0 \r\n 1.2 \r\n 9585 \r\n-120 \r\n 1 \r\n"));
}

// Eight lines come out even when no letters are set. The value 1.0 is written " 1 ", 0 is written
// " 0 " and 0.5 loses its leading zero as " .5 ".
TEST(KeypadFileWriting, WholeFactorAndFractionsBelowOneHaveNoZero)
{
    kintab::KeypadFileContents contents;
    contents.sizeFactor = 1.0F;
    contents.top = 0.0F;
    contents.left = 7.5F;
    const QStringList written = kintab::keypadFileLines(contents);
    ASSERT_EQ(written.size(), 8);
    EXPECT_EQ(written.at(4), " 1 ");
    EXPECT_EQ(written.at(5), " 0 ");
    EXPECT_EQ(written.at(6), " 7.5 ");
    contents.sizeFactor = 0.5F;
    EXPECT_EQ(kintab::keypadFileLines(contents).at(4), " .5 ");
}

// Every factor from 0.5 to 1.5 in steps of 0.1 reads back as the same float. The same path is
// overwritten on each pass. The upper-case flag is never set here yet reads back as 1, so a
// default KeypadFileContents writes 1 for it.
TEST(KeypadFileWriting, WhatIsWrittenReadsBackTheSame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/KINTAB.JKN";
    for (const float factor : {0.5F, 0.6F, 0.7F, 0.8F, 0.9F, 1.0F, 1.1F, 1.2F, 1.3F, 1.4F, 1.5F}) {
        kintab::KeypadFileContents contents;
        contents.letters = {"Q", "W", "E"};
        contents.sizeFactor = factor;
        contents.top = 11220.0F;
        contents.left = 0.0F;
        contents.iconMode = 0;
        ASSERT_EQ(kintab::writeKeypadFile(path, contents), QString());
        const std::optional<kintab::KeypadFileValues> v = kintab::readKeypadFile(path);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->sizeFactor, std::optional<float>(factor));
        EXPECT_EQ(v->letters.at(1), "W");
        EXPECT_EQ(v->top, 11220.0);
        EXPECT_EQ(v->left, 0.0);
        EXPECT_EQ(v->iconMode, std::optional<std::uint8_t>(0));
        EXPECT_EQ(v->upperCaseFlag, std::optional<std::uint8_t>(1));
    }
}

// A folder missing from the path gives a non-empty error text and leaves no file behind.
TEST(KeypadFileWriting, AFolderThatIsMissingIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/missing/KINTAB.JKN";
    EXPECT_FALSE(kintab::writeKeypadFile(path, {}).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

struct LetterCase {
    const char16_t* text;
    std::optional<QChar> letter;
};

class LetterRule : public testing::TestWithParam<LetterCase> {};

// Only the first character is checked, and it must be one of the ASCII capitals A to Z: "Xy" gives
// X. Lower case, digits, the neighbours "@" and "[", a full-width A and a leading blank are all
// refused.
TEST_P(LetterRule, FirstCharacterMustBeAnUpperCaseLatinLetter)
{
    EXPECT_EQ(kintab::acceptedLetter(QString::fromUtf16(GetParam().text)), GetParam().letter);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LetterRule,
    testing::Values(LetterCase{u"A", QChar(u'A')}, LetterCase{u"Z", QChar(u'Z')},
                    LetterCase{u"Xy", QChar(u'X')}, LetterCase{u"x", std::nullopt},
                    LetterCase{u"5", std::nullopt}, LetterCase{u"", std::nullopt},
                    LetterCase{u"@", std::nullopt},  // code 64, just below A
                    LetterCase{u"[", std::nullopt},  // code 91, just above Z
                    LetterCase{u"Ａ", std::nullopt},  // full-width A
                    LetterCase{u" A", std::nullopt}));

}  // namespace

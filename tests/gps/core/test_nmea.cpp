// SPDX-License-Identifier: LicenseRef-Tavelcor
// Sentence names, the checksum and the GGA fields.
#include "gps/core/nmea.h"
#include "nmea_helpers.h"

#include <gtest/gtest.h>

namespace {

using orbela::SentenceTag;

// The name is the dollar sign, the GP talker and the tag, with no comma after it.
TEST(NmeaNames, TheTalkerIsGp)
{
    EXPECT_EQ(orbela::sentenceName(SentenceTag::GGA), QByteArray("$GPGGA"));
    EXPECT_EQ(orbela::sentenceName(SentenceTag::RMC), QByteArray("$GPRMC"));
    EXPECT_EQ(orbela::sentenceName(SentenceTag::GSA), QByteArray("$GPGSA"));
}

TEST(NmeaNames, FindsOnlyTheGpTalker)
{
    const QByteArray buffer = "$GNGGA,1,2*00\r\n$GPRMC,1*00\r\n$GPGGA,3,4*00\r\n";
    // The buffer opens with a GN sentence of the same tag, so the search has to skip it and return
    // the offset of the later "$GPGGA". A tag that is absent, or present only under another
    // talker, gives -1.
    EXPECT_EQ(orbela::findSentence(buffer, SentenceTag::GGA), buffer.indexOf("$GPGGA"));
    EXPECT_EQ(orbela::findSentence(buffer, SentenceTag::GSA), -1);
    EXPECT_EQ(orbela::findSentence("$GNGGA,1*00", SentenceTag::GGA), -1);
}

// The sentence name counts as a field, so "$GPRMC,a,b,c" is 4. Counting stops at the star, at the
// buffer's end, or at a dollar sign that starts another sentence.
TEST(NmeaFields, CountsToTheEndOfTheSentence)
{
    const QByteArray buffer = "$GPRMC,a,b,c*00\r\n$GPGGA,1";
    EXPECT_EQ(orbela::fieldCount(buffer, 0), 4);
    EXPECT_EQ(orbela::fieldCount(buffer, buffer.indexOf("$GPGGA")), 2);
    EXPECT_EQ(orbela::fieldCount("$GPGSA,A,3$GPGGA,1,2,3", 0), 3) << "a spliced sentence ends at the next $";
}

// Each row goes to checkedBody, and accepted says whether a body must come back.
struct ChecksumCase {
    const char* legend;
    QByteArray sentence;
    bool accepted;
};

// A sentence whose checksum is below 16, worked by hand: the XOR of
// "GPGGA,1,2" is 0x55; ",|" (0x2C, 0x7C) brings it to 0x05.
QByteArray lowChecksumSentence() { return "$GPGGA,1,2,|*05"; }

// Worked by hand: "GPGGA,1,2" XORs to 0x55, and ",m" (0x2C, 0x6D) adds 0x41, giving 0x14. So "*14"
// passes and "*15" is one off. A single digit such as "*5" is refused even when its value is
// right, and so is a star with no digits before the buffer ends.
const ChecksumCase kChecksums[] = {
    {"valid", gpstest::nmea("GPGGA,045851.000,3519.9046,N"), true},
    {"valid, followed by the next sentence", gpstest::nmea("GPGGA,1,2") + "$GPRMC,", true},
    {"below 16 with its leading zero", lowChecksumSentence(), true},
    {"below 16 without the leading zero", "$GPGGA,1,2,|*5\r\n", false},
    {"another valid one", "$GPGGA,1,2,m*14", true},
    {"wrong checksum", "$GPGGA,1,2,m*15", false},
    {"no star (cut by the buffer's end)", "$GPGGA,045851.000,3519.9046,N,13640.26", false},
    {"cut within the checksum", "$GPGGA,1,2,m*1", false},
    {"star right after the name", "$GPGGA*00", false},
    {"no dollar", "GPGGA,1,2,m*14", false},
    {"empty", "", false},
};

TEST(NmeaChecksum, AcceptsOnlyTheExactUpperCaseDigits)
{
    for (const ChecksumCase& c : kChecksums)
        EXPECT_EQ(orbela::checkedBody(c.sentence).has_value(), c.accepted) << c.legend;
}

TEST(NmeaChecksum, LowerCaseDigitsOfALetterAreRefused)
{
    // 0x4B has a letter digit: "4b" must not pass for "4B".
    const QByteArray good = gpstest::nmea("GPGGA,1");
    ASSERT_TRUE(orbela::checkedBody(good));
    // toLower also lowers the name, so the name is put back. Only the letter digits of the
    // checksum are left to differ.
    const QByteArray lower = good.toLower().replace("$gpgga", "$GPGGA");
    // If the checksum held no letter, lowering would change nothing and the refusal below would
    // prove nothing.
    EXPECT_NE(lower, good) << "the checksum of this sentence must hold a letter";
    EXPECT_FALSE(orbela::checkedBody(lower));
}

TEST(NmeaChecksum, BodyIsTheTextBetweenDollarAndStar)
{
    // The body is a view into the sentence, which must outlive it.
    const QByteArray sentence = gpstest::nmea("GPGGA,a,b");
    const auto body = orbela::checkedBody(sentence);
    ASSERT_TRUE(body);
    // The body leaves out the dollar sign, the star and the two digits.
    EXPECT_EQ(body->toByteArray(), QByteArray("GPGGA,a,b"));
    EXPECT_EQ(orbela::nmeaChecksum("GPGGA,1,2,|"), 0x05);
}

TEST(NmeaFields, StoresTrimmedFieldsUpToFourteen)
{
    // Every slot is filled with "old", so a slot the call never writes can be told from one it
    // wrote empty.
    orbela::NmeaFieldRow row;
    row.fill(QStringLiteral("old"));
    // Fields go into the row from index 1, with the name in row[1], and each is trimmed. This
    // sentence has 15 fields, so the last one, "0000", falls past the limit of 14 and is not
    // stored.
    const int stored = orbela::storeFields(
        "GPGGA,045851.000, 3519.9046 ,N,13640.2631,E,1,04,2.2,80.4,M,,,,0000", row);
    EXPECT_EQ(stored, 14);
    EXPECT_EQ(row[1], QStringLiteral("GPGGA"));
    EXPECT_EQ(row[3], QStringLiteral("3519.9046"));
    EXPECT_EQ(row[11], QStringLiteral("M"));
    EXPECT_EQ(row[12], QString());
    EXPECT_EQ(row[14], QString());
    EXPECT_EQ(row[15], QStringLiteral("old")) << "the reference station is not stored";
}

TEST(NmeaFields, AShortSentenceLeavesTheLaterFields)
{
    orbela::NmeaFieldRow row;
    row.fill(QStringLiteral("old"));
    // "3" has no comma after it, so only the name, "1" and "2" are stored, in row[1] to row[3].
    EXPECT_EQ(orbela::storeFields("GPGGA,1,2,3", row), 3) << "text after the last comma is no field";
    EXPECT_EQ(row[3], QStringLiteral("2"));
    EXPECT_EQ(row[4], QStringLiteral("old"));
}

}  // namespace

// SPDX-License-Identifier: LicenseRef-Tavelcor
// Reading and storing keyed-in coordinates and point positions, without the
// windows.
#include "main/core/edit/coordinate_keyin.h"

#include "main/core/state/tables.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavelcor {
namespace {

// Each test starts from freshly reset tables with the plot origin at (1000, -2000). The expected
// plot coordinates in the storing test are measured from this origin.
class CoordinateKeyIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetTables();
        // The storing test expects each plot coordinate to be the stored position minus this
        // origin. For example, 1500.25 - 1000 gives 500.25.
        OriginX = 1000.0;
        OriginY = -2000.0;
    }

    // Writes an entry straight into the coordinate tables without going through
    // storeKeyedCoordinate. It leaves ZahyoDirty untouched and makes sure ZahyoMax reaches the
    // slot it writes.
    static void stored(int n, const QString& name, double x, double y, double h)
    {
        ZahyoName[n] = name;
        ZahyoX[n] = x;
        ZahyoY[n] = y;
        ZahyoH[n] = h;
        // std::max keeps any higher ZahyoMax that a test has already set.
        ZahyoMax = std::max(ZahyoMax, n);
    }
};

// One input text paired with what it should read as: a number, or, when number is 0, the fault
// expected instead.
struct NumberCase {
    const char* text;
    int number;  // 0: refused
    KeyInNumberFault fault;
};

TEST_F(CoordinateKeyIn, NumbersAreReadRoundedAndKeptInsideTheTable)
{
    // "500000.5" rounds down into range while "500001" is refused. "1E20" is read with its
    // exponent and then refused as too large. Text that holds no number, including empty text, is
    // reported as BelowRange rather than as a fault of its own.
    const std::vector<NumberCase> cases = {
        {"1", 1, {}},
        {" 121", 121, {}},
        {"12.5", 12, {}},  // halves to the even neighbour
        {"13.5", 14, {}},
        {"500000", 500000, {}},
        {"500000.5", 500000, {}},
        {"500001", 0, KeyInNumberFault::AboveRange},
        {"600000", 0, KeyInNumberFault::AboveRange},
        {"1E20", 0, KeyInNumberFault::AboveRange},
        {"0", 0, KeyInNumberFault::BelowRange},
        {"0.4", 0, KeyInNumberFault::BelowRange},
        {"-5", 0, KeyInNumberFault::BelowRange},
        {"abc", 0, KeyInNumberFault::BelowRange},
        {"", 0, KeyInNumberFault::BelowRange},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = readKeyInNumber(QString::fromUtf8(c.text));
        // Rows are told apart only by number > 0, so every fault row must keep number 0.
        if (c.number > 0) {
            // A failed ASSERT ends the whole test, so std::get never reaches the wrong alternative
            // and cannot throw std::bad_variant_access.
            ASSERT_TRUE(std::holds_alternative<int>(read));
            EXPECT_EQ(std::get<int>(read), c.number);
        } else {
            ASSERT_TRUE(std::holds_alternative<KeyInNumberFault>(read));
            EXPECT_EQ(std::get<KeyInNumberFault>(read), c.fault);
        }
    }
    // These expectations fix the exact full-width text of both messages, so changing a message
    // means changing these lines.
    EXPECT_EQ(keyInNumberMessage(KeyInNumberFault::AboveRange), QStringLiteral("登録番号は５０万番以内です"));
    EXPECT_EQ(keyInNumberMessage(KeyInNumberFault::BelowRange), QStringLiteral("登録番号は１番以上です"));
}

TEST_F(CoordinateKeyIn, AFreeNumberIsNotInUse)
{
    stored(5, QStringLiteral("P1"), 1.0, 2.0, 3.0);
    EXPECT_TRUE(coordinateInUse(5));
    EXPECT_FALSE(coordinateInUse(6));
    EXPECT_FALSE(coordinateInUse(0)) << "the scratch slot";
    // A number one past the table is answered false, just like a free slot.
    EXPECT_FALSE(coordinateInUse(500001));
    stored(7, QString(), 0.0, 0.0, 0.0);
    EXPECT_TRUE(coordinateInUse(7)) << "an empty name is a name";
}

// The x and y fields are eleven characters wide and z is eight, all with three decimals. So
// 12345.6789 shows as 12345.679, padded on the left.
TEST_F(CoordinateKeyIn, FieldsShowTheEntryWithThreeDecimalsAndTheFormattersBlanks)
{
    stored(5, QStringLiteral("P1"), 12345.6789, -2.5, 10.0);
    const KeyInFields f = coordinateFields(5);
    EXPECT_EQ(f.name, QStringLiteral("P1"));
    EXPECT_EQ(f.x, QStringLiteral("  12345.679"));
    EXPECT_EQ(f.y, QStringLiteral("     -2.500"));
    EXPECT_EQ(f.z, QStringLiteral("  10.000"));
}

// The comparison goes through the shown text. 100.125 and 200.5 survive three decimals exactly, so
// nothing changes; 100.12345 shows as 100.123, which differs from the stored value.
TEST_F(CoordinateKeyIn, ShownValuesOfAtMostThreeDecimalsCountAsUnchanged)
{
    stored(5, QStringLiteral("P1"), 100.125, 200.5, 3.0);
    EXPECT_FALSE(keyInChangesEntry(5, coordinateFields(5)));
    ZahyoX[5] = 100.12345;
    EXPECT_TRUE(keyInChangesEntry(5, coordinateFields(5))) << "100.12345 shows as 100.123";
}

// The name is trimmed before it is compared, but a blank inside it still counts. A height that is
// one thousandth off is a change.
TEST_F(CoordinateKeyIn, NamesAreComparedWithoutTheirOuterBlanks)
{
    stored(5, QStringLiteral("P1"), 1.0, 2.0, 3.0);
    KeyInFields f = coordinateFields(5);
    f.name = QStringLiteral(" P1 ");
    EXPECT_FALSE(keyInChangesEntry(5, f));
    f.name = QStringLiteral("P 1");
    EXPECT_TRUE(keyInChangesEntry(5, f));
    f = coordinateFields(5);
    f.z = QStringLiteral("3.001");
    EXPECT_TRUE(keyInChangesEntry(5, f));
}

// Only fields that would store exactly what the entry holds restate it: a
// name with other blanks around it is stored as typed, so it is a change.
TEST_F(CoordinateKeyIn, OnlyTheEntryAsItStandsIsARestatement)
{
    stored(5, QStringLiteral("P1"), 100.125, 200.5, 3.0);
    // Each row edits a fresh copy of entry 5's fields through a capture-less lambda, which
    // converts to the function pointer, and states whether the result still restates the entry.
    const struct {
        const char* name;
        void (*edit)(KeyInFields&);
        bool restates;
    } rows[] = {
        {"as shown", [](KeyInFields&) {}, true},
        {"blanks around the name", [](KeyInFields& f) { f.name = QStringLiteral(" P1 "); }, false},
        {"another name", [](KeyInFields& f) { f.name = QStringLiteral("P2"); }, false},
        {"another height", [](KeyInFields& f) { f.z = QStringLiteral("3.001"); }, false},
    };
    for (const auto& row : rows) {
        KeyInFields f = coordinateFields(5);
        row.edit(f);
        EXPECT_EQ(keyInRestatesEntry(5, f), row.restates) << row.name;
    }
    ZahyoX[5] = 100.12345;
    EXPECT_FALSE(keyInRestatesEntry(5, coordinateFields(5))) << "100.12345 shows as 100.123";
    // Slot 0 and any number above kZahyoTop never restate an entry, whatever fields they are
    // given.
    EXPECT_FALSE(keyInRestatesEntry(0, coordinateFields(0)));
    EXPECT_FALSE(keyInRestatesEntry(kZahyoTop + 1, coordinateFields(5)));
}

TEST_F(CoordinateKeyIn, TheQuestionNamesNumberAndStoredName)
{
    stored(5, QStringLiteral("P1"), 1.0, 2.0, 3.0);
    // The question joins the number and the stored name as "5:P1".
    EXPECT_EQ(keyInOverwriteQuestion(5), QStringLiteral("すでに5:P1が登録されています。上書きしますか？"));
}

TEST_F(CoordinateKeyIn, StoringKeepsTheNameAsTypedAndSetsThePlotCoordinates)
{
    ZahyoMax = 120;
    // The name is kept with its blanks. X skips the leading blank, y stops before the trailing
    // "m", and a height without any number reads as 0.
    ASSERT_TRUE(storeKeyedCoordinate(121, {QStringLiteral(" P1 "), QStringLiteral(" 1500.25"),
                                           QStringLiteral("-1999.5m"), QStringLiteral("abc")}));
    EXPECT_EQ(ZahyoName[121], QStringLiteral(" P1 "));
    EXPECT_DOUBLE_EQ(ZahyoX[121], 1500.25);
    EXPECT_DOUBLE_EQ(ZahyoY[121], -1999.5);
    EXPECT_DOUBLE_EQ(ZahyoH[121], 0.0) << "a text without a number stores 0";
    // Plot values are position minus origin: 1500.25 - 1000 = 500.25 and -1999.5 + 2000 = 0.5.
    EXPECT_DOUBLE_EQ(ZahyoPX[121], 500.25);
    EXPECT_DOUBLE_EQ(ZahyoPY[121], 0.5);
    // 121 is above the previous 120, so ZahyoMax rises to it, and the store sets ZahyoDirty to 1.
    EXPECT_EQ(ZahyoMax, 121);
    EXPECT_EQ(ZahyoDirty, 1);
}

TEST_F(CoordinateKeyIn, ANumberBelowTheHighestLeavesIt)
{
    // ZahyoMax only ever grows; storing at 40 leaves 300 in place.
    ZahyoMax = 300;
    ASSERT_TRUE(storeKeyedCoordinate(40, {QStringLiteral("Q"), QStringLiteral("1"), QStringLiteral("2"),
                                          QStringLiteral("3")}));
    EXPECT_EQ(ZahyoMax, 300);
}

TEST_F(CoordinateKeyIn, NumbersOutsideTheTableAreNeverStored)
{
    ZahyoMax = 500000;
    // Zero, a negative number and one past the top are all refused before anything is written.
    for (int n : {0, -5, 500001}) {
        EXPECT_FALSE(storeKeyedCoordinate(n, {QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("2"),
                                              QStringLiteral("3")}));
    }
    EXPECT_EQ(ZahyoDirty, 0);
    // Slot 0 must still hold the free-slot name that resetTables leaves there.
    EXPECT_EQ(ZahyoName[0], freeZahyoName()) << "the scratch slot is untouched";
    EXPECT_EQ(ZahyoMax, 500000);
}

// ------------------------------------------------------------------ point move

TEST_F(CoordinateKeyIn, MoveFieldsTakeTheWholeMetreBelow)
{
    // Values are floored, not truncated, so -6789.5 gives -6790 and -0.4 gives -1. A non-negative
    // result gets a leading blank where a negative one has its minus sign.
    EXPECT_EQ(moveFieldText(12345.678), QStringLiteral(" 12345"));
    EXPECT_EQ(moveFieldText(-6789.5), QStringLiteral("-6790"));
    EXPECT_EQ(moveFieldText(1234.56), QStringLiteral(" 1234"));
    EXPECT_EQ(moveFieldText(-567.8), QStringLiteral("-568"));
    EXPECT_EQ(moveFieldText(0.4), QStringLiteral(" 0"));
    EXPECT_EQ(moveFieldText(-0.4), QStringLiteral("-1"));
}

TEST_F(CoordinateKeyIn, TargetsOneHundredKilometresFromTheViewCentreAreOutOfReach)
{
    // The centre is put away from the origin to show that distance is measured from it. The bound
    // is strict and holds on each axis in both directions: 99999.99 is in reach and 100000 is not.
    ViewCX = -35000.0;
    ViewCY = 12000.0;
    EXPECT_TRUE(moveTargetInReach(ViewCX + 99999.99, ViewCY));
    EXPECT_FALSE(moveTargetInReach(ViewCX + 100000.0, ViewCY));
    EXPECT_FALSE(moveTargetInReach(ViewCX - 100000.0, ViewCY));
    EXPECT_TRUE(moveTargetInReach(ViewCX, ViewCY - 99999.99));
    EXPECT_FALSE(moveTargetInReach(ViewCX, ViewCY + 100000.0));
}

}  // namespace
}  // namespace tavelcor

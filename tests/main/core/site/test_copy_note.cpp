// SPDX-License-Identifier: LicenseRef-Tavelcor
// The note a copy of a site keeps about itself: what it says is read back
// exactly, whatever the site file's name holds, and bytes that are not a
// whole note are no note.
#include "main/core/site/copy_note.h"

#include <gtest/gtest.h>

namespace tavelcor {
namespace {

TEST(CopyNote, TheBytesAreTheThreeKeysOnLinesOfTheirOwn)
{
    const CopyNote note{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("run-1"), true};
    EXPECT_EQ(copyNoteBytes(note), QByteArray("TVXCOPY\r\nsite=TAVELCOR.TVX\r\nrun=run-1\r\nwork=unsaved\r\n"));
    EXPECT_EQ(copyNoteBytes({QStringLiteral("a.sim"), QStringLiteral("r"), false}),
              QByteArray("TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=held\r\n"));
}

// Every name a file may have on this system comes back as it was written:
// Japanese, blanks, "%", "=", a line end, a name that is only an escape.
TEST(CopyNote, WhatIsWrittenIsReadBackExactly)
{
    const struct {
        const char* name;
        CopyNote note;
    } rows[] = {
        {"a sign file", {QStringLiteral("TAVELCOR.TVX"), QStringLiteral("3f2c-1"), true}},
        {"a Japanese SIMA file", {QStringLiteral("現場 ①.sim"), QStringLiteral("id"), false}},
        {"a map XML file with blanks", {QStringLiteral("  12103-0400-76 .xml"), QStringLiteral("x"), true}},
        {"percent signs and an equals sign", {QStringLiteral("100%=a%25.SIM"), QStringLiteral("%0A"), false}},
        {"line ends in the name", {QStringLiteral("a\r\nwork=held\n.sim"), QStringLiteral("r\r"), true}},
        {"the map-only view", {QString(), QStringLiteral("r"), true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<CopyNote> back = parseCopyNote(copyNoteBytes(row.note));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, row.note);
    }
}

TEST(CopyNote, LinesOfOtherKeysAndBareLineFeedsAreRead)
{
    const std::optional<CopyNote> note =
        parseCopyNote("TVXCOPY\nmachine=pc-7\nsite=a.xml\nrun=7\r\nwork=held\nlater=1");
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(*note, (CopyNote{QStringLiteral("a.xml"), QStringLiteral("7"), false}));
}

TEST(CopyNote, BytesThatAreNoWholeNoteAreNone)
{
    const QByteArray tooLong = "TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=held\r\npad=" + QByteArray(kCopyNoteLimit, 'x');
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"empty", QByteArray()},
        {"another heading", "TVXCOPY2\r\nsite=a.sim\r\nrun=r\r\nwork=held\r\n"},
        {"the heading after a line", "\r\nTVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=held\r\n"},
        {"no site", "TVXCOPY\r\nrun=r\r\nwork=held\r\n"},
        {"no run", "TVXCOPY\r\nsite=a.sim\r\nwork=held\r\n"},
        {"no work", "TVXCOPY\r\nsite=a.sim\r\nrun=r\r\n"},
        {"a site twice", "TVXCOPY\r\nsite=a.sim\r\nsite=b.sim\r\nrun=r\r\nwork=held\r\n"},
        {"a work twice", "TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=held\r\nwork=held\r\n"},
        {"a run twice", "TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nrun=r\r\nwork=held\r\n"},
        {"another word", "TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=saved\r\n"},
        {"a word in capitals", "TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=HELD\r\n"},
        {"a path for a name", "TVXCOPY\r\nsite=../a.sim\r\nrun=r\r\nwork=held\r\n"},
        {"a NUL in the name", QByteArray("TVXCOPY\r\nsite=a") + '\0' + QByteArray(".sim\r\nrun=r\r\nwork=held\r\n")},
        {"an escape of another character", "TVXCOPY\r\nsite=a%2Fb\r\nrun=r\r\nwork=held\r\n"},
        {"a cut escape", "TVXCOPY\r\nsite=a%0\r\nrun=r\r\nwork=held\r\n"},
        {"bytes that are not UTF-8", "TVXCOPY\r\nsite=\x8c\xbb\x8f\xea.sim\r\nrun=r\r\nwork=held\r\n"},
        {"longer than any note", tooLong},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(parseCopyNote(row.bytes).has_value());
    }
}

TEST(CopyNote, ASiteFileIsNamedInAnyLetterCaseButNotByAnotherName)
{
    const CopyNote note{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("r"), true};
    EXPECT_TRUE(namesSiteFile(note, QStringLiteral("tavelcor.tvx")));
    EXPECT_TRUE(namesSiteFile(note, QStringLiteral("TAVELCOR.TVX")));
    EXPECT_FALSE(namesSiteFile(note, QStringLiteral("TAVELCOR.TVX ")));
    EXPECT_FALSE(namesSiteFile(note, QStringLiteral("a.sim")));
    EXPECT_FALSE(namesSiteFile({QStringLiteral("a.xml"), {}, true}, QStringLiteral("b.xml")));
}

}  // namespace
}  // namespace tavelcor

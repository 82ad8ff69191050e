// SPDX-License-Identifier: LicenseRef-Tavelcor
// The note a copy of a site keeps about itself: what it says is read back
// exactly, whatever the site file's name holds, and bytes that are not a
// whole note are no note.
#include "main/core/site/copy_note.h"
#include "platform/core/system/content_digest.h"

#include <gtest/gtest.h>

namespace tavelcor {
namespace {

TEST(CopyNote, TheBytesAreTheThreeKeysOnLinesOfTheirOwn)
{
    const CopyNote note{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("run-1"), true, {}, 0, {}};
    EXPECT_EQ(copyNoteBytes(note), QByteArray("TVXCOPY\r\nsite=TAVELCOR.TVX\r\nrun=run-1\r\nwork=unsaved\r\n"));
    EXPECT_EQ(copyNoteBytes({QStringLiteral("a.sim"), QStringLiteral("r"), false, {}, 0, {}}),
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
        {"a sign file", {QStringLiteral("TAVELCOR.TVX"), QStringLiteral("3f2c-1"), true, {}, 0, {}}},
        {"a Japanese SIMA file", {QStringLiteral("現場 ①.sim"), QStringLiteral("id"), false, {}, 0, {}}},
        {"a map XML file with blanks", {QStringLiteral("  12103-0400-76 .xml"), QStringLiteral("x"), true, {}, 0, {}}},
        {"percent signs and an equals sign", {QStringLiteral("100%=a%25.SIM"), QStringLiteral("%0A"), false, {}, 0, {}}},
        {"line ends in the name", {QStringLiteral("a\r\nwork=held\n.sim"), QStringLiteral("r\r"), true, {}, 0, {}}},
        {"the map-only view", {QString(), QStringLiteral("r"), true, {}, 0, {}}},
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
    EXPECT_EQ(*note, (CopyNote{QStringLiteral("a.xml"), QStringLiteral("7"), false, {}, 0, {}}));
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

// The files that read one folder's own site data (its sign files of any
// name and its ZAHYO.SIM) are one site, in any letter case; a SIMA, map XML
// or format-2000 file of another name is a site of its own.
TEST(CopyNote, TheFilesOfAFoldersOwnSiteAreOneSiteAndOtherFilesTheirOwn)
{
    const struct {
        const char* a;
        const char* b;
        bool oneSite;
    } rows[] = {
        {"TAVELCOR.TVX", "tavelcor.tvx", true},
        {"TAVELCOR.TVX", "ZAHYO.SIM", true},
        {"zahyo.sim", "TAVELCOR.TVX", true},
        {"TAVELCOR.TVX", "OLD.TVX", true},
        {"old.tvx", "Zahyo.Sim", true},
        {"a.sim", "A.SIM", true},
        {"", "", true},
        {"TAVELCOR.TVX", "TAVELCOR.TVX ", false},
        {"TAVELCOR.TVX", "a.sim", false},
        {"ZAHYO.SIM", "ZAHYO2.SIM", false},
        {"a.xml", "b.xml", false},
        {"TAVELCOR.TVX.bak", "TAVELCOR.TVX", false},
        {"site.hed", "TAVELCOR.TVX", false},
        {"", "TAVELCOR.TVX", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " / " + row.b);
        const QString a = QString::fromUtf8(row.a);
        const QString b = QString::fromUtf8(row.b);
        EXPECT_EQ(namesOneSite(a, b), row.oneSite);
        EXPECT_EQ(namesOneSite(b, a), row.oneSite);
        EXPECT_EQ(namesSiteFile({a, QStringLiteral("r"), true, {}, 0, {}}, b), row.oneSite);
    }
}

// The process of the run that wrote a note (a builder record, several lines)
// is written on one line of its own and read back exactly; a note of the
// version before, without it, names none; given twice, the note is none.
TEST(CopyNote, TheProcessOfTheRunIsWrittenOnALineOfItsOwn)
{
    const QByteArray record("tavelcor builder\nhost=pc-7\nboot=b\npids=pid:[4026531836]\npid=4242\nstart=99\nend\n");
    const CopyNote note{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("r"), true, record, 0, {}};
    const QByteArray bytes = copyNoteBytes(note);
    EXPECT_EQ(bytes.count("\r\n"), 5);
    EXPECT_TRUE(bytes.endsWith("builder=tavelcor builder%0Ahost=pc-7%0Aboot=b%0Apids=pid:[4026531836]%0Apid=4242"
                               "%0Astart=99%0Aend%0A\r\n"));
    EXPECT_EQ(parseCopyNote(bytes), note);
    const std::optional<CopyNote> older = parseCopyNote("TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=held\r\n");
    ASSERT_TRUE(older.has_value());
    EXPECT_TRUE(older->builder.isEmpty());
    EXPECT_FALSE(parseCopyNote(bytes + "builder=x\r\n").has_value());
    EXPECT_FALSE(parseCopyNote("TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=held\r\nbuilder=%0\r\n").has_value());
}

// Which copy of its run a note is, and the site's sign file as the run
// last read or saved it, each on a line of its own when known; a note of an
// earlier version without them reads as none of either; each at most once,
// and a count that is not a plain positive number makes no note.
TEST(CopyNote, TheCopysPlaceInItsRunAndTheSitesSignFileAreReadBack)
{
    const CopyNote note{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("r"), true, {}, 12, "1704412800123456789:60"};
    const QByteArray bytes = copyNoteBytes(note);
    EXPECT_TRUE(bytes.endsWith("work=unsaved\r\nseq=12\r\nsign=1704412800123456789:60\r\n")) << bytes.constData();
    EXPECT_EQ(parseCopyNote(bytes), note);
    const std::optional<CopyNote> older = parseCopyNote("TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=held\r\n");
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->seq, 0);
    EXPECT_TRUE(older->siteSign.isEmpty());
    const char* noNotes[] = {"seq=0", "seq=-1", "seq=01", "seq=1x", "seq=", "seq=1234567890123456789", "seq=+2"};
    for (const char* line : noNotes) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parseCopyNote("TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=held\r\n" + QByteArray(line) + "\r\n"));
    }
    EXPECT_FALSE(parseCopyNote(bytes + "seq=13\r\n").has_value());
    EXPECT_FALSE(parseCopyNote(bytes + "sign=2:60\r\n").has_value());
}

// A copy made by a run on another copy names that copy by its run and
// seq, always both; a note with one of them alone, or either twice, is
// none, and a note without them opened from no copy.
TEST(CopyNote, TheCopyARunWasOpenedFromIsNamedByItsRunAndSeq)
{
    CopyNote note{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("r2"), true, {}, 3, "7:60"};
    note.fromRun = QStringLiteral("r1\n%");
    note.fromSeq = 9;
    const QByteArray bytes = copyNoteBytes(note);
    EXPECT_TRUE(bytes.endsWith("sign=7:60\r\nfromrun=r1%0A%25\r\nfromseq=9\r\n")) << bytes.constData();
    EXPECT_EQ(parseCopyNote(bytes), note);
    const QByteArray plain = "TVXCOPY\r\nsite=a.sim\r\nrun=r\r\nwork=held\r\n";
    const std::optional<CopyNote> unlinked = parseCopyNote(plain);
    ASSERT_TRUE(unlinked.has_value());
    EXPECT_TRUE(unlinked->fromRun.isEmpty());
    EXPECT_EQ(unlinked->fromSeq, 0);
    const char* noNotes[] = {"fromrun=r1", "fromseq=4", "fromrun=\r\nfromseq=4", "fromrun=r1\r\nfromseq=0",
                             "fromrun=r1\r\nfromseq=4\r\nfromseq=4", "fromrun=a\r\nfromrun=a\r\nfromseq=4"};
    for (const char* lines : noNotes) {
        SCOPED_TRACE(lines);
        EXPECT_FALSE(parseCopyNote(plain + QByteArray(lines) + "\r\n").has_value());
    }
}

// What the site's files held (their digest, or "unknown") follows the sign
// file's stamp; a note without it (the version before) reads as not saying,
// its stamp kept; at most once.
TEST(CopyNote, WhatTheSitesFilesHeldIsReadBack)
{
    const QByteArray digest = "e5d37e7ee4d56d78102a2a19c40bdefc93af8f9b1aa582648e8ac1b2ed624b4f";
    for (const QByteArray& files : {digest, QByteArray(kUnknownSiteFiles)}) {
        SCOPED_TRACE(files.constData());
        const CopyNote note{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("r"), true, {}, 3, "17:60", files};
        const QByteArray bytes = copyNoteBytes(note);
        EXPECT_TRUE(bytes.endsWith("seq=3\r\nsign=17:60\r\nfiles=" + files + "\r\n")) << bytes.constData();
        EXPECT_EQ(parseCopyNote(bytes), note);
        EXPECT_FALSE(parseCopyNote(bytes + "files=" + files + "\r\n").has_value());
    }
    const std::optional<CopyNote> older =
        parseCopyNote("TVXCOPY\r\nsite=TAVELCOR.TVX\r\nrun=r\r\nwork=held\r\nseq=2\r\nsign=17:60\r\n");
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->siteSign, QByteArray("17:60"));
    EXPECT_TRUE(older->siteFiles.isEmpty());
}

// What each file of the site held, file by file: its digest, "-" for no
// file, or "unknown", after the other keys, read back exactly whatever the
// file's name holds; a name given twice, a digest that is no digest or a
// line without a name makes no note, and a note of an earlier version
// without them says nothing of the files.
TEST(CopyNote, WhatEachFileOfTheSiteHeldIsReadBack)
{
    const QByteArray digest = "e5d37e7ee4d56d78102a2a19c40bdefc93af8f9b1aa582648e8ac1b2ed624b4f";
    CopyNote note{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("r"), true, {}, 3, "17:60", digest};
    note.heldFiles = {{QStringLiteral("POINT.DAT"), digest},
                      {QStringLiteral("画地属性.txt"), QByteArray(platform::kNoFile)},
                      {QStringLiteral("tavelcor.jkn"), QByteArray()},
                      {QStringLiteral("a b%\n.jkn"), digest}};
    const QByteArray bytes = copyNoteBytes(note);
    EXPECT_TRUE(bytes.contains("held=" + digest + " POINT.DAT\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("held=unknown tavelcor.jkn\r\n")) << bytes.constData();
    EXPECT_EQ(parseCopyNote(bytes), note);

    const QByteArray head = "TVXCOPY\r\nsite=TAVELCOR.TVX\r\nrun=r\r\nwork=held\r\n";
    const struct {
        const char* name;
        QByteArray lines;
    } refused[] = {
        {"a name given twice", "held=- POINT.DAT\r\nheld=" + digest + " POINT.DAT\r\n"},
        {"capital digits", "held=E5D3 POINT.DAT\r\n"},
        {"no name", "held=" + digest + "\r\n"},
        {"an empty name", "held=" + digest + " \r\n"},
        {"a path", "held=- ../POINT.DAT\r\n"},
        {"no digest", "held= POINT.DAT\r\n"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(parseCopyNote(head + row.lines).has_value());
    }
    const std::optional<CopyNote> older = parseCopyNote(head);
    ASSERT_TRUE(older.has_value());
    EXPECT_TRUE(older->heldFiles.empty());
}

// Whether the files noted held= are the copy's own standing in for what
// the site held (untold), and which DAT files the run kept unread
// (kept=, none after the "=" where it kept none), read back exactly; a
// note without kept= does not say (an earlier version's), which is not
// the same as one that kept none. Each key at most once, kept= of bare
// names once each, untold= only "yes".
TEST(CopyNote, WhatTheRunCouldNotTellOrReadIsReadBack)
{
    CopyNote note{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("r"), true, {}, 2, {}, {}};
    note.heldFiles = {{QStringLiteral("POINT.DAT"), QByteArray(platform::kNoFile)}};
    note.heldUntold = true;
    note.keptFiles = QStringList{QStringLiteral("TEXT.DAT"), QStringLiteral("LINE.DAT")};
    const QByteArray bytes = copyNoteBytes(note);
    EXPECT_TRUE(bytes.contains("\r\nuntold=yes\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("\r\nkept=TEXT.DAT LINE.DAT\r\n")) << bytes.constData();
    EXPECT_EQ(parseCopyNote(bytes), note);

    note.heldUntold = false;
    note.keptFiles = QStringList{};
    const QByteArray none = copyNoteBytes(note);
    EXPECT_TRUE(none.contains("\r\nkept=\r\n")) << none.constData();
    EXPECT_FALSE(none.contains("untold")) << none.constData();
    const std::optional<CopyNote> keptNone = parseCopyNote(none);
    ASSERT_TRUE(keptNone.has_value());
    ASSERT_TRUE(keptNone->keptFiles.has_value());
    EXPECT_TRUE(keptNone->keptFiles->isEmpty());

    // A chain through a copy that did not say: the files its runs kept,
    // and that the rest is not known.
    note.keptFiles = QStringList{QStringLiteral("LINE.DAT")};
    note.keptUntold = true;
    const QByteArray untoldKept = copyNoteBytes(note);
    EXPECT_TRUE(untoldKept.contains("\r\nkept=LINE.DAT\r\nkeptuntold=yes\r\n")) << untoldKept.constData();
    EXPECT_EQ(parseCopyNote(untoldKept), note);
    EXPECT_FALSE(parseCopyNote(untoldKept)->saysWhatWasKept());
    EXPECT_TRUE(keptNone->saysWhatWasKept());

    const QByteArray head = "TVXCOPY\r\nsite=TAVELCOR.TVX\r\nrun=r\r\nwork=held\r\n";
    const std::optional<CopyNote> older = parseCopyNote(head);
    ASSERT_TRUE(older.has_value());
    EXPECT_FALSE(older->keptFiles.has_value());
    EXPECT_FALSE(older->heldUntold);
    EXPECT_FALSE(older->saysWhatWasKept());
    const struct {
        const char* name;
        QByteArray lines;
    } refused[] = {
        {"untold twice", "untold=yes\r\nuntold=yes\r\n"},
        {"untold not yes", "untold=no\r\n"},
        {"kept twice", "kept=TEXT.DAT\r\nkept=\r\n"},
        {"a name kept twice", "kept=TEXT.DAT TEXT.DAT\r\n"},
        {"two blanks", "kept=TEXT.DAT  LINE.DAT\r\n"},
        {"a path kept", "kept=../TEXT.DAT\r\n"},
        {"keptuntold without kept", "keptuntold=yes\r\n"},
        {"keptuntold twice", "kept=\r\nkeptuntold=yes\r\nkeptuntold=yes\r\n"},
        {"keptuntold not yes", "kept=\r\nkeptuntold=no\r\n"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(parseCopyNote(head + row.lines).has_value());
    }
}

// The record of the last road back into a site folder: the copy taken back,
// the stamps of the files it gave back and a digest of their bytes (or, as
// an earlier build wrote it, what they held as read), read back exactly; a
// record
// that names a folder outside the site folder, a stamp that is no stamp, a
// file twice or no run is none.
TEST(GivenBack, WhatIsWrittenIsReadBackAndNothingElse)
{
    const GivenBack given{QStringLiteral("run-1"), 4, QStringLiteral("TVXBAK20240105/EARLIER-9"),
                          {{QStringLiteral("POINT.DAT"), "1704412800000000000:2048"},
                           {QStringLiteral("現場 %.jkn"), "1:0"}},
                          {{QStringLiteral("POINT.DAT"), "1704412700000000000:2100"}},
                          {{QStringLiteral("POINT.DAT"), "9f86d081884c7d659a2feaa0c55ad015"},
                           {QStringLiteral("現場 %.jkn"), "0123456789abcdef0123456789abcdef"}}};
    EXPECT_EQ(parseGivenBack(givenBackBytes(given)), given);
    EXPECT_TRUE(givenBackBytes(given).contains("\r\ncopyfile=1704412700000000000:2100 POINT.DAT\r\n"));
    EXPECT_TRUE(givenBackBytes(given).contains("\r\ncontent=9f86d081884c7d659a2feaa0c55ad015 POINT.DAT\r\n"));
    const GivenBack withoutSeq{QStringLiteral("r"), 0, QStringLiteral("TVXBAK20240105/9"), {}};
    EXPECT_EQ(parseGivenBack(givenBackBytes(withoutSeq)), withoutSeq);
    // As an earlier build wrote it: what each file held as read (work=,
    // "-" for a file that was not there), no content= nor copyfile=.
    const GivenBack earlierBuild{QStringLiteral("r"), 2, QStringLiteral("TVXBAK20240105/9"),
                                 {{QStringLiteral("POINT.DAT"), "1:2"}}, {}, {},
                                 {{QStringLiteral("POINT.DAT"), "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b"},
                                  {QStringLiteral("LINE.DAT"), QByteArray(platform::kNoFile)}}};
    EXPECT_EQ(parseGivenBack("TVXGIVEN\r\nrun=r\r\nseq=2\r\ncopy=TVXBAK20240105/9\r\nfile=1:2 POINT.DAT\r\n"
                             "work=9f86d081884c7d659a2feaa0c55ad015a3bf4f1b POINT.DAT\r\nwork=- LINE.DAT\r\n"),
              earlierBuild);
    EXPECT_EQ(parseGivenBack(givenBackBytes(earlierBuild)), earlierBuild);

    const QByteArray head = "TVXGIVEN\r\nrun=r\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"no heading", "run=r\r\ncopy=TVXBAK20240105/9\r\n"},
        {"no run", "TVXGIVEN\r\ncopy=TVXBAK20240105/9\r\n"},
        {"no copy", head},
        {"a copy up the tree", head + "copy=../other/TVXBAK20240105/9\r\n"},
        {"a copy from the root", head + "copy=/tmp/TVXBAK20240105/9\r\n"},
        {"a stamp that is no stamp", head + "copy=TVXBAK20240105/9\r\nfile=yesterday POINT.DAT\r\n"},
        {"a file twice", head + "copy=TVXBAK20240105/9\r\nfile=1:2 POINT.DAT\r\nfile=3:4 POINT.DAT\r\n"},
        {"a copy's file twice", head + "copy=TVXBAK20240105/9\r\ncopyfile=1:2 POINT.DAT\r\ncopyfile=3:4 POINT.DAT\r\n"},
        {"a copy's stamp that is no stamp", head + "copy=TVXBAK20240105/9\r\ncopyfile=9 POINT.DAT\r\n"},
        {"a seq of 0", head + "seq=0\r\ncopy=TVXBAK20240105/9\r\n"},
        {"a file's content twice", head + "copy=TVXBAK20240105/9\r\ncontent=ab POINT.DAT\r\ncontent=cd POINT.DAT\r\n"},
        {"a content that is no digest", head + "copy=TVXBAK20240105/9\r\ncontent=XYZ POINT.DAT\r\n"},
        {"a content not told", head + "copy=TVXBAK20240105/9\r\ncontent=unknown POINT.DAT\r\n"},
        {"a content of no file", head + "copy=TVXBAK20240105/9\r\ncontent=- POINT.DAT\r\n"},
        {"a file's work twice", head + "copy=TVXBAK20240105/9\r\nwork=ab POINT.DAT\r\nwork=cd POINT.DAT\r\n"},
        {"a work that is no digest", head + "copy=TVXBAK20240105/9\r\nwork=XYZ POINT.DAT\r\n"},
        {"longer than any record", head + "copy=TVXBAK20240105/9\r\n" + QByteArray(kGivenBackLimit, 'x')},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(parseGivenBack(row.bytes).has_value());
    }
}

// A run's file in the register comes back as written, whatever its names
// hold, its days in order and once each.
TEST(RunAtRisk, WhatIsWrittenIsReadBackExactly)
{
    const QByteArray record("tavelcor builder\nhost=pc-7\nboot=b\npids=p\npid=4242\nstart=99\nend\n");
    const RunAtRisk run{QStringLiteral("現場 ①.sim"), QStringLiteral("r%\r\n1"), record,
                        {QDate(2024, 1, 5), QDate(2023, 12, 31), QDate(2024, 1, 5)}};
    const QByteArray bytes = runAtRiskBytes(run);
    EXPECT_TRUE(bytes.startsWith("TVXRISK\r\nsite=")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("day=20231231\r\nday=20240105\r\n")) << bytes.constData();
    const std::optional<RunAtRisk> back = parseRunAtRisk(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->siteFile, run.siteFile);
    EXPECT_EQ(back->run, run.run);
    EXPECT_EQ(back->builder, run.builder);
    EXPECT_EQ(back->days, (std::vector<QDate>{QDate(2023, 12, 31), QDate(2024, 1, 5)}));
    const std::optional<RunAtRisk> bare = parseRunAtRisk("TVXRISK\nsite=\nrun=x\nlater=1\n");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(*bare, (RunAtRisk{QString(), QStringLiteral("x"), {}, {}}));
}

// A run whose copies lie within a copy of the site names that copy's path
// below the site folder; a place that could lead anywhere else (up, to the
// root, through a folder that is no day folder) makes no file of it.
TEST(RunAtRisk, ThePlacesOfARunsCopiesAreCopiesBelowTheSiteFolder)
{
    RunAtRisk run{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("r"), {}, {QDate(2024, 1, 5)}};
    run.places = {QStringLiteral("TVXBAK20240105/EARLIER-9"),
                  QStringLiteral("TVXBAK20240105/EARLIER-9/TVXBAK20240106/SESSION-101500 %")};
    const QByteArray bytes = runAtRiskBytes(run);
    EXPECT_TRUE(bytes.endsWith("day=20240105\r\nplace=TVXBAK20240105/EARLIER-9\r\n"
                               "place=TVXBAK20240105/EARLIER-9/TVXBAK20240106/SESSION-101500 %25\r\n"))
        << bytes.constData();
    EXPECT_EQ(parseRunAtRisk(bytes), run);
    const QByteArray head = "TVXRISK\r\nsite=a.sim\r\nrun=r\r\n";
    const char* noPlaces[] = {"place=", "place=/tmp/x", "place=TVXBAK20240105", "place=TVXBAK20240105/..",
                              "place=TVXBAK20240105/.", "place=../TVXBAK20240105/9", "place=TVXBAK2024010/9",
                              "place=TVXBAK20241305/9", "place=TVXBAK20240105//9", "place=TVXBAK20240105/9/",
                              "place=TVXBAK20240105/9/x/9", "place=TVXBAK20240105/a\\b"};
    for (const char* line : noPlaces) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parseRunAtRisk(head + QByteArray(line) + "\r\n").has_value());
    }
}

// Bytes that are no whole file of the register are none, so that the start
// reads the day folders again rather than trust part of one.
TEST(RunAtRisk, BytesThatAreNoWholeFileAreNone)
{
    const QByteArray tooLong = "TVXRISK\r\nsite=a.sim\r\nrun=r\r\npad=" + QByteArray(kRunAtRiskLimit, 'x');
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"empty", QByteArray()},
        {"another heading", "TVXRISK2\r\nsite=a.sim\r\nrun=r\r\n"},
        {"no site", "TVXRISK\r\nrun=r\r\n"},
        {"no run", "TVXRISK\r\nsite=a.sim\r\n"},
        {"a run twice", "TVXRISK\r\nsite=a.sim\r\nrun=r\r\nrun=s\r\n"},
        {"a path for a site", "TVXRISK\r\nsite=x/a.sim\r\nrun=r\r\n"},
        {"a day of seven digits", "TVXRISK\r\nsite=a.sim\r\nrun=r\r\nday=2024010\r\n"},
        {"no such day", "TVXRISK\r\nsite=a.sim\r\nrun=r\r\nday=20240230\r\n"},
        {"a day with more", "TVXRISK\r\nsite=a.sim\r\nrun=r\r\nday=20240105 \r\n"},
        {"a builder twice", "TVXRISK\r\nsite=a.sim\r\nrun=r\r\nbuilder=a\r\nbuilder=a\r\n"},
        {"longer than any file", tooLong},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(parseRunAtRisk(row.bytes).has_value());
    }
}

// Each run has a file name of its own, plain whatever its id holds, and
// only such names are taken for files of the register.
TEST(RunAtRisk, EachRunHasAPlainFileNameOfItsOwn)
{
    const QString a = runAtRiskFileName(QStringLiteral("3f2c-1"));
    const QString b = runAtRiskFileName(QStringLiteral("../現場\n%"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, runAtRiskFileName(QStringLiteral("3f2c-1")));
    for (const QString& name : {a, b}) {
        EXPECT_TRUE(isRunAtRiskFileName(name)) << name.toStdString();
        EXPECT_FALSE(name.contains(u'/'));
    }
    EXPECT_FALSE(isRunAtRiskFileName(QStringLiteral("ALL-DAYS-READ")));
    EXPECT_FALSE(isRunAtRiskFileName(a + QStringLiteral(".tmp")));
    EXPECT_FALSE(isRunAtRiskFileName(QStringLiteral(".") + a));
    EXPECT_FALSE(isRunAtRiskFileName(a.toUpper()));
}

}  // namespace
}  // namespace tavelcor

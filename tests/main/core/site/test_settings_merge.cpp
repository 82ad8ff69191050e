// SPDX-License-Identifier: LicenseRef-Tavelcor
// The merge of a run's changed settings into the site's files as they are.
#include "main/core/site/settings_merge.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>
#include <vector>

namespace tavelcor::settingsmerge {
namespace {

// Lines joined with CR LF after each, as the writers write them.
QByteArray crlf(const QList<QByteArray>& lines)
{
    // Every line, the last included, gets CR LF. Cases that need a file without a final line end
    // give raw bytes instead.
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// n lines of value.
QList<QByteArray> repeated(qsizetype n, const QByteArray& value)
{
    return QList<QByteArray>(n, value);
}

// As std::string, a mismatch prints the bytes as text in gtest failures.
std::string text(const QByteArray& bytes)
{
    return bytes.toStdString();
}

// file picks the layout the merge applies, and a lower-case linewid.jkn takes the same layout as
// LINEWID.JKN. site is the site's file, asRead the file as the run read it, now the run's current
// values, and merged the expected result. A value goes in where asRead and now differ.
struct MergeCase {
    const char* what;
    QString file;
    QByteArray site;
    QByteArray asRead;
    QByteArray now;
    QByteArray merged;
};

// The background file as the run read it from nothing: brightness 0 and no
// rasters; the site's file holds its own.
const QList<QByteArray> kRunBackground{"0", "0", "0", "0", "0", "0", "0", "0", "", "", "", " 0 ", " 0 "};
const QList<QByteArray> kSiteBackground{"3", "2", "5", "1", "0", "4", "2", "1",
                                        "/site/raster/a.AR2", "\"/site/r,b.AR2\"", "", " 5 ", " 2 "};

// Takes the list by value and returns the copy with item `at` replaced, so the constants stay
// unchanged. `at` must be in range.
QList<QByteArray> with(QList<QByteArray> lines, qsizetype at, const QByteArray& value)
{
    lines[at] = value;
    return lines;
}

std::vector<MergeCase> mergeCases()
{
    QList<QByteArray> settings = repeated(56, "1");
    settings[3] = "";
    settings[4] = "KEEP";
    const QList<QByteArray> siteSettings = with(with(settings, 0, " 7"), 11, " 10");
    // In the first case only index 2 differs between asRead and now (2 to 6), so the site's 5
    // there becomes 6 and its other values stay, index 8 included. A too-short site file "3\r\n4"
    // changed at index 3 gets the run's 2 and 9 after it, each line ending in CR LF. In the
    // three-flag case, run index 6 (colour 1's third flag of four) maps to site index 5 (its third
    // of three).
    return {
        {"a changed line width goes in, the other widths stay", QStringLiteral("LINEWID.JKN"),
         crlf({"3", "4", "5", "6", "7", "8", "9", "3", "1", "2", "2", "2", "2", "2", "2"}),
         crlf(with(repeated(15, "2"), 8, "1")), crlf(with(with(repeated(15, "2"), 8, "1"), 2, "6")),
         crlf({"3", "4", "6", "6", "7", "8", "9", "3", "1", "2", "2", "2", "2", "2", "2"})},
        {"nothing changed: the site's file as it is, commas, blanks and all", QStringLiteral("LINEWID.JKN"),
         "3, 4 ,5\n6", crlf(repeated(15, "2")), crlf(repeated(15, "2")), "3, 4 ,5\n6"},
        {"a value inside a line of several: only its item is replaced", QStringLiteral("LINEWID.JKN"),
         "3, 4 ,5\r\n6\r\n", crlf(repeated(15, "2")), crlf(with(repeated(15, "2"), 1, "9")),
         "3,9,5\r\n6\r\n"},
        {"a file too short for the value changed gets the run's values up to it", QStringLiteral("LINEWID.JKN"),
         "3\r\n4", crlf(repeated(15, "2")), crlf(with(repeated(15, "2"), 3, "9")), "3\r\n4\r\n2\r\n9\r\n"},
        {"lines past the known ones are kept", QStringLiteral("linewid.jkn"),
         crlf(repeated(15, "3") + QList<QByteArray>{"note of another program"}), crlf(repeated(15, "2")),
         crlf(with(repeated(15, "2"), 14, "4")),
         crlf(with(repeated(15, "3"), 14, "4") + QList<QByteArray>{"note of another program"})},
        {"a changed brightness goes in, the other levels and the rasters stay", QStringLiteral("HAIKEI.JKN"),
         crlf(kSiteBackground), crlf(kRunBackground), crlf(with(kRunBackground, 4, "3")),
         crlf(with(kSiteBackground, 4, "3"))},
        {"a changed raster definition goes in, the quoted one with its comma stays whole",
         QStringLiteral("HAIKEI.JKN"), crlf(kSiteBackground), crlf(kRunBackground),
         crlf(with(kRunBackground, 10, "/run/new.AR2")), crlf(with(kSiteBackground, 10, "/run/new.AR2"))},
        {"a changed background slot code goes in with its blanks", QStringLiteral("HAIKEI.JKN"),
         crlf(kSiteBackground), crlf(kRunBackground), crlf(with(kRunBackground, 12, " 7 ")),
         crlf(with(kSiteBackground, 12, " 7 "))},
        {"a changed main setting goes in, the others stay", QStringLiteral("tavelcor.jkn"), crlf(siteSettings),
         crlf(settings), crlf(with(settings, 54, "0")), crlf(with(siteSettings, 54, "0"))},
        {"four-flag colour selection: a changed hand-stroke flag in place, the site's other flags kept",
         QStringLiteral("COLSELECT.JKN"), crlf(with(repeated(60, "1"), 0, "0")), crlf(repeated(60, "1")),
         crlf(with(repeated(60, "1"), 7, "0")), crlf(with(with(repeated(60, "1"), 0, "0"), 7, "0"))},
        {"the older three-flag form takes a changed text flag in its place", QStringLiteral("COLSELECT.JKN"),
         crlf(with(repeated(45, "1"), 0, "0")), crlf(repeated(60, "1")), crlf(with(repeated(60, "1"), 6, "0")),
         crlf(with(with(repeated(45, "1"), 0, "0"), 5, "0"))},
    };
}

TEST(SettingsMerge, ChangedValuesGoIntoTheSitesFileAndAllElseStays)
{
    for (const MergeCase& c : mergeCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text(mergedSiteFile(c.file, c.site, c.asRead, c.now)), text(c.merged));
    }
}

TEST(SettingsMerge, AHandStrokeFlagTurnsTheOlderColourFormIntoFourFlags)
{
    // Fifteen colours of three flags. The run changes index 11, colour 2's fourth flag, so the
    // site's file takes the four-flag form: each colour keeps its three flags and gets a fourth, 0
    // for colour 2 and 1 for the others.
    QList<QByteArray> site;
    for (int c = 0; c < 15; ++c)
        site += {"1", "0", "1"};
    QList<QByteArray> expected;
    for (int c = 0; c < 15; ++c)
        expected += {"1", "0", "1", c == 2 ? "0" : "1"};
    const QByteArray merged = mergedSiteFile(QStringLiteral("COLSELECT.JKN"), crlf(site), crlf(repeated(60, "1")),
                                             crlf(with(repeated(60, "1"), 11, "0")));
    EXPECT_EQ(text(merged), text(crlf(expected)));
}

TEST(SettingsMerge, AParcelsChangedAttributesReplaceItsLineAlone)
{
    // Rows are matched by their first item with blanks trimmed, so " 2-3 " is the run's "2-3". A
    // run row with attributes replaces the site's whole line, one with none leaves it, and a name
    // the site lacks is appended. asRead is empty here.
    const QByteArray site = "A1,宅地,100\r\n 2-3 ,田,200,x\r\nother program's line\r\n";
    const QByteArray asRead = "";
    const struct {
        const char* what;
        QByteArray now;
        QByteArray merged;
    } cases[] = {
        {"a parcel whose attributes the run left empty keeps the site's line",
         "A1,,,,,,\r\n2-3,畑,,,,,\r\n", "A1,宅地,100\r\n2-3,畑,,,,,\r\nother program's line\r\n"},
        {"a parcel the site's file does not name is added",
         "A1,,,,,,\r\nB9,山林,,,,,\r\n", site + "B9,山林,,,,,\r\n"},
        {"nothing changed: the file as it is", "A1,,,,,,\r\n2-3,\r\n", site},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text(mergedSiteFile(QStringLiteral("画地属性.TXT"), site, asRead, c.now)), text(c.merged));
    }
}

TEST(SettingsMerge, AnAttributeTheRunChangedBackIsWritten)
{
    // asRead holds A2 with 田 and now holds it empty, so the change back to empty is written as
    // "A2,".
    const QByteArray site = "A1,宅地\r\nA2,田";
    EXPECT_EQ(text(mergedParcelRows(site, "A1,宅地\r\nA2,田\r\n", "A1,宅地\r\nA2,\r\n")),
              text("A1,宅地\r\nA2,"))
        << "the line replaced keeps its line end, none at the end of the file";
    EXPECT_EQ(text(mergedParcelRows(site, "A1,宅地\r\n", "A1,宅地\r\nA3,原野\r\n")),
              text("A1,宅地\r\nA2,田\r\nA3,原野\r\n"))
        << "a line added after a last line without a line end starts a line of its own";
}

TEST(SettingsMerge, AnEmptySiteFileTakesTheRunsValuesUpToTheChange)
{
    // The empty site file is filled with the run's values up to index 1, the one changed, and
    // nothing after it.
    EXPECT_EQ(text(mergedValues("", crlf({"2", "2", "2"}), crlf({"2", "5", "2"}))), text(crlf({"2", "5"})));
}

}  // namespace
}  // namespace tavelcor::settingsmerge

// SPDX-License-Identifier: LicenseRef-Tavelcor
// "SXF作成" driven as a user does: the question answered, the save dialog
// answered with a file, the file read back.
#include "export_window_fixture.h"

#include "main/core/site/export_target.h"
#include "main/core/state/catalogues.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "platform/core/text/cp932.h"
#include "platform/gui/canvas/colors.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace tavelcor::exporttest {
namespace {

using platform::MsgResult;

// Fixture for driving the SXF export button: its helpers set up point symbols on the main window
// and pick apart the written file, which arrives as a list of lines.
class SxfButtonTest : public ExportWindowTest {
protected:
    /// Symbol m of the main window: its caption and colour.
    static void setSymbol(int m, const QString& caption, int color)
    {
        // The symbol's button is found by number on the Option13 group; an ASSERT inside a void
        // helper only returns from the helper, so the calling test goes on after a missing button.
        platform::OptionButton* button = plot().Option13.find(m);
        ASSERT_NE(button, nullptr);
        button->setCaption(caption);
        button->setForeColor(platform::QBColor(color));
        // The colour number is kept in SymbolColor as well as on the button; the narrowing cast
        // holds for the QBColor indices used here.
        SymbolColor[m] = static_cast<std::uint8_t>(color);
    }

    /// The feature lines (entity lines) of the file, in order.
    static QStringList featureLines(const QStringList& lines)
    {
        QStringList out;
        // After the kHeadLines header, entities come in blocks of four lines and the feature is
        // the second line of each block. The loop reads every fourth line from kHeadLines + 1, and
        // the bound on i + 1 leaves out a block whose feature line is missing.
        for (qsizetype i = kHeadLines; i + 1 < lines.size(); i += 4)
            out << lines[i + 1];
        return out;
    }

    // Matches a substring anywhere in any line, so a feature can be found without knowing its
    // entity number or position; an empty list gives false.
    static bool anyLineContains(const QStringList& lines, const QString& text)
    {
        for (const QString& line : lines)
            if (line.contains(text))
                return true;
        return false;
    }
};

TEST_F(SxfButtonTest, AnEmptySite)
{
    // Answers the opening question with No and lets the fixture answer the save dialog.
    const QStringList lines = exportSxf(MsgResult::No);
    // Prompts are recorded in the order they are shown: the yes/no question first, then the save
    // dialog.
    const platform::PromptRecord& question = script().records().at(0);
    EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(question.icon, platform::MsgIcon::None);
    const platform::PromptRecord& dialog = script().records().at(1);
    EXPECT_EQ(dialog.kind, platform::PromptKind::SaveFile);
    EXPECT_EQ(dialog.filter, "SXF ファイル|*.SFC");
    EXPECT_EQ(dialog.defaultText, "TAVELCOR.SFC");
    // cleanPath lets a site folder with a trailing or doubled separator still compare equal.
    EXPECT_EQ(dialog.initialFolder, QDir::cleanPath(SiteFolder)) << "opens where the site is";

    // A site with nothing in it still writes 301 lines; the later tests that add nothing check for
    // this same count.
    ASSERT_EQ(lines.size(), 301);
    // In the C++ literal "\\'" is a backslash followed by an apostrophe, so the file holds \'
    // around quoted names.
    EXPECT_EQ(lines[16], "#10 = pre_defined_colour_feature(\\'red\\')");
    EXPECT_EQ(lines[180], "#420 = text_font_feature(\\'ＭＳ 明朝\\')");
    EXPECT_EQ(lines[184], "#430=sfig_org_feature(\\'TVX\\','2')");
    EXPECT_EQ(lines[188], "#440=sfig_locate_feature('0',\\'TVX\\','0','0','0','0.001','0.001')");
    EXPECT_EQ(lines[192], "#450=drawing_sheet_feature(\\'TVX\\','9','1','0','0')");
    EXPECT_EQ(lines[196], "#460=layer_feature(\\'POINT\\','1')");
    // Layer entities stand four lines apart and are numbered in steps of 10, so the 26th layer is
    // at 196 + 25·4 = 296 with number 460 + 25·10 = 710.
    EXPECT_EQ(lines[196 + 25 * 4], "#710=layer_feature(\\'TEXT20\\','1')");
    EXPECT_EQ(lines[299], "ENDSEC;");
    EXPECT_EQ(lines[300], "END-ISO-10303-21;");
    // No attribute may come out as a negative zero.
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("'-0'")) << line.toStdString();
}

TEST_F(SxfButtonTest, TheSheetIsTheDataExtent)
{
    // The sheet size is each extent's span: Y 1334.5 − 100 = 1234.5 and X −9.25 − (−10) = 0.75.
    // The span is written without a leading zero, as '.75'.
    DataYMin = 100.0;
    DataYMax = 1334.5;
    DataXMin = -10.0;
    DataXMax = -9.25;
    const QStringList lines = exportSxf(MsgResult::No);
    ASSERT_EQ(lines.size(), 301);
    EXPECT_EQ(lines[192], "#450=drawing_sheet_feature(\\'TVX\\','9','1','1234.5','.75')");
}

TEST_F(SxfButtonTest, APointAsATextSymbolWithItsLabel)
{
    setSymbol(1, QStringLiteral("○"), 12);
    // Both points share one spot; coordinates are written east first and in thousandths, so east
    // 200 and north 100 become '200000','100000', and each label sits 1 m east at '201000'.
    addPoint(QStringLiteral("A 1"), QString(), 100.0, 200.0, 1);
    // This label joins the name and the second text with '_', as 'P1_済'. The space in "A 1" is
    // dropped from the other label, giving 'A1'.
    addPoint(QStringLiteral("P1"), QStringLiteral("済"), 100.0, 200.0, 1);
    const QStringList features = featureLines(exportSxf(MsgResult::Yes));
    // The assertion guards the index 3 read below; features[2], the second point's symbol, is not
    // checked.
    ASSERT_GE(features.size(), 4);
    EXPECT_EQ(features[0],
              "#430=text_string_feature('1','2','1',\\'○\\','200000','100000','2000','2000','0','0','0','5','1')");
    EXPECT_EQ(features[1],
              "#440=text_string_feature('1','1','1',\\'A1\\','201000','100000','2000','3000','0','0','0','7','1')");
    EXPECT_EQ(features[3],
              "#460=text_string_feature('1','1','1',\\'P1_済\\','201000','100000','2000','5000','0','0','0','7','1')");
}

TEST_F(SxfButtonTest, PointsAsMarkers)
{
    setSymbol(1, QStringLiteral("▽"), 12);
    setSymbol(2, QStringLiteral("◇"), 12);
    setSymbol(3, QStringLiteral("○"), 12);
    // Mark mode 1 writes points as point_marker_feature instead of text. Each caption maps to a
    // marker code and angle: ▽ gives 6 at 180, ◇ gives 5 at 45, ○ gives 2 at 0.
    SxfMarkMode = 1;
    for (int m = 1; m <= 3; ++m)
        addPoint(QString(), QString(), 100.0, 200.0, m);
    QStringList features = featureLines(exportSxf(MsgResult::Yes));
    ASSERT_GE(features.size(), 3);
    EXPECT_TRUE(features[0].endsWith("=point_marker_feature('1','2','200000','100000','6','180','1')"));
    EXPECT_TRUE(features[1].endsWith("=point_marker_feature('1','2','200000','100000','5','45','1')"));
    EXPECT_TRUE(features[2].endsWith("=point_marker_feature('1','2','200000','100000','2','0','1')"));
    // A mark height of 1.0 changes the last marker attribute from '1' to '.5'.
    SxfMarkH = 1.0F;
    // The new file name keeps the second export from meeting the replace question that an existing
    // file raises.
    features = featureLines(exportSxf(MsgResult::Yes, QStringLiteral("U.SFC")));
    EXPECT_TRUE(features.at(0).endsWith("'6','180','.5')")) << features.at(0).toStdString();
}

TEST_F(SxfButtonTest, ACoordinateByNumberAndName)
{
    addCoordinate(12, QStringLiteral("A"), 10.0, 20.0);
    Plot& w = plot();
    // With both boxes ticked the coordinate gets a marker and a label of number and name, '12(A)'.
    // Unticking Check2 below leaves the number alone, '12'.
    w.Check1.setValue(1);
    w.Check2.setValue(1);
    QStringList features = featureLines(exportSxf(MsgResult::No));
    EXPECT_TRUE(anyLineContains(features, "=point_marker_feature('5','15','20000','10000','2','0','1')"));
    EXPECT_TRUE(anyLineContains(
        features, "=text_string_feature('5','15','1',\\'12(A)\\','21000','10000','2000','7000','0','0','0','7','1')"));
    w.Check2.setValue(0);
    features = featureLines(exportSxf(MsgResult::No, QStringLiteral("U.SFC")));
    EXPECT_TRUE(anyLineContains(
        features, "=text_string_feature('5','15','1',\\'12\\','21000','10000','2000','2000','0','0','0','7','1')"));
}

TEST_F(SxfButtonTest, ATextSplitIntoLinesWithOneHidden)
{
    // Hiding the second line of a split text drops "B". "C" still keeps its own slot, two lines
    // down: north 50 − 2 = 48, written as '48000'.
    TxtLineShow[2] = 1;
    addText(QStringLiteral("A B C"), 50.0, 60.0, 12);
    std::vector<SxfFeature> texts = featuresNamed(featuresOf(exportSxf(MsgResult::Yes)), "text_string_feature");
    ASSERT_EQ(texts.size(), 2u);
    // The first attribute counts up by one for each line that is written, 17 then 18, so the
    // hidden line takes no number.
    EXPECT_EQ(texts[0].attributes.mid(0, 6), (QStringList{"17", "15", "1", "A", "60000", "50000"}));
    EXPECT_EQ(texts[1].attributes.mid(0, 6), (QStringList{"18", "15", "1", "C", "60000", "48000"}));

    // Without splitting, the spaces are removed and one feature "ABC" is written.
    TxtSplit = 0;
    texts = featuresNamed(featuresOf(exportSxf(MsgResult::Yes, QStringLiteral("U.SFC"))), "text_string_feature");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].attributes.mid(0, 4), (QStringList{"17", "15", "1", "ABC"}));
    EXPECT_EQ(texts[0].attributes.at(7), "5000");
}

TEST_F(SxfButtonTest, TheEleventhAndLaterLinesOfATextAreKept)
{
    QStringList words;
    for (int k = 1; k <= 12; ++k)
        words << QStringLiteral("L%1").arg(k);
    addText(words.join(u' '), 0.0, 0.0, 12);
    const std::vector<SxfFeature> texts =
        featuresNamed(featuresOf(exportSxf(MsgResult::Yes)), "text_string_feature");
    ASSERT_EQ(texts.size(), 12u);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(texts[std::size_t(k - 1)].attributes.at(3), QStringLiteral("L%1").arg(k));
        EXPECT_EQ(texts[std::size_t(k - 1)].attributes.at(0), QString::number(std::min(16 + k, 26)));
    }
}

TEST_F(SxfButtonTest, StrokeVerticesOnOneSpotAreShiftedAndAnUnfinishedStrokeIsLeftOut)
{
    // Vertex kinds run as traced here: 1 opens a stroke, 2 continues it and 3 ends it. The kind-0
    // vertex before the start is not part of any stroke.
    addStrokeVertex(0.0, 0.0, 12, 0);   // 1
    addStrokeVertex(1.0, 1.0, 12, 1);   // 2: start
    addStrokeVertex(2.0, 2.0, 12, 2);   // 3
    addStrokeVertex(3.0, 3.0, 12, 2);   // 4
    for (int v = 5; v <= 10; ++v)
        addStrokeVertex(7.0, 8.0, 12, 2);  // 5..10 on one spot
    addStrokeVertex(9.0, 9.0, 12, 3);   // 11: end
    addStrokeVertex(4.0, 4.0, 12, 1);   // 12: a stroke without its end
    addStrokeVertex(5.0, 5.0, 12, 2);
    const std::vector<SxfFeature> strokes =
        featuresNamed(featuresOf(exportSxf(MsgResult::Yes)), "polyline_feature");
    // Only the stroke from vertex 2 to its end vertex 11, ten vertices, is written. The stroke
    // begun at vertex 12 has no end, so it is left out.
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].attributes.at(4), "10");
    // The six vertices at one spot keep their other ordinate at 7000 and are shifted in this one,
    // in thousandths: 8000, 8001, 8002, 8003, 8004, 8001.
    EXPECT_EQ(listNumbers(strokes[0].attributes.at(5)),
              (std::vector<long long>{1000, 2000, 3000, 8000, 8001, 8002, 8003, 8004, 8001, 9000}));
    EXPECT_EQ(listNumbers(strokes[0].attributes.at(6)),
              (std::vector<long long>{1000, 2000, 3000, 7000, 7000, 7000, 7000, 7000, 7000, 9000}));
}

TEST_F(SxfButtonTest, ClosedAndOpenParcels)
{
    addSquare(1, 0.0, 0.0, 10.0, 10.0, QStringLiteral("1-1"));
    addSquare(5, 0.0, 0.0, 10.0, 10.0, QStringLiteral("type open"));
    const std::vector<SxfFeature> outlines =
        featuresNamed(featuresOf(exportSxf(MsgResult::No)), "polyline_feature");
    ASSERT_EQ(outlines.size(), 2u);
    // The closed parcel repeats its first corner, giving 5 vertices; the open one keeps its 4.
    EXPECT_EQ(outlines[0].attributes.at(4), "5");
    EXPECT_EQ(outlines[1].attributes.at(4), "4");
}

TEST_F(SxfButtonTest, ANameWithAnApostropheAndABackslashReadsBackWhole)
{
    addPoint(QStringLiteral("A'B\\2"), QString(), 0.0, 0.0, 1);
    const std::vector<SxfFeature> features = featuresOf(exportSxf(MsgResult::Yes));
    ASSERT_GE(features.size(), 2u);
    // The label feature must parse back and give the name unchanged, with the apostrophe and
    // backslash escaped on writing and restored on reading.
    EXPECT_TRUE(features[1].ok);
    EXPECT_EQ(features[1].attributes.at(3), "A'B\\2");
}

// The site's own files chosen in the dialog stay as they were, byte for
// byte: the export names the file, writes nothing there and shows the
// dialog again, where another name is written.
TEST_F(SxfButtonTest, TheSitesOwnFilesAreNeverWrittenOver)
{
    const struct {
        const char16_t* name;
        QByteArray bytes;
    } siteFiles[] = {
        {u"LINE.DAT", platform::toCp932(u"1,-10.5,20.25,30,40,0,2\r\n2,0,0,1,1,12,1\r\n")},
        {u"ZAHYO.SIM", platform::toCp932(u"G00,01,\r\nA01,1,境界1,100.000,200.000,0.000,\r\nA99,\r\n")},
    };
    for (const auto& site : siteFiles) {
        const QString file = path(QString::fromUtf16(site.name));
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(testsupport::writeBytes(file, site.bytes));
        Plot& w = shownPlot();
        // The count of earlier records offsets the indexes, so before + 2 is the refusal shown
        // after the question and the first dialog.
        const std::size_t before = script().records().size();
        // The prompts are scripted in the order they must come: the question, a dialog returning
        // the site file, the refusal, and a second dialog that gives a new name.
        script().expectMessage(MsgResult::No, kSxfQuestion);
        script().expectSaveFile(file);
        script().expectMessage(MsgResult::Ok, siteFileRefusalMessage(file));
        script().expectSaveFile(path(QStringLiteral("OTHER.SFC")));
        click(w.Command10);
        EXPECT_EQ(testsupport::fileBytes(file), site.bytes);
        EXPECT_TRUE(script().records().at(before + 2).text.startsWith(file + QStringLiteral(" は開いている現場のファイルです")));
        // value_or turns an unreadable file into a size of 0, so the check fails instead of
        // throwing.
        EXPECT_EQ(readCrLfLines(path(QStringLiteral("OTHER.SFC"))).value_or(QStringList{}).size(), 301);
        EXPECT_TRUE(w.Picture1.hasFocus());
        // The file is removed so the next pass does not meet the replace question for OTHER.SFC.
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("OTHER.SFC"))));
    }
}

// An earlier export is replaced only after OK to the question; Cancel keeps
// it and shows the dialog again.
TEST_F(SxfButtonTest, AnExistingFileIsReplacedOnlyAfterTheQuestion)
{
    const QString earlier = path(QStringLiteral("EARLIER.SFC"));
    const QByteArray kept("an earlier drawing\r\n");
    ASSERT_TRUE(testsupport::writeBytes(earlier, kept));
    const QString question = earlier + QStringLiteral(" は既存ファイルです。上書きしますか？");
    Plot& w = shownPlot();
    script().expectMessage(MsgResult::No, kSxfQuestion);
    script().expectSaveFile(earlier);
    // Cancel on the replace question must bring the dialog back; that dialog is then cancelled, so
    // nothing is written.
    script().expectMessage(MsgResult::Cancel, question);
    script().expectSaveFile(std::nullopt);
    click(w.Command10);
    EXPECT_EQ(testsupport::fileBytes(earlier), kept);
    // Record 2 is the replace question, asked with OK and Cancel.
    EXPECT_EQ(script().records().at(2).buttons, platform::MsgButtons::OkCancel);

    script().expectMessage(MsgResult::No, kSxfQuestion);
    script().expectSaveFile(earlier);
    // The second run answers OK, and the earlier file is replaced by a full 301-line export.
    script().expectMessage(MsgResult::Ok, question);
    click(w.Command10);
    EXPECT_EQ(readCrLfLines(earlier).value_or(QStringList{}).size(), 301);
}

TEST_F(SxfButtonTest, CancellingTheDialogWritesNothing)
{
    Plot& w = shownPlot();
    script().expectMessage(MsgResult::Yes, kSxfQuestion);
    script().expectSaveFile(std::nullopt);
    click(w.Command10);
    // No .SFC file of any name may appear in the folder after the dialog is cancelled.
    EXPECT_TRUE(QDir(path(QString())).entryList({"*.SFC"}).isEmpty());
    EXPECT_TRUE(w.Picture1.hasFocus());
}

TEST_F(SxfButtonTest, AFileThatCannotBeWrittenIsReported)
{
    Plot& w = shownPlot();
    script().expectMessage(MsgResult::No, kSxfQuestion);
    script().expectSaveFile(path(QStringLiteral("no such folder/T.SFC")));
    // The failure message gives the heading, the path and the system text for a missing folder,
    // one on each line.
    script().expectMessage(MsgResult::Ok, QStringLiteral("保存に失敗しました\n")
                                              + path(QStringLiteral("no such folder/T.SFC")) + u'\n'
                                              + qt_error_string(ENOENT));
    click(w.Command10);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("no such folder/T.SFC"))));
}

}  // namespace
}  // namespace tavelcor::exporttest

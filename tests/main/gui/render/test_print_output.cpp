// SPDX-License-Identifier: LicenseRef-Tavelcor
// The output commands of the print dialog through its buttons: the printed
// picture and extents, the reduced preview, the bitmap output, and the plot
// given back on every path (printed, declined, cancelled, refused, failed).
#include "main/core/site/export_target.h"
#include "main/core/state/print_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/view_state.h"
#include "print_fixture.h"
#include "tests/platform/core/system/write_block.h"
#include "tests/support/file_bytes.h"

#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

namespace tavelcor::testing_print {
namespace {

using platform::PromptKind;

// These are the expected texts of the start question, the print failure and the refused
// denominator, matched against the scripted prompts.
const QString kStart = QStringLiteral("印刷開始");
const QString kFailed = QStringLiteral("印刷できませんでした");
const QString kBadDenominator = QStringLiteral("縮尺分母が正しくありません");

class PrintOutputTest : public PrintFixture {
protected:
    /// Red pixels around plot coordinate (px, py) in a printed picture.
    static int redPixelsAround(const PlotMoment& m, double px, double py, int radius)
    {
        // Plot coordinate -> picture pixel through the printed extents.
        const double x = (py - (ViewCY - OriginY) + m.spanY / 2) / m.spanY * m.picture.width();
        // Plot x runs north and y east; the picture's column grows with east and its row grows
        // southward, so the north offset is subtracted; a point at the view centre lands at half
        // the width and half the height.
        const double y = ((ViewCX - OriginX) - px + m.spanX / 2) / m.spanX * m.picture.height();
        // The count covers a square of 2 × radius + 1 pixels centred on the point; radius 3 gives
        // 7 by 7.
        const QRect area(static_cast<int>(x) - radius, static_cast<int>(y) - radius, 2 * radius + 1,
                         2 * radius + 1);
        return countColor(m.picture, platform::QBColor(12), area);
    }

    QString pdfPath() const { return path(QStringLiteral("out.pdf")); }
};

TEST_F(PrintOutputTest, DirectPrintCarriesTheFirstSixteenCharactersOfTheCaption)
{
    // The first sixteen characters of this caption are "TAVELCOR v5.360 " (8 letters, a blank, 6
    // characters and one of the two blanks), which is what the printed label carries.
    plot().setCaption(QStringLiteral("TAVELCOR v5.360  ") + SiteFolder + QStringLiteral("ZAHYO.SIM"));
    Prtout& d = openDialog();
    // recordMoments keeps the plot's picture and extents at each prompt, and logRedraws keeps the
    // settings of each redraw, so the checks can see states that are gone when the command
    // returns.
    recordMoments();
    logRedraws();
    script().expectInput(QStringLiteral(" 500"), QStringLiteral("縮尺分母"));
    script().expectSaveFile(pdfPath());
    d.Command2.setValue(true);

    // The save-file prompt comes after the paper redraw, so this moment holds the printed picture
    // before it is written.
    const PlotMoment printed = moment(PromptKind::SaveFile);
    EXPECT_EQ(printed.printMode, 1);
    EXPECT_TRUE(hasLabel(printed, FontSize * 2.0, QStringLiteral("縮尺= 1/500    TAVELCOR v5.360 ")));
    EXPECT_GT(countColor(printed.picture, platform::QBColor(13)), 20) << "texts are printed";
    // The paper redraw at one and a half times the letter size, then the
    // screen redraw at the kept size.
    ASSERT_GE(mRedraws.size(), 2u);
    // The paper redraw uses 1.5 times the letter size, 12 × 1.5 = 18; the screen redraw that
    // follows goes back to 12.
    EXPECT_EQ(mRedraws.front().fontSize, 18);
    EXPECT_EQ(mRedraws.back().fontSize, 12);
    EXPECT_EQ(mRedraws.back().printMode, 1);
    EXPECT_TRUE(QFileInfo::exists(pdfPath()));
}

TEST_F(PrintOutputTest, PaperRedrawRoundsTheLetterSizeHalvesToEven)
{
    // 11 × 1.5 = 16.5 rounds to 16 and 9 × 1.5 = 13.5 rounds to 14, both to the even neighbour; 12
    // gives exactly 18.
    for (const auto& [setting, paper] : {std::pair{11, 16}, std::pair{9, 14}, std::pair{12, 18}}) {
        SCOPED_TRACE(setting);
        FontSize = static_cast<std::int16_t>(setting);
        mRedraws.clear();
        Prtout& d = openDialog();
        logRedraws();
        script().expectInput(QStringLiteral(" 500"));
        script().expectSaveFile(pdfPath());
        // Each round writes the same PDF, so from the second round on the overwrite question must
        // be scripted too.
        if (QFileInfo::exists(pdfPath()))  // the first round's file
            script().expectMessage(platform::MsgResult::Ok, existingFileQuestion(pdfPath()));
        d.Command2.setValue(true);
        platform::destroyPendingForms();
        ASSERT_FALSE(mRedraws.empty());
        EXPECT_EQ(mRedraws.front().fontSize, paper);
        EXPECT_EQ(FontSize, setting) << "the setting is given back";
    }
}

TEST_F(PrintOutputTest, PreviewDrawsAReducedPlotWithoutTextsAndDeclinedKeepsTheDialog)
{
    const Screen before = screen();
    Prtout& d = openDialog();
    recordMoments();
    logRedraws();
    script().expectInput(QStringLiteral(" 500"));
    // Answering No to the start question declines the preview, so nothing is printed.
    script().expectMessage(platform::MsgResult::No, kStart);
    d.Command4.setValue(true);

    const PlotMoment preview = moment(PromptKind::Message);
    ASSERT_FALSE(preview.picture.isNull());
    EXPECT_EQ(preview.printMode, 10);
    // A tenth of the printing size: 2 x 297 mm / 10 across.
    EXPECT_NEAR(preview.widthTwips, 2 * 297 / 25.4 * 1440 / 10, 20.0);
    EXPECT_NEAR(preview.heightTwips, 2 * 210 / 25.4 * 1440 / 10, 20.0);
    EXPECT_EQ(countColor(preview.picture, platform::QBColor(13)), 0) << "no texts in the preview";
    // In a 7 by 7 square round the coordinate at (10, 10) at most 4 red pixels remain, as the
    // markers are reduced as well.
    EXPECT_LE(redPixelsAround(preview, 10, 10, 3), 4) << "coordinate markers a tenth of their size";
    EXPECT_GT(countColor(preview.picture, platform::QBColor(8),
                         QRect(0, preview.picture.height() - 4, preview.picture.width(), 4)),
              preview.picture.width() / 2)
        << "grey edge along the bottom";
    EXPECT_GT(countColor(preview.picture, platform::QBColor(8),
                         QRect(preview.picture.width() - 4, 0, 4, preview.picture.height())),
              preview.picture.height() / 2)
        << "grey edge along the right";
    EXPECT_TRUE(hasLabel(preview, FontSize * 2.0 / 10, QStringLiteral("縮尺= 1/500    TAVELCOR v5.360")));
    EXPECT_TRUE(preview.coverVisible) << "the snapshot of the plot lies behind";
    EXPECT_TRUE(preview.cover == before.picture);
    EXPECT_FALSE(preview.readoutVisible);

    // The redraws saw 10 for the preview and 9 while the declined preview
    // gives the plot back; the command ends with 1 and the dialog open.
    ASSERT_EQ(mRedraws.size(), 2u);
    EXPECT_EQ(mRedraws[0].printMode, 10);
    EXPECT_EQ(mRedraws[1].printMode, 9);
    EXPECT_EQ(PrintMode, 1);
    EXPECT_TRUE(prtoutForm().isLoaded());
    EXPECT_TRUE(d.Visible());
    expectScreenRestored(before);
    // A declined preview writes nothing into the site folder.
    EXPECT_TRUE(QDir(SiteFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintOutputTest, PrintedMarkersAreFullSize)
{
    Prtout& d = openDialog();
    recordMoments();
    script().expectInput(QStringLiteral(" 500"));
    script().expectSaveFile(pdfPath());
    d.Command2.setValue(true);
    // 70 twips = 4.7 pixels of radius around the coordinate.
    EXPECT_GE(redPixelsAround(moment(PromptKind::SaveFile), 10, 10, 8), 20);
}

TEST_F(PrintOutputTest, AcceptedPreviewPrintsItsExtentsWithTheWholeCaption)
{
    const QString caption = QStringLiteral("TAVELCOR v5.360  ") + SiteFolder + QStringLiteral("ZAHYO.SIM");
    plot().setCaption(caption);
    const Screen before = screen();
    Prtout& d = openDialog();
    recordMoments();
    logRedraws();
    // 1000 is twice the proposal, so both extents are expected to double and the label carries
    // 1/1000.
    script().expectInput(QStringLiteral("1000"));
    script().expectMessage(platform::MsgResult::Yes, kStart);
    script().expectSaveFile(pdfPath());
    d.Command4.setValue(true);
    platform::destroyPendingForms();

    const PlotMoment preview = moment(PromptKind::Message);
    const PlotMoment printed = moment(PromptKind::SaveFile);
    EXPECT_EQ(printed.printMode, 1);
    EXPECT_NEAR(printed.widthTwips, 2 * 297 / 25.4 * 1440, 40.0);
    EXPECT_NEAR(printed.spanY, preview.spanY, preview.spanY * 0.005) << "the previewed extents";
    EXPECT_NEAR(printed.spanX, preview.spanX, preview.spanX * 0.005);
    // The preview-then-print path carries the whole window caption, unlike the direct print, which
    // keeps only its first sixteen characters.
    EXPECT_TRUE(hasLabel(printed, FontSize * 2.0, QStringLiteral("縮尺= 1/1000    ") + caption));
    EXPECT_GT(countColor(printed.picture, platform::QBColor(13)), 20) << "texts printed";
    // The three redraws are the preview at mode 10, the paper at mode 1 and the screen redraw that
    // gives the plot back, also at mode 1.
    ASSERT_EQ(mRedraws.size(), 3u);
    EXPECT_EQ(mRedraws[0].printMode, 10);
    EXPECT_EQ(mRedraws[1].printMode, 1);
    EXPECT_EQ(mRedraws[2].printMode, 1);
    EXPECT_TRUE(QFileInfo::exists(pdfPath()));
    // An accepted print closes the dialog.
    EXPECT_FALSE(prtoutForm().isLoaded());
    EXPECT_EQ(PrintMode, 1);
    expectScreenRestored(before);
}

TEST_F(PrintOutputTest, EnteringTwiceTheProposalDoublesBothPrintedExtents)
{
    Prtout& d = openDialog();
    recordMoments();
    script().expectInput(QStringLiteral("1000"));
    script().expectSaveFile(pdfPath());
    d.Command2.setValue(true);
    const PlotMoment printed = moment(PromptKind::SaveFile);
    const double pageRatio = 210.0 / 297.0;
    EXPECT_NEAR(printed.spanY, 2 * kScreenSpanY, 2 * kScreenSpanY * 0.005);
    // The north extent follows from the east one by the page's proportion, 210 / 297.
    EXPECT_NEAR(printed.spanX, 2 * kScreenSpanY * pageRatio, 2 * kScreenSpanY * pageRatio * 0.005);
}

TEST_F(PrintOutputTest, ProposedDenominatorWithItsBlankIsTakenAsIs)
{
    // 106.2 m east over 297 mm proposes " 357"; accepting it changes no extent.
    ViewSpanX = 50.0;
    // 106.2 / 0.297 = 357.58 truncates to 357; 357 × 0.297 = 106.03 m, within 0.5 % of the view's
    // 106.2.
    ViewSpanY = 106.2;
    // The view is redrawn at its new spans first, so the opening dialog proposes from them.
    crtplot();
    const double east = ViewSpanY;
    Prtout& d = openDialog();
    recordMoments();
    script().expectInput(QStringLiteral(" 357"));
    script().expectSaveFile(pdfPath());
    d.Command2.setValue(true);
    // The prompt's default text keeps the blank before the digits, and entering it as it stands
    // must still be read as 357.
    ASSERT_EQ(script().records()[0].defaultText, QStringLiteral(" 357"));
    const PlotMoment printed = moment(PromptKind::SaveFile);
    EXPECT_NEAR(printed.spanY, east, east * 0.005);
    EXPECT_TRUE(hasLabel(printed, FontSize * 2.0, QStringLiteral("縮尺= 1/357    TAVELCOR v5.360")));
}

TEST_F(PrintOutputTest, WholeRangeUprightPrintsTheViewsNorthExtent)
{
    Prtout& d = openDialog();
    d.Option2.setValue(true);  // Ａ４縦
    const double north = ViewSpanX;
    d.Command5.setValue(true);
    const QString proposed = d.ScaleDenomText;
    recordMoments();
    script().expectInput(proposed);
    script().expectSaveFile(pdfPath());
    d.Command2.setValue(true);
    const PlotMoment printed = moment(PromptKind::SaveFile);
    // Up to the truncation of the two denominators (about 1 in 500).
    EXPECT_NEAR(printed.spanX, north, north * 0.006);
    EXPECT_TRUE(hasLabel(printed, FontSize * 2.0, QStringLiteral("縮尺= 1/") + proposed.trimmed() +
                                                      QStringLiteral("    TAVELCOR v5.360")));
}

TEST_F(PrintOutputTest, ViewNarrowerThanThePageTakesItsExtentFromTheDenominator)
{
    ViewSpanX = 0.15;
    ViewSpanY = 0.2;
    crtplot();
    Prtout& d = openDialog();
    // A view smaller than the page proposes " 0", as in the dialog tests.
    EXPECT_EQ(d.ScaleDenomText, QStringLiteral(" 0"));
    recordMoments();
    script().expectInput(QStringLiteral("500"));
    script().expectSaveFile(pdfPath());
    d.Command2.setValue(true);
    // 1/500 across 297 mm: 148.5 m.
    EXPECT_NEAR(moment(PromptKind::SaveFile).spanY, 148.5, 0.8);
}

TEST_F(PrintOutputTest, CancelledOrEmptyDenominatorChangesNothing)
{
    // An empty optional stands for cancelling the input box, an empty string for confirming it
    // with nothing typed.
    for (const std::optional<QString>& answer : {std::optional<QString>{}, std::optional<QString>{QString()}}) {
        SCOPED_TRACE(answer ? "empty" : "cancel");
        Prtout& d = openDialog();
        // A cross pointer is set before the snapshot so that the restored screen must bring it
        // back as well.
        plot().Picture1.setMousePointer(platform::pointer::Cross);
        const Screen before = screen();
        logRedraws();
        mRedraws.clear();
        script().expectInput(answer);
        d.Command2.setValue(true);
        EXPECT_TRUE(mRedraws.empty()) << "no redraw";
        expectScreenRestored(before);
        EXPECT_TRUE(prtoutForm().isLoaded());
        // Neither answer changes the dialog's proposal.
        EXPECT_EQ(d.ScaleDenomText, QStringLiteral(" 500"));
    }
}

TEST_F(PrintOutputTest, DenominatorsThatPrintNothingAreRefused)
{
    // Zero, a negative and a non-number are each refused with one message, with no redraw and the
    // screen unchanged.
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("-500"), QStringLiteral("abc")}) {
        SCOPED_TRACE(typed.toStdString());
        Prtout& d = openDialog();
        const Screen before = screen();
        logRedraws();
        mRedraws.clear();
        script().expectInput(typed);
        script().expectMessage(platform::MsgResult::Ok, kBadDenominator);
        d.Command2.setValue(true);
        EXPECT_TRUE(mRedraws.empty());
        expectScreenRestored(before);
        EXPECT_TRUE(prtoutForm().isLoaded());
    }
}

TEST_F(PrintOutputTest, FailedPrintGivesThePlotBackAndKeepsTheDialog)
{
    Prtout& d = openDialog();
    const Screen before = screen();
    const QString unwritable = path(QStringLiteral("no-such-folder/out.pdf"));
    script().expectInput(QStringLiteral(" 500"));
    script().expectSaveFile(unwritable);
    // The failure message puts the text, the file and the system's reason for a missing folder on
    // three lines.
    script().expectMessage(platform::MsgResult::Ok, kFailed + u'\n' + unwritable + u'\n' + qt_error_string(ENOENT));
    d.Command2.setValue(true);
    expectScreenRestored(before);
    EXPECT_TRUE(prtoutForm().isLoaded());
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    // A failed write leaves no printer document open, so the next print starts cleanly.
    EXPECT_FALSE(platform::currentPrinter()->documentOpen());
}

TEST_F(PrintOutputTest, CancelledPdfFileGivesThePlotBackAndKeepsTheDialog)
{
    Prtout& d = openDialog();
    const Screen before = screen();
    script().expectInput(QStringLiteral(" 500"));
    // An empty optional cancels the save dialog; nothing is written and the dialog stays.
    script().expectSaveFile(std::nullopt);
    d.Command2.setValue(true);
    expectScreenRestored(before);
    EXPECT_TRUE(prtoutForm().isLoaded());
    EXPECT_TRUE(QDir(SiteFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintOutputTest, SnapshotOfThePlotIsSavedInTheWorkFolder)
{
    const Screen before = screen();
    Prtout& d = openDialog();
    // Even a cancelled denominator leaves TEMP.BMP in the work folder, so the snapshot is taken
    // before the prompt and holds the plot as it was on the screen.
    script().expectInput(std::nullopt);
    d.Command2.setValue(true);
    const QImage snapshot(WorkFolder + QStringLiteral("/TEMP.BMP"));
    ASSERT_FALSE(snapshot.isNull());
    EXPECT_TRUE(snapshot.convertToFormat(QImage::Format_RGB32) == before.picture);
}

TEST_F(PrintOutputTest, PrintOffsetsReachThePaperRedrawOnly)
{
    Prtout& d = openDialog();
    ASSERT_TRUE(d.Combo1.setListIndex(1));  // 5 mm strips: 283.5 twips
    logRedraws();
    script().expectInput(QStringLiteral(" 500"));
    script().expectSaveFile(pdfPath());
    d.Command2.setValue(true);
    ASSERT_EQ(mRedraws.size(), 2u);
    EXPECT_NEAR(mRedraws[0].offsetL, 283.5, 20.0);
    // The paper redraw takes the left strip as its left offset and four times the bottom strip as
    // its bottom margin; the screen redraw and the globals stay at 0.
    EXPECT_NEAR(mRedraws[0].marginB, 4 * 283.5, 80.0) << "four times the bottom strip";
    EXPECT_EQ(mRedraws[1].offsetL, 0);
    EXPECT_EQ(mRedraws[1].marginB, 0);
    EXPECT_EQ(PrintOffsetL, 0);
    EXPECT_EQ(PrintMarginB, 0);
}

TEST_F(PrintOutputTest, BitmapWritesPrintImageWithTheA0Label)
{
    const Screen before = screen();
    const QString folder = SiteFolder;
    Prtout& d = openDialog();
    ASSERT_TRUE(d.Combo1.setText(QStringLiteral("BITMAP")));
    DataDirty = 0;
    recordMoments();
    logRedraws();
    const QString file = SiteFolder + QStringLiteral("PRINTIMAGE.BMP");
    // The save dialog is expected with the title BMP 出力; it proposes PRINTIMAGE.BMP in the site
    // folder.
    script().expectSaveFile(file, QStringLiteral("BMP 出力"));
    d.Command2.setValue(true);
    platform::destroyPendingForms();

    ASSERT_EQ(script().records().size(), 1u);
    EXPECT_EQ(script().records()[0].defaultText, folder + QStringLiteral("PRINTIMAGE.BMP"))
        << "the folder keeps its case";
    EXPECT_EQ(script().records()[0].filter, QStringLiteral("BMP ファイル|*.BMP"));
    EXPECT_EQ(SiteFolder, folder);

    // The corners in MsgText are the view centre less and plus half the spans, truncated: 1000 ∓
    // 52.55 gives 947 and 1052, 2000 ∓ 74.3 gives 1925 and 2074.
    const PlotMoment bitmap = moment(PromptKind::SaveFile);
    EXPECT_NEAR(bitmap.widthTwips, 80000.0, 15.0);
    // The height is the width divided by √2, the proportion of A-series sheets, which the A0 label
    // refers to.
    EXPECT_NEAR(bitmap.heightTwips, 80000.0 / std::numbers::sqrt2, 15.0);
    ASSERT_FALSE(mRedraws.empty());
    // Offsets of −1000 place the map credit outside the picture, and the letter size stays at the
    // setting rather than being scaled by 1.5.
    EXPECT_EQ(mRedraws.front().offsetL, -1000) << "the map credit lies outside the picture";
    EXPECT_EQ(mRedraws.front().marginB, -1000);
    EXPECT_EQ(mRedraws.front().fontSize, 12) << "the letter size is not enlarged";
    // 148.6 m east and 105.1 m north around 1000 N / 2000 E; 148.6 / 1.189 = 125.
    EXPECT_EQ(MsgText, QStringLiteral("Ａ０出力で　概算縮尺= 1/125   左下X = 947   左下Y = 1925"
                                      "   右上X = 1052   右上Y = 2074"));

    const QImage written(file);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), bitmap.picture.size());
    // At 15 twips per pixel, 80000 twips is 5333 pixels; the written picture is 4 pixels less in
    // each direction.
    EXPECT_NEAR(written.width(), 80000 / 15 - 4, 2) << "the picture inside its border";
    EXPECT_NEAR(written.height(), 80000 / std::numbers::sqrt2 / 15 - 4, 2);
    PlotMoment read = bitmap;
    read.picture = written.convertToFormat(QImage::Format_RGB32);
    // The label is found again in the file read back, at 1.5 times the letter size.
    EXPECT_TRUE(hasLabel(read, FontSize * 1.5, MsgText));

    // The bitmap path ends like a print: data marked dirty, dialog closed, offsets back at 0 and
    // the screen as before.
    EXPECT_EQ(DataDirty, -1);
    EXPECT_FALSE(prtoutForm().isLoaded());
    EXPECT_EQ(PrintOffsetL, 0);
    EXPECT_EQ(PrintMarginB, 0);
    expectScreenRestored(before);
}

TEST_F(PrintOutputTest, BitmapWithThePreviewButtonMakesNoBitmap)
{
    const Screen before = screen();
    Prtout& d = openDialog();
    ASSERT_TRUE(d.Combo1.setText(QStringLiteral("BITMAP")));
    logRedraws();
    // With BITMAP the preview button only redraws the plot as on the screen, writes no file and
    // leaves the dialog open.
    d.Command4.setValue(true);
    ASSERT_EQ(mRedraws.size(), 1u) << "the plot is redrawn";
    EXPECT_NE(mRedraws[0].printMode, 10) << "as on the screen, texts and full-size markers included";
    EXPECT_TRUE(QDir(SiteFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(prtoutForm().isLoaded());
    EXPECT_EQ(PrintMode, 1);
    expectScreenRestored(before);
}

TEST_F(PrintOutputTest, BitmapSaveCancelledWritesNothingAndClosesTheDialog)
{
    const Screen before = screen();
    Prtout& d = openDialog();
    ASSERT_TRUE(d.Combo1.setText(QStringLiteral("BITMAP")));
    // Cancelling the bitmap's save dialog writes nothing but still closes the dialog.
    script().expectSaveFile(std::nullopt);
    d.Command2.setValue(true);
    platform::destroyPendingForms();
    EXPECT_TRUE(QDir(SiteFolder).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(prtoutForm().isLoaded());
    expectScreenRestored(before);
}

// The site's files chosen in the bitmap's dialog stay as they were: named,
// nothing written, the dialog again.
TEST_F(PrintOutputTest, BitmapNeverWritesOverTheSitesFiles)
{
    const Screen before = screen();
    // A line record is written as the site's LINE.DAT, so the bytes can be compared after the
    // attempt.
    const QByteArray lines("1,-10.5,20.25,30,40,0,2\r\n");
    const QString site = SiteFolder + QStringLiteral("LINE.DAT");
    ASSERT_TRUE(testsupport::writeBytes(site, lines));
    Prtout& d = openDialog();
    ASSERT_TRUE(d.Combo1.setText(QStringLiteral("BITMAP")));
    script().expectSaveFile(site, QStringLiteral("BMP 出力"));
    // Choosing the site file is refused with a message, and the save dialog comes up again;
    // cancelling it ends the command.
    script().expectMessage(platform::MsgResult::Ok, siteFileRefusalMessage(site));
    script().expectSaveFile(std::nullopt, QStringLiteral("BMP 出力"));
    d.Command2.setValue(true);
    platform::destroyPendingForms();
    EXPECT_EQ(testsupport::fileBytes(site), lines);
    EXPECT_EQ(QDir(SiteFolder).entryList(QDir::Files), QStringList{QStringLiteral("LINE.DAT")});
    EXPECT_FALSE(prtoutForm().isLoaded());
    expectScreenRestored(before);
}

// An existing bitmap is replaced only after OK to the question.
TEST_F(PrintOutputTest, BitmapReplacesAnExistingFileOnlyAfterTheQuestion)
{
    const QString file = SiteFolder + QStringLiteral("PRINTIMAGE.BMP");
    const QByteArray earlier("an earlier bitmap");
    ASSERT_TRUE(testsupport::writeBytes(file, earlier));
    const QString question = file + QStringLiteral(" は既存ファイルです。上書きしますか？");
    Prtout& d = openDialog();
    ASSERT_TRUE(d.Combo1.setText(QStringLiteral("BITMAP")));
    script().expectSaveFile(file);
    // Cancel to the overwrite question leads back to the save dialog, and cancelling that leaves
    // the earlier bytes in place.
    script().expectMessage(platform::MsgResult::Cancel, question);
    script().expectSaveFile(std::nullopt);
    d.Command2.setValue(true);
    platform::destroyPendingForms();
    EXPECT_EQ(testsupport::fileBytes(file), earlier);

    Prtout& again = openDialog();
    ASSERT_TRUE(again.Combo1.setText(QStringLiteral("BITMAP")));
    script().expectSaveFile(file);
    // OK to the same question replaces the file with a readable bitmap.
    script().expectMessage(platform::MsgResult::Ok, question);
    again.Command2.setValue(true);
    platform::destroyPendingForms();
    EXPECT_FALSE(QImage(file).isNull());
}

TEST_F(PrintOutputTest, BitmapThatCannotBeWrittenIsReportedAndKeepsTheDialog)
{
    const Screen before = screen();
    Prtout& d = openDialog();
    ASSERT_TRUE(d.Combo1.setText(QStringLiteral("BITMAP")));
    const QString unwritable = path(QStringLiteral("no-such-folder/PRINTIMAGE.BMP"));
    script().expectSaveFile(unwritable);
    // The bitmap's failure uses its own first line, 保存に失敗しました, then the file and the system's
    // reason.
    script().expectMessage(platform::MsgResult::Ok,
                           QStringLiteral("保存に失敗しました\n") + unwritable + u'\n' + qt_error_string(ENOENT));
    d.Command2.setValue(true);
    EXPECT_TRUE(prtoutForm().isLoaded());
    expectScreenRestored(before);
}

// Each output onto a file that cannot be written, an existing file chosen
// in a read-only folder or on a full disk: the output's message with the
// file and the system's reason on lines of their own, the existing file as
// it was, no part of the new one, and the dialog open for another try.
TEST_F(PrintOutputTest, AFileThatCannotBeWrittenIsNamedWithTheReasonAndTheOldFileStays)
{
    // The output's first line; open makes the dialog ready, queues the
    // answers before the file's, and gives the press that starts the output.
    const struct {
        const char* name;
        const char* fileName;
        QString firstLine;
        // open readies the dialog and scripts the prompts that come before the file choice, then
        // returns the press that starts the output, so the block can be set up between the two.
        std::function<std::function<void()>()> open;
    } outputs[] = {
        {"plot to a PDF file", "out.pdf", kFailed,
         [this]() -> std::function<void()> {
             Prtout& d = openDialog();
             script().expectInput(QStringLiteral(" 500"), QStringLiteral("縮尺分母"));
             // The press captures the dialog by reference; it stays valid because the dialog is
             // unloaded only at the end of the round.
             return [&d] { d.Command2.setValue(true); };
         }},
        {"plain text to a PDF file", "text.pdf", kFailed,
         []() -> std::function<void()> {
             // The plain-text output goes through openPrintDialog with mode 2 and its title
             // instead of the plot's openDialog.
             openPrintDialog(2, QStringLiteral("計算結果"));
             return [] { prtout().Command2.setValue(true); };
         }},
        {"bitmap", "PRINTIMAGE.BMP", QStringLiteral("保存に失敗しました"),
         [this]() -> std::function<void()> {
             Prtout& d = openDialog();
             EXPECT_TRUE(d.Combo1.setText(QStringLiteral("BITMAP")));
             return [&d] { d.Command2.setValue(true); };
         }},
    };
    for (const auto& output : outputs) {
        for (const auto& block : testing_support::kWriteBlocks) {
            SCOPED_TRACE(std::string(output.name) + " onto a " + block.name);
            // Each output and block gets its own folder, so a block left on one folder cannot
            // touch the next round.
            const QString folder = path(QStringLiteral("%1 %2").arg(output.name, block.name));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString target = folder + u'/' + QString::fromLatin1(output.fileName);
            // The target already exists with "old", so every output must first ask to overwrite it
            // and then fail on the block.
            ASSERT_TRUE(testsupport::writeBytes(target, "old"));
            const std::function<void()> press = output.open();
            script().expectSaveFile(target);
            script().expectMessage(platform::MsgResult::Ok, existingFileQuestion(target));
            script().expectMessage(platform::MsgResult::Ok,
                                   output.firstLine + u'\n' + target + u'\n' + qt_error_string(block.error));
            {
                // The write block is active only while the output runs, so the checks below can
                // read the folder again.
                const testing_support::ScopedWriteBlock blocked(block.block, folder, 1024);
                ASSERT_TRUE(blocked.isActive());
                press();
            }
            EXPECT_EQ(testsupport::fileBytes(target), QByteArray("old"));
            // The listing includes hidden files, so no partial or temporary file may be left
            // beside the old one.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QString::fromLatin1(output.fileName)});
            EXPECT_TRUE(prtoutForm().isLoaded()) << "the dialog stays open for another try";
            EXPECT_FALSE(platform::currentPrinter()->documentOpen());
            // The dialog is unloaded and its deferred destruction run, so the next round opens a
            // fresh dialog.
            prtoutForm().unload();
            platform::destroyPendingForms();
        }
    }
}

TEST_F(PrintOutputTest, NoPrinterInstalledPrintsNothing)
{
    platform::setInstalledPrinters(std::vector<platform::PrinterEntry>{});
    // Loading with no printer shows the unavailable warning once; it is answered here without
    // matching its text.
    script().expectMessage(platform::MsgResult::Ok);  // at loading
    Prtout& d = openDialog();
    const Screen before = screen();
    // Pressing print with no printer shows the unavailable message again and leaves the screen and
    // the dialog as they were.
    script().expectMessage(platform::MsgResult::Ok, printerUnavailableMessage());
    d.Command2.setValue(true);
    expectScreenRestored(before);
    EXPECT_TRUE(prtoutForm().isLoaded());
}

}  // namespace
}  // namespace tavelcor::testing_print

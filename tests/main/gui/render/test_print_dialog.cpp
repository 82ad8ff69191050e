// SPDX-License-Identifier: LicenseRef-Tavelcor
// The print dialog: opening from the main window, the printer and paper
// choice, the properties dialog, the denominator of the whole shown range,
// the printable-area offsets and closing.
#include "main/core/state/print_state.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "print_fixture.h"

#include <QStringList>
#include <QTest>

namespace tavelcor::testing_print {
namespace {

using PrintDialogTest = PrintFixture;

const QString kUnavailable = QStringLiteral("プリンタが使用できません。通常使うプリンタを変更してください");

QStringList comboItems(const Prtout& d)
{
    QStringList items;
    for (int i = 0; i < d.Combo1.ListCount(); ++i)
        items << d.Combo1.List(i);
    return items;
}

TEST_F(PrintDialogTest, FirstOpeningSelectsA4LandscapeAndProposesTheDefaultDenominator)
{
    // The fixture's screen view spans kScreenSpanY metres east, and the proposed " 500" below is
    // derived from that span, so a changed fixture would break the later checks rather than this
    // one.
    ASSERT_NEAR(ViewSpanY, kScreenSpanY, 1e-9) << "the screen view keeps its east extent";
    // Both globals are cleared first, so the values checked after opening (DataDirty -1, PrintKind
    // 1) can only come from the opening itself.
    DataDirty = 0;
    PrintKind = 0;
    Prtout& d = openDialog();

    EXPECT_EQ(PrintKind, 1);
    EXPECT_TRUE(d.Visible());
    EXPECT_TRUE(d.TopMost());
    EXPECT_EQ(d.Caption(), QStringLiteral("印刷"));
    // The installed printers come from the fixture in this order; index 1 of the combo is
    // therefore 事務所 in the later tests.
    EXPECT_EQ(comboItems(d), (QStringList{QStringLiteral("PDF"), QStringLiteral("事務所")}));
    EXPECT_EQ(d.Combo1.Text(), QStringLiteral("PDF"));
    EXPECT_TRUE(d.Option1.Value());
    EXPECT_FALSE(d.Option2.Value() || d.Option3.Value() || d.Option4.Value());
    ASSERT_NE(platform::currentPrinter(), nullptr);
    // Paper 9 with orientation 2 is the pair the dialog applies for Option1, the A4 landscape
    // choice with PaperChoice 0.
    EXPECT_EQ(platform::currentPrinter()->PaperSize(), 9);
    EXPECT_EQ(platform::currentPrinter()->Orientation(), 2);
    EXPECT_EQ(PaperChoice, 0);
    EXPECT_EQ(PrintMode, 1);
    EXPECT_EQ(DataDirty, -1);
    // 148.6 m east over an A4 sheet's 297 mm.
    EXPECT_EQ(d.ScaleDenomText, QStringLiteral(" 500"));
    // The whole-range button is shown only when a printer was found at loading; see the no-printer
    // test, where it stays hidden.
    EXPECT_TRUE(d.Command5.Visible());
    EXPECT_EQ(d.Command5.Caption(), QStringLiteral("縮尺を表示範囲全体にする"));
    EXPECT_EQ(d.Label1.Caption(), QStringLiteral("　印刷サイズは A4 か A3 の固定です。"));
    const Plot& w = plot();
    // The dialog is placed 100 units in from the main window's bottom right corner; 15 allows for
    // frame rounding.
    EXPECT_NEAR(d.Left(), w.Left() + w.Width() - d.Width() - 100.0, 15.0) << "bottom right of the main window";
    EXPECT_NEAR(d.Top(), w.Top() + w.Height() - d.Height() - 100.0, 15.0);
}

TEST_F(PrintDialogTest, PaperOptionsSetTheirCodesOnTheCurrentPrinter)
{
    Prtout& d = openDialog();
    // Each row pairs a paperOption index with the printer codes it must set: 0 and 1 are A4
    // landscape and upright (9/2, 9/1), 2 and 3 are A3 landscape and upright (8/2, 8/1).
    const struct {
        int row;
        int paperSize;
        int orientation;
    } rows[] = {{1, 9, 1}, {2, 8, 2}, {3, 8, 1}, {0, 9, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        // A denominator is planted each round so that the empty text afterwards proves this paper
        // change cleared it.
        d.ScaleDenomText = QStringLiteral(" 250");
        DataDirty = 0;
        d.paperOption(row.row).setValue(true);
        EXPECT_EQ(platform::currentPrinter()->PaperSize(), row.paperSize);
        EXPECT_EQ(platform::currentPrinter()->Orientation(), row.orientation);
        EXPECT_EQ(PaperChoice, row.row);
        EXPECT_EQ(d.ScaleDenomText, QString()) << "a paper change forgets the denominator";
        EXPECT_EQ(DataDirty, -1);
    }
}

TEST_F(PrintDialogTest, ReopeningSelectsThePaperLastApplied)
{
    Prtout& first = openDialog();
    // Command3 closes the dialog; destroyPendingForms then completes the deferred unload, so the
    // next openDialog loads a fresh form.
    first.Option4.setValue(true);  // Ａ３縦
    first.Command3.setValue(true);
    platform::destroyPendingForms();
    EXPECT_FALSE(prtoutForm().isLoaded());

    // The printer is put back to paper 9 outside the dialog, so the 8 and 1 seen after reopening
    // can only come from the remembered PaperChoice 3.
    ASSERT_TRUE(platform::currentPrinter()->setPaperSize(9));  // changed behind the dialog's back
    Prtout& again = openDialog();
    EXPECT_TRUE(again.Option4.Value());
    EXPECT_EQ(platform::currentPrinter()->PaperSize(), 8);
    EXPECT_EQ(platform::currentPrinter()->Orientation(), 1);
    // An A3 sheet upright is 297 mm wide too.
    EXPECT_EQ(again.ScaleDenomText, QStringLiteral(" 500"));
}

TEST_F(PrintDialogTest, OpeningAnOpenDialogKeepsItsState)
{
    Prtout& d = openDialog();
    d.ScaleDenomText = QStringLiteral(" 250");
    // Changing the paper clears ScaleDenomText, so the denominator is set again afterwards; the
    // reopen then has both a denominator and a paper choice to keep.
    d.Option2.setValue(true);
    d.ScaleDenomText = QStringLiteral(" 250");
    Prtout& again = openDialog();
    // A second open of a loaded dialog returns the same form object instead of loading a new one.
    EXPECT_EQ(&again, &d);
    EXPECT_EQ(again.ScaleDenomText, QStringLiteral(" 250"));
    EXPECT_TRUE(again.Option2.Value());
}

TEST_F(PrintDialogTest, PickingAPrinterMakesItCurrentWithThePaperApplied)
{
    Prtout& d = openDialog();
    DataDirty = 0;
    ASSERT_TRUE(d.Combo1.setListIndex(1));
    ASSERT_NE(platform::currentPrinter(), nullptr);
    EXPECT_EQ(platform::currentPrinter()->DeviceName(), QStringLiteral("事務所"));
    EXPECT_EQ(platform::currentPrinter()->PaperSize(), 9);
    EXPECT_EQ(platform::currentPrinter()->Orientation(), 2) << "a fresh printer gets the chosen paper";
    EXPECT_EQ(d.ScaleDenomText, QString());
    EXPECT_EQ(DataDirty, -1);
}

TEST_F(PrintDialogTest, PrintersOfEqualNamesLeaveTheLastOneCurrent)
{
    // Two entries share a name and differ only in their unprintable left strip (1 mm and 7 mm), so
    // the strip tells which entry became current.
    platform::setInstalledPrinters(std::vector<platform::PrinterEntry>{
        pdfFilePrinter(QStringLiteral("PDF"), 0.0), pdfFilePrinter(QStringLiteral("同名"), 1.0),
        pdfFilePrinter(QStringLiteral("同名"), 7.0)});
    Prtout& d = openDialog();
    // Index 2 and then index 1 both resolve by name, so both end on the last entry with that name,
    // the 7 mm one.
    ASSERT_TRUE(d.Combo1.setListIndex(2));
    EXPECT_EQ(platform::currentPrinter()->entry().unprintableMm.left(), 7.0);
    ASSERT_TRUE(d.Combo1.setListIndex(1));
    EXPECT_EQ(platform::currentPrinter()->entry().unprintableMm.left(), 7.0) << "either entry: the last wins";
}

TEST_F(PrintDialogTest, TypingBitmapKeepsThePrinterAndReappliesThePaper)
{
    Prtout& d = openDialog();
    platform::Printer* printer = platform::currentPrinter();
    // The printer is first moved to A3 upright, so that typing a name brings back the dialog's A4
    // landscape (9/2) on the same printer object.
    ASSERT_TRUE(printer->setPaperSize(8));
    ASSERT_TRUE(printer->setOrientation(1));
    ASSERT_TRUE(d.Combo1.setText(QStringLiteral("BITMAP")));
    EXPECT_EQ(platform::currentPrinter(), printer);
    EXPECT_EQ(printer->PaperSize(), 9);
    EXPECT_EQ(printer->Orientation(), 2);
    EXPECT_EQ(d.ScaleDenomText, QString());
    EXPECT_EQ(d.Combo1.Text(), QStringLiteral("BITMAP"));
}

TEST_F(PrintDialogTest, NoPrinterInstalledWarnsOnceAndOpensEmpty)
{
    platform::setInstalledPrinters(std::vector<platform::PrinterEntry>{});
    // PrintMode is preset to 0; staying 0 shows that loading stopped after the warning instead of
    // reaching the steps that set 1.
    PrintMode = 0;
    script().expectMessage(platform::MsgResult::Ok, kUnavailable);
    Prtout& d = openDialog();
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.Combo1.ListCount(), 0);
    EXPECT_FALSE(d.Option1.Value() || d.Option2.Value() || d.Option3.Value() || d.Option4.Value());
    EXPECT_EQ(d.ScaleDenomText, QString());
    EXPECT_FALSE(d.Command5.Visible());
    EXPECT_EQ(PrintMode, 0) << "the remaining load steps are left out";
    ASSERT_EQ(script().records().size(), 1u);
    EXPECT_EQ(script().records()[0].buttons, platform::MsgButtons::OkOnly);
}

TEST_F(PrintDialogTest, WholeRangeButtonUsesTheEastExtentInLandscapeAndTheNorthExtentUpright)
{
    Prtout& d = openDialog();
    // Only the north span changes; in landscape the button reads the east span, still 148.6 m, so
    // it gives 500 again, while upright gives 59.5 / 0.297 = 200.3, truncated to 200.
    ViewSpanX = 59.5;  // 59.5 m north over 297 mm: 200
    d.ScaleDenomText.clear();
    d.Command5.setValue(true);
    EXPECT_EQ(d.ScaleDenomText, QStringLiteral(" 500"));
    EXPECT_EQ(d.Command5.Caption(), QStringLiteral("縮尺を表示範囲全にする"));

    d.Option2.setValue(true);  // Ａ４縦
    d.Command5.setValue(true);
    EXPECT_EQ(d.ScaleDenomText, QStringLiteral(" 200"));
}

TEST_F(PrintDialogTest, WholeRangeOfAViewNarrowerThanThePageIsZero)
{
    Prtout& d = openDialog();
    // 0.2 m over 0.297 m is 0.67, which is truncated to 0 rather than rounded to 1.
    ViewSpanY = 0.2;
    d.Command5.setValue(true);
    EXPECT_EQ(d.ScaleDenomText, QStringLiteral(" 0"));
}

TEST_F(PrintDialogTest, PropertiesHideTheDialogAndThePaperChoiceWins)
{
    Prtout& d = openDialog();
    platform::Printer* printer = platform::currentPrinter();
    // An open document on the current printer makes paper changes fail inside the properties
    // handler, which the handler checks.
    printer->setOutputFileName(path(QStringLiteral("pending.pdf")));
    ASSERT_TRUE(printer->Print(QStringLiteral("a document in progress")));
    QStringList shown;
    bool visibleMeanwhile = true;
    // The handler stands in for the printer's properties dialog: it records the printer name and
    // whether the print dialog was visible while the properties were showing.
    platform::setPrinterPropertiesHandler([&](const QString& name) {
        shown << name;
        visibleMeanwhile = prtout().Visible();
        // What a user might pick in the properties: A3 upright.
        EXPECT_FALSE(platform::currentPrinter()->setPaperSize(8)) << "not while a document is open";
    });
    d.ScaleDenomText = QStringLiteral(" 250");
    d.Command1.setValue(true);
    EXPECT_EQ(shown, QStringList{QStringLiteral("PDF")});
    EXPECT_FALSE(visibleMeanwhile);
    EXPECT_TRUE(d.Visible());
    EXPECT_FALSE(printer->documentOpen()) << "the next print starts a new document";
    // After the properties the chosen A4 landscape is applied again and the denominator is
    // cleared, as after any paper change.
    EXPECT_EQ(printer->PaperSize(), 9);
    EXPECT_EQ(printer->Orientation(), 2);
    EXPECT_EQ(d.ScaleDenomText, QString());
}

TEST_F(PrintDialogTest, PropertiesOverriddenByTheChosenPaper)
{
    Prtout& d = openDialog();
    // Here the properties set A3 upright on a printer with no open document, so the changes
    // succeed and are then overridden by the dialog's choice.
    platform::setPrinterPropertiesHandler([](const QString&) {
        ASSERT_TRUE(platform::currentPrinter()->setPaperSize(8));
        ASSERT_TRUE(platform::currentPrinter()->setOrientation(1));
    });
    d.Command1.setValue(true);
    EXPECT_EQ(platform::currentPrinter()->PaperSize(), 9);
    EXPECT_EQ(platform::currentPrinter()->Orientation(), 2);
}

TEST_F(PrintDialogTest, CancelClosesTheDialogAndReleasesTheCoverPicture)
{
    Prtout& d = openDialog();
    // A red 10 by 10 picture stands as the plot's cover in Picture6; cancelling must leave
    // Picture6 with a null picture.
    QImage snapshot(10, 10, QImage::Format_RGB32);
    snapshot.fill(Qt::red);
    plot().Picture6.canvas().setPicture(snapshot);
    d.Command3.setValue(true);
    platform::destroyPendingForms();
    EXPECT_FALSE(prtoutForm().isLoaded());
    EXPECT_TRUE(plot().Picture6.canvas().Picture().isNull());
}

// Once per activation: opening, not again on showing it while it is in
// front, and once more on coming back to it from the main window.
TEST_F(PrintDialogTest, ActivationUnloadsTheBackgroundSettingsWindow)
{
    int unloads = 0;
    // The hook only counts calls, so each activation of the dialog shows as one increment.
    printDialogHooks().unloadBackgroundSettings = [&unloads] { ++unloads; };
    Prtout& d = openDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
    EXPECT_EQ(unloads, 1);
    // The caption is emptied so that its return at the second activation shows that the activation
    // setup ran again.
    d.Label1.setCaption(QString());
    d.Show();
    EXPECT_EQ(unloads, 1) << "already active";
    plot().Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plot().window()));
    EXPECT_EQ(unloads, 1) << "going to another window is no activation of the dialog";
    d.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
    EXPECT_EQ(unloads, 2);
    EXPECT_EQ(d.Label1.Caption(), QStringLiteral("　印刷サイズは A4 か A3 の固定です。"));
}

TEST_F(PrintDialogTest, OffsetsAndPrintableSizeComeFromThePrintableArea)
{
    Prtout& d = openDialog();
    // The PDF printer has no unprintable strips, so both offsets are 0 and the printable size is
    // the whole A4 landscape sheet.
    d.SetPrintOffsets();
    EXPECT_EQ(PrintOffsetL, 0);
    EXPECT_EQ(PrintMarginB, 0);
    EXPECT_NEAR(d.prtsize().widthMm, 297.0, 1.0);
    EXPECT_NEAR(d.prtsize().heightMm, 210.0, 1.0);

    // 5 mm is 5 / 25.4 × 1440 = 283.46 twips; the printable size loses 2 × 5 mm each way, 297 − 10
    // = 287 and 210 − 10 = 200.
    ASSERT_TRUE(d.Combo1.setListIndex(1));  // 5 mm strips all round
    d.SetPrintOffsets();
    // 5 mm = 283.5 twips; the device keeps its strips in whole points (20 twips).
    EXPECT_NEAR(PrintOffsetL, 283.5, 20.0);
    EXPECT_NEAR(PrintMarginB, 283.5, 20.0);
    EXPECT_NEAR(d.prtsize().widthMm, 287.0, 1.0);
    EXPECT_NEAR(d.prtsize().heightMm, 200.0, 1.0);
}

}  // namespace
}  // namespace tavelcor::testing_print

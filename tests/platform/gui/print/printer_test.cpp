// SPDX-License-Identifier: LicenseRef-Tavelcor
// The printer object over a PDF-file device: paper and orientation codes,
// page sizes in twips, the printable area, pictures and text on the page,
// and documents that fail or are discarded.
#include "platform/gui/print/printer.h"

#include "tests/platform/core/system/write_block.h"
#include "tests/platform/gui/print/pdf_pages.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

namespace platform {
namespace {

using tavelcor::testing_pdf::pdfPageCount;
using tavelcor::testing_pdf::pdfText;
using tavelcor::testing_pdf::pdfToolsPresent;
using tavelcor::testing_pdf::renderPdfPage;

// An inch is 1440 twips and 25.4 mm, so a millimetre is about 56.69 twips.
constexpr double kTwipsPerMm = 1440.0 / 25.4;

// A printer entry that writes PDF files, with optional unprintable strips in millimetres given as
// left, top, right and bottom.
PrinterEntry pdfPrinter(QMarginsF stripsMm = {})
{
    PrinterEntry entry;
    entry.DeviceName = QStringLiteral("PDF");
    entry.pdfFile = true;
    entry.unprintableMm = stripsMm;
    return entry;
}

// A 200 x 100 picture whose columns 0 to 99 are in `left` and 100 to 199 in `right`.
QImage halves(QColor left, QColor right)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(right);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            image.setPixelColor(x, y, left);
    return image;
}

// True when red, green and blue each differ by at most `tolerance`, so colours from a rendered
// page are matched loosely.
bool near(QColor actual, QColor expected, int tolerance = 40)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// Each test gets a fresh temporary folder for its PDF files; QTemporaryDir removes it when the
// fixture is destroyed.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }
    QString path(const QString& name) const { return mDir.filePath(name); }
    QTemporaryDir mDir;
};

// Sheet sizes of ISO 216, JIS P 0138 and ANSI, in millimetres; the device
// keeps page sizes in whole points, so sizes agree to within 1 point (20 twips).
struct PaperRow {
    const char* name;
    // The printer's paper code for the sheet.
    int code;
    // 1 for portrait, 2 for landscape, as the rows use them.
    int orientation;
    // Width and height as the sheet lies in the given orientation, so landscape rows give the long
    // side first.
    double widthMm;
    double heightMm;
};

class PaperCodeTest : public ::testing::TestWithParam<PaperRow> {};

TEST_P(PaperCodeTest, CodeAndOrientationGiveTheSheetInTwips)
{
    const PaperRow& row = GetParam();
    Printer printer(pdfPrinter());
    ASSERT_TRUE(printer.setPaperSize(row.code));
    ASSERT_TRUE(printer.setOrientation(row.orientation));
    EXPECT_EQ(printer.PaperSize(), row.code);
    EXPECT_EQ(printer.Orientation(), row.orientation);
    // For A4 portrait, 210 * 56.69 is about 11906 twips; the 20-twip margin is the one point of
    // rounding the device may add.
    EXPECT_NEAR(printer.Width(), row.widthMm * kTwipsPerMm, 20.0);
    EXPECT_NEAR(printer.Height(), row.heightMm * kTwipsPerMm, 20.0);
    // Sizes come out in whole twips, not fractions of a twip.
    EXPECT_EQ(printer.Width(), std::round(printer.Width())) << "whole twips";
}

// Each case is named after its row, such as A4Landscape.
INSTANTIATE_TEST_SUITE_P(
    Sheets, PaperCodeTest,
    ::testing::Values(PaperRow{"A4Portrait", 9, 1, 210, 297}, PaperRow{"A4Landscape", 9, 2, 297, 210},
                      PaperRow{"A3Portrait", 8, 1, 297, 420}, PaperRow{"A3Landscape", 8, 2, 420, 297},
                      PaperRow{"A5Portrait", 11, 1, 148, 210}, PaperRow{"JisB4Portrait", 12, 1, 257, 364},
                      PaperRow{"JisB5Landscape", 13, 2, 257, 182},
                      PaperRow{"LetterPortrait", 1, 1, 215.9, 279.4},
                      PaperRow{"LegalPortrait", 5, 1, 215.9, 355.6}),
    [](const ::testing::TestParamInfo<PaperRow>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(PrinterTest, UnknownCodesAreRefusedAndChangeNothing)
{
    Printer printer(pdfPrinter());
    ASSERT_TRUE(printer.setPaperSize(paper::A3));
    ASSERT_TRUE(printer.setOrientation(orientation::Landscape));
    // A refused code returns false and leaves the A3 landscape setting in place.
    for (int code : {0, 7, 99, -9})
        EXPECT_FALSE(printer.setPaperSize(code)) << code;
    for (int code : {0, 3, -1})
        EXPECT_FALSE(printer.setOrientation(code)) << code;
    EXPECT_EQ(printer.PaperSize(), paper::A3);
    EXPECT_EQ(printer.Orientation(), orientation::Landscape);
}

TEST_F(PrinterTest, PdfPrinterStartsOnA4PortraitWithNoUnprintableStrips)
{
    Printer printer(pdfPrinter());
    EXPECT_EQ(printer.PaperSize(), paper::A4);
    EXPECT_EQ(printer.Orientation(), orientation::Portrait);
    const DeviceCaps caps = printer.deviceCaps();
    // With no strips the printable area starts at the sheet's corner and is as large as the sheet.
    EXPECT_EQ(caps.physicalOffsetX, 0);
    EXPECT_EQ(caps.physicalOffsetY, 0);
    EXPECT_EQ(caps.horzRes, caps.physicalWidth);
    EXPECT_EQ(caps.vertRes, caps.physicalHeight);
}

TEST_F(PrinterTest, DeviceCapsReportTheStripsInPrinterPixels)
{
    // Strips 5, 4, 6 and 7 mm (left, top, right, bottom) on A4 landscape.
    Printer printer(pdfPrinter(QMarginsF(5, 4, 6, 7)));
    ASSERT_TRUE(printer.setOrientation(orientation::Landscape));
    const DeviceCaps caps = printer.deviceCaps();
    ASSERT_GT(caps.dpiX, 0.0);
    // Printer pixels per millimetre at the device's resolution.
    const double perMm = caps.dpiX / 25.4;
    // The device keeps sizes and strips in whole points.
    const double point = caps.dpiX / 72.0;
    EXPECT_NEAR(caps.physicalOffsetX, 5 * perMm, point);
    EXPECT_NEAR(caps.physicalOffsetY, 4 * perMm, point);
    EXPECT_NEAR(caps.physicalWidth, 297 * perMm, point);
    EXPECT_NEAR(caps.physicalHeight, 210 * perMm, point);
    // The printable width is the sheet less the left and right strips, 5 + 6 = 11 mm. Each strip
    // is rounded to a whole point on its own, so the margin is two points.
    EXPECT_NEAR(caps.horzRes, caps.physicalWidth - 11 * perMm, 2 * point);
    EXPECT_NEAR(caps.vertRes, caps.physicalHeight - 11 * perMm, 2 * point);
    // A3 keeps the strips.
    ASSERT_TRUE(printer.setPaperSize(paper::A3));
    // A paper change outside a document keeps the strips and gives the new sheet's size.
    EXPECT_NEAR(printer.deviceCaps().physicalOffsetX, 5 * perMm, point);
    EXPECT_NEAR(printer.deviceCaps().physicalWidth, 420 * perMm, point);
}

TEST_F(PrinterTest, UnitConversionsUseTheDeviceResolution)
{
    Printer printer(pdfPrinter());
    const double dpi = printer.deviceCaps().dpiX;
    // dpi pixels are one inch, which is 1440 twips or 25.4 mm. Half of it is 720 twips, and twice
    // it is 50.8 mm.
    EXPECT_DOUBLE_EQ(printer.pixelsToTwipsX(dpi), 1440.0);
    EXPECT_DOUBLE_EQ(printer.pixelsToTwipsY(dpi / 2), 720.0);
    EXPECT_DOUBLE_EQ(printer.pixelsToMillimetresX(dpi), 25.4);
    EXPECT_DOUBLE_EQ(printer.pixelsToMillimetresY(2 * dpi), 50.8);
}

TEST_F(PrinterTest, PictureFillsTheWholeSheet)
{
    // The test fails rather than skips without the poppler tools, so a missing install shows up as
    // a failure.
    if (!pdfToolsPresent())
        GTEST_FAIL() << "poppler's pdftoppm, pdftotext and pdfinfo are needed (Debian package poppler-utils;scripts/install-packages installs it)";
    Printer printer(pdfPrinter());
    ASSERT_TRUE(printer.setOrientation(orientation::Landscape));
    printer.setOutputFileName(path(QStringLiteral("sheet.pdf")));
    // Nothing opens the document first: the first drawing call opens it, as documentOpen() then
    // shows.
    ASSERT_TRUE(printer.PaintPicture(halves(Qt::red, Qt::blue), 0, 0, printer.Width(), printer.Height()));
    EXPECT_TRUE(printer.documentOpen());
    ASSERT_TRUE(printer.EndDoc()) << printer.lastError().toStdString();
    EXPECT_FALSE(printer.documentOpen());

    EXPECT_EQ(pdfPageCount(path(QStringLiteral("sheet.pdf"))), 1);
    // At 25 dpi, A4 landscape renders to about 297 / 25.4 * 25 = 292 by 207 pixels.
    const QImage page = renderPdfPage(path(QStringLiteral("sheet.pdf")), 1, 25);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 297 / 25.4 * 25, 2);
    EXPECT_NEAR(page.height(), 210 / 25.4 * 25, 2);
    // The picture reaches the sheet's corners: red at the top-left, blue at the bottom-right.
    EXPECT_TRUE(near(page.pixelColor(1, 1), Qt::red)) << "top-left corner";
    EXPECT_TRUE(near(page.pixelColor(page.width() / 4, page.height() / 2), Qt::red));
    EXPECT_TRUE(near(page.pixelColor(3 * page.width() / 4, page.height() / 2), Qt::blue));
    EXPECT_TRUE(near(page.pixelColor(page.width() - 2, page.height() - 2), Qt::blue)) << "bottom-right";
}

TEST_F(PrinterTest, PicturesReachAPdfFileWithoutLoss)
{
    if (!pdfToolsPresent())
        GTEST_FAIL() << "poppler's pdftoppm, pdftotext and pdfinfo are needed (Debian package poppler-utils;scripts/install-packages installs it)";
    // One-pixel columns alternating red and blue, each 1 mm wide on the
    // page: lossy compression would blend them.
    QImage stripes(40, 10, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    Printer printer(pdfPrinter());
    printer.setOutputFileName(path(QStringLiteral("stripes.pdf")));
    // Each of the 40 picture columns is 1 mm wide on the page, and the picture is 10 mm tall.
    ASSERT_TRUE(printer.PaintPicture(stripes, 0, 0, 40 * kTwipsPerMm, 10 * kTwipsPerMm));
    ASSERT_TRUE(printer.EndDoc());
    // At 10 pixels per mm each column is 10 pixels wide; column * 10 + 5 samples its middle, and
    // row 50 is 5 mm down.
    const QImage page = renderPdfPage(path(QStringLiteral("stripes.pdf")), 1, 254);  // 10 pixels per mm
    ASSERT_FALSE(page.isNull());
    for (int column = 0; column < 40; ++column) {
        const QRgb expected = column % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        EXPECT_EQ(page.pixel(column * 10 + 5, 50), expected) << "column " << column;
    }
}

TEST_F(PrinterTest, PositionsCountFromThePrintableAreasCorner)
{
    if (!pdfToolsPresent())
        GTEST_FAIL() << "poppler's pdftoppm, pdftotext and pdfinfo are needed (Debian package poppler-utils;scripts/install-packages installs it)";
    // 20 mm strips left and top: a sheet-sized picture painted at (0, 0)
    // starts 20 mm in and runs past the right and bottom edges.
    Printer printer(pdfPrinter(QMarginsF(20, 20, 0, 0)));
    printer.setOutputFileName(path(QStringLiteral("strips.pdf")));
    ASSERT_TRUE(printer.PaintPicture(halves(Qt::red, Qt::blue), 0, 0, printer.Width(), printer.Height()));
    ASSERT_TRUE(printer.EndDoc());
    const double dpi = 25.4;  // one pixel per millimetre
    // At one pixel per millimetre, pixel coordinates read directly as millimetres from the sheet's
    // corner.
    const QImage page = renderPdfPage(path(QStringLiteral("strips.pdf")), 1, static_cast<int>(dpi));
    ASSERT_FALSE(page.isNull());
    // 10 mm in from the left lies inside the 20 mm strip, where nothing is printed.
    EXPECT_TRUE(near(page.pixelColor(10, 100), Qt::white)) << "left strip";
    EXPECT_TRUE(near(page.pixelColor(100, 10), Qt::white)) << "top strip";
    EXPECT_TRUE(near(page.pixelColor(25, 100), Qt::red)) << "picture from 20 mm";
    // The picture's halves meet at 20 + 105 mm across.
    EXPECT_TRUE(near(page.pixelColor(120, 100), Qt::red));
    // The picture is printer.Width() wide, 210 mm on A4 portrait, so its halves meet at 20 + 105 =
    // 125 mm: 120 lies in the red half and 130 in the blue half.
    EXPECT_TRUE(near(page.pixelColor(130, 100), Qt::blue));
}

TEST_F(PrinterTest, TextLinesGoDownThePageAndOntoNewPages)
{
    if (!pdfToolsPresent())
        GTEST_FAIL() << "poppler's pdftoppm, pdftotext and pdfinfo are needed (Debian package poppler-utils;scripts/install-packages installs it)";
    Printer printer(pdfPrinter());
    printer.setOutputFileName(path(QStringLiteral("text.pdf")));
    printer.setFontName(QStringLiteral("ＭＳ ゴシック"));
    ASSERT_TRUE(printer.setFontSize(10));
    // With false the text ends no line, so the next Print carries on the same line.
    ASSERT_TRUE(printer.Print(QStringLiteral("座標計算"), false));
    ASSERT_TRUE(printer.Print(QStringLiteral(" 結果")));
    // Lines 行001 to 行150, numbered to three digits with leading zeros so that no number is part of
    // another.
    for (int i = 1; i <= 150; ++i)
        ASSERT_TRUE(printer.Print(QStringLiteral("行%1").arg(i, 3, 10, QLatin1Char('0'))));
    ASSERT_TRUE(printer.EndDoc());

    const QString text = pdfText(path(QStringLiteral("text.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("座標計算 結果"))) << "a text printed without a line end continues its line";
    int previous = -1;
    for (int i = 1; i <= 150; ++i) {
        const int at = text.indexOf(QStringLiteral("行%1").arg(i, 3, 10, QLatin1Char('0')));
        // Each numbered line appears after the one before in the extracted text, so the order
        // survives the page breaks.
        ASSERT_GT(at, previous) << "line " << i;
        previous = at;
    }
    // 151 lines of 10 points: between 40 and 100 fit on an A4 page.
    const int pages = pdfPageCount(path(QStringLiteral("text.pdf")));
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 4);
}

TEST_F(PrinterTest, FontSizesOutsideTheRangeAreRefused)
{
    Printer printer(pdfPrinter());
    ASSERT_TRUE(printer.setFontSize(4));
    // Zero, negative, NaN and infinite sizes are each refused.
    for (double points : {0.0, -1.0, std::nan(""), double(INFINITY)})
        EXPECT_FALSE(printer.setFontSize(points)) << points;
    // The refused sizes leave the last size that was accepted.
    EXPECT_EQ(printer.FontSize(), 4.0);
}

TEST_F(PrinterTest, PdfPrinterWithoutAFileFailsAndOpensNoDocument)
{
    Printer printer(pdfPrinter());
    // With no output file name the first drawing call fails, gives a reason in lastError, and
    // opens no document.
    EXPECT_FALSE(printer.PaintPicture(halves(Qt::red, Qt::blue), 0, 0, 1000, 1000));
    EXPECT_FALSE(printer.lastError().isEmpty());
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_FALSE(printer.Print(QStringLiteral("x")));
    // EndDoc with no document open has nothing to finish and returns true.
    EXPECT_TRUE(printer.EndDoc()) << "nothing to end";
}

TEST_F(PrinterTest, DiscardedDocumentLeavesTheExistingFileAndNoPartialFile)
{
    const QString file = path(QStringLiteral("kept.pdf"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    Printer printer(pdfPrinter());
    printer.setOutputFileName(file);
    ASSERT_TRUE(printer.PaintPicture(halves(Qt::red, Qt::blue), 0, 0, 2000, 2000));
    // The paper cannot change while a document is open.
    EXPECT_FALSE(printer.setPaperSize(paper::A3)) << "no paper change inside a document";
    // KillDoc closes the document without writing it over the existing file.
    printer.KillDoc();
    EXPECT_FALSE(printer.documentOpen());
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old contents"));
    // The folder holds only kept.pdf, so nothing written for the discarded document remains there.
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A PDF file that cannot be written, into a read-only folder (at the start
// of the document) or onto a full disk (while it is written): the document
// fails, the reason is told in the system's words, the existing file stays
// whole and no part file is left over.
TEST_F(PrinterTest, AFileThatCannotBeWrittenIsToldInTheSystemsWordsAndLeavesTheExistingFile)
{
    // Each row blocks writing in its own way and names the system error it leads to.
    for (const auto& row : testing_support::kWriteBlocks) {
        SCOPED_TRACE(row.name);
        // Each row works in its own subfolder, so one row's files cannot affect the next.
        const QString folder = path(QString::fromLatin1(row.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/kept.pdf");
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        Printer printer(pdfPrinter());
        printer.setOutputFileName(file);
        bool printed = true;
        {
            // On the full disk files stop at 2000 bytes: a page with a picture is far larger.
            const testing_support::ScopedWriteBlock blocked(row.block, folder, 2000);
            ASSERT_TRUE(blocked.isActive());
            // With && EndDoc runs only if the picture was painted, so a failure at either step
            // leaves printed false.
            printed = printer.PaintPicture(halves(Qt::red, Qt::blue), 0, 0, printer.Width(), printer.Height())
                      && printer.EndDoc();
        }
        EXPECT_FALSE(printed);
        EXPECT_FALSE(printer.documentOpen());
        // fileError() holds the system's message for the row's error code, as qt_error_string
        // gives it.
        EXPECT_EQ(printer.fileError(), qt_error_string(row.error));
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old contents"));
        // The folder holds only the old file, unchanged: no part file is left next to it.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.pdf")});

        // Once the file can be written, the next document replaces it and
        // tells no failure.
        ASSERT_TRUE(printer.PaintPicture(halves(Qt::red, Qt::blue), 0, 0, 2000, 2000));
        EXPECT_TRUE(printer.EndDoc());
        EXPECT_TRUE(printer.fileError().isEmpty());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.pdf")});
    }
}

TEST_F(PrinterTest, EndDocReportsAFileThatCannotBePutInPlace)
{
    // The folder is deleted while the document is still open.
    QTemporaryDir gone;
    ASSERT_TRUE(gone.isValid());
    Printer printer(pdfPrinter());
    printer.setOutputFileName(gone.filePath(QStringLiteral("out.pdf")));
    ASSERT_TRUE(printer.PaintPicture(halves(Qt::red, Qt::blue), 0, 0, 2000, 2000));
    ASSERT_TRUE(gone.remove());
    EXPECT_FALSE(printer.EndDoc());
    EXPECT_FALSE(printer.lastError().isEmpty());
    // No out.pdf exists after the failure.
    EXPECT_FALSE(QFile::exists(gone.filePath(QStringLiteral("out.pdf"))));
}

TEST_F(PrinterTest, FinishedDocumentReplacesAnExistingFile)
{
    if (!pdfToolsPresent())
        GTEST_FAIL() << "poppler's pdftoppm, pdftotext and pdfinfo are needed (Debian package poppler-utils;scripts/install-packages installs it)";
    const QString file = path(QStringLiteral("again.pdf"));
    Printer printer(pdfPrinter());
    printer.setOutputFileName(file);
    for (int pass = 1; pass <= 2; ++pass) {
        // Each pass prints one line and ends its document, so the second EndDoc writes over the
        // first file.
        ASSERT_TRUE(printer.Print(QStringLiteral("pass %1").arg(pass)));
        ASSERT_TRUE(printer.EndDoc());
    }
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("pass 2")));
    // The file holds only the second document.
    EXPECT_FALSE(pdfText(file).contains(QStringLiteral("pass 1")));
}

// The user's file-creation mask for the life of a scope.
class ScopedUmask {
public:
    // umask sets the new mask and returns the old one, which the destructor puts back.
    explicit ScopedUmask(mode_t mask) : mOld(::umask(mask)) {}
    ~ScopedUmask() { ::umask(mOld); }
    // Copying is not allowed, so the old mask is put back once.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t mOld;
};

mode_t modeOf(const QString& path)
{
    struct stat status {};
    // Only the permission bits, set-id and sticky bits included; 0 when the file cannot be
    // stat'ed.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// Prints one page to `file` and reports whether painting and finishing the document both
// succeeded.
bool printOnePage(const QString& file)
{
    Printer printer(pdfPrinter());
    printer.setOutputFileName(file);
    return printer.PaintPicture(halves(Qt::red, Qt::blue), 0, 0, 2000, 2000) && printer.EndDoc();
}

// A new PDF file gets the mode the user's mask gives every new file (as the
// site files do), not a private 0600 of its own.
struct UmaskRow {
    // The file-creation mask in force while the file is made.
    mode_t mask;
    // The permission bits the new file must have.
    mode_t mode;
};

// Uses PrinterTest's temporary folder and takes one mask row as its parameter.
class PdfFileMode : public PrinterTest, public ::testing::WithParamInterface<UmaskRow> {};

TEST_P(PdfFileMode, ANewFileHonoursTheUsersMask)
{
    const ScopedUmask mask(GetParam().mask);
    const QString file = path(QStringLiteral("new.pdf"));
    ASSERT_TRUE(printOnePage(file));
    EXPECT_EQ(modeOf(file), GetParam().mode) << std::oct << GetParam().mask;
}

// Each mode is 0666 with the mask's bits removed: 022 gives 0644, 002 gives 0664, 077 gives 0600
// and 027 gives 0640.
INSTANTIATE_TEST_SUITE_P(Masks, PdfFileMode,
                         ::testing::Values(UmaskRow{022, 0644}, UmaskRow{002, 0664}, UmaskRow{077, 0600},
                                           UmaskRow{027, 0640}));

TEST_F(PrinterTest, AReplacedPdfFileKeepsItsMode)
{
    const ScopedUmask mask(022);
    const QString file = path(QStringLiteral("shared.pdf"));
    ASSERT_TRUE(printOnePage(file));
    // 0664 differs from the 0644 the 022 mask gives a new file, so the check below tells a kept
    // mode from a fresh one.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0664), 0);
    ASSERT_TRUE(printOnePage(file));
    // The replaced file keeps 0664; it does not take the mode the mask would give a new file.
    EXPECT_EQ(modeOf(file), mode_t{0664});
}

}  // namespace
}  // namespace platform

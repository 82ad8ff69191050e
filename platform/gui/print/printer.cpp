// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/print/printer.h"

#include "platform/core/text/file_failure.h"
#include "platform/gui/canvas/font_names.h"

#include <QFileDevice>
#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QtGlobal>

#include <array>
#include <cerrno>
#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kMillimetresPerInch = 25.4;

struct PaperCode {
    int code;
    QPageSize::PageSizeId id;
};

// The paper codes of the original platform's device mode that this printer
// object knows, with the page sizes they stand for.
constexpr std::array<PaperCode, 7> kPaperCodes{{
    {paper::Letter, QPageSize::Letter},
    {paper::Legal, QPageSize::Legal},
    {paper::A3, QPageSize::A3},
    {paper::A4, QPageSize::A4},
    {paper::A5, QPageSize::A5},
    {paper::B4, QPageSize::JisB4},
    {paper::B5, QPageSize::JisB5},
}};

}  // namespace

// Passes what the PDF writer writes on to the file and keeps the system's
// reason for the first write that failed: Qt's PDF writer goes on past a
// failed write (a full disk) and reports nothing of it. After a failure
// nothing more is written.
class Printer::FileSink final : public QIODevice {
public:
    explicit FileSink(QFileDevice& file) : mFile(file) {}

    /// Why a write failed; "" while all were written.
    const QString& reason() const { return mReason; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (!mReason.isEmpty())
            return -1;
        const FileCall call;
        if (mFile.write(data, size) == size)
            return size;
        mReason = call.reason(mFile);
        if (mReason.isEmpty())
            mReason = qt_error_string(EIO);
        return -1;
    }

private:
    QFileDevice& mFile;
    QString mReason;
};

Printer::Printer(PrinterEntry entry)
    : mEntry(std::move(entry)), mDevice(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      mFontName(QStringLiteral("ＭＳ ゴシック"))
{
    if (mEntry.pdfFile) {
        mDevice->setOutputFormat(QPrinter::PdfFormat);
        mDevice->setPageSize(QPageSize(QPageSize::A4));
        mDevice->setPageOrientation(QPageLayout::Portrait);
        mDevice->setPageMargins(mEntry.unprintableMm, QPageLayout::Millimeter);
    } else {
        mDevice->setPrinterName(mEntry.DeviceName);
    }
    mDevice->setFullPage(false);
    mDevice->setDocName(QStringLiteral("TAVELCOR"));
}

Printer::~Printer()
{
    KillDoc();
}

int Printer::PaperSize() const
{
    const QPageSize::PageSizeId id = mDevice->pageLayout().pageSize().id();
    for (const PaperCode& row : kPaperCodes)
        if (row.id == id)
            return row.code;
    return 0;
}

bool Printer::setPaperSize(int code)
{
    if (documentOpen())
        return false;
    for (const PaperCode& row : kPaperCodes) {
        if (row.code != code)
            continue;
        if (!mDevice->setPageSize(QPageSize(row.id)))
            return false;
        // The strips of a PDF-file printer do not depend on the paper.
        if (mEntry.pdfFile)
            mDevice->setPageMargins(mEntry.unprintableMm, QPageLayout::Millimeter);
        return true;
    }
    return false;
}

int Printer::Orientation() const
{
    return mDevice->pageLayout().orientation() == QPageLayout::Landscape ? orientation::Landscape
                                                                         : orientation::Portrait;
}

bool Printer::setOrientation(int code)
{
    if (documentOpen() || (code != orientation::Portrait && code != orientation::Landscape))
        return false;
    const bool done = mDevice->setPageOrientation(code == orientation::Landscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
    if (done && mEntry.pdfFile)
        mDevice->setPageMargins(mEntry.unprintableMm, QPageLayout::Millimeter);
    return done;
}

double Printer::Width() const
{
    const DeviceCaps caps = deviceCaps();
    return std::round(pixelsToTwipsX(caps.physicalWidth));
}

double Printer::Height() const
{
    const DeviceCaps caps = deviceCaps();
    return std::round(pixelsToTwipsY(caps.physicalHeight));
}

DeviceCaps Printer::deviceCaps() const
{
    const QRectF paperRect = mDevice->paperRect(QPrinter::DevicePixel);
    const QRectF pageRect = mDevice->pageRect(QPrinter::DevicePixel);
    DeviceCaps caps;
    caps.physicalOffsetX = static_cast<int>(std::lround(pageRect.left() - paperRect.left()));
    caps.physicalOffsetY = static_cast<int>(std::lround(pageRect.top() - paperRect.top()));
    caps.physicalWidth = static_cast<int>(std::lround(paperRect.width()));
    caps.physicalHeight = static_cast<int>(std::lround(paperRect.height()));
    caps.horzRes = static_cast<int>(std::lround(pageRect.width()));
    caps.vertRes = static_cast<int>(std::lround(pageRect.height()));
    caps.dpiX = mDevice->resolution();
    caps.dpiY = mDevice->resolution();
    return caps;
}

double Printer::pixelsToTwipsX(double pixels) const
{
    return pixels * kTwipsPerInch / mDevice->resolution();
}

double Printer::pixelsToTwipsY(double pixels) const
{
    return pixels * kTwipsPerInch / mDevice->resolution();
}

double Printer::pixelsToMillimetresX(double pixels) const
{
    return pixels * kMillimetresPerInch / mDevice->resolution();
}

double Printer::pixelsToMillimetresY(double pixels) const
{
    return pixels * kMillimetresPerInch / mDevice->resolution();
}

void Printer::setFontName(const QString& name)
{
    mFontName = name;
    applyFont();
}

bool Printer::setFontSize(double points)
{
    if (!std::isfinite(points) || !(points > 0.0))
        return false;
    mFontPoints = points;
    applyFont();
    return true;
}

void Printer::applyFont()
{
    if (!mPainter)
        return;
    QFont font(qtFontFamily(mFontName));
    font.setPointSizeF(mFontPoints);
    mPainter->setFont(font);
}

bool Printer::fail(const QString& why)
{
    mError = why;
    mFailed = true;
    return false;
}

bool Printer::failFile(const QString& why)
{
    mFileError = why;
    return fail(QStringLiteral("cannot write %1: %2").arg(mOutputFile, why));
}

QPagedPaintDevice& Printer::paintDevice() const
{
    if (mPdf)
        return *mPdf;
    return *mDevice;
}

bool Printer::beginPdfFile()
{
    if (mOutputFile.isEmpty())
        return fail(QStringLiteral("no output file for %1").arg(mEntry.DeviceName));
    // The document is written beside its file and renamed over it at the
    // end, so an existing file stays whole until the new one is. The
    // writer paints on the device's page layout at its resolution, so the
    // page is the one deviceCaps() describes.
    mPartFile = std::make_unique<QSaveFile>(mOutputFile);
    if (const FileCall call; !mPartFile->open(QIODevice::WriteOnly)) {
        const QString why = call.reason(*mPartFile);
        mPartFile.reset();
        return failFile(why);
    }
    mSink = std::make_unique<FileSink>(*mPartFile);
    mSink->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    mPdf = std::make_unique<QPdfWriter>(mSink.get());
    mPdf->setResolution(mDevice->resolution());
    mPdf->setPageLayout(mDevice->pageLayout());
    mPdf->setTitle(mDevice->docName());
    return true;
}

bool Printer::endPdfFile()
{
    // The writer wrote the rest of the document when the painter ended; the
    // bytes still in the file's buffer go out here.
    if (const QString why = finishWriting(*mPartFile); !why.isEmpty())
        return failFile(why);
    if (const FileCall call; !mPartFile->commit())
        return failFile(call.reason(*mPartFile));
    if (const QString why = syncFolderOf(mOutputFile); !why.isEmpty())
        return failFile(why);
    return true;
}

bool Printer::beginDocument()
{
    if (mPainter)
        return true;
    mError.clear();
    mFileError.clear();
    mFailed = false;
    if (mEntry.pdfFile && !beginPdfFile())
        return false;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&paintDevice())) {
        closeDevice();
        return fail(QStringLiteral("%1 cannot print").arg(mEntry.DeviceName));
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A plot's one-pixel lines and small letters must reach a PDF file as
    // they are, not through lossy JPEG compression.
    painter->setRenderHint(QPainter::LosslessImageRendering, true);
    mPainter = std::move(painter);
    mLineX = 0.0;
    mLineY = 0.0;
    mPageUsed = false;
    applyFont();
    return true;
}

bool Printer::Print(const QString& text, bool newline)
{
    if (!beginDocument())
        return false;
    const QFontMetricsF metrics(mPainter->font(), &paintDevice());
    const double lineHeight = metrics.height();
    const double pageHeight = mDevice->pageRect(QPrinter::DevicePixel).height();
    if (mLineX == 0.0 && mPageUsed && mLineY + lineHeight > pageHeight) {
        if (!NewPage())
            return false;
    }
    if (!text.isEmpty())
        mPainter->drawText(QPointF(mLineX, mLineY + metrics.ascent()), text);
    mPageUsed = true;
    if (newline) {
        mLineX = 0.0;
        mLineY += lineHeight;
    } else {
        mLineX += metrics.horizontalAdvance(text);
    }
    return true;
}

bool Printer::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull())
        return fail(QStringLiteral("no picture"));
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height))
        return fail(QStringLiteral("picture box out of range"));
    if (!beginDocument())
        return false;
    const double perTwip = mDevice->resolution() / kTwipsPerInch;
    mPainter->drawImage(QRectF(x * perTwip, y * perTwip, width * perTwip, height * perTwip), picture);
    mPageUsed = true;
    return true;
}

bool Printer::NewPage()
{
    if (!beginDocument())
        return false;
    if (!paintDevice().newPage())
        return fail(QStringLiteral("%1 cannot start a page").arg(mEntry.DeviceName));
    mLineX = 0.0;
    mLineY = 0.0;
    mPageUsed = false;
    return true;
}

bool Printer::EndDoc()
{
    if (!mPainter)
        return true;
    const bool painted = mPainter->end();
    mPainter.reset();
    bool ok = painted && !mFailed;
    // A file that could not be written is the reason a PDF document failed,
    // whatever the writer made of it.
    if (mSink && !mSink->reason().isEmpty())
        ok = failFile(mSink->reason());
    else if (!painted)
        fail(QStringLiteral("%1 did not take the document").arg(mEntry.DeviceName));
    if (ok && mPdf)
        ok = endPdfFile();
    closeDevice();
    return ok;
}

void Printer::KillDoc()
{
    if (mPainter) {
        if (!mEntry.pdfFile)
            mDevice->abort();
        mPainter->end();
        mPainter.reset();
    }
    closeDevice();
}

void Printer::closeDevice()
{
    // Drops the part file of a PDF document that did not go out (a
    // QSaveFile not committed removes what it wrote).
    mPdf.reset();
    mSink.reset();
    mPartFile.reset();
    mLineX = 0.0;
    mLineY = 0.0;
    mPageUsed = false;
}

}  // namespace platform

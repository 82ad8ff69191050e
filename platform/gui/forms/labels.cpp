// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/labels.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace platform {

namespace {

constexpr int kCaptionIndent = 6;  // pixels from the frame's left edge to its caption
// The blanked-out box behind a caption reaches this many pixels past the text on each side.
constexpr int kCaptionPadding = 2;

Qt::Alignment horizontalAlignment(int alignment)
{
    // 1 right, 2 centred, any other value left.
    return alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

// A frame: an etched border with the caption set into its top edge, on its
// own background (what lies behind a frame never shows through it).
class FrameWidget final : public QWidget {
public:
    // Auto-fill paints the background over the whole widget, so the frame stays opaque where
    // nothing is drawn, even when it has no border.
    explicit FrameWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

    QString caption;
    bool bordered = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Without a border the caption is not drawn either, as BorderStyle 0 promises.
        if (!bordered)
            return;
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // The border's top edge runs through the middle of the caption's line height, so the
        // caption sits across it.
        const int top = metrics.height() / 2;
        const QRect box = rect().adjusted(0, top, -1, -1);
        painter.setPen(palette().color(QPalette::Mid));
        // A dark rectangle and a light one shifted one pixel right and down give the etched look;
        // each is shrunk by a pixel so both fit inside the widget.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(box.adjusted(1, 1, 0, 0));
        if (caption.isEmpty())
            return;
        const QRect text(kCaptionIndent, 0, metrics.horizontalAdvance(caption) + 2 * kCaptionPadding,
                         metrics.height());
        // Filling the caption's box with the background hides the border line behind the text.
        painter.fillRect(text, palette().color(backgroundRole()));
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(text, Qt::AlignCenter, caption);
    }
};

}  // namespace

// --- Label --------------------------------------------------------------------------

Label::Label(Container& container, QString name) : Control(container, std::move(name))
{
    auto* label = new QLabel(container.clientWidget());
    // Plain text, so a caption is shown literally and never read as rich text.
    label->setTextFormat(Qt::PlainText);
    // Opaque from the start, as the default BackStyle 1 requires.
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    attach(label);
}

QString Label::Caption() const
{
    return static_cast<QLabel*>(widget())->text();
}

void Label::setCaption(const QString& caption)
{
    static_cast<QLabel*>(widget())->setText(caption);
    fitCaption();
}

void Label::setAlignment(int alignment)
{
    mAlignment = alignment;
    // Vertically always top; only the horizontal part follows Alignment.
    static_cast<QLabel*>(widget())->setAlignment(horizontalAlignment(alignment) | Qt::AlignTop);
}

void Label::setBackStyle(int style)
{
    // Any value other than 0 counts as opaque.
    mBackStyle = style == 0 ? 0 : 1;
    widget()->setAutoFillBackground(mBackStyle == 1);
}

void Label::setBackColor(std::uint32_t color)
{
    // Auto-fill is set again from BackStyle after the colour is applied, so a transparent label
    // stays transparent whichever way the base call leaves it.
    Control::setBackColor(color);
    widget()->setAutoFillBackground(mBackStyle == 1);
}

void Label::setBorderStyle(int style)
{
    // Only 1 gives a border; any other value counts as 0. The border changes the room the text
    // needs, hence fitCaption.
    mBorderStyle = style == 1 ? 1 : 0;
    auto* label = static_cast<QLabel*>(widget());
    label->setFrameStyle(mBorderStyle == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    label->setLineWidth(1);
    fitCaption();
}

void Label::setAutoSize(bool autoSize)
{
    mAutoSize = autoSize;
    fitCaption();
}

void Label::fitCaption()
{
    // Without AutoSize the label keeps its size and a long caption may be clipped.
    if (!mAutoSize)
        return;
    QWidget* label = widget();
    // The corner is read before adjustSize and put back after it, so fitting changes only the
    // size; geometryChanged is then called with the new size in place.
    const QPoint corner = label->pos();
    label->adjustSize();
    label->move(corner);
    geometryChanged();
}

// --- Frame --------------------------------------------------------------------------

Frame::Frame(Container& container, QString name) : Control(container, std::move(name))
{
    attach(new FrameWidget(container.clientWidget()));
}

void Frame::setCaption(const QString& caption)
{
    mCaption = caption;
    refresh();
}

void Frame::setBorderStyle(int style)
{
    // Unlike Label's, any nonzero style here counts as 1.
    mBorderStyle = style == 0 ? 0 : 1;
    refresh();
}

void Frame::refresh()
{
    // The widget paints only what it is handed here; update() asks for the repaint.
    auto* frame = static_cast<FrameWidget*>(widget());
    frame->caption = mCaption;
    frame->bordered = mBorderStyle == 1;
    frame->update();
}

// --- Image --------------------------------------------------------------------------

Image::Image(Container& container, QString name) : Control(container, std::move(name))
{
    auto* label = new QLabel(container.clientWidget());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    attach(label);
}

void Image::setPicture(const QImage& picture)
{
    mPicture = picture;
    refresh();
}

bool Image::LoadPicture(const QString& path)
{
    QImage picture;
    // A file that cannot be read leaves the current picture as it was.
    if (!picture.load(path))
        return false;
    setPicture(picture);
    return true;
}

void Image::setStretch(bool stretch)
{
    mStretch = stretch;
    refresh();
}

void Image::refresh()
{
    auto* label = static_cast<QLabel*>(widget());
    label->setScaledContents(mStretch);
    // A null picture clears the label with an empty pixmap.
    label->setPixmap(mPicture.isNull() ? QPixmap() : QPixmap::fromImage(mPicture));
    // Without Stretch the control takes the picture's size, so a 32x16 picture gives a 32x16
    // control; with Stretch, or with no picture, the size stays as it is.
    if (!mStretch && !mPicture.isNull()) {
        label->resize(mPicture.size());
        geometryChanged();
    }
}

}  // namespace platform

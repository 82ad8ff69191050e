// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/textbox.h"

#include "platform/gui/forms/dispatch.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Line breaks of any kind -> LF, as the multi-line widget holds them.
QString toWidgetLines(QString text)
{
    // CR LF pairs must go before lone CRs are replaced, or each pair would become two line breaks
    // ("a\r\nb" would read "a\n\nb").
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A multi-line box reports its text this way: each LF becomes CR LF, so "a\nb" (3 characters) is
// given out as "a\r\nb" (4).
QString toCrLf(const QString& plain)
{
    QString text = plain;
    text.replace(QLatin1Char('\n'), kCrLf);
    return text;
}

// Position in CR LF text -> position in the LF text `plain`.
int toPlainPosition(const QString& plain, int position)
{
    // Each LF in `plain` takes two positions in CR LF text. For plain "a\nb", position 3 walks 'a'
    // (1) and LF (3) and stops at index 2, before 'b'. A position between CR and LF lands after
    // the break.
    int counted = 0;
    int index = 0;
    while (index < plain.size() && counted < position) {
        counted += plain.at(index) == QLatin1Char('\n') ? 2 : 1;
        ++index;
    }
    return index;
}

// Position in the LF text `plain` -> position in CR LF text.
int toCrLfPosition(const QString& plain, int position)
{
    // Positions past the end are clamped, then one is added per LF before them: "a\nb" at 2 gives
    // 2 + 1 = 3.
    const int end = std::min<int>(position, static_cast<int>(plain.size()));
    return end + static_cast<int>(plain.left(end).count(QLatin1Char('\n')));
}

}  // namespace

TextBox::TextBox(Container& container, QString name) : Control(container, std::move(name))
{
    build(false, QString());
}

void TextBox::build(bool multiLine, const QString& text)
{
    QWidget* parent = container().clientWidget();
    if (multiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(true);
        mMulti = edit;
        mLine = nullptr;
        attach(edit);
        watchMouse(edit->viewport());
        // The change notification also fires for text set from code, but showText blocks it, so
        // only user edits reach userEdited.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { userEdited(); });
    } else {
        auto* edit = new QLineEdit(parent);
        // QLineEdit cuts its text at 32767 characters unless told otherwise;
        // a text given to a box is kept whole (MaxLength limits typing only).
        edit->setMaxLength(std::numeric_limits<int>::max());
        mLine = edit;
        mMulti = nullptr;
        attach(edit);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { userEdited(); });
    }
    // The stored Locked and Alignment are applied again to the new widget, so they survive a
    // switch between single and multi-line.
    setLocked(mLocked);
    setAlignment(mAlignment);
    showText(text);
    // The text is read back in the widget's own form (CR LF for multi-line), so the next user edit
    // compares like with like. showText blocked signals, so building fires no Change.
    mLastText = Text();
}

void TextBox::setMultiLine(bool multiLine)
{
    // Text() is read from the old widget before build replaces it.
    if (multiLine != MultiLine())
        build(multiLine, Text());
}

QString TextBox::Text() const
{
    return mLine != nullptr ? mLine->text() : toCrLf(mMulti->toPlainText());
}

void TextBox::showText(const QString& text)
{
    if (mLine != nullptr) {
        // Blocking signals keeps userEdited from running. Callers fire Change themselves after
        // updating mLastText.
        const QSignalBlocker blocker(mLine);
        mLine->setText(text);
        mLine->setCursorPosition(0);
    } else {
        const QSignalBlocker blocker(mMulti);
        mMulti->setPlainText(toWidgetLines(text));
    }
}

void TextBox::setText(const QString& text)
{
    // The text is brought to the form Text() returns, so "a\rb" becomes "a\r\nb" and an equal text
    // fires no Change.
    const QString wanted = mLine != nullptr ? text : toCrLf(toWidgetLines(text));
    if (wanted == Text())
        return;
    showText(wanted);
    mLastText = Text();
    fire(Change);
}

void TextBox::userEdited()
{
    const QString now = Text();
    // A notification that leaves the text as it was fires no second Change.
    if (now == mLastText)
        return;
    // Only growth past the limit is refused. Shortening a text that code set longer than the limit
    // is allowed. With limit 5, "abcde" and "x" typed at 2, the caret was at 3 and goes back to 3
    // - 1 = 2.
    if (mMaxLength > 0 && now.size() > mMaxLength && now.size() > mLastText.size()) {
        // Typed past the limit: the keystroke or paste is refused.
        const int caret = std::max(0, SelStart() - static_cast<int>(now.size() - mLastText.size()));
        showText(mLastText);
        select(caret, 0);
        return;
    }
    mLastText = now;
    detail::DeliveryScope delivery;
    fire(Change);
}

void TextBox::setLocked(bool locked)
{
    mLocked = locked;
    if (mLine != nullptr)
        mLine->setReadOnly(locked);
    else
        mMulti->setReadOnly(locked);
}

void TextBox::setMaxLength(int length)
{
    mMaxLength = std::max(0, length);
}

void TextBox::setAlignment(int alignment)
{
    // The value is kept for multi-line boxes too, so a later switch to single-line applies it
    // through build.
    mAlignment = alignment;
    if (mLine == nullptr)
        return;
    // Any value other than 1 or 2 aligns left.
    const Qt::Alignment horizontal = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    mLine->setAlignment(horizontal | Qt::AlignVCenter);
}

int TextBox::SelStart() const
{
    if (mLine != nullptr)
        return mLine->hasSelectedText() ? mLine->selectionStart() : mLine->cursorPosition();
    // The widget counts LF line breaks; the result is in CR LF positions, matching Text().
    return toCrLfPosition(mMulti->toPlainText(), mMulti->textCursor().selectionStart());
}

int TextBox::SelLength() const
{
    if (mLine != nullptr)
        return mLine->hasSelectedText() ? mLine->selectionLength() : 0;
    const QTextCursor cursor = mMulti->textCursor();
    const QString plain = mMulti->toPlainText();
    // The difference of converted ends counts each line break inside the selection as two
    // characters.
    return toCrLfPosition(plain, cursor.selectionEnd()) - toCrLfPosition(plain, cursor.selectionStart());
}

QString TextBox::SelText() const
{
    return Text().mid(SelStart(), SelLength());
}

void TextBox::select(int start, int length)
{
    const int size = static_cast<int>(Text().size());
    start = std::clamp(start, 0, size);
    // The limits are in Text() positions. For "a\r\nb" (size 4), select(3, 5) keeps start 3 and
    // clamps the length to 1.
    length = std::clamp(length, 0, size - start);
    if (mLine != nullptr) {
        if (length == 0)
            mLine->setCursorPosition(start);
        else
            mLine->setSelection(start, length);
        return;
    }
    const QString plain = mMulti->toPlainText();
    QTextCursor cursor = mMulti->textCursor();
    cursor.setPosition(toPlainPosition(plain, start));
    // The anchor goes to the start first, then KeepAnchor extends the selection to the end.
    cursor.setPosition(toPlainPosition(plain, start + length), QTextCursor::KeepAnchor);
    mMulti->setTextCursor(cursor);
}

void TextBox::setSelStart(int start)
{
    select(start, 0);
}

void TextBox::setSelLength(int length)
{
    select(SelStart(), length);
}

void TextBox::setSelText(const QString& text)
{
    const QString current = Text();
    const int start = SelStart();
    const int length = SelLength();
    // The splice works on Text() positions. No MaxLength check applies, since text from code is
    // taken whole.
    const QString replaced = current.left(start) + text + current.mid(start + length);
    if (replaced == current)
        return;
    showText(replaced);
    mLastText = Text();
    // The caret is placed just after the inserted text.
    select(start + static_cast<int>(text.size()), 0);
    fire(Change);
}

}  // namespace platform

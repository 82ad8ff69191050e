// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/event_bridge.h"

#include "platform/gui/forms/dispatch.h"
#include "platform/gui/forms/form.h"
#include "platform/gui/forms/keys.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace platform::detail {

namespace {

// The two characters keyAscii reports as 0, as KeyPress never sees them.
constexpr char32_t kDeleteChar = 127;
constexpr char32_t kTabChar = 9;

// True when `widget` is where a key event is meant to go, not a parent the
// event climbed to because the focused child left it unused.
bool ownsKeys(const QWidget& widget)
{
    // A window that has no focused child owns its key events itself.
    return widget.hasFocus() || (widget.isWindow() && widget.focusWidget() == nullptr);
}

// Maps a character that a KeyPress handler put in place back to a Qt key code for the replayed
// event. Lowercase letters go to the letter keys, for example 'c' (99) gives Key_A + 2, which is
// Key_C. Other characters give Key_unknown; the replacement event still carries the character as
// its text.
int qtKeyOfAscii(int keyAscii)
{
    switch (keyAscii) {
    case 8: return Qt::Key_Backspace;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    default: break;
    }
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return Qt::Key_A + (keyAscii - 'a');
    if (keyAscii > 32 && keyAscii < 127)
        return keyAscii;  // Qt's key codes of printable ASCII are the characters
    return Qt::Key_unknown;
}

}  // namespace

EventBridge::EventBridge(InputSink& sink, QWidget& watched, QWidget& origin, unsigned parts)
    : QObject(&watched), mSink(sink), mOrigin(origin), mParts(parts)
{
    watched.installEventFilter(this);
}

int EventBridge::keyAscii(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    char32_t code = text.at(0).unicode();
    // Only the first character of the text counts; a surrogate pair is combined into one code
    // point.
    if (text.at(0).isHighSurrogate() && text.size() > 1)
        code = QChar::surrogateToUcs4(text.at(0), text.at(1));
    if (code == kDeleteChar || code == kTabChar)
        return 0;
    return static_cast<int>(code);
}

bool EventBridge::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr)
        return false;
    // Returning true swallows the event. Focus events are never swallowed. The parts mask selects
    // what is handled: Keys | Focus (6) leaves mouse events to Qt.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return (mParts & Mouse) != 0 && mouse(*widget, static_cast<QMouseEvent&>(*event));
    case QEvent::KeyPress:
        return (mParts & Keys) != 0 && keyDown(*widget, static_cast<QKeyEvent&>(*event));
    case QEvent::KeyRelease:
        return (mParts & Keys) != 0 && keyUp(*widget, static_cast<QKeyEvent&>(*event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if ((mParts & Focus) != 0)
            focus(static_cast<QFocusEvent&>(*event), event->type() == QEvent::FocusIn);
        return false;
    default:
        return false;
    }
}

QPointF EventBridge::unitsOf(QWidget& widget, QPointF position) const
{
    // Positions seen on a child widget are mapped into the origin's pixels first, so that every
    // watched widget reports in one coordinate system. Example: a child at (10, 20) in the origin
    // turns (5, 5) into (15, 25).
    if (&widget != &mOrigin)
        position = widget.mapTo(&mOrigin, position);
    return mSink.sinkUnits(position);
}

bool EventBridge::mouse(QWidget& widget, QMouseEvent& event)
{
    // A disabled control (or one in a disabled frame) takes no mouse input:
    // Qt still shows such events to the filter.
    if (!widget.isEnabled())
        return false;
    // Set up before any sink call: a handler may unload the form while Qt still holds this widget.
    DeliveryScope delivery;
    const int shift = vbShift(event.modifiers());
    const QPointF units = unitsOf(widget, event.position());
    const int button = vbButton(event.button());
    switch (event.type()) {
    case QEvent::MouseMove:
        mSink.sinkMouseMove(vbButtons(event.buttons()), shift, units);
        break;
    case QEvent::MouseButtonPress:
        // Presses and releases of buttons that vbButton maps to 0 raise nothing.
        if (button == 0)
            break;
        // Only a left press arms a Click; any other press disarms it. So left down, right down,
        // left up raises no Click.
        mClickArmed = button == mouse::Left;
        mSink.sinkMouseDown(button, shift, units);
        break;
    case QEvent::MouseButtonDblClick:
        // A double click raises DblClick in place of the second MouseDown.
        mClickArmed = false;
        if (button == mouse::Left)
            mSink.sinkDblClick();
        else if (button != 0)
            mSink.sinkMouseDown(button, shift, units);
        break;
    case QEvent::MouseButtonRelease: {
        if (button == 0)
            break;
        // A Click needs all of these: a left release, an armed left press, a sink that raises
        // generic clicks, and a release point inside the widget. MouseUp is raised before Click.
        const bool click = button == mouse::Left && mClickArmed && mSink.sinkGenericClick()
                           && widget.rect().contains(event.position().toPoint());
        mClickArmed = false;
        mSink.sinkMouseUp(button, shift, units);
        if (click)
            mSink.sinkClick();
        break;
    }
    default:
        break;
    }
    return false;
}

bool EventBridge::keyDown(QWidget& widget, QKeyEvent& event)
{
    // A replayed event passes through untouched so that it reaches the widget; Tab and Backtab are
    // left to Qt's focus chain.
    if (mReplaying || !ownsKeys(widget) || event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return false;
    DeliveryScope delivery;
    Form& form = mSink.sinkForm();
    InputSink& formSink = form;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    int keyCode = vbKeyCode(event.key(), modifiers);
    const int shift = vbShift(modifiers);
    // Only the keypad modifier is allowed here, so Shift+Enter or Ctrl+Esc do not press the
    // default or cancel button.
    const bool plain = (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && keyCode == key::Return) {
        if (mSink.sinkIsCommandButton()) {
            mSink.sinkPress();
            return true;
        }
        if (form.pressDefaultButton())
            return true;
    }
    if (plain && keyCode == key::Escape && form.pressCancelButton())
        return true;
    // With KeyPreview the form sees KeyDown and KeyPress before the control. When the sink is the
    // form itself this is skipped, or the form would get each event twice. keyCode and ascii go by
    // reference, so a preview handler that sets them to 0 keeps the control from seeing them.
    const bool preview = form.KeyPreview() && &formSink != &mSink;
    if (preview && keyCode != 0)
        formSink.sinkKeyDown(keyCode, shift);
    if (keyCode != 0)
        mSink.sinkKeyDown(keyCode, shift);
    const int typed = keyAscii(event);
    int ascii = typed;
    if (preview && ascii != 0)
        formSink.sinkKeyPress(ascii);
    if (ascii != 0)
        mSink.sinkKeyPress(ascii);
    // The key had no text: it is swallowed only when a handler set a nonzero key code to 0.
    if (typed == 0)
        return keyCode == 0 && vbKeyCode(event.key(), modifiers) != 0;
    // The handler cancelled the character, so the widget must not get it.
    if (ascii == 0)
        return true;
    // The handler changed the character: the original event is swallowed and a new one is sent.
    // Example: 'a' (97) turned into 'A' (65) replays with key 65, which is Key_A, and text "A".
    if (ascii != typed) {
        replay(widget, event, ascii);
        return true;
    }
    return false;
}

bool EventBridge::keyUp(QWidget& widget, QKeyEvent& event)
{
    // Auto-repeat releases are skipped, so KeyUp fires once per release.
    if (mReplaying || event.isAutoRepeat() || !ownsKeys(widget))
        return false;
    const int original = vbKeyCode(event.key(), event.modifiers());
    if (original == 0)
        return false;
    DeliveryScope delivery;
    Form& form = mSink.sinkForm();
    InputSink& formSink = form;
    int keyCode = original;
    const int shift = vbShift(event.modifiers());
    if (form.KeyPreview() && &formSink != &mSink)
        formSink.sinkKeyUp(keyCode, shift);
    if (keyCode != 0)
        mSink.sinkKeyUp(keyCode, shift);
    // Swallowed only when a handler set the key code to 0.
    return keyCode == 0;
}

void EventBridge::replay(QWidget& widget, const QKeyEvent& event, int keyAscii)
{
    const auto code = static_cast<char32_t>(keyAscii);
    // Of the modifiers, only the keypad one is carried over.
    QKeyEvent replacement(QEvent::KeyPress, qtKeyOfAscii(keyAscii), event.modifiers() & Qt::KeypadModifier,
                          QString::fromUcs4(&code, 1));
    // sendEvent runs synchronously. A handler may destroy the widget and with it this bridge, a
    // child of that widget, so the guard is checked before mReplaying is touched. While mReplaying
    // is set, keyDown lets the replayed event through.
    const QPointer<EventBridge> guard(this);
    mReplaying = true;
    QCoreApplication::sendEvent(&widget, &replacement);
    if (guard)
        mReplaying = false;
}

void EventBridge::focus(QFocusEvent& event, bool gained)
{
    Form& form = mSink.sinkForm();
    // Focus changes caused by popups raise no events.
    if (event.reason() == Qt::PopupFocusReason)
        return;
    if (gained) {
        if (form.focusSink() == &mSink)
            return;  // the window came back to the front: the focus did not move
        // The focus sink is updated before the handler runs, so ActiveControl inside GotFocus
        // already returns the new control.
        form.setFocusSink(&mSink);
    } else {
        // Losing focus because the window went inactive is not a move between controls, so no
        // LostFocus is raised.
        if (event.reason() == Qt::ActiveWindowFocusReason || form.focusSink() != &mSink)
            return;
        form.setFocusSink(nullptr);
    }
    DeliveryScope delivery;
    mSink.sinkFocus(gained);
}

}  // namespace platform::detail

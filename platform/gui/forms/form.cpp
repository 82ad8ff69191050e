// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/form.h"

#include "platform/core/prompt/prompter.h"
#include "platform/gui/canvas/colors.h"
#include "platform/gui/canvas/font_names.h"
#include "platform/gui/desktop/window_frames.h"
#include "platform/gui/dialogs/qt_prompter.h"
#include "platform/gui/forms/buttons.h"
#include "platform/gui/forms/dispatch.h"
#include "platform/gui/forms/frame_tracker.h"
#include "platform/gui/forms/menu.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace detail {

// The window of a form: hands its close request, size, activation and
// state changes to the form.
class FormWindow final : public QWidget {
public:
    // A parentless top-level window; the form owns it through mWindow.
    explicit FormWindow(Form& form) : QWidget(nullptr, Qt::Window), mForm(form) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The form decides: it hides or destroys the window itself.
        event->ignore();
        DeliveryScope delivery;
        mForm.requestUnload(UnloadMode::FormControlMenu);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The Resize handler may unload the form while Qt is still inside the resize.
        DeliveryScope delivery;
        mForm.windowResized();
    }

    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        // No DeliveryScope is needed: windowMoved calls no handler.
        mForm.windowMoved();
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        DeliveryScope delivery;
        if (event->type() == QEvent::ActivationChange)
            mForm.windowActivationChanged(isActiveWindow());
        else if (event->type() == QEvent::WindowStateChange)
            mForm.windowStateChanged();
    }

private:
    Form& mForm;
};

}  // namespace detail

namespace {

constexpr int kDefaultClientWidth = 312;   // pixels: a new form's client area
constexpr int kDefaultClientHeight = 213;
constexpr double kDefaultFontPoints = 9.0;

}  // namespace

// Every form event goes through detail::raise with this form, so it is skipped while the form
// takes no events and exceptions never reach Qt.
template <class Handler, class... Args>
void Form::fire(const Handler& handler, Args&&... args) const
{
    detail::raise(this, handler, std::forward<Args>(args)...);
}

Form::Form(QString name)
    : mName(std::move(name)),
      mWindow(std::make_unique<detail::FormWindow>(*this)),
      mFontName(QStringLiteral("ＭＳ Ｐゴシック")),
      mFontPixels(fontPixels(kDefaultFontPoints))
{
    // The form owns the window through a unique_ptr; letting Qt delete it on close would leave
    // that pointer dangling.
    mWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    mWindow->resize(kDefaultClientWidth, kDefaultClientHeight);
    // Mouse tracking makes MouseMove fire without a button held.
    mWindow->setMouseTracking(true);
    applyFont();
    applyWindowFlags();
    // The form is both the sink and the origin. The bridge is parented to the window and deleted
    // with it. It handles mouse and keys only, so the form itself gets no focus events from it.
    new detail::EventBridge(*this, *mWindow, *mWindow, detail::EventBridge::Mouse | detail::EventBridge::Keys);
    // A program with windows answers its prompts in real dialogs unless a
    // prompter (a test's) is installed.
    useQtPrompterByDefault();
}

Form::~Form()
{
    // Set first, so anything called back while the window is torn down sees the form as going:
    // load and Show then do nothing, and modalWidget returns null.
    mDestroying = true;
    mFocusSink = nullptr;
    mFrameTracker.reset();  // it follows the window
    mWindow.reset();  // while every member it may call back into still lives
}

void Form::load()
{
    // Load fires at most once, and never for a form being destroyed.
    if (mLoaded || mDestroying)
        return;
    mLoaded = true;
    fire(Load);
}

QWidget* Form::window() const
{
    return mWindow.get();
}

QString Form::Caption() const
{
    return mWindow->windowTitle();
}

void Form::setCaption(const QString& caption)
{
    mWindow->setWindowTitle(caption);
}

FrameMargins Form::frame() const
{
    if (mFrameTracker && mFrameTracker->extents()) {
        const QMargins& e = *mFrameTracker->extents();
        return FrameMargins{e.left(), e.top(), e.right(), e.bottom()};
    }
    // Without measured extents, a borderless form has no frame and any other form is given
    // kCaptionedFrame.
    return mBorder == FormBorder::None ? FrameMargins{} : kCaptionedFrame;
}

void Form::setTracksWindowFrame()
{
    // Runs only on the xcb platform, and only while no tracker exists yet.
    if (mFrameTracker || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (std::unique_ptr<WindowFrames> frames = openWindowFrames())
        mFrameTracker = std::make_unique<FrameTracker>(*mWindow, std::move(frames));
}

void Form::windowMoved()
{
    if (mFrameTracker)
        mFrameTracker->moved();
}

QPoint Form::outerPixels() const
{
    // With a tracker this is the frame's outer corner; otherwise it is Qt's pos.
    return mFrameTracker ? mFrameTracker->outer() : mWindow->pos();
}

// The corner that keeps the whole window, frame included, inside the work
// area of the screen it is put on (the screen less its panels): its title
// bar never lies above the screen or under a panel.
QPoint Form::insideWorkArea(QPoint outer, QSize client) const
{
    const FrameMargins f = frame();
    const QSize size(client.width() + f.left + f.right, client.height() + f.top + f.bottom);
    const QScreen* screen = QGuiApplication::screenAt(QRect(outer, size).center());
    if (screen == nullptr)
        screen = mWindow->screen() != nullptr ? mWindow->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return outer;
    const QRect area = screen->availableGeometry();
    // A window at least as long as the area sticks to the area's first edge; otherwise it is
    // clamped inside. Example: area left 0, width 1920, window 800 wide at x 1500: clamp(1500, 0,
    // 1120) gives 1120.
    const auto fit = [](int at, int length, int first, int room) {
        return length >= room ? first : std::clamp(at, first, first + room - length);
    };
    return {fit(outer.x(), size.width(), area.left(), area.width()),
            fit(outer.y(), size.height(), area.top(), area.height())};
}

void Form::placeOuter(QPoint outer, std::optional<QSize> client)
{
    // Remembered for trackFrameFromFirstShow. Without a tracker the corner is used as given, and
    // the move is skipped when the window is already there.
    mPlacedByProgram = true;
    if (mFrameTracker)
        mFrameTracker->place(insideWorkArea(outer, client.value_or(mWindow->size())));
    else if (outer != mWindow->pos())
        mWindow->move(outer);
}

// Before a window is first shown on a window system that reports frames:
// from now on its place is its frame's corner, and a place the program gave
// it is taken over as such (inside the work area).
void Form::trackFrameFromFirstShow()
{
    if (mFrameTracker || mFrameTrackingTried || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Tried only once, even when no tracker could be opened.
    mFrameTrackingTried = true;
    // A window moved before it was made would tell the window manager that
    // its place is the frame's corner, while the tracker gives the client
    // area's corner, as a place given with the size is taken.
    if (mPlacedByProgram)
        mWindow->setGeometry(QRect(mWindow->pos(), mWindow->size()));
    setTracksWindowFrame();
    // A place the program gave before the first show is applied again through the tracker, inside
    // the work area.
    if (mFrameTracker && mPlacedByProgram)
        mFrameTracker->place(insideWorkArea(mFrameTracker->outer(), mWindow->size()));
}

double Form::Left() const
{
    // Twips are outer pixels times twipsPerPixelX: with 15 twips per pixel, x 100 gives 1500.
    return outerPixels().x() * twipsPerPixelX();
}

double Form::Top() const
{
    return outerPixels().y() * twipsPerPixelY();
}

double Form::Width() const
{
    const FrameMargins f = frame();
    // Width includes the frame; ScaleWidth below it is the client area only.
    return (mWindow->width() + f.left + f.right) * twipsPerPixelX();
}

double Form::Height() const
{
    const FrameMargins f = frame();
    return (mWindow->height() + f.top + f.bottom) * twipsPerPixelY();
}

double Form::ScaleWidth() const
{
    return mWindow->width() * twipsPerPixelX();
}

double Form::ScaleHeight() const
{
    // The menu bar is not part of the scale area, and the height never goes below 0.
    return std::max(0, mWindow->height() - mMenuBarPixels) * twipsPerPixelY();
}

QRectF Form::unitsToPixels(const QRectF& units) const
{
    // Control coordinates are shifted by the bar height, so unit y 0 is just below the menu bar;
    // pixelsToUnits shifts back the other way, so a round trip keeps the value.
    return Container::unitsToPixels(units).translated(0.0, mMenuBarPixels);
}

QRectF Form::pixelsToUnits(const QRectF& pixels) const
{
    return Container::pixelsToUnits(pixels.translated(0.0, -mMenuBarPixels));
}

// Control places are read in units before mMenuBarPixels changes, because the conversion depends
// on it. Moving the controls afterwards keeps their unit coordinates, which shifts their pixels by
// the change in bar height. Only controls placed directly on the form are moved; controls inside a
// frame go with their frame.
void Form::setMenuBar(const std::vector<Menu*>& menus)
{
    // The controls placed so far keep their place in the client area.
    std::vector<std::pair<Control*, QPointF>> placed;
    for (ControlBase* base : mControls) {
        auto* control = dynamic_cast<Control*>(base);
        if (control != nullptr && &control->container() == this)
            placed.emplace_back(control, QPointF(control->Left(), control->Top()));
    }
    delete mMenuBar;
    auto* bar = new QMenuBar(mWindow.get());
    bar->setNativeMenuBar(false);
    for (Menu* menu : menus) {
        // Null menus and menus of another form are skipped.
        if (menu == nullptr || &menu->form() != this)
            continue;
        QAction* action = bar->addAction(menu->Caption());
        // The action is the connection's context, so the connection goes with the action. The
        // DeliveryScope is there because the menu's handler may unload the form.
        QObject::connect(action, &QAction::triggered, action, [menu] {
            detail::DeliveryScope delivery;
            menu->choose();
        });
        menu->showInBar(action);
    }
    // The client height is taken with the old bar height and then grown by the new one, so the
    // area under the bar keeps its size. Example: a 300-pixel window with no bar, then a 22-pixel
    // bar, becomes 322 pixels.
    const QSize client(mWindow->width(), std::max(0, mWindow->height() - mMenuBarPixels));
    mMenuBar = bar;
    mMenuBarPixels = bar->sizeHint().height();
    bar->setGeometry(0, 0, mWindow->width(), mMenuBarPixels);
    bar->show();
    for (const auto& [control, at] : placed)
        control->Move(at.x(), at.y());
    setClientPixels(client + QSize(0, mMenuBarPixels));
}

double Form::menuBarHeight() const
{
    return mMenuBarPixels * twipsPerPixelY();
}

QWidget* Form::menuBarWidget() const
{
    return mMenuBar;
}

void Form::setLeft(double left)
{
    // Move with only a left keeps the current Top; setTop passes the current Left, and setWidth
    // and setHeight let Move take Top again.
    Move(left);
}

void Form::setTop(double top)
{
    Move(Left(), top);
}

void Form::setWidth(double width)
{
    Move(Left(), std::nullopt, width);
}

void Form::setHeight(double height)
{
    Move(Left(), std::nullopt, std::nullopt, height);
}

void Form::Move(double left, std::optional<double> top, std::optional<double> width, std::optional<double> height)
{
    const auto bad = [](const std::optional<double>& value) { return value && !std::isfinite(*value); };
    // A non-finite value refuses the whole call, including any valid parts.
    if (!std::isfinite(left) || bad(top) || bad(width) || bad(height))
        return;  // refused, as a value the property cannot take
    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    const QPoint outer(nearestPixel(left / tx), nearestPixel(top.value_or(Top()) / ty));
    if (!width && !height) {
        placeOuter(outer);
        return;
    }
    const FrameMargins f = frame();
    QSize client = mWindow->size();
    // Outer sizes in twips become client pixels by subtracting the frame, never below 0. Example:
    // 4800 twips at 15 twips per pixel is 320 pixels; less a 2-pixel frame that gives 318.
    if (width)
        client.setWidth(std::max(0, nearestPixel(*width / tx) - f.left - f.right));
    if (height)
        client.setHeight(std::max(0, nearestPixel(*height / ty) - f.top - f.bottom));
    // The place is chosen before the resize so that the work-area clamp already uses the new size.
    placeOuter(outer, client);  // kept inside the work area at its new size
    setClientPixels(client);
}

void Form::setClientSize(double width, double height)
{
    // The menu bar is added, so the given height is the area below the bar, as ScaleHeight reports
    // it.
    setClientPixels(QSize(std::max(0, nearestPixel(width / twipsPerPixelX())),
                          std::max(0, nearestPixel(height / twipsPerPixelY())) + mMenuBarPixels));
}

void Form::setClientPixels(QSize size)
{
    const bool fixed = mBorder == FormBorder::FixedSingle || mBorder == FormBorder::FixedDialog
                       || mBorder == FormBorder::FixedToolWindow;
    // A fixed size from the earlier setFixedSize would block the resize, so the limits are lifted
    // first and set again at the new size.
    if (fixed) {
        mWindow->setMinimumSize(0, 0);
        mWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    mWindow->resize(size);
    if (fixed)
        mWindow->setFixedSize(size);
    // A hidden window gets its resize event only when shown; the form's
    // Resize fires at once, as it does for a visible one.
    windowResized();
}

void Form::windowResized()
{
    const QSize size = mWindow->size();
    if (mMenuBar != nullptr)
        mMenuBar->setGeometry(0, 0, size.width(), mMenuBarPixels);
    // setClientPixels and Qt's later resize event both arrive here; Resize fires only when the
    // size differs from the last one reported. The menu bar is stretched to the width every time.
    if (mReportedSize && *mReportedSize == size)
        return;
    mReportedSize = size;
    fire(Resize);
}

void Form::windowActivationChanged(bool active)
{
    // Activate and Deactivate fire only on a real change, and never after unload.
    if (active == mActive || mUnloaded)
        return;
    // An activation still on its way when code hid the window arrives after
    // the hiding: a hidden window is not the active form.
    if (active && !mWindow->isVisible())
        return;
    mActive = active;
    fire(active ? Activate : Deactivate);
}

void Form::windowStateChanged()
{
    const bool minimized = mWindow->isMinimized();
    // Only a change of the minimized state fires Resize here; maximizing changes the size and goes
    // through windowResized.
    if (minimized == mWasMinimized)
        return;
    mWasMinimized = minimized;
    fire(Resize);
}

void Form::setBorderStyle(FormBorder border)
{
    mBorder = border;
    applyWindowFlags();
    // Applying the client size again sets or lifts the fixed size that the new style requires.
    setClientPixels(mWindow->size());
}

void Form::setMinButton(bool shown)
{
    mMinButton = shown;
    applyWindowFlags();
}

void Form::setMaxButton(bool shown)
{
    mMaxButton = shown;
    applyWindowFlags();
}

void Form::applyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    // A borderless window gets no buttons or title. Otherwise CustomizeWindowHint limits the frame
    // to the hints listed here.
    if (mBorder == FormBorder::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (mBorder == FormBorder::FixedToolWindow || mBorder == FormBorder::SizableToolWindow)
            flags |= Qt::Tool;
        if (mMinButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (mMaxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (mTopMost)
        flags |= Qt::WindowStaysOnTopHint;
    if (mTakesNoFocus)
        flags |= Qt::WindowDoesNotAcceptFocus;
    const bool shown = mWindow->isVisible();
    mWindow->setWindowFlags(flags);
    if (shown)
        mWindow->show();  // changing the flags hides a window
}

WindowState Form::windowState() const
{
    const Qt::WindowStates state = mWindow->windowState();
    if (state.testFlag(Qt::WindowMinimized))
        return WindowState::Minimized;
    if (state.testFlag(Qt::WindowMaximized))
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setWindowState(WindowState state)
{
    switch (state) {
    case WindowState::Minimized: mWindow->setWindowState(Qt::WindowMinimized); break;
    case WindowState::Maximized: mWindow->setWindowState(Qt::WindowMaximized); break;
    case WindowState::Normal: mWindow->setWindowState(Qt::WindowNoState); break;
    }
}

bool Form::TopMost() const
{
    return mTopMost;
}

void Form::setTopMost(bool topMost)
{
    // Unchanged values are skipped, because applying flags hides a window and shows it again.
    if (topMost == mTopMost)
        return;
    mTopMost = topMost;
    applyWindowFlags();
}

void Form::setTakesNoFocus(bool noFocus)
{
    if (noFocus == mTakesNoFocus)
        return;
    mTakesNoFocus = noFocus;
    // A window shown without activating does not take the keyboard.
    mWindow->setAttribute(Qt::WA_ShowWithoutActivating, noFocus);
    applyWindowFlags();
}

bool Form::Enabled() const
{
    return mWindow->isEnabled();
}

void Form::setEnabled(bool enabled)
{
    mWindow->setEnabled(enabled);
}

std::uint32_t Form::BackColor() const
{
    // A colour the program set wins; otherwise the palette's window colour is reported.
    return mBackColor.value_or(fromQColor(mWindow->palette().color(QPalette::Window)));
}

void Form::setBackColor(std::uint32_t color)
{
    mBackColor = color;
    QPalette palette = mWindow->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    mWindow->setPalette(palette);
    // Without auto-fill, the palette's background colour would not be painted.
    mWindow->setAutoFillBackground(true);
}

void Form::applyFont()
{
    // Starting from the current font keeps its other attributes; the family goes through
    // qtFontFamily.
    QFont font = mWindow->font();
    font.setFamily(qtFontFamily(mFontName));
    font.setPixelSize(mFontPixels);
    font.setBold(mFontBold);
    mWindow->setFont(font);
}

void Form::setFontName(const QString& name)
{
    mFontName = name;
    applyFont();
}

double Form::FontSize() const
{
    return fontPointsOfPixels(mFontPixels);
}

void Form::setFontSize(double points)
{
    // Rejects zero, negative sizes, NaN (which fails the > comparison) and infinity.
    if (!(points > 0.0) || !std::isfinite(points))
        return;
    mFontPixels = fontPixels(points);
    applyFont();
}

void Form::setFontBold(bool bold)
{
    mFontBold = bold;
    applyFont();
}

void Form::setMousePointer(int pointer)
{
    mMousePointer = pointer;
    // The default pointer unsets the cursor, so the window follows Qt's own cursor.
    if (pointer == pointer::Default)
        mWindow->unsetCursor();
    else
        mWindow->setCursor(cursorShape(pointer));
}

bool Form::Visible() const
{
    return mWindow->isVisible();
}

void Form::Show()
{
    // Load fires before the window first appears; a Load handler that unloads the form stops the
    // showing.
    load();
    if (mUnloaded || mDestroying)
        return;
    if (!mWindow->isVisible()) {
        trackFrameFromFirstShow();
        if (!mEverShown) {
            mEverShown = true;
            // The first showing resets the reported size, so Resize fires even if the size has not
            // changed since construction.
            mReportedSize.reset();  // the first showing fires Resize
        }
        mWindow->show();  // a window shown comes up in front
        if (mFrameTracker)
            mFrameTracker->shown();
        if (!mReportedSize)
            windowResized();
    } else {
        mWindow->raise();
    }
    if (mTakesNoFocus)
        return;  // in front, but the keyboard stays where it is
    mWindow->activateWindow();
    // Activation is applied at once; the later ActivationChange from Qt is then dropped by the
    // mActive check.
    windowActivationChanged(true);
}

void Form::ShowModal()
{
    // The scope keeps dispatching() true, so an Unload inside the modal run only queues the form.
    // It is destroyed when this scope ends, after runModal has returned.
    detail::HandlerScope keepAlive;  // the form outlives an unload inside the modal run
    load();
    if (mUnloaded || mDestroying)
        return;
    prompter().runModal(*this);
}

void Form::Hide()
{
    // Hiding a hidden window fires no Deactivate.
    if (!mWindow->isVisible())
        return;
    if (mFrameTracker)
        mFrameTracker->hiding();  // the place it had while shown is kept
    mWindow->hide();
    windowActivationChanged(false);
}

QWidget* Form::modalWidget()
{
    return mUnloaded || mDestroying ? nullptr : mWindow.get();
}

bool Form::modalIsOpen() const
{
    return !mUnloaded && !mDestroying && mWindow->isVisible();
}

void Form::PopupMenu(Menu& menu)
{
    detail::HandlerScope keepAlive;
    PopupMenuRequest request;
    request.root = menu.model();
    // No item is chosen when the popup is dismissed; a chosen path that matches no item does
    // nothing either.
    const std::optional<MenuPath> chosen = prompter().popupMenu(request);
    if (!chosen)
        return;
    if (Menu* item = menu.itemAt(*chosen))
        item->choose();
}

Control* Form::ActiveControl() const
{
    if (mFocusSink == nullptr)
        return nullptr;
    // Linear search over the registered controls; null when the focus is on the form itself or
    // nowhere.
    for (ControlBase* base : mControls) {
        auto* control = dynamic_cast<Control*>(base);
        if (control != nullptr && static_cast<detail::InputSink*>(control) == mFocusSink)
            return control;
    }
    return nullptr;
}

bool Form::requestUnload(UnloadMode mode)
{
    // An already unloaded or dying form counts as unloaded.
    if (mUnloaded || mDestroying)
        return true;
    int cancel = 0;
    // QueryUnload gets the cancel flag and the mode, then Unload gets the same flag; a nonzero
    // cancel from either one stops the unload and returns false.
    fire(QueryUnload, cancel, static_cast<int>(mode));
    if (cancel != 0)
        return false;
    fire(Unload, cancel);
    if (cancel != 0)
        return false;
    finishUnload();
    return true;
}

void Form::finishUnload()
{
    mUnloaded = true;
    mActive = false;
    // Controls are told before the window hides.
    for (ControlBase* control : mControls)
        control->formUnloading();
    mWindow->hide();
    if (mUnloader) {
        // The unloader is moved out and cleared before the call, so it runs once and no member is
        // touched after it may have destroyed this form.
        const std::function<void(Form&)> unloader = std::move(mUnloader);
        mUnloader = nullptr;
        unloader(*this);  // may destroy this form: nothing may follow
    }
}

void Form::beginDestruction()
{
    // Runs once; disposeForm calls it before the form is destroyed or queued.
    if (mDestroying)
        return;
    mDestroying = true;
    for (ControlBase* control : mControls)
        control->formUnloading();
    mWindow->hide();
}

void Form::registerControl(ControlBase* control)
{
    mControls.push_back(control);
}

void Form::unregisterControl(ControlBase* control)
{
    // Removes every occurrence of the control.
    mControls.erase(std::remove(mControls.begin(), mControls.end(), control), mControls.end());
}

void Form::releaseFocusSink(const detail::InputSink* sink)
{
    // Keeps a destroyed control from staying the focus sink.
    if (mFocusSink == sink)
        mFocusSink = nullptr;
}

void Form::setDefaultButton(CommandButton* button, bool isDefault)
{
    // Setting replaces any earlier default button; clearing has effect only for the current one.
    // setCancelButton follows the same rule.
    if (isDefault)
        mDefaultButton = button;
    else if (mDefaultButton == button)
        mDefaultButton = nullptr;
}

void Form::setCancelButton(CommandButton* button, bool isCancel)
{
    if (isCancel)
        mCancelButton = button;
    else if (mCancelButton == button)
        mCancelButton = nullptr;
}

namespace {

bool pressable(const CommandButton* button)
{
    // Only a visible, enabled button can be pressed from the keyboard.
    return button != nullptr && button->widget()->isVisible() && button->widget()->isEnabled();
}

}  // namespace

bool Form::pressDefaultButton()
{
    if (!pressable(mDefaultButton))
        return false;
    mDefaultButton->setValue(true);
    // Returning true makes keyDown swallow the Enter or Escape key.
    return true;
}

bool Form::pressCancelButton()
{
    if (!pressable(mCancelButton))
        return false;
    mCancelButton->setValue(true);
    return true;
}

QPointF Form::sinkUnits(QPointF pixels) const
{
    // The bar is subtracted, so y 0 is the top of the area below it. Example: a 20-pixel bar,
    // pixel y 50 and 15 twips per pixel give (50 − 20) × 15 = 450.
    return {pixels.x() * twipsPerPixelX(), (pixels.y() - mMenuBarPixels) * twipsPerPixelY()};
}

void Form::sinkMouseDown(int button, int shift, QPointF units)
{
    fire(MouseDown, button, shift, units.x(), units.y());
}

void Form::sinkMouseMove(int buttons, int shift, QPointF units)
{
    fire(MouseMove, buttons, shift, units.x(), units.y());
}

void Form::sinkMouseUp(int button, int shift, QPointF units)
{
    fire(MouseUp, button, shift, units.x(), units.y());
}

void Form::sinkClick()
{
    fire(Click);
}

void Form::sinkDblClick()
{
    fire(DblClick);
}

void Form::sinkKeyDown(int& keyCode, int shift)
{
    fire(KeyDown, keyCode, shift);
}

void Form::sinkKeyPress(int& keyAscii)
{
    fire(KeyPress, keyAscii);
}

void Form::sinkKeyUp(int& keyCode, int shift)
{
    fire(KeyUp, keyCode, shift);
}

bool Unload(Form& form)
{
    // False when QueryUnload or Unload cancelled.
    return form.requestUnload(UnloadMode::FormCode);
}

}  // namespace platform

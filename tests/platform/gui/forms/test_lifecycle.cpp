// SPDX-License-Identifier: LicenseRef-Tavelcor
// One instance per form: made and loaded on first use, destroyed by unloading
// with its controls (the next use finds them in their design state), while
// the code's own state lives on; showing, activating and modal forms.
#include "forms_fixture.h"
#include "sample_form.h"

#include "platform/gui/forms/modal_answer.h"

#include "platform/gui/dialogs/qt_prompter.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace formstest {
namespace {

using platform::MsgResult;

// Each test starts with the shared SampleState reset, so counters such as loads and okClicks count
// only that test's work.
class Lifecycle : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        sampleState() = SampleState{};
    }
};

// instance() builds and loads the form on its first call and returns the same object on later
// calls; loading logs Form_Load once and leaves the window hidden.
TEST_F(Lifecycle, FirstUseBuildsAndLoadsOnceWithoutShowing)
{
    EXPECT_FALSE(sampleForm().isLoaded());
    EXPECT_EQ(sampleForm().ifLoaded(), nullptr);
    SampleForm& first = sampleForm().instance();
    SampleForm& again = sampleForm().instance();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(sampleState().loads, 1);
    EXPECT_EQ(first.log, QStringList{QStringLiteral("Form_Load")});
    EXPECT_FALSE(first.Visible());
    EXPECT_TRUE(first.isLoaded());
}

// Unloading deletes the window and its controls, so the next instance() builds a fresh form from
// its design values and loads it again, while SampleState, held outside the form, keeps its
// counts: okClicks is 2, one from the click and one from the increment.
TEST_F(Lifecycle, UnloadDestroysTheControlsAndTheNextUseStartsFromTheDesign)
{
    SampleForm& f = sampleForm().instance();
    f.Check1.setValue(1);
    f.Text1.setText(QStringLiteral("入力"));
    f.Command1.setValue(true);
    ++sampleState().okClicks;
    // QPointers are used because the unload deletes these widgets, and they turn null when that
    // happens.
    const QPointer<QWidget> window(f.window());
    const QPointer<QWidget> check(f.Check1.widget());

    EXPECT_TRUE(sampleForm().unload());
    EXPECT_FALSE(sampleForm().isLoaded());
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(check.isNull());

    SampleForm& fresh = sampleForm().instance();
    EXPECT_EQ(fresh.Check1.Value(), 0);
    EXPECT_EQ(fresh.Text1.Text(), QString());
    EXPECT_EQ(fresh.log, QStringList{QStringLiteral("Form_Load")});
    EXPECT_EQ(sampleState().loads, 2);
    EXPECT_EQ(sampleState().okClicks, 2) << "the code's own state survives the unload";
}

// holderOfLoadedForm matches the whole form name regardless of case, and only while the form is
// loaded.
TEST_F(Lifecycle, ALoadedFormIsFoundByItsNameWithoutRegardToCase)
{
    EXPECT_EQ(platform::holderOfLoadedForm(QStringLiteral("SampleForm")), nullptr) << "not loaded yet";
    SampleForm& f = sampleForm().instance();
    platform::FormHolderBase* holder = platform::holderOfLoadedForm(QStringLiteral("sampleform"));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->loadedForm(), &f);
    EXPECT_EQ(platform::holderOfLoadedForm(QStringLiteral("Sample")), nullptr) << "the whole name";
    EXPECT_TRUE(sampleForm().unload());
    EXPECT_EQ(platform::holderOfLoadedForm(QStringLiteral("SampleForm")), nullptr);
}

// Either handler can cancel the unload: QueryUnload by setting cancel to 1, seeing FormCode as the
// mode when code calls Unload, and Unload by a non-zero value, here -1. The form then stays loaded
// and visible; with both handlers cleared, the unload goes through.
TEST_F(Lifecycle, QueryUnloadAndUnloadMayRefuse)
{
    SampleForm& f = sampleForm().instance();
    f.Show();
    int seenMode = -1;
    f.QueryUnload = [&seenMode](int& cancel, int mode) {
        seenMode = mode;
        cancel = 1;
    };
    EXPECT_FALSE(platform::Unload(f));
    EXPECT_EQ(seenMode, static_cast<int>(platform::UnloadMode::FormCode));
    EXPECT_TRUE(sampleForm().isLoaded());
    EXPECT_TRUE(f.Visible());

    f.QueryUnload = nullptr;
    f.Unload = [](int& cancel) { cancel = -1; };
    EXPECT_FALSE(sampleForm().unload());
    EXPECT_TRUE(sampleForm().isLoaded());

    f.Unload = nullptr;
    EXPECT_TRUE(sampleForm().unload());
    EXPECT_FALSE(sampleForm().isLoaded());
}

// Closing the window is reported as FormControlMenu and unloads the form, but the window object
// lives until the event loop runs again, since it was in the middle of its close event.
TEST_F(Lifecycle, CloseBoxAsksWithItsOwnModeAndUnloads)
{
    SampleForm& f = sampleForm().instance();
    f.Show();
    const QPointer<QWidget> window(f.window());
    int seenMode = -1;
    f.QueryUnload = [&seenMode](int&, int mode) { seenMode = mode; };
    window->close();
    EXPECT_EQ(seenMode, static_cast<int>(platform::UnloadMode::FormControlMenu));
    EXPECT_FALSE(sampleForm().isLoaded());
    EXPECT_FALSE(window.isNull()) << "Qt was still delivering the close event: destroyed later";
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull());
}

// A refused close leaves the form shown and loaded.
TEST_F(Lifecycle, CloseBoxRefusedKeepsTheWindowOpen)
{
    SampleForm& f = sampleForm().instance();
    ASSERT_TRUE(showActive(f));
    f.QueryUnload = [](int& cancel, int) { cancel = 1; };
    f.window()->close();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(sampleForm().isLoaded());
}

// Unloading from inside a click handler does not destroy the form object under the running
// handler: the caption is still read after Unload, and the window is gone once setValue returns.
TEST_F(Lifecycle, AHandlerThatUnloadsItsOwnFormRunsToItsEnd)
{
    SampleForm& f = sampleForm().instance();
    QString captionAfterUnload;
    const QPointer<QWidget> window(f.window());
    f.onCommand1 = [&f, &captionAfterUnload] {
        platform::Unload(f);
        captionAfterUnload = f.Caption();  // the form object still lives
    };
    f.Command1.setValue(true);
    EXPECT_EQ(captionAfterUnload, QStringLiteral("見本"));
    EXPECT_FALSE(sampleForm().isLoaded());
    EXPECT_TRUE(window.isNull()) << "destroyed once the handler returned";
}

// A form without a holder can be loaded and unloaded directly; afterwards changing a control logs
// nothing and the timer does not run, though calling the timer handler by hand still logs.
TEST_F(Lifecycle, UnloadedFormTakesNoMoreEvents)
{
    SampleForm standalone;
    standalone.load();
    ASSERT_TRUE(platform::Unload(standalone));
    EXPECT_TRUE(standalone.isUnloaded());
    standalone.log.clear();
    standalone.Check1.setValue(1);
    standalone.Timer1.Timer();  // the handler itself still works when called
    EXPECT_EQ(standalone.log, QStringList{QStringLiteral("Timer1_Timer")});
    EXPECT_FALSE(standalone.Timer1.isRunning());
}

// The first Show logs Form_Resize and then Form_Activate; showing a visible form again logs
// neither, even after pending events are processed, and Hide hides it without unloading it.
TEST_F(Lifecycle, ShowFiresResizeOnceThenActivate)
{
    SampleForm& f = sampleForm().instance();
    f.log.clear();
    f.Show();
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("Form_Resize"), QStringLiteral("Form_Activate")}));
    f.log.clear();
    f.Show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.log.contains(QStringLiteral("Form_Resize")));
    EXPECT_FALSE(f.log.contains(QStringLiteral("Form_Activate")));
    f.Hide();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(sampleForm().isLoaded());
}

// The window system may report a window active after code has hidden it
// again (its activation was still on the way): a hidden form is not
// active, fires no Activate then, and its next showing activates it.
TEST_F(Lifecycle, AnActivationArrivingAfterHideIsNotTaken)
{
    // Hiding right after Show must not let the late activation add a second Form_Activate, while
    // the next Show logs one again.
    SampleForm& f = sampleForm().instance();
    f.log.clear();
    f.Show();
    f.Hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.log.count(QStringLiteral("Form_Activate")), 1);
    f.log.clear();
    f.Show();
    EXPECT_EQ(f.log.count(QStringLiteral("Form_Activate")), 1) << "shown again, activated again";
    f.Hide();
}

// Minimizing and restoring each log a Form_Resize, two in all, and windowState reads back each
// state set.
TEST_F(Lifecycle, WindowStateMinimizeAndRestoreFireResize)
{
    SampleForm& f = sampleForm().instance();
    ASSERT_TRUE(showActive(f));
    f.log.clear();
    f.setWindowState(platform::WindowState::Minimized);
    EXPECT_EQ(f.windowState(), platform::WindowState::Minimized);
    f.setWindowState(platform::WindowState::Normal);
    EXPECT_EQ(f.windowState(), platform::WindowState::Normal);
    EXPECT_EQ(f.log.count(QStringLiteral("Form_Resize")), 2);
    f.setWindowState(platform::WindowState::Maximized);
    EXPECT_EQ(f.windowState(), platform::WindowState::Maximized);
}

// Resize fires for each size change made from code, even while the form is hidden, but setting the
// same width a second time fires nothing: three calls give two entries.
TEST_F(Lifecycle, SizeChangesFromCodeFireResizeAlsoWhileHidden)
{
    SampleForm& f = sampleForm().instance();
    f.log.clear();
    f.setWidth(6000);
    f.setWidth(6000);
    f.setHeight(4000);
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("Form_Resize"), QStringLiteral("Form_Resize")}));
}

TEST_F(Lifecycle, ModalFormIsDrivenByTheScriptAndClosesItself)
{
    SampleForm& f = sampleForm().instance();
    f.onCommand1 = [&f] { platform::Unload(f); };
    bool wasVisible = false;
    // The script takes over the modal form: the callback sees it visible, ticks Check1 and clicks
    // Command1, whose handler unloads the form and so ends ShowModal.
    script().expectModal(platform::onForm<SampleForm>([&wasVisible](SampleForm& shown) {
                             wasVisible = shown.Visible();
                             shown.Check1.setValue(1);
                             shown.Command1.setValue(true);  // "Ｏ　Ｋ" unloads it
                         }),
                         QStringLiteral("見本"));
    const QPointer<QWidget> window(f.window());
    f.ShowModal();
    EXPECT_TRUE(wasVisible);
    EXPECT_EQ(sampleState().okClicks, 1);
    EXPECT_FALSE(sampleForm().isLoaded());
    EXPECT_TRUE(window.isNull()) << "destroyed when ShowModal returned";
}

TEST_F(Lifecycle, RealModalRunEndsWhenAClickUnloadsTheForm)
{
    // A QtPrompter replaces the scripted one so that ShowModal runs a real modal loop; the
    // scripted prompter is put back before the checks.
    std::unique_ptr<platform::Prompter> scripted = platform::setPrompter(std::make_unique<platform::QtPrompter>());
    SampleForm& f = sampleForm().instance();
    f.onCommand1 = [&f] { platform::Unload(f); };
    const QPointer<QWidget> window(f.window());
    Qt::WindowModality during = Qt::NonModal;
    // The zero-delay timer fires once the modal loop is running, records the window's modality and
    // clicks Command1 as a user would; the click's handler unloads the form, which ends ShowModal.
    QTimer::singleShot(0, [&f, &during, window] {
        during = window->windowModality();
        QTest::mouseClick(f.Command1.widget(), Qt::LeftButton);  // the user's click on "Ｏ　Ｋ"
    });
    f.ShowModal();
    platform::setPrompter(std::move(scripted));
    EXPECT_EQ(during, Qt::ApplicationModal);
    EXPECT_EQ(sampleState().okClicks, 1);
    EXPECT_FALSE(sampleForm().isLoaded());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull());
}

TEST_F(Lifecycle, ModalFormMayShowMessagesWhileOpen)
{
    SampleForm& f = sampleForm().instance();
    // Each click asks a message box; the script answers No and then Yes, so only the second click
    // hides the form, which ends the modal showing while the form stays loaded.
    f.onCommand1 = [&f] {
        if (platform::MsgBox(QStringLiteral("閉じますか？"), platform::MsgButtons::YesNo) == MsgResult::Yes)
            f.Hide();
    };
    script()
        .expectModal(platform::onForm<SampleForm>([](SampleForm& shown) {
            shown.Command1.setValue(true);
            shown.Command1.setValue(true);
        }))
        .expectMessage(MsgResult::No, QStringLiteral("閉じますか？"))
        .expectMessage(MsgResult::Yes, QStringLiteral("閉じますか？"));
    f.ShowModal();
    EXPECT_TRUE(sampleForm().isLoaded()) << "hidden, not unloaded";
    EXPECT_FALSE(f.Visible());
}

// unloadAllForms returns false and leaves the form loaded when its QueryUnload refuses; with the
// handler cleared it unloads the form and returns true.
TEST_F(Lifecycle, UnloadAllFormsStopsAtARefusal)
{
    SampleForm& f = sampleForm().instance();
    f.QueryUnload = [](int& cancel, int) { cancel = 1; };
    EXPECT_FALSE(platform::unloadAllForms());
    EXPECT_TRUE(sampleForm().isLoaded());
    f.QueryUnload = nullptr;
    EXPECT_TRUE(platform::unloadAllForms());
    EXPECT_FALSE(sampleForm().isLoaded());
}

// Runs the application's event loop with `start` queued first; true when the
// loop ended by itself, false when it was still running after `limitMs`.
bool loopEndsByItself(const std::function<void()>& start, int limitMs)
{
    bool timedOut = false;
    // limit quits the loop from outside; being a local QTimer it is stopped when it goes out of
    // scope, so it cannot fire into a later test.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::quit();
    });
    limit.start(limitMs);
    // start is queued so that it runs only once exec has started the loop it may end.
    QTimer::singleShot(0, start);
    QCoreApplication::exec();
    return !timedOut;
}

TEST_F(Lifecycle, ProgramEndsWhenItsLastFormIsUnloaded)
{
    // With endWhenAllFormsUnload on, unloading the only loaded form quits the loop; the flag is
    // switched off again before the checks so that later tests can run loops.
    platform::endWhenAllFormsUnload(true);
    sampleForm().instance().Show();
    EXPECT_TRUE(platform::anyFormLoaded());
    const bool ended = loopEndsByItself([] { sampleForm().unload(); }, 3000);
    platform::endWhenAllFormsUnload(false);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(platform::anyFormLoaded());
}

// Unloading and loading again within one handler must not end the program: the loop is still
// running at the 200 ms limit, and the probe at 100 ms finds the form loaded.
TEST_F(Lifecycle, LoadingTheNextFormInTheSameHandlerKeepsTheProgramRunning)
{
    platform::endWhenAllFormsUnload(true);
    sampleForm().instance().Show();
    bool loadedLater = false;
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&loadedLater] { loadedLater = sampleForm().isLoaded(); });
    probe.start(100);
    const bool ended = loopEndsByItself(
        [] {
            sampleForm().unload();
            sampleForm().instance().Show();
        },
        200);
    platform::endWhenAllFormsUnload(false);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(loadedLater);
}

// End quits the loop and unloads the form without calling QueryUnload, even one that would refuse;
// the window is deleted only when destroyPendingForms runs.
TEST_F(Lifecycle, EndStopsTheLoopWithoutAskingTheForms)
{
    SampleForm& f = sampleForm().instance();
    f.Show();
    bool asked = false;
    f.QueryUnload = [&asked](int& cancel, int) {
        asked = true;
        cancel = 1;
    };
    f.onCommand1 = [] { platform::End(); };
    const QPointer<QWidget> window(f.window());
    EXPECT_TRUE(loopEndsByItself([&f] { f.Command1.setValue(true); }, 3000));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(sampleForm().isLoaded());
    platform::destroyPendingForms();
    EXPECT_TRUE(window.isNull());
}

// destroyAllForms unloads without calling QueryUnload.
TEST_F(Lifecycle, DestroyAllFormsAsksNothing)
{
    SampleForm& f = sampleForm().instance();
    bool asked = false;
    f.QueryUnload = [&asked](int&, int) { asked = true; };
    platform::destroyAllForms();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(sampleForm().isLoaded());
}

// controls() lists the form's 19 controls in the order they were built, Frame1 first and Timer1
// last; setTabStop is reached through Control, so entries that are not a Control are skipped by
// the dynamic_cast.
TEST_F(Lifecycle, ControlsAreListedInTheOrderTheyWereMade)
{
    SampleForm& f = sampleForm().instance();
    const auto& controls = f.controls();
    ASSERT_FALSE(controls.empty());
    EXPECT_EQ(controls.front()->Name(), QStringLiteral("Frame1"));
    EXPECT_EQ(controls.back()->Name(), QStringLiteral("Timer1"));
    EXPECT_EQ(controls.size(), 19u);
    for (platform::ControlBase* control : controls) {
        if (auto* visual = dynamic_cast<platform::Control*>(control))
            visual->setTabStop(false);  // what the colour dialogs do at load
    }
    EXPECT_FALSE(f.Text1.TabStop());
}

// A program that makes a window gets real dialogs for its prompts, unless a
// prompter (a test's) is installed; logic without windows never does.
TEST(FormPrompts, MakingAFormMakesRealDialogsTheDefault)
{
    // The installed prompter and the default factory are cleared so that building a Form decides
    // the prompter: constructing and destroying one leaves prompter() a QtPrompter, and the
    // previous prompter is restored afterwards.
    std::unique_ptr<platform::Prompter> previous = platform::setPrompter(nullptr);
    platform::setDefaultPrompterFactory(nullptr);
    {
        platform::Form form(QStringLiteral("Form9"));
    }
    EXPECT_NE(dynamic_cast<platform::QtPrompter*>(&platform::prompter()), nullptr);
    platform::setDefaultPrompterFactory(nullptr);
    platform::setPrompter(std::move(previous));
}

}  // namespace
}  // namespace formstest

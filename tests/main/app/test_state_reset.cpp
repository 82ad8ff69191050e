// SPDX-License-Identifier: LicenseRef-Tavelcor
// resetTables() puts every state object of the main program back to its
// start values: for each object, a sample of its fields is changed, the
// tables are reset, and the fields are back where a run starts. What is no
// state stays (installed hooks, the timer of the main window, the process's
// single-instance lock). An object that is not registered with the reset
// fails its case twice over: its fields stay changed, and the check after
// every case does not know it.
#include "main/app/app_context.h"
#include "main/core/render/site_index.h"
#include "main/core/render/view_services.h"
#include "main/core/site/tile_list.h"
#include "main/core/state/state_resets.h"
#include "main/core/state/tables.h"
#include "main/core/survey/keypad_start.h"
#include "main/gui/background/haikei.h"
#include "main/gui/background/photo_viewer.h"
#include "main/gui/background/raster_set.h"
#include "main/gui/render/plot_face.h"
#include "main/gui/render/redraw_hold.h"
#include "main/gui/render/render_state.h"
#include "main/gui/survey/gps_client.h"
#include "main/gui/survey/workbook_link.h"
#include "main/gui/ui/command_buttons.h"
#include "main/gui/window/plot.h"
#include "main/gui/window/ui_services.h"
#include "platform/core/link/link_client.h"
#include "platform/core/prompt/testing.h"
#include "platform/core/system/processes.h"
#include "platform/core/system/window_presence.h"
#include "platform/gui/forms/form_holder.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavelcor {
namespace {

class StateResetTest;

// One state object: the name it is registered under, a change to a sample
// of its fields, and the expectations on them after resetTables().
struct StateCase {
    const char* name;
    std::function<void(StateResetTest&)> change;
    std::function<void(StateResetTest&)> expectAtStart;
};

void PrintTo(const StateCase& state, std::ostream* out)
{
    *out << state.name;
}

bool listedAwayFromStart(const char* name)
{
    const std::vector<const char*> away = statesNotAtStart();
    return std::any_of(away.begin(), away.end(), [name](const char* n) { return std::strcmp(n, name) == 0; });
}

class StateResetTest : public ::testing::TestWithParam<StateCase> {
public:
    void SetUp() override
    {
        // A temporary directory that failed to be created stops the case before any state is
        // touched.
        ASSERT_TRUE(mHome.isValid());
        // TAVELCOR_HOME points at the per-case temporary directory before the reset and the case
        // run; TearDown unsets it again.
        qputenv("TAVELCOR_HOME", mHome.path().toUtf8());
        // Resetting first gives every case the same start values, whatever an earlier case or test
        // left behind.
        resetTables();
        clearPlotWirings();
        // The recording starter is put in scope after the reset, so process starts made while the
        // case runs go to `starter`; TearDown drops the scope.
        mStarterScope.emplace(starter);
    }

    void TearDown() override
    {
        // resetTables() leaves hooks, UI services and the single-instance lock alone, so TearDown
        // clears them by hand to keep one case's installs out of the next.
        platform::destroyAllForms();
        render::renderState().hooks = render::RedrawHooks{};
        uiServices() = UiServices{};
        // The lock is shared between the run state and `lock`; both owners drop here, so the
        // SingleInstance object goes away once the last of them is released.
        plotRunState().instance.reset();
        lock.reset();
        mStarterScope.reset();
        qunsetenv("TAVELCOR_HOME");
    }

    // Scripted prompter: messages a case expects are queued with expectMessage before the call
    // that shows them, and records() counts those seen.
    platform::testing::GTestScriptedPrompter script;
    platform::RecordingProcessStarter starter;  // the keypad program is missing
    // An 80 by 60 plot face that the redraw-hold case defers a redraw on.
    render::StandalonePlot face{QSize(80, 60)};
    // Holds the acquired single-instance lock so the case can compare it with
    // plotRunState().instance after the reset.
    std::shared_ptr<platform::SingleInstance> lock;
    // Incremented only by the hook that countRedraws installs.
    int redraws = 0;

private:
    QTemporaryDir mHome;
    // Optional so the scope can be built in SetUp after the reset and ended in TearDown.
    std::optional<platform::ScopedProcessStarter> mStarterScope;
};

// A redraw of the stand-alone face counts itself through the survey marks'
// hook.
void countRedraws(StateResetTest& t)
{
    // The hook captures the fixture by reference; TearDown replaces all hooks before the fixture
    // goes away.
    render::renderState().hooks.stblueplot = [&t](render::PlotFace&) { ++t.redraws; };
}

// The keypad program is missing: the first start in a run reports it.
void startMissingKeypad(StateResetTest& t)
{
    // KintabAuto = 1 sets up the start; the report is expected before KintabDisp() because the
    // prompter is scripted.
    KintabAuto = 1;
    t.script->expectMessage(platform::MsgResult::Ok, kintabMissingMessage());
    KintabDisp();
}

// Each name must match the name its object is registered under, since the test body looks it up in
// statesNotAtStart().
const StateCase kCases[] = {
    {"render state",
     [](StateResetTest&) {
         render::RenderState& st = render::renderState();
         st.CoordCountSpan = 250.0;
         st.CoordCountKept = 41;
         st.LabelCountSpan = 250.0;
         st.LabelCountKept = 17;
         st.GeocodeX = -1200.5F;
         st.GeocodeY = 3400.25F;
         st.ScaleBarTop = 12.0;
         st.ScaleBarLeft = -8.0;
         // A hook is installed alongside the fields to show that the reset keeps hooks.
         st.hooks.creditImage = [](render::PlotFace&) {};
     },
     [](StateResetTest&) {
         const render::RenderState& st = render::renderState();
         // A default-constructed RenderState gives the start values to compare against.
         const render::RenderState start;
         EXPECT_EQ(st.CoordCountSpan, start.CoordCountSpan);
         EXPECT_EQ(st.CoordCountKept, start.CoordCountKept);
         EXPECT_EQ(st.LabelCountSpan, start.LabelCountSpan);
         EXPECT_EQ(st.LabelCountKept, start.LabelCountKept);
         EXPECT_EQ(st.GeocodeX, start.GeocodeX);
         EXPECT_EQ(st.GeocodeY, start.GeocodeY);
         EXPECT_EQ(st.ScaleBarTop, start.ScaleBarTop);
         EXPECT_EQ(st.ScaleBarLeft, start.ScaleBarLeft);
         EXPECT_TRUE(st.hooks.creditImage) << "an installed hook stays";
     }},
    {"main window run state",
     [](StateResetTest& t) {
         PlotRunState& st = plotRunState();
         st.startupEnd = StartupEnd::ProgramEnds;
         st.signWindow = SignFileWindow{1.0F, 2.0F, 3.0F, 4.0F};
         st.unplacedCoordinates = {3, 9};
         st.BackupTicks = 59;
         st.backupFailed = true;
         // A null lock fails the case fatally; the test body then stops through HasFatalFailure().
         t.lock = platform::SingleInstance::acquire(QStringLiteral("STATERESET"));
         ASSERT_TRUE(t.lock);
         st.instance = t.lock;
     },
     [](StateResetTest& t) {
         const PlotRunState& st = plotRunState();
         const PlotRunState start;
         EXPECT_EQ(st.startupEnd, start.startupEnd);
         // The sign window is optional and starts empty, so the set window must be gone.
         EXPECT_FALSE(st.signWindow.has_value());
         EXPECT_TRUE(st.unplacedCoordinates.empty());
         EXPECT_EQ(st.BackupTicks, start.BackupTicks);
         EXPECT_EQ(st.backupFailed, start.backupFailed);
         // Pointer equality: the run state still holds the very lock acquired above.
         EXPECT_EQ(st.instance, t.lock) << "the single-instance lock stays with the process";
     }},
    {"view state", [](StateResetTest&) { viewState().LastAddress = QStringLiteral("つくば市北郷1"); },
     [](StateResetTest&) { EXPECT_EQ(viewState().LastAddress, ViewState{}.LastAddress); }},
    {"redraw hold",
     [](StateResetTest& t) { render::deferRedraw(t.face); },
     [](StateResetTest& t) {
         // The redraw that waited before the reset does not run when the
         // next hold ends.
         countRedraws(t);
         { render::RedrawHold hold; }
         // Lets any redraw queued on the event loop run before the count is read; with the
         // deferred redraw dropped, the count stays 0.
         QCoreApplication::processEvents();
         EXPECT_EQ(t.redraws, 0);
         // No hold is left active once the scoped hold has ended.
         EXPECT_FALSE(render::redrawHeld());
     }},
    {"GPS client state",
     [](StateResetTest&) {
         gpsClientState().blink = 2;
         gpsClientState().messageOpen = true;
     },
     [](StateResetTest&) {
         const GpsClientState start;
         EXPECT_EQ(gpsClientState().blink, start.blink);
         EXPECT_EQ(gpsClientState().messageOpen, start.messageOpen);
         // The link was never set, and the reset leaves none.
         EXPECT_FALSE(gpsClientState().link);
     }},
    {"workbook link state", [](StateResetTest&) { workbookLinkState().lastForesight = 7; },
     [](StateResetTest&) {
         EXPECT_EQ(workbookLinkState().lastForesight, WorkbookLinkState{}.lastForesight);
         // As with the GPS client, the reset leaves no link.
         EXPECT_FALSE(workbookLinkState().link);
     }},
    {"raster placement state", [](StateResetTest&) { rasterSetState().historyMarkAtShow = 321; },
     [](StateResetTest&) { EXPECT_EQ(rasterSetState().historyMarkAtShow, RasterSetState{}.historyMarkAtShow); }},
    {"background dialog state",
     [](StateResetTest&) {
         HaikeiState& st = haikeiState();
         st.HaikeiOpening = 1;
         st.HaikeiLoading = 1;
         st.cachePassRunning = true;
         st.cachePassStopAsked = true;
     },
     [](StateResetTest&) {
         const HaikeiState& st = haikeiState();
         const HaikeiState start;
         // Each of the four flags is compared with a default-constructed HaikeiState.
         EXPECT_EQ(st.HaikeiOpening, start.HaikeiOpening);
         EXPECT_EQ(st.HaikeiLoading, start.HaikeiLoading);
         EXPECT_EQ(st.cachePassRunning, start.cachePassRunning);
         EXPECT_EQ(st.cachePassStopAsked, start.cachePassStopAsked);
     }},
    {"photo viewer state",
     [](StateResetTest&) {
         PhotoViewerState& st = photoViewerState();
         st.PhotoSizeStep = 3.0F;
         st.PhotoFactor = 9.5F;
         st.PhotoWidth = 12.0F;
         // A non-ASCII path also checks that string fields go back to their start values.
         st.PhotoFile = QStringLiteral("/site/写真/P001.JPG");
         st.moveCount = 4;
         st.boxX = 2.0F;
     },
     [](StateResetTest&) {
         const PhotoViewerState& st = photoViewerState();
         const PhotoViewerState start;
         EXPECT_EQ(st.PhotoSizeStep, start.PhotoSizeStep);
         EXPECT_EQ(st.PhotoFactor, start.PhotoFactor);
         EXPECT_EQ(st.PhotoWidth, start.PhotoWidth);
         EXPECT_EQ(st.PhotoFile, start.PhotoFile);
         EXPECT_EQ(st.moveCount, start.moveCount);
         EXPECT_EQ(st.boxX, start.boxX);
     }},
    {"keypad missing reported", startMissingKeypad,
     [](StateResetTest& t) {
         // A new run reports the missing keypad again.
         startMissingKeypad(t);
         // One report from the change and one after the reset: the first start is reported again
         // only because the reset cleared the earlier report.
         EXPECT_EQ(t.script->records().size(), 2u);
     }},
    {"colour button clicks",
     [](StateResetTest&) {
         // The clicks are counted with a double-click time of 60000 ms, so the count the ASSERT
         // below checks is 2.
         uiServices().doubleClickMs = [] { return 60000; };
         Command55_Click(plot());
         Command55_Click(plot());
         // ASSERT rather than EXPECT: a wrong count stops the case, and the test body skips the
         // reset.
         ASSERT_EQ(colorClickCount(), 2);
     },
     [](StateResetTest&) { EXPECT_EQ(colorClickCount(), 0); }},
    {"tile list index",
     [](StateResetTest&) {
         setTileCache({QStringLiteral("a.png"), QStringLiteral("b.png")});
         // Positions are 1-based: b.png, second in the list, is found at 2.
         ASSERT_EQ(findTileName(QStringLiteral("b.png")), 2);
     },
     [](StateResetTest&) {
         EXPECT_EQ(TileCacheCount, 0);
         // A name that was in the list is now not found, which gives 0.
         EXPECT_EQ(findTileName(QStringLiteral("a.png")), 0);
         ASSERT_TRUE(appendTileName(QStringLiteral("b.png")));
         // After the reset, b.png is appended into an empty list and lands at position 1, not 3.
         EXPECT_EQ(findTileName(QStringLiteral("b.png")), 1);
     }},
    {"site index",
     [](StateResetTest&) {
         // A single coordinate at (5, 5), with ZahyoMax = 1, sits inside the query box below.
         ZahyoMax = 1;
         ZahyoX[1] = 5.0;
         ZahyoY[1] = 5.0;
         render::SiteIndex& index = render::siteIndex();
         // Forcing Use::Always makes the query build the index, so it is no longer at start.
         index.setUse(render::SiteIndex::Use::Always);
         std::vector<int> found;
         ASSERT_TRUE(index.coordinates(render::GridBox{0.0, 10.0, 0.0, 10.0}, found));
         EXPECT_FALSE(index.atStart());
     },
     [](StateResetTest&) {
         // After the reset the use setting is back to Auto and the index is empty again.
         EXPECT_EQ(render::siteIndex().use(), render::SiteIndex::Use::Auto);
         EXPECT_TRUE(render::siteIndex().atStart());
     }},
};

TEST_P(StateResetTest, ResetTablesPutsTheObjectBackToItsStartValues)
{
    const StateCase& state = GetParam();
    state.change(*this);
    // Stops here if the change hit a failed ASSERT, so no reset or check runs on a half-made
    // change.
    ASSERT_FALSE(HasFatalFailure());
    // Before the reset the name must be listed: this shows the object is registered and its check
    // notices the changed fields.
    EXPECT_TRUE(listedAwayFromStart(state.name)) << state.name << ": registered, and its sample sees the change";
    resetTables();
    // After the reset the same name must no longer be listed.
    EXPECT_FALSE(listedAwayFromStart(state.name)) << state.name;
    state.expectAtStart(*this);
}

// Parameter names become test names, which may hold only letters, digits and underscores; "render
// state" becomes "render_state".
INSTANTIATE_TEST_SUITE_P(EachStateObject, StateResetTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StateCase>& paramInfo) {
                             std::string name;
                             for (const char* c = paramInfo.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// A reset that uses an object for the first time registers that object
// while the resets run; its reset runs in the same pass.
TEST(StateResetRegistry, ObjectRegisteredByAResetIsResetInTheSamePass)
{
    // Registration happens once per process, so the probe's values live in statics that keep their
    // state across repeated runs of this test.
    static int innerValue = 0;
    static bool innerRegistered = false;
    // The outer probe has no at-start check (nullptr); its reset only registers the inner probe,
    // once, while a reset pass is running.
    static const bool outerRegistered = registerStateReset({"probe outer",
                                                            [] {
                                                                // The flag keeps the inner probe from being
                                                                // registered again on later passes.
                                                                if (innerRegistered)
                                                                    return;
                                                                innerRegistered = true;
                                                                registerStateReset({"probe inner",
                                                                                    [] { innerValue = 0; },
                                                                                    [] { return innerValue == 0; }});
                                                            },
                                                            nullptr});
    (void)outerRegistered;
    innerValue = 5;
    // Only the first run in a process registers the inner probe during a pass; later runs find it
    // already registered.
    const bool firstPass = !innerRegistered;
    resetTables();
    if (firstPass) {
        // innerValue was 5 before the pass; 0 shows that the probe registered mid-pass was reset
        // in that same pass.
        EXPECT_EQ(innerValue, 0) << "registered during the pass and reset in it";
    }
    // Second pass: the inner probe is already registered and resets innerValue like any other
    // object.
    innerValue = 5;
    resetTables();
    EXPECT_EQ(innerValue, 0);
    // After the reset no registered object, the probes included, is reported away from its start.
    EXPECT_TRUE(statesNotAtStart().empty());
}

}  // namespace
}  // namespace tavelcor

// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/redraw_hold.h"

#include "main/core/state/state_resets.h"
#include "main/gui/render/plot_render.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>
#include <vector>

namespace tavelcor::render {
namespace {

struct HoldState {
    int depth = 0;
    PlotFace* waiting = nullptr;
    bool queued = false;
    std::vector<std::function<void()>> actions;
    bool actionsQueued = false;
};

// The redraw waiting for the holds to end is forgotten; the depth stays,
// for it counts the RedrawHold objects alive, which end it themselves.
void forgetWaiting(HoldState& state) noexcept
{
    state.waiting = nullptr;
    state.queued = false;
    state.actions.clear();
    state.actionsQueued = false;
}

HoldState& holdState() noexcept
{
    static HoldState state;
    static const bool registered = registerStateReset(
        {"redraw hold", [] { forgetWaiting(state); },
         [] {
             return state.waiting == nullptr && state.depth == 0 && !state.queued && state.actions.empty()
                    && !state.actionsQueued;
         }});
    (void)registered;
    return state;
}

void runWaitingRedraw()
{
    HoldState& state = holdState();
    state.queued = false;
    // Held again (a redraw started meanwhile and lets events run): the end
    // of that hold queues the redraw anew.
    if (state.depth > 0 || state.waiting == nullptr)
        return;
    PlotFace* face = state.waiting;
    state.waiting = nullptr;
    crtplot(*face);
}

void queueWaitingRedraw()
{
    HoldState& state = holdState();
    QCoreApplication* app = QCoreApplication::instance();
    if (state.queued || app == nullptr)
        return;
    state.queued = true;
    QMetaObject::invokeMethod(app, &runWaitingRedraw, Qt::QueuedConnection);
}

void runAfterActions()
{
    HoldState& state = holdState();
    state.actionsQueued = false;
    if (state.depth > 0)
        return;
    // An action may show a modal box, whose event loop may start a redraw
    // that adds actions: those wait for their own turn.
    std::vector<std::function<void()>> actions;
    actions.swap(state.actions);
    for (const std::function<void()>& action : actions)
        action();
}

void queueAfterActions()
{
    HoldState& state = holdState();
    QCoreApplication* app = QCoreApplication::instance();
    if (state.actionsQueued || state.actions.empty() || app == nullptr)
        return;
    state.actionsQueued = true;
    QMetaObject::invokeMethod(app, &runAfterActions, Qt::QueuedConnection);
}

}  // namespace

RedrawHold::RedrawHold()
{
    ++holdState().depth;
}

RedrawHold::~RedrawHold()
{
    HoldState& state = holdState();
    if (--state.depth > 0)
        return;
    if (state.waiting != nullptr)
        queueWaitingRedraw();
    queueAfterActions();
}

bool redrawHeld() noexcept
{
    return holdState().depth > 0;
}

void deferRedraw(PlotFace& face) noexcept
{
    holdState().waiting = &face;
}

void forgetDeferredRedraw() noexcept
{
    holdState().waiting = nullptr;
}

void forgetDeferredRedraw(const PlotFace& face) noexcept
{
    if (holdState().waiting == &face)
        holdState().waiting = nullptr;
}

void afterRedraw(std::function<void()> action)
{
    holdState().actions.push_back(std::move(action));
    if (holdState().depth == 0)
        queueAfterActions();
}

}  // namespace tavelcor::render

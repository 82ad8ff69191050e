// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/dispatch.h"

#include "platform/gui/forms/form.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

#include <vector>

namespace platform {

namespace {

// One process-wide instance holds the nesting counters and the forms waiting for destruction;
// every form and every scope reaches it through state(), so a handler on one form and a delivery
// on another count together.
struct DispatchState {
    DispatchState() = default;
    DispatchState(const DispatchState&) = delete;
    DispatchState& operator=(const DispatchState&) = delete;
    // The instance is a function-local static, so it is destroyed among the static objects at
    // exit. Only when the application is already gone are the pending forms released rather than
    // deleted; with an application still present the vector deletes them normally.
    ~DispatchState()
    {
        // Widgets cannot outlive the application: forms still waiting when
        // the program's static objects go are left to the operating system.
        if (QCoreApplication::instance() == nullptr) {
            for (std::unique_ptr<Form>& form : pending)
                static_cast<void>(form.release());
        }
    }

    // handlerDepth counts live HandlerScope objects and deliveryDepth live DeliveryScope objects;
    // dispatching() is true while either is above zero.
    int handlerDepth = 0;
    int deliveryDepth = 0;
    // flushing stops destroyPendingForms from re-entering itself from a form's destructor;
    // flushPosted keeps at most one queued flush in the event queue.
    bool flushing = false;
    bool flushPosted = false;
    std::vector<std::unique_ptr<Form>> pending;
};

DispatchState& state()
{
    static DispatchState instance;
    return instance;
}

void postFlush()
{
    DispatchState& s = state();
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application there is no event loop to run the queued call; such forms wait for
    // the outermost HandlerScope to end or for an explicit destroyPendingForms call.
    if (s.flushPosted || s.pending.empty() || app == nullptr)
        return;
    s.flushPosted = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            // The flag is cleared before the flush so that a form disposed during or after it can
            // post a new one.
            state().flushPosted = false;
            destroyPendingForms();
        },
        Qt::QueuedConnection);
}

}  // namespace

void destroyPendingForms()
{
    DispatchState& s = state();
    if (detail::dispatching() || s.flushing)
        return;
    s.flushing = true;
    while (!s.pending.empty()) {
        // Each form is taken out of the vector before it is destroyed, so a destructor that
        // disposes another form only pushes onto the vector, and the while loop picks that form up
        // too.
        std::unique_ptr<Form> form = std::move(s.pending.back());
        s.pending.pop_back();
        form.reset();
    }
    s.flushing = false;
}

namespace detail {

HandlerScope::HandlerScope()
{
    ++state().handlerDepth;
}

HandlerScope::~HandlerScope()
{
    DispatchState& s = state();
    --s.handlerDepth;
    // With a delivery still running, nothing is destroyed here; the end of the DeliveryScope posts
    // a flush instead.
    if (s.handlerDepth == 0 && s.deliveryDepth == 0)
        destroyPendingForms();
}

DeliveryScope::DeliveryScope()
{
    ++state().deliveryDepth;
}

DeliveryScope::~DeliveryScope()
{
    DispatchState& s = state();
    --s.deliveryDepth;
    // Qt goes on working with the widget after this returns: leave the
    // destruction to the event loop.
    if (s.deliveryDepth == 0)
        postFlush();
}

bool dispatching()
{
    const DispatchState& s = state();
    return s.handlerDepth > 0 || s.deliveryDepth > 0;
}

void disposeForm(std::unique_ptr<Form> form)
{
    if (!form)
        return;
    form->beginDestruction();
    DispatchState& s = state();
    // Destroyed at once only when no handler, delivery or flush is running.
    if (!dispatching() && !s.flushing) {
        form.reset();
        return;
    }
    s.pending.push_back(std::move(form));
    // Example: a handler running inside a delivery (handlerDepth 1, deliveryDepth 1) posts a
    // flush. A handler alone (1, 0) posts nothing, because its HandlerScope destroys the form when
    // it ends. A destructor during a flush (0, 0) posts one as well.
    if (s.deliveryDepth > 0 || s.handlerDepth == 0)
        postFlush();
}

bool eventsBlocked(const Form* form)
{
    // A null form means there is no form to check, so events pass.
    return form != nullptr && !form->takesEvents();
}

void reportEscapedException(const char* what) noexcept
{
    // Logging may throw too; the exception is swallowed so it cannot end the program through
    // noexcept.
    try {
        qCritical().noquote() << "an event handler let an exception through:"
                              << (what != nullptr ? what : "unknown exception");
    } catch (...) {
    }
}

}  // namespace detail
}  // namespace platform

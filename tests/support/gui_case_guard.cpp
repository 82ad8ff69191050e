// SPDX-License-Identifier: LicenseRef-Tavelcor
// The check after every case of the GUI test programs (gui_main.cpp): what a
// case opens or replaces on the platform goes when the case ends, however it
// ends, so that a case that fails part-way hands nothing to the cases after
// it.
//
// - A window (a form held by a FormHolder) still loaded fails the case by
//   name, then goes: fixtures unload their windows in TearDown, so a window
//   left over is a fixture that forgot one.
// - The end flag (endWhenAllFormsUnload) still on fails the case, then goes
//   off: with it on, the next case's last unload would end the event loop.
//
// The printer choice (platform/gui/print/printers.h) is kept for the run on
// purpose, as the program keeps it; the tests that replace the printers
// (tests/platform/gui/print, tests/main/gui/render/print_fixture.h) put the
// machine's back in their fixtures' TearDown, which drops the choice too,
// so no other case sees their printers. Linking the printers here would
// give every GUI test program's precompiled header Qt Print Support's
// definitions, and the programs without it could not use it.
#include "gui_case_guard.h"

#include "case_watchdog.h"

#include "platform/gui/forms/form.h"
#include "platform/gui/forms/form_holder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {
namespace {

QStringList loadedFormNames()
{
    QStringList names;
    for (platform::FormHolderBase* holder = platform::FormHolderBase::first(); holder != nullptr;
         holder = holder->next()) {
        if (const platform::Form* form = holder->loadedForm())
            names << form->Name();
    }
    return names;
}

class GuiCaseGuard final : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override
    {
        const QStringList open = loadedFormNames();
        if (!open.isEmpty())
            ADD_FAILURE() << "the case left these windows loaded: " << open.join(QStringLiteral(", ")).toStdString();
        platform::destroyAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (platform::endsWhenAllFormsUnload())
            ADD_FAILURE() << "the case left endWhenAllFormsUnload() on";
        platform::endWhenAllFormsUnload(false);
    }
};

}  // namespace

void installGuiCaseGuard()
{
    // It runs under the watchdog over the case.
    addAfterCaseListener(std::make_unique<GuiCaseGuard>());
}

}  // namespace testing_support

// SPDX-License-Identifier: LicenseRef-Tavelcor
// Everything a form's code uses: the form, its holder, the controls, control
// arrays, timers, menus and the fonts.
#pragma once

#include "platform/gui/forms/buttons.h"
#include "platform/gui/forms/control.h"
#include "platform/gui/forms/control_array.h"
#include "platform/gui/forms/fonts.h"
#include "platform/gui/forms/form.h"
#include "platform/gui/forms/form_holder.h"
#include "platform/gui/forms/gauges.h"
#include "platform/gui/forms/keys.h"
#include "platform/gui/forms/labels.h"
#include "platform/gui/forms/lists.h"
#include "platform/gui/forms/menu.h"
#include "platform/gui/forms/picturebox.h"
#include "platform/gui/forms/scrollbar.h"
#include "platform/gui/forms/textbox.h"
#include "platform/gui/forms/timer.h"
#include "platform/gui/forms/units.h"

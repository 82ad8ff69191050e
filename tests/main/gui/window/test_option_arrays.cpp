// SPDX-License-Identifier: LicenseRef-Tavelcor
// The chosen member of an option array.
#include "main/gui/window/option_arrays.h"

#include "platform/gui/forms/forms.h"

#include <gtest/gtest.h>

namespace tavelcor {
namespace {

// A form with a non-contiguous option array, as the colour options are.
class OptionsForm : public platform::Form {
public:
    OptionsForm()
    {
        for (int index : {0, 2, 3, 9, 12})
            Option8.add(index, *this);
    }
    platform::ControlArray<platform::OptionButton> Option8{QStringLiteral("Option8")};
    platform::ControlArray<platform::OptionButton> Empty{QStringLiteral("Empty")};
};

TEST(SelectedIndex, NoneSetGivesMinusOne)
{
    OptionsForm form;
    EXPECT_EQ(SelectedIndex(form.Option8), -1);
    EXPECT_EQ(SelectedIndex(form.Empty), -1);
}

TEST(SelectedIndex, GivesTheIndexOfTheChosenMember)
{
    OptionsForm form;
    form.load();
    for (int index : {0, 12, 9, 2}) {
        form.Option8(index).setValue(true);
        EXPECT_EQ(SelectedIndex(form.Option8), index);
    }
    form.Option8(2).setValue(false);
    EXPECT_EQ(SelectedIndex(form.Option8), -1);
}

}  // namespace
}  // namespace tavelcor

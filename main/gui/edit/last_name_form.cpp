// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/edit/last_name_form.h"

#include "main/core/edit/last_names.h"
#include "main/gui/edit/dialog_places.h"
#include "main/gui/render/filters.h"
#include "main/gui/render/window_plot_face.h"
#include "platform/core/prompt/prompter.h"

namespace tavelcor {

namespace {

constexpr double kWidth = 4200.0;
constexpr double kHeight = 6200.0;
constexpr double kPlaceGap = 100.0;

}  // namespace

LastName::LastName() : platform::Form(QStringLiteral("LastName"))
{
    setCaption(QStringLiteral("LastName"));
    setBorderStyle(platform::FormBorder::FixedToolWindow);
    // Text1 is kWidth - 200 wide at left 100, leaving a 100-twip margin on each side.
    setClientSize(kWidth, kHeight);
    Text1.setMultiLine(true);
    Text1.Move(100.0, 100.0, kWidth - 200.0, 4800.0);
    Text2.Move(100.0, 5020.0, 2200.0, 330.0);
    Command1.setCaption(QStringLiteral("文字で抽出"));
    Command1.Move(2400.0, 5000.0, 1700.0, 370.0);
    Command2.setCaption(QStringLiteral("終　了"));
    Command2.Move(2400.0, 5600.0, 1700.0, 420.0);

    // The report is computed at each loading, so it reflects the points as they stand when the
    // window opens.
    Load = [this] { Kaishi(); };
    Activate = [this] { Form_Activate(); };
    // With Text2 focused, 文字で抽出 becomes the default button, so Enter runs the search.
    Text2.GotFocus = [this] { Command1.setDefault(true); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { platform::Unload(*this); };
}

void LastName::Kaishi()
{
    render::PlotFace& face = plotFace();
    // Points count only when PointShown says so for the current plot face; the report's messages
    // appear in a message box.
    const QString report = lastNamesReport([&face](int i) { return PointShown(face, i); },
                                           [](const QString& text) { platform::MsgBox(text); });
    Text1.setText(report);
}

void LastName::Form_Activate()
{
    unloadBackgroundSettings();
    // Done at every activation, so the window stays at the main window's top right even after that
    // one moves.
    placeAtMainTopRight(*this, kPlaceGap);
}

void LastName::Command1_Click()
{
    // An empty search text leaves the current report in place.
    if (Text2.Text().isEmpty())
        return;
    Text1.setText(QString());
    // Each "*" becomes "交" in Text2 itself, so the user sees the text searched; "A*1" is searched
    // as "A交1".
    Text2.setText(QString(Text2.Text()).replace(u'*', u'交'));
    Text1.setText(namesContaining(Text2.Text()));
}

platform::FormHolder<LastName>& lastNameForm()
{
    static platform::FormHolder<LastName> holder;
    return holder;
}

}  // namespace tavelcor

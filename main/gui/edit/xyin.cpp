// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/edit/xyin.h"

#include "main/core/edit/coordinate_keyin.h"
#include "main/core/site/site_messages.h"
#include "main/core/state/site_tables.h"
#include "main/gui/edit/dialog_places.h"
#include "main/gui/render/window_plot_face.h"
#include "platform/core/prompt/prompter.h"

namespace tavelcor {

namespace {

// Builds and runs the coordinate key-in window. The constructor lays out five label and field rows
// from the top, places ＯＫ and 新規 below them and wires the events. Leaving the number field reads
// the number and loads an entry in use into the name and X, Y, Z fields. ＯＫ reads the number again
// and checks the name. It then stores the fields only when the number is free or they differ from
// the entry, asking before it overwrites a changed entry, and redraws the plot. One window lives
// in a static holder reached through xyinForm.
constexpr double kWidth = 3400.0;
constexpr double kPlaceGap = 400.0;
constexpr double kRowTop = 120.0;
// Rows start at 120 and step 420, so after five rows top is 2220: the buttons sit at 2280 and the
// client height is 2820.
constexpr double kRowStep = 420.0;

// Selecting the whole text lets typing replace it; the handler runs on focus.
void selectAll(platform::TextBox& field)
{
    field.setSelStart(0);
    field.setSelLength(static_cast<int>(field.Text().size()));
}

void showFields(XYIN& w, const KeyInFields& fields)
{
    w.Text2.setText(fields.name);
    w.Text3.setText(fields.x);
    w.Text4.setText(fields.y);
    w.Text5.setText(fields.z);
}

}  // namespace

XYIN::XYIN() : platform::Form(QStringLiteral("XYIN"))
{
    setCaption(QStringLiteral("SIMA XYZ IN"));
    setBorderStyle(platform::FormBorder::FixedToolWindow);
    const struct {
        platform::Label& label;
        const char16_t* caption;
        platform::TextBox& field;
        const char16_t* start;
    } rows[] = {{Label1, u"No", Text1, u"1"}, {Label2, u"点名", Text2, u""}, {Label3, u"X", Text3, u"0"},
                {Label4, u"Y", Text4, u"0"},  {Label5, u"Z", Text5, u"0"}};
    double top = kRowTop;
    for (const auto& row : rows) {
        row.label.setCaption(QString::fromUtf16(row.caption));
        row.label.Move(100.0, top + 30.0, 600.0, 270.0);
        // Each field spans from 750 to kWidth - 100, a width of 2550.
        row.field.Move(750.0, top, kWidth - 850.0, 330.0);
        row.field.setText(QString::fromUtf16(row.start));
        top += kRowStep;
    }
    Command1.setCaption(QStringLiteral("ＯＫ"));
    Command1.Move(750.0, top + 60.0, 1200.0, 420.0);
    Command3.setCaption(QStringLiteral("新規"));
    Command3.Move(2050.0, top + 60.0, 1200.0, 420.0);
    setClientSize(kWidth, top + 600.0);

    Load = [this] { Form_Load(); };
    // Undoes the topmost state that Form_Load set.
    QueryUnload = [this](int&, int) { setTopMost(false); };
    for (platform::TextBox* field : {&Text1, &Text2, &Text3, &Text4})
        field->GotFocus = [field] { selectAll(*field); };
    Text1.LostFocus = [this] { Text1_LostFocus(); };
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void XYIN::showPicked(int n)
{
    // A number not in use leaves every field as it was.
    if (!coordinateInUse(n))
        return;
    // For example, n = 12 shows " 12".
    Text1.setText(QLatin1Char(' ') + QString::number(n));
    showFields(*this, coordinateFields(n));
}

void XYIN::Form_Load()
{
    setTopMost(true);
    placeAtMainTopRight(*this, kPlaceGap);
}

void XYIN::Text1_LostFocus()
{
    const auto number = readKeyInNumber(Text1.Text());
    if (const auto* fault = std::get_if<KeyInNumberFault>(&number)) {
        // Only the upper limit is checked here; a number below 1 loads
        // nothing and is refused by "ＯＫ".
        if (*fault == KeyInNumberFault::AboveRange) {
            platform::MsgBox(keyInNumberMessage(*fault));
            // The highest number in use replaces the number typed.
            Text1.setText(QString::number(ZahyoMax));
        }
        return;
    }
    const int n = std::get<int>(number);
    // A free number keeps the typed fields, so a new entry can be keyed after it.
    if (coordinateInUse(n))
        showFields(*this, coordinateFields(n));
}

void XYIN::Command1_Click()
{
    const auto number = readKeyInNumber(Text1.Text());
    if (const auto* fault = std::get_if<KeyInNumberFault>(&number)) {
        platform::MsgBox(keyInNumberMessage(*fault));
        return;
    }
    const int n = std::get<int>(number);
    const KeyInFields fields{Text2.Text(), Text3.Text(), Text4.Text(), Text5.Text()};
    // A name ZAHYO.SIM cannot keep is said; nothing is stored and the
    // fields stay as typed.
    if (!savableAsTyped({fields.name}))
        return;
    // The fields as the coordinate stands store nothing: only a change makes
    // a computed coordinate the user's, which ends its step in the edit
    // history (coordinate_writes.h).
    const bool inUse = coordinateInUse(n);
    // Fields that restate the entry store nothing and skip the redraw; only the focus goes back to
    // the number.
    if (inUse && keyInRestatesEntry(n, fields)) {
        Text1.SetFocus();
        return;
    }
    // The question is asked only for an entry in use whose fields changed; any answer but Yes
    // stores nothing.
    if (inUse && keyInChangesEntry(n, fields)
        && platform::MsgBox(keyInOverwriteQuestion(n), platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    // Reached for a free number or a confirmed overwrite.
    storeKeyedCoordinate(n, fields);
    Text1.SetFocus();
    crtplot();
}

void XYIN::Command3_Click()
{
    // For example, ZahyoMax 37 gives 38; the other fields keep their text.
    Text1.setText(QString::number(ZahyoMax + 1));
}

platform::FormHolder<XYIN>& xyinForm()
{
    // The holder is created on the first call and is the same for every later one.
    static platform::FormHolder<XYIN> holder;
    return holder;
}

}  // namespace tavelcor

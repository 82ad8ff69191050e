// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/ui/pointcat.h"

#include "main/core/site/export_target.h"
#include "main/core/site/site_files.h"
#include "main/core/site/site_messages.h"
#include "main/core/site/symbol_file.h"
#include "main/core/state/catalogues.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/program_state.h"
#include "main/gui/render/color_picker.h"
#include "main/gui/render/filters.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "main/gui/window/ui_services.h"
#include "platform/core/prompt/common_dialog.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/text/width.h"
#include "platform/gui/canvas/colors.h"

namespace tavelcor {

namespace {

// Vertical step between rows. Each block has nine rows, so the row tops run 450, 900, … 4050.
constexpr double kRowPitch = 450.0;
constexpr double kBlockWidth = 4300.0;
constexpr double kEdgeGap = 100.0;
constexpr double kColorChooserOffset = 2500.0;
// Pairs of description and pattern separated by '|'. The first pair offers POINT.JKN, the second
// any file.
const QString kFilter = QStringLiteral("POINT定義 ファイル|POINT.JKN|すべてのファイル|*.*");

QString siteSymbolFile()
{
    // The site's POINT.JKN. It is the default name in both file dialogs, and registration always
    // writes it.
    return SiteFolder + sitefiles::name(sitefiles::kPointSymbols);
}

// The main window's marker buttons, or the designed ones apart from it.
std::unique_ptr<SymbolButtons> symbolButtons()
{
    if (const UiServices& services = uiServices(); services.symbolButtons)
        return services.symbolButtons();
    return std::make_unique<DesignSymbolButtons>();
}

}  // namespace

QString fittedMark(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // A character outside the BMP takes two UTF-16 units, so both are kept to avoid splitting the
    // pair. For "ab" the length is 1, and for an emoji it is 2.
    const int length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    // The converted text is cut back to the same unit count again, so at most one character
    // survives.
    return platform::toFullWidth(QStringView(text).left(length)).left(length);
}

Pointcat::Pointcat() : platform::Form(QStringLiteral("pointcat"))
{
    setCaption(QStringLiteral("ポイント定義"));
    setBorderStyle(platform::FormBorder::FixedDialog);
    // Width is 2·4300+300 = 8900. Height is 450 + 9·450 + 700 = 5200, which leaves room below the
    // nine rows for the two buttons.
    setClientSize(2 * kBlockWidth + 300.0, 450.0 + 9 * kRowPitch + 700.0);
    for (int block = 0; block < 2; ++block) {
        // Block 0 starts at 100, and block 1 starts at 100 + 4400 = 4500.
        const double left = 100.0 + block * (kBlockWidth + 100.0);
        const struct {
            const char16_t* caption;
            double offset;
        } heads[] = {{u"マーク", 450.0}, {u"種類", 1400.0}, {u"色", 3500.0}};
        int h = 0;
        for (const auto& head : heads) {
            // Heading indices are block*3+h, so 0–2 are on the left and 3–5 on the right.
            platform::Label& label = LabelHead.add(block * 3 + h++, *this);
            label.setCaption(QString::fromUtf16(head.caption));
            label.Move(left + head.offset, 100.0, 800.0, 270.0);
        }
    }
    for (int i = 1; i <= kSymbolCount; ++i) {
        // Rows 1–9 fill block 0. Row i=10 gives block 1 and (i-1)%9 = 0, so it sits at the top
        // (450) of the right block.
        const int block = (i - 1) / 9;
        const double left = 100.0 + block * (kBlockWidth + 100.0);
        const double top = 450.0 + ((i - 1) % 9) * kRowPitch;
        platform::Label& number = Label1.add(i, *this);
        number.setCaption(QString::number(i));
        number.Move(left, top + 60.0, 400.0, 270.0);
        platform::TextBox& mark = Text1.add(i, *this);
        // Placeholder only; fillRows replaces it from SymbolChar when the form loads.
        mark.setText(QStringLiteral("○"));
        mark.setFontSize(14.25);
        mark.Move(left + 450.0, top, 800.0, 420.0);
        platform::TextBox& label = Text2.add(i, *this);
        label.Move(left + 1350.0, top + 60.0, 2050.0, 285.0);
        platform::CommandButton& color = Command1.add(i, *this);
        color.setCaption(QStringLiteral("色"));
        color.Move(left + 3500.0, top + 30.0, 650.0, 360.0);
        mark.GotFocus = [&mark] { mark.setSelStart(0); };
        // Each handler captures its own row number i by value, so one shared member function
        // serves every row.
        mark.LostFocus = [this, i] { Text1_LostFocus(i); };
        color.Click = [this, i] { Command1_Click(i); };
    }
    // 450 + 4050 + 150 = 4650, just below the last row.
    const double buttonsTop = 450.0 + 9 * kRowPitch + 150.0;
    Command2.setCaption(QStringLiteral("呼び出し"));
    Command2.Move(2000.0, buttonsTop, 2000.0, 420.0);
    Command3.setCaption(QStringLiteral("登　　録"));
    Command3.Move(4700.0, buttonsTop, 2000.0, 420.0);

    Load = [this] { Form_Load(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void Pointcat::Form_Load()
{
    const Plot& window = plot();
    // The form opens 100 below the plot window's top, with its right edge 100 inside the plot's
    // right edge.
    setTop(window.Top() + kEdgeGap);
    setLeft(window.Left() + window.Width() - Width() - kEdgeGap);
    const std::unique_ptr<SymbolButtons> buttons = symbolButtons();
    // The site's file is read with the buttons object, and fillRows then shows the resulting
    // symbol table.
    LoadPointSymbols(siteSymbolFile(), *buttons);
    fillRows();
}

void Pointcat::fillRows()
{
    for (int i = 1; i <= kSymbolCount; ++i) {
        // The colour goes to both the button and the mark's text colour.
        showColor(i, SymbolColor[i]);
        Text1(i).setText(SymbolChar[i]);
        Text2(i).setText(SymbolLabel[i]);
    }
}

void Pointcat::showColor(int row, int colorIndex)
{
    // An index that isQBColorIndex rejects is shown as colour 0.
    const std::uint32_t color = platform::QBColor(platform::isQBColorIndex(colorIndex) ? colorIndex : 0);
    Command1(row).setBackColor(color);
    // The mark's text colour is where the row's colour lives until registration; Command3_Click
    // reads it back from ForeColor.
    Text1(row).setForeColor(color);
}

void Pointcat::Text1_LostFocus(int index)
{
    platform::TextBox& mark = Text1(index);
    const QString fitted = fittedMark(mark.Text());
    // Written back only when fitting changed the text.
    if (fitted != mark.Text())
        mark.setText(fitted);
}

void Pointcat::Command1_Click(int index)
{
    // ColorPick is seeded with the row's colour. Whatever it holds after the modal chooser returns
    // becomes the row's colour.
    ColorPick = SymbolColor[index];
    Color& chooser = colorPicker();
    chooser.setTop(Top());
    // The chooser opens level with this form, 2500 to the right of its left edge.
    chooser.setLeft(Left() + kColorChooserOffset);
    chooser.ShowModal();
    showColor(index, ColorPick);
    // The table is updated at once, not only on registration; an index outside the colour range is
    // stored as 0.
    SymbolColor[index] = platform::isQBColorIndex(ColorPick) ? ColorPick : 0;
}

void Pointcat::Command2_Click()
{
    platform::FileRequest request;
    request.mode = platform::FileDialogMode::Open;
    request.title = QStringLiteral("定義ファイル 呼び出し");
    request.filter = kFilter;
    request.fileName = siteSymbolFile();
    const std::optional<platform::FileChoice> chosen = platform::prompter().file(request);
    // A cancelled dialog or an empty path leaves the rows untouched.
    if (!chosen || chosen->path.isEmpty())
        return;
    const std::unique_ptr<SymbolButtons> buttons = symbolButtons();
    LoadPointSymbols(chosen->path, *buttons);
    fillRows();
}

void Pointcat::Command3_Click()
{
    // Marks and labels POINT.JKN cannot keep are said; nothing is stored and
    // the window stays open with them for the correction.
    QStringList typed;
    for (int i = 1; i <= kSymbolCount; ++i)
        typed << Text1(i).Text() << Text2(i).Text();
    if (!savableAsTyped(typed))
        return;
    for (int i = 1; i <= kSymbolCount; ++i) {
        const QString mark = Text1(i).Text();
        // An empty mark is stored as a single space.
        SymbolChar[i] = mark.isEmpty() ? QStringLiteral(" ") : mark.left(1);
        SymbolLabel[i] = Text2(i).Text();
        // The colour is recovered from the mark's text colour; a colour QbIndex cannot match
        // becomes 0.
        SymbolColor[i] = static_cast<std::uint8_t>(render::QbIndex(Text1(i).ForeColor()).value_or(0));
    }
    // Never a file of the open site but its own POINT.JKN, which the choice
    // gives as the site's path, however it was reached; another existing
    // file only after the question.
    const std::optional<QString> chosen =
        askCatalogueFile(QStringLiteral("定義ファイル登録"), kFilter, siteSymbolFile());
    // The table already holds the typed rows here, so cancelling keeps them in memory without
    // writing a file.
    if (!chosen || chosen->isEmpty())
        return;
    const std::unique_ptr<SymbolButtons> buttons = symbolButtons();
    const auto redraw = [] { crtplot(); };
    SavePointSymbols(*chosen, *buttons, redraw);
    // When the chosen file is the site's own, it is written only once.
    if (*chosen != siteSymbolFile())
        SavePointSymbols(siteSymbolFile(), *buttons, redraw);
    // The form closes only after both writes.
    platform::Unload(*this);
}

platform::FormHolder<Pointcat>& pointcatForm()
{
    // A function-local static, created on first call and shared by every later caller.
    static platform::FormHolder<Pointcat> holder;
    return holder;
}

}  // namespace tavelcor

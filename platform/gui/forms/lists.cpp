// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/lists.h"

#include "platform/gui/forms/dispatch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace platform {

namespace {

// The index after an item was inserted at `position` (+1) or removed from it.
int shiftedIndex(int chosen, int position, bool inserted)
{
    // A negative index means nothing is chosen, and no insert or removal changes that.
    if (chosen < 0)
        return chosen;
    // An item inserted at or before the chosen one pushes it down one place: chosen 2, insert at 2
    // gives 3, insert at 3 leaves 2.
    if (inserted)
        return position <= chosen ? chosen + 1 : chosen;
    // Removing the chosen item itself leaves nothing chosen.
    if (position == chosen)
        return -1;
    // A removal before the chosen item pulls it up one place: chosen 4, remove 1 gives 3; a
    // removal after it leaves it as it is.
    return position < chosen ? chosen - 1 : chosen;
}

}  // namespace

// --- ItemList -----------------------------------------------------------------------

ItemList::ItemList(Container& container, QString name) : Control(container, std::move(name)) {}

// A sorted list ignores `index` and compares the texts without letter case. Example: items
// "apple", "Cherry" and new text "banana" give position 1.
std::optional<int> ItemList::insertPosition(const QString& text, int index) const
{
    const int count = ListCount();
    if (mSorted) {
        for (int i = 0; i < count; ++i) {
            // Only a strictly greater text stops the search, so a new text equal to existing ones
            // goes after all of them.
            if (QString::compare(List(i), text, Qt::CaseInsensitive) > 0)
                return i;
        }
        // No item sorts after the text, so it goes at the end.
        return count;
    }
    if (index == -1)
        return count;
    // An index equal to the count appends; anything past it, or below -1, is refused.
    if (index >= 0 && index <= count)
        return index;
    return std::nullopt;
}

bool ItemList::setListIndex(int index)
{
    // The valid range is -1 (nothing chosen) to ListCount()-1.
    if (index < -1 || index >= ListCount())
        return false;
    // An unchanged index succeeds without firing Click.
    if (index == mListIndex)
        return true;
    // The index is stored before showing and firing, so a Click handler already reads the new
    // ListIndex.
    mListIndex = index;
    // Both showIndex overrides block the widget's signals, so this change from code does not come
    // back through userChose as a user choice.
    showIndex(index);
    fire(Click);
    return true;
}

// --- ListBox ------------------------------------------------------------------------

ListBox::ListBox(Container& container, QString name) : ItemList(container, std::move(name))
{
    // The widget goes on the container's client widget; single selection keeps at most one row
    // chosen.
    auto* list = new QListWidget(container.clientWidget());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    attach(list);
    // Mouse events are watched on the viewport, where the rows are drawn.
    watchMouse(list->viewport());
    // A click can raise both currentRowChanged and itemSelectionChanged; userChose ignores a row
    // equal to mListIndex, so Click fires once.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) { userChose(row); });
    // A mouse press makes the row current before it selects it.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { userChose(this->list()->currentRow()); });
}

QListWidget* ListBox::list() const
{
    // The widget attached in the constructor is always this QListWidget.
    return static_cast<QListWidget*>(widget());
}

void ListBox::showIndex(int index)
{
    QListWidget* items = list();
    // Signals are blocked so that setting the row from code does not reach userChose.
    const QSignalBlocker blocker(items);
    items->setCurrentRow(index);
    // For a negative index the selection is also cleared, so no row shows as chosen.
    if (index < 0)
        items->clearSelection();
}

void ListBox::userChose(int row)
{
    detail::DeliveryScope delivery;
    // This also drops the second signal of the same click once the first has stored the row.
    if (row == mListIndex)
        return;
    // A click or a key selects the row it makes current; the focus only
    // makes the first row current without selecting it, and chooses nothing.
    // Its choice counts once the row is both current and selected.
    if (row >= 0 && !list()->item(row)->isSelected())
        return;
    // A row of -1 (the current row lost) is stored as nothing chosen and fires Click like a real
    // choice.
    mListIndex = row;
    fire(Click);
}

bool ListBox::AddItem(const QString& text, int index)
{
    // nullopt only for an unsorted list given an index below -1 or past the end.
    const std::optional<int> position = insertPosition(text, index);
    if (!position)
        return false;
    {
        // The insert can move the current row; blocking keeps that from counting as a user choice.
        const QSignalBlocker blocker(list());
        list()->insertItem(*position, text);
    }
    // The chosen item keeps its text: chosen 1, insert at 0 gives 2, and showIndex moves the
    // widget's current row to match.
    mListIndex = shiftedIndex(mListIndex, *position, true);
    showIndex(mListIndex);
    return true;
}

bool ListBox::RemoveItem(int index)
{
    // Out-of-range indexes, -1 included, are refused before the widget is touched.
    if (index < 0 || index >= ListCount())
        return false;
    {
        const QSignalBlocker blocker(list());
        // takeItem detaches the item without freeing it, so it is deleted here.
        delete list()->takeItem(index);
    }
    // Removing the chosen item gives -1 without a Click.
    mListIndex = shiftedIndex(mListIndex, index, false);
    showIndex(mListIndex);
    return true;
}

void ListBox::Clear()
{
    {
        const QSignalBlocker blocker(list());
        list()->clear();
    }
    // The index is reset directly, so Clear fires no Click.
    mListIndex = -1;
}

int ListBox::ListCount() const
{
    return list()->count();
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* item = list()->item(index);
    // item() gives nullptr for any index outside the list, -1 included, and the text is then "".
    return item != nullptr ? item->text() : QString();
}

QString ListBox::Text() const
{
    // With nothing chosen (-1) this gives "".
    return List(mListIndex);
}

std::int32_t ListBox::ItemData(int index) const
{
    const QListWidgetItem* item = list()->item(index);
    // The number is kept under Qt::UserRole; an item never given one converts to 0.
    return item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
}

bool ListBox::setItemData(int index, std::int32_t value)
{
    QListWidgetItem* item = list()->item(index);
    if (item == nullptr)
        return false;
    item->setData(Qt::UserRole, value);
    return true;
}

// --- ComboBox -----------------------------------------------------------------------

ComboBox::ComboBox(Container& container, QString name) : ItemList(container, std::move(name))
{
    // Editable from the start to match the default style, DropdownCombo.
    auto* box = new QComboBox(container.clientWidget());
    box->setEditable(true);
    // NoInsert keeps typed text from being added to the items on Enter.
    box->setInsertPolicy(QComboBox::NoInsert);
    attach(box);
    // This runs after setEditable(true), so the line edit already exists.
    watchLineEdit();
    // activated comes only from the user picking an item, not from setCurrentIndex in code.
    QObject::connect(box, &QComboBox::activated, box, [this](int index) { userChose(index); });
}

QComboBox* ComboBox::box() const
{
    return static_cast<QComboBox*>(widget());
}

void ComboBox::watchLineEdit()
{
    QLineEdit* edit = box()->lineEdit();
    // A list-only combo has no line edit and nothing to watch.
    if (edit == nullptr)
        return;
    watchMouse(edit);
    // textEdited comes only from typing, not from setEditText, so code-set text fires Change only
    // through setText.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { userTyped(); });
}

void ComboBox::setStyle(int style)
{
    // The old editability is taken before mStyle changes so a real change can be detected.
    const bool wasEditable = editable();
    // Any other value becomes DropdownCombo: style 5 gives 0. SimpleCombo is kept but behaves as
    // an editable combo.
    mStyle = style == combo::DropdownList || style == combo::SimpleCombo ? style : combo::DropdownCombo;
    const QSignalBlocker blocker(box());
    // Only a change of editability makes or drops the line edit; watching an
    // existing one again would report each typed key twice.
    if (editable() != wasEditable) {
        box()->setEditable(editable());
        if (editable()) {
            // A freshly made line edit needs the insert policy and watching set up again.
            box()->setInsertPolicy(QComboBox::NoInsert);
            watchLineEdit();
        }
    }
    // The chosen item is shown again after the widget may have changed editability.
    showIndex(mListIndex);
}

void ComboBox::showIndex(int index)
{
    QComboBox* items = box();
    const QSignalBlocker blocker(items);
    items->setCurrentIndex(index);
}

void ComboBox::userChose(int index)
{
    detail::DeliveryScope delivery;
    // The new index is not compared with the old one, so picking the already chosen item fires
    // Click again.
    mListIndex = index;
    fire(Click);
}

void ComboBox::userTyped()
{
    detail::DeliveryScope delivery;
    // Any typing drops the choice, even when the typed text matches an item.
    mListIndex = -1;
    fire(Change);
}

bool ComboBox::AddItem(const QString& text, int index)
{
    const std::optional<int> position = insertPosition(text, index);
    if (!position)
        return false;
    // The shown text is taken before the insert, so it can be put back once the widget's current
    // index is reset.
    const QString shown = Text();
    {
        const QSignalBlocker blocker(box());
        box()->insertItem(*position, text);
        // The chosen item keeps its text: chosen 0, insert at 0 gives 1.
        mListIndex = shiftedIndex(mListIndex, *position, true);
        box()->setCurrentIndex(mListIndex);
        // An editable combo keeps showing what it showed before, typed text included.
        if (editable())
            box()->setEditText(shown);
    }
    return true;
}

bool ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= ListCount())
        return false;
    // The shown text is taken before the removal, so an editable combo keeps it after the chosen
    // item goes.
    const QString shown = Text();
    {
        const QSignalBlocker blocker(box());
        box()->removeItem(index);
        // Removing the chosen item gives -1, with no Click.
        mListIndex = shiftedIndex(mListIndex, index, false);
        box()->setCurrentIndex(mListIndex);
        if (editable())
            box()->setEditText(shown);
    }
    return true;
}

void ComboBox::Clear()
{
    const QSignalBlocker blocker(box());
    box()->clear();
    // An editable combo also loses its typed text.
    if (editable())
        box()->clearEditText();
    mListIndex = -1;
}

int ComboBox::ListCount() const
{
    return box()->count();
}

QString ComboBox::List(int index) const
{
    // The range check makes any index outside the list give "".
    return index >= 0 && index < ListCount() ? box()->itemText(index) : QString();
}

QString ComboBox::Text() const
{
    // In an editable combo this is the line edit's text, typed or from the chosen item.
    if (editable())
        return box()->currentText();
    return List(mListIndex);
}

bool ComboBox::setText(const QString& text)
{
    if (!editable()) {
        // The first item matching exactly, letter case included, is used.
        const int index = box()->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // setListIndex fires Click only when this changes the chosen item.
        return index >= 0 && setListIndex(index);
    }
    // An unchanged text succeeds without firing Change.
    if (text == Text())
        return true;
    {
        const QSignalBlocker blocker(box());
        box()->setEditText(text);
    }
    // Text set from code drops the choice, as typing does.
    mListIndex = -1;
    fire(Change);
    return true;
}

std::int32_t ComboBox::ItemData(int index) const
{
    // Any index outside the list gives 0.
    return index >= 0 && index < ListCount() ? box()->itemData(index).toInt() : 0;
}

bool ComboBox::setItemData(int index, std::int32_t value)
{
    // Out-of-range indexes are refused with false.
    if (index < 0 || index >= ListCount())
        return false;
    box()->setItemData(index, value);
    return true;
}

}  // namespace platform

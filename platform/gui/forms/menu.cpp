// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/menu.h"

#include "platform/gui/forms/dispatch.h"
#include "platform/gui/forms/form.h"

#include <QAction>

#include <algorithm>

namespace platform {

// A top menu has no parent; its form is the container's form.
Menu::Menu(Container& container, QString name, QString caption)
    : ControlBase(container.containerForm(), std::move(name)), mCaption(std::move(caption))
{
}

// An item takes its parent's form and adds itself to the parent's items, so items stay in the
// order they were made.
Menu::Menu(Menu& parent, QString name, QString caption)
    : ControlBase(parent.form(), std::move(name)), mParent(&parent), mCaption(std::move(caption))
{
    parent.mItems.push_back(this);
}

Menu::~Menu()
{
    // The menu leaves its parent's list so the parent keeps no pointer to it.
    if (mParent != nullptr)
        mParent->mItems.erase(std::remove(mParent->mItems.begin(), mParent->mItems.end(), this),
                              mParent->mItems.end());
    // Items left behind lose their parent pointer, so their own destructors do not reach this
    // menu.
    for (Menu* item : mItems)
        item->mParent = nullptr;
}

void Menu::setCaption(const QString& caption)
{
    mCaption = caption;
    updateBarAction();
}

void Menu::setEnabled(bool enabled)
{
    mEnabled = enabled;
    updateBarAction();
}

void Menu::setVisible(bool visible)
{
    mVisible = visible;
    updateBarAction();
}

void Menu::showInBar(QAction* action)
{
    mBarAction = action;
    updateBarAction();
}

void Menu::updateBarAction()
{
    // Null until showInBar is called, and again once the bar's action is destroyed; the properties
    // are still kept.
    if (mBarAction.isNull())
        return;
    mBarAction->setText(mCaption);
    mBarAction->setEnabled(mEnabled);
    mBarAction->setVisible(mVisible);
}

MenuEntry Menu::model() const
{
    MenuEntry entry;
    entry.caption = mCaption;
    entry.checked = mChecked;
    entry.enabled = mEnabled;
    entry.visible = mVisible;
    entry.children.reserve(mItems.size());
    for (const Menu* item : mItems)
        entry.children.push_back(item->model());
    return entry;
}

Menu* Menu::itemAt(const MenuPath& path) const
{
    const Menu* menu = this;
    // Each index picks among the current menu's items: {1, 0} leads to the first item of the
    // second item. An empty path gives this menu.
    for (int index : path) {
        // A negative or too-large index at any level gives nullptr.
        if (index < 0 || static_cast<std::size_t>(index) >= menu->mItems.size())
            return nullptr;
        menu = menu->mItems[static_cast<std::size_t>(index)];
    }
    return const_cast<Menu*>(menu);
}

void Menu::choose()
{
    // Click is fired through detail::raise with the menu's form.
    detail::raise(&form(), Click);
}

}  // namespace platform

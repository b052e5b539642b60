/*
 * Owns the loaded pop-up menus and a sorted index of their top-level item texts. SetMenus rebuilds
 * the index, and GetSubMenu searches it to return the sub-menu under a named item.
 */
#include "app/core/PopupMenuManager.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace vngApp {

namespace {

// Item texts are read into a buffer of 256 characters.
constexpr int MaxNameLength = 255;

}  // namespace

PopupMenuManager::~PopupMenuManager()
{
    Clear();
}

void PopupMenuManager::SetMenus(std::vector<std::unique_ptr<QMenu>> menus)
{
    Clear();
    m_menus = std::move(menus);
    for (const auto& menu : m_menus) {
        if (!menu)
            continue;
        const QList<QAction*> items = menu->actions();
        for (int position = 0; position < items.size(); ++position) {
            const QString name = items[position]->text().left(MaxNameLength);
            // An item with empty text ends the listing of that menu; its later items are not
            // indexed.
            if (name.isEmpty())
                break;
            // lower_bound places a new entry before equal names, so the linear search in
            // GetSubMenu meets the latest one first.
            const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                                             [](const Entry& e, const QString& n) { return e.name < n; });
            m_entries.insert(at, Entry{name, menu.get(), position});
        }
    }
}

QMenu* PopupMenuManager::GetSubMenu(const QString& name) const
{
    for (const Entry& entry : m_entries) {
        if (entry.name != name)
            continue;
        const QList<QAction*> items = entry.menu->actions();
        return entry.position < items.size() ? items[entry.position]->menu() : nullptr;
    }
    return nullptr;
}

void PopupMenuManager::Clear()
{
    m_entries.clear();
    m_menus.clear();
}

}  // namespace vngApp

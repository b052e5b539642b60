#pragma once

// The named pop-up menus of the program: the top-level items of its menu resources (553 and
// 586), found by their text.

#include <QString>

#include <memory>
#include <vector>

class QMenu;

namespace vngApp {

class PopupMenuManager {
public:
    PopupMenuManager() = default;
    ~PopupMenuManager();
    PopupMenuManager(const PopupMenuManager&) = delete;
    PopupMenuManager& operator=(const PopupMenuManager&) = delete;

    // Replaces the menus (null entries stand for menus that could not be loaded) and lists the
    // top-level items of each by name; of equal names the later one is found.
    void SetMenus(std::vector<std::unique_ptr<QMenu>> menus);
    // The named sub-menu, owned by the manager; null when no top-level item has the name.
    QMenu* GetSubMenu(const QString& name) const;
    void Clear();

private:
    struct Entry {
        QString name;
        QMenu* menu;
        int position;
    };

    std::vector<std::unique_ptr<QMenu>> m_menus;
    std::vector<Entry> m_entries;  // ascending by name (ordinal, case-sensitive)
};

}  // namespace vngApp

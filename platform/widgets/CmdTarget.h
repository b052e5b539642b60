#pragma once

// Command routing between menus and the windows that carry out their items: a menu item carries
// a command id; before a menu opens its owner updates every item (enable, check, text) through
// CCmdUI, and the item chosen is run by the owner's OnCommand.

#include <QString>

class QAction;
class QMenu;

class CCmdTarget;

// The state of one menu item while its owner updates it.
class CCmdUI {
public:
    CCmdUI(QMenu* menu, QAction* action, unsigned int id) : m_pMenu(menu), m_pAction(action), m_nID(id) {}

    void Enable(bool on = true);
    void SetCheck(int check = 1);  // 0 unchecked, anything else checked
    void SetText(const QString& text);

    // Lets the target update the item; an item whose target has neither an update nor a command
    // handler is disabled when `disableIfNoHandler` is set.
    void DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

    QMenu* m_pMenu;
    QAction* m_pAction;
    unsigned int m_nID;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the command; false when this target has no handler for it.
    virtual bool OnCommand(unsigned int id);
    // Updates the item; false when this target has no update handler for its id.
    virtual bool OnUpdateCmdUI(CCmdUI& ui);
    // Whether OnCommand handles the id.
    virtual bool HasCommandHandler(unsigned int id) const;
    // Called before a (sub-)menu that this target owns opens.
    virtual void OnInitMenuPopup(QMenu* menu);
};

#pragma once

#include "libs/advancedopen/cloud/SkyLkrLogin.h"
#include "libs/advancedopen/window/LcBase.h"

#include <functional>
#include <vector>

class VnGraphAdvancedOpenCallbacks;

namespace SkyLkr {
using PrmLogins = std::vector<PrmLoginPtr>;
}

namespace vnadvopen {

// The saved logins of the login page, one user id per row in the user's order. Delete, Ctrl+Up
// and Ctrl+Down (commands 40012, 40017, 40018) remove and move the selected login; the list is
// saved when it loses the focus after such a change.
class SkyLkrTabLcLogin : public LcBase {
    Q_OBJECT
public:
    static constexpr int Id = 545;
    static constexpr unsigned int IdDelete = 40012;
    static constexpr unsigned int IdUp = 40017;
    static constexpr unsigned int IdDown = 40018;

    SkyLkrTabLcLogin(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    void SetLogins(const SkyLkr::PrmLogins& logins);
    const SkyLkr::PrmLogins& Logins() const { return m_logins; }
    SkyLkr::PrmLogins& Logins() { return m_logins; }
    // One row per login, the rows there before gone.
    void ShowLogins();
    int SelectedRow() const;

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;

    // A row was selected (its login) and a row was double-clicked.
    std::function<void(const SkyLkr::PrmLoginPtr&)> onSelected;
    std::function<void()> onDoubleClick;

    bool changed = false;  // deleted or moved since the last save

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void OnItemChanged(const NMLISTVIEW& change) override;

private:
    bool IsCommandEnabled(unsigned int id) const;
    void Select(int row);
    void OnDelete();
    void Move(int from, int to);

    VnGraphAdvancedOpenCallbacks* m_host;
    SkyLkr::PrmLogins m_logins;
};

}  // namespace vnadvopen

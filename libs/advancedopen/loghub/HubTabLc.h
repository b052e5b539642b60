#pragma once

#include "libs/advancedopen/loghub/LogHubInfo.h"
#include "libs/advancedopen/window/LcBase.h"

class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

class HubMainWnd;

// The user's list of Log Hub servers: computer name and "addr:port" per row, in the user's
// order, each (addr, port) once. Delete, Ctrl+Up and Ctrl+Down (commands 40012, 40017, 40018)
// remove and move the selected server; every change is saved. The selected server is the search
// page's; a double-click searches on it.
class HubTabLc : public LcBase {
    Q_OBJECT
public:
    static constexpr int Id = 545;
    static constexpr unsigned int IdDelete = 40012;
    static constexpr unsigned int IdUp = 40017;
    static constexpr unsigned int IdDown = 40018;

    HubTabLc(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    void SetMainPage(HubMainWnd* page) { m_main = page; }
    // Sets up the columns and shows the servers.
    void SetServers(const LogHubInfos& list);
    // Replaces the server of the same addr and port, or appends a copy of the record.
    void AddOrUpdateServer(const LogHubInfo& server);
    // Rewrites the name and address texts of every row.
    void RefreshTexts();
    // The selected row; -1 for none.
    int SelectedRow() const;
    const LogHubInfos& Servers() const { return m_servers; }

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;

    // The selection changed (after the search page heard of it).
    std::function<void()> onSelectionChanged;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void OnItemChanged(const NMLISTVIEW& change) override;

private:
    bool IsCommandEnabled(unsigned int id) const;
    void ShowServer(int row);
    void Select(int row);
    void OnDelete();
    void Move(int from, int to);

    VnGraphAdvancedOpenCallbacks* m_host;
    HubMainWnd* m_main = nullptr;
    LogHubInfos m_servers;
};

}  // namespace vnadvopen

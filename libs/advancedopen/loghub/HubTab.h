#pragma once

#include "libs/advancedopen/loghub/LogHubInfo.h"

#include <QWidget>

#include <functional>

class QPushButton;
class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

class HubMainWnd;
class HubTabLc;

// The Log Hub server page of the page bar: a row of picture buttons (LAN search, add, remove,
// up, down) over the server list. Every change of the list is saved.
class HubTab : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 563;
    static constexpr int IdLanSearch = 517;
    static constexpr int IdAdd = 507;
    static constexpr int IdRemove = 511;
    static constexpr int IdUp = 518;
    static constexpr int IdDown = 512;

    HubTab(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    void SetMainPage(HubMainWnd* page);
    // A copy of the list in its order.
    LogHubInfos GetServers() const;
    HubTabLc* List() const { return m_list; }
    QPushButton* Button(int id) const;

    // Runs the add dialog and adds its server.
    void OnAdd();
    // Runs the LAN search and adds every server found.
    void OnLanSearch();
    // Remove, up and down enabled exactly while a server is selected.
    void UpdateButtons();

    // The page got the keyboard focus (its main page comes forward).
    std::function<void(int id)> onFocus;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* MakeButton(int id, unsigned int picture);

    VnGraphAdvancedOpenCallbacks* m_host;
    HubMainWnd* m_main = nullptr;
    HubTabLc* m_list;
};

}  // namespace vnadvopen

#pragma once

#include "libs/advancedopen/loghub/HubMainLc.h"
#include "libs/advancedopen/loghub/LogHubInfo.h"
#include "libs/advancedopen/window/RedrawWndInterface.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

class CbKeywords;
class HubTab;
class PeriodCtrl;

// What a chart-list fetch asked: the server's fields, merge, period and data type.
struct HubLastRequest {
    LogHubInfo server;
    bool merge = false;
    std::int64_t first = 0;
    std::int64_t last = 0;
    int type = 0;
};

// The Log Hub search page: for the server chosen in the server list it fetches the chart list of
// a period, filters it by keywords and shows it; the chosen charts are downloaded into the host.
class HubMainWnd : public QWidget, public PrmMainWndInterface, public RedrawWndInterface {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 562;
    static constexpr int IdKeywords = 520;
    static constexpr int IdSearch = 517;
    static constexpr int IdMergeCh = 526;
    static constexpr int IdResult = 545;
    static constexpr int IdType = 601;
    static constexpr int IdTypeLabel = 602;

    HubMainWnd(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    void SetServerPage(HubTab* page) { m_tab = page; }
    void SetPrm(const PrmSearch& prm) override;
    PrmSearch GetPrm() override;
    void Redraw() override;

    // Fetches the current server's chart list with the page's settings and shows it.
    void OnSearch();
    // A search once the events before it have run (the server list's double-click).
    void PostSearch();
    // The server list's choice: another server forgets the fetch and empties the list.
    void SetServer(const LogHubInfoPtr& server);
    // The charts of a fetch become the page's, shown through the filter (forced).
    void ShowCharts(const HubLoggerInfos& charts);
    // Shows the charts that match the keywords; unless forced, nothing happens while the words
    // are those of the last filter, and an empty result is told.
    void ApplyFilter(bool forced);

    const LogHubInfoPtr& Server() const { return m_server; }
    const std::optional<HubLastRequest>& LastRequest() const { return m_lastRequest; }
    const HubLoggerInfos& AllCharts() const { return m_allCharts; }
    const HubLoggerInfos& ShownCharts() const { return m_shownCharts; }
    CbKeywords* Keywords() const { return m_keywords; }
    QPushButton* SearchButton() const { return m_search; }
    QCheckBox* MergeCheck() const { return m_merge; }
    QComboBox* TypeCombo() const { return m_type; }
    QLabel* TypeLabel() const { return m_typeLabel; }
    PeriodCtrl* Period() const { return m_period; }
    HubMainLc* Result() const { return m_result; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceControls();
    // The result list got the focus: a fetch when the settings changed since the last one tried.
    void OnResultFocus();

    VnGraphAdvancedOpenCallbacks* m_host;
    HubTab* m_tab = nullptr;
    PrmSearch m_prm;
    QLabel* m_keywordsLabel;
    CbKeywords* m_keywords;
    QPushButton* m_search;
    QCheckBox* m_merge;
    QLabel* m_typeLabel;
    QComboBox* m_type;
    PeriodCtrl* m_period;
    HubMainLc* m_result;

    LogHubInfoPtr m_server;
    std::optional<HubLastRequest> m_lastRequest;
    // The settings of the last fetch tried, good or failed: a focus refetches only after they
    // changed, so a server that keeps failing is not asked in a loop.
    std::optional<HubLastRequest> m_lastAttempt;
    HubLoggerInfos m_allCharts;
    HubLoggerInfos m_shownCharts;
    std::optional<std::vector<QString>> m_lastWords;
    std::function<bool()> m_chordHeld;  // the maintenance letter is held
};

}  // namespace vnadvopen

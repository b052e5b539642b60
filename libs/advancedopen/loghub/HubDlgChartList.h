#pragma once

#include "libs/advancedopen/loghub/HubApiChartList.h"
#include "libs/advancedopen/loghub/HubApiEnv.h"
#include "libs/advancedopen/loghub/HubWorker.h"
#include "libs/advancedopen/window/DlgProgress.h"

#include <memory>

class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

// Asks a server for its environment (its host name) and then for its chart list, one call after
// the other on a worker thread, while a marquee runs.
class HubDlgChartList : public DlgProgress {
    Q_OBJECT
public:
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    HubDlgChartList(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);
    ~HubDlgChartList() override;

    // Runs the dialog for the call's server: ResultOk when the chart list was fetched (its
    // records, possibly only those before an answer error, are in the call), else ResultCancel.
    // A server of a known version below 2.7 is refused with a message and no dialog.
    int Run(const std::shared_ptr<HubApiChartList>& call);

    QString GetCaptionText() override;
    void OnCancelRequest() override;

    const std::shared_ptr<HubApiEnv>& Env() const { return m_env; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnEnvDone();
    void OnChartListDone();
    void Close();

    VnGraphAdvancedOpenCallbacks* m_host;
    std::shared_ptr<HubApiEnv> m_env = std::make_shared<HubApiEnv>();
    std::shared_ptr<HubApiChartList> m_chartList;
    HubWorker m_worker;
    bool m_started = false;
};

// Tells of a failed exchange: the text 165, the line break and the reason, as an error.
void ShowHubFailure(VnGraphAdvancedOpenCallbacks* host, QWidget* owner, const QString& lineBreak, const QString& reason);

// The window's session; null without a window (every call then fails to connect).
WinHttpHelper::Session* HubWindowSession();

// Whether the chart list may be asked of a server of this version: unknown, 2.7 and later.
bool HubServerHasChartList(bool unknownVersion, std::uint8_t major, std::uint8_t minor);

}  // namespace vnadvopen

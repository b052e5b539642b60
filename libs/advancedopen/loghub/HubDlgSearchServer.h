#pragma once

#include "libs/advancedopen/window/DlgProgress.h"
#include "platform/udpsearch/VnUdpSearch.h"

#include <QTimer>

#include <array>
#include <memory>
#include <vector>

namespace vnadvopen {

// One answer of the LAN search as the search library fills it: bytes 12..15 the server's IPv4
// address, 20..23 its port (little-endian), 24..26 its version.
using HubSearchRecord = std::array<unsigned char, CVnUdpSearch::kRecordSize>;

// Looks for Log Hub servers on the local network for three seconds, or until Cancel; what came
// until then is kept.
class HubDlgSearchServer : public DlgProgress {
    Q_OBJECT
public:
    static constexpr unsigned int QueryPort = 54540;
    static constexpr unsigned int AnswerPort = 54541;
    static constexpr int SearchMs = 3000;

    explicit HubDlgSearchServer(QWidget* parent = nullptr);

    QString GetCaptionText() override;
    void OnCancelRequest() override;

    // The answers come so far.
    int AnswerCount() const { return m_search.VnUdpSearch_GetSearchNum(); }

    std::vector<std::shared_ptr<HubSearchRecord>> found;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Takes the answers once, ends the search and closes.
    void OnCollect();

    CVnUdpSearch m_search;
    QTimer m_timer;
    bool m_started = false;
    bool m_collected = false;
};

}  // namespace vnadvopen

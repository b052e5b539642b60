#pragma once

#include "libs/advancedopen/cloud/SkyLkrDlgDownload.h"
#include "libs/advancedopen/window/LcRowIcon.h"
#include "libs/advancedopen/window/RedrawWndInterface.h"

#include <memory>
#include <vector>

class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

class SkyLkrMain;

using SkyLkrDownloads = std::vector<std::shared_ptr<SkyLkr::AsyncDownload>>;

// The cloud search page's result list: one row per download task (mark, model, serial, base
// unit, group, name, first and last data time); a row's data word is its task's index. Command
// 40021 (and a double-click) downloads the selected rows.
class SkyLkrMainLcResult : public LcRowIcon, public RedrawWndInterface {
    Q_OBJECT
public:
    static constexpr int Id = 545;
    static constexpr unsigned int IdDownload = 40021;

    SkyLkrMainLcResult(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    // The marks, columns and layout; 0 when the marks cannot be had.
    int Init();
    void SetMainPage(SkyLkrMain* page) { m_main = page; }
    void SetResults(const SkyLkrDownloads& tasks);
    void Redraw() override;

    int LoadContextMenu(QMenu& menu) override;
    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;
    void OnDownload();

    const SkyLkrDownloads& Results() const { return m_tasks; }
    const SkyLkrDlgDownload::Prm& LastPrm() const { return m_prm; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    int OnCompareItems(quintptr data1, quintptr data2, int column) override;

private:
    QString FormatTime(double seconds) const;
    void ShowTimes(int row);

    VnGraphAdvancedOpenCallbacks* m_host;
    SkyLkrMain* m_main = nullptr;
    SkyLkrDownloads m_tasks;
    SkyLkrDlgDownload::Prm m_prm;
};

}  // namespace vnadvopen

#pragma once

#include "libs/advancedopen/cloud/SkyLkrDlgDownload.h"
#include "libs/advancedopen/window/RedrawWndInterface.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VnGraphAdvancedOpenCallbacks;

namespace SkyLkr {
class AsyncPeriod;
}

namespace vnadvopen {

class CbKeywords;
class PeriodCtrl;
class SkyLkrMainLcResult;
class SkyLkrTab;

// The cloud search page: keywords, period, how to open, where to keep copies, and the downloads
// the period task of the last login found, filtered by the keywords.
class SkyLkrMain : public QWidget, public PrmMainWndInterface, public RedrawWndInterface {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 574;
    static constexpr int IdKeywords = 520;
    static constexpr int IdSearch = 517;
    static constexpr int IdMergeCh = 526;
    static constexpr int IdRoundTime = 523;
    static constexpr int IdSave = 527;
    static constexpr int IdSaveFolder = 540;
    static constexpr int IdBrowse = 508;
    static constexpr int IdDefault = 513;
    static constexpr int IdResult = 545;

    SkyLkrMain(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    void SetLoginPage(SkyLkrTab* page) { m_tab = page; }
    void SetSaveFolder(const QString& folder);
    const QString& SaveFolder() const { return m_saveFolder; }
    void SetPrm(const PrmSearch& prm) override;
    PrmSearch GetPrm() override;
    void Redraw() override;

    // The period task of a successful login: kept, and searched with at once.
    void SetPeriodTask(const std::shared_ptr<SkyLkr::AsyncPeriod>& task);
    // Runs the period task again when the period changed and shows the downloads that match the
    // keywords, when the period, the words or a login gave cause.
    void OnSearch();
    SkyLkrDlgDownload::Prm GetDownloadPrm();

    QWidget* FirstControl() const;
    CbKeywords* Keywords() const { return m_keywords; }
    QPushButton* SearchButton() const { return m_search; }
    PeriodCtrl* Period() const { return m_period; }
    QCheckBox* SaveCheck() const { return m_save; }
    QLineEdit* SaveFolderEdit() const { return m_folder; }
    SkyLkrMainLcResult* Result() const { return m_result; }
    const std::shared_ptr<SkyLkr::AsyncPeriod>& PeriodTask() const { return m_task; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplySaveCheck();
    void OnBrowse();
    void OnDefault();
    // Runs the period task for the bounds under a progress dialog; false when it did not end
    // well (its bounds are then forgotten, so the next search runs it again).
    bool RunPeriod(std::int64_t first, std::int64_t last);

    VnGraphAdvancedOpenCallbacks* m_host;
    SkyLkrTab* m_tab = nullptr;
    PrmSearch m_prm;
    QLabel* m_keywordsLabel;
    CbKeywords* m_keywords;
    QPushButton* m_search;
    PeriodCtrl* m_period;
    QCheckBox* m_merge;
    QCheckBox* m_roundTime;
    QCheckBox* m_save;
    QLineEdit* m_folder;
    QPushButton* m_browse;
    QPushButton* m_default;
    SkyLkrMainLcResult* m_result;

    QString m_saveFolder;
    QString m_folderOnFocus;
    std::shared_ptr<SkyLkr::AsyncPeriod> m_task;
    bool m_boundsKnown = false;  // the task's outputs belong to its bounds
    std::optional<std::vector<QString>> m_lastWords;
    bool m_fromLogin = false;
};

}  // namespace vnadvopen

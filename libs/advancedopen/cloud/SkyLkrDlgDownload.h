#pragma once

#include "libs/advancedopen/cloud/SkyLkrSaveCopy.h"
#include "libs/advancedopen/window/DlgProgress.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class VnGraphAdvancedOpenCallbacks;

namespace SkyLkr {
class AsyncDownload;
}

namespace vnadvopen {

// Runs the download tasks one after the other and hands every file each one fetched to the host
// as one open (BeginOpen, per task BeginFile ... EndFile, EndOpen); optionally keeps a copy of
// each file in save folder / user id. Cancel stops the running task and skips the rest.
class SkyLkrDlgDownload : public DlgProgress {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 573;
    static constexpr int TimerMs = 250;

    struct Prm {
        enum DL_RESULT { DL_NONE = 0, DL_DONE = 1, DL_FAILED = 2 };

        std::vector<QString> words;
        std::int32_t start = 0;
        std::int32_t end = 0;
        std::int32_t merge = 0;
        std::int32_t roundTime = 0;
        std::int32_t save = 0;
        QString saveFolder;
    };
    struct Item {
        std::shared_ptr<SkyLkr::AsyncDownload> task;
        std::function<void(Prm::DL_RESULT)> done;
    };

    SkyLkrDlgDownload(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    // Copies both in and runs the dialog modally.
    int Run(const Prm& prm, std::vector<Item> items);

    // Every distinct user id's folder below the save folder made, in sorted order; at the first
    // that cannot be made the user is told and the dialog closes.
    bool CheckSaveFolders();
    // The task's files to the host by its kind and, when saving, to their copies (named apart
    // within this download); a copy that cannot be written is reported.
    void HandOverResults(SkyLkr::AsyncDownload& task);
    // "ダウンロードしています。 n.n %" over every item's progress.
    QString ProgressText() const;

    void InitProgress() override;
    QString GetCaptionText() override;
    void OnCancelRequest() override;

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Escape and the close box do nothing: the dialog ends once its tasks have.
    void reject() override {}

private:
    void OnStartItem();
    void OnItemFinished();
    void Close();

    VnGraphAdvancedOpenCallbacks* m_host;
    Prm m_prm;
    std::vector<Item> m_items;
    SkyLkrCopyNames m_copyNames;
    std::size_t m_current = 0;
    std::int64_t m_total = 0;
    int m_timer = 0;
    bool m_started = false;
};

}  // namespace vnadvopen

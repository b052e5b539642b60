#pragma once

#include "VnGraphAdvancedOpen.h"

#include "app/core/ProxySettings.h"

#include <QString>

#include <functional>
#include <memory>

class AppAdvOpenDownload;
class AppAdvOpenLogHub;

// The program's side of the advanced-open window: the paths of the window's files in the user's
// data folder, the user agent, the proxy text and the date settings it asks for; its transfers,
// handed to the two collectors; its message boxes, shown on the user-interface thread. It makes
// the window on demand and deletes it when it goes.
class AppAdvOpen : public VnGraphAdvancedOpenCallbacks {
public:
    AppAdvOpen();
    // Deletes the window when there is one.
    ~AppAdvOpen() override;
    AppAdvOpen(const AppAdvOpen&) = delete;
    AppAdvOpen& operator=(const AppAdvOpen&) = delete;

    // Copies the stored proxy setting into the bridge (GetProxy answers from the copy).
    void SetProxy();
    // Fills the texts, then makes the window (a top-level window of its own); false, and nothing
    // kept, when it cannot be made.
    bool CreateWnd();
    // The menu command of a page: SetProxy, the window made when there is none, then shown on the
    // page. Nothing when it cannot be made (the next command tries again).
    void Open(unsigned int page);
    // The window repaints its dates (the date format changed); nothing without a window.
    void Redraw();
    // The window writes now what it writes when it is deleted, and stays as it is; true when all
    // was written or there is no window.
    bool SaveWindowState();

    VnGraphAdvancedOpenWnd* GetWnd() const { return m_window; }
    AppAdvOpenDownload& Download() { return *m_download; }
    AppAdvOpenLogHub& LogHub() { return *m_logHub; }

    QString GetProfilePath() override { return m_profilePath; }
    QString GetKeywordsPath() override { return m_keywordsPath; }
    QString GetDatabasePath() override { return m_databasePath; }
    QString GetFavoritePath() override { return m_favoritePath; }
    QString GetSkyLkrStatePath() override { return m_skyLkrStatePath; }
    QString GetDefaultSaveFolder() override { return m_defaultSaveFolder; }
    QString GetSkyLkrUserAgent() override { return m_userAgent; }
    QString GetDebugPath() override { return m_debugPath; }
    // The proxy text of the copied setting, built anew on every call.
    QString GetProxy() override;
    QString GetHubUserAgent() override { return m_userAgent; }
    QString GetHubStatePath() override { return m_hubStatePath; }
    // The daylight-saving shift of the date settings while their daylight display is on, else 0.
    int GetTimeOffset() override;

    void BeginOpen(int merge, int adjustTime, std::int64_t first, std::int64_t last) override;
    void BeginFile() override;
    // 1 when the channel was rebuilt and kept.
    int AddChannel(const QString& className, const void* bytes, int size) override;
    void AddFileImageKmp(const void* bytes, int size) override;
    void AddFileImageKmx(const void* bytes, int size) override;
    void EndFile() override;
    void EndOpen() override;

    void BeginHubOpen() override;
    // A fresh reader for the chart; 0 (no record limit).
    int GetHubValueLimit(std::int64_t first, std::int64_t last) override;
    std::int64_t AddHubChartValue(const char* body, int size) override;
    void EndHubChart() override;
    void EndHubOpen() override;

    // The program's boxes on the user-interface thread (a null caption: the program's title); the
    // window that had the focus gets it back.
    int AskYesNo(const QString& caption, const QString& text, QWidget* owner) override;
    void ShowInfo(const QString& caption, const QString& text, QWidget* owner) override;
    void ShowError(const QString& caption, const QString& text, QWidget* owner) override;
    // The main window becomes the active one.
    void OnWndCancel() override;
    // The text of the program's date format: -1 for a time that is negative, not a number or
    // beyond the range of milliseconds in 64 bits; with a null buffer its length; -2 when the
    // buffer has no room for it and a terminating zero; else 0 with both copied.
    int FormatDateTime(double seconds, char16_t* buffer, int length) override;

private:
    QString m_profilePath;
    QString m_keywordsPath;
    QString m_databasePath;
    QString m_favoritePath;
    QString m_skyLkrStatePath;
    QString m_defaultSaveFolder;
    QString m_userAgent;
    QString m_debugPath;
    QString m_hubStatePath;
    std::shared_ptr<AppAdvOpenDownload> m_download;
    std::shared_ptr<AppAdvOpenLogHub> m_logHub;
    ProxySettings::Values m_proxy;
    VnGraphAdvancedOpenWnd* m_window = nullptr;
};

// Runs `work` on the user-interface thread and gives the focus back afterwards to the widget
// that had it there, when it is still there.
void RunGivingFocusBack(const std::function<void()>& work);

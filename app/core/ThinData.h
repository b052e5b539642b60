#pragma once

#include "VnGraphThinData.h"

#include <QString>

// The program's side of the thinning window: the template file's path, the channel list, the
// thinning itself and the message boxes. Every operation that touches the application runs on the
// user-interface thread (RunFunctor) and returns when it has run there.
class ThinDataCallbacksImpl : public VnGraphThinDataCallbacks {
public:
    ~ThinDataCallbacksImpl() override;

    // "<data folder>/ThinData.favorite", built on the first call that finds a data folder.
    QString GetFavoritePath() override;
    // One record per application channel in list order: "No.n", a blank and the channel's name,
    // with its recording interval (ms).
    void EnumChs(VnThinDataSrcChannels* sink) override;
    // Runs a ThinDataFunctor for the condition; 1.
    int Execute(const VnThinDataCondition* condition) override;
    // The question box; 1 for Yes, 0 otherwise.
    int ShowConfirm(const QString& caption, const QString& text, QWidget* owner) override;
    void ShowFailed(const QString& caption, const QString& text, QWidget* owner) override;
    void OnClose() override {}

private:
    QString m_favoritePath;
};

// The main frame's thinning window and the callbacks it is made with.
class ThinData {
public:
    ThinData();
    // Deletes the window when it is still there.
    virtual ~ThinData();

    ThinData(const ThinData&) = delete;
    ThinData& operator=(const ThinData&) = delete;

    // Makes the top-level window, listing the current channels, when there is none; whether
    // there is one afterwards.
    bool CreateWnd();
    // The thinning command: makes the window when there is none, then shows it; nothing when it
    // cannot be made.
    void ShowWnd();
    // Deletes the window (when the main frame closes).
    void DeleteWnd();
    // The window, when there is one, reads the channel list again.
    void Refresh();

    VnGraphThinDataWnd* window = nullptr;
    ThinDataCallbacksImpl callbacks;
};

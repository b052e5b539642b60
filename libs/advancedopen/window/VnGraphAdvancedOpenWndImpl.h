#pragma once

#include "VnGraphAdvancedOpen.h"
#include "kits/http/WinHttpHelper.h"

#include <QPointer>

namespace vnadvopen {

class DlgAdvOpen;

// The one window object of the process and its dialog. Without a dialog, Show, Close and Redraw
// do nothing and the settings operations answer 0.
class VnGraphAdvancedOpenWndImpl : public VnGraphAdvancedOpenWnd {
public:
    // The create export: null when a window exists already or creation fails (the partly made
    // object is deleted).
    static VnGraphAdvancedOpenWnd* CreateWnd(QWidget* parent, VnGraphAdvancedOpenCallbacks* callbacks);
    // The delete export: null is ignored; clears the process-wide pointer when it is `wnd`.
    static void DeleteWnd(VnGraphAdvancedOpenWnd* wnd);
    // The version export.
    static int GetVersion(char16_t* buffer, int length);

    // The window of the process, or null. Window thread only.
    static VnGraphAdvancedOpenWndImpl* Instance();

    ~VnGraphAdvancedOpenWndImpl() override;

    int SetSettings(const QString& text) override;
    int GetSettings(char16_t* buffer, int count) override;
    void Show(unsigned int page) override;
    void Close() override;
    void Redraw() override;
    // 1 without a dialog.
    int SaveState() override;

    VnGraphAdvancedOpenCallbacks* GetCallbacks() const { return m_callbacks; }
    DlgAdvOpen* GetDialog() const;
    // The session of every Log Hub request; closed when it could not be opened.
    WinHttpHelper::Session* GetSession() { return &m_session; }

private:
    VnGraphAdvancedOpenWndImpl() = default;

    // 0; -1 a dialog exists already, -2 null callbacks, -3 the dialog cannot be built.
    int Create(QWidget* parent, VnGraphAdvancedOpenCallbacks* callbacks);

    QPointer<DlgAdvOpen> m_dialog;  // null once its parent destroyed it
    bool m_parentIsDesktop = false;
    VnGraphAdvancedOpenCallbacks* m_callbacks = nullptr;  // the host's, outlives the window
    WinHttpHelper::Session m_session;  // closed after the dialog has gone
};

}  // namespace vnadvopen

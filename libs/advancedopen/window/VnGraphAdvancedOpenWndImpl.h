#pragma once

#include "VnGraphAdvancedOpen.h"

namespace vnadvopen {

// The one window object of the process. The window's dialog comes with its own pages; until a
// dialog exists, Show, Close and Redraw do nothing and the settings operations answer 0.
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

    VnGraphAdvancedOpenCallbacks* GetCallbacks() const { return m_callbacks; }

private:
    VnGraphAdvancedOpenWndImpl() = default;

    // 0, or -2 for null callbacks.
    int Create(QWidget* parent, VnGraphAdvancedOpenCallbacks* callbacks);

    VnGraphAdvancedOpenCallbacks* m_callbacks = nullptr;  // the host's, outlives the window
};

}  // namespace vnadvopen

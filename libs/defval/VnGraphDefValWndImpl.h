#pragma once

#include "VnGraphDefVal.h"
#include "libs/defval/DlgDefValSetup.h"

#include <QPointer>

namespace vndefval {

// The options window object: the hidden options dialog over the host's window and the host's
// callbacks. Once the dialog has gone (with its owner window) every operation answers 0 or does
// nothing, and deleting the object is still safe.
class VnGraphDefValWndImpl final : public VnGraphDefValWnd {
public:
    // The create export: null when the library's window object exists, without callbacks or when
    // the dialog cannot be made (nothing left behind); else the new object, which becomes the
    // library's window object. Initialises the library first.
    static VnGraphDefValWnd* CreateWindow(QWidget* parent, VnGraphDefValCallbacks* callbacks);
    // The delete export: null is ignored; the library's window object becomes null when it is the
    // one deleted.
    static void DeleteWindow(VnGraphDefValWnd* window);

    VnGraphDefValWndImpl() = default;
    // Destroys the dialog unless it is gone already.
    ~VnGraphDefValWndImpl() override;

    // Makes the dialog: 0, -1 when there is one already, -2 without callbacks, -3 when the dialog
    // or one of its sub-pages cannot be made (nothing of it is left then). The dialog over an
    // owner blocks the owner while it is shown.
    int Create(QWidget* parent, VnGraphDefValCallbacks* callbacks);

    int SetDialogState(const QString& state) override;
    int GetDialogState(char16_t* buffer, int capacity) override;
    int SetDefaultXml(const char* text) override;
    int SetXml(const char* text) override;
    void Show() override;

    VnGraphDefValCallbacks* Callbacks() const { return m_callbacks; }
    DlgDefValSetup* Dialog() const { return m_dlg; }

private:
    QPointer<DlgDefValSetup> m_dlg;
    VnGraphDefValCallbacks* m_callbacks = nullptr;
};

// Tells the options dialog of the library's window object, by a queued call, that a sub-page
// changed; nothing when there is none.
void PostPageChanged();

}  // namespace vndefval

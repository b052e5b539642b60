/*
 * Holds the library's one options window. CreateWindow registers it in the application state,
 * Create builds the setup dialog, and the state and XML calls forward to that dialog. DeleteWindow
 * removes the registration, and PostPageChanged reaches the dialog through it.
 */
#include "libs/defval/VnGraphDefValWndImpl.h"

#include "libs/defval/DefValApp.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace vndefval {

VnGraphDefValWnd* VnGraphDefValWndImpl::CreateWindow(QWidget* parent, VnGraphDefValCallbacks* callbacks)
{
    App& app = TheApp();
    // Only one window may exist; a second call returns null until DeleteWindow clears the record.
    if (app.window)
        return nullptr;
    try {
        InitOnce();
        auto window = std::make_unique<VnGraphDefValWndImpl>();
        // Registered before Create runs and cleared on every failure path, where the unique_ptr
        // also deletes the half-built window.
        app.window = window.get();
        if (window->Create(parent, callbacks) != 0) {
            app.window = nullptr;
            return nullptr;
        }
        return window.release();
    } catch (...) {
        app.window = nullptr;
        return nullptr;
    }
}

void VnGraphDefValWndImpl::DeleteWindow(VnGraphDefValWnd* window)
{
    if (window == TheApp().window)
        TheApp().window = nullptr;
    delete window;
}

VnGraphDefValWndImpl::~VnGraphDefValWndImpl()
{
    delete m_dlg.data();
}

int VnGraphDefValWndImpl::Create(QWidget* parent, VnGraphDefValCallbacks* callbacks)
{
    // Returns -1 for a second Create, -2 for missing callbacks, -3 when making the dialog throws,
    // and 0 on success.
    if (m_dlg)
        return -1;
    if (!callbacks)
        return -2;
    m_callbacks = callbacks;
    try {
        m_dlg = new DlgDefValSetup(parent);
    } catch (const std::exception&) {
        return -3;
    }
    if (parent)
        m_dlg->setWindowModality(Qt::WindowModal);
    return 0;
}

int VnGraphDefValWndImpl::SetDialogState(const QString& state)
{
    return m_dlg ? m_dlg->SetDialogState(state) : 0;
}

int VnGraphDefValWndImpl::GetDialogState(char16_t* buffer, int capacity)
{
    if (!m_dlg)
        return 0;
    const QString text = m_dlg->GetDialogState();
    // Works as a size query: the count includes the terminator and is returned even when nothing
    // is copied, e.g. the state "ab" returns 3 and needs a capacity of 3.
    const int count = int(text.size()) + 1;
    if (buffer && capacity >= count) {
        std::copy(text.utf16(), text.utf16() + text.size(), buffer);
        buffer[text.size()] = u'\0';
    }
    return count;
}

int VnGraphDefValWndImpl::SetDefaultXml(const char* text)
{
    return m_dlg && text ? m_dlg->SetDefaultXml(text) : 0;
}

int VnGraphDefValWndImpl::SetXml(const char* text)
{
    return m_dlg && text ? m_dlg->SetDocumentXml(text) : 0;
}

void VnGraphDefValWndImpl::Show()
{
    if (!m_dlg)
        return;
    if (QWidget* owner = m_dlg->parentWidget()) {
        const QRect frame = owner->window()->frameGeometry();
        // Centres the dialog on the owner's top-level frame.
        m_dlg->move(frame.center() - m_dlg->rect().center());
    }
    m_dlg->show();
    m_dlg->raise();
    m_dlg->activateWindow();
    m_dlg->setFocus();
    m_dlg->setEnabled(true);
}

void PostPageChanged()
{
    VnGraphDefValWndImpl* window = TheApp().window;
    // Queued, so OnPageChanged runs after the current event finishes; with no window, nothing
    // happens.
    if (DlgDefValSetup* dlg = window ? window->Dialog() : nullptr)
        QMetaObject::invokeMethod(dlg, &DlgDefValSetup::OnPageChanged, Qt::QueuedConnection);
}

}  // namespace vndefval

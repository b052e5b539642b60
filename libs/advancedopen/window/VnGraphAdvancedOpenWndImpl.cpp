/*
 * Implements the exported window object, one per process, tracked by g_window. CreateWnd loads the
 * resources and builds the object and its dialog through Create; DeleteWnd clears the pointer. The
 * interface methods forward to the dialog held in a QPointer, which turns null when the host's
 * parent destroys the dialog, so each method checks it first.
 */
#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"

#include "VnFl.h"
#include "core/base/TextConv.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/ResModule.h"

#include <new>

namespace vnadvopen {

namespace {

VnGraphAdvancedOpenWndImpl* g_window = nullptr;

}  // namespace

VnGraphAdvancedOpenWnd* VnGraphAdvancedOpenWndImpl::CreateWnd(QWidget* parent, VnGraphAdvancedOpenCallbacks* callbacks)
{
    if (g_window != nullptr)
        return nullptr;
    ResModule::Load();
    auto* window = new (std::nothrow) VnGraphAdvancedOpenWndImpl;
    if (window == nullptr)
        return nullptr;
    // Set before Create, so Instance answers this window while the dialog is being built.
    g_window = window;
    if (window->Create(parent, callbacks) != 0) {
        // Also resets g_window to null.
        DeleteWnd(window);
        return nullptr;
    }
    return window;
}

void VnGraphAdvancedOpenWndImpl::DeleteWnd(VnGraphAdvancedOpenWnd* wnd)
{
    delete wnd;
    if (wnd == g_window)
        g_window = nullptr;
}

int VnGraphAdvancedOpenWndImpl::GetVersion(char16_t* buffer, int length)
{
    const QString version = LoadResString(IdsVersion);
    // The buffer needs room for the terminator; e.g. a 5-unit text needs a length of at least 6.
    if (buffer == nullptr || version.size() >= length)
        return -1;
    std::copy(version.utf16(), version.utf16() + version.size(), buffer);
    buffer[version.size()] = u'\0';
    return 0;
}

VnGraphAdvancedOpenWndImpl* VnGraphAdvancedOpenWndImpl::Instance()
{
    return g_window;
}

VnGraphAdvancedOpenWndImpl::~VnGraphAdvancedOpenWndImpl()
{
    // A window with a parent of the host's goes with that parent.
    if (m_parentIsDesktop)
        delete m_dialog.data();
}

int VnGraphAdvancedOpenWndImpl::Create(QWidget* parent, VnGraphAdvancedOpenCallbacks* callbacks)
{
    if (m_dialog)
        return -1;
    if (callbacks == nullptr)
        return -2;
    m_callbacks = callbacks;
    m_parentIsDesktop = parent == nullptr;
    auto* dialog = new DlgAdvOpen(parent, callbacks);
    // The dialog is kept only after it initialises, so a failure leaves m_dialog null and Create
    // may run again.
    if (!dialog->OnInitDialog()) {
        delete dialog;
        return -3;
    }
    m_dialog = dialog;
    // The keyword history is part of what the window loads when it is built.
    CbKeywords::LoadHistoryIfExists();
    // The OEM code comes from a string resource, read as a C integer.
    VnFlSetOEM(ParseCInt(LoadResString(IdsOemCode)));
    // A session that cannot be opened leaves the window working; the Log Hub requests fail then.
    const QString proxy = callbacks->GetProxy();
    m_session.Initialize(callbacks->GetHubUserAgent(), proxy);
    return 0;
}

DlgAdvOpen* VnGraphAdvancedOpenWndImpl::GetDialog() const
{
    return m_dialog.data();
}

int VnGraphAdvancedOpenWndImpl::SetSettings(const QString& text)
{
    return m_dialog ? m_dialog->SetSettingsText(text) : 0;
}

int VnGraphAdvancedOpenWndImpl::GetSettings(char16_t* buffer, int count)
{
    if (!m_dialog)
        return 0;
    const QString text = m_dialog->GetSettingsText();
    // A size query: the text length without the terminator is answered either way; e.g. 40 units
    // need a count of 41 for the copy.
    if (buffer != nullptr && count >= text.size() + 1) {
        std::copy(text.utf16(), text.utf16() + text.size(), buffer);
        buffer[text.size()] = u'\0';
    }
    return int(text.size());
}

void VnGraphAdvancedOpenWndImpl::Show(unsigned int page)
{
    if (m_dialog)
        m_dialog->ShowOnPage(page);
}

void VnGraphAdvancedOpenWndImpl::Close()
{
    if (m_dialog)
        QMetaObject::invokeMethod(m_dialog.data(), &QWidget::close, Qt::QueuedConnection);
}

void VnGraphAdvancedOpenWndImpl::Redraw()
{
    if (m_dialog)
        m_dialog->Redraw();
}

int VnGraphAdvancedOpenWndImpl::SaveState()
{
    // 1 when there is no dialog; otherwise 1 or 0 as the dialog's SaveState succeeds.
    return !m_dialog || m_dialog->SaveState() ? 1 : 0;
}

}  // namespace vnadvopen

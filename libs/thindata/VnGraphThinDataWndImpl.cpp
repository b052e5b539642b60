/*
 * Implements the host-facing window object around the extraction dialog. The object owns the
 * dialog only when the dialog has no parent; the QPointer notices when a parent has already
 * destroyed it.
 */
#include "libs/thindata/VnGraphThinDataWndImpl.h"

#include "libs/thindata/ThinDataDlg.h"
#include "libs/thindata/ThinDataRes.h"

#include <memory>

namespace vnthin {

VnGraphThinDataWndImpl* VnGraphThinDataWndImpl::Create(QWidget* parent, VnGraphThinDataCallbacks* callbacks)
{
    if (!callbacks)
        return nullptr;
    try {
        LoadResModule();
        std::unique_ptr<VnGraphThinDataWndImpl> wnd(new VnGraphThinDataWndImpl);
        // Remembered for the destructor, which deletes the dialog only in this case.
        wnd->m_parentIsDesktop = parent == nullptr;
        wnd->m_dlg = new ThinDataDlg(parent, callbacks);
        // The title is string 2015, the same text the dialog uses for its window title.
        wnd->m_title = LoadResString(2015);
        return wnd.release();
    } catch (...) {
        return nullptr;
    }
}

VnGraphThinDataWndImpl::~VnGraphThinDataWndImpl()
{
    if (m_parentIsDesktop)
        delete m_dlg.data();
}

void VnGraphThinDataWndImpl::Show()
{
    if (!m_dlg)
        return;
    // The dialog is re-enabled and brought to the front even when it is already shown.
    m_dlg->setEnabled(true);
    m_dlg->show();
    m_dlg->raise();
    m_dlg->activateWindow();
    m_dlg->setFocus();
}

void VnGraphThinDataWndImpl::Refresh()
{
    if (m_dlg)
        m_dlg->ReloadChannels();
}

}  // namespace vnthin

/*
 * Exported entry points of the advanced-open library: window creation, window deletion and the
 * version query forward to the window implementation's static functions, and the test hook passes
 * a certificate-authority file path to the HTTP layer.
 */
#include "VnGraphAdvancedOpen.h"
#include "VnGraphAdvancedOpenTestHook.h"

#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"
#include "platform/http/WinHttp.h"

VnGraphAdvancedOpenWnd* VnGraphAdvancedOpenCreateWnd(QWidget* parent, VnGraphAdvancedOpenCallbacks* callbacks)
{
    return vnadvopen::VnGraphAdvancedOpenWndImpl::CreateWnd(parent, callbacks);
}

void VnGraphAdvancedOpenDeleteWnd(VnGraphAdvancedOpenWnd* wnd)
{
    vnadvopen::VnGraphAdvancedOpenWndImpl::DeleteWnd(wnd);
}

int VnGraphAdvancedOpenGetVersion(char16_t* buffer, int length)
{
    return vnadvopen::VnGraphAdvancedOpenWndImpl::GetVersion(buffer, length);
}

void VnGraphAdvancedOpenTestHookSetTrustedCaFile(const QString& path)
{
    varnel::http::SetTrustedCaFile(path);
}

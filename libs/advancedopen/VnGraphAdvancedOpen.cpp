#include "VnGraphAdvancedOpen.h"

#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"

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

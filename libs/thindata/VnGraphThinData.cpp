/*
 * Plain entry points through which the host creates and destroys the extraction window object.
 */
#include "VnGraphThinData.h"

#include "libs/thindata/VnGraphThinDataWndImpl.h"

VnGraphThinDataWnd* VnGraphThinDataCreateWnd(QWidget* parent, VnGraphThinDataCallbacks* callbacks)
{
    return vnthin::VnGraphThinDataWndImpl::Create(parent, callbacks);
}

void VnGraphThinDataDeleteWnd(VnGraphThinDataWnd* wnd)
{
    delete wnd;
}

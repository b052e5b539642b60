/*
 * C entry points for the host. Creating a print window first loads the satellite resources beside
 * the library. It answers null when memory runs out, or when Create answers null without a widget
 * application.
 */
#include "VnPrint.h"

#include "libs/print/PrintResources.h"
#include "libs/print/VnPrintWndImpl.h"

#include <new>

VnPrintWnd* VnPrintCreatePrintWnd(QWidget* parent)
{
    try {
        vnPrint::LoadSatelliteBeside(vnPrint::LibraryPath());
        return vnPrint::VnPrintWndImpl::Create(parent).release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void VnPrintDeletePrintWnd(VnPrintWnd* window)
{
    delete window;
}

int VnPrintGetVersion(char16_t* buffer, int capacity)
{
    return vnPrint::CopyVersion(buffer, capacity);
}

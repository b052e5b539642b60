/*
 * Serves as a page that reports a single page and paints it white across the device's full
 * physical size.
 */
#include "libs/print/PrintPageNothing.h"

#include "platform/draw/CDC.h"

namespace vnPrint {

void PrintPageNothing::Prepare(CDC*, VnPrintPageInfo* info, int)
{
    info->SetPageCount(1);
}

void PrintPageNothing::Draw(CDC* dc, VnPrintPageInfo* info, int)
{
    dc->FillRect(RECT{0, 0, info->GetPhysicalWidth(), info->GetPhysicalHeight()}, CBrush(0xFFFFFF));
}

}  // namespace vnPrint

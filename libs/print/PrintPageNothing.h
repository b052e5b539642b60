#pragma once

// The window's own page while the host has set none: one white page.

#include "VnPrint.h"

namespace vnPrint {

class PrintPageNothing final : public VnPrintPage {
public:
    void OnShow() override {}
    void OnClose() override {}
    void Prepare(CDC* dc, VnPrintPageInfo* info, int preview) override;
    void Draw(CDC* dc, VnPrintPageInfo* info, int preview) override;
    void EndDraw(int) override {}
    // -1: the window's own dialogs and print run serve.
    int Print(DEVMODE*, DEVNAMES*) override { return -1; }
    int PrinterSetup(DEVMODE*, DEVNAMES*) override { return -1; }
    int PageSetup(DEVMODE*, DEVNAMES*, int*, int*, int*, int*) override { return -1; }
};

}  // namespace vnPrint

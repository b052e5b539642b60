#pragma once

// The print window's printer settings and its print, printer-setup and page-setup commands.
//
// Copies and collation live by what the device can do: a device that collates (DM_COLLATE) keeps
// them in its DEVMODE (dmCopies, dmCollate; the settings' own count 1 and no PD_COLLATE); any other
// device keeps dmCopies 1 and dmCollate 0, and the settings keep the count and PD_COLLATE, and the
// print run makes the copies itself.

#include "VnPrint.h"

#include <memory>
#include <vector>

namespace vnPrint {

class AbortDialogHolder;
class DlgPrint;
class PrintJob;
class PrinterDC;

class PrintSettings {
public:
    static constexpr unsigned int PD_COLLATE = 0x00000010;

    explicit PrintSettings(DlgPrint* dialog);

    // The default printer's records (the PDF output on a machine without a print queue).
    void SetDefaultDevice();
    DEVMODE& GetDevMode() { return m_devMode; }
    DEVNAMES& GetDevNames() { return m_devNames; }
    // Null when the device is not there.
    std::unique_ptr<PrinterDC> CreatePrinterDC() const;
    DlgPrint* GetDialog() const { return m_dialog; }
    VnPrintPage* GetPage() const;

    // Hundredths of the window's unit, -1 until set. Index 0 left, 1 top, 2 right, 3 bottom.
    int GetMargin(int index) const { return m_margins[index]; }
    void SetMargin(int index, int value) { m_margins[index] = value; }

    // The copies and collation to show, and storing them by the rule above.
    int GetCopies() const;
    bool GetCollate() const;
    void StoreCopies(int copies, bool collate);
    unsigned int GetFlags() const { return m_flags; }

    // The page count the last print job's preparation measured.
    int GetMaxPage() const { return m_maxPage; }
    void SetMaxPage(int maxPage) { m_maxPage = maxPage; }

    // The page numbers (from 1) in the order they are printed: for a device without DM_COLLATE the
    // settings' copies of the list, whole lists in a row when collated, else each page in a row;
    // for a device that collates each page once.
    std::vector<int> PrintOrder(const std::vector<int>& pages) const;

    // 0 printed, 1 cancelled in the print-range dialog, 2 failed or aborted. A PDF file that cannot
    // be made or written is reported (its path and the reason); an existing file is kept then.
    int Print();
    // 0 done, 1 cancelled.
    int PrinterSetup();
    // 0 done, 1 cancelled. Margins that leave the paper nothing to print on are refused with a
    // message (1; the old margins stay).
    int PageSetup();
    int RunPageSetupDialog();

private:
    // The document's pages in `order` (numbers from 1): 0 printed, 2 failed or aborted.
    int PrintPages(PrinterDC& dc, PrintJob& job, AbortDialogHolder& abort, const std::vector<int>& order);
    int RunPrinterDialog();
    // False, after telling the user, when the margins leave no area to print on the device's paper.
    bool AcceptMargins(const int margins[4], const DEVMODE& devMode, const DEVNAMES& devNames);
    void RefreshWindow();

    DlgPrint* m_dialog;
    DEVMODE m_devMode;
    DEVNAMES m_devNames;
    unsigned int m_flags = 0;
    int m_copies = 1;
    int m_maxPage = 0;
    int m_margins[4] = {-1, -1, -1, -1};
};

}  // namespace vnPrint

/*
 * Holds the print window's device records, margins, copies and collation, and runs its print,
 * printer-setup and page-setup commands against the page the preview shows. Each setup command
 * first offers the page its own dialog on copies of the records. If the page declines, it falls
 * back to a Qt dialog on a PrinterDC built from them, stores nothing until a dialog is accepted,
 * and then refreshes the window. Print asks for the range, opens a progress window, expands the
 * pages into print order and drives the PrinterDC's document calls, reporting a PDF write failure
 * afterwards.
 */
#include "libs/print/PrintSettings.h"

#include "libs/print/DlgPrint.h"
#include "libs/print/DlgPrintAbort.h"
#include "libs/print/DlgPrintStart.h"
#include "libs/print/PrintJob.h"
#include "libs/print/PrintMessageBox.h"
#include "libs/print/PrintPageInfo.h"
#include "libs/print/PrintResources.h"
#include "libs/print/PrinterDC.h"
#include "libs/print/WndPreview.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/FileIconsOfQtDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>
#include <stdexcept>

namespace vnPrint {

namespace {

constexpr unsigned int IDS_PRINTING_PAGE = 1035;
constexpr unsigned int IDS_WRITE_FAILED = 1038;
constexpr unsigned int IDS_NO_PRINTABLE_AREA = 1039;

}  // namespace

PrintSettings::PrintSettings(DlgPrint* dialog) : m_dialog(dialog) {}

void PrintSettings::SetDefaultDevice()
{
    GetDefaultDevice(m_devMode, m_devNames);
}

std::unique_ptr<PrinterDC> PrintSettings::CreatePrinterDC() const
{
    return PrinterDC::Create(m_devMode, m_devNames);
}

VnPrintPage* PrintSettings::GetPage() const
{
    return m_dialog->GetPreview()->GetPage();
}

int PrintSettings::GetCopies() const
{
    // Reads whichever store the copies rule makes current for this device.
    return (m_devMode.dmFields & DM_COLLATE) ? m_devMode.dmCopies : m_copies;
}

bool PrintSettings::GetCollate() const
{
    // Either store counts; after StoreCopies, at most one of them is set.
    return (m_flags & PD_COLLATE) != 0 || m_devMode.dmCollate != 0;
}

void PrintSettings::StoreCopies(int copies, bool collate)
{
    if (m_devMode.dmFields & DM_COLLATE) {
        m_devMode.dmCopies = short(copies);
        m_devMode.dmCollate = collate ? 1 : 0;
        m_copies = 1;
        m_flags &= ~PD_COLLATE;
    } else {
        m_devMode.dmCopies = 1;
        m_devMode.dmCollate = 0;
        m_copies = copies;
        m_flags = collate ? (m_flags | PD_COLLATE) : (m_flags & ~PD_COLLATE);
    }
}

std::vector<int> PrintSettings::PrintOrder(const std::vector<int>& pages) const
{
    // For pages {1, 2} and m_copies 3 on a device without DM_COLLATE: collated, outer 3 gives 1 2
    // 1 2 1 2; uncollated, inner 3 gives 1 1 1 2 2 2. A collating device gives 1 2 and leaves the
    // copies to the device.
    int outer = 1;
    int inner = 1;
    if (!(m_devMode.dmFields & DM_COLLATE)) {
        if (m_flags & PD_COLLATE)
            outer = m_copies;
        else
            inner = m_copies;
    }
    std::vector<int> order;
    for (int copy = 0; copy < outer; ++copy)
        for (int page : pages)
            order.insert(order.end(), std::size_t(std::max(inner, 0)), page);
    return order;
}

void PrintSettings::RefreshWindow()
{
    m_dialog->RefreshGeometry();
    m_dialog->UpdatePageDisplay();
}

int PrintSettings::Print()
{
    // Result 1 covers any way the range dialog closes without being accepted.
    DlgPrintStart start(*this, m_dialog);
    if (start.exec() != QDialog::Accepted)
        return 1;

    // The progress window closes before the job ends.
    PrintJob job(*this);
    AbortDialogHolder abort;
    PrinterDC* dc = job.GetPrinterDC();
    // A progress window that cannot open ends the print as a failure before any document starts.
    if (!abort.Open(dc, m_dialog, job.GetDocumentName(), m_devNames.device))
        return 2;

    // The order comes from the range the start dialog collected, so copies the run makes itself
    // appear as repeated page numbers.
    const std::vector<int> order = PrintOrder(start.GetPageList());
    // Keeps the stored records at one uncollated copy for a non-collating device, because the
    // order already carries the copies.
    if (!(m_devMode.dmFields & DM_COLLATE)) {
        m_devMode.dmCopies = 1;
        m_devMode.dmCollate = 0;
    }
    const int result = PrintPages(*dc, job, abort, order);
    // The progress window closes before any write-failure message appears.
    abort.Close();
    // A file that could not be made or written is a failure the user must hear of: the job's
    // other failures end it as quietly as a cancel.
    if (dc->OutputFailed())
        ShowPrintError(m_dialog, FormatText(LoadPrintString(IDS_WRITE_FAILED), dc->GetOutputPath(),
                                            dc->GetFailureReason()));
    return result;
}

// Any document call that reports failure throws, and the single catch turns it into result 2.
// After a failure the document is left as the PrinterDC holds it, without EndDoc.
int PrintSettings::PrintPages(PrinterDC& dc, PrintJob& job, AbortDialogHolder& abort, const std::vector<int>& order)
{
    VnPrintPage* page = GetPage();
    PrintPageInfo& info = job.GetInfo();
    try {
        if (dc.StartDoc(job.GetDocumentName(), m_dialog) <= 0)
            throw std::runtime_error("error StartDoc");
        for (int number : order) {
            // PrintPageInfo counts pages from 0, so page number 3 becomes current page 2.
            info.SetCurrentPage(number - 1);
            // The progress text is rebuilt for each page from the loaded string and the page's
            // number.
            abort.SetProgress(FormatText(LoadPrintString(IDS_PRINTING_PAGE), number));
            if (dc.StartPage() <= 0)
                throw std::runtime_error("error StartPage");
            // The page is drawn with preview 0 on the DC that StartDoc opened.
            page->Draw(dc.GetDC(), &info, 0);
            if (dc.EndPage() <= 0)
                throw std::runtime_error("error EndPage");
        }
        // EndDoc fails only below 0, whereas the other calls also fail at 0.
        if (dc.EndDoc() < 0)
            throw std::runtime_error("error EndDoc");
    } catch (const std::runtime_error&) {
        return 2;
    }
    return 0;
}

int PrintSettings::PrinterSetup()
{
    DEVMODE devMode = m_devMode;
    DEVNAMES devNames = m_devNames;
    // The page sees copies of the records. A result of 1 cancels, and 0 means the page ran its own
    // dialog, so its copies are taken. Any other value, such as PrintPageNothing's -1, hands over
    // to the window's printer dialog.
    const int result = GetPage()->PrinterSetup(&devMode, &devNames);
    if (result == 1)
        return 1;
    int answer = 0;
    if (result == 0) {
        m_devMode = devMode;
        m_devNames = devNames;
    } else {
        answer = RunPrinterDialog();
    }
    // The window refreshes after either path, even when the window's own dialog was cancelled.
    RefreshWindow();
    return answer;
}

int PrintSettings::RunPrinterDialog()
{
    std::unique_ptr<PrinterDC> dc = CreatePrinterDC();
    // When the stored queue no longer exists, the default's records serve only to open the dialog;
    // m_devMode changes only if the dialog is accepted.
    if (!dc) {
        // The chosen queue is gone: the dialog starts from the default one.
        DEVMODE devMode;
        DEVNAMES devNames;
        GetDefaultDevice(devMode, devNames);
        dc = PrinterDC::Create(devMode, devNames);
        // With no default device either, the command ends as a cancel.
        if (!dc)
            return 1;
    }
    QPrinter& printer = dc->GetPrinter();
    // The dialog opens with the copies and collation from whichever store the device uses.
    printer.setCopyCount(GetCopies());
    printer.setCollateCopies(GetCollate());
    // Declared first: the dialog's file views hold its provider.
    const FileIconsOfQtDialogs fileIcons;
    QPrintDialog dialog(&printer, m_dialog);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted)
        return 1;
    // The records are rebuilt from the printer after acceptance, so a different queue or the PDF
    // output chosen in the dialog takes effect. StoreCopies then files the copies by that device's
    // collation.
    m_devMode = DevModeOf(printer);
    m_devNames = DevNamesOf(printer);
    StoreCopies(printer.copyCount(), printer.collateCopies());
    return 0;
}

int PrintSettings::PageSetup()
{
    DEVMODE devMode = m_devMode;
    DEVNAMES devNames = m_devNames;
    // The page gets copies of the four margins along with the records, so it can change nothing
    // unless it returns 0.
    int margins[4] = {m_margins[0], m_margins[1], m_margins[2], m_margins[3]};
    const int result = GetPage()->PageSetup(&devMode, &devNames, &margins[0], &margins[1], &margins[2], &margins[3]);
    if (result == 1)
        return 1;
    int answer = 0;
    if (result == 0) {
        // Margins from the page are checked against the device it chose before anything is stored.
        // A refusal keeps everything and returns 1 without a refresh.
        if (!AcceptMargins(margins, devMode, devNames))
            return 1;
        m_devMode = devMode;
        m_devNames = devNames;
        std::copy(std::begin(margins), std::end(margins), std::begin(m_margins));
    } else {
        answer = RunPageSetupDialog();
    }
    RefreshWindow();
    return answer;
}

int PrintSettings::RunPageSetupDialog()
{
    std::unique_ptr<PrinterDC> dc = CreatePrinterDC();
    // With no device for the stored records the dialog ends as a cancel; unlike the printer
    // dialog, there is no fallback to the default.
    if (!dc)
        return 1;
    QPrinter& printer = dc->GetPrinter();
    // The dialog shows the margins in the window's unit; one never set shows 0.
    const QPageLayout::Unit unit =
        m_dialog->GetPreview()->GetInfo().GetUnit() == 1 ? QPageLayout::Inch : QPageLayout::Millimeter;
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(unit);
    // Full-page mode lets the margins go below the device's minimum, because the window's margins
    // belong to the page.
    layout.setMode(QPageLayout::FullPageMode);
    // Stored hundredths become the unit: 2000 shows as 20.00 mm, and an unset -1 is clamped to 0.
    layout.setMargins(QMarginsF(std::max(m_margins[0], 0) / 100.0, std::max(m_margins[1], 0) / 100.0,
                                std::max(m_margins[2], 0) / 100.0, std::max(m_margins[3], 0) / 100.0));
    printer.setPageLayout(layout);
    QPageSetupDialog dialog(&printer, m_dialog);
    if (dialog.exec() != QDialog::Accepted)
        return 1;
    // The margins are read back in the same unit and rounded to hundredths, so 12.7 mm becomes
    // 1270.
    const QMarginsF chosen = printer.pageLayout().margins(unit);
    const int margins[4] = {int(std::lround(chosen.left() * 100)), int(std::lround(chosen.top() * 100)),
                            int(std::lround(chosen.right() * 100)), int(std::lround(chosen.bottom() * 100))};
    const DEVMODE devMode = DevModeOf(printer);
    const DEVNAMES devNames = DevNamesOf(printer);
    // A refusal leaves both the margins and the records untouched.
    if (!AcceptMargins(margins, devMode, devNames))
        return 1;
    std::copy(std::begin(margins), std::end(margins), std::begin(m_margins));
    m_devMode = devMode;
    m_devNames = devNames;
    return 0;
}

bool PrintSettings::AcceptMargins(const int margins[4], const DEVMODE& devMode, const DEVNAMES& devNames)
{
    const std::unique_ptr<PrinterDC> dc = PrinterDC::Create(devMode, devNames);
    // Without a device to measure, the margins are accepted unchecked.
    if (!dc)
        return true;
    PrintPageInfo info;
    info.SetUnit(unsigned(m_dialog->GetPreview()->GetInfo().GetUnit()));
    // Measures the device's paper with the candidate margins, in the window's unit.
    info.SetDevice(dc->GetDeviceCaps(), margins[0], margins[1], margins[2], margins[3]);
    // Both printable spans must stay positive: a physical width of 4000 with left and right
    // margins of 2000 each leaves 0, so the margins are refused.
    if (info.GetPhysicalWidth() - info.GetMarginLeft() - info.GetMarginRight() > 0
        && info.GetPhysicalHeight() - info.GetMarginTop() - info.GetMarginBottom() > 0)
        return true;
    ShowPrintError(m_dialog, LoadPrintString(IDS_NO_PRINTABLE_AREA));
    return false;
}

}  // namespace vnPrint

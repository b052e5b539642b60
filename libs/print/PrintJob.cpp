/*
 * Opens a printer DC from the settings and prepares the settings' page on it, using the preview's
 * unit and the stored margins. It then publishes the page count as the settings' maximum page, and
 * the destructor ends the page's drawing.
 */
#include "libs/print/PrintJob.h"

#include "libs/print/DlgPrint.h"
#include "libs/print/PrintResources.h"
#include "libs/print/PrintSettings.h"
#include "libs/print/PrinterDC.h"
#include "libs/print/WndPreview.h"

namespace vnPrint {

namespace {

constexpr unsigned int IDS_NO_TITLE = 102;

}  // namespace

PrintJob::PrintJob(PrintSettings& settings) : m_settings(settings), m_dc(settings.CreatePrinterDC())
{
    Prepare();
}

PrintJob::~PrintJob()
{
    m_settings.GetPage()->EndDraw(0);
}

void PrintJob::Prepare()
{
    m_documentName.clear();
    // SetUnit has to come before SetDevice, which converts the margins with this unit.
    m_info.SetUnit(unsigned(m_settings.GetDialog()->GetPreview()->GetInfo().GetUnit()));
    m_info.SetTitle(LoadPrintString(IDS_NO_TITLE));
    const DeviceCaps caps = m_dc ? m_dc->GetDeviceCaps() : DeviceCaps{};
    m_info.SetDevice(caps, m_settings.GetMargin(0), m_settings.GetMargin(1), m_settings.GetMargin(2),
                     m_settings.GetMargin(3));
    m_info.SetOffsets(caps[PHYSICALOFFSETX], caps[PHYSICALOFFSETY]);
    m_settings.GetPage()->Prepare(m_dc ? m_dc->GetDC() : &m_noDevice, &m_info, 0);
    m_documentName = m_info.GetTitle();
    m_settings.SetMaxPage(m_info.GetPageCount());
}

}  // namespace vnPrint

/*
 * Builds the print window from a tool bar on top and a preview filling the rest, and turns the
 * tool bar's command ids into printing, setup, paging, orientation and zoom. The settings hold the
 * device mode and margins; after a change, RefreshGeometry gives the preview's page information
 * fresh capabilities and margins, and UpdatePageDisplay rewrites the page box and button states.
 * Commands arrive through OnCommand, and OnUpdateCmdUI answers enable and check states.
 */
#include "libs/print/DlgPrint.h"

#include "libs/print/PrintResources.h"
#include "libs/print/PrinterDC.h"
#include "libs/print/ToolBarPrint.h"
#include "libs/print/WndPreview.h"
#include "core/base/TextConv.h"

#include <QLineEdit>
#include <QMetaObject>

#include <exception>

namespace vnPrint {

DlgPrint::DlgPrint(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                         | Qt::WindowCloseButtonHint),
      m_settings(this)
{
    setWindowModality(Qt::WindowModal);
    setSizeGripEnabled(false);
    const auto texts = PrintResources().LoadDialog(IDD);
    setWindowTitle(texts ? texts->caption : QString());
    OnInitDialog();
}

void DlgPrint::OnInitDialog()
{
    setWindowIcon(PrintResources().LoadIcon(IDI_PRINT));
    InitToolBar();
    m_preview = new WndPreview(this);
    connect(m_preview, &WndPreview::PageCountChanged, this, &DlgPrint::UpdatePageDisplay);
    // The device must be chosen before RefreshGeometry below reads its capabilities and margins.
    m_settings.SetDefaultDevice();
    setWindowTitle(LoadPrintString(IDS_CAPTION));
    // Layout needs both children, so resize events before this point skip it.
    m_initialised = true;
    Layout();
    RefreshGeometry();
    UpdatePageDisplay();
}

void DlgPrint::InitToolBar()
{
    m_toolBar = new ToolBarPrint(this, this);
    if (EdPageBtn* pageBox = m_toolBar->GetPageBox())
        connect(pageBox, &EdPageBtn::FocusLost, this, &DlgPrint::ApplyPageBox);
}

void DlgPrint::Layout()
{
    const int height = m_toolBar->sizeHint().height();
    m_toolBar->setGeometry(0, 0, width(), height);
    // The preview takes what is left below the tool bar, clamped to zero height when the window is
    // shorter than the bar.
    m_preview->setGeometry(0, height, width(), std::max(0, this->height() - height));
}

void DlgPrint::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_initialised)
        Layout();
}

DlgPrint::~DlgPrint()
{
    // The children go after this object: their focus and page-count news must not reach it.
    disconnect(m_preview, nullptr, this, nullptr);
    if (EdPageBtn* pageBox = m_toolBar->GetPageBox())
        disconnect(pageBox, nullptr, this, nullptr);
}

void DlgPrint::ShowOverOwner()
{
    // Each showing starts again at the first page and tells the page it is shown before the
    // geometry is refreshed.
    m_preview->GetInfo().SetCurrentPage(0);
    m_preview->GetPage()->OnShow();
    RefreshGeometry();
    UpdatePageDisplay();
    show();
    // The owner's whole window rectangle, frame included (known once shown).
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->window()->frameGeometry();
        // The dialog's own frame decoration is subtracted so its outer frame matches the owner's:
        // owner frame 1000x800, own frame 1016x839 around a 1000x800 client, gives a client of
        // 984x761.
        resize(frame.size() - (frameGeometry().size() - size()));
        move(frame.topLeft());
    }
    raise();
    activateWindow();
}

void DlgPrint::reject()
{
    m_preview->GetPage()->OnClose();
    QDialog::reject();
}

void DlgPrint::RefreshGeometry()
{
    // Without a printer DC the capabilities are all zero, meaning no device; the DC is released
    // when this call returns.
    const std::unique_ptr<PrinterDC> dc = m_settings.CreatePrinterDC();
    m_preview->GetInfo().SetDevice(dc ? dc->GetDeviceCaps() : DeviceCaps{}, m_settings.GetMargin(0),
                                   m_settings.GetMargin(1), m_settings.GetMargin(2), m_settings.GetMargin(3));
    m_preview->SetLayoutNeeded();
}

void DlgPrint::UpdatePageDisplay()
{
    PrintPageInfo& info = m_preview->GetInfo();
    if (EdPageBtn* pageBox = m_toolBar->GetPageBox()) {
        const int count = info.GetPageCount();
        pageBox->GetEdit()->setText(
            count > 0 ? QStringLiteral("%1 / %2").arg(info.GetCurrentPage() + 1).arg(count) : QString());
    }
    m_toolBar->UpdateButtons();
}

bool DlgPrint::HasCommandHandler(unsigned int id) const
{
    // Relies on the command ids running without gaps from ID_PRINT to ID_CLOSE.
    return id >= ID_PRINT && id <= ID_CLOSE;
}

bool DlgPrint::OnCommand(unsigned int id)
{
    if (!HasCommandHandler(id))
        return false;
    // No exception leaves a command: a page that fails leaves the window as it is.
    try {
        RunCommand(id);
    } catch (const std::exception& e) {
        qWarning("The print window's command %u failed: %s", id, e.what());
    }
    return true;
}

void DlgPrint::RunCommand(unsigned int id)
{
    PrintPageInfo& info = m_preview->GetInfo();
    switch (id) {
    case ID_PRINT: {
        DEVMODE devMode = m_settings.GetDevMode();
        DEVNAMES devNames = m_settings.GetDevNames();
        // The page's Print hook goes first: a result of 0 or 1 ends the command, any other falls
        // through to the settings' Print.
        const int hook = m_preview->GetPage()->Print(&devMode, &devNames);
        if (hook == 0 || hook == 1)
            return;
        // Only a result of 1 refreshes the geometry and the page display.
        if (m_settings.Print() == 1) {
            RefreshGeometry();
            UpdatePageDisplay();
        }
        return;
    }
    case ID_PRINTER_SETUP:
        if (m_settings.PrinterSetup() == 1) {
            RefreshGeometry();
            UpdatePageDisplay();
        }
        return;
    case ID_PAGE_SETUP:
        if (m_settings.PageSetup() == 1) {
            RefreshGeometry();
            UpdatePageDisplay();
        }
        return;
    case ID_FIRST_PAGE:
        GoToPage(0);
        return;
    case ID_PREVIOUS_PAGE:
        // The long long arithmetic keeps the step from overflowing int before GoToPage clamps it.
        GoToPage(info.GetCurrentPage() - 1LL);
        return;
    case ID_PAGE_BOX:
        ApplyPageBox();
        return;
    case ID_NEXT_PAGE:
        GoToPage(info.GetCurrentPage() + 1LL);
        return;
    case ID_LAST_PAGE:
        // With no pages this asks for -1, which GoToPage clamps to 0.
        GoToPage(info.GetPageCount() - 1LL);
        return;
    case ID_PORTRAIT:
        SetOrientation(DMORIENT_PORTRAIT);
        return;
    case ID_LANDSCAPE:
        SetOrientation(DMORIENT_LANDSCAPE);
        return;
    case ID_WHOLE_PAGE:
        SetZoom(WndPreview::WholePageMode);
        return;
    case ID_PAGE_WIDTH:
        SetZoom(WndPreview::PageWidthMode);
        return;
    case ID_CLOSE:
        // Queued, so the window closes after the command has returned rather than during it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    default:
        return;
    }
}

bool DlgPrint::OnUpdateCmdUI(CCmdUI& ui)
{
    const DEVMODE& devMode = m_settings.GetDevMode();
    // Neither orientation is checked when the device mode declares no orientation field.
    const bool hasOrientation = (devMode.dmFields & DM_ORIENTATION) != 0;
    switch (ui.m_nID) {
    case ID_FIRST_PAGE:
    case ID_PREVIOUS_PAGE:
    case ID_PAGE_BOX:
    case ID_NEXT_PAGE:
    case ID_LAST_PAGE:
        ui.Enable(m_preview->GetInfo().GetPageCount() > 0);
        return true;
    case ID_PORTRAIT:
        ui.SetCheck(hasOrientation && devMode.dmOrientation == DMORIENT_PORTRAIT);
        return true;
    case ID_LANDSCAPE:
        ui.SetCheck(hasOrientation && devMode.dmOrientation == DMORIENT_LANDSCAPE);
        return true;
    case ID_WHOLE_PAGE:
        ui.SetCheck(m_preview->GetPreviewMode() == WndPreview::WholePageMode);
        return true;
    case ID_PAGE_WIDTH:
        ui.SetCheck(m_preview->GetPreviewMode() == WndPreview::PageWidthMode);
        return true;
    default:
        return false;
    }
}

void DlgPrint::GoToPage(long long index)
{
    PrintPageInfo& info = m_preview->GetInfo();
    // Clamps into [0, count-1]; the lower clamp runs last, so with no pages the index becomes 0,
    // and a request of 7 with 5 pages gives 4.
    if (index >= info.GetPageCount())
        index = info.GetPageCount() - 1LL;
    if (index < 0)
        index = 0;
    info.SetCurrentPage(int(index));
    UpdatePageDisplay();
    RefreshGeometry();
}

void DlgPrint::ApplyPageBox()
{
    // The box's number is one-based, hence the minus one; any result out of range is clamped by
    // GoToPage.
    if (EdPageBtn* pageBox = m_toolBar->GetPageBox())
        GoToPage(ParseCInt(pageBox->GetEdit()->text()) - 1LL);
}

void DlgPrint::SetOrientation(short orientation)
{
    DEVMODE& devMode = m_settings.GetDevMode();
    // A device mode without an orientation field is left unchanged, yet the geometry is still
    // refreshed.
    if (devMode.dmFields & DM_ORIENTATION)
        devMode.dmOrientation = orientation;
    RefreshGeometry();
    UpdatePageDisplay();
}

void DlgPrint::SetZoom(int mode)
{
    m_preview->SetPreviewMode(mode);
    // Whole-page mode hides the vertical scroll bar; page-width mode always shows it and gives the
    // preview keyboard focus.
    if (mode == WndPreview::WholePageMode) {
        m_preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        m_preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_preview->setFocus(Qt::OtherFocusReason);
    }
    RefreshGeometry();
    UpdatePageDisplay();
}

}  // namespace vnPrint

/*
 * Implements the host's print-window handle over a DlgPrint held by a QPointer, so each call first
 * checks that the dialog still exists. Orientation and preview-mode setters change nothing
 * directly: they queue the dialog's matching command, which runs after the events already waiting.
 * Margins, page and unit are set at once on the dialog's settings or preview, and the getters read
 * the same objects back.
 */
#include "libs/print/VnPrintWndImpl.h"

#include "libs/print/DlgPrint.h"
#include "libs/print/WndPreview.h"

#include <QApplication>
#include <QMetaObject>

namespace vnPrint {

std::unique_ptr<VnPrintWndImpl> VnPrintWndImpl::Create(QWidget* parent)
{
    // qobject_cast fails under a plain QCoreApplication or with no application at all, and widgets
    // cannot be built then.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    return std::unique_ptr<VnPrintWndImpl>(new VnPrintWndImpl(new DlgPrint(parent)));
}

VnPrintWndImpl::VnPrintWndImpl(DlgPrint* dialog) : m_dialog(dialog) {}

VnPrintWndImpl::~VnPrintWndImpl()
{
    // If the owner already destroyed the dialog, the QPointer is null, and deleting null does
    // nothing.
    delete m_dialog.data();
}

DlgPrint* VnPrintWndImpl::GetDialog() const
{
    return m_dialog;
}

void VnPrintWndImpl::Show()
{
    if (m_dialog)
        m_dialog->ShowOverOwner();
}

int VnPrintWndImpl::PostCommand(unsigned int id)
{
    if (m_dialog) {
        DlgPrint* dialog = m_dialog;
        // The dialog is the invocation's context, so Qt drops the queued call if the dialog is
        // destroyed before it runs.
        QMetaObject::invokeMethod(dialog, [dialog, id] { dialog->OnCommand(id); }, Qt::QueuedConnection);
    }
    // Answers 1 whether or not the dialog still exists.
    return 1;
}

int VnPrintWndImpl::SetOrientation(int orientation)
{
    if (orientation == DMORIENT_PORTRAIT)
        return PostCommand(DlgPrint::ID_PORTRAIT);
    if (orientation == DMORIENT_LANDSCAPE)
        return PostCommand(DlgPrint::ID_LANDSCAPE);
    return 0;
}

int VnPrintWndImpl::GetOrientation()
{
    if (!m_dialog)
        return 0;
    const DEVMODE& devMode = m_dialog->GetSettings().GetDevMode();
    // The orientation counts only when the DEVMODE marks its orientation field as valid; otherwise
    // the answer is 0, the same as for an unknown value.
    return (devMode.dmFields & DM_ORIENTATION) ? devMode.dmOrientation : 0;
}

int VnPrintWndImpl::SetPreviewMode(int mode)
{
    if (mode == WndPreview::PageWidthMode)
        return PostCommand(DlgPrint::ID_PAGE_WIDTH);
    if (mode == WndPreview::WholePageMode)
        return PostCommand(DlgPrint::ID_WHOLE_PAGE);
    return 0;
}

int VnPrintWndImpl::GetPreviewMode()
{
    return m_dialog ? m_dialog->GetPreview()->GetPreviewMode() : 0;
}

int VnPrintWndImpl::SetMargins(int left, int top, int right, int bottom)
{
    if (!m_dialog)
        return 1;
    PrintSettings& settings = m_dialog->GetSettings();
    const int wanted[4] = {left, top, right, bottom};
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        // A negative value leaves that margin alone. For example, SetMargins(-1, 10, -1, -1)
        // changes only index 1, the top, and only if it was not already 10.
        if (wanted[i] >= 0 && wanted[i] != settings.GetMargin(i)) {
            settings.SetMargin(i, wanted[i]);
            changed = true;
        }
    }
    // Geometry is refreshed once, and only when at least one margin changed.
    if (changed)
        m_dialog->RefreshGeometry();
    return 1;
}

int VnPrintWndImpl::GetMargin(int index) const
{
    return m_dialog ? m_dialog->GetSettings().GetMargin(index) : 0;
}

int VnPrintWndImpl::SetPage(VnPrintPage* page)
{
    if (m_dialog)
        m_dialog->GetPreview()->SetPage(page);
    return 1;
}

VnPrintPage* VnPrintWndImpl::GetPage()
{
    return m_dialog ? m_dialog->GetPreview()->GetPage() : nullptr;
}

VnPrintPage* VnPrintWndImpl::GetPage() const
{
    return m_dialog ? m_dialog->GetPreview()->GetPage() : nullptr;
}

int VnPrintWndImpl::SetUnit(int unit)
{
    return m_dialog ? m_dialog->GetPreview()->GetInfo().SetUnit(unsigned(unit)) : 0;
}

int VnPrintWndImpl::GetUnit()
{
    return m_dialog ? m_dialog->GetPreview()->GetInfo().GetUnit() : 0;
}

}  // namespace vnPrint

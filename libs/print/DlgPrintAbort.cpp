/*
 * Shows a cancel box while a printer DC prints. A process-wide registry, under a mutex, maps each
 * DC to its dialog so that PrintAbortProc can find it. AbortDialogHolder::Open registers the pair
 * and installs the procedure; Close hides the dialog and unregisters it. The procedure pumps
 * events, so a click on Cancel can land, then aborts when the dialog reports it.
 */
#include "libs/print/DlgPrintAbort.h"

#include "libs/print/PrintResources.h"
#include "libs/print/PrinterDC.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>
#include <mutex>

namespace vnPrint {

namespace {

constexpr int IDCANCEL = 2;

struct AbortRegistry {
    std::mutex lock;
    std::map<PrinterDC*, DlgPrintAbort*> dialogs;
};

AbortRegistry& Registry()
{
    // A function-local static, built on first use and shared by every holder.
    static AbortRegistry registry;
    return registry;
}

}  // namespace

DlgPrintAbort::DlgPrintAbort(QWidget* owner) : QDialog(owner)
{
    const auto texts = PrintResources().LoadDialog(IDD);
    setWindowTitle(texts ? texts->caption : QString());
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    // The labels are made in the order device, document, progress, which is also their
    // top-to-bottom order in the layout.
    for (QLabel** label : {&m_device, &m_document, &m_progress}) {
        *label = new QLabel(this);
        (*label)->setAlignment(Qt::AlignCenter);
        layout->addWidget(*label);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(texts ? texts->ControlText(IDCANCEL) : QString(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgPrintAbort::reject);
    setMinimumWidth(300);
}

QLabel* DlgPrintAbort::GetText(int id) const
{
    switch (id) {
    case IDC_DEVICE:
        return m_device;
    case IDC_DOCUMENT:
        return m_document;
    case IDC_PROGRESS:
        return m_progress;
    default:
        return nullptr;
    }
}

void DlgPrintAbort::showEvent(QShowEvent* event)
{
    // Each showing clears an earlier cancel, so a dialog shown again does not abort the next job.
    m_cancel = 0;
    QDialog::showEvent(event);
}

void DlgPrintAbort::reject()
{
    // Records the cancel and only hides, so the dialog stays alive for PrintAbortProc to read.
    m_cancel = 1;
    hide();
}

bool AbortDialogHolder::Open(PrinterDC* dc, QWidget* owner, const QString& documentName, const QString& deviceName)
{
    if (!dc)
        return false;
    auto dialog = std::make_unique<DlgPrintAbort>(owner);
    {
        AbortRegistry& registry = Registry();
        std::lock_guard lock(registry.lock);
        // A DC that is already registered is refused; the new dialog then dies with its
        // unique_ptr, and no procedure is installed.
        if (!registry.dialogs.emplace(dc, dialog.get()).second)
            return false;
    }
    m_dc = dc;
    m_dialog = std::move(dialog);
    dc->SetAbortProc(&PrintAbortProc);
    m_dialog->GetText(DlgPrintAbort::IDC_DOCUMENT)->setText(documentName);
    m_dialog->GetText(DlgPrintAbort::IDC_DEVICE)->setText(deviceName);
    m_dialog->GetText(DlgPrintAbort::IDC_PROGRESS)->clear();
    m_dialog->adjustSize();
    if (owner)
        m_dialog->move(owner->geometry().center() - m_dialog->rect().center());
    m_dialog->show();
    return true;
}

void AbortDialogHolder::SetProgress(const QString& text)
{
    if (m_dialog)
        m_dialog->GetText(DlgPrintAbort::IDC_PROGRESS)->setText(text);
}

void AbortDialogHolder::Close()
{
    // Close on a holder never opened, or already closed, does nothing.
    if (!m_dialog)
        return;
    m_dialog->hide();
    m_dialog.reset();
    AbortRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    registry.dialogs.erase(m_dc);
    m_dc = nullptr;
}

bool PrintAbortProc(PrinterDC* dc, int)
{
    QCoreApplication::processEvents();
    AbortRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    const auto it = registry.dialogs.find(dc);
    if (it != registry.dialogs.end() && it->second->IsCancelled()) {
        // The document is aborted and false returned; a DC without a registered dialog keeps
        // printing.
        dc->AbortDoc();
        return false;
    }
    return true;
}

}  // namespace vnPrint

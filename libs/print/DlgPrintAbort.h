#pragma once

// The progress window of a running job with its Cancel button, the process-wide registry of the
// jobs' printer DCs and their progress windows, and the abort procedure that the DCs call between
// pages.

#include <QDialog>

#include <memory>

class QLabel;

namespace vnPrint {

class PrinterDC;

class DlgPrintAbort : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 511;
    static constexpr int IDC_DEVICE = 811;
    static constexpr int IDC_DOCUMENT = 819;
    static constexpr int IDC_PROGRESS = 820;

    // Modeless, over `owner`, which takes no input while it shows.
    explicit DlgPrintAbort(QWidget* owner);

    bool IsCancelled() const { return m_cancel != 0; }
    QLabel* GetText(int id) const;

protected:
    void showEvent(QShowEvent* event) override;
    // Cancel (and Esc): the job ends at its next page.
    void reject() override;

private:
    int m_cancel = 0;
    QLabel* m_device;
    QLabel* m_document;
    QLabel* m_progress;
};

// The abort dialog of one job, registered under its printer DC for the job's life.
class AbortDialogHolder {
public:
    AbortDialogHolder() = default;
    ~AbortDialogHolder() { Close(); }

    AbortDialogHolder(const AbortDialogHolder&) = delete;
    AbortDialogHolder& operator=(const AbortDialogHolder&) = delete;

    // Creates, registers and shows the dialog and gives the DC the abort procedure; false (and
    // nothing shown) when the DC is null or already registered.
    bool Open(PrinterDC* dc, QWidget* owner, const QString& documentName, const QString& deviceName);
    void SetProgress(const QString& text);
    // Hides and destroys the dialog and removes the DC from the registry.
    void Close();

private:
    PrinterDC* m_dc = nullptr;
    std::unique_ptr<DlgPrintAbort> m_dialog;
};

// Dispatches every waiting event, then answers false (and aborts the document) when the DC's
// abort dialog was cancelled, else true.
bool PrintAbortProc(PrinterDC* dc, int error);

}  // namespace vnPrint

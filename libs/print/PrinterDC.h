#pragma once

// A printer device context: a QPrinter made from the window's device records, not in full-page
// mode (its origin is the printable area's corner), with the capabilities its pages read and the
// document calls of a print job.
//
// The PDF output's document goes to a temporary file beside the chosen file, which replaces the
// chosen file only when EndDoc finds every write done: a print that cannot start, fails part-way or
// is aborted leaves an existing file as it was.

#include "libs/print/DeviceCaps.h"

#include "VnPrint.h"
#include "platform/draw/CDC.h"

#include <QPainter>

#include <memory>

class QPdfWriter;
class QPrinter;
class QWidget;

namespace vnPrint {

class PdfFile;

class PrinterDC {
public:
    // Called between pages while a job spools; false ends the job (it has called AbortDoc).
    using AbortProc = bool (*)(PrinterDC* dc, int error);

    // Null when the device is not there (a print queue that was removed).
    static std::unique_ptr<PrinterDC> Create(const DEVMODE& devMode, const DEVNAMES& devNames);
    ~PrinterDC();

    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;

    DeviceCaps GetDeviceCaps() const;
    QPrinter& GetPrinter() { return *m_printer; }

    // The DC the page draws on: until StartDoc it only measures text; from StartDoc to EndDoc or
    // AbortDoc it draws on the printer.
    CDC* GetDC() { return m_draw ? m_draw.get() : &m_measure; }

    void SetAbortProc(AbortProc proc) { m_abortProc = proc; }

    // Results as the spooler's: above 0 done, 0 or below failed. The PDF output without a file
    // asks for one (a file dialog owned by `dialogParent`); a refusal fails the start.
    int StartDoc(const QString& documentName, QWidget* dialogParent);
    int StartPage();
    // Runs the abort procedure: a job it ends fails here, as does one whose PDF file stopped taking
    // the pages.
    int EndPage();
    int EndDoc();
    // Discards the document (the PDF output's chosen file stays as it was). Every later call of the
    // job fails.
    int AbortDoc();

    // The PDF output's file could not be made or written: its path and the system's reason.
    bool OutputFailed() const { return m_outputFailed; }
    QString GetOutputPath() const;
    const QString& GetFailureReason() const { return m_failureReason; }

private:
    explicit PrinterDC(std::unique_ptr<QPrinter> printer);

    bool IsPdf() const;
    bool BeginPdf(const QString& documentName);
    // Records the PDF output's failure once; the first reason is the one the user sees.
    void FailOutput(const QString& reason);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PdfFile> m_pdfFile;
    std::unique_ptr<QPdfWriter> m_pdfWriter;
    bool m_outputFailed = false;
    QString m_failureReason;
    CDC m_measure;
    QPainter m_painter;
    std::unique_ptr<CDC> m_draw;
    AbortProc m_abortProc = nullptr;
    int m_pagesStarted = 0;
    bool m_aborted = false;
};

// The device records of a printer (after the user chose in a dialog, or the default printer).
// Copies and collation go to DEVMODE only for a device that collates (DM_COLLATE).
DEVMODE DevModeOf(const QPrinter& printer);
DEVNAMES DevNamesOf(const QPrinter& printer);
// Fills a printer with the records' paper, orientation and, for a device that collates, copies.
void ApplyDevMode(QPrinter& printer, const DEVMODE& devMode);
// The records of the default print queue, or of the PDF output when the machine has none.
void GetDefaultDevice(DEVMODE& devMode, DEVNAMES& devNames);

}  // namespace vnPrint

#pragma once

// One print job or page-count measurement: the printer DC made from the settings, the page
// prepared for it and the document's name. Ending the job ends the page's drawing.

#include "libs/print/PrintPageInfo.h"

#include "platform/draw/CDC.h"

#include <QString>

#include <memory>

namespace vnPrint {

class PrintSettings;
class PrinterDC;

class PrintJob {
public:
    // Makes the printer DC and prepares the page (preview 0).
    explicit PrintJob(PrintSettings& settings);
    ~PrintJob();

    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Null when the device is not there; the page was then prepared on a DC that draws nothing.
    PrinterDC* GetPrinterDC() const { return m_dc.get(); }
    PrintPageInfo& GetInfo() { return m_info; }
    const QString& GetDocumentName() const { return m_documentName; }

private:
    void Prepare();

    PrintSettings& m_settings;
    std::unique_ptr<PrinterDC> m_dc;
    CDC m_noDevice;
    QString m_documentName;
    PrintPageInfo m_info;
};

}  // namespace vnPrint

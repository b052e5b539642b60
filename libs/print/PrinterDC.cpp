/*
 * Wraps a QPrinter, built from the window's DEVMODE and DEVNAMES records, as a device context with
 * spooler-style document calls and measured capabilities. Create picks a named queue or, for an
 * empty device name, the PDF output. ApplyDevMode carries paper, orientation and collated copies
 * over, and DevModeOf and DevNamesOf convert back after a dialog. A job runs StartDoc, then
 * StartPage and EndPage for each page, then EndDoc or AbortDoc; m_draw exists only in between. For
 * PDF, a QPdfWriter writes through PdfFile, whose failures end the job and are recorded once for
 * the caller.
 */
#include "libs/print/PrinterDC.h"

#include "core/io/SaveFile.h"
#include "platform/widgets/FileDialog.h"

#include <QFileDialog>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace vnPrint {

namespace {

// A raster printer: what the pages may ask of it beyond its sizes. The values no Qt printer
// reports are fixed here.
constexpr int DT_RASPRINTER = 2;
constexpr int DriverVersion = 0x0400;
constexpr int CP_RECTANGLE = 1;
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_BIGFONT = 0x0400;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_STRETCHDIB = 0x2000;
constexpr int AllCurves = 0x01FF;    // circles, pies, chords, ellipses, wide, styled, interiors, round rectangles
constexpr int AllLines = 0x00FE;     // polylines, markers, wide, styled, interiors
constexpr int AllPolygons = 0x00FF;  // polygons, rectangles, winding, scanlines, wide, styled, interiors
constexpr int ScalableText = 0x2FF0; // any rotation, scaling, italic, underline, strike-out, raster fonts

// dmPaperSize is taken as a Qt page size id. Custom uses the records' tenths of a millimetre, so
// 2100 by 2970 becomes 210 by 297 mm.
QPageSize PaperOf(const DEVMODE& devMode)
{
    const auto id = QPageSize::PageSizeId(devMode.dmPaperSize);
    if (id != QPageSize::Custom)
        return QPageSize(id);
    return QPageSize(QSizeF(devMode.dmPaperWidth / 10.0, devMode.dmPaperLength / 10.0), QPageSize::Millimeter);
}

}  // namespace

// The PDF writer's device: every write is checked, and the temporary file beside the target
// replaces the target only on Commit after all of them succeeded.
class PdfFile : public QIODevice {
public:
    explicit PdfFile(const QString& path) : m_file(path) {}

    // False when the temporary file cannot be made.
    bool Begin() { return m_file.Open() && open(QIODevice::WriteOnly); }
    bool Commit()
    {
        close();
        // A failed write means Commit is never reached, so the target stays as it was.
        return !m_failed && m_file.Commit();
    }
    bool Failed() const { return m_failed; }
    QString Reason() const { return m_file.ErrorString(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Reports the whole size or -1. One failed write sets m_failed for good, so Commit refuses
    // even if later writes succeed, and EndPage stops the job at the next page.
    qint64 writeData(const char* data, qint64 size) override
    {
        if (!m_file.Write(data, size)) {
            m_failed = true;
            return -1;
        }
        return size;
    }

private:
    CheckedSaveFile m_file;
    bool m_failed = false;
};

PrinterDC::PrinterDC(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

PrinterDC::~PrinterDC()
{
    // A document that was started and never ended is discarded, as a spooler drops it.
    if (m_draw)
        AbortDoc();
}

std::unique_ptr<PrinterDC> PrinterDC::Create(const DEVMODE& devMode, const DEVNAMES& devNames)
{
    // An empty device name means the PDF output. Its file name comes from the records' output
    // field and may be empty until StartDoc asks; a named queue that no longer exists gives null.
    std::unique_ptr<QPrinter> printer;
    if (devNames.device.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(devNames.output);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(devNames.device);
        if (info.isNull())
            return nullptr;
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    // Both branches get the records' paper, orientation and copies in the same way.
    ApplyDevMode(*printer, devMode);
    return std::unique_ptr<PrinterDC>(new PrinterDC(std::move(printer)));
}

void ApplyDevMode(QPrinter& printer, const DEVMODE& devMode)
{
    // The paper changes only when the field is flagged and the result is valid; otherwise the
    // printer keeps its own.
    if (devMode.dmFields & DM_PAPERSIZE) {
        const QPageSize paper = PaperOf(devMode);
        if (paper.isValid())
            printer.setPageSize(paper);
    }
    if (devMode.dmFields & DM_ORIENTATION)
        printer.setPageOrientation(devMode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    // The printable area is what the device can print; the window's margins are the page's.
    const QPageLayout layout = printer.pageLayout();
    // Margins set to the device minimum make pageRect the printable area, which GetDeviceCaps
    // reports as HORZRES, VERTRES and the physical offsets.
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    printer.setFullPage(false);
    // A device without DM_COLLATE is set to one copy, because PrintSettings repeats the pages
    // itself.
    if (devMode.dmFields & DM_COLLATE) {
        printer.setCopyCount(std::max<int>(1, devMode.dmCopies));
        printer.setCollateCopies(devMode.dmCollate != 0);
    } else {
        printer.setCopyCount(1);
    }
}

DEVMODE DevModeOf(const QPrinter& printer)
{
    DEVMODE devMode;
    // Whether the printer makes copies itself decides DM_COLLATE, and so where PrintSettings keeps
    // the count.
    const bool collates = printer.supportsMultipleCopies();
    devMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | (collates ? DM_COLLATE : 0);
    devMode.dmOrientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const QPageSize paper = printer.pageLayout().pageSize();
    devMode.dmPaperSize = paper.id();
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    // Tenths of a millimetre: 210 mm becomes 2100.
    devMode.dmPaperWidth = int(std::lround(mm.width() * 10));
    devMode.dmPaperLength = int(std::lround(mm.height() * 10));
    // The count is clamped to 1..9999 to fit the short field; a non-collating device records 1.
    devMode.dmCopies = short(collates ? std::clamp(printer.copyCount(), 1, 9999) : 1);
    devMode.dmCollate = short(collates && printer.collateCopies() ? 1 : 0);
    return devMode;
}

DEVNAMES DevNamesOf(const QPrinter& printer)
{
    // The PDF output leaves device and driver empty and puts the file name in the third field,
    // which Create reads back as the output file. A queue puts its location there instead.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return DEVNAMES{QString(), QString(), printer.outputFileName()};
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    return DEVNAMES{printer.printerName(), info.makeAndModel(), info.location()};
}

void GetDefaultDevice(DEVMODE& devMode, DEVNAMES& devNames)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    std::unique_ptr<QPrinter> printer;
    // With no default queue the PDF output gets no file name, so StartDoc will ask for one.
    if (info.isNull()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    devMode = DevModeOf(*printer);
    devNames = DevNamesOf(*printer);
}

DeviceCaps PrinterDC::GetDeviceCaps() const
{
    // Value-initialised, so any index not set below reads 0.
    DeviceCaps caps{};
    const int dpi = m_printer->resolution();
    const QRect paper = m_printer->paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = m_printer->pageRect(QPrinter::DevicePixel).toRect();
    caps[DRIVERVERSION] = DriverVersion;
    caps[TECHNOLOGY] = DT_RASPRINTER;
    caps[HORZSIZE] = m_printer->widthMM();
    caps[VERTSIZE] = m_printer->heightMM();
    // The resolution fields take the printable area and the physical fields the whole paper, both
    // in device pixels. The offsets are the printable area's corner on the paper.
    caps[HORZRES] = printable.width();
    caps[VERTRES] = printable.height();
    caps[LOGPIXELSX] = dpi;
    caps[LOGPIXELSY] = dpi;
    caps[BITSPIXEL] = 24;
    caps[PLANES] = 1;
    caps[NUMBRUSHES] = -1;
    caps[NUMPENS] = -1;
    caps[NUMFONTS] = 0;
    caps[NUMCOLORS] = -1;
    caps[ASPECTX] = dpi;
    caps[ASPECTY] = dpi;
    // At 600 dpi the square root of 2 times 600 is 848.53, which rounds to 849.
    caps[ASPECTXY] = int(std::lround(std::sqrt(2.0) * dpi));
    caps[CLIPCAPS] = CP_RECTANGLE;
    caps[PHYSICALWIDTH] = paper.width();
    caps[PHYSICALHEIGHT] = paper.height();
    caps[PHYSICALOFFSETX] = printable.left();
    caps[PHYSICALOFFSETY] = printable.top();
    caps[RASTERCAPS] = RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB;
    caps[CURVECAPS] = AllCurves;
    caps[LINECAPS] = AllLines;
    caps[POLYGONALCAPS] = AllPolygons;
    caps[TEXTCAPS] = ScalableText;
    return caps;
}

int PrinterDC::StartDoc(const QString& documentName, QWidget* dialogParent)
{
    // A document already open, or a job that was aborted, cannot start again.
    if (m_painter.isActive() || m_aborted)
        return -1;
    // A PDF output without a file asks for one, proposing the document name plus .pdf. A cancelled
    // or empty choice fails the start.
    if (IsPdf() && m_printer->outputFileName().isEmpty()) {
        FileDialog files(dialogParent, QString(), documentName + QStringLiteral(".pdf"));
        files->setNameFilter(QStringLiteral("PDF (*.pdf)"));
        files->setAcceptMode(QFileDialog::AcceptSave);
        const QString file = files->exec() == QDialog::Accepted ? files->selectedFiles().value(0) : QString();
        if (file.isEmpty())
            return -1;
        m_printer->setOutputFileName(file);
    }
    m_printer->setDocName(documentName);
    // PDF goes through BeginPdf's own writer; any other output paints on the printer directly.
    if (IsPdf() ? !BeginPdf(documentName) : !m_painter.begin(m_printer.get()))
        return -1;
    // m_draw marks the open document; GetDC returns it instead of the measuring DC until EndDoc or
    // AbortDoc.
    m_draw = std::make_unique<CDC>(&m_painter);
    // The counter restarts for each document, so the first StartPage adds no sheet.
    m_pagesStarted = 0;
    return 1;
}

int PrinterDC::StartPage()
{
    if (!m_draw)
        return -1;
    // The document starts on its first page; every further page is a new sheet.
    if (m_pagesStarted > 0 && !(m_pdfWriter ? m_pdfWriter->newPage() : m_printer->newPage()))
        return -1;
    // A page is counted only after its sheet succeeded: three pages call newPage twice, before
    // pages 2 and 3.
    ++m_pagesStarted;
    return 1;
}

int PrinterDC::EndPage()
{
    if (!m_draw)
        return -1;
    // The abort procedure is asked with error 0 once per page, after the page is drawn.
    if (m_abortProc && !m_abortProc(this, 0))
        return -1;
    // A file that stopped taking the pages ends the job here rather than after the last page.
    if (m_pdfFile && m_pdfFile->Failed()) {
        FailOutput(m_pdfFile->Reason());
        return -1;
    }
    return 1;
}

int PrinterDC::EndDoc()
{
    if (!m_draw)
        return -1;
    // The drawing DC is dropped before the painter ends, so GetDC falls back to measuring.
    m_draw.reset();
    const bool ended = m_painter.end();
    // For a queue, the result is just whether the painter ended.
    if (!m_pdfFile)
        return ended ? 1 : -1;
    // A PDF counts as saved only when the painter ended and Commit found every write done;
    // otherwise the reason is recorded unless one already was.
    const bool saved = ended && m_pdfFile->Commit();
    if (!saved)
        FailOutput(m_pdfFile->Reason());
    // The writer is released before the file it writes into.
    m_pdfWriter.reset();
    m_pdfFile.reset();
    return saved ? 1 : -1;
}

int PrinterDC::AbortDoc()
{
    if (!m_draw)
        return -1;
    m_draw.reset();
    // m_aborted makes any later StartDoc fail, so an aborted job cannot restart.
    m_aborted = true;
    // Only the direct printer path is aborted, because the PDF path never began painting on the
    // printer.
    if (!m_pdfWriter)
        m_printer->abort();
    m_painter.end();
    // The temporary file goes; the chosen file is not touched.
    m_pdfWriter.reset();
    m_pdfFile.reset();
    return 1;
}

bool PrinterDC::IsPdf() const
{
    return m_printer->outputFormat() == QPrinter::PdfFormat;
}

bool PrinterDC::BeginPdf(const QString& documentName)
{
    // The PdfFile targets the chosen file name; Begin makes its temporary file.
    auto file = std::make_unique<PdfFile>(m_printer->outputFileName());
    if (!file->Begin()) {
        FailOutput(file->Reason());
        return false;
    }
    // The printer's own geometry, so that the pages draw as they measured.
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setResolution(m_printer->resolution());
    writer->setPageLayout(m_printer->pageLayout());
    writer->setTitle(documentName);
    writer->setCreator(m_printer->creator());
    // If the painter cannot start, both locals are destroyed, the writer before its file, and
    // Commit never runs.
    if (!m_painter.begin(writer.get()))
        return false;
    m_pdfFile = std::move(file);
    m_pdfWriter = std::move(writer);
    return true;
}

void PrinterDC::FailOutput(const QString& reason)
{
    // Later failures keep the first reason, which is the one the user is shown.
    if (m_outputFailed)
        return;
    m_outputFailed = true;
    m_failureReason = reason;
}

QString PrinterDC::GetOutputPath() const
{
    // Empty for a queue, which has no file to name.
    return IsPdf() ? m_printer->outputFileName() : QString();
}

}  // namespace vnPrint

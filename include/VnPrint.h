#pragma once

// Print window library: a ready-made print window with a preview of one page at a time, printer
// setup, page setup, page navigation, orientation, two zoom modes and the print run. The library
// knows nothing about what is printed: the host hands the window a page object (VnPrintPage) that
// lays the document out and draws any page, on the preview and on the printer alike; the window
// describes the device and the page geometry to it through VnPrintPageInfo.
//
// Ownership: the window object belongs to the library (VnPrintDeletePrintWnd frees it); the page
// object belongs to the host, which keeps it alive while a window uses it; a page-information object
// is valid for one call. Everything runs on the thread that owns the host's widgets.
//
// The order of the virtual operations of the three interfaces is part of the contract between the
// library and its host: new operations go after the last one.
//
// Devices: a page draws on a CDC in device pixels. When printing, the origin is the corner of the
// printable area; in the preview the DC maps the whole physical page onto the preview's image, in
// the same printer units. Margins are in hundredths of the window's unit: hundredths of a
// millimetre (unit 0) or of an inch (unit 1).

#include <QString>

class CDC;
class QWidget;

// The printer's device mode as the window keeps it. dmFields tells which of the settings the device
// has; the window changes orientation only when DM_ORIENTATION is there and lets the device make
// copies and collate them only when DM_COLLATE is there.
inline constexpr unsigned int DM_ORIENTATION = 0x00000001;
inline constexpr unsigned int DM_PAPERSIZE = 0x00000002;
inline constexpr unsigned int DM_COPIES = 0x00000100;
inline constexpr unsigned int DM_COLLATE = 0x00008000;

inline constexpr short DMORIENT_PORTRAIT = 1;
inline constexpr short DMORIENT_LANDSCAPE = 2;

struct DEVMODE {
    unsigned int dmFields = 0;
    short dmOrientation = DMORIENT_PORTRAIT;
    // A QPageSize::PageSizeId; for QPageSize::Custom the paper is dmPaperWidth by dmPaperLength in
    // tenths of a millimetre (portrait).
    int dmPaperSize = 0;
    int dmPaperWidth = 0;
    int dmPaperLength = 0;
    short dmCopies = 1;
    short dmCollate = 0;  // 1 collate

    friend bool operator==(const DEVMODE&, const DEVMODE&) = default;
};

// The printer's names. An empty device is the PDF output, whose output is the file to write
// (empty: the job asks for one when it starts).
struct DEVNAMES {
    QString device;  // the print queue
    QString driver;  // the queue's make and model
    QString output;  // the queue's location; the file for the PDF output

    friend bool operator==(const DEVNAMES&, const DEVNAMES&) = default;
};

// What the window tells a page about the output device. Device capabilities are those of the
// printer (LOGPIXELS its resolution, PHYSICALWIDTH/HEIGHT the paper in device pixels,
// PHYSICALOFFSET the printable area's offset, HORZRES/VERTRES and HORZSIZE/VERTSIZE the printable
// area in pixels and millimetres), also in the preview.
class VnPrintPageInfo {
public:
    virtual ~VnPrintPageInfo() = default;

    virtual void SetTitle(const QString& title) = 0;
    virtual QString GetTitle() = 0;
    // The printable area's offset from the physical page corner in device pixels: PHYSICALOFFSETX/Y
    // when printing, 0 in the preview (where the DC's origin is the physical corner). A page that
    // draws in physical-page coordinates subtracts these.
    virtual int GetOffsetX() = 0;
    virtual int GetOffsetY() = 0;
    // The four margins in device pixels.
    virtual int GetMarginLeft() = 0;
    virtual int GetMarginTop() = 0;
    virtual int GetMarginRight() = 0;
    virtual int GetMarginBottom() = 0;
    // The 0-based page to draw.
    virtual void SetCurrentPage(int index) = 0;
    virtual int GetCurrentPage() = 0;
    virtual void SetPageCount(int count) = 0;
    virtual int GetPageCount() = 0;
    // Millimetres in device pixels: mm / 25.4 x LOGPIXELSX (horizontal non-zero) or LOGPIXELSY,
    // truncated toward zero.
    virtual int MmToPixels(double millimetres, int horizontal) = 0;
    // The font height (negative: a character height) of a size in tenths of a point on the device.
    virtual int PointsToHeight(int tenthsOfPoint) = 0;
    // 0 millimetres, 1 inches.
    virtual int GetUnit() = 0;

    virtual int GetDriverVersion() = 0;
    virtual int GetTechnology() = 0;
    virtual int GetHorzSize() = 0;
    virtual int GetVertSize() = 0;
    virtual int GetHorzRes() = 0;
    virtual int GetVertRes() = 0;
    virtual int GetLogPixelsX() = 0;
    virtual int GetLogPixelsY() = 0;
    virtual int GetBitsPixel() = 0;
    virtual int GetPlanes() = 0;
    virtual int GetNumBrushes() = 0;
    virtual int GetNumPens() = 0;
    virtual int GetNumFonts() = 0;
    virtual int GetNumColors() = 0;
    virtual int GetAspectX() = 0;
    virtual int GetAspectY() = 0;
    virtual int GetAspectXY() = 0;
    virtual int GetPDeviceSize() = 0;
    virtual int GetClipCaps() = 0;
    virtual int GetSizePalette() = 0;
    virtual int GetNumReserved() = 0;
    virtual int GetColorRes() = 0;
    virtual int GetPhysicalWidth() = 0;
    virtual int GetPhysicalHeight() = 0;
    virtual int GetPhysicalOffsetX() = 0;
    virtual int GetPhysicalOffsetY() = 0;
    virtual int GetVertRefresh() = 0;
    virtual int GetScalingFactorX() = 0;
    virtual int GetScalingFactorY() = 0;
    virtual int GetBltAlignment() = 0;
    virtual int GetShadeBlendCaps() = 0;
    virtual int GetRasterCaps() = 0;
    virtual int GetCurveCaps() = 0;
    virtual int GetLineCaps() = 0;
    virtual int GetPolygonalCaps() = 0;
    virtual int GetTextCaps() = 0;
};

// The host's document. `preview` is 1 on the preview, 0 when printing or measuring.
class VnPrintPage {
public:
    virtual ~VnPrintPage() = default;

    // The window is about to show.
    virtual void OnShow() = 0;
    // The user closed the window.
    virtual void OnClose() = 0;
    // Lays the document out for the device `info` describes; must set the page count with
    // info->SetPageCount and may set the title (the spooled document's name).
    virtual void Prepare(CDC* dc, VnPrintPageInfo* info, int preview) = 0;
    // Draws the page info->GetCurrentPage() names.
    virtual void Draw(CDC* dc, VnPrintPageInfo* info, int preview) = 0;
    // Releases what Prepare built.
    virtual void EndDraw(int preview) = 0;
    // The hooks get copies of the window's settings. Print: 0 the page printed by itself, 1
    // cancelled, other: the window runs its own print run (changes to the copies are not taken).
    virtual int Print(DEVMODE* devMode, DEVNAMES* devNames) = 0;
    // 0: the window adopts what the page leaves in the copies; 1 cancelled; other: the window shows
    // its own printer dialog.
    virtual int PrinterSetup(DEVMODE* devMode, DEVNAMES* devNames) = 0;
    // As PrinterSetup, with the margins in hundredths of the window's unit; other: the window's own
    // page-setup dialog.
    virtual int PageSetup(DEVMODE* devMode, DEVNAMES* devNames, int* left, int* top, int* right, int* bottom) = 0;
};

// The print window.
class VnPrintWnd {
public:
    virtual ~VnPrintWnd() = default;

    // Covers the owner's window, calls the page's OnShow and shows page 1; the owner takes no input
    // while the window shows.
    virtual void Show() = 0;
    // 1 portrait, 2 landscape: 1 and the change follows in the window's event order; else 0.
    virtual int SetOrientation(int orientation) = 0;
    // The printer's orientation; 0 when the device has none.
    virtual int GetOrientation() = 0;
    // 0 page width, 1 whole page: 1 and the change follows in the window's event order; else 0.
    virtual int SetPreviewMode(int mode) = 0;
    virtual int GetPreviewMode() = 0;
    // Hundredths of the unit; a negative value keeps that margin. Returns 1.
    virtual int SetMargins(int left, int top, int right, int bottom) = 0;
    // -1 while never set.
    virtual int GetMarginLeft() = 0;
    virtual int GetMarginTop() = 0;
    virtual int GetMarginRight() = 0;
    virtual int GetMarginBottom() = 0;
    // Null selects the window's own empty page. The window does not take ownership. Returns 1.
    virtual int SetPage(VnPrintPage* page) = 0;
    // Two slots, one answer: the current page object (the window's own when none was set).
    virtual VnPrintPage* GetPage() = 0;
    virtual VnPrintPage* GetPage() const = 0;
    // 0 millimetres, 1 inches: 1; else 0 and the unit stays.
    virtual int SetUnit(int unit) = 0;
    virtual int GetUnit() = 0;
};

// The library is built with hidden visibility; these three functions are all it exports.
#define VNPRINT_API __attribute__((visibility("default")))

// A hidden print window owned by `parent` (may be null); null when it cannot be made. Loads the
// library's satellite resources (beside the library, ".rdl") while none are loaded.
VNPRINT_API VnPrintWnd* VnPrintCreatePrintWnd(QWidget* parent);
// Null is ignored. The page is neither called nor deleted.
VNPRINT_API void VnPrintDeletePrintWnd(VnPrintWnd* window);
// The library's version text into `buffer` (capacity in UTF-16 units, the terminating zero
// included): 0, or -1 with the buffer untouched when it does not fit.
VNPRINT_API int VnPrintGetVersion(char16_t* buffer, int capacity);

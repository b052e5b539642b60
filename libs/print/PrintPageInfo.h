#pragma once

// The print window's description of a device for its pages: title, current page and page count,
// the printable area's offset, the margins (as set, in hundredths of the unit, and in device
// pixels derived from them) and a snapshot of the device's capabilities.

#include "libs/print/DeviceCaps.h"

#include "VnPrint.h"

namespace vnPrint {

class PrintPageInfo final : public VnPrintPageInfo {
public:
    void SetTitle(const QString& title) override { m_title = title; }
    QString GetTitle() override { return m_title; }
    int GetOffsetX() override { return m_offsetX; }
    int GetOffsetY() override { return m_offsetY; }
    int GetMarginLeft() override { return m_pixelMargins[0]; }
    int GetMarginTop() override { return m_pixelMargins[1]; }
    int GetMarginRight() override { return m_pixelMargins[2]; }
    int GetMarginBottom() override { return m_pixelMargins[3]; }
    void SetCurrentPage(int index) override { m_currentPage = index; }
    int GetCurrentPage() override { return m_currentPage; }
    void SetPageCount(int count) override { m_pageCount = count; }
    int GetPageCount() override { return m_pageCount; }
    int MmToPixels(double millimetres, int horizontal) override;
    int PointsToHeight(int tenthsOfPoint) override;
    int GetUnit() override { return m_unit; }

    int GetDriverVersion() override { return m_caps[DRIVERVERSION]; }
    int GetTechnology() override { return m_caps[TECHNOLOGY]; }
    int GetHorzSize() override { return m_caps[HORZSIZE]; }
    int GetVertSize() override { return m_caps[VERTSIZE]; }
    int GetHorzRes() override { return m_caps[HORZRES]; }
    int GetVertRes() override { return m_caps[VERTRES]; }
    int GetLogPixelsX() override { return m_caps[LOGPIXELSX]; }
    int GetLogPixelsY() override { return m_caps[LOGPIXELSY]; }
    int GetBitsPixel() override { return m_caps[BITSPIXEL]; }
    int GetPlanes() override { return m_caps[PLANES]; }
    int GetNumBrushes() override { return m_caps[NUMBRUSHES]; }
    int GetNumPens() override { return m_caps[NUMPENS]; }
    int GetNumFonts() override { return m_caps[NUMFONTS]; }
    int GetNumColors() override { return m_caps[NUMCOLORS]; }
    int GetAspectX() override { return m_caps[ASPECTX]; }
    int GetAspectY() override { return m_caps[ASPECTY]; }
    int GetAspectXY() override { return m_caps[ASPECTXY]; }
    int GetPDeviceSize() override { return m_caps[PDEVICESIZE]; }
    int GetClipCaps() override { return m_caps[CLIPCAPS]; }
    int GetSizePalette() override { return m_caps[SIZEPALETTE]; }
    int GetNumReserved() override { return m_caps[NUMRESERVED]; }
    int GetColorRes() override { return m_caps[COLORRES]; }
    int GetPhysicalWidth() override { return m_caps[PHYSICALWIDTH]; }
    int GetPhysicalHeight() override { return m_caps[PHYSICALHEIGHT]; }
    int GetPhysicalOffsetX() override { return m_caps[PHYSICALOFFSETX]; }
    int GetPhysicalOffsetY() override { return m_caps[PHYSICALOFFSETY]; }
    int GetVertRefresh() override { return m_caps[VREFRESH]; }
    int GetScalingFactorX() override { return m_caps[SCALINGFACTORX]; }
    int GetScalingFactorY() override { return m_caps[SCALINGFACTORY]; }
    int GetBltAlignment() override { return m_caps[BLTALIGNMENT]; }
    int GetShadeBlendCaps() override { return m_caps[SHADEBLENDCAPS]; }
    int GetRasterCaps() override { return m_caps[RASTERCAPS]; }
    int GetCurveCaps() override { return m_caps[CURVECAPS]; }
    int GetLineCaps() override { return m_caps[LINECAPS]; }
    int GetPolygonalCaps() override { return m_caps[POLYGONALCAPS]; }
    int GetTextCaps() override { return m_caps[TEXTCAPS]; }

    // The window's own: 0 millimetres, 1 inches; other values answer 0 and change nothing.
    int SetUnit(unsigned int unit);

    // Takes the device's capabilities and the margins in hundredths of the unit; the pixel
    // margins follow from both.
    void SetDevice(const DeviceCaps& caps, int left, int top, int right, int bottom);
    const DeviceCaps& GetDeviceCaps() const { return m_caps; }
    void SetOffsets(int x, int y);

private:
    QString m_title;
    int m_currentPage = 0;
    int m_pageCount = 1;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_pixelMargins[4]{};  // left, top, right, bottom
    int m_margins[4]{};
    int m_unit = 0;
    DeviceCaps m_caps{};
};

// Windows' MulDiv: a * b / c in 64 bits, rounded half away from zero; -1 when c is 0 or the
// result does not fit.
int MulDiv(int a, int b, int c);

}  // namespace vnPrint

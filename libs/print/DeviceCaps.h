#pragma once

// The device capabilities the print window snapshots for its pages, in the order of the page
// information's getters, followed by COLORMGMTCAPS, which has no getter.

#include <array>

namespace vnPrint {

enum DeviceCap : int {
    DRIVERVERSION,
    TECHNOLOGY,
    HORZSIZE,  // printable width in millimetres
    VERTSIZE,
    HORZRES,  // printable width in device pixels
    VERTRES,
    LOGPIXELSX,  // device pixels per inch
    LOGPIXELSY,
    BITSPIXEL,
    PLANES,
    NUMBRUSHES,
    NUMPENS,
    NUMFONTS,
    NUMCOLORS,
    ASPECTX,
    ASPECTY,
    ASPECTXY,
    PDEVICESIZE,
    CLIPCAPS,
    SIZEPALETTE,
    NUMRESERVED,
    COLORRES,
    PHYSICALWIDTH,  // the paper in device pixels
    PHYSICALHEIGHT,
    PHYSICALOFFSETX,  // the printable area's corner on the paper, device pixels
    PHYSICALOFFSETY,
    VREFRESH,
    SCALINGFACTORX,
    SCALINGFACTORY,
    BLTALIGNMENT,
    SHADEBLENDCAPS,
    RASTERCAPS,
    CURVECAPS,
    LINECAPS,
    POLYGONALCAPS,
    TEXTCAPS,
    COLORMGMTCAPS,
    DeviceCapCount
};

// All 0: no device.
using DeviceCaps = std::array<int, DeviceCapCount>;

}  // namespace vnPrint

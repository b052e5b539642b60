/*
 * Converts lengths for a printer page into device pixels from the stored device capabilities:
 * margins given in hundredths of the unit, millimetres and tenths of a point. It uses an integer
 * MulDiv that rounds like the Windows call.
 */
#include "libs/print/PrintPageInfo.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace vnPrint {

namespace {

// Truncates toward zero; values beyond int (a damaged margin, NaN) end at its limits or 0.
int TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

}  // namespace

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The 64-bit product cannot overflow, and a negative divisor is folded into the product so
    // that half is added away from zero: 30000 / 720 is 41.67 and gives 42, and -30000 gives -42.
    std::int64_t product = std::int64_t(a) * b;
    std::int64_t divisor = c;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const std::int64_t half = divisor / 2;
    const std::int64_t result = (product >= 0 ? product + half : product - half) / divisor;
    if (result > INT_MAX || result < -INT_MAX)
        return -1;
    return int(result);
}

int PrintPageInfo::MmToPixels(double millimetres, int horizontal)
{
    const int dpi = horizontal ? m_caps[LOGPIXELSX] : m_caps[LOGPIXELSY];
    return TruncToInt(millimetres / 25.4 * dpi);
}

int PrintPageInfo::PointsToHeight(int tenthsOfPoint)
{
    // Example: 120 tenths (12 points) at 300 dpi gives -50.
    return -MulDiv(m_caps[LOGPIXELSY], tenthsOfPoint, 720);
}

int PrintPageInfo::SetUnit(unsigned int unit)
{
    if (unit > 1)
        return 0;
    m_unit = int(unit);
    return 1;
}

void PrintPageInfo::SetOffsets(int x, int y)
{
    m_offsetX = x;
    m_offsetY = y;
}

void PrintPageInfo::SetDevice(const DeviceCaps& caps, int left, int top, int right, int bottom)
{
    m_caps = caps;
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
    // Inches: LOGPIXELS x hundredths / 100; millimetres: the same / 25.4.
    const double perUnit = m_unit == 1 ? 1.0 : 25.4;
    for (int i = 0; i < 4; ++i) {
        const int dpi = (i % 2 == 0) ? m_caps[LOGPIXELSX] : m_caps[LOGPIXELSY];
        // Example: 50 hundredths of an inch at 600 dpi gives 300 pixels.
        m_pixelMargins[i] = TruncToInt(double(dpi) * m_margins[i] / 100.0 / perUnit);
    }
}

}  // namespace vnPrint

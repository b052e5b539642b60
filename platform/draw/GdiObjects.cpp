/*
 * Holds the out-of-line members of the font, region and bitmap wrappers. Regions hold a QRegion,
 * and the region operations report its kind through KindOf, which classifies by emptiness and
 * rectangle count. The region builders accept swapped edges by swapping them. They turn half-open
 * edges into inclusive QRect corners through ToQRect. Bitmap creation checks the size limits
 * before allocating, and on failure leaves a null image so IsNull reports no surface.
 */
#include "platform/draw/GdiObjects.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>

bool CFont::CreateFontIndirect(const LOGFONTW& font)
{
    m_font = font;
    // Keeping at most LF_FACESIZE - 1 units means a description read back never holds a longer
    // face name.
    m_font->lfFaceName.truncate(LF_FACESIZE - 1);
    return true;
}

bool CFont::GetLogFont(LOGFONTW* out) const
{
    // A font without a description, or a null out, answers false and writes nothing.
    if (!m_font || !out)
        return false;
    *out = *m_font;
    return true;
}

namespace {

QRect ToQRect(int left, int top, int right, int bottom)
{
    // Half-open edges become inclusive corners: (0, 0, 10, 5) gives corners (0, 0) and (9, 4),
    // which is 10x5 pixels.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
}

// The tallest polygon of which QRegion makes a region: of a taller one it makes an empty region
// (and loses a block of its memory on the way).
constexpr int kTallestPolygonRegion = 100000;

int KindOf(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

bool CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // A zero width or height gives an empty region, yet the call still succeeds.
    m_region = (right > left && bottom > top) ? QRegion(ToQRect(left, top, right, bottom)) : QRegion();
    return true;
}

bool CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    m_region = (right > left && bottom > top)
                   ? QRegion(ToQRect(left, top, right, bottom), QRegion::Ellipse)
                   : QRegion();
    return true;
}

bool CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                              int ellipseHeight)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (right <= left || bottom <= top) {
        m_region = QRegion();
        return true;
    }
    QPainterPath path;
    // addRoundedRect takes radii, so the ellipse sizes are halved: a 20x10 ellipse gives radii 10
    // and 5.
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), ellipseWidth / 2.0,
                        ellipseHeight / 2.0);
    const QRect box = ToQRect(left, top, right, bottom);
    if (box.height() <= kTallestPolygonRegion) {
        // Intersecting with box trims the fill polygon back to the pixels of the half-open
        // rectangle.
        m_region = QRegion(path.toFillPolygon().toPolygon()) & QRegion(box);
        return true;
    }
    // Taller: the rounded ends as bands of their own, the straight sides between them as a
    // rectangle that overlaps both.
    const int band = std::min(std::abs(ellipseHeight / 2) + 2, kTallestPolygonRegion);
    const auto end = [&](int y) {
        QPainterPath cut;
        cut.addRect(QRectF(left, y, right - left, band));
        return QRegion(path.intersected(cut).toFillPolygon().toPolygon());
    };
    // The middle rectangle is pulled in by band - 1 at the top and the bottom, so it overlaps each
    // end band by one row and leaves no gap.
    m_region = (end(top) | QRegion(box.adjusted(0, band - 1, 0, 1 - band)) | end(bottom - band)) & QRegion(box);
    return true;
}

int CRgn::OffsetRgn(int dx, int dy)
{
    m_region.translate(dx, dy);
    return KindOf(m_region);
}

int CRgn::CombineRgn(const CRgn& a, const CRgn& b, int mode)
{
    switch (mode) {
    case RGN_AND:
        m_region = a.m_region & b.m_region;
        break;
    case RGN_OR:
        m_region = a.m_region | b.m_region;
        break;
    case RGN_XOR:
        m_region = a.m_region ^ b.m_region;
        break;
    case RGN_DIFF:
        m_region = a.m_region - b.m_region;
        break;
    case RGN_COPY:
        m_region = a.m_region;
        break;
    default:
        // An unknown mode leaves the region unchanged.
        return RGN_ERROR;
    }
    return KindOf(m_region);
}

int CRgn::GetRgnBox(RECT* box) const
{
    if (box) {
        const QRect r = m_region.boundingRect();
        *box = m_region.isEmpty() ? RECT{} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    return KindOf(m_region);
}

int CRgn::GetKind() const
{
    return KindOf(m_region);
}

namespace {

bool FitsBitmapLimits(int width, int height)
{
    // Sides are checked first, then the product is compared in 64 bits. 16384 x 8192 equals
    // MaxPixels and passes; 16384 x 8193 fails.
    return width > 0 && height > 0 && width <= CBitmap::MaxSide && height <= CBitmap::MaxSide
           && (long long)width * height <= CBitmap::MaxPixels;
}

} // namespace

bool CBitmap::CreateCompatibleBitmap(const CDC*, int width, int height)
{
    if (!FitsBitmapLimits(width, height)) {
        m_image = QImage();
        return false;
    }
    m_image = QImage(width, height, QImage::Format_RGB32);
    // The image can still be null when the allocation itself fails.
    if (m_image.isNull())
        return false;
    // Compatible bitmaps start black; Create32 surfaces start fully transparent.
    m_image.fill(Qt::black);
    return true;
}

bool CBitmap::Create32(int width, int height)
{
    if (!FitsBitmapLimits(width, height)) {
        m_image = QImage();
        return false;
    }
    m_image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (m_image.isNull())
        return false;
    m_image.fill(Qt::transparent);
    return true;
}

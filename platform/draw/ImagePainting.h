#pragma once

// What the polylines drawn straight into a painter's image share: whether the painter and pen
// let them paint the pixels QPainter would, the clip in device pixels, and Qt's blending.

#include <QRegion>
#include <QtGlobal>

class QImage;
class QPainter;
class QPen;

namespace imagepainting {

// Whether a pen may draw dashes: only the one-pixel drawer steps the stroker's dash pattern.
enum class PenDashes { Refused, Allowed };

// The image the painter draws on, when pixels blended into it straight stay QPainter's: an image
// of 32-bit RGB or premultiplied ARGB, by the raster engine, at no scale, translated at most,
// anti-aliased, opaque source-over, with an opaque non-cosmetic pen of a solid brush with flat
// caps, its line solid (or, dashes allowed, any line but none); else null.
QImage* PaintedImage(const QPainter& painter, const QPen& pen,
                     PenDashes dashes = PenDashes::Refused);

// The painter's clip in device pixels within its image (the whole image when it does not clip).
QRegion DeviceClip(QPainter& painter, const QImage& image);

// Each byte of x times a / 255 (a from 0 to 255), rounded as Qt's span blending rounds.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u);
    x &= 0xff00ff00u;
    return x | t;
}

// An opaque colour blended over a pixel with coverage c (1 to 254), as Qt's solid spans do.
inline quint32 BlendOpaque(quint32 color, quint32 c, quint32 pixel)
{
    return ByteMul(color, c) + ByteMul(pixel, 255 - c);
}

} // namespace imagepainting

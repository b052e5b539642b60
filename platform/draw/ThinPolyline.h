#pragma once

// One-pixel anti-aliased polylines without QPainter's per-pixel spans.
//
// QPainter draws a one-pixel pen with its cosmetic stroker, which hands every pixel of every
// segment to the blending code as a span of its own. A channel plot goes up and down each pixel
// column (entry, top, bottom, exit), so most of a column is painted twice. DrawThinPolyline paints
// the pixels the stroker paints, with its fixed-point stepping, its dash pattern and Qt's
// blending, straight into the painter's image, and paints the inside of each column's run of
// vertical segments once.

class QPainter;
class QPen;
class QPointF;

// Draws the open polyline through count points with the painter's transform, clip and pen as
// QPainter::drawPolyline does, straight into the painter's image. Answers false and draws
// nothing when the pixels could differ: another device or image format, a transform other than a
// translation, another composition mode or opacity, anti-aliasing off, a pen that draws no line
// or is not opaque, of a solid brush, non-cosmetic, one pixel wide with flat caps, dashes whose
// entries or offset are not whole pixels or that repeat over more than 256 pixels, a clip of more
// than one rectangle, or a point that is not on a pixel centre of the image, or fewer than two
// distinct points. The caller then draws through QPainter.
bool DrawThinPolyline(QPainter& painter, const QPen& pen, const QPointF* points, int count);

#pragma once

// Wide anti-aliased polylines without Qt's general path filler.
//
// QPainter strokes a pen wider than one pixel by outlining the polyline and filling the outline
// with its anti-aliasing rasteriser, whose time grows far faster than the pixels it paints when
// many strokes overlap (a channel plot drawn up and down every pixel column). DrawWidePolyline
// makes the same outline as Qt's stroker (flat ends, bevel joins) and accumulates it cell by cell
// with the same integer arithmetic as Qt's rasteriser, so the pixels are the ones that
// QPainter::drawPolyline paints, at the cost of the pixels and the outline's cells.

class QPainter;
class QPen;
class QPointF;

// Draws the open polyline through count points with the painter's transform, clip and pen as
// QPainter::drawPolyline does, straight into the painter's image. Answers false and draws
// nothing when the pixels could differ: another device or image format, a transform other than a
// translation, another composition mode or opacity, anti-aliasing off, a pen that is not solid,
// opaque, non-cosmetic, wider than one pixel with flat caps and bevel joins, a polyline that
// closes on itself or has fewer than two distinct points, or points beyond the rasteriser's
// coordinate range. The caller then draws through QPainter.
bool DrawWidePolyline(QPainter& painter, const QPen& pen, const QPointF* points, int count);

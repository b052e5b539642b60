/*
 * Decides whether a painter's target image may be written pixel by pixel while the result stays
 * QPainter's own, and gives the clip such writes must keep to. PaintedImage checks device, engine,
 * format, transform, hints and pen in turn and answers null at the first mismatch; DeviceClip then
 * bounds the writes.
 */
#include "platform/draw/ImagePainting.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

namespace imagepainting {

QImage* PaintedImage(const QPainter& painter, const QPen& pen, PenDashes dashes)
{
    QPaintDevice* device = painter.device();
    const QPaintEngine* engine = painter.paintEngine();
    if (device == nullptr || device->devType() != QInternal::Image || engine == nullptr
        || engine->type() != QPaintEngine::Raster)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32
        && image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (image->devicePixelRatio() != 1.0 || painter.viewTransformEnabled()
        || painter.worldTransform().type() > QTransform::TxTranslate)
        return nullptr;
    if (!painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    // A solid line always passes; with dashes allowed, any style but NoPen passes, custom dash
    // patterns included.
    const bool line = pen.style() == Qt::SolidLine
                      || (dashes == PenDashes::Allowed && pen.style() != Qt::NoPen);
    const bool allowed = line && pen.brush().style() == Qt::SolidPattern
                         && pen.color().alpha() == 255 && !pen.isCosmetic()
                         && pen.capStyle() == Qt::FlatCap;
    return allowed ? image : nullptr;
}

QRegion DeviceClip(QPainter& painter, const QImage& image)
{
    QRegion clip(image.rect());
    if (painter.hasClipping()) {
        const QTransform world = painter.worldTransform();
        // clipRegion answers in logical coordinates, so with the world transform cleared (no view
        // transform, as PaintedImage requires) it answers device pixels; the transform is put back
        // afterwards.
        painter.setWorldTransform(QTransform());
        clip &= painter.clipRegion();
        painter.setWorldTransform(world);
    }
    return clip;
}

} // namespace imagepainting

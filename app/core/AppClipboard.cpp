/*
 * Copies a region of a bitmap to the clipboard as an image, or a byte string to it as text. Both
 * functions turn away a missing window or source, and both stop when Qt offers no clipboard.
 */
#include "app/core/AppClipboard.h"

#include "core/base/TextConv.h"
#include "platform/draw/GdiObjects.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

bool CopyBitmapToClipboard(QWidget* window, const CBitmap* bitmap, int x, int y, int width, int height)
{
    if (window == nullptr || bitmap == nullptr)
        return false;
    const QImage& source = bitmap->GetImage();
    if (source.isNull())
        return false;
    // A zero size means the bitmap's own size, measured from the origin and not from (x, y). For
    // example, width 0 on a 640-pixel bitmap with x 100 copies 640 columns, and the last 100 of
    // them fall outside the source.
    if (width == 0)
        width = source.width();
    if (height == 0)
        height = source.height();
    if (width < 0 || height < 0)
        return false;
    QImage copy(width, height, QImage::Format_RGB32);
    if (copy.isNull())
        return false;
    // drawImage paints only where the source rectangle overlaps the bitmap, so this fill leaves
    // the rest black instead of undefined.
    copy.fill(Qt::black);
    {
        QPainter painter(&copy);
        painter.drawImage(0, 0, source, x, y, width, height);
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setImage(copy);
    return true;
}

bool CopyTextToClipboard(const char* bytes, std::size_t length, QWidget* window)
{
    if (window == nullptr || bytes == nullptr)
        return false;
    // The bytes are converted from the ANSI code page first, so that an empty conversion of
    // non-empty input can be told apart from an intentionally empty copy.
    const QString text = MultiByteToWString(QByteArray(bytes, qsizetype(length)), CP_ACP);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // No bytes put an empty text there (a copy without a selection); bytes that convert to nothing
    // do not.
    if ((length > 0 && text.isEmpty()) || clipboard == nullptr)
        return false;
    clipboard->setText(text);
    return true;
}

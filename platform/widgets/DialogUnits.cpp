/*
 * Example: with an average character width of 7 and a height of 16, (8, 14) becomes 8*7/4=14 by
 * 14*16/8=28 pixels. Integer division truncates.
 */
#include "platform/widgets/DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>

QSize DialogUnits(const QWidget& widget, int x, int y)
{
    const QFontMetrics metrics(widget.font());
    return QSize(x * metrics.averageCharWidth() / 4, y * metrics.height() / 8);
}

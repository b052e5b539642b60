/*
 * Stores the mark as a boolean dynamic property of the window. A window never marked reads false,
 * because an unset property gives an invalid QVariant.
 */
#include "platform/widgets/CancelledByClose.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr char CancelledByCloseProperty[] = "vgCancelledByClose";

}  // namespace

void SetCancelledByClose(QWidget& window)
{
    window.setProperty(CancelledByCloseProperty, true);
}

bool IsCancelledByClose(const QWidget& window)
{
    return window.property(CancelledByCloseProperty).toBool();
}

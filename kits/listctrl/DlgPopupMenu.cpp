#include "kits/listctrl/DlgPopupMenu.h"

#include <QCloseEvent>

DlgPopupMenu::DlgPopupMenu(QWidget* parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
{
}

QPoint DlgPopupMenu::PlaceAtAnchor(const QSize& size, int anchorX, int anchorY, int anchorKind)
{
    int x = anchorX;
    int y = anchorY;
    switch (anchorKind) {
    case 1: case 4: case 7:
        x -= size.width() / 2;
        break;
    case 2: case 5: case 8:
        x -= size.width();
        break;
    default:
        break;
    }
    switch (anchorKind) {
    case 3: case 4: case 5:
        y -= size.height() / 2;
        break;
    case 6: case 7: case 8:
        y -= size.height();
        break;
    default:
        break;
    }
    return QPoint(x, y);
}

bool DlgPopupMenu::CommitOnDeactivate() const
{
    return false;
}

bool DlgPopupMenu::OnInitDialog()
{
    const QSize size(width() + shadowDepth, height() + shadowDepth);
    move(PlaceAtAnchor(size, anchorX, anchorY, anchorKind));
    return true;
}

void DlgPopupMenu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_initialized) {
        m_initialized = true;
        // A pop-up window gives none of its controls the focus by itself: without one, typed
        // keys would reach only the pop-up.
        if (OnInitDialog() && !focusWidget())
            focusNextChild();
    }
}

void DlgPopupMenu::closeEvent(QCloseEvent* event)
{
    // Closed from outside (a press outside the pop-up): as the pop-up decides.
    if (isVisible() && CommitOnDeactivate()) {
        event->ignore();
        accept();
        return;
    }
    QDialog::closeEvent(event);
}

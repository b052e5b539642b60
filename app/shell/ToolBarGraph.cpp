/*
 * Keeps the main tool bar fixed in place and builds split buttons on it, each showing the action
 * that last ran.
 */
#include "app/shell/ToolBarGraph.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

ToolBarGraph::ToolBarGraph(const QString& title, QWidget* parent) : QToolBar(title, parent)
{
    setMovable(false);
    // The handle stays off whatever a restored workspace asks for.
    connect(this, &QToolBar::movableChanged, this, [this](bool movable) {
        if (movable)
            setMovable(false);
    });
}

ToolBarGraph::~ToolBarGraph() = default;

QToolButton* ToolBarGraph::InsertSplitButton(QAction* before, const QList<QAction*>& items)
{
    auto* button = new QToolButton(this);
    auto* menu = new QMenu(button);
    menu->addActions(items);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    if (!items.isEmpty())
        button->setDefaultAction(items.first());
    for (QAction* item : items)
        connect(item, &QAction::triggered, button, [button, item] { button->setDefaultAction(item); });
    insertWidget(before, button);
    return button;
}

void ToolBarGraph::mousePressEvent(QMouseEvent* event)
{
    QToolBar::mousePressEvent(event);
    setCursor(Qt::ArrowCursor);
}

void ToolBarGraph::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The event is accepted without the base handler, so the double click does not travel on to
    // the parent.
    event->accept();
}

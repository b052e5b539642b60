#pragma once

#include <QList>
#include <QToolBar>

class QAction;
class QToolButton;

// The main tool bar. It never shows a handle (the gripper) and stays where the frame docks it; a
// press on it leaves the standard arrow cursor, and a double click on it does nothing.
class ToolBarGraph : public QToolBar {
    Q_OBJECT

public:
    explicit ToolBarGraph(const QString& title, QWidget* parent = nullptr);
    ~ToolBarGraph() override;

    // Inserts before `before` (appends when null) a split button whose menu holds the items: the
    // button shows the first item's image and text at first; whenever an item runs, from this
    // menu or from elsewhere, the button shows that item, and a click on the button itself runs
    // the item it shows.
    QToolButton* InsertSplitButton(QAction* before, const QList<QAction*>& items);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

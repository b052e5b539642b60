#pragma once

// The base of every list of the window: a report list whose column layout is a text
// ("order visible width" per column, comma-separated) and whose context menu is the pop-up of
// menu 584 named like the list's class, followed by the list kit's column sub-menu.

#include "kits/listctrl/PUListCtrl.h"

#include <QString>

#include <vector>

namespace vnadvopen {

class LcBase : public PUListCtrl {
    Q_OBJECT
public:
    explicit LcBase(QWidget* parent = nullptr, bool ownerData = false);

    // Fills the menu with the list's pop-up of menu 584; 0 (no menu is shown) when the resources
    // have no pop-up of the list's class name.
    virtual int LoadContextMenu(QMenu& menu);
    // Applies the kept column layout to the list.
    virtual void ApplyLayout();
    // Parses a layout text and applies it; 1 when both succeed.
    virtual int SetLayoutText(const QString& text);
    // The list's current column layout as a layout text.
    virtual QString GetLayoutText();
    // Keeps the layout of the text when it has exactly `columns` entries, else every column in
    // index order, 100 pixels wide, visible; always 1.
    virtual int SetDefaultLayout(const QString& text, int columns);

    // The name the list's pop-up has in menu 584: its class name without namespace.
    QString ContextMenuName() const;

    int addColumnMenu = 1;  // the column sub-menu follows the list's own commands

protected:
    void OnContextMenu(const QPoint& screenPos) override;
    // The reset command of the column menu restores the kept layout.
    void ResetColumns() override;

    std::vector<ColumnState> m_layout;
};

}  // namespace vnadvopen

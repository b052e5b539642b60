#pragma once

#include "kits/listctrl/PUListCtrl.h"

#include <QString>

#include <functional>
#include <vector>

// The base of the program's report lists whose column layout (display order, visibility, width)
// survives between runs: one text value "LcColumns" in the profile section the derived list names,
// the kit's column menu on with its texts from the string resources, the reset question in the
// application's own Yes/No box, and a default layout that the derived list declares. A derived list
// that names a pop-up of the program's menu 553 gets its items above the column menu.
// User-interface thread only.
class VngListCtrl : public PUListCtrl {
    Q_OBJECT
public:
    explicit VngListCtrl(QWidget* parent = nullptr);
    ~VngListCtrl() override;

    // Writes the control's current layout, orders included, as the profile value. The hosting
    // pane calls it when it goes.
    virtual void SaveColumnState();
    // Applies the profile's layout; a missing or empty value, or one of another column count,
    // leaves the control as it is. The hosting pane calls it once after creating the list.
    virtual void LoadColumnState();
    // Parses the layout text into the default layout; when it does not give exactly `count`
    // records, the default is `count` records of order i, width 100, visible. Always true.
    virtual bool SetDefaultColumnState(const QString& text, int count);

    const std::vector<ColumnState>& GetDefaultColumnState() const { return m_defaultColumns; }
    const QString& GetProfileSection() const { return m_section; }

protected:
    // The named pop-up's items and a separator; they belong to the menu manager, so they are
    // taken off the menu again after it closed.
    bool CreateContextMenu(QMenu& menu) override;
    bool OnContextMenuDone(QMenu& menu) override;
    // The reset question (string 2343) under the application title, the list as owner.
    bool ConfirmResetColumns() override;
    // Applies the default layout.
    void ResetColumns() override;

    // Empties the list and lets `fill` append the rows again, with redrawing off; the sort column
    // and direction and the top row stay as they were.
    void RebuildRows(const std::function<void()>& fill);
    // The selected rows as text: a line of column titles (at most 255 characters each), then a
    // line per selected row, of the visible columns in display order from display position
    // `firstPosition` on; cells ended by TAB, trailing TABs cut, lines ended by CR LF.
    QString GetSelectionText(int firstPosition);
    // GetSelectionText in the ANSI code page on the clipboard, the list as owner.
    bool CopySelectionText(int firstPosition);
    // The data words of the selected rows, in row order.
    std::vector<int> GetSelectedItemData() const;

    QString m_section = QStringLiteral("VngListCtrl");
    QString m_valueName = QStringLiteral("LcColumns");
    std::vector<ColumnState> m_defaultColumns;
    QString m_contextMenuName;  // a top-level item of menu 553; empty: none
};

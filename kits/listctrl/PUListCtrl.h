#pragma once

// The list every list of the system builds on: a report list with a PUHeaderCtrl, a header
// context menu with one check item per column plus show-all, hide-all and reset, a one-line text
// form of the column layout (order, visibility, width), and check boxes that follow the selection.

#include "kits/listctrl/PUHeaderCtrl.h"
#include "platform/widgets/CMFCListCtrl.h"

#include <QString>

#include <vector>

class QMenu;

// Command ids handled by the list itself.
inline constexpr unsigned int ID_PULIST_SHOW_ALL = 2000;
inline constexpr unsigned int ID_PULIST_HIDE_ALL = 2001;
inline constexpr unsigned int ID_PULIST_RESET = 2002;
inline constexpr unsigned int ID_PULIST_COLUMN_FIRST = 2010;  // + column index
inline constexpr unsigned int ID_PULIST_COLUMN_LAST = 2099;

// One column's layout; -1 in a field means "not recorded" (order: keep the current order).
struct ColumnState {
    int order = -1;
    int width = 0;
    int visible = 1;
};

class PUListCtrl : public CMFCListCtrl {
    Q_OBJECT
public:
    explicit PUListCtrl(QWidget* parent = nullptr, bool ownerData = false);

    CMFCHeaderCtrl& GetHeaderCtrl() override;
    PUHeaderCtrl& GetPUHeader() { return *m_header; }

    // One state per column, in column-index order.
    void GetColumnState(std::vector<ColumnState>& states);
    // False (nothing changed) when the count differs from the column count.
    bool ApplyColumnState(const std::vector<ColumnState>& states);
    // "order visible width" entries separated by ","; always true.
    static bool ParseColumnState(const QString& text, std::vector<ColumnState>& states);
    static QString FormatColumnState(const std::vector<ColumnState>& states, bool withOrder);

    int headerMenuEnabled = 0;  // the context menu exists only while this is 1
    int resetItemShown = 1;
    QString columnMenuCaption = QStringLiteral("表示項目の設定");
    QString showAllText = QStringLiteral("すべて表示する");
    QString hideAllText = QStringLiteral("すべて隠す");
    QString resetText = QStringLiteral("表示項目のリセット");
    QString resetQuestion = QStringLiteral("表示項目を初期状態に戻しますか？");

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;
    void OnInitMenuPopup(QMenu* menu) override;

protected:
    // The list's own commands; the base leaves the menu empty.
    virtual bool CreateContextMenu(QMenu& menu);
    virtual bool BuildColumnMenu(QMenu& menu);
    // After the menu has closed.
    virtual bool OnContextMenuDone(QMenu& menu);
    virtual void ToggleColumn(int i);
    virtual void SetAllColumnsVisible(bool visible);
    virtual bool ConfirmResetColumns();
    // The base does nothing; derived lists restore their initial columns.
    virtual void ResetColumns();

    void OnContextMenu(const QPoint& screenPos) override;
    void OnItemChanged(const NMLISTVIEW& change) override;

private:
    PUHeaderCtrl* m_header;  // owned by the view
};

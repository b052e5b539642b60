#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QPushButton;
class QToolButton;
class VngListCtrl;

// The modal dialog (587) that chooses which channel-information columns the graph page prints and
// in which order: one check-box row per column, the selected rows moved up or down as a block, the
// default choice restored. The caller applies the current column text before the run and, after
// OK, stores BuildSettings.
class DlgPrintPageGraphChInfoDetail : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 587;
    static constexpr int IdList = 420;
    static constexpr int IdMoveUp = 328;
    static constexpr int IdMoveDown = 299;
    static constexpr int IdDefaults = 295;
    static constexpr unsigned int kImageUp = 278;
    static constexpr unsigned int kImageDown = 276;
    static constexpr unsigned int kTipUp = 2562;    // "印刷順（前へ）"
    static constexpr unsigned int kTipDown = 2563;  // "印刷順（後ろへ）"

    struct Item {
        int id = 0;
        QString name;
        QString group;
        int checked = 0;
    };

    explicit DlgPrintPageGraphChInfoDetail(QWidget* parent = nullptr);
    ~DlgPrintPageGraphChInfoDetail() override;

    // Orders and ticks the items by a column setting text; an invalid or empty text gives the id
    // order and the default ticks. Before the dialog shows.
    void ApplySettings(const QString& text);
    // The column setting text of the items in their order ("id flag" joined by ",").
    QString BuildSettings() const;
    const std::vector<Item>& GetItems() const { return m_items; }

    VngListCtrl* GetList() const { return m_list; }
    QToolButton* GetMoveUpButton() const { return m_up; }
    QToolButton* GetMoveDownButton() const { return m_down; }

    void OnMoveUp();
    void OnMoveDown();
    void OnDefaults();

private:
    void accept() override;
    // The list's rows from the items, in order.
    void FillList();
    void SetRow(int row);
    void CopyChecksToItems();
    std::vector<int> SelectedRows() const;
    // The order buttons enabled by the selection.
    void UpdateButtons();
    // The selected rows moved one row by `step` (-1 up, +1 down) as a block.
    void MoveSelection(int step);

    std::vector<Item> m_items;
    std::vector<int> m_defaultFlags;
    VngListCtrl* m_list;
    QToolButton* m_up;
    QToolButton* m_down;
};

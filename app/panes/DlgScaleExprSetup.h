#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <set>
#include <vector>

class CMFCListCtrl;
class McrSetupScaleExpr;
class PrmScaleExpr;
class QToolButton;

// The modal dialog (530) that adds, edits, deletes and orders the application's scale
// expressions. It edits the shared expression objects in place; OK makes its list the
// application's and writes "ScaleExprInfo.dat" when anything changed, Cancel (also Esc and the
// close box) puts the opening list and values back. Neither is an undo step.
class DlgScaleExprSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 530;
    static constexpr int IdList = 420;
    static constexpr int IdAdd = 288;
    static constexpr int IdEdit = 311;
    static constexpr int IdDelete = 296;
    static constexpr int IdUp = 328;
    static constexpr int IdDown = 299;
    // Our code for a failed write of the expressions' file (with the writer's result).
    static constexpr int kFailedSave = 530;

    explicit DlgScaleExprSetup(QWidget* parent = nullptr);
    ~DlgScaleExprSetup() override;

    CMFCListCtrl& GetList() const { return *m_list; }
    const std::vector<std::shared_ptr<PrmScaleExpr>>& GetWorkingList() const { return m_working; }

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnUp();
    void OnDown();
    void accept() override;
    void reject() override;

private:
    void OnInitDialog();
    void FillList();
    void UpdateButtons();
    // The first selected row; -1 without one.
    int SelectedRow() const;
    // Selects and focuses the row, and puts the focus on the list.
    void SelectRow(int row);
    // The selected entry swapped with its neighbour `step` rows away, when there is one.
    void Move(int step);

    CMFCListCtrl* m_list;
    QToolButton* m_add;
    QToolButton* m_edit;
    QToolButton* m_delete;
    QToolButton* m_up;
    QToolButton* m_down;
    std::vector<std::shared_ptr<PrmScaleExpr>> m_working;
    std::shared_ptr<McrSetupScaleExpr> m_setup;
    std::set<QString> m_units;
};

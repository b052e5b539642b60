#pragma once

#include "app/shell/GraphOperationType.h"

#include <QDialog>

class CMFCListCtrl;
class QComboBox;

// Dialog 578: the user picks a mouse-operation scheme in the combo box and sees in the list what
// each operation does in it. OK takes the combo box's choice as `selected`.
class GraphOperationSetupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 578;
    static constexpr int IDC_COMBO = 665;
    static constexpr int IDC_LIST = 420;

    // selected: the scheme shown first, brought into 0 to 2.
    explicit GraphOperationSetupDlg(int selected, QWidget* parent = nullptr);
    ~GraphOperationSetupDlg() override;

    QComboBox& GetCombo() { return *m_combo; }
    CMFCListCtrl& GetList() { return *m_list; }
    const GraphOperationTypes& GetTypes() const { return types; }
    int GetSelected() const { return selected; }

    void accept() override;

private:
    // The rows of the scheme chosen in the combo box; the list stays as it is while none is.
    void FillList();

    QComboBox* m_combo;
    CMFCListCtrl* m_list;
    GraphOperationTypes types;
    int selected;
};

// The set-up command: the dialog on the stored scheme; on OK the chosen scheme's idle state goes
// into the main frame's graph and its index into the profile. Cancel changes nothing.
void ChooseGraphOperationType();

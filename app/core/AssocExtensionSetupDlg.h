#pragma once

#include "kits/listctrl/PUListCtrl.h"

#include <QDialog>

// The list of the association dialog: one row per associable type (the extension with its check
// box, the description, the program that opens the type now and that program's path). A row is
// ticked when the running program opens its type; each row keeps its tick of the last refresh as
// its item data.
class AssocExtensionSetupLc : public PUListCtrl {
    Q_OBJECT
public:
    explicit AssocExtensionSetupLc(QWidget* parent = nullptr);

    // The columns with their state and one row per associable type, then RefreshRows.
    void Fill();
    // Program and path of each row's type, the tick and the item data (1 ticked, 0 not).
    void RefreshRows();
};

// Dialog 582: the user ticks the types the program is to open. OK applies the ticks that changed
// and closes after saying so; after a failure (shown) it keeps the dialog open with the rows as
// they now stand. Cancel changes nothing.
class AssocExtensionSetupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 582;
    static constexpr int IDC_LIST = 420;

    explicit AssocExtensionSetupDlg(QWidget* parent = nullptr);

    AssocExtensionSetupLc& GetList() { return *m_list; }

    void accept() override;

private:
    // Writes the document class, then the rows in list order until the first failure; true when
    // everything was applied.
    bool Apply();

    AssocExtensionSetupLc* m_list;
};

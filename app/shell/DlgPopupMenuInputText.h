#pragma once

#include "kits/listctrl/DlgPopupMenu.h"

class QLineEdit;

// Dialog 527: one line of text in edit 385 (with the "SimpleEdit" context menu). Return or a click
// outside commits the text; Escape cancels.
class DlgPopupMenuInputText : public DlgPopupMenu {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 527;
    static constexpr int IdEdit = 385;

    explicit DlgPopupMenuInputText(QWidget* parent = nullptr);

    QString text;     // set by the owner before, read after
    int changed = 0;  // the text differs from the one given

    void accept() override;

protected:
    bool OnInitDialog() override;
    bool CommitOnDeactivate() const override { return true; }

private:
    QLineEdit* m_edit;
};

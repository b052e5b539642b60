#pragma once

#include "libs/thindata/ConditionControls.h"
#include "libs/thindata/FavoriteNode.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace vnthin {

class IntervalCb;

// The template edit dialog (303): a template's name, interval and calculation options.
class FavoriteModifyDlg : public QDialog {
    Q_OBJECT

public:
    explicit FavoriteModifyDlg(QWidget* parent);
    ~FavoriteModifyDlg() override;

    // Shows the condition's name, interval and values and runs the dialog modally; answers the
    // modal result. After OK, GetCondition holds what the user set.
    int Edit(const Condition& condition);
    const Condition& GetCondition() const { return m_condition; }

    // Takes the name and values; stays open while no interval is chosen.
    void OnOK();
    void accept() override { OnOK(); }

    QLineEdit* NameEdit() const { return m_name; }
    IntervalCb* Interval() const { return m_interval; }
    const ConditionControls& Controls() const { return *m_controls; }

private:
    void OnInitDialog();

    Condition m_condition;
    QLineEdit* m_name = nullptr;         // 504
    IntervalCb* m_interval = nullptr;    // 505
    std::unique_ptr<ConditionControls> m_controls;
};

}  // namespace vnthin

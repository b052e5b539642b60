#pragma once

// The pop-ups of an axis's scale interval that the property pane opens under its scale rows:
// automatic, or a fixed interval (a time step of a time axis, a number step of a value axis).
// The owner sets the fields, runs the pop-up modally and reads them back after OK.

#include "app/shared/listctrl/DlgPopupMenu.h"

#include <cfloat>
#include <vector>

class CMFCPropertyGridProperty;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The display text of a time-step code 1 to 35 (the string's pattern with the count); empty for
// any other code.
QString DateScaleFormatName(int code);

// Dialog 569: radio 425 "自動", radio 439 "指定", combo 665 of the 35 time steps.
class DlgPopupAxisScaleDate : public DlgPopupMenu {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 569;
    static constexpr int IdAuto = 425;
    static constexpr int IdFixed = 439;
    static constexpr int IdCombo = 665;
    // The code chosen when the given one is not in the list (one hour).
    static constexpr int DefaultCode = 19;

    explicit DlgPopupAxisScaleDate(CMFCPropertyGridProperty* target, QWidget* parent = nullptr);

    CMFCPropertyGridProperty* target;
    bool changed = false;
    bool automatic = true;
    int code = DefaultCode;
    std::vector<int> codes;  // the combo's codes in combo order

    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void OnRadio();

    QRadioButton* m_auto;
    QRadioButton* m_fixed;
    QComboBox* m_combo;
};

// Dialog 568: radio 425 "自動", radio 439 "指定", edit 385 of the step. A fixed step must be a
// finite number of at least minimumStep; otherwise OK is disabled.
class DlgPopupAxisScaleValue : public DlgPopupMenu {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 568;
    static constexpr int IdAuto = 425;
    static constexpr int IdFixed = 439;
    static constexpr int IdEdit = 385;

    // `format` writes the step into the edit (PGPAxisScaleValue::FormatValue).
    explicit DlgPopupAxisScaleValue(CMFCPropertyGridProperty* target, QWidget* parent = nullptr);

    CMFCPropertyGridProperty* target;
    bool changed = false;
    bool automatic = true;
    double step = 0.0;
    double maximumStep = DBL_MAX;  // not checked
    double minimumStep = 1e-6;
    // The text the edit starts with (the owner's format of the step).
    QString stepText;

    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void Validate();

    QRadioButton* m_auto;
    QRadioButton* m_fixed;
    QLineEdit* m_edit;
    QPushButton* m_ok;
};

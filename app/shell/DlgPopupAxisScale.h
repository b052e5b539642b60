#pragma once

// The pop-ups of an axis's scale interval that the property pane opens under its scale rows:
// automatic, or a fixed interval (a time step of a time axis, a number step of a value axis).
// The owner sets the fields, runs the pop-up modally and reads them back after OK.

#include "kits/listctrl/DlgPopupMenu.h"

#include <cfloat>
#include <functional>
#include <memory>
#include <vector>

struct DialogResource;
class CMFCPropertyGridProperty;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The display text of a time-step code 1 to 35 (the string's pattern with the count); empty for
// any other code.
QString DateScaleFormatName(int code);

// The common part: radio 425 "自動", radio 439 "指定", the interval's control under them, OK and
// Cancel.
class DlgPopupAxisScaleBase : public DlgPopupMenu {
    Q_OBJECT
public:
    static constexpr int IdAuto = 425;
    static constexpr int IdFixed = 439;

    CMFCPropertyGridProperty* target;  // the row that opened the pop-up
    bool changed = false;
    bool automatic = true;

protected:
    DlgPopupAxisScaleBase(unsigned int dialogId, CMFCPropertyGridProperty* target, QWidget* parent);
    // Places the interval's control under the radios and the buttons under it; `onChoice` runs
    // after each click of a radio.
    void AddIntervalControl(QWidget* control, const std::function<void()>& onChoice);
    // Checks the radio of `automatic`.
    void CheckAutomaticRadio();

    QRadioButton* m_auto;
    QRadioButton* m_fixed;
    QPushButton* m_ok = nullptr;

private:
    std::shared_ptr<const DialogResource> m_texts;
};

// Dialog 569: the radios and combo 665 of the 35 time steps.
class DlgPopupAxisScaleDate : public DlgPopupAxisScaleBase {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 569;
    static constexpr int IdCombo = 665;
    // The code chosen when the given one is not in the list (one hour).
    static constexpr int DefaultCode = 19;

    explicit DlgPopupAxisScaleDate(CMFCPropertyGridProperty* target, QWidget* parent = nullptr);

    int code = DefaultCode;
    std::vector<int> codes;  // the combo's codes in combo order

    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void OnRadio();

    QComboBox* m_combo;
};

// Dialog 568: the radios and edit 385 of the step. A fixed step must be a finite number from
// minimumStep to maximumStep; otherwise OK is disabled, and a number outside says the bounds in
// its tool tip.
class DlgPopupAxisScaleValue : public DlgPopupAxisScaleBase {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 568;
    static constexpr int IdEdit = 385;

    explicit DlgPopupAxisScaleValue(CMFCPropertyGridProperty* target, QWidget* parent = nullptr);

    double step = 0.0;
    double maximumStep = DBL_MAX;
    double minimumStep = 1e-6;
    // The text the edit starts with (the owner's format of the step).
    QString stepText;

    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void Validate();

    QLineEdit* m_edit;
};

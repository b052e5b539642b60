#pragma once

// The condition controls that the thinning dialog (302) and the template edit dialog (303) share,
// by the control ids of those dialogs, and the mapping between a condition's codes and them.

#include "libs/thindata/FavoriteNode.h"
#include "platform/res/ResourceModule.h"
#include "platform/widgets/DialogUnits.h"

#include <QHash>

class QAbstractButton;
class QBoxLayout;
class QWidget;

namespace vnthin {

enum ConditionControlId : int {
    IdBaseRound = 514,
    IdBaseFirst = 516,
    IdBaseLast = 515,
    IdCalcOn = 525,  // check box on the options frame's top edge
    IdMaximum = 508,
    IdMinimum = 506,
    IdAverage = 509,
    IdSum = 507,
    IdOldest = 511,
    IdNewest = 510,
    IdExcludeInvalid = 512,
    IdMakeInvalid = 513,
    IdCorrectOffset = 518,
    IdShiftBack = 519,
    IdShowInDataList = 521,
    IdDeleteSource = 520,
    IdPreview = 524,  // made hidden and never shown
};

class ConditionControls {
public:
    // Appends the groups to `layout` in their order, texts from `texts` (by control id, group
    // boxes by the names groupBase, groupCalcMethod, groupResultTime, groupInvalid, groupOther).
    // Clicking 525 runs UpdateOptionState.
    ConditionControls(QBoxLayout& layout, const DialogResource& texts);

    QAbstractButton* Button(int id) const { return m_buttons.value(id); }
    bool IsChecked(int id) const;
    // Ticks or unticks; a radio button can be unticked too, leaving its group without a choice.
    void SetChecked(int id, bool on) const;

private:
    QHash<int, QAbstractButton*> m_buttons;
};

// 525 ticked for codes 1..4; 508 for 2 or 0, 506 for 3, 509 for 4, 507 for 1 or any other code.
void SetCalcMethodControls(const ConditionControls& c, int code);
// 0 while 525 is not ticked; else the first ticked of 507 (1), 508 (2), 506 (3), 509 (4); none: 0.
int GetCalcMethodControls(const ConditionControls& c);
// 516 for 1, 515 for 2, 514 for 0 or any other code.
void SetBaseControls(const ConditionControls& c, int code);
// 514: 0, 516: 1, 515: 2 (the first ticked); none: 0.
int GetBaseControls(const ConditionControls& c);
// 511 for 1, 510 for 0 or any other code.
void SetResultTimeControls(const ConditionControls& c, int code);
// 510: 0, 511: 1; none: 0.
int GetResultTimeControls(const ConditionControls& c);
// 512 ticked when the code is 1, 513 when it is 0 (neither for any other code).
void SetInvalidModeControls(const ConditionControls& c, int code);
// 512: 1, 513: 0; neither: 1.
int GetInvalidModeControls(const ConditionControls& c);
// Enables the calculation's radio buttons (508, 506, 509, 507, 510, 511, 512, 513) while 525 is
// ticked.
void UpdateOptionState(const ConditionControls& c);

// Every control from the condition's codes and after-run options (not its name or interval),
// then UpdateOptionState.
void SetConditionControls(const ConditionControls& c, const Condition& condition);
// The codes and after-run options (1 when ticked) into `condition`; name and interval untouched.
void GetConditionControls(const ConditionControls& c, Condition& condition);

}  // namespace vnthin

/*
 * Builds the condition groups that the thinning and template dialogs share, and converts between a
 * Condition's integer codes and those buttons. The constructor creates each button, records it in
 * a map by control id and appends the groups to the caller's layout. Every other function reaches
 * a button only through Button(id). SetConditionControls and GetConditionControls run the
 * per-field converters in a fixed order, and UpdateOptionState enables the calculation options
 * only while 525 is ticked.
 */
#include "libs/thindata/ConditionControls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace vnthin {

namespace {

// Tight margins and spacing, so that the groups keep close to the dialogs' sizes.
void Tighten(QLayout& layout, const QWidget& widget)
{
    // The size of 4 by 2 dialog units for this widget: its width sets the left and right margins,
    // and its height sets the top and bottom margins and the spacing.
    const QSize unit = DialogUnits(widget, 4, 2);
    layout.setContentsMargins(unit.width(), unit.height(), unit.width(), unit.height());
    layout.setSpacing(unit.height());
}

}  // namespace

ConditionControls::ConditionControls(QBoxLayout& layout, const DialogResource& texts)
{
    // Each helper both creates the button and stores it under its id; a repeated id replaces the
    // earlier entry in the hash.
    const auto radio = [&](QWidget* parent, int id) {
        auto* button = new QRadioButton(texts.ControlText(id), parent);
        m_buttons.insert(id, button);
        return button;
    };
    const auto check = [&](QWidget* parent, int id) {
        auto* button = new QCheckBox(texts.ControlText(id), parent);
        m_buttons.insert(id, button);
        return button;
    };
    // Group boxes take their titles by name rather than by control id.
    const auto group = [&](const char* name, QWidget* parent, std::initializer_list<int> ids) {
        auto* box = new QGroupBox(texts.ControlText(QLatin1String(name)), parent);
        auto* column = new QVBoxLayout(box);
        Tighten(*column, *box);
        for (const int id : ids)
            column->addWidget(radio(box, id));
        return box;
    };

    layout.addWidget(group("groupBase", nullptr, {IdBaseRound, IdBaseFirst, IdBaseLast}));

    // The options frame: a group box without a title, check box 525 standing above it in the
    // place of one.
    layout.addWidget(check(nullptr, IdCalcOn));
    auto* frame = new QGroupBox;
    auto* frameLayout = new QVBoxLayout(frame);
    Tighten(*frameLayout, *frame);

    auto* method = new QGroupBox(texts.ControlText(QStringLiteral("groupCalcMethod")), frame);
    auto* grid = new QGridLayout(method);
    Tighten(*grid, *method);
    grid->addWidget(radio(method, IdMaximum), 0, 0);
    grid->addWidget(radio(method, IdMinimum), 0, 1);
    grid->addWidget(radio(method, IdAverage), 1, 0);
    grid->addWidget(radio(method, IdSum), 1, 1);
    frameLayout->addWidget(method);
    frameLayout->addWidget(group("groupResultTime", frame, {IdOldest, IdNewest}));
    frameLayout->addWidget(group("groupInvalid", frame, {IdExcludeInvalid, IdMakeInvalid}));
    layout.addWidget(frame);

    auto* other = new QGroupBox(texts.ControlText(QStringLiteral("groupOther")));
    auto* otherLayout = new QVBoxLayout(other);
    Tighten(*otherLayout, *other);
    // The preview check box is created like the others so that Button(IdPreview) finds it, then
    // hidden.
    for (const int id : {IdCorrectOffset, IdShiftBack, IdShowInDataList, IdDeleteSource, IdPreview})
        otherLayout->addWidget(check(other, id));
    Button(IdPreview)->setVisible(false);
    layout.addWidget(other);

    // frame is the connection's context, so the connection ends when the frame is destroyed. The
    // lambda captures this, so this object must stay alive while the frame can still emit.
    QObject::connect(Button(IdCalcOn), &QAbstractButton::clicked, frame, [this] { UpdateOptionState(*this); });
}

bool ConditionControls::IsChecked(int id) const
{
    // Button returns null for an id missing from the hash, so every id passed here and to
    // SetChecked must be one that the constructor created.
    return Button(id)->isChecked();
}

void ConditionControls::SetChecked(int id, bool on) const
{
    QAbstractButton* button = Button(id);
    // Ticking any button, unticking an unticked one, or unticking a non-exclusive one goes
    // straight through.
    if (on || !button->isChecked() || !button->autoExclusive()) {
        button->setChecked(on);
        return;
    }
    // The checked button of an exclusive set refuses to be unticked directly.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

void SetCalcMethodControls(const ConditionControls& c, int code)
{
    // Code 0 unticks 525 yet still selects 508, so the radio group keeps a choice. Code 7 unticks
    // 525 and selects 507.
    c.SetChecked(IdCalcOn, code >= 1 && code <= 4);
    switch (code) {
    case 0:
    case 2: c.SetChecked(IdMaximum, true); break;
    case 3: c.SetChecked(IdMinimum, true); break;
    case 4: c.SetChecked(IdAverage, true); break;
    default: c.SetChecked(IdSum, true); break;
    }
}

int GetCalcMethodControls(const ConditionControls& c)
{
    // With 525 unticked the radios are ignored: setting code 5 selects 507, but Get gives back 0.
    if (!c.IsChecked(IdCalcOn))
        return 0;
    if (c.IsChecked(IdSum))
        return 1;
    if (c.IsChecked(IdMaximum))
        return 2;
    if (c.IsChecked(IdMinimum))
        return 3;
    if (c.IsChecked(IdAverage))
        return 4;
    return 0;
}

void SetBaseControls(const ConditionControls& c, int code)
{
    // Selecting is enough, because the three radios share one group box and are auto-exclusive:
    // ticking one unticks the others.
    c.SetChecked(code == 1 ? IdBaseFirst : code == 2 ? IdBaseLast : IdBaseRound, true);
}

int GetBaseControls(const ConditionControls& c)
{
    if (c.IsChecked(IdBaseRound))
        return 0;
    if (c.IsChecked(IdBaseFirst))
        return 1;
    if (c.IsChecked(IdBaseLast))
        return 2;
    return 0;
}

void SetResultTimeControls(const ConditionControls& c, int code)
{
    c.SetChecked(code == 1 ? IdOldest : IdNewest, true);
}

int GetResultTimeControls(const ConditionControls& c)
{
    if (c.IsChecked(IdNewest))
        return 0;
    if (c.IsChecked(IdOldest))
        return 1;
    return 0;
}

void SetInvalidModeControls(const ConditionControls& c, int code)
{
    // Both are set explicitly because unticking may be needed. Code 2 unticks both and leaves the
    // group empty, which GetInvalidModeControls reads back as 1.
    c.SetChecked(IdExcludeInvalid, code == 1);
    c.SetChecked(IdMakeInvalid, code == 0);
}

int GetInvalidModeControls(const ConditionControls& c)
{
    if (c.IsChecked(IdExcludeInvalid))
        return 1;
    if (c.IsChecked(IdMakeInvalid))
        return 0;
    return 1;
}

void UpdateOptionState(const ConditionControls& c)
{
    const bool on = c.IsChecked(IdCalcOn);
    // 525 itself and the after-run check boxes stay enabled.
    for (const int id : {IdMaximum, IdMinimum, IdAverage, IdSum, IdNewest, IdOldest, IdExcludeInvalid, IdMakeInvalid})
        c.Button(id)->setEnabled(on);
}

void SetConditionControls(const ConditionControls& c, const Condition& condition)
{
    SetCalcMethodControls(c, condition.calcMethod);
    SetBaseControls(c, condition.base);
    SetResultTimeControls(c, condition.resultTime);
    SetInvalidModeControls(c, condition.invalidMode);
    // Any nonzero flag ticks its box; the Get functions write back only 1 or 0.
    c.SetChecked(IdCorrectOffset, condition.correctOffset != 0);
    c.SetChecked(IdShiftBack, condition.shiftBack != 0);
    c.SetChecked(IdShowInDataList, condition.showInDataList != 0);
    c.SetChecked(IdDeleteSource, condition.deleteSource != 0);
    // Needed because setChecked emits no clicked signal, so the connection to 525 does not run
    // here.
    UpdateOptionState(c);
}

void GetConditionControls(const ConditionControls& c, Condition& condition)
{
    condition.calcMethod = GetCalcMethodControls(c);
    condition.base = GetBaseControls(c);
    condition.resultTime = GetResultTimeControls(c);
    condition.invalidMode = GetInvalidModeControls(c);
    condition.correctOffset = c.IsChecked(IdCorrectOffset) ? 1 : 0;
    condition.shiftBack = c.IsChecked(IdShiftBack) ? 1 : 0;
    condition.showInDataList = c.IsChecked(IdShowInDataList) ? 1 : 0;
    condition.deleteSource = c.IsChecked(IdDeleteSource) ? 1 : 0;
}

}  // namespace vnthin

/*
 * Builds the axis scale pop-ups. The base loads the dialog texts once into m_texts and places the
 * automatic and fixed radios. Each derived constructor then passes its interval control to
 * AddIntervalControl, which adds it, the buttons and the radio handlers. OnInitDialog checks the
 * radio given by `automatic` and fills the control. accept compares the choices with the fields to
 * set `changed`. The date pop-up picks one of 35 time-step codes from a combo; the value pop-up
 * checks a typed step against minimumStep and maximumStep.
 */
#include "app/shell/DlgPopupAxisScale.h"

#include "app/core/ResourceDll.h"
#include "app/shell/PopupControls.h"
#include "core/io/StringUtils.h"
#include "platform/res/FormatText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

constexpr unsigned int kStringStepOutside = 2606;  // "目盛間隔は %s 以上 %s 以下で指定して下さい。"

}  // namespace

// DlgPopupAxisScaleBase

DlgPopupAxisScaleBase::DlgPopupAxisScaleBase(unsigned int dialogId, CMFCPropertyGridProperty* target,
                                             QWidget* parent)
    : DlgPopupMenu(parent), target(target), m_texts(ResourceDll::ProgramModule().LoadDialog(dialogId))
{
    auto* layout = new QVBoxLayout(this);
    m_auto = MakePopupRadio(this, IdAuto, m_texts.get());
    m_fixed = MakePopupRadio(this, IdFixed, m_texts.get());
    layout->addWidget(m_auto);
    layout->addWidget(m_fixed);
}

void DlgPopupAxisScaleBase::AddIntervalControl(QWidget* control, const std::function<void()>& onChoice)
{
    // The control goes in before the buttons, so it sits between the radios and OK in both layout
    // and keyboard order.
    layout()->addWidget(control);
    m_ok = AddPopupButtons(*this, m_texts.get());
    connect(m_auto, &QRadioButton::clicked, this, onChoice);
    connect(m_fixed, &QRadioButton::clicked, this, onChoice);
}

void DlgPopupAxisScaleBase::CheckAutomaticRadio()
{
    // Cleared at each opening, so a result from an earlier run does not carry over.
    changed = false;
    (automatic ? m_auto : m_fixed)->setChecked(true);
}

// DlgPopupAxisScaleDate

DlgPopupAxisScaleDate::DlgPopupAxisScaleDate(CMFCPropertyGridProperty* target, QWidget* parent)
    : DlgPopupAxisScaleBase(IDD, target, parent), m_combo(new QComboBox(this))
{
    m_combo->setObjectName(QString::number(IdCombo));
    AddIntervalControl(m_combo, [this] { OnRadio(); });
}

bool DlgPopupAxisScaleDate::OnInitDialog()
{
    CheckAutomaticRadio();
    codes.clear();
    m_combo->clear();
    // The list is rebuilt at each opening with codes 1 to 35 in order, so combo index i holds code
    // i + 1.
    for (int entry = 1; entry <= 35; ++entry) {
        codes.push_back(entry);
        m_combo->addItem(DateScaleFormatName(entry));
    }
    const auto found = std::find(codes.begin(), codes.end(), code);
    // A code outside the list selects DefaultCode; code 0, for example, opens on 19.
    const auto chosen = found != codes.end() ? found : std::find(codes.begin(), codes.end(), DefaultCode);
    m_combo->setCurrentIndex(int(chosen - codes.begin()));
    m_combo->setEnabled(!automatic);
    adjustSize();
    return DlgPopupMenu::OnInitDialog();
}

void DlgPopupAxisScaleDate::OnRadio()
{
    m_combo->setEnabled(m_fixed->isChecked());
}

void DlgPopupAxisScaleDate::accept()
{
    const bool newAutomatic = m_auto->isChecked();
    const int index = m_combo->currentIndex();
    // An index outside codes, such as -1 for an empty combo, keeps the current code.
    const int newCode = index >= 0 && std::size_t(index) < codes.size() ? codes[std::size_t(index)] : code;
    changed = newAutomatic != automatic || newCode != code;
    automatic = newAutomatic;
    code = newCode;
    DlgPopupMenu::accept();
}

// DlgPopupAxisScaleValue

DlgPopupAxisScaleValue::DlgPopupAxisScaleValue(CMFCPropertyGridProperty* target, QWidget* parent)
    : DlgPopupAxisScaleBase(IDD, target, parent), m_edit(MakePopupEdit(this, IdEdit))
{
    // Radio clicks run Validate again, so the edit's enabled state and OK follow the choice.
    AddIntervalControl(m_edit, [this] { Validate(); });
    connect(m_edit, &QLineEdit::textChanged, this, &DlgPopupAxisScaleValue::Validate);
}

bool DlgPopupAxisScaleValue::OnInitDialog()
{
    CheckAutomaticRadio();
    m_edit->setText(stepText);
    Validate();
    adjustSize();
    return DlgPopupMenu::OnInitDialog();
}

void DlgPopupAxisScaleValue::Validate()
{
    m_edit->setEnabled(m_fixed->isChecked());
    const std::optional<double> number = ReadFiniteNumber(m_edit->text());
    QString reason;
    // The bounds are inclusive: a step equal to minimumStep or to maximumStep passes, and any step
    // counts only with the fixed radio checked.
    if (m_fixed->isChecked() && number && (*number < minimumStep || *number > maximumStep))
        reason = FormatText(LoadResString(kStringStepOutside), QString::number(minimumStep, 'g', 6),
                            QString::number(maximumStep, 'g', QLocale::FloatingPointShortest));
    SetOkReason(*m_ok, reason);
    // Text that is no number only disables OK.
    if (m_fixed->isChecked() && !number)
        m_ok->setEnabled(false);
}

void DlgPopupAxisScaleValue::accept()
{
    // Validation let OK through: a fixed step is a number; the automatic one keeps any text.
    const bool newAutomatic = m_auto->isChecked();
    const double newStep = ReadFiniteNumber(m_edit->text()).value_or(step);
    changed = newAutomatic != automatic || newStep != step;
    automatic = newAutomatic;
    step = newStep;
    DlgPopupMenu::accept();
}

/*
 * Edits one scale-expression definition in a dialog that is filled again before each run. The
 * constructor builds and wires the controls, and DoModalEdit or DoModalNew stores the expression
 * and the unit choices, calls OnInitDialog and runs exec. Each edit writes straight into
 * m_expression. Changes to the number inputs, the mode or the figures go through Validate, which
 * computes the expression, redraws the preview when it is valid and refreshes OK. Name and unit
 * changes only refresh OK. m_initialized keeps every handler except DrawPreview from acting while
 * OnInitDialog loads the controls.
 */
#include "app/panes/DlgScaleExprInput.h"

#include "app/core/ResourceDll.h"
#include "app/panes/DigitsUpDown.h"
#include "core/base/TextConv.h"
#include "core/io/StringUtils.h"
#include "platform/widgets/DialogButtons.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Each edit gets its numeric id as its object name, the same scheme the other controls use.
QLineEdit* MakeEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

// Text set by the dialog itself: no change handler runs.
void SetQuietly(QLineEdit* edit, const QString& text)
{
    // The blocker restores the edit's signals when it goes out of scope, after setText.
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

}  // namespace

DlgScaleExprInput::DlgScaleExprInput(QWidget* parent)
    : QDialog(parent),
      m_name(MakeEdit(this, IdName)),
      m_modeSlope(new QRadioButton(this)),
      m_modePoints(new QRadioButton(this)),
      m_slope(MakeEdit(this, IdSlope)),
      m_intercept(MakeEdit(this, IdIntercept)),
      m_x1(MakeEdit(this, IdX1)),
      m_y1(MakeEdit(this, IdY1)),
      m_x2(MakeEdit(this, IdX2)),
      m_y2(MakeEdit(this, IdY2)),
      m_figures(new DigitsUpDown(IdFigures, IdFiguresUpDown, this)),
      m_unit(new QComboBox(this)),
      m_expressionText(new QLabel(this)),
      m_sample(MakeEdit(this, IdSample)),
      m_converted(new QLabel(this))
{
    setObjectName(QStringLiteral("DlgScaleExprInput"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    const auto text = [&](const QString& name) { return texts ? texts->ControlText(name) : QString(); };
    const auto label = [&](const char* name) { return new QLabel(text(QString::fromLatin1(name)), this); };
    setWindowTitle(texts ? texts->caption : QString());

    m_modeSlope->setObjectName(QString::number(IdModeSlope));
    m_modeSlope->setText(text(QString::number(IdModeSlope)));
    m_modePoints->setObjectName(QString::number(IdModePoints));
    m_modePoints->setText(text(QString::number(IdModePoints)));
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_modeSlope);
    modes->addButton(m_modePoints);
    m_unit->setObjectName(QString::number(IdUnit));
    m_unit->setEditable(true);
    m_unit->setInsertPolicy(QComboBox::NoInsert);
    m_expressionText->setObjectName(QString::number(IdExpression));
    m_converted->setObjectName(QString::number(IdConverted));
    m_figures->Edit()->setMaxLength(1);
    m_figures->Edit()->setFixedWidth(30);

    // The slope radio button selects mode 1 and the two-points button selects mode 0, the values
    // OnMode and inputMode use.
    connect(m_modeSlope, &QRadioButton::clicked, this, [this] { OnMode(1); });
    connect(m_modePoints, &QRadioButton::clicked, this, [this] { OnMode(0); });
    connect(m_name, &QLineEdit::textChanged, this, &DlgScaleExprInput::OnChangeName);
    // Pairs each number edit with the PrmScaleExpr member that holds its text, so one lambda per
    // edit can store any of the six inputs.
    const std::pair<QLineEdit*, QString PrmScaleExpr::*> inputs[] = {
        {m_slope, &PrmScaleExpr::inputSlope}, {m_intercept, &PrmScaleExpr::inputIntercept},
        {m_x1, &PrmScaleExpr::inputX1},       {m_y1, &PrmScaleExpr::inputY1},
        {m_x2, &PrmScaleExpr::inputX2},       {m_y2, &PrmScaleExpr::inputY2}};
    for (const auto& [edit, member] : inputs)
        connect(edit, &QLineEdit::textChanged, this, [this, text = member](const QString& value) { OnInputText(text, value); });
    connect(m_figures->Edit(), &QLineEdit::textChanged, this, &DlgScaleExprInput::OnChangeFigures);
    connect(m_unit, &QComboBox::editTextChanged, this, &DlgScaleExprInput::OnChangeUnit);
    // Choosing an item from the list also reports that item's text as the unit.
    connect(m_unit, &QComboBox::activated, this, [this](int index) { OnChangeUnit(m_unit->itemText(index)); });
    // A sample change only redraws the preview; it neither recomputes the expression nor touches
    // OK.
    connect(m_sample, &QLineEdit::textChanged, this, &DlgScaleExprInput::DrawPreview);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this, texts.get());
    // OK is found by its object name "1"; RefreshOk enables and disables it through this pointer.
    m_ok = buttons->findChild<QPushButton*>(QStringLiteral("1"));

    auto* input = new QGridLayout;
    input->addWidget(label("name"), 0, 0);
    input->addWidget(m_name, 0, 1, 1, 4);
    input->addWidget(m_modeSlope, 1, 0, 1, 5);
    input->addWidget(label("a"), 2, 1, Qt::AlignRight);
    input->addWidget(m_slope, 2, 2);
    input->addWidget(label("b"), 2, 3, Qt::AlignRight);
    input->addWidget(m_intercept, 2, 4);
    input->addWidget(m_modePoints, 3, 0, 1, 5);
    input->addWidget(label("before"), 4, 2);
    input->addWidget(label("after"), 4, 4);
    input->addWidget(label("point1"), 5, 1);
    input->addWidget(m_x1, 5, 2);
    input->addWidget(label("arrow"), 5, 3, Qt::AlignCenter);
    input->addWidget(m_y1, 5, 4);
    input->addWidget(label("point2"), 6, 1);
    input->addWidget(m_x2, 6, 2);
    input->addWidget(label("arrow"), 6, 3, Qt::AlignCenter);
    input->addWidget(m_y2, 6, 4);

    auto* converted = new QGroupBox(text(QStringLiteral("converted")), this);
    auto* convertedRow = new QGridLayout(converted);
    convertedRow->addWidget(label("figures"), 0, 0);
    convertedRow->addWidget(m_figures, 0, 1, Qt::AlignLeft);
    convertedRow->addWidget(label("digits"), 0, 2);
    convertedRow->addWidget(label("unit"), 1, 0);
    convertedRow->addWidget(m_unit, 1, 1, 1, 2);
    convertedRow->setColumnStretch(2, 1);

    auto* preview = new QGroupBox(text(QStringLiteral("preview")), this);
    auto* previewGrid = new QGridLayout(preview);
    previewGrid->addWidget(label("expression"), 0, 0);
    previewGrid->addWidget(m_expressionText, 0, 1, 1, 3);
    previewGrid->addWidget(label("before"), 1, 0);
    previewGrid->addWidget(m_sample, 1, 1);
    previewGrid->addWidget(label("after"), 1, 2);
    previewGrid->addWidget(m_converted, 1, 3);
    previewGrid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(input);
    layout->addWidget(converted);
    layout->addWidget(preview);
    layout->addWidget(buttons);
    resize(420, 420);
}

DlgScaleExprInput::~DlgScaleExprInput() = default;

int DlgScaleExprInput::DoModalEdit(const PrmScaleExpr& expression, const std::set<QString>& units)
{
    // The dialog works on its own copy; the caller's object stays as it was, and the caller reads
    // the result through GetExpression.
    m_expression = expression;
    m_units = units;
    OnInitDialog();
    return exec();
}

int DlgScaleExprInput::DoModalNew(const std::set<QString>& units)
{
    // Only the name and the unit are cleared. Every other field keeps its value, default for a
    // fresh dialog or left from an earlier run of the same dialog.
    m_expression.name.clear();
    m_expression.unit.clear();
    m_units = units;
    OnInitDialog();
    return exec();
}

void DlgScaleExprInput::OnInitDialog()
{
    // Off while loading, so OnMode's call to Validate below returns early and no handler stores or
    // computes anything.
    m_initialized = false;
    SetQuietly(m_name, m_expression.name);
    SetQuietly(m_slope, m_expression.inputSlope);
    SetQuietly(m_intercept, m_expression.inputIntercept);
    SetQuietly(m_x1, m_expression.inputX1);
    SetQuietly(m_y1, m_expression.inputY1);
    SetQuietly(m_x2, m_expression.inputX2);
    SetQuietly(m_y2, m_expression.inputY2);
    {
        // Blocks editTextChanged while the list is rebuilt, so OnChangeUnit does not run.
        const QSignalBlocker blocker(m_unit);
        m_unit->clear();
        // The set gives sorted, unique choices; an empty unit is left out of the list.
        for (const QString& unit : m_units)
            if (!unit.isEmpty())
                m_unit->addItem(unit);
        m_unit->setEditText(m_expression.unit);
    }
    // Preview and result always in fixed notation.
    m_expression.expression.notation = 0;
    // The same range 1 to 9 that OnChangeFigures falls back to 1 outside of.
    m_figures->SetRange(1, 9);
    SetQuietly(m_figures->Edit(), QString::number(m_expression.expression.significantFigures));
    // Any mode other than 0 is shown and stored as 1.
    OnMode(m_expression.inputMode == 0 ? 0 : 1);
    // With sample 1 the converted value is slope plus intercept, for example 5 for slope 2 and
    // intercept 3.
    SetQuietly(m_sample, QStringLiteral("1"));
    m_initialized = true;
    // The flags are read from the controls once loading is done and no change handler has run.
    m_hasName = !m_name->text().isEmpty();
    m_hasUnit = !m_unit->currentText().isEmpty();
    // Draws from the expression as it stands; Compute does not run here.
    DrawPreview();
    RefreshOk();
}

void DlgScaleExprInput::OnMode(int mode)
{
    m_expression.inputMode = mode;
    // Mode 1 checks the slope button and enables slope and intercept; mode 0 enables the four
    // point edits.
    m_modeSlope->setChecked(mode != 0);
    m_modePoints->setChecked(mode == 0);
    for (QLineEdit* edit : {m_slope, m_intercept})
        edit->setEnabled(mode != 0);
    for (QLineEdit* edit : {m_x1, m_y1, m_x2, m_y2})
        edit->setEnabled(mode == 0);
    // Switching mode recomputes the expression from the other set of inputs.
    Validate();
}

void DlgScaleExprInput::OnInputText(QString PrmScaleExpr::*text, const QString& value)
{
    // Writes the text into the member the pointer names, for example inputX1 for the first point's
    // x edit.
    m_expression.*text = value;
    Validate();
}

void DlgScaleExprInput::OnChangeFigures()
{
    if (!m_initialized)
        return;
    const int figures = ParseCInt(m_figures->Edit()->text());
    // Text outside 1 to 9 or unreadable text becomes 1; for example "0" stores 1.
    m_expression.expression.significantFigures = figures >= 1 && figures <= 9 ? figures : 1;
    Validate();
}

void DlgScaleExprInput::OnChangeName()
{
    if (!m_initialized)
        return;
    m_expression.name = m_name->text();
    // A name change affects only OK, not validity or the preview.
    m_hasName = !m_expression.name.isEmpty();
    RefreshOk();
}

void DlgScaleExprInput::OnChangeUnit(const QString& unit)
{
    if (!m_initialized)
        return;
    m_expression.unit = unit;
    // The unit also only gates OK; an empty unit disables it.
    m_hasUnit = !unit.isEmpty();
    RefreshOk();
}

void DlgScaleExprInput::Validate()
{
    if (!m_initialized)
        return;
    // Valid only when Compute returns kComputed. With invalid input the last valid preview stays
    // on screen and OK turns off.
    m_valid = m_expression.Compute() == PrmScaleExpr::kComputed;
    if (m_valid)
        DrawPreview();
    RefreshOk();
}

void DlgScaleExprInput::DrawPreview()
{
    const ScaleExpr& expression = m_expression.expression;
    m_expressionText->setText(expression.ToText());
    const QString sample = m_sample->text();
    // Non-numeric sample text gives NaN, so the converted label is cleared.
    const double x = IsNumericText(sample) ? ParseCDouble(sample) : NAN;
    // A sample beyond the double range is no sample.
    m_converted->setText(std::isfinite(x)
                             ? expression.FormatValue(expression.slope.value * x + expression.intercept.value)
                             : QString());
}

void DlgScaleExprInput::RefreshOk()
{
    // OK needs all three: a name, a unit and an expression that computed.
    m_ok->setEnabled(m_hasName && m_hasUnit && m_valid);
}

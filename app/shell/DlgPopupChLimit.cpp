/*
 * Edits one channel's upper and lower limits in a popup, with a check per side that enables it and
 * two edits per side, one before and one after the channel's scale conversion. OnInitDialog reads
 * the limits and fills the edits. Every check click or edit change ends in Validate, which parses
 * only the before edits into upper and lower and sets the OK button's reason. With a recorded
 * conversion, typing in one edit of a pair rewrites its partner, and the updating flag stops that
 * rewrite from echoing back. reject puts back the limits read at the start.
 */
#include "app/shell/DlgPopupChLimit.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "app/shell/PopupControls.h"
#include "core/io/StringUtils.h"
#include "platform/res/FormatText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <optional>

namespace {

// Message resource ids for a limit out of range; Validate fills their two %s with the lowest and
// highest allowed values at the channel's decimal places.
constexpr unsigned int kStringUpperOutside = 2604;  // "上限値は %s から %s の範囲で入力して下さい。"
constexpr unsigned int kStringLowerOutside = 2605;  // "下限値は %s から %s の範囲で入力して下さい。"

}  // namespace

// DBL_MAX for upper and -DBL_MAX for lower mean "no limit", and OnInitDialog and Validate compare
// against exactly these sentinels.
DlgPopupChLimit::DlgPopupChLimit(std::shared_ptr<AppCh> channel, QWidget* parent)
    : DlgPopupMenu(parent), startUpper(DBL_MAX), startLower(-DBL_MAX), upper(DBL_MAX), lower(-DBL_MAX),
      m_channel(std::move(channel))
{
    // The dialog texts may fail to load; each check then gets an empty caption.
    const auto texts = ResourceDll::ProgramModule().LoadDialog(IDD);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const auto makeCheck = [&](int id) {
        auto* check = new QCheckBox(texts ? texts->ControlText(id) : QString(), this);
        check->setObjectName(QString::number(id));
        return check;
    };
    m_upperCheck = makeCheck(IdUpperCheck);
    m_upperAfter = MakePopupEdit(this, IdUpperAfter);
    m_upperBefore = MakePopupEdit(this, IdUpperBefore);
    m_lowerCheck = makeCheck(IdLowerCheck);
    m_lowerAfter = MakePopupEdit(this, IdLowerAfter);
    m_lowerBefore = MakePopupEdit(this, IdLowerBefore);
    struct Side {
        QCheckBox* check;
        QLineEdit* after;
        QLineEdit* before;
    };
    int row = 0;
    // Each side takes three grid rows: the check across both columns, then the "after" row, then
    // the "before" row, so the upper side uses rows 0 to 2 and the lower side rows 3 to 5.
    for (const Side& side : {Side{m_upperCheck, m_upperAfter, m_upperBefore}, Side{m_lowerCheck, m_lowerAfter, m_lowerBefore}}) {
        grid->addWidget(side.check, row++, 0, 1, 2);
        grid->addWidget(MakePopupLabel(this, QStringLiteral("after"), texts.get()), row, 0);
        grid->addWidget(side.after, row++, 1);
        grid->addWidget(MakePopupLabel(this, QStringLiteral("before"), texts.get()), row, 0);
        grid->addWidget(side.before, row++, 1);
        connect(side.check, &QCheckBox::clicked, this, &DlgPopupChLimit::OnChecks);
        // The lambdas copy the side's pointers, so each edit's handler knows its partner: a before
        // change rewrites the after edit, and an after change rewrites the before edit.
        connect(side.before, &QLineEdit::textChanged, this, [this, side] { OnBeforeChanged(side.before, side.after); });
        connect(side.after, &QLineEdit::textChanged, this, [this, side] { OnAfterChanged(side.after, side.before); });
    }
    m_ok = AddPopupButtons(*this, texts.get());
}

bool DlgPopupChLimit::HasRecordedExpr() const
{
    const std::shared_ptr<PrmScaleExpr>& expression = m_channel->GetScaleExpr();
    return expression && expression->fromRecordedData;
}

bool DlgPopupChLimit::OnInitDialog()
{
    const bool recorded = HasRecordedExpr();
    // A negative slope reverses order. With slope -2, raw 10 converts to -20 and raw 0 converts to
    // 0, so the stored upper limit becomes the lower one shown.
    exchange = recorded && m_channel->GetScaleExpr()->expression.slope.value < 0;
    startUpper = upper = m_channel->GetUpperLimit();
    startLower = lower = m_channel->GetLowerLimit();
    const bool upperPresent = upper != DBL_MAX;
    const bool lowerPresent = lower != -DBL_MAX;
    // When exchange is set, each shown side's check follows the other stored limit.
    m_upperCheck->setChecked(exchange ? lowerPresent : upperPresent);
    m_lowerCheck->setChecked(exchange ? upperPresent : lowerPresent);
    if (!recorded) {
        m_upperBefore->setText(FormatChUpperLimit(*m_channel));
        m_lowerBefore->setText(FormatChLowerLimit(*m_channel));
    } else {
        m_upperAfter->setText(FormatChUpperLimit(*m_channel));
        m_lowerAfter->setText(FormatChLowerLimit(*m_channel));
        // The recorded limits, formatted as without the conversion.
        PrmScaleExpr& expression = *m_channel->GetScaleExpr();
        // Clearing fromRecordedData makes the format functions give the text without the
        // conversion; it is set back to 1 before returning, so the channel ends as it was.
        expression.fromRecordedData = 0;
        const QString upperText = FormatChUpperLimit(*m_channel);
        const QString lowerText = FormatChLowerLimit(*m_channel);
        expression.fromRecordedData = 1;
        m_upperBefore->setText(exchange ? lowerText : upperText);
        m_lowerBefore->setText(exchange ? upperText : lowerText);
    }
    // The setText calls above fired textChanged while initialized was still false, so no partner
    // was rewritten during filling; OnChecks now sets the enabled states and validates once.
    OnChecks();
    initialized = true;
    adjustSize();
    return DlgPopupMenu::OnInitDialog();
}

void DlgPopupChLimit::OnChecks()
{
    const bool recorded = HasRecordedExpr();
    m_upperBefore->setEnabled(m_upperCheck->isChecked());
    // The after edits can only be enabled with a recorded conversion; without one, only the before
    // edits take input.
    m_upperAfter->setEnabled(recorded && m_upperCheck->isChecked());
    m_lowerBefore->setEnabled(m_lowerCheck->isChecked());
    m_lowerAfter->setEnabled(recorded && m_lowerCheck->isChecked());
    Validate();
}

void DlgPopupChLimit::SetLinkedText(QLineEdit* edit, const QString& text)
{
    // The partner's textChanged handler sees updating and skips its own rewrite, which would
    // otherwise bounce between the two edits.
    updating = true;
    edit->selectAll();
    edit->insert(text);
    edit->end(false);
    updating = false;
}

void DlgPopupChLimit::OnBeforeChanged(QLineEdit* before, QLineEdit* after)
{
    if (initialized && !updating && HasRecordedExpr()) {
        const ScaleExpr& e = m_channel->GetScaleExpr()->expression;
        const std::optional<double> x = ReadFiniteNumber(before->text());
        // after = slope × before + intercept, so slope 2, intercept 1 and 5 typed give 11. Text
        // that is not a finite number empties the partner.
        SetLinkedText(after, x ? FormatChValue(*m_channel, e.slope.value * *x + e.intercept.value) : QString());
    }
    Validate();
}

void DlgPopupChLimit::OnAfterChanged(QLineEdit* after, QLineEdit* before)
{
    if (initialized && !updating && HasRecordedExpr()) {
        const ScaleExpr& e = m_channel->GetScaleExpr()->expression;
        const std::optional<double> y = ReadFiniteNumber(after->text());
        // A conversion of slope 0 has no inverse.
        const bool invertible = y && e.slope.value != 0.0;
        // The inverse is before = (after − intercept) / slope at the channel's decimal places,
        // with negative places taken as 0. For example, 11 with slope 2 and intercept 1 gives 5,
        // shown as "5.00" at 2 places.
        SetLinkedText(before, invertible ? FormatText(u"%.*f", std::max(m_channel->GetDecimalPlaces(), 0),
                                                      (*y - e.intercept.value) / e.slope.value)
                                         : QString());
    }
    Validate();
}

void DlgPopupChLimit::Validate()
{
    double newUpper = DBL_MAX;
    double newLower = -DBL_MAX;
    reason.clear();
    // A limit the channel's type cannot hold is refused with the range it can.
    const std::pair<double, double> range = m_channel->GetLimitRange();
    const int places = std::max(m_channel->GetDecimalPlaces(), 0);
    const auto read = [&](const QLineEdit& edit, unsigned int emptyText, unsigned int notNumberText,
                          unsigned int outsideText, double& limit) {
        // Only the first failing check is kept: once the upper side sets a reason, the lower side
        // is not read.
        if (!reason.isEmpty())
            return;
        const QString text = edit.text().trimmed();
        const std::optional<double> number = ReadFiniteNumber(text);
        // The checks run in order: empty text, then not a finite number, then outside the
        // channel's limit range. Only a number passing all three becomes the limit.
        if (text.isEmpty())
            reason = LoadResString(emptyText);
        else if (!number)
            reason = LoadResString(notNumberText);
        else if (*number < range.first || *number > range.second)
            reason = FormatText(LoadResString(outsideText), FormatText(u"%.*f", places, range.first),
                                FormatText(u"%.*f", places, range.second));
        else
            limit = *number;
    };
    // An unchecked side, or one that failed, leaves its limit at the sentinel.
    if (m_upperCheck->isChecked())
        read(*m_upperBefore, 2073, 2076, kStringUpperOutside, newUpper);
    if (m_lowerCheck->isChecked())
        read(*m_lowerBefore, 2072, 2074, kStringLowerOutside, newLower);
    // The swap maps sentinel to sentinel. A shown upper of 5 with no shown lower gives upper
    // DBL_MAX and lower 5.
    if (exchange) {
        const double shownUpper = newUpper;
        newUpper = newLower == -DBL_MAX ? DBL_MAX : newLower;
        newLower = shownUpper == DBL_MAX ? -DBL_MAX : shownUpper;
    }
    // Order is checked only when both limits are present and no earlier check failed.
    if (reason.isEmpty() && newUpper != DBL_MAX && newLower != -DBL_MAX && newUpper < newLower)
        reason = LoadResString(2075);
    // upper and lower take the parsed values even while a reason keeps OK disabled.
    upper = newUpper;
    lower = newLower;
    SetOkReason(*m_ok, reason);
}

void DlgPopupChLimit::reject()
{
    // Validate overwrote upper and lower as the user typed, so cancelling restores the values read
    // in OnInitDialog.
    upper = startUpper;
    lower = startLower;
    DlgPopupMenu::reject();
}

/*
 * Lays out the period control's widgets in a grid and sends every date and count change through
 * PeriodRules. UpdateControls runs at construction, on each type change and at the end of
 * SetPeriod. OnCountChanged runs on count edits and, for type 2, on start-date edits. m_applying
 * is raised around the control's own setValue, setDate and setTime calls, so the connected
 * handlers do not run the rules again for changes the rules made. The same filter on each child
 * keeps Tab within the control and swallows Enter.
 */
#include "libs/advancedopen/window/PeriodCtrl.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/window/PeriodRules.h"
#include "libs/advancedopen/window/ResModule.h"

#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>

#include <algorithm>

namespace vnadvopen {

namespace {

const QTime DayStart(0, 0, 0);
const QTime DayEnd(23, 59, 59);

QDate Today()
{
    // Today's date in the local time zone, from the current system time.
    return PeriodRules::LocalDate(QDateTime::currentSecsSinceEpoch());
}

template <typename Edit>
Edit* MakePicker(QWidget* parent, int id, const QString& format)
{
    auto* edit = new Edit(parent);
    edit->setObjectName(QString::number(id));
    edit->setDisplayFormat(format);
    // Every picker shares this span, from 1970-01-01 00:00:00 to LastYear-12-31 23:59:59.
    edit->setDateTimeRange(QDateTime(QDate(1970, 1, 1), DayStart), QDateTime(QDate(PeriodCtrl::LastYear, 12, 31), DayEnd));
    return edit;
}

bool IsTabStop(const QWidget* widget)
{
    // isVisibleTo the window skips a hidden count field; the TabFocus bit excludes widgets taken
    // only by click.
    return widget->isEnabled() && widget->isVisibleTo(widget->window()) && (widget->focusPolicy() & Qt::TabFocus);
}

}  // namespace

CbPeriod::CbPeriod(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QString::number(PeriodCtrl::IdType));
}

bool CbPeriod::Init()
{
    clear();
    for (const PeriodRules::PeriodItem& item : PeriodRules::Items) {
        const QString text = LoadResString(item.textId);
        if (text.isEmpty())
            return false;
        // The type travels as item data, so the combo's order and the type numbers need not match.
        addItem(text, QVariant::fromValue(item.type));
    }
    setCurrentIndex(0);
    return true;
}

std::uint32_t CbPeriod::GetPeriodType() const
{
    // On an empty combo, index 0 has no data, so value() gives 0 and the type is 0.
    const int index = currentIndex() < 0 ? 0 : currentIndex();
    return PeriodRules::NormaliseType(itemData(index).value<std::uint32_t>());
}

PeriodCtrl::PeriodCtrl(QWidget* parent, VnGraphAdvancedOpenCallbacks* host)
    : QWidget(parent), m_host(host), m_type(new CbPeriod(this))
{
    setObjectName(QString::number(DialogId));
    const auto texts = LoadResDialog(DialogId);
    // Init's result is not checked; a missing text leaves the combo with the items before it.
    m_type->Init();
    const QString dateFormat = QStringLiteral("yyyy/MM/dd");
    const QString timeFormat = QStringLiteral("HH:mm:ss");
    m_startDate = MakePicker<QDateEdit>(this, IdStartDate, dateFormat);
    m_startTime = MakePicker<QTimeEdit>(this, IdStartTime, timeFormat);
    m_endDate = MakePicker<QDateEdit>(this, IdEndDate, dateFormat);
    m_endTime = MakePicker<QTimeEdit>(this, IdEndTime, timeFormat);
    m_startDate->setCalendarPopup(true);
    m_endDate->setCalendarPopup(true);
    m_count = new QSpinBox(this);
    m_count->setObjectName(QString::number(IdCount));
    m_count->setRange(1, MaxCount);
    m_days = new QLabel(texts->ControlText(IdDays), this);
    m_months = new QLabel(texts->ControlText(IdMonths), this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(texts->ControlText(QStringLiteral("period")), this), 0, 0);
    grid->addWidget(m_type, 0, 1, 1, 2);
    grid->addWidget(m_count, 0, 3);
    // The two labels share one place; at most one shows.
    grid->addWidget(m_days, 0, 4);
    grid->addWidget(m_months, 0, 4);
    grid->addWidget(m_startDate, 1, 1);
    grid->addWidget(m_startTime, 1, 2);
    grid->addWidget(new QLabel(texts->ControlText(QStringLiteral("dash")), this), 1, 3, Qt::AlignCenter);
    grid->addWidget(m_endDate, 1, 4);
    grid->addWidget(m_endTime, 1, 5);
    grid->setColumnStretch(6, 1);

    for (QWidget* child : {static_cast<QWidget*>(m_type), static_cast<QWidget*>(m_count), static_cast<QWidget*>(m_startDate),
                           static_cast<QWidget*>(m_startTime), static_cast<QWidget*>(m_endDate),
                           static_cast<QWidget*>(m_endTime)})
        child->installEventFilter(this);
    setTabOrder(m_type, m_count);
    setTabOrder(m_count, m_startDate);
    setTabOrder(m_startDate, m_startTime);
    setTabOrder(m_startTime, m_endDate);
    setTabOrder(m_endDate, m_endTime);

    // The pickers start at today's whole day; UpdateControls then applies type 0, whose rules
    // leave them as they are.
    const QDate today = Today();
    SetStart(today, DayStart);
    SetEnd(today, DayEnd);
    UpdateControls();

    // Unguarded by m_applying; SetPeriod blocks the combo's signals instead.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(m_count, &QSpinBox::valueChanged, this, [this] {
        if (!m_applying)
            OnCountChanged();
    });
    // Only type 2 derives its end from the start date.
    connect(m_startDate, &QDateEdit::dateChanged, this, [this] {
        if (!m_applying && GetPeriodType() == 2)
            OnCountChanged();
    });
}

int PeriodCtrl::GetCount() const
{
    // Types without a count hide the field, so a stale number there is never used.
    return m_count->isHidden() ? 1 : m_count->value();
}

std::int64_t PeriodCtrl::GetStart() const
{
    return PeriodRules::Boundary(GetPeriodType(), m_startDate->date(), m_startTime->time(), TimeOffset());
}

std::int64_t PeriodCtrl::GetEnd() const
{
    return PeriodRules::Boundary(GetPeriodType(), m_endDate->date(), m_endTime->time(), TimeOffset());
}

void PeriodCtrl::SetPeriod(int count, const std::uint32_t& type, std::int64_t start, std::int64_t end)
{
    {
        // Without the blocker, selecting the type would run UpdateControls before the count and
        // bounds are in; it runs once at the end instead.
        const QSignalBlocker blocker(m_type);
        for (int i = 0; i < m_type->count(); ++i) {
            if (m_type->itemData(i).value<std::uint32_t>() == type) {
                m_type->setCurrentIndex(i);
                break;
            }
        }
        // Keeps the count's valueChanged from running OnCountChanged against the old pickers.
        m_applying = true;
        m_count->setValue(std::clamp(count, 1, MaxCount));
        m_applying = false;
    }
    const std::uint32_t shown = GetPeriodType();
    // Example: type 5 takes neither bound, so its pickers come only from ForType in
    // UpdateControls.
    const std::int64_t takenStart = shown == 1 || shown == 2 ? start : -1;
    const std::int64_t takenEnd = shown == 1 ? end : -1;
    if (takenStart > 0) {
        // PutBack is the inverse of Boundary, so a stored bound comes back as the wall-clock time
        // it was picked from.
        const auto [date, time] = PeriodRules::PutBack(takenStart, TimeOffset());
        SetStart(date, time);
    }
    if (takenEnd > 0) {
        const auto [date, time] = PeriodRules::PutBack(takenEnd, TimeOffset());
        SetEnd(date, time);
    }
    UpdateControls();
}

void PeriodCtrl::UpdateControls()
{
    const std::uint32_t type = GetPeriodType();
    const bool counted = PeriodRules::HasCount(type);
    m_count->setVisible(counted);
    m_days->setVisible(type == 2 || type == 5);
    m_months->setVisible(type == 6);
    const bool range = type == 1;
    m_startDate->setEnabled(range || type == 2);
    m_startTime->setEnabled(range);
    m_endDate->setEnabled(range);
    m_endTime->setEnabled(range);
    // Switching to type 6 with a larger count lowers the field before the pickers are computed.
    if (type == 6 && m_count->value() > PeriodRules::MaxMonthCount) {
        m_applying = true;
        m_count->setValue(PeriodRules::MaxMonthCount);
        m_applying = false;
    }
    const PeriodPickers current{m_startDate->date(), m_startTime->time(), m_endDate->date(), m_endTime->time()};
    // For types 0 and 1, ForType hands back `current`, so the user's picks stay.
    const PeriodPickers pickers = PeriodRules::ForType(type, GetCount(), Today(), current);
    SetStart(pickers.startDate, pickers.startTime);
    SetEnd(pickers.endDate, pickers.endTime);
}

void PeriodCtrl::OnCountChanged()
{
    const int count = m_count->value();
    switch (GetPeriodType()) {
    case 2:
        // Example: start day D with count 3 gives end D+2; the end time is kept.
        SetEnd(PeriodRules::EndFromStartDays(m_startDate->date(), count), m_endTime->time());
        break;
    case 5:
        SetStart(PeriodRules::StartFromEndDays(m_endDate->date(), count), m_startTime->time());
        break;
    case 6:
        if (count != PeriodRules::ClampMonthCount(count)) {
            // Setting the clamped number runs these rules again.
            m_count->setValue(PeriodRules::ClampMonthCount(count));
            return;
        }
        // The month type starts its span at midnight.
        SetStart(PeriodRules::StartFromEndMonths(m_endDate->date(), count), DayStart);
        break;
    default:
        break;
    }
}

void PeriodCtrl::SetStart(QDate date, QTime time)
{
    // Without the flag, the dateChanged connection would run OnCountChanged for type 2 each time
    // the rules move the start.
    m_applying = true;
    m_startDate->setDate(date);
    m_startTime->setTime(time);
    m_applying = false;
}

void PeriodCtrl::SetEnd(QDate date, QTime time)
{
    m_applying = true;
    m_endDate->setDate(date);
    m_endTime->setTime(time);
    m_applying = false;
}

int PeriodCtrl::TimeOffset() const
{
    // With no host the bounds are the picked times read as UTC.
    return m_host != nullptr ? m_host->GetTimeOffset() : 0;
}

bool PeriodCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            FocusNextWithin(this, static_cast<QWidget*>(watched));
            // Returning true keeps the key from the child, whose own Tab handling would follow the
            // window's chain.
            return true;
        }
        // The key never reaches the child, so it is never passed on to a parent; a dialog around
        // the control does not act on it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusNextWithin(QWidget* scope, QWidget* from)
{
    // The chain of a window runs through every widget once and back to the start; the parts of
    // a control (the edit of a spin box) follow it and are no stops of their own.
    const auto isStop = [from](QWidget* widget) { return !from->isAncestorOf(widget) && IsTabStop(widget); };
    // The walk stops when it comes back round to `from`.
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        // The first widget outside the scope means no stop of the scope follows `from`.
        if (!scope->isAncestorOf(next)) {
            // Past the scope: on to the first stop after it in the window.
            for (QWidget* after = next; after != from; after = after->nextInFocusChain()) {
                // The scope itself is skipped, as are widgets inside it.
                if (!scope->isAncestorOf(after) && after != scope && isStop(after)) {
                    after->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
            // No stop was found before coming back to `from`, so the focus stays where it is.
            return;
        }
        if (isStop(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace vnadvopen

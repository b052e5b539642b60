/*
 * Builds the axis range pop-ups. The base places the whole/given radios above m_body. Each derived
 * constructor fills m_body with its range controls and then calls AddButtons. OnInitDialog has
 * ShowAxisRange copy the axis's auto-range flag and its scroll bar's displayed minimum and maximum
 * into the public fields and the controls. Validate then updates OK after each radio click or
 * edit. accept writes the fields back and sets changed when a value differs, or always when the
 * whole range is chosen, which it takes from WholeRangeOfAxis. The date pop-up converts between
 * axis seconds and UTC display times shifted by the daylight offset.
 */
#include "app/shell/DlgPopupAxisRange.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/DateLabelFormat.h"
#include "app/core/ResourceDll.h"
#include "app/shell/PopupControls.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisInputBounds.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/LabelFormat.h"
#include "core/graph/LabelGenerate.h"
#include "core/graph/ScrollBar.h"
#include "core/io/StringUtils.h"

#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The pickers' range of display times.
const QDateTime FirstDisplayTime(QDate(1970, 1, 1), QTime(0, 0, 0), Qt::UTC);
const QDateTime LastDisplayTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);

// Seconds the time axis labels add to the axis's time line (the daylight-saving display).
double DisplayOffsetSeconds()
{
    // The shift applies whenever DateInfo reports daylight. The integer division turns, say,
    // 3600000 ms into 3600 s.
    return DateInfo().daylight ? double(DateLabelFormat::DaylightShiftMs / 1000) : 0.0;
}

QDateTime ToDisplayTime(double axisSeconds)
{
    // The offset is added and the fraction dropped before clamping. With no offset, 12.7 s shows
    // as 1970-01-01 00:00:12, and a time of -5 s clamps to the first display time.
    const double seconds = std::trunc(axisSeconds + DisplayOffsetSeconds());
    const double first = double(FirstDisplayTime.toSecsSinceEpoch());
    const double last = double(LastDisplayTime.toSecsSinceEpoch());
    return QDateTime::fromSecsSinceEpoch(qint64(std::clamp(seconds, first, last)), Qt::UTC);
}

QDateEdit* MakeDatePicker(QWidget* parent, int id, const QString& pattern)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::number(id));
    // Month names in the English form the date patterns use.
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // UTC, so the picker shows the clamped time with no local-zone shift.
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(pattern);
    // The same bounds as the clamp in ToDisplayTime, so every time it returns fits the picker.
    picker->setDateRange(FirstDisplayTime.date(), LastDisplayTime.date());
    return picker;
}

QTimeEdit* MakeTimePicker(QWidget* parent, int id)
{
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(QString::number(id));
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

}  // namespace

std::pair<double, double> WholeRangeOfAxis(const std::shared_ptr<vngGraph::Axis>& axis)
{
    const bool isX = vngGraph::Axis::IsXType(axis->GetType());
    // The channels are collected as GCh so the GraphStuff range helpers can take them.
    std::vector<std::shared_ptr<vngGraph::GCh>> channels;
    for (const std::shared_ptr<AppCh>& channel : GetAppModel().channels)
        if (isX || (channel->GetAxisY() == axis && channel->IsVisible()))
            channels.push_back(channel);
    const vngGraph::GraphStuff::AxisRange range =
        isX ? vngGraph::GraphStuff::GetTimeRange(channels) : vngGraph::GraphStuff::GetValueRange(channels);
    return axis->GetLabelGenerate()->AdjustRange(range.first, range.second);
}

// DlgPopupAxisRangeBase

DlgPopupAxisRangeBase::DlgPopupAxisRangeBase(unsigned int dialogId, QWidget* parent) : DlgPopupMenu(parent)
{
    const auto texts = ResourceDll::ProgramModule().LoadDialog(dialogId);
    auto* layout = new QVBoxLayout(this);
    m_whole = MakePopupRadio(this, IdWhole, texts.get());
    m_given = MakePopupRadio(this, IdGiven, texts.get());
    m_body = new QWidget(this);
    layout->addWidget(m_whole);
    layout->addWidget(m_given);
    layout->addWidget(m_body);
    // One handler serves both radios: m_body follows the given radio, and OK is checked again
    // because choosing the whole range makes any typed range irrelevant.
    const auto onRadio = [this] {
        m_body->setEnabled(m_given->isChecked());
        Validate();
    };
    connect(m_whole, &QRadioButton::clicked, this, onRadio);
    connect(m_given, &QRadioButton::clicked, this, onRadio);
}

void DlgPopupAxisRangeBase::AddButtons(const DialogResource* texts)
{
    m_ok = AddPopupButtons(*this, texts);
}

bool DlgPopupAxisRangeBase::OnInitDialog()
{
    changed = false;
    // Any nonzero auto-range value counts as the whole range.
    const bool whole = axis->GetAutoRange() != 0;
    // The controls are filled before a radio is checked and before Validate runs, so validation
    // sees the axis's values.
    ShowAxisRange();
    (whole ? m_whole : m_given)->setChecked(true);
    m_body->setEnabled(!whole);
    Validate();
    adjustSize();
    return DlgPopupMenu::OnInitDialog();
}

void DlgPopupAxisRangeBase::Validate()
{
    const bool valid = !m_given->isChecked() || IsGivenRangeValid();
    SetOkReason(*m_ok, valid ? QString() : LoadResString(2106));
}

bool DlgPopupAxisRangeBase::ReadWholeChoice(int& whole)
{
    const int chosen = m_whole->isChecked() ? 1 : 0;
    // The caller's variable changes only when the choice differs. With whole 1 and the given radio
    // checked, whole becomes 0, changed becomes true, and the call returns false.
    if (chosen != whole) {
        whole = chosen;
        changed = true;
    }
    return chosen != 0;
}

// DlgPopupAxisDateRange

DlgPopupAxisDateRange::DlgPopupAxisDateRange(QWidget* parent) : DlgPopupAxisRangeBase(IDD, parent)
{
    const auto texts = ResourceDll::ProgramModule().LoadDialog(IDD);
    // The pickers' display pattern follows the application's date style index.
    const QString pattern = DatePattern(DateInfo().pattern.style);
    m_startDate = MakeDatePicker(m_body, IdStartDate, pattern);
    m_startTime = MakeTimePicker(m_body, IdStartTime);
    m_endDate = MakeDatePicker(m_body, IdEndDate, pattern);
    m_endTime = MakeTimePicker(m_body, IdEndTime);
    auto* grid = new QGridLayout(m_body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(MakePopupLabel(m_body, QStringLiteral("start"), texts.get()), 0, 0);
    grid->addWidget(m_startDate, 0, 1);
    grid->addWidget(m_startTime, 0, 2);
    grid->addWidget(MakePopupLabel(m_body, QStringLiteral("end"), texts.get()), 1, 0);
    grid->addWidget(m_endDate, 1, 1);
    grid->addWidget(m_endTime, 1, 2);
    // All four pickers check the range again on each change, so OK follows the end staying after
    // the start while either date or time is edited.
    for (QDateTimeEdit* picker : {static_cast<QDateTimeEdit*>(m_startDate), static_cast<QDateTimeEdit*>(m_startTime),
                                  static_cast<QDateTimeEdit*>(m_endDate), static_cast<QDateTimeEdit*>(m_endTime)})
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, &DlgPopupAxisDateRange::Validate);
    AddButtons(texts.get());
}

QString DlgPopupAxisDateRange::DatePattern(int formatIndex)
{
    // Indexes 1 and 2 share the day-first numeric pattern; 0 and any unknown index fall to the
    // year-first one.
    switch (formatIndex) {
    case 1:
    case 2:
        return QStringLiteral("dd/MM/yyyy");
    case 3:
        return QStringLiteral("yyyy/MMM/dd");
    case 4:
        return QStringLiteral("MMM/dd/yyyy");
    case 5:
        return QStringLiteral("dd/MMM/yyyy");
    default:
        return QStringLiteral("yyyy/MM/dd");
    }
}

void DlgPopupAxisDateRange::ShowAxisRange()
{
    // The fields take the scroll bar's current displayed bounds, so the pickers open on what the
    // axis shows.
    whole = axis->GetAutoRange();
    start = axis->GetScrollBar()->GetDisplayMin();
    end = axis->GetScrollBar()->GetDisplayMax();
    const QDateTime first = ToDisplayTime(start);
    const QDateTime last = ToDisplayTime(end);
    m_startDate->setDate(first.date());
    m_startTime->setTime(first.time());
    m_endDate->setDate(last.date());
    m_endTime->setTime(last.time());
}

double DlgPopupAxisDateRange::ReadStart() const
{
    // Subtracting the offset reverses the shift that ToDisplayTime adds when it fills the pickers.
    return double(GetDateTimeFromCtrls(*m_startDate, *m_startTime)) - DisplayOffsetSeconds();
}

double DlgPopupAxisDateRange::ReadEnd() const
{
    return double(GetDateTimeFromCtrls(*m_endDate, *m_endTime)) - DisplayOffsetSeconds();
}

bool DlgPopupAxisDateRange::IsGivenRangeValid() const
{
    // Equal start and end are rejected; the end must be strictly later.
    return ReadEnd() > ReadStart();
}

void DlgPopupAxisDateRange::accept()
{
    if (ReadWholeChoice(whole)) {
        // The whole range is recomputed from the data each time and always counts as a change, so
        // the owner applies it even when the numbers match.
        std::tie(start, end) = WholeRangeOfAxis(axis);
        changed = true;
    } else {
        // Each bound is compared with the value ShowAxisRange stored; only a bound that differs is
        // written and sets changed.
        for (auto [stored, read] : {std::pair{&start, ReadStart()}, std::pair{&end, ReadEnd()}}) {
            if (*stored != read) {
                *stored = read;
                changed = true;
            }
        }
    }
    DlgPopupMenu::accept();
}

// DlgPopupAxisValueRange

DlgPopupAxisValueRange::DlgPopupAxisValueRange(QWidget* parent) : DlgPopupAxisRangeBase(IDD, parent)
{
    const auto texts = ResourceDll::ProgramModule().LoadDialog(IDD);
    m_maximum = MakePopupEdit(m_body, IdMaximum);
    m_minimum = MakePopupEdit(m_body, IdMinimum);
    auto* grid = new QGridLayout(m_body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(MakePopupLabel(m_body, QStringLiteral("maximum"), texts.get()), 0, 0);
    grid->addWidget(m_maximum, 0, 1);
    grid->addWidget(MakePopupLabel(m_body, QStringLiteral("minimum"), texts.get()), 1, 0);
    grid->addWidget(m_minimum, 1, 1);
    connect(m_maximum, &QLineEdit::textChanged, this, &DlgPopupAxisValueRange::Validate);
    connect(m_minimum, &QLineEdit::textChanged, this, &DlgPopupAxisValueRange::Validate);
    AddButtons(texts.get());
}

void DlgPopupAxisValueRange::ShowAxisRange()
{
    whole = axis->GetAutoRange() ? 1 : 0;
    maximum = axis->GetScrollBar()->GetDisplayMax();
    minimum = axis->GetScrollBar()->GetDisplayMin();
    m_maximum->setText(axis->GetLabelFormat()->Format(maximum));
    m_minimum->setText(axis->GetLabelFormat()->Format(minimum));
}

bool DlgPopupAxisValueRange::IsGivenRangeValid() const
{
    // Empty or non-numeric text gives no value and makes the range invalid.
    const std::optional<double> high = ReadFiniteNumber(m_maximum->text());
    const std::optional<double> low = ReadFiniteNumber(m_minimum->text());
    // Both ends must also pass AxisInputBounds::IsRangeEnd. A maximum of 10 with a minimum of 10
    // fails the strict comparison.
    return high && low && *high > *low && vngGraph::AxisInputBounds::IsRangeEnd(*high)
           && vngGraph::AxisInputBounds::IsRangeEnd(*low);
}

void DlgPopupAxisValueRange::accept()
{
    // ReadWholeChoice takes an int reference, so it works on an int copy of the unsigned char
    // field, and the copy is written back before closing.
    int chosen = whole;
    if (ReadWholeChoice(chosen)) {
        std::tie(minimum, maximum) = WholeRangeOfAxis(axis);
        changed = true;
    } else {
        for (auto [stored, edit] : {std::pair{&maximum, m_maximum}, std::pair{&minimum, m_minimum}}) {
            // An edit that does not hold a number keeps the stored bound instead of failing.
            const double read = ReadFiniteNumber(edit->text()).value_or(*stored);
            if (*stored != read) {
                *stored = read;
                changed = true;
            }
        }
    }
    whole = static_cast<unsigned char>(chosen);
    DlgPopupMenu::accept();
}

/*
 * Lets the user choose one of six date-time patterns and whether daylight saving is shown, with a
 * preview of the current time. The text for every control comes from resource dialog kDialogId.
 * m_code stores the pattern code: the order radio's base code (0 to 2) plus kMonthTextOffset when
 * the month-text box is checked, which gives 0 to 5. Each click recomputes m_code and redraws the
 * preview, and a timer also redraws it so the clock keeps ticking. OK sends m_code and the
 * daylight check to McrSetDateInfo through ExecuteCmd, and only then closes the dialog.
 */
#include "app/panes/DlgDateTimeFormatSetup.h"

#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/DateTimePattern.h"
#include "app/core/McrSettingCmds.h"
#include "app/core/ResourceDll.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Codes 0 to 2 are written with numeric months and codes 3 to 5 with month text. For example, day
// first with month text is 2 + 3 = 5.
constexpr int kMonthTextOffset = 3;

// The order radio's base code: year first 0, month first 1, day first 2.
int BaseCode(int radioId)
{
    // Any other id maps to 0, including the year-first id and -1 when no radio is checked.
    return radioId == DlgDateTimeFormatSetup::kMonthFirstId ? 1 : radioId == DlgDateTimeFormatSetup::kDayFirstId ? 2 : 0;
}

}  // namespace

DlgDateTimeFormatSetup::DlgDateTimeFormatSetup(QWidget* parent, std::function<std::int64_t()> clock)
    : QDialog(parent), m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("DlgDateTimeFormatSetup"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    // If the dialog resource fails to load, every label is empty.
    const auto text = [&](const auto& key) { return texts ? texts->ControlText(key) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());

    auto* orderBox = new QGroupBox(text(QStringLiteral("group")), this);
    auto* orderLayout = new QVBoxLayout(orderBox);
    m_order = new QButtonGroup(this);
    // The radios are added in the order year, day, month. The code depends only on the id, not on
    // the position in the group.
    for (int id : {kYearFirstId, kDayFirstId, kMonthFirstId}) {
        auto* radio = new QRadioButton(text(id), orderBox);
        radio->setObjectName(QString::number(id));
        m_order->addButton(radio, id);
        orderLayout->addWidget(radio);
    }
    m_monthText = new QCheckBox(text(kMonthTextId), orderBox);
    m_monthText->setObjectName(QString::number(kMonthTextId));
    orderLayout->addWidget(m_monthText);
    m_daylight = new QCheckBox(text(kDaylightId), this);
    m_daylight->setObjectName(QString::number(kDaylightId));

    auto* previewBox = new QGroupBox(text(QStringLiteral("preview")), this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    m_preview = new QLabel(text(kPreviewId), previewBox);
    m_preview->setObjectName(QString::number(kPreviewId));
    previewLayout->addWidget(m_preview);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(text(1), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(text(2), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orderBox);
    layout->addWidget(m_daylight);
    layout->addWidget(previewBox);
    layout->addWidget(buttons);

    const AppDateInfo& info = GetAppModel().dateInfo;
    m_code = info.pattern.style;
    const int base = m_code % kMonthTextOffset;
    // Only codes 0 to 5 check a radio, and m_code keeps its value whatever it is. For example,
    // style 4 gives base 1, so the month-first radio is checked.
    if (m_code >= 0 && m_code < 2 * kMonthTextOffset)
        m_order->button(base == 0 ? kYearFirstId : base == 1 ? kMonthFirstId : kDayFirstId)->setChecked(true);
    // The month-text box takes its state from the pattern's flag, not from m_code being 3 or more.
    // m_code is only recomputed from the controls after a click.
    m_monthText->setChecked(info.pattern.englishMonthNames);
    m_daylight->setChecked(info.daylight);

    connect(m_order, &QButtonGroup::idClicked, this, [this](int id) {
        // For example, clicking day first while month text is checked gives 2 + 3 = 5.
        m_code = BaseCode(id) + (m_monthText->isChecked() ? kMonthTextOffset : 0);
        UpdatePreview();
    });
    connect(m_monthText, &QCheckBox::clicked, this, [this] { OnMonthText(); });
    connect(m_daylight, &QCheckBox::clicked, this, [this] { UpdatePreview(); });
    // The first preview is drawn now, so the label does not keep its resource text until the first
    // timer tick.
    UpdatePreview();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, [this] { UpdatePreview(); });
    // A new preview every 900 ms keeps the seconds shown current.
    m_timer->start(kPreviewPeriodMs);
}

DlgDateTimeFormatSetup::~DlgDateTimeFormatSetup() = default;

std::int64_t DlgDateTimeFormatSetup::SystemClock()
{
    return QDateTime::currentSecsSinceEpoch();
}

void DlgDateTimeFormatSetup::OnMonthText()
{
    const int checked = m_order->checkedId();
    // When no radio is checked, checkedId gives -1 and the day-first base is used.
    const int id = checked == kYearFirstId || checked == kMonthFirstId ? checked : kDayFirstId;
    m_code = BaseCode(id) + (m_monthText->isChecked() ? kMonthTextOffset : 0);
    UpdatePreview();
}

QString DlgDateTimeFormatSetup::GetPreviewText() const
{
    return m_preview->text();
}

void DlgDateTimeFormatSetup::UpdatePreview()
{
    const AppDateInfo& info = GetAppModel().dateInfo;
    // timeZoneBias is in minutes and is subtracted. For example, a bias of -540 moves the clock
    // forward by 32400 s. The daylight bias, in seconds, is added only while its box is checked.
    std::int64_t t = m_clock() - 60 * std::int64_t{info.timeZoneBias};
    if (m_daylight->isChecked())
        t += info.daylightBiasSec;
    DateTimePattern pattern;
    // The pattern comes from m_code, so the preview uses the code that OK will store.
    GetDateFormatPattern(pattern, m_code);
    m_preview->setText(FormatTimeStrftime(pattern.pattern, pattern.englishMonthNames, false, t));
}

void DlgDateTimeFormatSetup::accept()
{
    GuardEntry([this] {
        // The command gets the model's own dateInfo to change. QDialog::accept runs only after
        // ExecuteCmd has returned.
        ExecuteCmd(true, std::make_shared<McrSetDateInfo>(&GetAppModel().dateInfo, m_code, m_daylight->isChecked()));
        QDialog::accept();
    });
}

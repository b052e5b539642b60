/*
 * Deletes the samples before or after a chosen time from the checked channels, and stays open
 * after each deletion. The list shows every channel of the model, one row per channel in model
 * order, and the constructor checks the rows given in positions. The time comes from the date and
 * time pickers. The user either types it, or a source radio fills it from a reference time: the
 * first or last data time over the non-empty channels, or the graph's start or end.
 * m_settingPickers marks changes to the pickers made by code, so that only the user's edits switch
 * the source to "specified". m_openingPosition holds the history position when the dialog opened.
 * The undo button is enabled only while the history stands beyond that position.
 */
#include "app/panes/DlgDeleteChData.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/AppUtility.h"
#include "app/core/IAppServices.h"
#include "app/core/McrChCmds.h"
#include "app/core/ResourceDll.h"
#include "app/panes/DisplayTimePickers.h"
#include "core/filelib/GCh.h"
#include "platform/draw/CDC.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The resource string holding the saved column layout. It is parsed and applied over the columns
// inserted first.
constexpr unsigned int kStringLayout = 1017;  // "0 1 80, 1 1 120, 2 1 120"

// A channel counts as empty when it has type 0 and no samples. Such channels add nothing to the
// data times.
bool IsEmptyChannel(const AppCh& channel)
{
    const VnGraphFileLib::GCh& data = *channel.GetCh();
    return data.GetType() == 0 && data.GetCount() == 0;
}

}  // namespace

LCDeleteChData::LCDeleteChData(QWidget* parent) : PUListCtrl(parent) {}

LCDeleteChData::~LCDeleteChData() = default;

COLORREF LCDeleteChData::OnGetCellTextColor(int row, int)
{
    // Checked rows use the default text colour. Unchecked rows use the palette's disabled text
    // colour.
    return GetCheck(row) ? CLR_DEFAULT : FromQColor(palette().color(QPalette::Disabled, QPalette::Text));
}

DlgDeleteChData::DlgDeleteChData(std::vector<int> positions, QWidget* parent)
    : QDialog(parent), m_positions(std::move(positions))
{
    setObjectName(QStringLiteral("DlgDeleteChData"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    const auto text = [&](const auto& key) { return texts ? texts->ControlText(key) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());
    // Each radio's object name is its id, and the group also knows it by that id.
    const auto radio = [&](QButtonGroup* group, int id, QWidget* parent) {
        auto* button = new QRadioButton(text(id), parent);
        button->setObjectName(QString::number(id));
        group->addButton(button, id);
        return button;
    };

    m_list = new LCDeleteChData(this);
    m_list->setObjectName(QString::number(kListId));

    auto* methodBox = new QGroupBox(text(QStringLiteral("method")), this);
    auto* methodLayout = new QVBoxLayout(methodBox);
    m_method = new QButtonGroup(this);
    for (int id : {kBeforeId, kAfterId})
        methodLayout->addWidget(radio(m_method, id, methodBox));

    auto* timeBox = new QGroupBox(text(QStringLiteral("time")), this);
    auto* timeLayout = new QGridLayout(timeBox);
    m_date = MakeDatePicker(timeBox, kDateId, QStringLiteral("yyyy/MM/dd"));
    m_time = MakeTimePicker(timeBox, kTimeId);
    timeLayout->addWidget(m_date, 0, 0);
    timeLayout->addWidget(m_time, 0, 1);
    m_source = new QButtonGroup(this);
    int row = 1;
    // Row 0 holds the pickers, so the radios start at row 1, and each one spans both columns.
    for (int id : {kFirstDataId, kLastDataId, kGraphStartId, kGraphEndId, kSpecifiedId})
        timeLayout->addWidget(radio(m_source, id, timeBox), row++, 0, 1, 2);

    m_delete = new QPushButton(text(kDeleteId), this);
    m_delete->setObjectName(QString::number(kDeleteId));
    m_undo = new QPushButton(text(kUndoId), this);
    m_undo->setObjectName(QString::number(kUndoId));
    auto* close = new QPushButton(text(2), this);
    close->setObjectName(QStringLiteral("2"));
    close->setDefault(true);
    // With auto-default off, Enter presses Close, the default button, and never Delete or Undo.
    for (QPushButton* button : {m_delete, m_undo})
        button->setAutoDefault(false);

    auto* side = new QVBoxLayout();
    side->addWidget(methodBox);
    side->addWidget(timeBox);
    side->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_undo);
    buttons->addWidget(close);
    auto* top = new QHBoxLayout();
    top->addWidget(m_list, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    m_list->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    if (IAppServices* services = GetAppServices())
        m_list->setFont(services->GetUIFont());
    // Columns are inserted with fixed widths first, and the stored layout is applied over them.
    m_list->InsertColumn(0, QString(), LVCFMT_LEFT, 80);
    m_list->InsertColumn(1, LoadResString(2067), LVCFMT_LEFT, 120);
    m_list->InsertColumn(2, LoadResString(2063), LVCFMT_LEFT, 120);
    std::vector<ColumnState> columns;
    PUListCtrl::ParseColumnState(LoadResString(kStringLayout), columns);
    m_list->ApplyColumnState(columns);
    // The rows must exist before the checks are set. Positions outside the list are ignored, and
    // duplicate positions only set the same check again.
    FillList();
    for (int position : m_positions)
        if (position >= 0 && position < m_list->GetItemCount())
            m_list->SetCheck(position, true);
    m_method->button(kBeforeId)->setChecked(true);
    m_source->button(kFirstDataId)->setChecked(true);
    m_undo->setEnabled(false);
    ComputeReferenceTimes();
    // hasDataTimes is set by ComputeReferenceTimes on the line above.
    if (hasDataTimes) {
        SetPickerTime(firstDataTime);
    } else {
        // Without data the first and last data times mean nothing: the graph start stands in.
        m_source->button(kFirstDataId)->setEnabled(false);
        m_source->button(kLastDataId)->setEnabled(false);
        m_source->button(kGraphStartId)->setChecked(true);
        SetPickerTime(graphStart);
    }
    // Run once so the Delete button matches the checks set at opening.
    OnListItemChanged();
    // The position is read after setup is complete. Steps at or below it were made before the
    // dialog opened.
    m_openingPosition = GetAppModel().history.GetPosition();

    connect(m_list, &CMFCListCtrl::ItemChanged, this, [this] { OnListItemChanged(); });
    connect(m_date, &QDateTimeEdit::dateTimeChanged, this, [this] { OnPickerChanged(); });
    connect(m_time, &QDateTimeEdit::dateTimeChanged, this, [this] { OnPickerChanged(); });
    connect(m_source, &QButtonGroup::idClicked, this, [this](int id) {
        switch (id) {
        case kFirstDataId: SetPickerTime(firstDataTime); break;
        case kLastDataId: SetPickerTime(lastDataTime); break;
        case kGraphStartId: SetPickerTime(graphStart); break;
        case kGraphEndId: SetPickerTime(graphEnd); break;
        // The specified source leaves the pickers as they are.
        default: break;
        }
    });
    connect(m_delete, &QPushButton::clicked, this, [this] { GuardEntry([this] { OnDelete(); }); });
    connect(m_undo, &QPushButton::clicked, this, [this] { GuardEntry([this] { OnUndo(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 360);
}

DlgDeleteChData::~DlgDeleteChData() = default;

void DlgDeleteChData::FillList()
{
    m_list->SetRedraw(false);
    m_list->DeleteAllItems();
    for (const std::shared_ptr<AppCh>& channel : GetAppModel().channels) {
        // Row index equals the index in model.channels. OnDelete relies on this when it passes row
        // numbers as channel positions.
        const int row = m_list->InsertItem(m_list->GetItemCount(), FormatChNumber(*channel));
        m_list->SetItemText(row, 1, FormatChSerial(*channel));
        m_list->SetItemText(row, 2, FormatChName(*channel));
    }
    m_list->SetRedraw(true);
}

void DlgDeleteChData::ComputeReferenceTimes()
{
    hasDataTimes = false;
    for (const std::shared_ptr<AppCh>& channel : GetAppModel().channels) {
        if (IsEmptyChannel(*channel))
            continue;
        // The first non-empty channel seeds the range, and later ones widen it. For example,
        // channels spanning [10, 50] and [5, 40] give a first time of 5 and a last time of 50.
        if (!hasDataTimes) {
            firstDataTime = channel->GetTimeMin();
            lastDataTime = channel->GetTimeMax();
            hasDataTimes = true;
            continue;
        }
        firstDataTime = std::min(firstDataTime, channel->GetTimeMin());
        lastDataTime = std::max(lastDataTime, channel->GetTimeMax());
    }
    // The graph range is read even when there are no data times, because it then provides the
    // default time.
    GetGraphXRange(graphStart, graphEnd);
}

void DlgDeleteChData::SetPickerTime(double seconds)
{
    m_settingPickers = true;
    // Fractional seconds are truncated toward zero, then shifted by the display daylight offset.
    // For example, 100.9 becomes 100 plus that offset.
    SetPickerSeconds(*m_date, *m_time, static_cast<std::int64_t>(std::trunc(seconds)) + DisplayDaylightSec());
    m_settingPickers = false;
}

std::int64_t DlgDeleteChData::GetPickerTime() const
{
    // A picker value that cannot be read gives 0.
    return GetPickerSeconds(*m_date, *m_time).value_or(0);
}

void DlgDeleteChData::OnPickerChanged()
{
    if (!m_settingPickers)
        SelectSpecifiedTime();
}

void DlgDeleteChData::SelectSpecifiedTime()
{
    m_source->button(kSpecifiedId)->setChecked(true);
}

void DlgDeleteChData::OnListItemChanged()
{
    bool any = false;
    // The scan stops at the first checked row.
    for (int row = 0; row < m_list->GetItemCount() && !any; ++row)
        any = m_list->GetCheck(row);
    m_delete->setEnabled(any);
    // The viewport is repainted because each row's text colour depends on its check state.
    m_list->viewport()->update();
}

void DlgDeleteChData::OnDelete()
{
    m_positions.clear();
    // m_positions is rebuilt from the current checks, so it always matches what was deleted last.
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetCheck(row))
            m_positions.push_back(row);
    // Seconds are converted to milliseconds. For example, 12 s gives 12000. The 0.1 keeps a
    // product just below a whole number from truncating one millisecond short.
    const std::int64_t ms = static_cast<std::int64_t>(static_cast<double>(GetPickerTime()) * 1000.0 + 0.1);
    // The model's current daylight setting goes to the command as 0 or 1.
    const int daylight = GetAppModel().dateInfo.daylight ? 1 : 0;
    const int before = m_method->checkedId() == kBeforeId ? 1 : 0;
    CmdHistory& history = GetAppModel().history;
    // The position before execution, compared after it.
    const std::size_t position = history.GetPosition();
    const auto command = std::make_shared<McrChDeleteData>(m_positions, ms, daylight, before);
    ExecuteCmd(true, command);
    // A full history drops its oldest step for ours: the opening moved one step down.
    if (command->IsEffective() && history.GetPosition() == position && m_openingPosition > 0)
        --m_openingPosition;
    UpdateUndo();
}

void DlgDeleteChData::OnUndo()
{
    // Undo goes through the model's history, and the button state is then recomputed from the new
    // position.
    GetAppModel().Undo();
    UpdateUndo();
}

// For example, with an opening position of 4, one deletion moves the history to 5 and enables
// Undo. Undoing it returns to 4, which disables Undo again.
void DlgDeleteChData::UpdateUndo()
{
    // A deletion that changed nothing leaves no step: the button must not reach one made before.
    m_undo->setEnabled(GetAppModel().history.GetPosition() > m_openingPosition);
}

/*
 * Fills the time-offset list from the application model, one row per channel (number, name, first
 * data time), and keeps three vectors in step with the rows: first times, intervals and prepared
 * offsets. AddOffset and AlignToInterval change the offsets of checked rows only and rewrite each
 * changed row's time cell through WriteTimeCell. GetOffsets reports the non-zero offsets, and the
 * text colour marks unchecked and moved rows. Fill must run first, since the other methods index
 * the vectors by row.
 */
#include "app/panes/OffsetTimeLc.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/DateTimePattern.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "kits/listctrl/ListCtrlKit.h"
#include "platform/draw/CDC.h"

#include <QKeyEvent>

namespace {

constexpr unsigned int kStringNo = 2064;
constexpr unsigned int kStringName = 2063;
constexpr unsigned int kStringFirstTime = 2057;
constexpr unsigned int kOffsetTimeLcStringLayout = 1016;  // "0 1 60, 1 1 100, 2 1 180"
constexpr int kTimeColumn = 2;
constexpr std::int64_t kOffsetTimeLcDaylightShiftMs = 3'600'000;
constexpr COLORREF kChangedColor = RGB(255, 0, 0);

}  // namespace

OffsetTimeLc::OffsetTimeLc(QWidget* parent) : PUListCtrl(parent) {}

OffsetTimeLc::~OffsetTimeLc() = default;

void OffsetTimeLc::Fill()
{
    SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
    EnableMultipleSort(false);
    InsertColumn(0, LoadResString(kStringNo), LVCFMT_LEFT, 60);
    InsertColumn(1, LoadResString(kStringName), LVCFMT_LEFT, 100);
    InsertColumn(2, LoadResString(kStringFirstTime), LVCFMT_LEFT, 180);
    std::vector<ColumnState> layout;
    ParseColumnState(LoadResString(kOffsetTimeLcStringLayout), layout);
    ApplyColumnState(layout);

    m_intervals.clear();
    m_firstTimes.clear();
    const AppModel* model = FindAppModel();
    if (model) {
        for (const std::shared_ptr<AppCh>& channel : model->channels) {
            // A channel without samples gets no first time, so its time cell stays empty and both
            // offset methods skip it.
            if (channel->GetCount() == 0)
                m_firstTimes.push_back(std::nullopt);
            else
                m_firstTimes.push_back(SaturateToInt64(channel->GetTimeMin() * 1000.0));
            m_intervals.push_back(channel->GetInterval());
        }
    }
    // The vectors are indexed by row because the second loop inserts the rows in the same model
    // order.
    m_offsets.assign(m_firstTimes.size(), 0);

    SetRedraw(false);
    if (model) {
        for (const std::shared_ptr<AppCh>& channel : model->channels) {
            const int row = InsertItem(GetItemCount(), FormatChNumber(*channel));
            SetItemText(row, 1, FormatChName(*channel));
            WriteTimeCell(row);
        }
    }
    SetRedraw(true);
}

void OffsetTimeLc::WriteTimeCell(int row)
{
    const std::size_t i = std::size_t(row);
    // A row without a first time keeps the empty cell it was inserted with.
    if (!m_firstTimes[i])
        return;
    // The cell shows the first time plus the offset: for example, a first time of 10000 ms with an
    // offset of -2000 shows 8000 ms.
    SetItemText(row, kTimeColumn,
                FormatDateTimeMs(*m_firstTimes[i] + m_offsets[i], false, kOffsetTimeLcDaylightShiftMs));
}

void OffsetTimeLc::AddOffset(std::int64_t ms)
{
    for (int row = 0; row < GetItemCount(); ++row) {
        // Unchecked and sampleless rows keep their offset unchanged.
        if (!GetCheck(row) || !m_firstTimes[std::size_t(row)])
            continue;
        m_offsets[std::size_t(row)] += ms;
        WriteTimeCell(row);
    }
    viewport()->update();
}

void OffsetTimeLc::AlignToInterval()
{
    for (int row = 0; row < GetItemCount(); ++row) {
        const std::size_t i = std::size_t(row);
        // An interval of -1 means it is unknown, and the row is skipped.
        if (!GetCheck(row) || m_intervals[i] == -1 || !m_firstTimes[i])
            continue;
        // Adds the snap computed from the already shifted time, so aligning twice starts from what
        // the row shows.
        m_offsets[i] += SnapOffsetToInterval(*m_firstTimes[i] + m_offsets[i], m_intervals[i]);
        WriteTimeCell(row);
    }
    viewport()->update();
}

std::vector<std::pair<int, std::int64_t>> OffsetTimeLc::GetOffsets() const
{
    std::vector<std::pair<int, std::int64_t>> offsets;
    for (std::size_t i = 0; i < m_offsets.size(); ++i)
        if (m_offsets[i] != 0)
            offsets.emplace_back(int(i), m_offsets[i]);
    return offsets;
}

COLORREF OffsetTimeLc::OnGetCellTextColor(int row, int column)
{
    // The grey test comes first, so an unchecked row with an offset is grey, not red.
    if (!GetCheck(row))
        return FromQColor(palette().color(QPalette::Disabled, QPalette::Text));
    // The size check covers painting before Fill has sized m_offsets.
    if (column == kTimeColumn && std::size_t(row) < m_offsets.size() && m_offsets[std::size_t(row)] != 0)
        return kChangedColor;
    return CLR_DEFAULT;
}

void OffsetTimeLc::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+A selects every row, and the key still goes on to the base class.
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier))
        SelectAllItems(*this);
    PUListCtrl::keyPressEvent(event);
}

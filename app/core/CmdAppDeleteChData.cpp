/*
 * Cuts a channel's recorded data before or after a given time and can restore it. Execute saves
 * the original data, name, visibility and data-table setting, cuts a copy, and re-makes the
 * channel over that copy. Undo re-makes the channel over the saved data and restores the
 * visibility and the table setting. A channel whose data has type 0 and no samples is left alone,
 * and Undo then does nothing.
 */
#include "app/core/CmdAppDeleteChData.h"

#include "app/core/AppCh.h"
#include "app/core/AppUtility.h"
#include "core/base/SeriousError.h"
#include "core/filelib/EmptyCh.h"
#include "core/filelib/GCh.h"

#include <limits>

namespace {

// a - b, held at the ends of the int64 range.
std::int64_t SubtractSaturated(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    // On overflow, subtracting a negative b has run past the top, so the maximum is returned;
    // otherwise the result is the minimum.
    if (!__builtin_sub_overflow(a, b, &result))
        return result;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::shared_ptr<AppCh> RequireChannel(int index, int line)
{
    // Each caller passes its own number for the error.
    std::shared_ptr<AppCh> channel = GetChByIndex(index);
    if (!channel)
        throw SeriousError("Cmd\\CmdAppDeleteChData", line);
    return channel;
}

// Re-makes the channel over the recorded data, keeping its name and scale conversion.
void Reinitialise(AppCh& channel, const std::shared_ptr<VnGraphFileLib::GCh>& data, const QString& name)
{
    // The scale expression is read before SetCh and written back after it, together with the name,
    // so both survive the data change.
    const std::shared_ptr<PrmScaleExpr> expression = channel.GetScaleExpr();
    channel.SetCh(data);
    channel.name = name;
    channel.SetScaleExpr(expression);
    channel.Invalidate(0x44);
}

}  // namespace

CmdAppDeleteChData::CmdAppDeleteChData(int index, std::int64_t cutTime, int daylight, int before)
    : Cmd(QStringLiteral("CmdAppDeleteChData")), m_index(index), m_cutTime(cutTime), m_daylight(daylight),
      m_before(before)
{
}

CmdAppDeleteChData::~CmdAppDeleteChData() = default;

void CmdAppDeleteChData::Execute()
{
    const std::shared_ptr<AppCh> channel = RequireChannel(m_index, 41);
    const std::shared_ptr<VnGraphFileLib::GCh>& data = channel->GetCh();
    // The saved data is cleared so that a later Undo leaves the channel as it is.
    if (data->GetType() == 0 && data->GetCount() == 0) {
        m_saved.reset();
        return;
    }
    m_savedVisible = channel->IsVisible() ? 1 : 0;
    m_savedDataTable = channel->visibleDataTable;
    m_savedName = channel->name;
    m_saved = data;
    // If Clone does not yield a GCh, MakeGCh copies the data instead.
    std::shared_ptr<VnGraphFileLib::GCh> work = std::dynamic_pointer_cast<VnGraphFileLib::GCh>(data->Clone());
    if (!work)
        work = VnGraphFileLib::MakeGCh(*data);

    // The offset is the time difference in seconds times 1000, plus an hour while daylight is on,
    // and it is taken off the given time. Example: a difference of 32400 s with daylight off turns
    // a cut of 1000000000 into 967600000.
    const std::int64_t offset = GetTimeDiffSeconds(*data) * 1000 + (m_daylight != 0 ? 3600000 : 0);
    const std::int64_t utcCut = SubtractSaturated(m_cutTime, offset);
    if (m_before != 0)
        work->CutBefore(utcCut);
    else
        work->CutAfter(utcCut);
    // A cut that leaves no samples makes an empty channel instead of a zero-count copy.
    if (work->GetCount() == 0)
        work = VnGraphFileLib::MakeGCh(VnGraphFileLib::EmptyCh());

    Reinitialise(*channel, work, m_savedName);
}

void CmdAppDeleteChData::Undo()
{
    if (!m_saved)
        return;
    const std::shared_ptr<AppCh> channel = RequireChannel(m_index, 127);
    Reinitialise(*channel, m_saved, m_savedName);
    // Visibility is compared after Reinitialise and flipped only when it differs from the saved
    // state.
    if (channel->IsVisible() != (m_savedVisible != 0)) {
        channel->SetFlags(channel->GetFlags() ^ vngGraph::Glyph::FlagVisible);
        channel->Invalidate(0x44);
    }
    channel->visibleDataTable = m_savedDataTable;
}

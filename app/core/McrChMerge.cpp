/*
 * ChMerger orders the source channels and drops those without samples. It clones the first one's
 * data and joins each later clone onto it, then wraps the result as a new channel carrying the
 * first source's name and scale expression. McrChMerge::Prepare runs the merger on the channels at
 * its positions. On failure it shows an error and marks itself not effective. Otherwise it queues
 * adding the merged channel, optionally showing it in the data table and optionally deleting the
 * sources. OnAfterChange adds the data-table refresh only when the new channel or a deleted source
 * appears there.
 */
#include "app/core/McrChMerge.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/AppUtility.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/CmdAppDeleteCh.h"
#include "app/core/CmdAppSetVisibleDataTable.h"
#include "app/core/McrRefresh.h"
#include "app/core/ResourceDll.h"
#include "core/filelib/GCh.h"
#include "platform/res/FormatText.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr unsigned int kStringMergeFailed = 2431;  // "失敗しました。(%d - %d)"
// Passed as the third argument of every Join.
constexpr std::int64_t kJoinTolerance = 60000;     // ms

bool HasSamples(const AppCh& channel)
{
    return channel.GetCh()->GetCount() >= 1;
}

// Samples first, then the earlier first time, the more samples, the higher place in the list.
bool ComesFirst(const std::shared_ptr<AppCh>& a, const std::shared_ptr<AppCh>& b)
{
    // Channels with samples sort before those without, so Merge can strip the empty ones off the
    // back.
    if (HasSamples(*a) != HasSamples(*b))
        return HasSamples(*a);
    // Among channels with samples, the earlier GetTimeMin wins, then the larger count, then the
    // lower list index. For example, A starting at 100 with 50 samples and B starting at 100 with
    // 80 puts B first.
    if (HasSamples(*a) && a->GetTimeMin() != b->GetTimeMin())
        return a->GetTimeMin() < b->GetTimeMin();
    if (a->GetCh()->GetCount() != b->GetCh()->GetCount())
        return a->GetCh()->GetCount() > b->GetCh()->GetCount();
    return GetChIndex(*a) < GetChIndex(*b);
}

std::shared_ptr<VnGraphFileLib::GCh> CloneData(const AppCh& channel)
{
    // dynamic_pointer_cast gives null when the clone is not a GCh; Merge turns that into code 199.
    return std::dynamic_pointer_cast<VnGraphFileLib::GCh>(channel.GetCh()->Clone());
}

}  // namespace

VnGraphFileLib::Result ChMerger::Merge(const std::vector<std::shared_ptr<AppCh>>& sources)
{
    result.clear();
    std::vector<std::shared_ptr<AppCh>> sorted = sources;
    std::stable_sort(sorted.begin(), sorted.end(), ComesFirst);
    while (!sorted.empty() && !HasSamples(*sorted.back()))
        sorted.pop_back();
    // Three sources with one empty leave two and the merge goes on. Two sources with one empty
    // give 117.
    if (sorted.size() < 2)
        return {117, 0, "ChMerger::Merge"};

    const AppCh& first = *sorted.front();
    // Only clones are joined, so the sources' data is untouched. Since result was cleared at the
    // start, it stays empty on every failure return.
    std::shared_ptr<VnGraphFileLib::GCh> base = CloneData(first);
    if (!base)
        return {199, 0, "ChMerger::Merge"};
    for (auto source = sorted.begin() + 1; source != sorted.end(); ++source) {
        const std::shared_ptr<VnGraphFileLib::GCh> other = CloneData(**source);
        if (!other)
            return {199, 0, "ChMerger::Merge"};
        // Each later source is joined onto the same growing base, in sorted order.
        VnGraphFileLib::Result joined = base->Join(*other, false, kJoinTolerance);
        if (joined.code != 0)
            return joined;
    }
    std::shared_ptr<AppCh> merged = AppCh::Create(base);
    merged->name = first.name;
    merged->SetScaleExpr(first.GetScaleExpr());
    result.push_back(std::move(merged));
    return {};
}

McrChMerge::McrChMerge(std::vector<int> positions, int deleteSources, int showInDataTable)
    : Mcr(QStringLiteral("McrChMerge"), StateUndone, UndoOrder::LastToFirst), m_positions(std::move(positions)),
      m_deleteSources(deleteSources), m_showInDataTable(showInDataTable)
{
    // Sorted ascending before both GetChsByIndexes and the source deletion use these positions.
    std::sort(m_positions.begin(), m_positions.end());
}

McrChMerge::~McrChMerge() = default;

void McrChMerge::Prepare()
{
    std::vector<std::shared_ptr<AppCh>> sources;
    GetChsByIndexes(m_positions, sources);
    ChMerger merger;
    const VnGraphFileLib::Result outcome = merger.Merge(sources);
    if (outcome.code != 0) {
        // The failure text is formatted with the result's code and tag.
        ShowError(QString(), FormatText(LoadResString(kStringMergeFailed), outcome.code, outcome.tag), nullptr);
        SetEffective(false);
        return;
    }
    m_merged = std::move(merger.result);
    AppModel& model = GetAppModel();
    for (const std::shared_ptr<AppCh>& channel : m_merged)
        model.ApplyNextChStyle(*channel);
    Add(std::make_shared<CmdAppAddCh>(m_merged));
    if (m_showInDataTable != 0)
        Add(std::make_shared<CmdAppSetVisibleDataTable>(m_merged));
    if (m_deleteSources != 0) {
        Add(std::make_shared<CmdAppDeleteCh>(m_positions, true));
        // The sources' data-table presence matters only when they are deleted, because only then
        // does the table lose them.
        if (std::any_of(sources.begin(), sources.end(),
                        [](const std::shared_ptr<AppCh>& source) { return source->visibleDataTable != 0; }))
            m_sourcesShownInDataTable = 1;
    }
}

void McrChMerge::OnAfterChange()
{
    using enum RefreshStep;
    std::vector<RefreshStep> steps{Graph, Channels, Property, Thinning};
    // The data table is refreshed only if it shows the new channel or lost a source.
    if (m_sourcesShownInDataTable != 0 || m_showInDataTable != 0)
        steps.push_back(DataTable);
    RunRefreshSteps(steps);
}

#include "app/core/McrRefresh.h"

#include "app/core/IPaneRefresh.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kStepCount = static_cast<int>(RefreshStep::ShowDataTable) + 1;  // the last step
using StepSet = std::uint32_t;  // bit n: the step of value n
static_assert(kStepCount <= 32);

constexpr StepSet Bit(RefreshStep step)
{
    return StepSet{1} << static_cast<int>(step);
}

// A step and the steps whose panes show part of what its pane shows: the axis-cursor list rows
// are the channel table's channels with their samples between the graph's time cursors, the
// property pane shows an object of the graph or channels, the thinning window lists the channel
// table's channels with their intervals, the data table's columns are the channel table's
// channels marked for it (rebuilt only when those are others: a rebuild reads every sample).
struct Implication {
    RefreshStep step;
    StepSet implied;
};

constexpr Implication kImplications[] = {
    {RefreshStep::Graph, Bit(RefreshStep::Cursors) | Bit(RefreshStep::Property)},
    {RefreshStep::Channels, Bit(RefreshStep::Cursors) | Bit(RefreshStep::Property) | Bit(RefreshStep::Thinning)
                                | Bit(RefreshStep::DataTableChannels)},
};

void RunStep(IPaneRefresh& refresh, RefreshStep step)
{
    using enum RefreshStep;
    switch (step) {
    case Layout: refresh.RefreshLayout(); break;
    case Graph: refresh.RefreshGraph(); break;
    case Channels: refresh.RefreshChannels(); break;
    case Cursors: refresh.RefreshCursors(); break;
    case Property: refresh.RefreshProperty(); break;
    case Thinning: refresh.RefreshThinning(); break;
    case DataTable: refresh.RefreshDataTable(); break;
    case DataTableChannels: refresh.RefreshDataTableChannels(); break;
    case Memo: refresh.RefreshMemo(); break;
    case Legend: refresh.RefreshLegend(); break;
    case DateLabels: refresh.RefreshDateLabels(); break;
    case AxisSelection: refresh.RefreshAxisSelection(); break;
    case ShapeSelection: refresh.RefreshShapeSelection(); break;
    case ShowDataTable: refresh.ShowDataTable(); break;
    }
}

// The steps in order, then the implied ones in the order of the enumeration, each once; never a
// step of `excluded`.
void Run(RefreshSteps steps, StepSet excluded)
{
    std::vector<RefreshStep> order(steps.begin(), steps.end());
    StepSet wanted = 0;
    for (const RefreshStep step : steps)
        wanted |= Bit(step);
    for (StepSet before = 0; before != wanted;) {
        before = wanted;
        for (const Implication& rule : kImplications)
            if (wanted & Bit(rule.step))
                wanted |= rule.implied;
    }
    for (int step = 0; step < kStepCount; ++step)
        if (wanted & Bit(static_cast<RefreshStep>(step)))
            order.push_back(static_cast<RefreshStep>(step));

    IPaneRefresh& refresh = PaneRefresh();
    StepSet done = excluded;
    for (const RefreshStep step : order) {
        if (done & Bit(step))
            continue;
        done |= Bit(step);
        RunStep(refresh, step);
    }
}

}  // namespace

void RunRefreshSteps(RefreshSteps steps)
{
    Run(steps, 0);
}

void RunRefreshStepsSkipOnceProperty(RefreshSteps steps, int& skipOnce)
{
    if (skipOnce != 0) {
        skipOnce = 0;
        Run(steps, Bit(RefreshStep::Property));
        return;
    }
    std::vector<RefreshStep> withProperty(steps.begin(), steps.end());
    withProperty.push_back(RefreshStep::Property);
    Run(withProperty, 0);
}

#include "core/graph/edit/AxisRangeRecord.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/ScrollBar.h"

namespace vngGraph {

AxisRangeRecord::AxisRangeRecord(std::shared_ptr<Axis> axisIn) : axis(std::move(axisIn))
{
    const ScrollBar& bar = *axis->GetScrollBar();
    oldRangeMin = bar.GetRangeMin();
    oldRangeMax = bar.GetRangeMax();
    oldDisplayMin = bar.GetDisplayMin();
    oldDisplayMax = bar.GetDisplayMax();
    const AxisCursor& cursor = *axis->GetAxisCursor();
    oldCursor1 = cursor.GetCursor1();
    oldCursor2 = cursor.GetCursor2();
}

void AxisRangeRecord::ApplyNew() const
{
    axis->SetRange(newRangeMin, newRangeMax);
    axis->SetDisplayRange(newDisplayMin, newDisplayMax);
}

void AxisRangeRecord::ApplyOld() const
{
    axis->SetRange(oldRangeMin, oldRangeMax);
    axis->SetDisplayRange(oldDisplayMin, oldDisplayMax);
    AxisCursor& cursor = *axis->GetAxisCursor();
    cursor.SetCursor1(oldCursor1);
    cursor.SetCursor2(oldCursor2);
}

void AxisRangeRecord::SetNewKeepingDisplay(double minimum, double maximum)
{
    newRangeMin = minimum;
    newRangeMax = maximum;
    newDisplayMin = oldDisplayMin;
    newDisplayMax = oldDisplayMax;
    if (newDisplayMin < minimum || newDisplayMin > maximum)
        newDisplayMin = minimum;
    if (newDisplayMax > maximum || newDisplayMax < minimum)
        newDisplayMax = maximum;
}

} // namespace vngGraph

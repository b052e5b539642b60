/*
 * Snapshots an axis' ranges and cursor positions at construction, lets a command fill in the new
 * ranges, and writes either set back through the axis.
 */
#include "core/graph/edit/AxisRangeRecord.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/ScrollBar.h"

namespace vngGraph {

AxisRangeRecord::AxisRangeRecord(std::shared_ptr<Axis> axisIn) : axis(std::move(axisIn))
{
    // The axis must have a scroll bar and a cursor, since both are dereferenced here.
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
    // The display range is set after the whole range because SetRange puts the display on the
    // whole range.
    axis->SetDisplayRange(newDisplayMin, newDisplayMax);
    // When the range is the old one, the cursors are put back where they stood, replacing
    // SetRange's placement.
    if (KeepsRange())
        PutOldCursors();
}

void AxisRangeRecord::ApplyOld() const
{
    axis->SetRange(oldRangeMin, oldRangeMax);
    axis->SetDisplayRange(oldDisplayMin, oldDisplayMax);
    PutOldCursors();
}

void AxisRangeRecord::SetNewKeepingDisplay(double minimum, double maximum)
{
    newRangeMin = minimum;
    newRangeMax = maximum;
    newDisplayMin = oldDisplayMin;
    newDisplayMax = oldDisplayMax;
    // Example: old display [2, 8] with new range [5, 20] gives display [5, 8]; with new range [0,
    // 6] it gives [2, 6].
    if (newDisplayMin < minimum || newDisplayMin > maximum)
        newDisplayMin = minimum;
    if (newDisplayMax > maximum || newDisplayMax < minimum)
        newDisplayMax = maximum;
}

bool AxisRangeRecord::KeepsRange() const
{
    return newRangeMin == oldRangeMin && newRangeMax == oldRangeMax;
}

bool AxisRangeRecord::AxisIsAsBefore() const
{
    const ScrollBar& bar = *axis->GetScrollBar();
    const AxisCursor& cursor = *axis->GetAxisCursor();
    return bar.GetRangeMin() == oldRangeMin && bar.GetRangeMax() == oldRangeMax
        && bar.GetDisplayMin() == oldDisplayMin && bar.GetDisplayMax() == oldDisplayMax
        && cursor.GetCursor1() == oldCursor1 && cursor.GetCursor2() == oldCursor2;
}

void AxisRangeRecord::PutOldCursors() const
{
    AxisCursor& cursor = *axis->GetAxisCursor();
    cursor.SetCursor1(oldCursor1);
    cursor.SetCursor2(oldCursor2);
}

} // namespace vngGraph

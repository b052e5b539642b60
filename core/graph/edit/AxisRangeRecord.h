#pragma once

#include <cfloat>
#include <memory>

namespace vngGraph {

class Axis;

// The whole range and the displayed range of one axis before a command and after it, as the
// axis' scroll bar holds them, and where the axis' cursors stood before. The commands that set an
// axis' range record the axes they change, compute the new ranges on their first run and apply
// the new or the old values on every later run.
//
// Only a range that changes puts the axis' cursors at its ends (Axis::SetRange): where the
// command leaves the range as it was, the cursors stay where they stood.
struct AxisRangeRecord {
    // Old values read from the axis now; new values not computed yet (DBL_MAX, -DBL_MAX).
    explicit AxisRangeRecord(std::shared_ptr<Axis> axis);

    // Axis::SetRange (new range) then Axis::SetDisplayRange (new display range): the cursors
    // stand at the ends of the new range, or where they stood when the range is the old one.
    void ApplyNew() const;
    // The same with the old values, then the cursors where they stood: the cursors are a part of
    // the document, which the undo of a range gives back whole.
    void ApplyOld() const;
    // New range := (minimum, maximum); new display range := the old display range with an end
    // outside [minimum, maximum] replaced: a display minimum below minimum or above maximum by
    // minimum, a display maximum above maximum or below minimum by maximum.
    void SetNewKeepingDisplay(double minimum, double maximum);
    // Whether the axis holds the old range, display range and cursors now (exact comparison).
    bool AxisIsAsBefore() const;

    std::shared_ptr<Axis> axis;
    double oldRangeMin;
    double oldRangeMax;
    double oldDisplayMin;
    double oldDisplayMax;
    double oldCursor1;
    double oldCursor2;
    double newRangeMin = DBL_MAX;
    double newRangeMax = -DBL_MAX;
    double newDisplayMin = DBL_MAX;
    double newDisplayMax = -DBL_MAX;

private:
    // Whether the new range is the old one.
    bool KeepsRange() const;
    void PutOldCursors() const;
};

} // namespace vngGraph

#pragma once

#include "core/graph/edit/ThemeBaseMemento.h"

namespace vngGraph {

// "default_axis_y": the Y axes, read from "Axis". Version 1; version 0 held the Y axis's whole
// memento in its old format as "GlyAxis".
class ThemeAxisYMemento : public ThemeBaseMemento {
public:
    ThemeAxisYMemento();

    // "default_axis_y" 0 to 1: the "GlyAxis" child is read (upgraded by the axis kind) and
    // replaced by the element of that axis memento (an "Axis" element, version 1), appended last.
    // Nothing is appended when there was no "GlyAxis" child.
    void Upgrade(XmlElement& element, const QString& targetName) override;
};

} // namespace vngGraph

#pragma once

#include "core/graph/edit/ThemeBaseMemento.h"

namespace vngGraph {

// "default_axis_y": the Y axes, read from "Axis". Version 1; version 0 held the Y axis's whole
// memento in its old format as "GlyAxis".
class ThemeAxisYMemento : public ThemeBaseMemento {
public:
    ThemeAxisYMemento();

    // "default_axis_y" 0 to 1: a new left Y axis, restored from the "GlyAxis" child when there is
    // one (upgraded by the axis kind), gives its theme memento (ThemeStuff::MakeAxisThemeMemento);
    // the "GlyAxis" child is removed and that memento's "Axis" element (version 1) appended last.
    void Upgrade(XmlElement& element, const QString& targetName) override;
};

} // namespace vngGraph

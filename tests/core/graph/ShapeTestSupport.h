#pragma once

// Axes with a known pixel scale for the shape tests, and a round trip of a memento through XML.

#include "core/base/XmlElement.h"
#include "core/graph/Axis.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/MementoFactory.h"

#include <memory>

namespace shapetest {

// An axis without a parent whose origin is (x, y) and whose display range lo .. hi spans length
// pixels: (hi - lo) / length units per pixel.
inline std::shared_ptr<vngGraph::Axis> MakeAxis(vngGraph::AxisType type, int x, int y, int length,
                                                double lo, double hi)
{
    auto axis = std::make_shared<vngGraph::Axis>(type);
    axis->SetOrigin(x, y);
    axis->SetLength(length);
    axis->SetRange(lo, hi);
    return axis;
}

// The memento written to XML and read back as the kind its element names.
inline std::shared_ptr<Memento> ThroughXml(const Memento& memento)
{
    const std::unique_ptr<XmlElement> element = memento.ToXmlElement();
    return vngGraph::MementoFactory::Create(*element);
}

} // namespace shapetest

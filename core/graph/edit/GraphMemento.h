#pragma once

#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of a whole graph, the root of the graph state that documents and the saved layout
// store: the mementos of its glyph part, padding, back, frame, legend, title, axes, channels,
// shapes and grid lines, each optional, written in this order. No values of its own. Element
// "Graph" version 1; older files wrote "GlyGraph" (versions 0 and 1) and "Graph" version 0.
class GraphMemento : public Memento {
public:
    GraphMemento();
    ~GraphMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // Step 1, "GlyGraph" 0 to 1: "GlyPadding", "GlyGraphBack", "GlyGraphFrame" and
    // "GlyGraphLegend" become their current names. Step 2, "GlyGraph" 1 to "Graph" 0:
    // "GlyGlyphInt", "axes", "channels", "shapes" and "GlyGraphScaleLine" likewise (the lists only
    // change their names). Step 3, "Graph" 0 to 1: appends a title whose flag word is 0
    // (GraphTitle/ShapeTextBox/ShapeBase/Glyph "0"), so that older graphs load with a hidden title.
    void Upgrade(XmlElement& element, const QString& targetName) override;

    std::shared_ptr<Memento> glyph;     // "GlyphInt": a GlyphIntMemento
    std::shared_ptr<Memento> padding;   // "Padding": a PaddingMemento
    std::shared_ptr<Memento> back;      // "GraphBack": a GraphBackMemento
    std::shared_ptr<Memento> frame;     // "GraphFrame": a GraphFrameMemento
    std::shared_ptr<Memento> axes;      // "GraphAxes": a GraphAxesMemento
    std::shared_ptr<Memento> legend;    // "GraphLegend": a GraphLegendMemento
    std::shared_ptr<Memento> title;     // "GraphTitle": a GraphTitleMemento
    std::shared_ptr<Memento> channels;  // "GraphChannels": a GraphChannelsMemento
    std::shared_ptr<Memento> shapes;    // "GraphShapes": a GraphShapesMemento
    std::shared_ptr<Memento> scaleLine; // "GraphScaleLine": a GraphScaleLineMemento
};

} // namespace vngGraph

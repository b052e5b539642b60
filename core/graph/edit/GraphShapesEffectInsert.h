#pragma once

#include "core/graph/edit/Effect.h"

#include <memory>

namespace vngGraph {

class GdiDrawLine;
class GdiDrawRect;

// The rubber line of the line, arrow and balloon insert states: a pale blue line 2 pixels wide
// from start to end, in graph coordinates. The state writes the points directly.
class GraphShapesEffectInsertLine : public Effect {
public:
    GraphShapesEffectInsertLine();
    ~GraphShapesEffectInsertLine() override;

    void Draw(CDC* dc) override;

    POINT start{};
    POINT end{};

private:
    std::shared_ptr<GdiDrawLine> m_drawer;
};

// The rubber rectangle of the text-box and rectangle insert states: the rectangle between the two
// corners (in either order), highlighted and framed in pale blue.
class GraphShapesEffectInsertTextBox : public Effect {
public:
    GraphShapesEffectInsertTextBox();
    ~GraphShapesEffectInsertTextBox() override;

    void Draw(CDC* dc) override;

    POINT corner1{};
    POINT corner2{};

private:
    std::shared_ptr<GdiDrawRect> m_drawer;
};

} // namespace vngGraph

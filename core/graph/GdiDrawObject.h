#pragma once

#include "core/graph/Subject.h"

namespace vngGraph {

// Base of the drawers (pens, brushes, fonts and the way they paint): a Subject whose first
// observer is the glyph that draws with it, told of every change through Update.
class GdiDrawObject : public Subject {
public:
    // first: the glyph that draws with this drawer (not owned, may be null).
    explicit GdiDrawObject(Observer* first) : Subject(first) {}
    ~GdiDrawObject() override;
};

} // namespace vngGraph

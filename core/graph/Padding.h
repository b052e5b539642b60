#pragma once

#include "core/graph/FourSides.h"

#include <memory>

class Memento;

namespace vngGraph {

// The padding part of the graph, the legend and every text glyph: four pixel distances between
// the glyph's edge and its content, reported to the owning glyph as a layout change
// (Glyph::FlagLayout) whenever they change.
class Padding : public FourSides {
public:
    // owner: the glyph that contains the padding (not owned, may be null).
    explicit Padding(Observer* owner = nullptr) : FourSides(owner) {}
    ~Padding() override;

    Padding(const Padding&) = default;
    Padding& operator=(const Padding&) = default;

    // Copies the four values from a PaddingMemento that holds them; any other memento, or one
    // without values, changes nothing. Never notifies.
    virtual void RestoreMemento(const Memento& memento);
    // A new PaddingMemento holding (left, top, right, bottom).
    virtual std::shared_ptr<Memento> CreateMemento() const;

    // Stores the four values when any differs and then tells the owner (this padding, 0x4).
    void SetPadding(int left, int top, int right, int bottom) { SetSides(left, top, right, bottom); }

    // (left, top, right, bottom) of the padding, not a rectangle in any coordinates.
    RECT GetPadding() const { return GetSides(); }
};

} // namespace vngGraph

#pragma once

#include "core/graph/FourSides.h"

#include <memory>

class Memento;

namespace vngGraph {

// The margin part of every GlyphInt: four pixel widths around the glyph, reported to the owning
// glyph as a layout change (Glyph::FlagLayout) whenever they change.
class Margin : public FourSides {
public:
    // owner: the glyph that contains the margin (not owned, may be null).
    explicit Margin(Observer* owner = nullptr) : FourSides(owner) {}
    ~Margin() override;

    Margin(const Margin&) = default;
    Margin& operator=(const Margin&) = default;

    // Copies the four values from a MarginMemento that holds them; any other memento, or one
    // without values, changes nothing. Never notifies.
    virtual void RestoreMemento(const Memento& memento);
    // A new MarginMemento holding (left, top, right, bottom).
    virtual std::shared_ptr<Memento> CreateMemento() const;

    // Stores the four values when any differs and then tells the owner (this margin, 0x4).
    void Set(int left, int top, int right, int bottom) { SetSides(left, top, right, bottom); }

    // (left, top, right, bottom) of the margin, not a rectangle in any coordinates.
    RECT GetMargin() const { return GetSides(); }
};

} // namespace vngGraph

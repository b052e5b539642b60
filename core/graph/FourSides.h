#pragma once

#include "core/graph/Subject.h"
#include "platform/draw/GdiTypes.h"

#include <optional>

namespace vngGraph {

// Four pixel values (left, top, right, bottom) that a glyph keeps around or inside its content,
// reported to the owning glyph as a layout change (Glyph::FlagLayout) whenever they change. Base
// of the Margin and Padding parts, which give the values their names and mementos. Any 32-bit
// values are kept as given (and saved so); what lays out with them takes DeviceSides of them.
class FourSides : public Sender {
public:
    ~FourSides() override;

protected:
    // owner: the glyph that contains the part (not owned, may be null).
    explicit FourSides(Observer* owner) : m_owner(owner) {}
    FourSides(const FourSides&) = default;
    FourSides& operator=(const FourSides&) = default;

    // Stores the four values when any differs and then tells the owner (this part, 0x4).
    void SetSides(int left, int top, int right, int bottom);
    // Takes the four values when `sides` holds them; never notifies (a memento's restore).
    void RestoreSides(const std::optional<RECT>& sides);
    // (left, top, right, bottom), not a rectangle in any coordinates.
    RECT GetSides() const { return m_sides; }

private:
    Observer* m_owner = nullptr;
    RECT m_sides{};
};

} // namespace vngGraph

/*
 * Keeps a glyph part's four side values and reports a layout change to its owner only when a set
 * call changes them.
 */
#include "core/graph/FourSides.h"

#include "core/graph/Glyph.h"

namespace vngGraph {

FourSides::~FourSides() = default;

void FourSides::SetSides(int left, int top, int right, int bottom)
{
    const RECT sides{left, top, right, bottom};
    if (sides == m_sides)
        return;
    m_sides = sides;
    if (m_owner != nullptr)
        m_owner->Update(this, Glyph::FlagLayout);
}

void FourSides::RestoreSides(const std::optional<RECT>& sides)
{
    if (sides)
        m_sides = *sides;
}

} // namespace vngGraph

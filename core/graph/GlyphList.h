#pragma once

#include "core/graph/Glyph.h"

class CDC;

namespace vngGraph {

// The stale-layout step (Glyph::LayoutIfStale) on every glyph of the list, in order. Glyphs: any
// range of pointers or shared pointers to glyphs.
template <class Glyphs>
void LayoutStaleGlyphs(const Glyphs& glyphs, int mode)
{
    for (const auto& glyph : glyphs)
        glyph->LayoutIfStale(mode);
}

// Glyph::Paint on every glyph of the list, in order: the first is painted first (bottom).
template <class Glyphs>
void PaintGlyphs(const Glyphs& glyphs, CDC* dc)
{
    for (const auto& glyph : glyphs)
        glyph->Paint(dc);
}

} // namespace vngGraph

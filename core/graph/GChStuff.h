#pragma once

#include "platform/draw/GdiTypes.h"

namespace vngGraph {

class GCh;

// What the channel property pane reads of a channel glyph: the settings of its line drawer
// (GCh::GetLineGraph). The channel must not be null.
namespace GChStuff {

COLORREF GetLineColor(const GCh* channel);
int GetLineWidth(const GCh* channel);
// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 custom.
int GetLineStyle(const GCh* channel);
// The plot symbol kind (GdiDrawSymbol::SymbolNone ...).
int GetSymbol(const GCh* channel);
// Minimum distance in pixels between two symbols.
int GetSymbolDist(const GCh* channel);

} // namespace GChStuff
} // namespace vngGraph

#pragma once

#include "platform/draw/GdiTypes.h"

#include <memory>

class Cmd;

namespace vngGraph {

class Axis;
class GCh;

// What the channel property pane reads of a channel glyph: the settings of its line drawer
// (GCh::GetLineGraph), and the creators of the channel commands, each returning a new command not
// yet done. The channel must not be null (the commands refuse an empty one with SeriousError).
namespace GChStuff {

COLORREF GetLineColor(const GCh* channel);
int GetLineWidth(const GCh* channel);
// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 custom.
int GetLineStyle(const GCh* channel);
// The plot symbol kind (GdiDrawSymbol::SymbolNone ...).
int GetSymbol(const GCh* channel);
// Minimum distance in pixels between two symbols.
int GetSymbolDist(const GCh* channel);

// Shows the whole range of the channel's X and Y axes (GChCmdFit).
std::shared_ptr<Cmd> CreateCmdFit(const std::shared_ptr<GCh>& channel);
// Ties the channel to the Y axis; empty unties it (GChCmdSetAxisY).
std::shared_ptr<Cmd> CreateCmdSetAxisY(const std::shared_ptr<GCh>& channel,
                                       const std::shared_ptr<Axis>& axis);
// The line drawer's colour, width, dash style, symbol kind and symbol distance (GChCmdSetColor,
// GChCmdSetWidth, GChCmdSetStyle, GChCmdSetSymbol, GChCmdSetSymbolDist).
std::shared_ptr<Cmd> CreateCmdSetColor(COLORREF color, const std::shared_ptr<GCh>& channel);
std::shared_ptr<Cmd> CreateCmdSetWidth(int width, const std::shared_ptr<GCh>& channel);
std::shared_ptr<Cmd> CreateCmdSetStyle(int style, const std::shared_ptr<GCh>& channel);
std::shared_ptr<Cmd> CreateCmdSetSymbol(int symbol, const std::shared_ptr<GCh>& channel);
std::shared_ptr<Cmd> CreateCmdSetSymbolDist(int distance, const std::shared_ptr<GCh>& channel);

} // namespace GChStuff
} // namespace vngGraph

/*
 * Reads a channel glyph's line settings through the line drawer it holds, and wraps each channel
 * edit in a command object that is only built here, not done. Each getter dereferences both the
 * channel and its drawer, so the channel must not be null.
 */
#include "core/graph/GChStuff.h"

#include "core/graph/GCh.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/edit/GChCmds.h"

namespace vngGraph::GChStuff {

COLORREF GetLineColor(const GCh* channel)
{
    return channel->GetLineGraph()->GetColor();
}

int GetLineWidth(const GCh* channel)
{
    return channel->GetLineGraph()->GetWidth();
}

int GetLineStyle(const GCh* channel)
{
    return channel->GetLineGraph()->GetStyle();
}

int GetSymbol(const GCh* channel)
{
    return channel->GetLineGraph()->GetSymbol();
}

// Answered by the override in the drawer the channel holds; the GDI-pen base class's own version
// throws std::runtime_error.
int GetSymbolDist(const GCh* channel)
{
    return channel->GetLineGraph()->GetSymbolDist();
}

std::shared_ptr<Cmd> CreateCmdFit(const std::shared_ptr<GCh>& channel)
{
    return std::make_shared<GChCmdFit>(channel);
}

std::shared_ptr<Cmd> CreateCmdSetAxisY(const std::shared_ptr<GCh>& channel,
                                       const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<GChCmdSetAxisY>(channel, axis);
}

// These creators take the value first and the channel second, while each command's constructor
// takes the channel first.
std::shared_ptr<Cmd> CreateCmdSetColor(COLORREF color, const std::shared_ptr<GCh>& channel)
{
    return std::make_shared<GChCmdSetColor>(channel, color);
}

std::shared_ptr<Cmd> CreateCmdSetWidth(int width, const std::shared_ptr<GCh>& channel)
{
    return std::make_shared<GChCmdSetWidth>(channel, width);
}

std::shared_ptr<Cmd> CreateCmdSetStyle(int style, const std::shared_ptr<GCh>& channel)
{
    return std::make_shared<GChCmdSetStyle>(channel, style);
}

std::shared_ptr<Cmd> CreateCmdSetSymbol(int symbol, const std::shared_ptr<GCh>& channel)
{
    return std::make_shared<GChCmdSetSymbol>(channel, symbol);
}

std::shared_ptr<Cmd> CreateCmdSetSymbolDist(int distance, const std::shared_ptr<GCh>& channel)
{
    return std::make_shared<GChCmdSetSymbolDist>(channel, distance);
}

} // namespace vngGraph::GChStuff

#include "core/graph/GChStuff.h"

#include "core/graph/GCh.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"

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

int GetSymbolDist(const GCh* channel)
{
    return channel->GetLineGraph()->GetSymbolDist();
}

} // namespace vngGraph::GChStuff

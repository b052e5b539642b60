/*
 * Copies the stored line style onto a channel's line drawer. GetLineGraph's result is dereferenced
 * directly, so it must not be null.
 */
#include "app/core/AppDefValChLineGraph.h"

#include "core/graph/GCh.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"

void AppDefValChLineGraph::ApplyTo(vngGraph::GCh& channel) const
{
    vngGraph::GdiDrawLineGraphGDIP& line = *channel.GetLineGraph();
    line.SetColor(color);
    line.SetWidth(width);
    line.SetStyle(style);
    line.SetSymbol(symbol);
    line.SetSymbolDist(symbolDist);
}

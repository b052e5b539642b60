#pragma once

#include "app/core/AppDefValCh.h"
#include "platform/draw/GdiTypes.h"

// A default line style of a channel: colour, width, dash style, plot symbol and symbol distance,
// read from a "LineGraph" element of a default-value document (which checks the ranges).
class AppDefValChLineGraph : public AppDefValCh {
public:
    AppDefValChLineGraph() = default;
    AppDefValChLineGraph(COLORREF color, int width, int style, int symbol, int symbolDist)
        : color(color), width(width), style(style), symbol(symbol), symbolDist(symbolDist)
    {
    }

    // Sets, in this order, the colour, width, dash style, symbol and symbol distance of the
    // channel's line drawer.
    void ApplyTo(vngGraph::GCh& channel) const override;

    COLORREF color = 0;  // 0x00BBGGRR
    int width = 1;       // pixels, 1 or more
    int style = 0;       // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int symbol = 0;      // plot symbol kind, 0 to 7
    int symbolDist = 0;  // distance between plotted symbols, 0 or more
};

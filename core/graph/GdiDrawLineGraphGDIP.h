#pragma once

#include "core/graph/GdiDrawLineGraph.h"
#include "platform/draw/GdiPlus.h"

#include <vector>

namespace vngGraph {

// The anti-aliased channel polyline drawer that every channel glyph uses. Its GDI+ pen holds the
// colour, width and dash style (the base class's LOGPEN is not used). Every change is reported
// with Glyph::FlagRedraw | Glyph::FlagRedrawPlot so that the channel rebuilds its plot.
class GdiDrawLineGraphGDIP : public GdiDrawLineGraph {
public:
    // A blue pen (ARGB 0xFF0000FF) of width 1 with bevel joins, symbol distance 0.
    explicit GdiDrawLineGraphGDIP(Observer* first);
    ~GdiDrawLineGraphGDIP() override;

    // The pen takes the colour opaque; the symbol takes it too.
    void SetColor(COLORREF color) override;
    // The pen's colour without its alpha.
    COLORREF GetColor() const override;
    // The pen takes the width; the drawer keeps it as given too, so that a width beyond what a
    // float holds exactly is saved again as it was.
    void SetWidth(int width) override;
    int GetWidth() const override;
    // 1 to 5 are the dash styles dash, dot, dash-dot, dash-dot-dot and custom; anything else is
    // solid.
    void SetStyle(int style) override;
    int GetStyle() const override;
    void SetSymbol(int symbol) override;
    // Minimum horizontal distance in pixels between two symbols, across all runs.
    void SetSymbolDist(int distance) override;
    int GetSymbolDist() const override;
    // The pen is not a LOGPEN here: SetLogPen does nothing, GetLogPen answers zeros.
    void SetLogPen(const LOGPEN& pen) override;
    LOGPEN GetLogPen() const override;
    // Anti-aliased: a run of one point as a one-pixel vertical stroke, of two points as one line,
    // of more as the column-reduced polyline; then the symbols spaced by the symbol distance.
    void Draw(CDC* dc, const PlotRuns& runs) override;
    // From a GdiDrawLineGraphGDIPMemento, each when present: colour (SetColor), width (SetWidth),
    // style (SetStyle), the symbol child (colour through GdiDrawSymbol::SetColor, kind stored),
    // symbol distance (SetSymbolDist); the setters notify as they do. Any other memento is
    // ignored.
    void RestoreMemento(const Memento& memento) override;
    // A GdiDrawLineGraphGDIPMemento holding colour, width, style, the symbol's memento and the
    // symbol distance.
    std::shared_ptr<Memento> CreateMemento() const override;

    const GdiPlus::Pen& GetGdipPen() const { return m_gdipPen; }
    // The status of the last GDI+ call (GdiPlus::Ok when it succeeded).
    int GetLastStatus() const { return m_lastStatus; }

private:
    void Changed();

    GdiPlus::Pen m_gdipPen;
    int m_lastStatus = GdiPlus::Ok;
    int m_width = 1;
    int m_symbolDist = 0;
    std::vector<POINT> m_vertices; // reused between draws: a run's polyline, then the symbols
};

} // namespace vngGraph

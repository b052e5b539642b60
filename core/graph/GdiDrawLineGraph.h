#pragma once

#include "core/graph/GdiDrawObject.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/PlotPoint.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <memory>

class CDC;
class Memento;

namespace vngGraph {

// The channel polyline drawer with a GDI pen: the runs of a channel plot as connected lines and a
// plot symbol at every point. Changes are reported to the observers with Glyph::FlagRedraw.
// GdiDrawLineGraphGDIP (the drawer every channel uses) overrides the whole interface.
class GdiDrawLineGraph : public GdiDrawObject {
public:
    // first: the channel glyph (may be null). A solid black pen of width 1, no symbol.
    explicit GdiDrawLineGraph(Observer* first);
    ~GdiDrawLineGraph() override;

    virtual void SetColor(COLORREF color);
    virtual COLORREF GetColor() const;
    virtual void SetWidth(int width);
    virtual int GetWidth() const;
    // A pen style (PS_SOLID, PS_DASH ...).
    virtual void SetStyle(int style);
    virtual int GetStyle() const;
    // When the kind differs: stored in the symbol, whose observers and then this drawer's are
    // told.
    virtual void SetSymbol(int symbol);
    virtual int GetSymbol() const;
    // Symbol spacing is not available with the GDI pen: both throw std::runtime_error.
    virtual void SetSymbolDist(int distance);
    virtual int GetSymbolDist() const;
    // Nothing when colour, width x and style all equal the present ones; else the whole LOGPEN.
    virtual void SetLogPen(const LOGPEN& pen);
    virtual LOGPEN GetLogPen() const;
    // Each run of two or more points as connected lines, a run of one point as that pixel, then a
    // symbol at every point of every run.
    virtual void Draw(CDC* dc, const PlotRuns& runs);
    // From a GdiDrawLineGraphMemento: the symbol child's colour (GdiDrawSymbol::SetColor) and kind,
    // the width x and the colour, each when present; the pen is rebuilt. Notifies only through
    // the symbol's SetColor. Any other memento is ignored.
    virtual void RestoreMemento(const Memento& memento);
    // A GdiDrawLineGraphMemento holding the symbol's memento, the width and the colour.
    virtual std::shared_ptr<Memento> CreateMemento() const;

    GdiDrawSymbol& GetSymbolDrawer() { return m_symbol; }
    const GdiDrawSymbol& GetSymbolDrawer() const { return m_symbol; }

protected:
    // Sets the symbol kind when it differs and tells the symbol's observers (FlagRedraw); answers
    // whether it changed.
    bool ChangeSymbolKind(int symbol);
    // Applies a GdiDrawSymbolMemento (null or another kind: nothing): its colour through
    // GdiDrawSymbol::SetColor, its kind stored without notification.
    void RestoreSymbol(const Memento* symbol);

    GdiDrawSymbol m_symbol;

private:
    void ChangedPen();

    CPen m_pen;
    LOGPEN m_logPen{};
};

} // namespace vngGraph

#pragma once

#include "core/graph/GdiDrawObject.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <QImage>
#include <QPoint>

#include <memory>
#include <vector>

class CDC;
class Memento;

namespace vngGraph {

// The plot marker of a channel line: one of seven small shapes in a 9 x 9 pixel box centred on
// the sample. Changes are reported to the observers with Glyph::FlagRedraw.
class GdiDrawSymbol : public GdiDrawObject {
public:
    // Symbol kinds; 0 and kinds above 7 draw nothing.
    static constexpr int SymbolNone = 0;
    static constexpr int SymbolCircle = 1;
    static constexpr int SymbolSquare = 2;
    static constexpr int SymbolTriangleUp = 3;
    static constexpr int SymbolTriangleDown = 4;
    static constexpr int SymbolDiamond = 5;
    static constexpr int SymbolDiagonalCross = 6;
    static constexpr int SymbolUprightCross = 7;

    // Made without an observer: the line-graph drawer that embeds it tells its own observers.
    GdiDrawSymbol();
    ~GdiDrawSymbol() override;

    // The symbol of the present kind centred on (x, y); the DC's pen, brush and fill mode are
    // restored afterwards.
    virtual void Draw(CDC* dc, int x, int y);
    // The symbol at every point, with the pixels Draw paints there. On an image drawn at whole
    // pixels the symbol is drawn once into a small picture that is then copied to each point.
    void DrawEach(CDC* dc, const std::vector<POINT>& points);

    // When the colour differs: store it, rebuild pen and brush, notify.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_logPen.lopnColor; }

    // The kind is set directly by the line-graph drawers, which notify themselves.
    int GetSymbol() const { return m_symbol; }
    void SetSymbolKind(int symbol) { m_symbol = symbol; }

    const LOGPEN& GetLogPen() const { return m_logPen; }

    // A GdiDrawSymbolMemento holding the colour and the kind. The line-graph drawers restore
    // their symbol themselves (SetColor and SetSymbolKind).
    std::shared_ptr<Memento> CreateMemento() const;

private:
    // The symbol of the present kind and colour drawn about m_stampCentre on a transparent
    // picture cut to what it paints; null when it is not made yet or cannot stand for Draw.
    const QImage* Stamp();

    CBrush m_brush;
    CPen m_pen;
    LOGPEN m_logPen{};
    int m_symbol = SymbolNone;
    QImage m_stamp;
    QPoint m_stampCentre;
    int m_stampSymbol = SymbolNone; // kind and colour the stamp was made for
    COLORREF m_stampColor = 0;
    bool m_stampUsable = false;
};

} // namespace vngGraph

#pragma once

#include "core/graph/AutoSizing.h"
#include "core/graph/Margin.h"
#include "core/graph/ShapeTextBox.h"

#include <memory>

namespace vngGraph {

// The graph's caption: a text box with a back that fits its text, placed by the graph above or
// below the plot by its position code (with the margin that code gives) or, when free, by its
// auto-sizing part.
//
// Its margin is a part of its own (the shape base has none), without an owner: the graph reads it
// when it places the title. The memento operations of the text box and of Margin share their
// signatures, so the two overrides here answer for both with the whole title's memento.
class GraphTitle : public ShapeTextBox, public Margin, public AutoSizing {
public:
    // Position codes: free, above the plot at the left, centre, right, below it likewise.
    static constexpr int PositionFree = 0;
    static constexpr int PositionTopLeft = 1;
    static constexpr int PositionTopCenter = 2;
    static constexpr int PositionTopRight = 3;
    static constexpr int PositionBottomLeft = 4;
    static constexpr int PositionBottomCenter = 5;
    static constexpr int PositionBottomRight = 6;

    // parent: the first observer (the graph; may be null). Text and back shown, the size fitted
    // to the text, position free, margin and auto-sizing zero.
    explicit GraphTitle(Observer* parent);
    ~GraphTitle() override;

    // The margin (left, top, right, bottom) that places the title for a position code: 8 pixels
    // from the side it is aligned to and 16 from the plot; none for free and unknown codes.
    static RECT MarginForPosition(int position);

    int GetPosition() const { return m_position; }
    // Nothing when equal; otherwise stores the code, sets the margin for it and
    // Invalidate (FlagRedrawPlot).
    void SetPosition(int position);

    // From a GraphTitleMemento, each part when present: the text box part (first, so that a
    // throwing restore of it changes nothing), the four margin values (no notification), the
    // auto-sizing part, the position (0 to 6 only); always ends with Invalidate (FlagLayout). Any
    // other memento is ignored.
    void RestoreMemento(const Memento& memento) override;
    // A GraphTitleMemento with the text box part, the margin, the auto-sizing part and the position.
    std::shared_ptr<Memento> CreateMemento() const override;

private:
    int m_position = PositionFree;
};

} // namespace vngGraph

#pragma once

#include "core/graph/Subject.h"
#include "platform/draw/GdiTypes.h"

#include <memory>

class Memento;

namespace vngGraph {

class Glyph;

// The part of the legend and the graph title that anchors the glyph to edges of an enclosing
// rectangle (the graph's area) at fixed distances. Every change is reported to the owner as a
// layout change (this part, 0x4).
class AutoSizing : public Sender {
public:
    // Anchored edges.
    static constexpr int ModeLeft = 0x1;
    static constexpr int ModeTop = 0x2;
    static constexpr int ModeRight = 0x4;
    static constexpr int ModeBottom = 0x8;

    // owner: the glyph that carries the part (not owned, may be null). Mode 0, distances 0.
    explicit AutoSizing(Observer* owner = nullptr) : m_owner(owner) {}
    ~AutoSizing() override;

    AutoSizing(const AutoSizing&) = default;
    AutoSizing& operator=(const AutoSizing&) = default;

    // Moves the glyph's origin so that its area keeps the distances from the anchored edges: with
    // only the left (right) edge anchored, x = enclosing.left + distance + area.left, but at most
    // enclosing.right - area.right (x = enclosing.right - distance - area.right, but at least
    // enclosing.left + area.left); both or neither leave x alone; likewise y with top and bottom.
    // Then tells the owner.
    void PlaceGlyph(const RECT& enclosing, Glyph& glyph);

    // From an AutoSizingMemento: a present mode as SetMode, then a present distance rectangle as
    // SetLength, so the owner may be told twice. Any other memento is ignored.
    void RestoreMemento(const Memento& memento);
    // An AutoSizingMemento holding the mode and the distances.
    std::shared_ptr<Memento> CreateMemento() const;

    int GetMode() const { return m_mode; }
    // Keeps the low four bits; when they differ from the mode, stores them and tells the owner.
    void SetMode(int mode);
    // The distances from the left, top, right and bottom edges (not a rectangle in any
    // coordinates).
    const RECT& GetLength() const { return m_length; }
    // When they differ (EqualRect), stores them and tells the owner.
    void SetLength(const RECT& length);

    Observer* GetOwner() const { return m_owner; }
    void SetOwner(Observer* owner) { m_owner = owner; }

private:
    void TellOwner();

    Observer* m_owner = nullptr;
    int m_mode = 0;
    RECT m_length{};
};

} // namespace vngGraph

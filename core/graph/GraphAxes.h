#pragma once

#include "core/graph/Axis.h"
#include "core/graph/Subject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CDC;
class Memento;

namespace vngGraph {

// The axes of one graph, in four ordered lists by axis type: left Y axes (type 1), time X axes
// (type 8), right Y axes (type 2) and value X axes (type 4). In the two Y lists index 0 is the axis
// next to the plot; higher indices lie further out.
//
// An axis id names an axis inside one graph (mementos of channels, shapes and scale lines store
// it): 10 + index among the time X axes, 20 + index among the left Y axes, 30 + index among the
// right Y axes, 40 + index among the value X axes; 0 means no axis, or the default axis where an
// operation allows it. An index above 9 has no id of its own, so a list holds at most
// MaxAxesPerList axes: the code that adds axes (commands, factories, moves across the plot) asks
// HasRoomFor first, and a restore drops the axes beyond it.
//
// The owner (in the program the graph) is an observer: it is told of every structural change with
// Update (this, 0x40), is attached as observer of every axis in the lists and becomes the parent
// of every axis the collection adopts. It may be null (no one is told).
//
// Broken preconditions raise SeriousError with source "GraphAxes".
class GraphAxes : public Sender {
public:
    using AxisList = std::vector<std::shared_ptr<Axis>>;

    static constexpr std::size_t MaxAxesPerList = 10;

    // owner: not owned; must outlive the collection and every axis it adopts.
    explicit GraphAxes(Observer* owner);
    // Detaches the owner from the axes still in the lists.
    ~GraphAxes() override;

    GraphAxes(const GraphAxes&) = delete;
    GraphAxes& operator=(const GraphAxes&) = delete;

    Observer* GetOwner() const { return m_owner; }

    const AxisList& GetLeftYAxes() const { return m_leftY; }
    const AxisList& GetTimeXAxes() const { return m_timeX; }
    const AxisList& GetRightYAxes() const { return m_rightY; }
    const AxisList& GetValueXAxes() const { return m_valueX; }
    // Left Y axes plus right Y axes.
    std::size_t CountYAxes() const { return m_leftY.size() + m_rightY.size(); }
    // True while the list of the type holds fewer than MaxAxesPerList axes; false for a type
    // without a list.
    bool HasRoomFor(AxisType type) const;

    // 10, 20, 30 or 40 plus the index of the first entry holding the axis, searching the time X,
    // left Y, right Y and value X lists in this order; 0 when it is in no list (or null).
    int GetAxisId(const std::shared_ptr<Axis>& axis) const;
    // The type of the id's decade: 10..19 time X (8), 20..29 left Y (1), 30..39 right Y (2),
    // 40..49 value X (4). An id below 10 (line 256) or from 50 up (line 279) is an error.
    static AxisType KindFromId(int id);
    // The axis the id names; id 0 stands for 20 when the left Y list is not empty, else for 30.
    // Errors: id below 10 (202), index past the time X (208), left Y (218), right Y (228) or value
    // X (238) list, id 50 or more (245).
    std::shared_ptr<Axis> GetAxisById(int id) const;

    // Inserts the axis into the list of the id's type at index id % 10, or, for id 0, appends it
    // to the list of its own type. The axis becomes the owner's child (its old parent stops
    // observing it), observed by the owner; its type is set to the list's (Axis::SetKind), its
    // flags get FlagLayout and the owner is told. Errors, raised before anything changes: null
    // axis (291), axis already in the collection (297), type without a list (317), index past the
    // list's size (330). Does not check HasRoomFor: the callers that add axes do.
    void AddAxis(int id, const std::shared_ptr<Axis>& axis);
    // Erases the axis from its list (searching left Y, right Y, time X, value X), so the ids of
    // the axes behind it drop by one; the owner stops observing it and is told. The axis keeps
    // its parent pointer, so an undo can add it back. An axis in no list is an error (401).
    void RemoveAxis(const std::shared_ptr<Axis>& axis);
    // One step towards the left edge of the window. A right Y axis at index 0 crosses the plot
    // and becomes the left Y axis at index 0 (type 1); a right Y axis further out swaps with the
    // one before it; a left Y axis swaps with the one after it (outwards) unless it is the last,
    // which stays. In every case the axis' flags get FlagLayout and the owner is told. An axis in
    // neither Y list is an error (521).
    void MoveLeft(const std::shared_ptr<Axis>& axis);
    // The mirror image of MoveLeft: a left Y axis at index 0 becomes the right Y axis at index 0
    // (type 2). An axis in neither Y list is an error (596).
    void MoveRight(const std::shared_ptr<Axis>& axis);

    // From a GraphAxesMemento only (anything else changes nothing): empties the lists (the owner
    // stops observing the axes it held), then for each child memento in order makes a new axis of
    // type 1, applies the child to it, lays it out once when it is stale, adopts it (parent and
    // observer: the owner) and appends it to the list of its restored type. An axis whose type has
    // no list, or whose list is full, is dropped. The owner is not told.
    void RestoreMemento(const Memento& memento);
    // Exchanges the four lists with those of other, which must have the same owner (the axes keep
    // their parent and observers). Nobody is told. Lets a restore build new axes apart and put
    // them in place only once everything else restored.
    void SwapLists(GraphAxes& other) noexcept;
    // A GraphAxesMemento with the mementos of all left Y, time X, right Y and value X axes, each
    // list in index order; restoring it gives every axis its id back.
    std::shared_ptr<Memento> CreateMemento() const;

    // The layout pass over the left Y, value X, right Y and time X lists, each in index order:
    // every axis that is stale, or all when force is nonzero, is laid out (Glyph::LayoutIfStale).
    void Layout(int force);
    // The paint pass in the same order: every visible axis is painted (Glyph::Paint).
    void Draw(CDC* dc);

private:
    // The list of the type; null for a type without one.
    AxisList* ListOf(AxisType type);
    const AxisList* ListOf(AxisType type) const;
    // Tells the owner of a structural change.
    void NotifyOwner();
    // The four lists in the order of the layout and paint passes.
    template <class F>
    void ForEachInPaintOrder(F&& f);

    Observer* m_owner = nullptr;
    AxisList m_leftY;
    AxisList m_timeX;
    AxisList m_rightY;
    AxisList m_valueX;
};

} // namespace vngGraph

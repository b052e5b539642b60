#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace vngGraph {

class StateBase;

// The interaction states of one graph, one instance of each, made once by the graph's
// constructor and kept for the graph's life. States refer to one another, and the graph to its
// current state, by plain pointers into the table.
//
// The concrete states are not part of this table yet: every entry is a plain StateBase, which
// ignores all input, until the states that belong there are installed.
class StateTable {
public:
    // The entries in table order.
    enum Entry : std::size_t {
        EntryAxis = 0,
        EntryCh = 1,
        EntryIdle = 2,
        EntryLegend = 3,
        EntryTitle = 4,
        EntryShape = 5,
        EntryInsertLine = 6,
        EntryInsertArrow = 7,
        EntryInsertRect = 8,
        EntryInsertTextBox = 9,
        EntryInsertBallon = 10,
        EntryZoom = 11,
        EntryCount = 12,
    };

    StateTable();
    ~StateTable();

    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;

    const std::shared_ptr<StateBase>& Get(Entry entry) const { return m_states[entry]; }

    StateBase* GetAxisState() const { return m_states[EntryAxis].get(); }
    StateBase* GetChState() const { return m_states[EntryCh].get(); }
    StateBase* GetIdleState() const { return m_states[EntryIdle].get(); }
    StateBase* GetLegendState() const { return m_states[EntryLegend].get(); }
    StateBase* GetTitleState() const { return m_states[EntryTitle].get(); }
    StateBase* GetShapeState() const { return m_states[EntryShape].get(); }
    StateBase* GetInsertLineState() const { return m_states[EntryInsertLine].get(); }
    StateBase* GetInsertArrowState() const { return m_states[EntryInsertArrow].get(); }
    StateBase* GetInsertRectState() const { return m_states[EntryInsertRect].get(); }
    StateBase* GetInsertTextBoxState() const { return m_states[EntryInsertTextBox].get(); }
    StateBase* GetInsertBallonState() const { return m_states[EntryInsertBallon].get(); }
    StateBase* GetZoomState() const { return m_states[EntryZoom].get(); }

    // Replaces the idle state (the application's mouse-operation schemes). A null state, or the
    // present one, changes nothing; otherwise the new state takes the old one's graph. The graph
    // stays on the old state until its next ChangeState (null) or SetMode, so the table keeps a
    // replaced state alive while it is still the graph's current or keyboard state.
    void SetIdleState(const std::shared_ptr<StateBase>& idle);

private:
    std::array<std::shared_ptr<StateBase>, EntryCount> m_states;
    // Replaced idle states that the graph may still point at.
    std::vector<std::shared_ptr<StateBase>> m_retired;
};

} // namespace vngGraph

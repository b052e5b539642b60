#pragma once

// The mouse-operation schemes of the graph: what the left double click, the wheel, a left drag
// and the wheel with the left button held do. Each scheme makes one of the engine's idle states;
// the chosen scheme's index is kept in the profile (Settings / OperationType).

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vngGraph {
class Graph;
class StateBase;
}  // namespace vngGraph

class GraphOperationType {
public:
    virtual ~GraphOperationType();

    // A new idle state that behaves as the scheme says.
    virtual std::shared_ptr<vngGraph::StateBase> CreateIdleState() = 0;

    // The name shown in the set-up dialog's combo box.
    QString name;
    // The rows of the set-up dialog's list: (operation, what the scheme does on it), in order.
    std::vector<std::pair<QString, QString>> items;

protected:
    // name: string id of the name; actions: the string ids of the scheme's action on each of the
    // four operations, in the order of the operations.
    GraphOperationType(unsigned int nameId, const unsigned int (&actionIds)[4]);
};

// The drag zooms along X only; a left double click shows the whole graph.
class GraphOperationTypeA : public GraphOperationType {
public:
    GraphOperationTypeA();
    std::shared_ptr<vngGraph::StateBase> CreateIdleState() override;
};

// The drag scrolls, the wheel zooms along X, the wheel with the left button held along Y.
class GraphOperationTypeB : public GraphOperationType {
public:
    GraphOperationTypeB();
    std::shared_ptr<vngGraph::StateBase> CreateIdleState() override;
};

// The drag zooms along both axes.
class GraphOperationTypeC : public GraphOperationType {
public:
    GraphOperationTypeC();
    std::shared_ptr<vngGraph::StateBase> CreateIdleState() override;
};

using GraphOperationTypes = std::vector<std::shared_ptr<GraphOperationType>>;

// The schemes in the order A, B, C: a scheme's index is its position.
GraphOperationTypes CreateGraphOperationTypes();
// A scheme index brought into 0 to 2: below 1 becomes 0, 3 or more becomes 2.
int ClampGraphOperationIndex(int index);

// The stored scheme index as it stands in the profile (0 when missing; not clamped).
int GetProfileGraphOperationType();
void WriteProfileGraphOperationType(int index);

// Makes idle the idle state of the graph's state table and sets the graph's mode to 0, which
// makes it the current state at once.
void InstallIdleState(vngGraph::Graph& graph, const std::shared_ptr<vngGraph::StateBase>& idle);
// The same for the graph of the main frame's graph window; nothing when there is none.
void InstallIdleState(const std::shared_ptr<vngGraph::StateBase>& idle);
// Gives the graph the idle state of the stored scheme (clamped into 0 to 2). For every new graph.
void InstallSavedGraphOperationType(vngGraph::Graph& graph);

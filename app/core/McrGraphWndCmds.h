#pragma once

#include "app/core/Mcr.h"

#include <memory>

namespace vngGraph {
class Graph;
class ShapeBase;
}

// The composites of the application's graph window: the edits of its interaction states and the
// items of its shape menu.

// Wraps the one command that an interaction state produced. A command handed over already done
// is not done again by the first execute, which only refreshes; undo and redo treat it as any
// other. Effective while the wrapped command is.
class McrWndGraphCmd : public Mcr {
public:
    // execute: false when the state has carried the command out already.
    McrWndGraphCmd(const std::shared_ptr<Cmd>& command, bool execute);
    ~McrWndGraphCmd() override;

    bool IsEffective() const override;
    void Execute() override;
    void OnAfterChange() override;

private:
    int m_alreadyDone;
};

// A shape of the graph brought to the top, sent to the bottom, moved one step up or down in the
// drawing order.
class McrShapeOrder : public Mcr {
public:
    ~McrShapeOrder() override;

    void Prepare() override;
    void OnAfterChange() override;

protected:
    using Factory = std::shared_ptr<Cmd> (*)(const std::shared_ptr<vngGraph::Graph>&,
                                             const std::shared_ptr<vngGraph::ShapeBase>&);

    McrShapeOrder(const QString& name, std::shared_ptr<vngGraph::Graph> graph,
                  std::shared_ptr<vngGraph::ShapeBase> shape, Factory factory);

private:
    std::shared_ptr<vngGraph::Graph> m_graph;
    std::shared_ptr<vngGraph::ShapeBase> m_shape;
    Factory m_factory;
};

class McrShapeTop : public McrShapeOrder {
public:
    McrShapeTop(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::ShapeBase> shape);
};

class McrShapeBottom : public McrShapeOrder {
public:
    McrShapeBottom(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::ShapeBase> shape);
};

class McrShapeForward : public McrShapeOrder {
public:
    McrShapeForward(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::ShapeBase> shape);
};

class McrShapeBack : public McrShapeOrder {
public:
    McrShapeBack(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::ShapeBase> shape);
};

// Deletes a shape of the graph shown in the main window; the menu's graph is not used.
class McrShapeDelete : public Mcr {
public:
    McrShapeDelete(const std::shared_ptr<vngGraph::Graph>& graph, std::shared_ptr<vngGraph::ShapeBase> shape);
    ~McrShapeDelete() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::ShapeBase> m_shape;
};

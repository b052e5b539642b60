#pragma once

#include "app/core/Mcr.h"

#include <memory>
#include <vector>

class AppRegAxis;

namespace vngGraph {
class Axis;
class AxisCursor;
class Graph;
}

// The composites of axes, from the axis context menus, the axis-cursor menu and the axis property
// controller.

// The commands of one axis property edit. The property pane shows the new value already, so with
// `skipOnce` the first execute leaves it alone.
class McrAxisChangeProperty : public Mcr {
public:
    // command: appended when not empty.
    McrAxisChangeProperty(const std::shared_ptr<Cmd>& command, int skipOnce);
    explicit McrAxisChangeProperty(const std::vector<std::shared_ptr<Cmd>>& commands);
    ~McrAxisChangeProperty() override;

    void OnAfterChange() override;

private:
    int m_skipOnce;
};

// Moves the two cursors of an axis to values A and B.
class McrAxisCursorSetValue : public Mcr {
public:
    // SeriousError ("Cmd\McrAxisCursorSetValue", 19) for a null cursor.
    McrAxisCursorSetValue(std::shared_ptr<vngGraph::AxisCursor> cursor, double valueA, double valueB);
    ~McrAxisCursorSetValue() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::AxisCursor> m_cursor;
    double m_valueA;
    double m_valueB;
};

// Deletes a Y axis of a graph that has another. Its channels and shapes move to the first other Y
// axis (the shapes with the default X axis), which then takes its automatic range when it has
// automatic range and something moved. Done in the order shapes, axis, channels, range; undone
// last to first, so the axis is back before the shapes return to it.
class McrAxisDelete : public Mcr {
public:
    McrAxisDelete(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::Axis> axis);
    ~McrAxisDelete() override;

    void Prepare() override;
    void Undo() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::Graph> m_graph;
    std::shared_ptr<vngGraph::Axis> m_axis;
};

// Moves a Y axis one place to the left or to the right (across the plot from the innermost place).
class McrAxisMoveLeft : public Mcr {
public:
    McrAxisMoveLeft(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::Axis> axis);
    ~McrAxisMoveLeft() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::Graph> m_graph;
    std::shared_ptr<vngGraph::Axis> m_axis;
};

class McrAxisMoveRight : public Mcr {
public:
    McrAxisMoveRight(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::Axis> axis);
    ~McrAxisMoveRight() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::Graph> m_graph;
    std::shared_ptr<vngGraph::Axis> m_axis;
};

// An axis option (cursor, grid lines, scroll bar, title) of one axis that also becomes the
// application's default for its direction (AppLayoutInfo::GetAppRegAxis), in the same undo step:
// the axis' command (dropped when the axis has the value already) and, when the default differs,
// a step "<name>_UpdateAppRegAxis" that sets it.
class McrAxisOption : public Mcr {
public:
    ~McrAxisOption() override;

    void Prepare() override;
    void OnAfterChange() override;

protected:
    using Factory = std::shared_ptr<Cmd> (*)(int, const std::shared_ptr<vngGraph::Axis>&);

    McrAxisOption(const QString& name, std::shared_ptr<vngGraph::Axis> axis, int value, int AppRegAxis::*field,
                  Factory factory);

private:
    std::shared_ptr<vngGraph::Axis> m_axis;
    int m_oldValue = 0;  // the default before
    int m_newValue;
    int AppRegAxis::*m_field;
    Factory m_factory;
};

// Shows (1) or hides (0) the axis cursor.
class McrAxisSetAxisCursorVisible : public McrAxisOption {
public:
    McrAxisSetAxisCursorVisible(std::shared_ptr<vngGraph::Axis> axis, int value);
};

// Makes the graph's grid lines follow the axis (1) or not (0).
class McrAxisSetScaleLineVisible : public McrAxisOption {
public:
    McrAxisSetScaleLineVisible(std::shared_ptr<vngGraph::Axis> axis, int value);
};

// The scroll bar's view mode: 0 hidden, 1 shown, 2 shown while the pointer is on it; any other
// mode is a SeriousError of the scroll-bar command.
class McrAxisSetScrollbarViewMode : public McrAxisOption {
public:
    McrAxisSetScrollbarViewMode(std::shared_ptr<vngGraph::Axis> axis, int mode);
};

// Shows (1) or hides (0) the axis title.
class McrAxisSetTitleVisible : public McrAxisOption {
public:
    McrAxisSetTitleVisible(std::shared_ptr<vngGraph::Axis> axis, int value);
};

// Shows the whole range of the axis.
class McrFitAxis : public Mcr {
public:
    explicit McrFitAxis(std::shared_ptr<vngGraph::Axis> axis);
    ~McrFitAxis() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::Axis> m_axis;
};

// Shows the range [minimum, maximum] on the axis (the data table's choice of rows).
class McrAxisSetDisplayRange : public Mcr {
public:
    // SeriousError ("Cmd\McrAxisSetDisplayRange", 21) for a null axis.
    McrAxisSetDisplayRange(std::shared_ptr<vngGraph::Axis> axis, double minimum, double maximum);
    ~McrAxisSetDisplayRange() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::Axis> m_axis;
    double m_minimum;
    double m_maximum;
};

#pragma once

#include "core/graph/GraphFactory.h"

#include <QString>

// The factory of the application's graph: each creator builds the object as the engine's factory
// does, then gives it the application's look and defaults, applied directly (never recorded):
// axes get their default title, range, the current theme's axis look and the saved axis layout,
// time axes the application's date labels and a 5 ms minimum span; shapes get the installation's
// and then the user's default values. Theme, layout and default values are read anew at each
// call. User-interface thread only.
class WndVarnelGraph_Factory : public vngGraph::GraphFactory {
public:
    // The smallest span a time axis shows, in seconds.
    static constexpr double MinimumTimeSpan = 0.005;

    WndVarnelGraph_Factory();
    ~WndVarnelGraph_Factory() override;

    // Left Y axis: default title, then the axis settings.
    std::shared_ptr<vngGraph::Axis> CreateAxisY1() override;
    // Right Y axis: the axis settings, then the default title.
    std::shared_ptr<vngGraph::Axis> CreateAxisY2() override;
    // Time axis: the axis settings, the default title, the date labels, the minimum span.
    std::shared_ptr<vngGraph::Axis> CreateAxisTime() override;

    std::shared_ptr<vngGraph::ShapeLine> CreateShapeLine() override;
    // A line with the line's and then the arrow's defaults.
    std::shared_ptr<vngGraph::ShapeLine> CreateShapeArrow() override;
    // A text box without text, with the text box's and the rectangle's defaults.
    std::shared_ptr<vngGraph::ShapeTextBox> CreateShapeRect() override;
    std::shared_ptr<vngGraph::ShapeTextBox> CreateShapeTextBox() override;
    std::shared_ptr<vngGraph::ShapeBallon> CreateShapeBallon() override;
    // The in-place text editor with the "SimpleEdit" context menu and Ctrl+A.
    std::unique_ptr<PlainTextField> CreateEdit() override;

    // "x axis" for an X axis; for a Y axis the first "y axis %d" (n = 1, 2, ...) that no Y axis of
    // the graph bears as its title (exact comparison).
    QString DefaultTitle(const vngGraph::Axis& axis) const;

private:
    void ApplyDefaultTitle(const std::shared_ptr<vngGraph::Axis>& axis) const;
    // Y axes: the range 0 to 100 first. Then the current theme's axis memento of the direction and
    // the saved title, cursor and scroll-bar settings.
    void ApplyAxisSettings(const std::shared_ptr<vngGraph::Axis>& axis) const;
};

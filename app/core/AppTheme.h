#pragma once

#include "core/graph/edit/ThemeMemento.h"

#include <memory>

class Memento;
struct XmlElement;

namespace vngGraph {
class Axis;
class Graph;
}

// One graph theme of the application: the theme memento read from a start-up parameter file and
// the look that new and themed axes take, the X-axis and the Y-axis default (taken from the theme
// memento, or captured from a loaded document's axes for the temporary theme).
class AppTheme {
public:
    AppTheme();
    ~AppTheme();

    AppTheme(const AppTheme&) = delete;
    AppTheme& operator=(const AppTheme&) = delete;

    // Loads the theme memento from a "theme" element (Memento::FromXmlElement), then takes its
    // X-axis and Y-axis defaults as this theme's. 1. A theme element whose content the memento
    // kinds refuse throws what they throw (MementoResult, or SeriousError for an element name no
    // kind reads); the axis defaults then stay as they were.
    int LoadXml(const XmlElement& element);
    // The axis default becomes the look of `axis` as a theme keeps it.
    void CaptureAxisX(const vngGraph::Axis& axis);
    void CaptureAxisY(const vngGraph::Axis& axis);

    std::shared_ptr<Memento> axisX;
    std::shared_ptr<Memento> axisY;
    vngGraph::ThemeMemento theme;
};

// Restores the graph from the theme, each step only when the theme holds that default: the back;
// the frame, whose drawers are then rebuilt and whose frame pen the grid lines take; the legend;
// every X axis from the X-axis default; every Y axis (left ones first) from the Y-axis default.
// A memento that its object refuses is passed over; the other steps still run. Ends with
// MarkLookChanged.
void ApplyTheme(const AppTheme& theme, vngGraph::Graph& graph);
// After the graph's back, frame, grid lines, legend or axes were restored from mementos, which tells
// nobody: marks the graph's plot layer stale, so that its next paint lays out and draws every layer
// with the restored look instead of keeping the cached picture.
void MarkLookChanged(vngGraph::Graph& graph);
// ApplyTheme of the application's current theme (AppLayoutInfo::GetCurrentTheme); nothing without
// an application state.
void ApplyCurrentTheme(vngGraph::Graph& graph);

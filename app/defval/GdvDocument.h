#pragma once

#include <QByteArray>

#include <memory>
#include <vector>

class AppDefValCh;

namespace vngApp {
class XmlReadHelper;
}

namespace vngGraph {
class Graph;
}

// A whole default-value document applied to the application, and the keys that only the
// application reads. Failures of those keys go through ReportFailureAndAbort (string 2516 with the
// code and 0), which abandons the operation; what ran before stays in effect.

// Applies the document: the graph's title and legend (at once, without undo), its channel line
// styles (which replace `styles`, also by none), the graph's padding, the data pop-up shared by all
// graphs and the application state's macro switch (0 when the document has none). A null text is
// failure 202; a text that is not well-formed XML is the reader's failure (100) before anything
// changed. An empty graph (no graph window) leaves out what belongs to the graph.
void ApplyGdvDocument(const QByteArray& text, const std::shared_ptr<vngGraph::Graph>& graph,
                      std::vector<std::shared_ptr<AppDefValCh>>& styles);

// Empties `styles` and registers "GDV/Ch/Overall/LineGraph", which appends one
// AppDefValChLineGraph per element in text order from its children "Color", "Width" (1 or more),
// "Style" (0 to 4), "Symbol" (0 to 7) and "SymbolDist" (0 or more): a missing or empty child is
// failure 401, 402, 404, 406 or 408, a value out of range 403, 405, 407 or 409.
void RegisterGdvChLineGraphKeys(vngApp::XmlReadHelper& reader,
                                std::vector<std::shared_ptr<AppDefValCh>>& styles);

// Registers "GDV/GraphMargin/Overall/Margin": "%d,%d,%d,%d" becomes the graph's padding (left,
// top, right, bottom; notified only on a change; nothing without a graph); a text that is not
// four comma-separated parts is failure 500.
void RegisterGdvGraphMarginKeys(vngApp::XmlReadHelper& reader,
                                const std::shared_ptr<vngGraph::Graph>& graph);

// Sets `enable` to 0 and registers "GDV/Macro/Overall/EnableMacro", whose number becomes
// `enable`; an empty text is failure 500.
void RegisterGdvMacroKeys(vngApp::XmlReadHelper& reader, int& enable);

/*
 * Applies a whole default-value document in stages that each read the same text: the title, legend
 * and shared data pop-up through command lists run at once, and the channel styles, graph padding
 * and macro switch through one XML reader read twice. The reader's first pass carries the styles
 * and margin, and the second adds the macro key. A failure anywhere abandons the rest and leaves
 * the earlier stages applied.
 */
#include "app/defval/GdvDocument.h"

#include "app/core/AppDefValChLineGraph.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/defval/GdvDataPopup.h"
#include "app/defval/GdvGraphTitle.h"
#include "app/defval/GdvLegend.h"
#include "app/defval/GdvRead.h"
#include "core/base/XmlElement.h"
#include "core/graph/GlobalData.h"
#include "core/graph/Graph.h"
#include "core/graph/edit/Cmd.h"
#include "core/io/XmlReadHelper.h"

#include <QString>

namespace {

// The number of the element's first child `name`: failure `missing` when there is none (or its
// text is empty), `outOfRange` when it lies outside minimum .. maximum.
int ReadStyleValue(const XmlElement& element, const QString& name, int missing, int outOfRange,
                   int minimum, int maximum)
{
    int value = 0;
    if (GetGdvChildUInt(element, name, value) == 0)
        ReportFailureAndAbort(missing, 0);
    if (value < minimum || value > maximum)
        ReportFailureAndAbort(outOfRange, 0);
    return value;
}

} // namespace

void ApplyGdvDocument(const QByteArray& text, const std::shared_ptr<vngGraph::Graph>& graph,
                      std::vector<std::shared_ptr<AppDefValCh>>& styles)
{
    // Only a null array fails here; an empty one goes on to the reader.
    if (text.isNull())
        ReportFailureAndAbort(202, 0);
    vngApp::XmlReadHelper reader;

    Cmd::DoAllByValue(vngGraph::MakeGdvGraphTitleCmds(text, graph ? graph->GetTitle() : nullptr));
    // Styles gather in a local list and reach `styles` only after the first pass has read through,
    // so an abandoned read leaves the caller's list as it was.
    std::vector<std::shared_ptr<AppDefValCh>> found;
    RegisterGdvChLineGraphKeys(reader, found);
    Cmd::DoAllByValue(vngGraph::MakeGdvLegendCmds(text, graph ? graph->GetLegend() : nullptr));
    RegisterGdvGraphMarginKeys(reader, graph);
    vngGraph::ReadGdvText(reader, text);
    styles = found;

    // The pop-up belongs to no graph, so it is set even without a graph window.
    Cmd::DoAllByValue(vngGraph::MakeGdvDataPopupCmds(text, vngGraph::GlobalData::Instance()));
    // The second pass meets the styles and the margin again: the styles go to the list that was
    // copied already, and the same padding again changes nothing.
    int enableMacro = 0;
    RegisterGdvMacroKeys(reader, enableMacro);
    vngGraph::ReadGdvText(reader, text);
    // Set only after the second pass has read through; a document without the key turns macros
    // off.
    GetAppModel().macrosEnabled = enableMacro;
}

void RegisterGdvChLineGraphKeys(vngApp::XmlReadHelper& reader,
                                std::vector<std::shared_ptr<AppDefValCh>>& styles)
{
    styles.clear();
    reader.Register(QStringLiteral("GDV/Ch/Overall/LineGraph"), [&styles](XmlElement& element) {
        auto style = std::make_shared<AppDefValChLineGraph>();
        // With the full int range allowed, only a missing Color can fail, so both codes are 401.
        style->color = COLORREF(ReadStyleValue(element, QStringLiteral("Color"), 401, 401,
                                               INT_MIN, INT_MAX));
        style->width = ReadStyleValue(element, QStringLiteral("Width"), 402, 403, 1, INT_MAX);
        // Example: a Style of 5 is failure 405, and an absent Style is 404.
        style->style = ReadStyleValue(element, QStringLiteral("Style"), 404, 405, 0, 4);
        style->symbol = ReadStyleValue(element, QStringLiteral("Symbol"), 406, 407, 0, 7);
        style->symbolDist =
            ReadStyleValue(element, QStringLiteral("SymbolDist"), 408, 409, 0, INT_MAX);
        styles.push_back(std::move(style));
    });
}

void RegisterGdvGraphMarginKeys(vngApp::XmlReadHelper& reader,
                                const std::shared_ptr<vngGraph::Graph>& graph)
{
    // The handler holds its own copy of the pointer, so the graph lives as long as the reader
    // keeps the handler.
    reader.Register(QStringLiteral("GDV/GraphMargin/Overall/Margin"), [graph](XmlElement& element) {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        // Example: "10,20,30,40" gives left 10, top 20, right 30 and bottom 40; without a graph
        // the text is still checked.
        if (ParseIntQuad(element, left, top, right, bottom) == 0)
            ReportFailureAndAbort(500, 0);
        if (graph)
            graph->SetPadding(left, top, right, bottom);
    });
}

void RegisterGdvMacroKeys(vngApp::XmlReadHelper& reader, int& enable)
{
    enable = 0;
    reader.Register(QStringLiteral("GDV/Macro/Overall/EnableMacro"), [&enable](XmlElement& element) {
        unsigned int value = 0;
        if (!element.GetValueUInt(value))
            ReportFailureAndAbort(500, 0);
        enable = int(value);
    });
}

/*
 * Writes a legend's settings as a default-value tree and registers the handlers that turn such a
 * tree into edit commands for a legend. The anchors come from the shared WriteGdvAnchorH and
 * WriteGdvAnchorV. The frame, back and font come from the legend's own drawers. On reading, the
 * back is set key by key through the legend's own commands. The anchors are set by one command
 * made when the "Overall" group ends.
 */
#include "app/defval/GdvLegend.h"

#include "app/defval/GdvElements.h"
#include "app/defval/GdvKeys.h"
#include "core/base/XmlElement.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/edit/AutoSizingCmds.h"
#include "core/graph/edit/GraphLegendCmds.h"

namespace vngGraph {
namespace {

const QString kGdvLegendKind = QStringLiteral("GDV/Legend");

} // namespace

std::unique_ptr<XmlElement> WriteGdvLegend(const GraphLegend& legend)
{
    auto root = std::make_unique<XmlElement>(QStringLiteral("GDV"));
    XmlElement& kind = AddGdvGroup(*root, QStringLiteral("Legend"));

    XmlElement& overall = AddGdvGroup(kind, QStringLiteral("Overall"));
    // The three shared builders read the legend through its AutoSizing base.
    const AutoSizing& sizing = legend;
    AddGdvKey(overall, QStringLiteral("Visible"), GdvNumberText(legend.IsVisible() ? 1 : 0));
    AddGdvKey(overall, QStringLiteral("Pos"), GdvNumberText(legend.GetPosition()));
    overall.AddChild(WriteGdvAutoSizing(sizing));
    overall.AddChild(WriteGdvAnchorH(sizing));
    overall.AddChild(WriteGdvAnchorV(sizing));
    AddGdvKey(overall, QStringLiteral("MaxCh"), GdvNumberText(legend.GetMaxCh()));
    AddGdvKey(overall, QStringLiteral("Row"), GdvNumberText(legend.GetRow()));
    AddGdvKey(overall, QStringLiteral("Column"), GdvNumberText(legend.GetColumn()));

    XmlElement& view = AddGdvGroup(kind, QStringLiteral("View"));
    AddGdvKey(view, QStringLiteral("Label"), GdvNumberText(legend.GetLabelType()));
    AddGdvRectViewKeys(view, *legend.GetDrawRect());
    const RECT padding = legend.GetPadding();
    // Padding 2,3,4,5 is written "2,3,4,5". A negative value keeps its sign, which ParseCInt reads
    // back.
    AddGdvKey(view, QStringLiteral("Padding"),
              QStringLiteral("%1,%2,%3,%4")
                  .arg(GdvNumberText(padding.left), GdvNumberText(padding.top),
                       GdvNumberText(padding.right), GdvNumberText(padding.bottom)));

    kind.AddChild(WriteGdvFont(*legend.GetDrawStr()));
    return root;
}

void RegisterGdvLegendKeys(GdvCmdBuilder<GraphLegend>& builder)
{
    RegisterGdvVisibleKey(builder, kGdvLegendKind + QStringLiteral("/Overall/Visible"),
                          Glyph::FlagRedrawPlot);
    RegisterGdvNumberKey<GraphLegendCmdSetPosition>(builder, kGdvLegendKind + QStringLiteral("/Overall/Pos"));
    RegisterGdvNumberKey<AutoSizingCmdSetMode>(builder,
                                               kGdvLegendKind + QStringLiteral("/Overall/AutoSizing"));
    // Registered on "Overall", this handler runs after that group's keys have appended their
    // commands. It takes the length as it stands before any command runs.
    RegisterGdvAnchorGroup(builder, kGdvLegendKind);
    RegisterGdvNumberKey<GraphLegendCmdSetMaxCh>(builder, kGdvLegendKind + QStringLiteral("/Overall/MaxCh"));
    RegisterGdvNumberKey<GraphLegendCmdSetRow>(builder, kGdvLegendKind + QStringLiteral("/Overall/Row"));
    RegisterGdvNumberKey<GraphLegendCmdSetColumn>(builder,
                                                  kGdvLegendKind + QStringLiteral("/Overall/Column"));
    RegisterGdvNumberKey<GraphLegendCmdSetLabelType>(builder, kGdvLegendKind + QStringLiteral("/View/Label"));
    RegisterGdvFrameKeys<GraphLegendCmdSetFrameColor, GraphLegendCmdSetFrameWidth,
                         GraphLegendCmdSetFrameRound, GraphLegendCmdSetShadowDepth>(builder, kGdvLegendKind);
    // A "Gradation" of 30 appends GraphLegendCmdSetBackGradation (1), then
    // GraphLegendCmdSetBackAngle (30). -1 appends only the gradation command, with 0.
    RegisterGdvBackKeys<GraphLegendCmdSetBackGradation, GraphLegendCmdSetBackAngle,
                        GraphLegendCmdSetBackColor1, GraphLegendCmdSetBackColor2>(builder, kGdvLegendKind);
    RegisterGdvHandler(builder, kGdvLegendKind + QStringLiteral("/View/Padding"),
                       [](const XmlElement& element, const std::shared_ptr<GraphLegend>& legend,
                          GdvCmdList& list) {
                           // The zeros are what the command gets when ParseIntQuad rejects the
                           // text, since it then leaves the ints as they were: "1,2,3" sets
                           // padding 0,0,0,0.
                           int left = 0;
                           int top = 0;
                           int right = 0;
                           int bottom = 0;
                           ParseIntQuad(element, left, top, right, bottom);
                           list.push_back(std::make_shared<PaddingCmdSetPadding>(legend, left, top,
                                                                                 right, bottom));
                       });
    RegisterGdvFontKeys<GraphLegendCmdSetFontName, GraphLegendCmdSetFontSize,
                        GraphLegendCmdSetFontStyle, GraphLegendCmdSetFontColor>(builder, kGdvLegendKind);
}

GdvCmdList MakeGdvLegendCmds(const QByteArray& text, const std::shared_ptr<GraphLegend>& legend)
{
    // A fresh builder per call: the handlers refer to it, so it is never moved, and the list
    // returned is a copy of its commands.
    GdvCmdBuilder<GraphLegend> builder;
    RegisterGdvLegendKeys(builder);
    return ReadGdvCmds(builder, text, legend);
}

} // namespace vngGraph

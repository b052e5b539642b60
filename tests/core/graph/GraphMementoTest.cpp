/*
 * Checks the graph's XML mementos. Every kind in the table must come out unchanged after a write,
 * read and write. Loaded values must land in their matching fields. Legacy element names and
 * versions must be upgraded step by step to the current format. Each upgrade expectation is the
 * full current-format tree compared with what Upgraded returns, and loading the legacy XML
 * directly must agree with it. The final tests cover the refusal of foreign, newer and malformed
 * elements, checked by result code and path, and the registry, which must map every format name of
 * a kind back to that kind.
 */
#include "MementoFixture.h"

#include "core/graph/edit/AxisTypeMemento.h"
#include "core/graph/edit/GdiDrawStrMemento.h"
#include "core/graph/edit/GlyphIntMemento.h"
#include "core/graph/edit/GraphAxesMemento.h"
#include "core/graph/edit/GraphBackMemento.h"
#include "core/graph/edit/GraphChannelsMemento.h"
#include "core/graph/edit/GraphLegendMemento.h"
#include "core/graph/edit/GraphMemento.h"
#include "core/graph/edit/GraphScaleLineMemento.h"
#include "core/graph/edit/GraphShapesMemento.h"
#include "core/graph/edit/GraphTitleMemento.h"
#include "core/graph/edit/PaddingMemento.h"
#include "core/graph/edit/ScrollBarMemento.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace mementoFixture;
using namespace vngGraph;

// kLegend holds one value for every current legend field. It feeds the round trip, the field
// checks in ValuesLandInTheirFields and the "GraphLegend 3" upgrade case, which must leave it
// unchanged.
constexpr const char* kLegend =
    "<GraphLegend version='3'><GlyphInt><origin>1,2</origin></GlyphInt><Padding>1,1,1,1</Padding>"
    "<AutoSizing><mode>5</mode></AutoSizing><position>4</position>"
    "<GdiDrawStr><alignment>0x12</alignment></GdiDrawStr>"
    "<GdiDrawRect><frame_width>1</frame_width></GdiDrawRect><MaxCh>10</MaxCh><Row>2</Row>"
    "<Column>3</Column><LabelType>1</LabelType></GraphLegend>";

// The title's position element is spelled "Position". OutOfRangePositionsLoadAsTheyAre shows that
// a lower-case "position" is not read for a title, unlike for the legend.
constexpr const char* kTitle =
    "<GraphTitle><ShapeTextBox/><Margin>1,2,3,4</Margin><AutoSizing><mode>2</mode></AutoSizing>"
    "<Position>6</Position></GraphTitle>";

// Doubles are written as one Base64 line ended by CR LF.
constexpr const char* kScrollBar =
    "<ScrollBar version='2'><GlyphInt><area>0,0,16,200</area></GlyphInt><type>2</type>"
    "<range_min>AAAAAAAAScA=&#13;&#10;</range_min><range_max>AAAAAAAAWUA=&#13;&#10;</range_max>"
    "<display_min>AAAAAACAKMA=&#13;&#10;</display_min>"
    "<display_max>AAAAAGXNzUE=&#13;&#10;</display_max></ScrollBar>";

// There is one entry per kind for the round-trip suite. The order matters: ValuesLandInTheirFields
// reads kGraphKinds[6] as the scale line, so adding an entry before it changes that test's input.
// The Graph entry lists its children in the same order GraphWritesTheLegendAndTitleBeforeTheAxes
// expects them to be written.
const RoundTripCase kGraphKinds[] = {
    {"Graph",
     "<Graph version='1'><GlyphInt><Glyph>0x00000007</Glyph></GlyphInt><Padding>8,8,8,8</Padding>"
     "<GraphBack version='2'/><GraphFrame version='1'/><GraphLegend version='3'/>"
     "<GraphTitle><Position>1</Position></GraphTitle><GraphAxes/><GraphChannels/><GraphShapes/>"
     "<GraphScaleLine/></Graph>"},
    {"GraphLegend", kLegend},
    {"GraphTitle", kTitle},
    {"Glyph", "<Glyph>0x00000041</Glyph>"},
    {"GlyphInt",
     "<GlyphInt><Glyph>0x00000001</Glyph><Margin>0,0,0,0</Margin><origin>3,4</origin>"
     "<area>0,0,5,6</area></GlyphInt>"},
    {"GraphBack",
     "<GraphBack version='2'><GlyphInt><area>0,0,640,480</area></GlyphInt>"
     "<GdiDrawRect><back_color1>0x00FFFFFF</back_color1></GdiDrawRect></GraphBack>"},
    {"GraphScaleLine",
     "<GraphScaleLine><GlyphInt><Glyph>0x00000001</Glyph></GlyphInt>"
     "<GdiDrawLine><lopn_style>2</lopn_style></GdiDrawLine><AxisX>10</AxisX><AxisY>20</AxisY>"
     "</GraphScaleLine>"},
    {"ScrollBar", kScrollBar},
    {"AxisType", "<AxisType>0x08</AxisType>"},
};

// A parameterised suite over kGraphKinds; RoundTripName names each instance after its case.
class GraphMementoRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(GraphMementoRoundTrip, WriteReadWriteGivesTheSameXml)
{
    // As the test's name states, the case's XML must give the same XML after being written, read
    // and written again.
    ExpectRoundTrip(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, GraphMementoRoundTrip, testing::ValuesIn(kGraphKinds),
                         RoundTripName);

TEST(GraphMemento, ValuesLandInTheirFields)
{
    // ASSERT_TRUE stops the test before the dereferences below if nothing was loaded.
    const auto legend = Load<GraphLegendMemento>(kLegend);
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->position, 4);
    EXPECT_EQ(legend->maxCh, 10);
    EXPECT_EQ(legend->row, 2);
    EXPECT_EQ(legend->column, 3);
    EXPECT_EQ(legend->labelType, 1);
    // Each child element of kLegend must produce its own sub-memento; what those hold is checked
    // under their own kinds.
    EXPECT_TRUE(legend->glyph && legend->padding && legend->autoSizing && legend->drawStr
                && legend->drawRect);

    const auto title = Load<GraphTitleMemento>(kTitle);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->position, 6);
    EXPECT_TRUE(title->textBox && title->margin && title->autoSizing);

    // The four Base64 fields of kScrollBar must read back as exactly these doubles, even though
    // each is followed by CR LF.
    const auto bar = Load<ScrollBarMemento>(kScrollBar);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->type, 2);
    EXPECT_EQ(bar->rangeMin, -50.0);
    EXPECT_EQ(bar->rangeMax, 100.0);
    EXPECT_EQ(bar->displayMin, -12.25);
    EXPECT_EQ(bar->displayMax, 1e9);

    const auto line = Load<GraphScaleLineMemento>(kGraphKinds[6].xml);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->axisX, 10);
    EXPECT_EQ(line->axisY, 20);

    const auto type = Load<AxisTypeMemento>("<AxisType>0x08</AxisType>");
    ASSERT_TRUE(type);
    // The value is read from hex text, so "0x08" loads as 8.
    EXPECT_EQ(type->type, 8);
    // An empty AxisTypeMemento writes only its name. With a loaded value, AxisTypeLegacyName shows
    // the value in braces after the name.
    EXPECT_EQ(Written(AxisTypeMemento()), "AxisType");
}

// Applied ranges are the glyphs' business: the memento keeps whatever the file holds.
TEST(GraphMemento, OutOfRangePositionsLoadAsTheyAre)
{
    const auto legend =
        Load<GraphLegendMemento>("<GraphLegend version='3'><position>5</position></GraphLegend>");
    ASSERT_TRUE(legend);
    // 5 for a legend and 7 for a title are kept as read; no range is applied at load time.
    EXPECT_EQ(legend->position, 5);
    const auto title = Load<GraphTitleMemento>("<GraphTitle><Position>7</Position></GraphTitle>");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->position, 7);
    const auto lower = Load<GraphTitleMemento>("<GraphTitle><position>3</position></GraphTitle>");
    ASSERT_TRUE(lower);
    // A title whose position is spelled "position" still loads; the field is only left unset.
    EXPECT_FALSE(lower->position.has_value());
}

TEST(GraphMemento, GraphWritesTheLegendAndTitleBeforeTheAxes)
{
    // The members are assigned in a scrambled order on purpose: the written order must come from
    // GraphMemento, not from assignment.
    GraphMemento graph;
    graph.scaleLine = std::make_shared<GraphScaleLineMemento>();
    graph.axes = std::make_shared<GraphAxesMemento>();
    graph.title = std::make_shared<GraphTitleMemento>();
    graph.padding = std::make_shared<PaddingMemento>();
    graph.back = std::make_shared<GraphBackMemento>();
    graph.legend = std::make_shared<GraphLegendMemento>();
    graph.channels = std::make_shared<GraphChannelsMemento>();
    // glyph, frame and shapes are never set and do not appear at all. The rest come out in the
    // order Padding, GraphBack, GraphLegend, GraphTitle, GraphAxes, GraphChannels, GraphScaleLine.
    EXPECT_EQ(Written(graph),
              Tree("<Graph version='1'><Padding/><GraphBack version='2'/>"
                   "<GraphLegend version='3'/><GraphTitle/><GraphAxes/><GraphChannels/>"
                   "<GraphScaleLine/></Graph>"));
}

// An unversioned GlyGraph, holding a version 1 legend and the old child names axes, channels and
// shapes, and no title at all.
constexpr const char* kGlyGraph =
    "<GlyGraph><GlyGlyphInt><GlyGlyph>0x00000001</GlyGlyph></GlyGlyphInt>"
    "<GlyPadding>1,2,3,4</GlyPadding>"
    "<GlyGraphBack><GlyGlyphInt><origin>0,0</origin></GlyGlyphInt></GlyGraphBack>"
    "<GlyGraphFrame/>"
    "<GlyGraphLegend version='1'><GlyPadding>2,2,2,2</GlyPadding>"
    "<GdiDrawStr><alignment>0x11</alignment></GdiDrawStr></GlyGraphLegend>"
    "<axes version='1'/><channels/><shapes/>"
    "<GlyGraphScaleLine><GlyGlyphInt/><AxisX>10</AxisX></GlyGraphScaleLine></GlyGraph>";

TEST(GraphMemento, GlyGraphWalksAllThreeSteps)
{
    GraphMemento kind;
    // In the expected tree the Gly prefixes are gone. axes, channels and shapes become GraphAxes,
    // GraphChannels and GraphShapes. The back and frame reach versions 2 and 1. The legend reaches
    // version 3 with alignment 0x11 rewritten as 0x12. A title holding a default ShapeTextBox is
    // appended last.
    EXPECT_EQ(Upgraded(kind, kGlyGraph),
              Tree("<Graph version='1'><GlyphInt><Glyph>0x00000001</Glyph></GlyphInt>"
                   "<Padding>1,2,3,4</Padding>"
                   "<GraphBack version='2'><GlyphInt><origin>0,0</origin></GlyphInt></GraphBack>"
                   "<GraphFrame version='1'/>"
                   "<GraphLegend version='3'><Padding>2,2,2,2</Padding>"
                   "<GdiDrawStr><alignment>0x12</alignment></GdiDrawStr></GraphLegend>"
                   "<GraphAxes/><GraphChannels/><GraphShapes/>"
                   "<GraphScaleLine><GlyphInt/><AxisX>10</AxisX></GraphScaleLine>"
                   "<GraphTitle><ShapeTextBox><ShapeBase><Glyph>0</Glyph></ShapeBase>"
                   "</ShapeTextBox></GraphTitle></Graph>"));

    // Loading the same legacy XML must give the structure of the upgraded tree, including the
    // appended title.
    const auto graph = Load<GraphMemento>(kGlyGraph);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(std::dynamic_pointer_cast<GlyphIntMemento>(graph->glyph));
    const auto padding = std::dynamic_pointer_cast<PaddingMemento>(graph->padding);
    ASSERT_TRUE(padding);
    EXPECT_EQ(padding->padding, (RECT{1, 2, 3, 4}));
    EXPECT_TRUE(std::dynamic_pointer_cast<GraphBackMemento>(graph->back));
    ASSERT_TRUE(graph->frame);
    EXPECT_EQ(graph->frame->GetCurrentVersionName().name, QStringLiteral("GraphFrame"));
    const auto legend = std::dynamic_pointer_cast<GraphLegendMemento>(graph->legend);
    ASSERT_TRUE(legend);
    const auto legendFont = std::dynamic_pointer_cast<GdiDrawStrMemento>(legend->drawStr);
    ASSERT_TRUE(legendFont);
    EXPECT_EQ(legendFont->alignment, 0x12);
    const auto axes = std::dynamic_pointer_cast<GraphAxesMemento>(graph->axes);
    ASSERT_TRUE(axes);
    EXPECT_TRUE(axes->list.empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<GraphChannelsMemento>(graph->channels));
    EXPECT_TRUE(std::dynamic_pointer_cast<GraphShapesMemento>(graph->shapes));
    const auto scale = std::dynamic_pointer_cast<GraphScaleLineMemento>(graph->scaleLine);
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->axisX, 10);
    const auto title = std::dynamic_pointer_cast<GraphTitleMemento>(graph->title);
    ASSERT_TRUE(title);
    ASSERT_TRUE(title->textBox);
    EXPECT_EQ(title->textBox->GetCurrentVersionName().name, QStringLiteral("ShapeTextBox"));
    // The appended title carries only its text box; margin, auto-sizing and position stay unset.
    EXPECT_FALSE(title->margin || title->autoSizing || title->position);
}

TEST(GraphMemento, LaterFormatsRunOnlyTheirOwnSteps)
{
    // The Graph kind's formats run GlyGraph 0, GlyGraph 1, Graph 0, Graph 1, as
    // NameTablesAndRegistry lists them.
    GraphMemento kind;
    // Version 1 of "GlyGraph" skips the first step: its "GlyPadding" is left as it is.
    EXPECT_EQ(Upgraded(kind,
                       "<GlyGraph version='1'><GlyPadding>1,1,1,1</GlyPadding><axes/></GlyGraph>"),
              Tree("<Graph version='1'><GlyPadding>1,1,1,1</GlyPadding><GraphAxes/>"
                   "<GraphTitle><ShapeTextBox><ShapeBase><Glyph>0</Glyph></ShapeBase>"
                   "</ShapeTextBox></GraphTitle></Graph>"));
    // A current Graph version 1 goes through no step, so even the old child name "axes" is kept.
    const char* current = "<Graph version='1'><axes/></Graph>";
    EXPECT_EQ(Upgraded(kind, current), Tree(current));

    // A current graph without a title loads with none.
    const auto graph = Load<GraphMemento>("<Graph version='1'><GraphAxes/></Graph>");
    ASSERT_TRUE(graph);
    // A title is appended only on the legacy path; a current graph that lacks one loads with none.
    EXPECT_FALSE(graph->title);
    EXPECT_TRUE(graph->axes);
}

TEST(GraphMemento, LegendFormatsAllReachVersion3)
{
    const struct {
        const char* name;
        const char* xml;
        const char* upgraded;
    } cases[] = {
        {"GlyGraphLegend 0",
         "<GlyGraphLegend><GlyGlyphInt><GlyGlyph>0x00000001</GlyGlyph></GlyGlyphInt>"
         "<GlyPadding>1,1,1,1</GlyPadding><GlyAutoSizing><mode>3</mode></GlyAutoSizing>"
         "<position>2</position><GdiDrawStr><alignment>0x11</alignment><rotation>0</rotation>"
         "</GdiDrawStr><MaxCh>5</MaxCh></GlyGraphLegend>",
         "<GraphLegend version='3'><GlyphInt><Glyph>0x00000001</Glyph></GlyphInt>"
         "<Padding>1,1,1,1</Padding><AutoSizing><mode>3</mode></AutoSizing>"
         "<position>2</position><GdiDrawStr><alignment>0x12</alignment><rotation>0</rotation>"
         "</GdiDrawStr><MaxCh>5</MaxCh></GraphLegend>"},
        {"GlyGraphLegend 1 without alignment",
         "<GlyGraphLegend version='1'><GlyAutoSizing/><GdiDrawStr><rotation>0</rotation>"
         "</GdiDrawStr></GlyGraphLegend>",
         "<GraphLegend version='3'><AutoSizing/><GdiDrawStr><rotation>0</rotation></GdiDrawStr>"
         "</GraphLegend>"},
        {"GraphLegend 2",
         "<GraphLegend version='2'><GlyGlyphInt/><GlyPadding>1,1,1,1</GlyPadding>"
         "<GdiDrawStr><alignment>0x44</alignment></GdiDrawStr></GraphLegend>",
         "<GraphLegend version='3'><GlyphInt/><GlyPadding>1,1,1,1</GlyPadding>"
         "<GdiDrawStr><alignment>0x12</alignment></GdiDrawStr></GraphLegend>"},
        {"GraphLegend 3", kLegend, kLegend},
    };
    // Every legacy legend form must reach version 3, both as XML and when loaded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphLegendMemento kind;
        // In "GraphLegend 2" only GlyGlyphInt is renamed, GlyPadding stays, and alignment 0x44
        // becomes 0x12. The version 1 case, which has no alignment, gets none added.
        EXPECT_EQ(Upgraded(kind, c.xml), Tree(c.upgraded));
        const auto legend = Load<GraphLegendMemento>(c.xml);
        ASSERT_TRUE(legend);
        // Loading the old XML must write the same as loading its upgraded form, so reading the
        // fields and upgrading the XML agree.
        EXPECT_EQ(Written(*legend), Written(*Load<GraphLegendMemento>(c.upgraded)));
    }
}

TEST(GraphMemento, BackWalksFromAnyOlderName)
{
    const char* current =
        "<GraphBack version='2'><GlyphInt><origin>1,1</origin></GlyphInt></GraphBack>";
    // All three older forms, from graph_back up to GraphBack version 1, must end as GraphBack
    // version 2 with GlyGlyphInt renamed to GlyphInt.
    for (const char* legacy :
         {"<graph_back><GlyGlyphInt><origin>1,1</origin></GlyGlyphInt></graph_back>",
          "<GlyGraphBack><GlyGlyphInt><origin>1,1</origin></GlyGlyphInt></GlyGraphBack>",
          "<GraphBack version='1'><GlyGlyphInt><origin>1,1</origin></GlyGlyphInt></GraphBack>"}) {
        SCOPED_TRACE(legacy);
        GraphBackMemento kind;
        EXPECT_EQ(Upgraded(kind, legacy), Tree(current));
        EXPECT_EQ(Written(*Load<GraphBackMemento>(legacy)), Tree(current));
    }
    // The glyph part of a current element is not looked at.
    GraphBackMemento kind;
    const char* odd = "<GraphBack version='2'><GlyGlyphInt/></GraphBack>";
    EXPECT_EQ(Upgraded(kind, odd), Tree(odd));
}

TEST(GraphMemento, ScaleLineAndScrollBarUpgrades)
{
    GraphScaleLineMemento scaleLine;
    // The scale line needs only the Gly renames; its AxisY value passes through untouched.
    EXPECT_EQ(Upgraded(scaleLine,
                       "<GlyGraphScaleLine><GlyGlyphInt><GlyGlyph>0x1</GlyGlyph></GlyGlyphInt>"
                       "<AxisY>21</AxisY></GlyGraphScaleLine>"),
              Tree("<GraphScaleLine><GlyphInt><Glyph>0x1</Glyph></GlyphInt><AxisY>21</AxisY>"
                   "</GraphScaleLine>"));

    // scroll_min and scroll_max are the old names for the range bounds; display_max is missing on
    // purpose.
    const char* glyScrollBar =
        "<GlyScrollBar><GlyGlyphInt><area>0,0,16,99</area></GlyGlyphInt><type>1</type>"
        "<scroll_min>AAAAAAAAScA=</scroll_min><scroll_max>AAAAAAAAWUA=</scroll_max>"
        "<display_min>AAAAAAAAAAA=</display_min></GlyScrollBar>";
    ScrollBarMemento bar;
    // The full upgrade renames the element to ScrollBar version 2, scroll_min and scroll_max to
    // range_min and range_max, and GlyGlyphInt to GlyphInt, carrying the Base64 text over as it
    // is. When stopped at version 1, the range names are already renamed but GlyGlyphInt is not.
    EXPECT_EQ(Upgraded(bar, glyScrollBar),
              Tree("<ScrollBar version='2'><GlyphInt><area>0,0,16,99</area></GlyphInt>"
                   "<type>1</type><range_min>AAAAAAAAScA=</range_min>"
                   "<range_max>AAAAAAAAWUA=</range_max><display_min>AAAAAAAAAAA=</display_min>"
                   "</ScrollBar>"));
    // A parent that wants the element only as "ScrollBar" stops it after the first step.
    EXPECT_EQ(Upgraded(bar, glyScrollBar, QStringLiteral("ScrollBar")),
              Tree("<ScrollBar version='1'><GlyGlyphInt><area>0,0,16,99</area></GlyGlyphInt>"
                   "<type>1</type><range_min>AAAAAAAAScA=</range_min>"
                   "<range_max>AAAAAAAAWUA=</range_max><display_min>AAAAAAAAAAA=</display_min>"
                   "</ScrollBar>"));

    const auto loaded = Load<ScrollBarMemento>(glyScrollBar);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rangeMin, -50.0);
    EXPECT_EQ(loaded->rangeMax, 100.0);
    EXPECT_EQ(loaded->displayMin, 0.0);
    // A display_max absent from the input stays unset instead of taking a default.
    EXPECT_FALSE(loaded->displayMax.has_value());
    const auto glyph = std::dynamic_pointer_cast<GlyphIntMemento>(loaded->glyph);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->area, (RECT{0, 0, 16, 99}));

    // A version 1 bar still holds GlyGlyphInt, and loading must still take that element as the
    // glyph.
    const auto v1 =
        Load<ScrollBarMemento>("<ScrollBar version='1'><GlyGlyphInt/><type>0</type></ScrollBar>");
    ASSERT_TRUE(v1);
    EXPECT_TRUE(v1->glyph);
    EXPECT_EQ(v1->type, 0);
}

TEST(GraphMemento, AxisTypeLegacyName)
{
    // The legacy name GlyAxisType loads as an AxisType and keeps its value.
    EXPECT_EQ(Written(*Load<AxisTypeMemento>("<GlyAxisType>0x02</GlyAxisType>")),
              "AxisType{0x02}");
}

TEST(GraphMemento, ForeignNewerAndMalformedElementsAreRefused)
{
    const auto graph = ParseXml("<doc><Graph version='1'/></doc>");
    GraphLegendMemento legend;
    // A Graph element handed to the legend memento is refused with code 2 and detail 0. Its path
    // includes the parent, "doc/Graph".
    MementoResult r = CatchMementoResult([&] { legend.FromXmlElement(*graph->children[0]); });
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.detail, 0);
    EXPECT_EQ(r.path, QStringLiteral("doc/Graph"));

    const auto newer = ParseXml("<GraphLegend version='4'><MaxCh>1</MaxCh></GraphLegend>");
    r = CatchMementoResult([&] { legend.FromXmlElement(*newer); });
    // Version 4 is past the legend's newest version, 3, so the load is refused with code 3 and
    // nothing is read: maxCh stays unset.
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.path, QStringLiteral("GraphLegend"));
    EXPECT_FALSE(legend.maxCh.has_value());

    // Empty, leading-zero, negative and letter-suffixed version texts are each refused by the
    // factory with code 5.
    for (const char* version : {"", "01", "-1", "1a"}) {
        SCOPED_TRACE(version);
        // Built directly rather than parsed, so each version text is set exactly as given.
        auto back = std::make_unique<XmlElement>(QStringLiteral("GraphBack"));
        back->attributes[QStringLiteral("version")] = QString::fromLatin1(version);
        EXPECT_EQ(CatchMementoResult([&] { MementoFactory::Create(*back); }).code, 5);
    }

    // A malformed child ends the load with the child's path.
    const auto nested =
        ParseXml("<GraphScaleLine><AxisX>1</AxisX><GlyphInt version='x'/></GraphScaleLine>");
    GraphScaleLineMemento scaleLine;
    r = CatchMementoResult([&] { scaleLine.FromXmlElement(*nested); });
    EXPECT_EQ(r.code, 5);
    // The code is the same one the factory gives for a malformed version above. The path joins the
    // names with "/", even though AxisX was read first.
    EXPECT_EQ(r.path, QStringLiteral("GraphScaleLine/GlyphInt"));
}

// Each kind's formats, oldest first, as "name version" entries; every name answers the kind.
TEST(MementoKinds, NameTablesAndRegistry)
{
    const struct {
        const char* current;
        const char* formats;
    } kinds[] = {
        {"AutoSizing", "GlyAutoSizing 0, AutoSizing 0"},
        {"GdiDrawLineGraphGDIP", "GdiDrawLineGraphGDIP 0"},
        {"GdiDrawLineGraph", "GdiDrawLineGraph 0"},
        {"GdiDrawLine", "draw_line 0, GdiDrawLine 0"},
        {"GdiDrawRect", "draw_rect 0, GdiDrawRect 0"},
        {"GdiDrawStr", "draw_str 0, GdiDrawStr 0"},
        {"GdiDrawSymbol", "GdiDrawSymbol 0"},
        {"AxisDrawer", "GdiDrawAxis 0, AxisDrawer 0"},
        {"AxisTitle", "AxisTitle 0, AxisTitle 1"},
        {"AxisType", "GlyAxisType 0, AxisType 0"},
        {"AxisUnit", "AxisUnit 0"},
        {"GlyphInt", "GlyGlyphInt 0, GlyphInt 0"},
        {"Glyph", "GlyGlyph 0, Glyph 0"},
        {"Graph", "GlyGraph 0, GlyGraph 1, Graph 0, Graph 1"},
        {"GlyphText", "GlyphText 0, GlyphText 1"},
        {"GraphAxes", "GraphAxes 0"},
        {"GraphBack", "graph_back 0, GlyGraphBack 0, GraphBack 1, GraphBack 2"},
        {"GraphChannels", "GraphChannels 0"},
        {"GraphLegend", "GlyGraphLegend 0, GlyGraphLegend 1, GraphLegend 2, GraphLegend 3"},
        {"GraphTitle", "GraphTitle 0"},
        {"GraphScaleLine", "GlyGraphScaleLine 0, GraphScaleLine 0"},
        {"GraphShapes", "GraphShapes 0"},
        {"Margin", "GlyMargin 0, Margin 0"},
        {"Padding", "GlyPadding 0, Padding 0"},
        {"ScrollBar", "GlyScrollBar 0, ScrollBar 1, ScrollBar 2"},
        {"ShapeLineDrawer", "ShapeLineDrawer 0"},
        {"ShapeTextBoxDrawer", "ShapeTextBoxDrawer 0, ShapeTextBoxDrawer 1"},
    };
    // For each kind, the table gives its formats oldest first; the current name comes last.
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.current);
        const auto kind = MementoFactory::CreateEmpty(QString::fromLatin1(k.current));
        ASSERT_TRUE(kind);
        QStringList formats;
        for (const Memento::VersionName& entry : kind->GetVersionNames()) {
            formats << entry.name + QLatin1Char(' ') + QString::number(entry.version);
            // Each format name must be registered exactly once.
            EXPECT_EQ(entry.registered, 1);
            const auto same = MementoFactory::CreateEmpty(entry.name);
            ASSERT_TRUE(same);
            const Memento& sameKind = *same;
            const Memento& registeredKind = *kind;
            // typeid on the references gives their dynamic types, so every legacy name must build
            // the same concrete class as the current name.
            EXPECT_EQ(typeid(sameKind), typeid(registeredKind));
        }
        EXPECT_EQ(formats.join(QStringLiteral(", ")).toStdString(), k.formats);
        // The kind must report the table's current name, which is also the last entry of its list.
        EXPECT_EQ(kind->GetCurrentVersionName().name, QString::fromLatin1(k.current));
    }
}

} // namespace

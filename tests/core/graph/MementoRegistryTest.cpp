/*
 * Checks the factory's name registry against a fixed table of element names and the memento class
 * each must produce. For every row, CreateEmpty is asked for the name and the dynamic type of the
 * result is compared with the row's type. The table's names are then compared, as a sorted list,
 * with RegisteredNames, so a name the factory gains or loses without a matching row fails the
 * test. Several rows share one kind because older and current element names are registered side by
 * side, for example "draw_rect" and "GdiDrawRect" both give GdiDrawRectMemento.
 */
#include "core/graph/edit/AutoSizingMemento.h"
#include "core/graph/edit/AxisCursorMemento.h"
#include "core/graph/edit/AxisDrawerMemento.h"
#include "core/graph/edit/AxisMemento.h"
#include "core/graph/edit/AxisTitleMemento.h"
#include "core/graph/edit/AxisTypeMemento.h"
#include "core/graph/edit/AxisUnitMemento.h"
#include "core/graph/edit/GChMemento.h"
#include "core/graph/edit/GdiDrawLineGraphGDIPMemento.h"
#include "core/graph/edit/GdiDrawLineGraphMemento.h"
#include "core/graph/edit/GdiDrawLineMemento.h"
#include "core/graph/edit/GdiDrawRectMemento.h"
#include "core/graph/edit/GdiDrawStrMemento.h"
#include "core/graph/edit/GdiDrawSymbolMemento.h"
#include "core/graph/edit/GlyphIntMemento.h"
#include "core/graph/edit/GlyphMemento.h"
#include "core/graph/edit/GlyphTextMemento.h"
#include "core/graph/edit/GraphAxesMemento.h"
#include "core/graph/edit/GraphBackMemento.h"
#include "core/graph/edit/GraphChannelsMemento.h"
#include "core/graph/edit/GraphFrameMemento.h"
#include "core/graph/edit/GraphLegendMemento.h"
#include "core/graph/edit/GraphMemento.h"
#include "core/graph/edit/GraphScaleLineMemento.h"
#include "core/graph/edit/GraphShapesMemento.h"
#include "core/graph/edit/GraphTitleMemento.h"
#include "core/graph/edit/LabelFormatValueMemento.h"
#include "core/graph/edit/MarginMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "core/graph/edit/PaddingMemento.h"
#include "core/graph/edit/ScrollBarMemento.h"
#include "core/graph/edit/ShapeBallonMemento.h"
#include "core/graph/edit/ShapeBaseMemento.h"
#include "core/graph/edit/ShapeLineDrawerMemento.h"
#include "core/graph/edit/ShapeLineMemento.h"
#include "core/graph/edit/ShapeTextBoxDrawerMemento.h"
#include "core/graph/edit/ShapeTextBoxMemento.h"
#include "core/graph/edit/ThemeAxisYMemento.h"
#include "core/graph/edit/ThemeBaseMemento.h"
#include "core/graph/edit/ThemeMemento.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <iterator>
#include <typeinfo>

namespace {

using namespace vngGraph;

// One table row: an element name and the type_info of the class expected for it. A reference
// member is enough here because typeid yields objects that live for the whole program.
struct NameKind {
    const char* name;
    const std::type_info& kind;
};

// Every element name that graph documents, layouts and themes use, with the kind that reads it.
const NameKind kNames[] = {
    {"GlyAutoSizing", typeid(AutoSizingMemento)},
    {"AutoSizing", typeid(AutoSizingMemento)},
    {"GlyAxisCursor", typeid(AxisCursorMemento)},
    {"AxisCursor", typeid(AxisCursorMemento)},
    {"GdiDrawLineGraphGDIP", typeid(GdiDrawLineGraphGDIPMemento)},
    {"GdiDrawLineGraph", typeid(GdiDrawLineGraphMemento)},
    {"draw_line", typeid(GdiDrawLineMemento)},
    {"GdiDrawLine", typeid(GdiDrawLineMemento)},
    {"draw_rect", typeid(GdiDrawRectMemento)},
    {"GdiDrawRect", typeid(GdiDrawRectMemento)},
    {"draw_str", typeid(GdiDrawStrMemento)},
    {"GdiDrawStr", typeid(GdiDrawStrMemento)},
    {"GdiDrawSymbol", typeid(GdiDrawSymbolMemento)},
    {"GdiDrawAxis", typeid(AxisDrawerMemento)},
    {"AxisDrawer", typeid(AxisDrawerMemento)},
    {"GlyAxis", typeid(AxisMemento)},
    {"Axis", typeid(AxisMemento)},
    {"AxisTitle", typeid(AxisTitleMemento)},
    {"GlyAxisType", typeid(AxisTypeMemento)},
    {"AxisType", typeid(AxisTypeMemento)},
    {"AxisUnit", typeid(AxisUnitMemento)},
    {"GlyCh", typeid(GChMemento)},
    {"GCh", typeid(GChMemento)},
    {"GlyGlyphInt", typeid(GlyphIntMemento)},
    {"GlyphInt", typeid(GlyphIntMemento)},
    {"GlyGlyph", typeid(GlyphMemento)},
    {"Glyph", typeid(GlyphMemento)},
    {"GlyGraph", typeid(GraphMemento)},
    {"Graph", typeid(GraphMemento)},
    {"GlyphText", typeid(GlyphTextMemento)},
    {"GraphAxes", typeid(GraphAxesMemento)},
    {"graph_back", typeid(GraphBackMemento)},
    {"GlyGraphBack", typeid(GraphBackMemento)},
    {"GraphBack", typeid(GraphBackMemento)},
    {"GraphChannels", typeid(GraphChannelsMemento)},
    {"graph_frame", typeid(GraphFrameMemento)},
    {"GlyGraphFrame", typeid(GraphFrameMemento)},
    {"GraphFrame", typeid(GraphFrameMemento)},
    {"GlyGraphLegend", typeid(GraphLegendMemento)},
    {"GraphLegend", typeid(GraphLegendMemento)},
    {"GraphTitle", typeid(GraphTitleMemento)},
    {"GlyGraphScaleLine", typeid(GraphScaleLineMemento)},
    {"GraphScaleLine", typeid(GraphScaleLineMemento)},
    {"GraphShapes", typeid(GraphShapesMemento)},
    {"LabelFormatValue", typeid(LabelFormatValueMemento)},
    {"GlyMargin", typeid(MarginMemento)},
    {"Margin", typeid(MarginMemento)},
    {"GlyPadding", typeid(PaddingMemento)},
    {"Padding", typeid(PaddingMemento)},
    {"GlyScrollBar", typeid(ScrollBarMemento)},
    {"ScrollBar", typeid(ScrollBarMemento)},
    {"ShpBallon", typeid(ShapeBallonMemento)},
    {"ShapeBallon", typeid(ShapeBallonMemento)},
    {"GlyShape", typeid(ShapeBaseMemento)},
    {"ShapeBase", typeid(ShapeBaseMemento)},
    {"ShapeLineDrawer", typeid(ShapeLineDrawerMemento)},
    {"ShpLine", typeid(ShapeLineMemento)},
    {"ShapeLine", typeid(ShapeLineMemento)},
    {"ShapeTextBoxDrawer", typeid(ShapeTextBoxDrawerMemento)},
    {"ShpRect", typeid(ShapeTextBoxMemento)},
    {"ShpTextBox", typeid(ShapeTextBoxMemento)},
    {"ShapeTextBox", typeid(ShapeTextBoxMemento)},
    {"default_axis_x", typeid(ThemeAxisXMemento)},
    {"default_axis_y", typeid(ThemeAxisYMemento)},
    {"default_graph_back", typeid(ThemeGraphBackMemento)},
    {"default_graph_frame", typeid(ThemeGraphFrameMemento)},
    {"default_graph_legend", typeid(ThemeGraphLegendMemento)},
    {"default_shape_rect", typeid(ThemeShapeRectMemento)},
    {"default_shape_line", typeid(ThemeShapeLineMemento)},
    {"default_shape_arrow", typeid(ThemeShapeArrowMemento)},
    {"default_shape_textbox", typeid(ThemeShapeTextBoxMemento)},
    {"default_shape_ballon", typeid(ThemeShapeBallonMemento)},
    {"theme", typeid(ThemeMemento)},
};
// Pins the row count, so adding or removing a row means updating this number as well. A repeated
// row would leave the count unchanged, but the sorted comparison at the end would still fail,
// since the factory lists each name once.
static_assert(std::size(kNames) == 73);

// Every row is checked even after one fails, through EXPECT and SCOPED_TRACE, except for a null
// result. There ASSERT_TRUE returns from the whole test, and the names after it go unchecked.
TEST(MementoRegistry, AnswersEveryNameWithItsKind)
{
    QStringList expected;
    for (const NameKind& entry : kNames) {
        SCOPED_TRACE(entry.name);
        const QString name = QString::fromLatin1(entry.name);
        expected.append(name);
        // CreateEmpty returns an unloaded memento of the kind registered under the name, or null
        // for an unknown name.
        const std::shared_ptr<Memento> memento = MementoFactory::CreateEmpty(name);
        ASSERT_TRUE(memento);
        // Binding to a reference first keeps the typeid operand a plain lvalue of polymorphic
        // type, so typeid reports the object's dynamic class rather than Memento.
        const Memento& object = *memento;
        EXPECT_EQ(typeid(object), entry.kind);
    }
    // No name besides these.
    expected.sort();
    // Sorting both lists makes the comparison independent of the table's order and of the order in
    // which the factory registered its names.
    QStringList registered = MementoFactory::RegisteredNames();
    registered.sort();
    EXPECT_EQ(registered, expected);
}

} // namespace

/*
 * Tests ThemeMemento, which reads a theme element into one memento per default_* child. It reads
 * the name attribute and each child by its element name, takes the first of two same-named
 * children, and skips unknown children. The contents are then applied to real GraphFrame,
 * GraphLegend and Axis objects through RestoreMemento to show which settings reach them. A damaged
 * child stops the load and reports its path, keeping what was read before it, and a theme writes
 * back as an empty element.
 */
#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"
#include "core/graph/Axis.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/edit/AxisMemento.h"
#include "core/graph/edit/GdiDrawRectMemento.h"
#include "core/graph/edit/GraphBackMemento.h"
#include "core/graph/edit/GraphFrameMemento.h"
#include "core/graph/edit/GraphLegendMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "core/graph/edit/ShapeLineMemento.h"
#include "core/graph/edit/ThemeMemento.h"
#include "tests/core/graph/MementoTextFixture.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::ThemeMemento;

// A theme file as the application reads it: old element names inside the theme children, one
// element that is no theme child.
const char* const kThemeFile = R"(<?xml version="1.0" encoding="utf-8"?>
<theme name="ダーク">
  <default_graph_back>
    <GlyGraphBack><GdiDrawRect><back_color1>0x00202020</back_color1></GdiDrawRect></GlyGraphBack>
  </default_graph_back>
  <default_graph_frame>
    <GlyGraphFrame>
      <GdiDrawRect>
        <frame_color>0x00808080</frame_color><frame_width>2</frame_width>
        <back_color1>0x00101010</back_color1><back_color2>0x00303030</back_color2>
        <back_gradation>1</back_gradation><back_angle>90</back_angle>
      </GdiDrawRect>
    </GlyGraphFrame>
  </default_graph_frame>
  <default_graph_legend>
    <GlyGraphLegend>
      <position>3</position><MaxCh>6</MaxCh>
      <GdiDrawStr><text_color>0xFFFFFF</text_color></GdiDrawStr>
      <GdiDrawRect><frame_color>0x00FF0000</frame_color></GdiDrawRect>
    </GlyGraphLegend>
  </default_graph_legend>
  <default_axis_y>
    <GlyAxis>
      <GdiDrawStr><text_color>0x00FFFF</text_color><font_name>Arial</font_name>
        <font_size>11</font_size></GdiDrawStr>
      <auto_range>0</auto_range>
    </GlyAxis>
  </default_axis_y>
  <default_shape_line><ShpLine/></default_shape_line>
  <comment>not a theme child</comment>
</theme>)";

// XmlLiteReadTree fills root with the document element itself, so the returned root is the theme
// element (or, below, the themes element). A return of 0 means the text parsed.
std::unique_ptr<XmlElement> ReadText(const char* text)
{
    auto root = std::make_unique<XmlElement>();
    const QByteArray bytes(text);
    EXPECT_EQ(XmlLiteReadTree(bytes.constData(), std::size_t(bytes.size()), *root), 0);
    return root;
}

// default_axis_x and the shape kinds other than line are absent from the file, so their getters
// stay null. The comment element is no theme child and does not stop the load.
TEST(Theme, ReadFromTextAndAppliedToTheGraphParts)
{
    ThemeMemento theme;
    theme.FromXmlElement(*ReadText(kThemeFile));
    EXPECT_EQ(theme.GetName(), QStringLiteral("ダーク"));
    EXPECT_TRUE(std::dynamic_pointer_cast<vngGraph::GraphBackMemento>(theme.GetGraphBack()));
    EXPECT_TRUE(std::dynamic_pointer_cast<vngGraph::ShapeLineMemento>(theme.GetShapeLine()));
    EXPECT_FALSE(theme.GetAxisX());
    EXPECT_FALSE(theme.GetShapeRect());
    EXPECT_FALSE(theme.GetShapeArrow());
    EXPECT_FALSE(theme.GetShapeTextBox());
    EXPECT_FALSE(theme.GetShapeBallon());

    // The frame takes the look, split between its back and its frame drawers.
    ASSERT_TRUE(theme.GetGraphFrame());
    vngGraph::GraphFrame frame(nullptr);
    frame.SetArea(5, 5, 50, 50);
    frame.RestoreMemento(*theme.GetGraphFrame());
    EXPECT_EQ(frame.GetFrameDrawer()->GetFrameColor(), 0x808080u);
    EXPECT_EQ(frame.GetFrameDrawer()->GetFrameWidth(), 2);
    EXPECT_EQ(frame.GetBackDrawer()->GetBackColor1(), 0x101010u);
    EXPECT_EQ(frame.GetBackDrawer()->GetBackColor2(), 0x303030u);
    EXPECT_EQ(frame.GetBackDrawer()->GetBackGradation(), 1);
    EXPECT_EQ(frame.GetBackDrawer()->GetBackAngle(), 90);
    // A theme carries no geometry.
    EXPECT_TRUE(EqualRect(frame.GetArea(), RECT{5, 5, 50, 50}));

    ASSERT_TRUE(theme.GetGraphLegend());
    vngGraph::GraphLegend legend(nullptr);
    // Column 2 is set before the restore and is still 2 after it. Meanwhile position 3 in the file
    // reads as PositionBottom and MaxCh as 6.
    legend.SetColumn(2);
    legend.RestoreMemento(*theme.GetGraphLegend());
    EXPECT_EQ(legend.GetPosition(), vngGraph::GraphLegend::PositionBottom);
    EXPECT_EQ(legend.GetMaxCh(), 6);
    EXPECT_EQ(legend.GetColumn(), 2);
    EXPECT_EQ(legend.GetDrawStr()->GetTextColor(), 0xFFFFFFu);
    // The upgrade of the legend's oldest format aligns its labels left and middle.
    EXPECT_EQ(legend.GetDrawStr()->GetAlignment(), 0x12);
    EXPECT_EQ(legend.GetDrawRect()->GetFrameColor(), 0xFF0000u);

    // The Y axis default is the filtered look of the old axis: colours and font, no range.
    ASSERT_TRUE(std::dynamic_pointer_cast<vngGraph::AxisMemento>(theme.GetAxisY()));
    vngGraph::Axis axis(vngGraph::Axis::TypeRightY);
    // The axis type and range set here are not taken from the theme. The type stays TypeRightY,
    // and auto range reads 1 although the file holds auto_range 0.
    axis.SetRange(-5.0, 5.0);
    axis.RestoreMemento(*theme.GetAxisY());
    EXPECT_EQ(axis.GetLabelDrawStr()->GetTextColor(), 0x00FFFFu);
    EXPECT_EQ(axis.GetLabelDrawStr()->GetFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(axis.GetType(), vngGraph::Axis::TypeRightY);
    EXPECT_EQ(axis.GetAutoRange(), 1);
}

TEST(Theme, ChildrenAreReadByName)
{
    // No name, one child: the other nine stay empty.
    ThemeMemento onlyX;
    // The GlyAxis carries a GdiDrawStr with colour, font name and size, since an old axis element
    // needs one to be converted.
    onlyX.FromXmlElement(*ReadText(
        "<theme><default_axis_x><GlyAxis><GdiDrawStr><text_color>0</text_color>"
        "<font_name>Arial</font_name><font_size>9</font_size></GdiDrawStr></GlyAxis>"
        "</default_axis_x></theme>"));
    EXPECT_EQ(onlyX.GetName(), QString());
    EXPECT_TRUE(onlyX.GetAxisX());
    for (const auto& content :
         {onlyX.GetGraphBack(), onlyX.GetGraphFrame(), onlyX.GetGraphLegend(), onlyX.GetAxisY(),
          onlyX.GetShapeRect(), onlyX.GetShapeLine(), onlyX.GetShapeArrow(),
          onlyX.GetShapeTextBox(), onlyX.GetShapeBallon()})
        EXPECT_FALSE(content);

    // Of two children of one name the first is read.
    ThemeMemento twice;
    twice.FromXmlElement(*ReadText(
        "<theme name=''>"
        "<default_graph_back><GlyGraphBack><GdiDrawRect><back_color1>1</back_color1>"
        "</GdiDrawRect></GlyGraphBack></default_graph_back>"
        "<default_graph_back><GlyGraphBack><GdiDrawRect><back_color1>2</back_color1>"
        "</GdiDrawRect></GlyGraphBack></default_graph_back></theme>"));
    // back_color1 is 1, from the first default_graph_back; the second is never read.
    const auto back = std::dynamic_pointer_cast<vngGraph::GraphBackMemento>(twice.GetGraphBack());
    ASSERT_TRUE(back);
    const auto drawer = std::dynamic_pointer_cast<vngGraph::GdiDrawRectMemento>(back->drawer);
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->backColor1, 1u);
}

// Children are read in the theme's own order of kinds, not the file's. default_graph_back, last in
// the file, is read before the legend. default_axis_x, first in the file, is never reached once
// the legend with version 7 is refused.
TEST(Theme, DamagedChildStopsTheLoadKeepingWhatWasRead)
{
    ThemeMemento theme;
    const auto element = ReadText(
        "<themes><theme name='x'>"
        "<default_axis_x><GlyAxis/></default_axis_x>"
        "<default_graph_legend><GlyGraphLegend version='7'/></default_graph_legend>"
        "<default_graph_back><GlyGraphBack/></default_graph_back>"
        "</theme></themes>");
    const MementoResult r = mementoText::CatchMementoResult(
        [&] { theme.FromXmlElement(*element->children[0]); });
    EXPECT_EQ(r.code, 3);
    // The path starts at themes, the parent of the element passed in.
    EXPECT_EQ(r.path, QStringLiteral("themes/theme/default_graph_legend/GlyGraphLegend"));
    EXPECT_EQ(theme.GetName(), QStringLiteral("x"));
    EXPECT_TRUE(theme.GetGraphBack());
    EXPECT_FALSE(theme.GetGraphLegend());
    EXPECT_FALSE(theme.GetAxisX()); // read after the legend
}

// The factory makes a ThemeMemento from a theme element and reads it. Writing it back gives only
// the empty theme element, with the name and children dropped.
TEST(Theme, IsAKindOfTheFactoryAndIsNeverWritten)
{
    const auto element = ReadText("<theme name='T'><default_shape_line><ShpLine/>"
                                  "</default_shape_line></theme>");
    const auto theme =
        std::dynamic_pointer_cast<ThemeMemento>(vngGraph::MementoFactory::Create(*element));
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->GetName(), QStringLiteral("T"));
    EXPECT_TRUE(theme->GetShapeLine());
    EXPECT_EQ(mementoText::Dump(*theme->ToXmlElement()), "<theme></theme>");

    // Element names match case-sensitively, so Theme is refused with code 2.
    const auto other = ReadText("<Theme/>");
    EXPECT_EQ(mementoText::CatchMementoResult([&] { ThemeMemento().FromXmlElement(*other); }).code,
              2);
}

} // namespace

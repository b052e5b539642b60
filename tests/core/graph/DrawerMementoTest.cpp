/*
 * Checks the drawer mementos from both ends: the XML each kind reads and writes, and what a
 * drawer's CreateMemento captures and RestoreMemento puts back. The parameterised suite
 * round-trips one document per kind from kDrawerKinds, and later tests index that table to check
 * that each element lands in its field. Other tests cover how colours are written, the
 * AxisDrawer's "witdh" element, legacy element names and the ShapeTextBoxDrawer version 0 upgrade.
 * The drawer tests build a source with no observer, take its memento, restore it into a target
 * attached to a RecordingObserver, then check the values and the flags that observer recorded.
 */
#include "DrawerCanvas.h"
#include "MementoFixture.h"

#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawLineGraph.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/GlyphText.h"
#include "core/graph/ShapeLineDrawer.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/AxisDrawerMemento.h"
#include "core/graph/edit/GdiDrawLineGraphGDIPMemento.h"
#include "core/graph/edit/GdiDrawLineGraphMemento.h"
#include "core/graph/edit/GdiDrawLineMemento.h"
#include "core/graph/edit/GdiDrawRectMemento.h"
#include "core/graph/edit/GdiDrawStrMemento.h"
#include "core/graph/edit/GdiDrawSymbolMemento.h"
#include "core/graph/edit/GlyphIntMemento.h"
#include "core/graph/edit/GlyphTextMemento.h"
#include "core/graph/edit/PaddingMemento.h"
#include "core/graph/edit/ShapeLineDrawerMemento.h"
#include "core/graph/edit/ShapeTextBoxDrawerMemento.h"

#include <gtest/gtest.h>

namespace {

using namespace mementoFixture;
using namespace vngGraph;

// RGB puts red in the low byte, so this is 0x000000FF as a COLORREF, the value the written XML
// below shows for it.
constexpr COLORREF Red = RGB(255, 0, 0);

// One document per memento kind, each paired with its name for the test name.
// ValuesLandInTheirFields reads entries 0, 1, 4 and 8 by index, so reordering or inserting entries
// breaks that test.
const RoundTripCase kDrawerKinds[] = {
    {"GdiDrawRect",
     "<GdiDrawRect><frame_color>0x000000FF</frame_color><frame_width>3</frame_width>"
     "<frame_round>8</frame_round><back_color1>0x00C0FFEE</back_color1>"
     "<back_color2>0xFFFFFFFF</back_color2><back_gradation>1</back_gradation>"
     "<back_angle>270</back_angle><shadow_depth>4</shadow_depth></GdiDrawRect>"},
    {"GdiDrawLine",
     "<GdiDrawLine><lopn_style>2</lopn_style><lopn_width_x>3</lopn_width_x>"
     "<lopn_width_y>0</lopn_width_y><lopn_color>0x000080FF</lopn_color>"
     "<start_point_style>0x02</start_point_style><start_point_size>0x03</start_point_size>"
     "<end_point_style>0x03</end_point_style><end_point_size>0x0A</end_point_size></GdiDrawLine>"},
    {"GdiDrawStr",
     "<GdiDrawStr><text_color>0x0000FF</text_color><font_name>Meiryo UI</font_name>"
     "<font_style>2</font_style><font_size>12</font_size><alignment>0x22</alignment>"
     "<rotation>1</rotation></GdiDrawStr>"},
    {"GdiDrawSymbol", "<GdiDrawSymbol><color>0x000000FF</color><symbol>5</symbol></GdiDrawSymbol>"},
    {"GdiDrawLineGraphGDIP",
     "<GdiDrawLineGraphGDIP><color>0x00FF8000</color><width>2</width><style>1</style>"
     "<GdiDrawSymbol><color>0x00FF8000</color><symbol>3</symbol></GdiDrawSymbol>"
     "<symbol_dist>10</symbol_dist></GdiDrawLineGraphGDIP>"},
    {"GdiDrawLineGraph",
     "<GdiDrawLineGraph><GdiDrawSymbol><color>0x00000000</color><symbol>1</symbol></GdiDrawSymbol>"
     "<width>1</width><color>0x00000000</color></GdiDrawLineGraph>"},
    {"ShapeLineDrawer",
     "<ShapeLineDrawer><GdiDrawLine><lopn_width_x>2</lopn_width_x>"
     "<end_point_style>0x02</end_point_style></GdiDrawLine></ShapeLineDrawer>"},
    {"ShapeTextBoxDrawer",
     "<ShapeTextBoxDrawer version='1'><GlyphText version='1'><Text>x</Text></GlyphText>"
     "<GdiDrawRect><frame_width>0</frame_width></GdiDrawRect></ShapeTextBoxDrawer>"},
    {"AxisDrawer",
     "<AxisDrawer><scale_draw_type>1</scale_draw_type><scale_length>6</scale_length>"
     "<subscale_draw_type>2</subscale_draw_type><subscale_length>3</subscale_length>"
     "<color>0x00404040</color><witdh>1</witdh></AxisDrawer>"},
};

// An empty fixture; the parameter alone carries each case.
class DrawerMementoRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(DrawerMementoRoundTrip, WriteReadWriteGivesTheSameXml)
{
    // The test name states the contract: writing what was read must give the same XML.
    ExpectRoundTrip(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawerMementoRoundTrip, testing::ValuesIn(kDrawerKinds),
                         RoundTripName);

TEST(DrawerMemento, ValuesLandInTheirFields)
{
    // The hex texts are read as numbers: "0x000000FF" gives 0xFF and "0x00C0FFEE" gives 0xC0FFEE.
    const auto rect = Load<GdiDrawRectMemento>(kDrawerKinds[0].xml);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->frameColor, 0xFFu);
    EXPECT_EQ(rect->frameWidth, 3);
    EXPECT_EQ(rect->frameRound, 8);
    EXPECT_EQ(rect->backColor1, 0xC0FFEEu);
    // "0xFFFFFFFF" reads back as CLR_NONE, the value that stands for no colour.
    EXPECT_EQ(rect->backColor2, CLR_NONE);
    EXPECT_EQ(rect->backGradation, 1);
    EXPECT_EQ(rect->backAngle, 270);
    EXPECT_EQ(rect->shadowDepth, 4);

    const auto line = Load<GdiDrawLineMemento>(kDrawerKinds[1].xml);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->penStyle, 2u);
    EXPECT_EQ(line->penWidthX, 3);
    EXPECT_EQ(line->penWidthY, 0);
    EXPECT_EQ(line->penColor, 0x80FFu);
    // The point fields are written as hex bytes, so "0x02" gives 2 and "0x0A" at end_point_size
    // gives 10.
    EXPECT_EQ(line->startPointStyle, 2);
    EXPECT_EQ(line->startPointSize, 3);
    EXPECT_EQ(line->endPointStyle, 3);
    EXPECT_EQ(line->endPointSize, 10);

    const auto gdip = Load<GdiDrawLineGraphGDIPMemento>(kDrawerKinds[4].xml);
    ASSERT_TRUE(gdip);
    EXPECT_EQ(gdip->color, 0xFF8000u);
    EXPECT_EQ(gdip->width, 2);
    EXPECT_EQ(gdip->style, 1);
    EXPECT_EQ(gdip->symbolDist, 10);
    // The nested GdiDrawSymbol element is held as a child memento through a base pointer, so its
    // kind is checked with a cast before its field is read.
    const auto symbol = std::dynamic_pointer_cast<GdiDrawSymbolMemento>(gdip->symbol);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->symbol, 3);

    const auto axis = Load<AxisDrawerMemento>(kDrawerKinds[8].xml);
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->scaleDrawType, 1);
    EXPECT_EQ(axis->scaleLength, 6);
    EXPECT_EQ(axis->subscaleDrawType, 2);
    EXPECT_EQ(axis->subscaleLength, 3);
    EXPECT_EQ(axis->color, 0x404040u);
    EXPECT_EQ(axis->width, 1);
}

TEST(DrawerMemento, ColoursAreWrittenWithEightDigits)
{
    // Only the two fields set here are written; the others are left unset and do not appear.
    GdiDrawRectMemento rect;
    rect.frameColor = 0xFFu;
    rect.backColor1 = CLR_NONE;
    // Colours always take eight hex digits: 0xFF is written as 0x000000FF, and CLR_NONE as
    // 0xFFFFFFFF.
    EXPECT_EQ(Written(rect), "GdiDrawRect(frame_color{0x000000FF} back_color1{0xFFFFFFFF})");
}

TEST(DrawerMemento, AxisDrawerWidthIsOnlyReadAsWitdh)
{
    // The document gives both a "width" and a "color", so the test can show the reader ignores one
    // element and takes the other.
    const auto axis =
        Load<AxisDrawerMemento>("<AxisDrawer><width>4</width><color>0x1</color></AxisDrawer>");
    ASSERT_TRUE(axis);
    // width is optional, and an element named "width" leaves it unset; only "witdh" fills it.
    EXPECT_FALSE(axis->width.has_value());
    EXPECT_EQ(axis->color, 1u);
}

TEST(DrawerMemento, LegacyNamesLoadAsTheCurrentKindWithTheSameContent)
{
    // Each legacy element name is paired with the current kind's element holding the same
    // children.
    const struct {
        const char* legacy;
        const char* current;
    } cases[] = {
        {"<draw_rect><frame_width>2</frame_width></draw_rect>",
         "<GdiDrawRect><frame_width>2</frame_width></GdiDrawRect>"},
        {"<draw_line><lopn_color>0x000000FF</lopn_color></draw_line>",
         "<GdiDrawLine><lopn_color>0x000000FF</lopn_color></GdiDrawLine>"},
        {"<GdiDrawAxis><witdh>2</witdh></GdiDrawAxis>",
         "<AxisDrawer><witdh>2</witdh></AxisDrawer>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legacy);
        const auto element = ParseXml(c.legacy);
        // The factory picks the memento kind from the element's name, so a legacy name must yield
        // the current kind.
        const auto memento = MementoFactory::Create(*element);
        EXPECT_EQ(Written(*memento), Tree(c.current));
        // Loading must leave the parsed element as it was, so the legacy name is not rewritten in
        // place.
        EXPECT_EQ(Dump(*element), Tree(c.legacy));
    }
}

// Version 0 kept the text parts in the drawer element; they move into a "GlyphText" of version 0,
// whose own upgrade then turns the origin values into its glyph part.
TEST(DrawerMemento, TextBoxDrawerVersion0MovesItsTextIntoAGlyphText)
{
    // The text parts sit in the drawer element in a mixed order: text, GdiDrawStr, text_origin_y,
    // alignment, text_origin_x.
    const char* v0 =
        "<ShapeTextBoxDrawer><GdiDrawRect><frame_width>1</frame_width></GdiDrawRect>"
        "<text>note</text><GdiDrawStr><font_size>9</font_size></GdiDrawStr><auto_fit>1</auto_fit>"
        "<text_origin_y>34</text_origin_y><alignment>0x11</alignment>"
        "<text_origin_x>12</text_origin_x></ShapeTextBoxDrawer>";
    ShapeTextBoxDrawerMemento kind;
    // The upgrade keeps GdiDrawRect and auto_fit in place, appends the GlyphText last and gathers
    // the text parts into it in a fixed order, GdiDrawStr, alignment, text, text_origin_x,
    // text_origin_y, whatever their order in the source. It also marks the drawer version 1.
    EXPECT_EQ(Upgraded(kind, v0),
              Tree("<ShapeTextBoxDrawer version='1'><GdiDrawRect><frame_width>1</frame_width>"
                   "</GdiDrawRect><auto_fit>1</auto_fit><GlyphText>"
                   "<GdiDrawStr><font_size>9</font_size></GdiDrawStr><alignment>0x11</alignment>"
                   "<text>note</text><text_origin_x>12</text_origin_x>"
                   "<text_origin_y>34</text_origin_y></GlyphText></ShapeTextBoxDrawer>"));

    // Loading a version 0 document runs the same upgrade before reading, so the values reach the
    // nested mementos.
    const auto drawer = Load<ShapeTextBoxDrawerMemento>(v0);
    ASSERT_TRUE(drawer);
    EXPECT_TRUE(std::dynamic_pointer_cast<GdiDrawRectMemento>(drawer->rect));
    const auto text = std::dynamic_pointer_cast<GlyphTextMemento>(drawer->text);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, QStringLiteral("note"));
    EXPECT_EQ(text->alignment, 0x11);
    const auto glyph = std::dynamic_pointer_cast<GlyphIntMemento>(text->glyph);
    ASSERT_TRUE(glyph);
    // text_origin_x 12 and text_origin_y 34 end up as the glyph's single POINT origin {12, 34}.
    EXPECT_EQ(glyph->origin, (POINT{12, 34}));
    const auto font = std::dynamic_pointer_cast<GdiDrawStrMemento>(text->drawer);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontSize, 9);

    // Without any text part no "GlyphText" is added; version 1 is left alone.
    EXPECT_EQ(Upgraded(kind, "<ShapeTextBoxDrawer><auto_fit>0</auto_fit></ShapeTextBoxDrawer>"),
              Tree("<ShapeTextBoxDrawer version='1'><auto_fit>0</auto_fit></ShapeTextBoxDrawer>"));
    // A version 1 drawer is not upgraded, so a text element left directly in it stays where it is.
    const char* v1 = "<ShapeTextBoxDrawer version='1'><text>t</text></ShapeTextBoxDrawer>";
    EXPECT_EQ(Upgraded(kind, v1), Tree(v1));
}

TEST(DrawerMemento, RectDrawerRoundTripRestoresEveryValueWithoutNotifying)
{
    // No observer is given, so the setters on the source notify nobody.
    GdiDrawRect source(nullptr);
    source.SetFrameColor(Red);
    source.SetFrameWidth(3);
    // The round width and height differ, but the memento keeps one round value, the width, 6.
    source.SetFrameRound(6, 9);
    source.SetBackColors(RGB(1, 2, 3), RGB(4, 5, 6));
    source.SetBackAngle(45);
    source.SetShadowDepth(2);
    // CreateMemento returns the base memento type; the cast checks it is the rect kind.
    const auto memento = std::dynamic_pointer_cast<GdiDrawRectMemento>(source.CreateMemento());
    ASSERT_TRUE(memento);
    EXPECT_EQ(memento->frameRound, 6);

    RecordingObserver owner;
    // The target is attached to the recording observer, so any notification from its restore would
    // show in owner.flags.
    GdiDrawRect target(&owner);
    target.RestoreMemento(*memento);
    EXPECT_EQ(target.GetFrameColor(), Red);
    EXPECT_EQ(target.GetFrameWidth(), 3);
    EXPECT_EQ(target.GetRoundWidth(), 6);
    // Both round width and height come back as 6, the single value the memento held, not the
    // source's height of 9.
    EXPECT_EQ(target.GetRoundHeight(), 6);
    EXPECT_EQ(target.GetBackColor1(), RGB(1, 2, 3));
    EXPECT_EQ(target.GetBackColor2(), RGB(4, 5, 6));
    EXPECT_EQ(target.GetBackAngle(), 45);
    EXPECT_EQ(target.GetBackGradation(), 1);
    EXPECT_EQ(target.GetShadowDepth(), 2);
    EXPECT_EQ(target.GetPen(), CPen(PS_SOLID, 3, Red));
    EXPECT_TRUE(target.GetBrush().IsNull()); // a gradation has no solid brush
    // Restoring sets every value without telling the owner.
    EXPECT_TRUE(owner.flags.empty());

    // Only what the memento holds changes; the brush follows the restored values.
    GdiDrawRectMemento partial;
    // Turning the gradation off while the back colours stay set makes the brush a solid one of
    // back colour 1.
    partial.backGradation = 0;
    // Setting the frame colour to CLR_NONE gives a null pen, while the frame width of 3 is kept.
    partial.frameColor = CLR_NONE;
    target.RestoreMemento(partial);
    EXPECT_EQ(target.GetBrush(), CBrush(RGB(1, 2, 3)));
    EXPECT_TRUE(target.GetPen().IsNull());
    EXPECT_EQ(target.GetFrameWidth(), 3);
    EXPECT_EQ(target.GetRoundHeight(), 6);

    // A memento of another kind changes nothing.
    target.RestoreMemento(GdiDrawLineMemento());
    // The gradation stays 0 from the partial restore above, since the line memento was ignored.
    EXPECT_EQ(target.GetBackGradation(), 0);
    EXPECT_TRUE(owner.flags.empty());
}

TEST(DrawerMemento, LineDrawerRoundTripRestoresPenAndDecorationsWithoutNotifying)
{
    GdiDrawLine source(nullptr);
    source.SetColor(Red);
    source.SetWidth(2);
    source.SetStartPointStyle(GdiDrawLine::PointArrow);
    source.SetStartPointSize(3);
    source.SetEndPointStyle(GdiDrawLine::PointCircle);
    source.SetEndPointSize(4);
    // Kept as the base type; RestoreMemento below takes it without a cast.
    const auto memento = source.CreateMemento();

    RecordingObserver owner;
    GdiDrawLine target(&owner);
    target.RestoreMemento(*memento);
    EXPECT_EQ(target.GetLogPen(), source.GetLogPen());
    EXPECT_EQ(target.GetPen(), CPen(source.GetLogPen()));
    // The brush is a solid one in the pen colour, rebuilt from the restored values.
    EXPECT_EQ(target.GetBrush(), CBrush(Red));
    EXPECT_EQ(target.GetStartPointStyle(), GdiDrawLine::PointArrow);
    EXPECT_EQ(target.GetStartPointSize(), 3);
    EXPECT_EQ(target.GetEndPointStyle(), GdiDrawLine::PointCircle);
    EXPECT_EQ(target.GetEndPointSize(), 4);
    EXPECT_TRUE(owner.flags.empty());

    // A partial memento with only the pen style and the vertical width set.
    GdiDrawLineMemento style;
    style.penStyle = PS_DOT;
    style.penWidthY = 7;
    target.RestoreMemento(style);
    // Only the set fields change in the LOGPEN: width x stays 2 and the colour stays Red, giving
    // {PS_DOT, {2, 7}, Red}.
    EXPECT_EQ(target.GetLogPen(), (LOGPEN{PS_DOT, {2, 7}, Red}));
    EXPECT_EQ(target.GetPen(), CPen(target.GetLogPen()));
}

TEST(DrawerMemento, SymbolMementoHoldsColourAndKind)
{
    // A stand-alone symbol drawer, made without any owner argument.
    GdiDrawSymbol symbol;
    symbol.SetColor(Red);
    symbol.SetSymbolKind(GdiDrawSymbol::SymbolDiamond);
    const auto memento = std::dynamic_pointer_cast<GdiDrawSymbolMemento>(symbol.CreateMemento());
    ASSERT_TRUE(memento);
    EXPECT_EQ(memento->color, Red);
    EXPECT_EQ(memento->symbol, GdiDrawSymbol::SymbolDiamond);
}

TEST(DrawerMemento, GdiLineGraphRestoreTellsOnlyTheSymbolsObservers)
{
    GdiDrawLineGraph source(nullptr);
    // The memento takes its width from the LOGPEN's x width, 4.
    source.SetLogPen(LOGPEN{PS_SOLID, {4, 0}, Red});
    source.SetSymbol(GdiDrawSymbol::SymbolSquare);
    source.GetSymbolDrawer().SetColor(RGB(0, 0, 255));
    const auto memento = std::dynamic_pointer_cast<GdiDrawLineGraphMemento>(source.CreateMemento());
    ASSERT_TRUE(memento);
    EXPECT_EQ(memento->width, 4);
    EXPECT_EQ(memento->color, Red);

    RecordingObserver owner;
    RecordingObserver symbolObserver;
    GdiDrawLineGraph target(&owner);
    // A separate observer on the symbol drawer shows which of the two drawers tells of the
    // restore.
    target.GetSymbolDrawer().Attach(&symbolObserver);
    target.RestoreMemento(*memento);
    EXPECT_EQ(target.GetColor(), Red);
    EXPECT_EQ(target.GetWidth(), 4);
    EXPECT_EQ(target.GetSymbol(), GdiDrawSymbol::SymbolSquare);
    EXPECT_EQ(target.GetSymbolDrawer().GetColor(), RGB(0, 0, 255));
    EXPECT_TRUE(owner.flags.empty());
    // The owner hears nothing while the symbol drawer's observers get one notification with flag
    // 0x2.
    EXPECT_EQ(symbolObserver.flags, std::vector<std::uint32_t>{0x2});

    // The anti-aliased drawer's memento is another kind.
    target.RestoreMemento(GdiDrawLineGraphGDIPMemento());
    target.RestoreMemento(*GdiDrawLineGraphGDIP(nullptr).CreateMemento());
    EXPECT_EQ(target.GetColor(), Red);
}

TEST(DrawerMemento, GdipLineGraphRestoreGoesThroughTheSetters)
{
    // The symbol colour is never set on its own, yet the written memento shows it equal to the
    // line colour.
    GdiDrawLineGraphGDIP source(nullptr);
    source.SetColor(Red);
    source.SetWidth(3);
    source.SetStyle(2);
    source.SetSymbol(GdiDrawSymbol::SymbolTriangleDown);
    source.SetSymbolDist(7);
    const auto memento = source.CreateMemento();
    // The memento is written with its nested symbol between style and symbol_dist.
    EXPECT_EQ(Written(*memento),
              Tree("<GdiDrawLineGraphGDIP><color>0x000000FF</color><width>3</width><style>2</style>"
                   "<GdiDrawSymbol><color>0x000000FF</color><symbol>4</symbol></GdiDrawSymbol>"
                   "<symbol_dist>7</symbol_dist></GdiDrawLineGraphGDIP>"));

    RecordingObserver owner;
    GdiDrawLineGraphGDIP target(&owner);
    target.RestoreMemento(*memento);
    EXPECT_EQ(target.GetColor(), Red);
    // The GDI+ pen takes the colour as ARGB with full alpha, so the COLORREF 0x000000FF becomes
    // 0xFFFF0000.
    EXPECT_EQ(target.GetGdipPen().GetColor(), 0xFFFF0000u);
    EXPECT_EQ(target.GetWidth(), 3);
    EXPECT_EQ(target.GetStyle(), 2);
    EXPECT_EQ(target.GetSymbol(), GdiDrawSymbol::SymbolTriangleDown);
    EXPECT_EQ(target.GetSymbolDrawer().GetColor(), Red);
    EXPECT_EQ(target.GetSymbolDist(), 7);
    // Colour, width, style and the changed symbol distance, each with a plot rebuild.
    EXPECT_EQ(owner.flags, (std::vector<std::uint32_t>{0x42, 0x42, 0x42, 0x42}));

    // An empty memento changes and tells nothing; another kind is ignored.
    owner.Clear();
    // None of its fields are set, so no setter runs and nothing is recorded.
    target.RestoreMemento(GdiDrawLineGraphGDIPMemento());
    target.RestoreMemento(GdiDrawLineGraphMemento());
    EXPECT_TRUE(owner.flags.empty());
    EXPECT_EQ(target.GetWidth(), 3);
}

TEST(DrawerMemento, ShapeLineDrawerRestoresItsLine)
{
    // The line drawer is reached through GetLine, and its setters are used to give the memento
    // values other than the defaults.
    ShapeLineDrawer source(nullptr);
    source.GetLine()->SetColor(Red);
    source.GetLine()->SetEndPointStyle(GdiDrawLine::PointArrowFilled);
    const auto memento = std::dynamic_pointer_cast<ShapeLineDrawerMemento>(source.CreateMemento());
    ASSERT_TRUE(memento);
    // The shape drawer's memento holds its line as a nested line memento.
    ASSERT_TRUE(std::dynamic_pointer_cast<GdiDrawLineMemento>(memento->line));

    RecordingObserver shape;
    ShapeLineDrawer target(&shape);
    target.RestoreMemento(*memento);
    EXPECT_EQ(target.GetLine()->GetColor(), Red);
    EXPECT_EQ(target.GetLine()->GetEndPointStyle(), GdiDrawLine::PointArrowFilled);
    // Restoring the line tells the shape nothing.
    EXPECT_TRUE(shape.flags.empty());

    target.RestoreMemento(ShapeLineDrawerMemento()); // no line: nothing
    target.RestoreMemento(*memento->line);           // another kind: nothing
    EXPECT_EQ(target.GetLine()->GetColor(), Red);
}

TEST(DrawerMemento, ShapeTextBoxDrawerRestoresTextGlyphAndBox)
{
    ShapeTextBoxDrawer source(nullptr);
    // A non-ASCII text, so the memento must keep the full Unicode string.
    source.GetText()->SetText(QStringLiteral("メモ"));
    source.GetText()->GetDrawer()->SetTextColor(Red);
    source.GetBox()->SetBackColor(RGB(9, 9, 9));
    const auto memento =
        std::dynamic_pointer_cast<ShapeTextBoxDrawerMemento>(source.CreateMemento());
    ASSERT_TRUE(memento);
    // The text box memento holds two nested mementos, one for the text glyph and one for the box.
    ASSERT_TRUE(std::dynamic_pointer_cast<GlyphTextMemento>(memento->text));
    ASSERT_TRUE(std::dynamic_pointer_cast<GdiDrawRectMemento>(memento->rect));

    RecordingObserver shape;
    ShapeTextBoxDrawer target(&shape);
    target.RestoreMemento(*memento);
    EXPECT_EQ(target.GetText()->GetText(), QStringLiteral("メモ"));
    EXPECT_EQ(target.GetText()->GetDrawer()->GetTextColor(), Red);
    EXPECT_EQ(target.GetBox()->GetBackColor1(), RGB(9, 9, 9));
    // The box brush is rebuilt as a solid one of the restored back colour.
    EXPECT_EQ(target.GetBox()->GetBrush(), CBrush(RGB(9, 9, 9)));
    // The text glyph's restore: its drawer's font rebuild, then its own layout invalidation; the
    // box tells nothing.
    EXPECT_EQ(shape.flags, (std::vector<std::uint32_t>{0x4, 0x4}));

    shape.Clear();
    // The rect memento on its own is another kind for this drawer, so nothing is restored and
    // nothing heard.
    target.RestoreMemento(*memento->rect); // another kind
    EXPECT_TRUE(shape.flags.empty());
}

} // namespace

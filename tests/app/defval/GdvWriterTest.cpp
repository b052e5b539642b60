// The writers: each kind's tree from object states, with the normalisations and forms of the
// writers, and the "AssAxisY" element of shapes in and out of graphs.

#include "GdvFixture.h"

#include "app/defval/GdvElements.h"
#include "app/defval/GdvGraphTitle.h"
#include "app/defval/GdvLegend.h"
#include "app/defval/GdvShapeBallon.h"
#include "app/defval/GdvShapeLine.h"
#include "app/defval/GdvShapeTextBox.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/ShapeBallonCmds.h"
#include "core/graph/edit/ShapeLineCmds.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"

namespace defvaltest {
namespace {

using namespace vngGraph;

// Starts from the font's current LOGFONTW, so fields not named here keep their values. The colour
// is set on its own because LOGFONTW holds no colour.
void SetFont(GdiDrawStr& font, const QString& name, LONG height, LONG weight, BYTE italic,
             COLORREF color)
{
    LOGFONTW description = font.GetLogFont();
    description.lfFaceName = name;
    description.lfHeight = height;
    description.lfWeight = weight;
    description.lfItalic = italic;
    font.SetLogFont(description);
    font.SetTextColor(color);
}

// The written FrameRound shows only roundWidth: 8 with 4 gives FrameRound=8. The writers put the
// angle into Gradation only when gradation is non-zero: gradation 0 with angle 90 writes -1, and
// gradation 1 with angle 90 writes 90.
void SetFrame(GdiDrawRect& frame, COLORREF color, int width, int roundWidth, int roundHeight,
              int gradation, int angle, COLORREF back1, COLORREF back2, int shadow)
{
    frame.SetFrameColor(color);
    frame.SetFrameWidth(width);
    frame.SetFrameRound(roundWidth, roundHeight);
    frame.SetBackColor1(back1);
    frame.SetBackColor2(back2);
    frame.SetBackAngle(angle);
    frame.SetBackGradation(gradation);
    frame.SetShadowDepth(shadow);
}

void Lock(ShapeBase& shape)
{
    // ORs the locked flag into the flags already set, so the shape's other flags stay. A locked
    // shape is written with Lock=1.
    shape.SetFlags(shape.GetFlags() | ShapeBase::FlagLocked);
}

// The lines of `all` whose path contains `part`.
QStringList Lines(const QStringList& all, const QString& part)
{
    // filter matches the text anywhere in the whole "path=value" line and is case-sensitive by
    // default, so an empty result means no line mentions it at all.
    return all.filter(part);
}

class GdvWriterTest : public GdvFixture {};

TEST_F(GdvWriterTest, GraphTitleWritesEveryKeyInTheWritersForms)
{
    GraphTitle title(nullptr);
    title.SetText(QStringLiteral("Temp"));
    title.SetPosition(2);
    AutoSizing& sizing = title;
    // Mode 0x5 with the lengths below picks the left length for the title's horizontal anchor. The
    // next test traces each mode.
    sizing.SetMode(0x5);
    sizing.SetLength(RECT{30, 0, 40, 0});
    // 0x21 holds one flag of each group, so it is written unchanged as 33.
    DrawerOf::TextBoxFont(title).SetAlignment(0x21);
    SetFrame(DrawerOf::TextBoxFrame(title), 0x00FF8000, 2, 8, 4, 0, 90, 0x00FFFFFF, 0x00000000, 3);
    SetFont(DrawerOf::TextBoxFont(title), QStringLiteral("Noto Sans"), -12, 700, 1, 0x000000FF);

    // Height -12 becomes Size=12. Weight 700 with italic 1 becomes Style=3. Gradation 0 gives
    // Gradation=-1 though the angle is 90. Colours come out as eight hex digits.
    EXPECT_EQ(Flatten(*WriteGdvGraphTitle(title)),
              (QStringList{
                  "GDV/GraphTitle/Overall/Visible=1",
                  "GDV/GraphTitle/Overall/Text=Temp",
                  "GDV/GraphTitle/Overall/TextAlignment=33",
                  "GDV/GraphTitle/Overall/Lock=0",
                  "GDV/GraphTitle/Overall/Pos=2",
                  "GDV/GraphTitle/Overall/AutoSizing=5",
                  "GDV/GraphTitle/Overall/AnchorH=30",
                  "GDV/GraphTitle/Overall/AnchorV=0",
                  "GDV/GraphTitle/View/FrameColor=0x00FF8000",
                  "GDV/GraphTitle/View/FrameWidth=2",
                  "GDV/GraphTitle/View/FrameRound=8",
                  "GDV/GraphTitle/View/Gradation=-1",
                  "GDV/GraphTitle/View/BackColor1=0x00FFFFFF",
                  "GDV/GraphTitle/View/BackColor2=0x00000000",
                  "GDV/GraphTitle/View/ShadowDepth=3",
                  "GDV/GraphTitle/Font/Name=Noto Sans",
                  "GDV/GraphTitle/Font/Size=12",
                  "GDV/GraphTitle/Font/Style=3",
                  "GDV/GraphTitle/Font/Color=0x000000FF",
              }));
}

// The title's anchors prefer the left (top) edge; the shared auto-sizing keys the right (bottom).
TEST_F(GdvWriterTest, AnchorsOfTheTitleAndOfTheSharedAutoSizingKeys)
{
    struct Case {
        int mode;
        RECT length;
        const char* titleH;
        const char* titleV;
        const char* sharedH;
        const char* sharedV;
    };
    // The title's horizontal anchor is 0 unless bit 0x4 is set. With 0x4 and 0x1 it is the left
    // length (30), and with 0x4 alone the right (40). The shared keys take the right length when
    // 0x4 is set and the left otherwise, and the bottom when 0x8 is set and the top otherwise. For
    // example, 0xA with {1,7,2,9} gives left 1 and bottom 9.
    const Case cases[] = {
        {0x5, {30, 0, 40, 0}, "30", "0", "40", "0"},
        {0x4, {30, 0, 40, 0}, "40", "0", "40", "0"},
        {0x0, {30, 6, 40, 8}, "0", "0", "30", "6"},
        {0xA, {1, 7, 2, 9}, "0", "7", "1", "9"},
        {0xF, {1, 7, 2, 9}, "1", "7", "2", "9"},
    };
    for (const Case& c : cases) {
        // A fresh title per case keeps one mode's lengths from leaking into the next.
        GraphTitle title(nullptr);
        AutoSizing& sizing = title;
        sizing.SetMode(c.mode);
        sizing.SetLength(c.length);
        const QStringList lines = Flatten(*WriteGdvGraphTitle(title));
        EXPECT_TRUE(lines.contains(QStringLiteral("GDV/GraphTitle/Overall/AnchorH=") + c.titleH))
            << c.mode;
        EXPECT_TRUE(lines.contains(QStringLiteral("GDV/GraphTitle/Overall/AnchorV=") + c.titleV))
            << c.mode;
        // The shared writers take the AutoSizing alone, with no title around it. AutoSizing is
        // written as the plain mode number.
        EXPECT_EQ(WriteGdvAnchorH(sizing)->text, QString::fromLatin1(c.sharedH)) << c.mode;
        EXPECT_EQ(WriteGdvAnchorV(sizing)->text, QString::fromLatin1(c.sharedV)) << c.mode;
        EXPECT_EQ(WriteGdvAutoSizing(sizing)->text, QString::number(c.mode));
    }
}

TEST_F(GdvWriterTest, AlignmentsAreWrittenWithOneFlagOfEachGroup)
{
    // Within a group only the lowest set flag is kept. 0x07 keeps 0x01, giving 1, and 0x06 keeps
    // 0x02, giving 2. 0x33 keeps 0x10 and 0x01, giving 17. 0x21, 0x22 and 0x40 pass through, and 0
    // stays 0.
    const std::pair<int, int> cases[] = {{0x21, 33}, {0x07, 1}, {0x11, 17}, {0x33, 17},
                                         {0x40, 64}, {0x06, 2},  {0x22, 34}, {0x00, 0}};
    for (const auto& [byte, written] : cases)
        EXPECT_EQ(WriteGdvAlignment(BYTE(byte)), written) << byte;

    GraphTitle title(nullptr);
    DrawerOf::TextBoxFont(title).SetAlignment(0x07);
    // The title writer applies the same reduction to the font's alignment byte.
    EXPECT_TRUE(Flatten(*WriteGdvGraphTitle(title))
                    .contains(QStringLiteral("GDV/GraphTitle/Overall/TextAlignment=1")));
}

TEST_F(GdvWriterTest, FontAndFrameForms)
{
    struct FontCase {
        LONG height;
        LONG weight;
        BYTE italic;
        const char* size;
        const char* style;
    };
    // Size is the negated height, so -12 gives 12 and a positive 16 gives -16. Style adds 2 for
    // bold and 1 for italic. Weight 700 counts as bold and 600 and 400 do not, so 600 with italic
    // gives 1 and 700 with italic gives 3.
    const FontCase fonts[] = {
        {-12, 700, 1, "12", "3"}, {-12, 600, 0, "12", "0"}, {-16, 600, 1, "16", "1"},
        {-9, 700, 0, "9", "2"},   {16, 400, 0, "-16", "0"},
    };
    for (const FontCase& f : fonts) {
        GdiDrawStr font(nullptr);
        // The face name is written back unchanged, full-width and Japanese characters included.
        SetFont(font, QStringLiteral("ＭＳ ゴシック"), f.height, f.weight, f.italic, 0);
        EXPECT_EQ(Flatten(*WriteGdvFont(font)),
                  (QStringList{QStringLiteral("Font/Name=ＭＳ ゴシック"),
                               QStringLiteral("Font/Size=") + f.size,
                               QStringLiteral("Font/Style=") + f.style,
                               QStringLiteral("Font/Color=0x00000000")}))
            << f.height << " " << f.weight;
    }

    GdiDrawRect frame(nullptr);
    SetFrame(frame, 0x00FF8000, 1, 8, 4, 1, 90, 0x000000FF, 0x00FF0000, 0);
    // Gradation 1 here, so the angle 90 is written as Gradation.
    EXPECT_EQ(Flatten(*WriteGdvRectView(frame)),
              (QStringList{"View/FrameColor=0x00FF8000", "View/FrameWidth=1", "View/FrameRound=8",
                           "View/Gradation=90", "View/BackColor1=0x000000FF",
                           "View/BackColor2=0x00FF0000", "View/ShadowDepth=0"}));
    // Turning gradation off makes the writer emit -1 whatever angle is still stored.
    frame.SetBackGradation(0);
    EXPECT_TRUE(Flatten(*WriteGdvRectView(frame)).contains(QStringLiteral("View/Gradation=-1")));
}

TEST_F(GdvWriterTest, LegendWritesLabelAndPaddingAroundTheFrameKeys)
{
    GraphLegend legend(nullptr);
    legend.SetPosition(4);
    legend.SetMaxCh(6);
    legend.SetRow(2);
    legend.SetColumn(3);
    legend.SetLabelType(1);
    legend.SetPadding(1, 2, 3, 4);
    AutoSizing& sizing = legend;
    sizing.SetLength(RECT{5, 6, 7, 8});
    // Gradation 1 with angle 270 writes Gradation=270, and the round height 2 is dropped.
    SetFrame(*legend.GetDrawRect(), 0x00DBDBDB, 1, 6, 2, 1, 270, 0x00FFFFFF, 0x00DBDBDB, 5);
    SetFont(*legend.GetDrawStr(), QStringLiteral("Noto Sans"), -12, 400, 0, 0x00202020);

    // The legend puts Label first under View and Padding after the frame keys, as the four values
    // joined by commas. AutoSizing stays 0 here, so the anchors take the left (5) and top (6)
    // lengths, as the shared keys do for mode 0.
    EXPECT_EQ(Flatten(*WriteGdvLegend(legend)),
              (QStringList{
                  "GDV/Legend/Overall/Visible=1",
                  "GDV/Legend/Overall/Pos=4",
                  "GDV/Legend/Overall/AutoSizing=0",
                  "GDV/Legend/Overall/AnchorH=5",
                  "GDV/Legend/Overall/AnchorV=6",
                  "GDV/Legend/Overall/MaxCh=6",
                  "GDV/Legend/Overall/Row=2",
                  "GDV/Legend/Overall/Column=3",
                  "GDV/Legend/View/Label=1",
                  "GDV/Legend/View/FrameColor=0x00DBDBDB",
                  "GDV/Legend/View/FrameWidth=1",
                  "GDV/Legend/View/FrameRound=6",
                  "GDV/Legend/View/Gradation=270",
                  "GDV/Legend/View/BackColor1=0x00FFFFFF",
                  "GDV/Legend/View/BackColor2=0x00DBDBDB",
                  "GDV/Legend/View/ShadowDepth=5",
                  "GDV/Legend/View/Padding=1,2,3,4",
                  "GDV/Legend/Font/Name=Noto Sans",
                  "GDV/Legend/Font/Size=12",
                  "GDV/Legend/Font/Style=0",
                  "GDV/Legend/Font/Color=0x00202020",
              }));
    // Everything goes into child elements; the legend element itself carries no attributes.
    EXPECT_TRUE(WriteGdvLegend(legend)->attributes.empty());
}

// Three Y axes of two kinds: two left ones and a right one, numbered on through both lists.
TEST_F(GdvWriterTest, AssAxisYListsTheYAxesOfTheGraphAndMarksTheShapes)
{
    auto graph = MakeGraph();
    auto temp = AddAxis(*graph, Axis::TypeLeftY, QStringLiteral("Temp"), QStringLiteral("[%]"));
    auto hum = AddAxis(*graph, Axis::TypeLeftY, QStringLiteral("Hum"), QString());
    auto pressure =
        AddAxis(*graph, Axis::TypeRightY, QStringLiteral("Pressure"), QStringLiteral("hPa"));
    // The time X axis is left out of the Y-axis list, so three entries remain.
    AddAxis(*graph, Axis::TypeTimeX, QStringLiteral("Time"), QString());

    // Left Y axes are numbered first in the order they were added, then right ones: Temp 1, Hum 2,
    // Pressure 3.
    const std::vector<GdvYAxisEntry> list = GetGdvYAxisList(*graph);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].number, 1);
    EXPECT_EQ(list[0].axis, temp);
    EXPECT_EQ(list[1].axis, hum);
    EXPECT_EQ(list[2].number, 3);
    EXPECT_EQ(list[2].axis, pressure);

    ShapeLine line(graph.get());
    Lock(line);
    // No X axis and the pressure axis as Y. The written "current" is that axis's list number, 3.
    line.StoreAssociationAxes(nullptr, pressure);
    GdiDrawLine& pen = DrawerOf::ShapeLinePen(line);
    pen.SetColor(0x00FF8000);
    pen.SetWidth(3);
    pen.SetEndPointStyle(3);
    pen.SetEndPointSize(4);
    // Each item reads "title [unit]", or the bare title when the unit is empty (Hum). Start-point
    // keys that were never set are written as 0.
    EXPECT_EQ(Flatten(*WriteGdvShapeLine(line)),
              (QStringList{
                  "GDV/ShapeLine/Overall/Lock=1",
                  "GDV/ShapeLine/Overall/AssAxisY/item[id=1]=Temp [%]",
                  "GDV/ShapeLine/Overall/AssAxisY/item[id=2]=Hum",
                  "GDV/ShapeLine/Overall/AssAxisY/item[id=3]=Pressure [hPa]",
                  "GDV/ShapeLine/Overall/AssAxisY/current=3",
                  "GDV/ShapeLine/View/LineColor=0x00FF8000",
                  "GDV/ShapeLine/View/LineWidth=3",
                  "GDV/ShapeLine/View/StartPointStyle=0",
                  "GDV/ShapeLine/View/StartPointSize=0",
                  "GDV/ShapeLine/View/EndPointStyle=3",
                  "GDV/ShapeLine/View/EndPointSize=4",
              }));

    // Tied to no Y axis, or to one that is not in the graph: "current" 0.
    line.StoreAssociationAxes(nullptr, nullptr);
    EXPECT_EQ(WriteGdvAssAxisY(line)->FindChild(QStringLiteral("current"))->text, "0");
    // The stranger has the left-Y kind but is not among the graph's axes. Matching goes by the
    // axis object, so "current" stays 0.
    auto stranger = std::make_shared<Axis>(Axis::TypeLeftY);
    line.StoreAssociationAxes(nullptr, stranger);
    EXPECT_EQ(WriteGdvAssAxisY(line)->FindChild(QStringLiteral("current"))->text, "0");
}

TEST_F(GdvWriterTest, AssAxisYOfAGraphWithoutYAxesAndOfAShapeWithoutGraph)
{
    auto graph = MakeGraph();
    ShapeTextBox inGraph(graph.get());
    // A graph with no Y axes still yields the AssAxisY element, holding no items and only
    // current=0.
    EXPECT_EQ(Flatten(*WriteGdvAssAxisY(inGraph)), QStringList{"AssAxisY/current=0"});

    ShapeTextBox alone(nullptr);
    // Without a graph there is no list to write. The element is null, and the shape writers below
    // leave the AssAxisY key out instead of writing an empty one.
    EXPECT_EQ(WriteGdvAssAxisY(alone), nullptr);
    EXPECT_TRUE(Lines(Flatten(*WriteGdvShapeTextBox(alone)), QStringLiteral("AssAxisY")).isEmpty());
    ShapeLine line(nullptr);
    // Without the association the line tree still starts with Lock.
    EXPECT_EQ(Flatten(*WriteGdvShapeLine(line)).first(), "GDV/ShapeLine/Overall/Lock=0");
    EXPECT_TRUE(Lines(Flatten(*WriteGdvShapeLine(line)), QStringLiteral("AssAxisY")).isEmpty());
}

TEST_F(GdvWriterTest, TextBoxWritesItsTextAlignmentViewAndFont)
{
    ShapeTextBox box(nullptr);
    // The newline is written as it stands in the text value.
    box.SetText(QStringLiteral("line 1\nline 2"));
    DrawerOf::TextBoxFont(box).SetAlignment(0x40);
    SetFrame(DrawerOf::TextBoxFrame(box), 0, 1, 0, 0, 1, 45, 0x00FFFFFF, 0x00C0C0C0, 0);
    SetFont(DrawerOf::TextBoxFont(box), QStringLiteral("Noto Sans"), -14, 400, 1, 0x00102030);
    // Gradation 1 writes the angle 45. Weight 400 with italic gives Style=1, and height -14 gives
    // Size=14.
    EXPECT_EQ(Flatten(*WriteGdvShapeTextBox(box)),
              (QStringList{
                  "GDV/ShapeTextBox/Overall/Lock=0",
                  "GDV/ShapeTextBox/Overall/Text=line 1\nline 2",
                  "GDV/ShapeTextBox/Overall/TextAlignment=64",
                  "GDV/ShapeTextBox/View/FrameColor=0x00000000",
                  "GDV/ShapeTextBox/View/FrameWidth=1",
                  "GDV/ShapeTextBox/View/FrameRound=0",
                  "GDV/ShapeTextBox/View/Gradation=45",
                  "GDV/ShapeTextBox/View/BackColor1=0x00FFFFFF",
                  "GDV/ShapeTextBox/View/BackColor2=0x00C0C0C0",
                  "GDV/ShapeTextBox/View/ShadowDepth=0",
                  "GDV/ShapeTextBox/Font/Name=Noto Sans",
                  "GDV/ShapeTextBox/Font/Size=14",
                  "GDV/ShapeTextBox/Font/Style=1",
                  "GDV/ShapeTextBox/Font/Color=0x00102030",
              }));
}

TEST_F(GdvWriterTest, BalloonWritesItsLeaderLineBeforeItsBox)
{
    auto graph = MakeGraph();
    auto left = AddAxis(*graph, Axis::TypeLeftY, QStringLiteral("Temp"), QStringLiteral("°C"));
    ShapeBallon balloon(graph.get());
    balloon.StoreAssociationAxes(nullptr, left);
    balloon.GetTextBox()->SetText(QStringLiteral("メモ"));
    DrawerOf::BallonFont(balloon).SetAlignment(0x22);
    // The leader-line position byte is reduced like an alignment: 0x06 keeps its lowest flag and
    // is written as LinePos=2.
    balloon.SetLinePosition(0x06);
    GdiDrawLine& line = DrawerOf::BallonLinePen(balloon);
    line.SetColor(0x000000FF);
    line.SetWidth(2);
    line.SetStartPointStyle(1);
    line.SetStartPointSize(3);
    // The end-point style set here does not appear in the balloon's tree. Its leader line writes
    // colour, width and start-point keys only.
    line.SetEndPointStyle(2);
    SetFrame(DrawerOf::BallonFrame(balloon), 0, 1, 6, 6, 0, 30, 0x00C0FFFF, 0x00C0FFFF, 2);
    SetFont(DrawerOf::BallonFont(balloon), QStringLiteral("Noto Sans"), -12, 700, 0, 0);

    // The order is Lock, the association, the text keys, LinePos, the leader line, then the frame
    // and the font. Weight 700 without italic gives Style=2, and gradation 0 gives Gradation=-1.
    EXPECT_EQ(Flatten(*WriteGdvShapeBallon(balloon)),
              (QStringList{
                  "GDV/ShapeBallon/Overall/Lock=0",
                  "GDV/ShapeBallon/Overall/AssAxisY/item[id=1]=Temp [°C]",
                  "GDV/ShapeBallon/Overall/AssAxisY/current=1",
                  "GDV/ShapeBallon/Overall/Text=メモ",
                  "GDV/ShapeBallon/Overall/TextAlignment=34",
                  "GDV/ShapeBallon/Overall/LinePos=2",
                  "GDV/ShapeBallon/View/LineColor=0x000000FF",
                  "GDV/ShapeBallon/View/LineWidth=2",
                  "GDV/ShapeBallon/View/StartPointStyle=1",
                  "GDV/ShapeBallon/View/StartPointSize=3",
                  "GDV/ShapeBallon/View/FrameColor=0x00000000",
                  "GDV/ShapeBallon/View/FrameWidth=1",
                  "GDV/ShapeBallon/View/FrameRound=6",
                  "GDV/ShapeBallon/View/Gradation=-1",
                  "GDV/ShapeBallon/View/BackColor1=0x00C0FFFF",
                  "GDV/ShapeBallon/View/BackColor2=0x00C0FFFF",
                  "GDV/ShapeBallon/View/ShadowDepth=2",
                  "GDV/ShapeBallon/Font/Name=Noto Sans",
                  "GDV/ShapeBallon/Font/Size=12",
                  "GDV/ShapeBallon/Font/Style=2",
                  "GDV/ShapeBallon/Font/Color=0x00000000",
              }));
}

} // namespace
} // namespace defvaltest

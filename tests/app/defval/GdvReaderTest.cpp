// The readers: each kind's text to commands, run on the object; the normalisations on reading, the
// group handlers after their keys, keys given twice or missing, texts of another kind; and the
// writer-to-reader round trips with the cases that are not neutral.

#include "GdvFixture.h"

#include "app/defval/GdvDataPopup.h"
#include "app/defval/GdvGraphTitle.h"
#include "app/defval/GdvLegend.h"
#include "app/defval/GdvShapeBallon.h"
#include "app/defval/GdvShapeLine.h"
#include "app/defval/GdvShapeTextBox.h"
#include "core/graph/AutoSizing.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/GraphLegendCmds.h"
#include "core/graph/edit/ShapeBallonCmds.h"
#include "core/graph/edit/ShapeDataPopupCmds.h"
#include "core/graph/edit/ShapeLineCmds.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"

namespace defvaltest {
namespace {

using namespace vngGraph;

// Hands the whole list to Cmd::DoAllByValue. The readers only build commands, so a target changes
// only once this runs, as the check after the title's command list shows.
void RunAll(const GdvCmdList& commands)
{
    Cmd::DoAllByValue(commands);
}

// The new value of a setter command of the class.
template <class Command>
auto NewValue(const std::shared_ptr<Cmd>& command)
{
    // dynamic_cast to a reference throws std::bad_cast when the command is of another class. A
    // reader that made the wrong class therefore fails the test by exception instead of reading an
    // unrelated member.
    return dynamic_cast<const Command&>(*command).GetNewValue();
}

// Reads the length through the AutoSizing base, so a title or legend can be passed as its own
// type. The anchor tests compare the four members of the returned RECT.
RECT LengthOf(const AutoSizing& sizing)
{
    return sizing.GetLength();
}

// Adds nothing to GdvFixture; gtest makes a new fixture for each test, so the message box starts
// empty every time.
class GdvReaderTest : public GdvFixture {};

// --- graph title ---

TEST_F(GdvReaderTest, GraphTitleTextMakesOneCommandPerKeyAndOneForEachGroup)
{
    // Sets text, position, lock, alignment, frame, back, font and sizing on the original so that
    // the written text carries a value for each key the reader turns into a command.
    GraphTitle original(nullptr);
    original.SetText(QStringLiteral("Temp"));
    original.SetPosition(5);
    // ORs the lock in so that the flags already on the title stay as they were.
    original.SetFlags(original.GetFlags() | ShapeBase::FlagLocked);
    DrawerOf::TextBoxFont(original).SetAlignment(0x24);
    GdiDrawRect& frame = DrawerOf::TextBoxFrame(original);
    frame.SetFrameColor(0x00FF8000);
    frame.SetFrameWidth(3);
    frame.SetBackColor1(0x00010203);
    frame.SetBackColor2(0x00040506);
    frame.SetBackAngle(45);
    frame.SetBackGradation(1);
    frame.SetShadowDepth(4);
    GdiDrawStr& font = DrawerOf::TextBoxFont(original);
    font.SetFontName(QStringLiteral("Noto Serif"));
    font.SetFontSize(20);
    font.SetFontStyle(3);
    font.RecreateFont();
    font.SetTextColor(0x000000FF);
    // Mode 0x3 with the length {11, 12, 0, 0}: the text keeps one anchor per direction, and the
    // read-back check below expects {11, 12, 11, 12}, the left and top values copied to the right
    // and bottom.
    AutoSizing& sizing = original;
    sizing.SetMode(0x3);
    sizing.SetLength(RECT{11, 12, 0, 0});

    const QByteArray text = ToText(*WriteGdvGraphTitle(original));
    auto title = std::make_shared<GraphTitle>(nullptr);
    // The commands are built against a fresh title and not run yet, so the name list shows only
    // what the text asked for.
    const GdvCmdList commands = MakeGdvGraphTitleCmds(text, title);
    // Sixteen commands: one for each single key, one AutoSizingCmdSetLength for the anchors and
    // one ShapeTextBoxCmdSetBack for the back keys. Each group command comes right after its
    // group's keys, at the end of that element.
    EXPECT_EQ(Names(commands),
              (QStringList{"GlyphCmdSetVisible", "ShapeTextBoxCmdSetText",
                           "ShapeTextBoxCmdSetAlignment", "ShapeBaseCmdSetLock", "GraphTitleCmdMove",
                           "AutoSizingCmdSetMode", "AutoSizingCmdSetLength",
                           "ShapeTextBoxCmdSetFrameColor", "ShapeTextBoxCmdSetFrameWidth",
                           "ShapeTextBoxCmdSetFrameRound", "ShapeTextBoxCmdSetShadowDepth",
                           "ShapeTextBoxCmdSetBack", "ShapeTextBoxCmdSetFontName",
                           "ShapeTextBoxCmdSetFontSize", "ShapeTextBoxCmdSetFontStyle",
                           "ShapeTextBoxCmdSetFontColor"}));
    EXPECT_EQ(title->GetText(), QString());  // nothing ran yet

    RunAll(commands);
    // Writing the read title must give byte for byte the text it was read from, so every value set
    // above survives the round trip.
    EXPECT_EQ(ToText(*WriteGdvGraphTitle(*title)), text);
    EXPECT_EQ(title->GetPosition(), 5);
    EXPECT_TRUE(title->IsLocked());
    EXPECT_EQ(LengthOf(*title), (RECT{11, 12, 11, 12}));
}

TEST_F(GdvReaderTest, GraphTitleRoundTripIsNotAlwaysNeutral)
{
    GraphTitle original(nullptr);
    AutoSizing& sizing = original;
    // Mode 0x4 with {30, 0, 40, 0}: one AnchorH serves both horizontal edges, and the check below
    // expects 40 on both. With this mode the right edge's value is the one written; with 0x3 in
    // the first test it was the left one.
    sizing.SetMode(0x4);
    sizing.SetLength(RECT{30, 0, 40, 0});
    // Width 8 and height 4 go out as one rounding value, and both read back as 8.
    DrawerOf::TextBoxFrame(original).SetFrameRound(8, 4);
    DrawerOf::TextBoxFont(original).SetAlignment(0x31);  // two horizontal flags

    auto title = std::make_shared<GraphTitle>(nullptr);
    RunAll(MakeGdvGraphTitleCmds(ToText(*WriteGdvGraphTitle(original)), title));
    EXPECT_EQ(LengthOf(*title), (RECT{40, 0, 40, 0}));
    EXPECT_EQ(DrawerOf::TextBoxFrame(*title).GetRoundWidth(), 8);
    EXPECT_EQ(DrawerOf::TextBoxFrame(*title).GetRoundHeight(), 8);
    EXPECT_EQ(DrawerOf::TextBoxFont(*title).GetAlignment(), 0x11);
}

TEST_F(GdvReaderTest, GraphTitleReadsAlignmentVisibilityAnchorsAndBack)
{
    // Each text paired with the byte its command must carry. "1", "0", the empty text and "0x33"
    // all give 0x11, while decimal 68 and 34 are 0x44 and 0x22 and stay as they are.
    const std::pair<const char*, int> alignments[] = {
        {"1", 0x11}, {"0", 0x11}, {"", 0x11}, {"0x33", 0x11}, {"68", 0x44}, {"34", 0x22}};
    for (const auto& [value, byte] : alignments) {
        auto title = std::make_shared<GraphTitle>(nullptr);
        const GdvCmdList commands = MakeGdvGraphTitleCmds(
            KindText("GraphTitle", QByteArray("<Overall><TextAlignment>") + value +
                                       "</TextAlignment></Overall>"),
            title);
        // The text holds only TextAlignment, so exactly one command must come out. Otherwise
        // commands[0] could be another class.
        ASSERT_EQ(commands.size(), 1u) << value;
        EXPECT_EQ(NewValue<ShapeTextBoxCmdSetAlignment>(commands[0]), byte) << value;
    }

    auto title = std::make_shared<GraphTitle>(nullptr);
    RunAll(MakeGdvGraphTitleCmds(KindText("GraphTitle", "<Overall><Visible>0</Visible></Overall>"),
                              title));
    EXPECT_FALSE(title->IsVisible());
    // Visible 2 shows the title, so not only 1 counts as visible.
    RunAll(MakeGdvGraphTitleCmds(KindText("GraphTitle", "<Overall><Visible>2</Visible></Overall>"),
                              title));
    EXPECT_TRUE(title->IsVisible());

    // Only "AnchorV": top and bottom, left and right kept.
    static_cast<AutoSizing&>(*title).SetLength(RECT{1, 2, 3, 4});
    RunAll(MakeGdvGraphTitleCmds(KindText("GraphTitle", "<Overall><AnchorV>12</AnchorV></Overall>"),
                              title));
    // Worked through: top 2 and bottom 4 both become 12, while left 1 and right 3 are kept.
    EXPECT_EQ(LengthOf(*title), (RECT{1, 12, 3, 12}));
    // Neither anchor: no length command.
    EXPECT_EQ(Names(MakeGdvGraphTitleCmds(
                  KindText("GraphTitle", "<Overall><AutoSizing>5</AutoSizing></Overall>"), title)),
              QStringList{"AutoSizingCmdSetMode"});

    // A reference into the title's own drawer, so each check below sees what the commands just run
    // have changed.
    GdiDrawRect& frame = DrawerOf::TextBoxFrame(*title);
    frame.SetBackColor1(0x00111111);
    frame.SetBackAngle(30);
    frame.SetBackGradation(1);
    // BackColor2 alone still makes the whole back command. The gradation, angle and first colour
    // it carries come from the title's current frame, which is why 1, 30 and 0x00111111 survive.
    RunAll(MakeGdvGraphTitleCmds(KindText("GraphTitle", "<View><BackColor2>0x0000FF00</BackColor2></View>"),
                              title));
    EXPECT_EQ(frame.GetBackGradation(), 1);
    EXPECT_EQ(frame.GetBackAngle(), 30);
    EXPECT_EQ(frame.GetBackColor1(), 0x00111111u);
    EXPECT_EQ(frame.GetBackColor2(), 0x0000FF00u);
    // Gradation -1 turns gradation off and keeps the angle at 30.
    RunAll(MakeGdvGraphTitleCmds(KindText("GraphTitle", "<View><Gradation>-1</Gradation></View>"),
                              title));
    EXPECT_EQ(frame.GetBackGradation(), 0);
    EXPECT_EQ(frame.GetBackAngle(), 30);
    // A Gradation of 45 turns gradation on and also becomes the angle, so a non-negative value
    // carries the angle.
    RunAll(MakeGdvGraphTitleCmds(KindText("GraphTitle", "<View><Gradation>45</Gradation></View>"),
                              title));
    EXPECT_EQ(frame.GetBackGradation(), 1);
    EXPECT_EQ(frame.GetBackAngle(), 45);
    // A "View" without any of the three back keys makes no back command.
    EXPECT_EQ(Names(MakeGdvGraphTitleCmds(
                  KindText("GraphTitle", "<View><FrameRound>8</FrameRound></View>"), title)),
              QStringList{"ShapeTextBoxCmdSetFrameRound"});
    // One FrameRound value of 8 sets the height as well as the width.
    RunAll(MakeGdvGraphTitleCmds(KindText("GraphTitle", "<View><FrameRound>8</FrameRound></View>"),
                              title));
    EXPECT_EQ(frame.GetRoundHeight(), 8);

    // Style 3 alone makes one command whose new value is that 3, with no other font keys added.
    const GdvCmdList style =
        MakeGdvGraphTitleCmds(KindText("GraphTitle", "<Font><Style>3</Style></Font>"), title);
    ASSERT_EQ(style.size(), 1u);
    EXPECT_EQ(NewValue<ShapeTextBoxCmdSetFontStyle>(style[0]), 3);
}

// Handlers run when their elements end: a group's after its keys, keys in text order, a key twice
// twice; keys that are missing make nothing.
TEST_F(GdvReaderTest, CommandsFollowTheEndsOfTheElementsInTheText)
{
    auto title = std::make_shared<GraphTitle>(nullptr);
    // AnchorH comes first in the text, yet its length command comes after Pos and both Text keys,
    // because the Overall group's handler runs at the group's end. The Font size then follows in
    // its own group.
    const GdvCmdList commands = MakeGdvGraphTitleCmds(
        KindText("GraphTitle", "<Overall><AnchorH>3</AnchorH><Pos>1</Pos><Text>a</Text>"
                               "<Text>b</Text></Overall><Font><Size>9</Size></Font>"),
        title);
    EXPECT_EQ(Names(commands),
              (QStringList{"GraphTitleCmdMove", "ShapeTextBoxCmdSetText", "ShapeTextBoxCmdSetText",
                           "AutoSizingCmdSetLength", "ShapeTextBoxCmdSetFontSize"}));
    RunAll(commands);
    // Both Text commands run in order, so the later "b" is what stays.
    EXPECT_EQ(title->GetText(), "b");
    EXPECT_EQ(title->GetPosition(), 1);
}

TEST_F(GdvReaderTest, AnotherKindsTextOrAnEmptyTargetMakesNothing)
{
    // A text of the kind Legend gives the title reader nothing. A null target, a balloon text
    // handed to the pop-up reader and a root other than GDV give nothing either.
    const QByteArray legendText = KindText("Legend", "<Overall><Visible>0</Visible></Overall>");
    EXPECT_TRUE(MakeGdvGraphTitleCmds(legendText, std::make_shared<GraphTitle>(nullptr)).empty());
    EXPECT_TRUE(MakeGdvGraphTitleCmds(KindText("GraphTitle", "<Overall><Visible>0</Visible></Overall>"),
                                      nullptr)
                    .empty());
    EXPECT_TRUE(MakeGdvDataPopupCmds(
                    KindText("ShapeBallon", "<Overall><Text>x</Text></Overall>"),
                    std::make_shared<ShapeDataPopup>(nullptr))
                    .empty());
    // Another root.
    EXPECT_TRUE(MakeGdvLegendCmds("<Other><Legend><Overall><Pos>1</Pos></Overall></Legend></Other>",
                                  std::make_shared<GraphLegend>(nullptr))
                    .empty());
}

// --- legend ---

TEST_F(GdvReaderTest, LegendTextMakesTwentyOneCommandsWithGradationAndTwentyWithout)
{
    GraphLegend original(nullptr);
    original.SetPosition(1);
    original.SetMaxCh(4);
    original.SetRow(2);
    original.SetColumn(2);
    original.SetLabelType(1);
    original.SetPadding(1, 2, 3, 4);
    static_cast<AutoSizing&>(original).SetMode(0xC);
    static_cast<AutoSizing&>(original).SetLength(RECT{0, 0, 7, 8});
    original.GetDrawRect()->SetFrameRound(6, 2);
    original.GetDrawRect()->SetBackAngle(90);
    original.GetDrawStr()->SetTextColor(0x00123456);

    // The legend written with the settings above; it gives the twenty-one commands checked next.
    const QByteArray on = ToText(*WriteGdvLegend(original));
    auto legend = std::make_shared<GraphLegend>(nullptr);
    const GdvCmdList commands = MakeGdvLegendCmds(on, legend);
    // Unlike the title, the legend sets gradation, angle and both back colours with four separate
    // commands, and padding has a command of its own. With the single keys, the length command and
    // the others this makes twenty-one.
    EXPECT_EQ(Names(commands),
              (QStringList{"GlyphCmdSetVisible", "GraphLegendCmdSetPosition",
                           "AutoSizingCmdSetMode", "GraphLegendCmdSetMaxCh", "GraphLegendCmdSetRow",
                           "GraphLegendCmdSetColumn", "AutoSizingCmdSetLength",
                           "GraphLegendCmdSetLabelType", "GraphLegendCmdSetFrameColor",
                           "GraphLegendCmdSetFrameWidth", "GraphLegendCmdSetFrameRound",
                           "GraphLegendCmdSetBackGradation", "GraphLegendCmdSetBackAngle",
                           "GraphLegendCmdSetBackColor1", "GraphLegendCmdSetBackColor2",
                           "GraphLegendCmdSetShadowDepth", "PaddingCmdSetPadding",
                           "GraphLegendCmdSetFontName", "GraphLegendCmdSetFontSize",
                           "GraphLegendCmdSetFontStyle", "GraphLegendCmdSetFontColor"}));
    RunAll(commands);
    EXPECT_EQ(legend->GetPosition(), 1);
    EXPECT_EQ(legend->GetMaxCh(), 4);
    EXPECT_EQ(legend->GetLabelType(), 1);
    EXPECT_EQ(legend->GetPadding(), (RECT{1, 2, 3, 4}));
    // Mode 0xC with {0, 0, 7, 8}: the right 7 and bottom 8 are written and copied to the left and
    // top on reading.
    EXPECT_EQ(LengthOf(*legend), (RECT{7, 8, 7, 8}));
    // Rounding 6 and 2 went out as one value of 6, so the height reads back as 6.
    EXPECT_EQ(legend->GetDrawRect()->GetRoundHeight(), 6);
    EXPECT_EQ(legend->GetDrawRect()->GetBackAngle(), 90);
    EXPECT_EQ(legend->GetDrawStr()->GetTextColor(), 0x00123456u);

    // With gradation off, the same legend writes a text that gives one command fewer, twenty.
    original.GetDrawRect()->SetBackGradation(0);
    EXPECT_EQ(MakeGdvLegendCmds(ToText(*WriteGdvLegend(original)), legend).size(), 20u);

    // Not neutral: one anchor for two edges, one rounding value for both.
    static_cast<AutoSizing&>(original).SetMode(0);
    // Mode 0 with {5, 6, 7, 8}: the left 5 and top 6 are written, so the read-back length is {5,
    // 6, 5, 6} and the 7 and 8 are lost.
    static_cast<AutoSizing&>(original).SetLength(RECT{5, 6, 7, 8});
    RunAll(MakeGdvLegendCmds(ToText(*WriteGdvLegend(original)), legend));
    EXPECT_EQ(LengthOf(*legend), (RECT{5, 6, 5, 6}));
    EXPECT_EQ(legend->GetDrawRect()->GetRoundWidth(), 6);
    EXPECT_EQ(legend->GetDrawRect()->GetRoundHeight(), 6);
}

TEST_F(GdvReaderTest, LegendValuesAreReadWithTheCRules)
{
    auto legend = std::make_shared<GraphLegend>(nullptr);
    // Numbers follow the C rules for a base given by the prefix: "010" is octal 8, "12abc" stops
    // at the first non-digit and gives 12, and "0x10" is hex 16.
    RunAll(MakeGdvLegendCmds(KindText("Legend", "<Overall><Row>010</Row><Column>12abc</Column>"
                                             "<MaxCh>0x10</MaxCh></Overall>"
                                             "<View><FrameColor>0x000000FF</FrameColor></View>"),
                          legend));
    EXPECT_EQ(legend->GetRow(), 8);
    EXPECT_EQ(legend->GetColumn(), 12);
    EXPECT_EQ(legend->GetMaxCh(), 16);
    EXPECT_EQ(legend->GetDrawRect()->GetFrameColor(), 0xFFu);

    RunAll(MakeGdvLegendCmds(KindText("Legend", "<Overall><Visible>0</Visible></Overall>"), legend));
    EXPECT_FALSE(legend->IsVisible());
    RunAll(MakeGdvLegendCmds(KindText("Legend", "<Overall><Visible>2</Visible></Overall>"), legend));
    EXPECT_TRUE(legend->IsVisible());

    // Gradation -1 makes one command for the legend.
    EXPECT_EQ(MakeGdvLegendCmds(KindText("Legend", "<View><Gradation>-1</Gradation></View>"), legend)
                  .size(),
              1u);
    // Gradation 90 turns gradation on and sets the angle 90, the same rule the title follows.
    RunAll(MakeGdvLegendCmds(KindText("Legend", "<View><Gradation>90</Gradation></View>"), legend));
    EXPECT_EQ(legend->GetDrawRect()->GetBackGradation(), 1);
    EXPECT_EQ(legend->GetDrawRect()->GetBackAngle(), 90);

    // Padding takes four comma-separated values, and spaces after the commas are allowed. The
    // three values in the next text leave the padding at {0, 0, 0, 0}.
    RunAll(MakeGdvLegendCmds(KindText("Legend", "<View><Padding>1, 2, 3, 4</Padding></View>"), legend));
    EXPECT_EQ(legend->GetPadding(), (RECT{1, 2, 3, 4}));
    RunAll(MakeGdvLegendCmds(KindText("Legend", "<View><Padding>1,2,3</Padding></View>"), legend));
    EXPECT_EQ(legend->GetPadding(), (RECT{0, 0, 0, 0}));

    static_cast<AutoSizing&>(*legend).SetLength(RECT{1, 2, 3, 4});
    // The legend anchors as the title does: top 2 and bottom 4 become 12, while left 1 and right 3
    // stay.
    RunAll(MakeGdvLegendCmds(KindText("Legend", "<Overall><AnchorV>12</AnchorV></Overall>"), legend));
    EXPECT_EQ(LengthOf(*legend), (RECT{1, 12, 3, 12}));

    // An empty Name element still makes a font-name command, and its new value is the empty
    // string.
    const GdvCmdList name =
        MakeGdvLegendCmds(KindText("Legend", "<Font><Name></Name></Font>"), legend);
    ASSERT_EQ(Names(name), QStringList{"GraphLegendCmdSetFontName"});
    EXPECT_EQ(NewValue<GraphLegendCmdSetFontName>(name[0]), QString());
}

// --- lines and arrows ---

TEST_F(GdvReaderTest, LineAndArrowReadersAnswerToTheirOwnKindOnly)
{
    // One GDV root that holds both a ShapeLine element and, added before the closing tag, a
    // ShapeArrow element, each with its own width.
    const QByteArray document = KindText("ShapeLine", "<View><LineWidth>1</LineWidth></View>")
                                    .replace("</GDV>", "<ShapeArrow><View><LineWidth>3</LineWidth>"
                                                       "</View></ShapeArrow></GDV>");
    auto shape = std::make_shared<ShapeLine>(nullptr);
    // The line reader takes only ShapeLine's width 1, and the arrow reader below takes only
    // ShapeArrow's width 3, although both get the same text and the same target.
    const GdvCmdList forLine = MakeGdvShapeLineCmds(document, shape);
    ASSERT_EQ(Names(forLine), QStringList{"ShapeLineCmdSetLineWidth"});
    EXPECT_EQ(NewValue<ShapeLineCmdSetLineWidth>(forLine[0]), 1);
    const GdvCmdList forArrow = MakeGdvShapeArrowCmds(document, shape);
    ASSERT_EQ(Names(forArrow), QStringList{"ShapeLineCmdSetLineWidth"});
    EXPECT_EQ(NewValue<ShapeLineCmdSetLineWidth>(forArrow[0]), 3);

    // An arrow's own text is of the kind "ShapeLine": the line reader takes it, the arrow's not.
    ShapeLine arrow(nullptr);
    DrawerOf::ShapeLinePen(arrow).SetEndPointStyle(3);
    // WriteGdvShapeLine writes the arrow's text under the kind ShapeLine. The line reader finds
    // its seven keys there, but the arrow reader finds no ShapeArrow element and makes nothing.
    const QByteArray arrowText = ToText(*WriteGdvShapeLine(arrow));
    EXPECT_EQ(MakeGdvShapeLineCmds(arrowText, shape).size(), 7u);
    EXPECT_TRUE(MakeGdvShapeArrowCmds(arrowText, shape).empty());

    // A "ShapeArrow" without "LineWidth" leaves the width, whatever "ShapeLine" holds.
    const QByteArray noWidth = KindText("ShapeLine", "<View><LineWidth>5</LineWidth></View>")
                                   .replace("</GDV>", "<ShapeArrow><View><LineColor>0xFF</LineColor>"
                                                      "</View></ShapeArrow></GDV>");
    // The arrow reader makes only the colour command. It does not fall back to the width 5 under
    // ShapeLine.
    EXPECT_EQ(Names(MakeGdvShapeArrowCmds(noWidth, shape)), QStringList{"ShapeLineCmdSetLineColor"});
}

TEST_F(GdvReaderTest, LineRoundTripAndItsByteValues)
{
    ShapeLine original(nullptr);
    original.SetFlags(original.GetFlags() | ShapeBase::FlagLocked);
    GdiDrawLine& pen = DrawerOf::ShapeLinePen(original);
    pen.SetColor(0x00FF8000);
    pen.SetWidth(4);
    pen.SetStartPointStyle(1);
    pen.SetStartPointSize(2);
    pen.SetEndPointStyle(3);
    pen.SetEndPointSize(4);
    // Lock, colour, width and both end points are set away from the plain line, and the name list
    // below has one command for each of these seven keys.
    const QByteArray text = ToText(*WriteGdvShapeLine(original));

    auto shape = std::make_shared<ShapeLine>(nullptr);
    const GdvCmdList commands = MakeGdvShapeLineCmds(text, shape);
    EXPECT_EQ(Names(commands),
              (QStringList{"ShapeBaseCmdSetLock", "ShapeLineCmdSetLineColor",
                           "ShapeLineCmdSetLineWidth", "ShapeLineCmdSetStartPointStyle",
                           "ShapeLineCmdSetStartPointSize", "ShapeLineCmdSetEndPointStyle",
                           "ShapeLineCmdSetEndPointSize"}));
    RunAll(commands);
    EXPECT_EQ(ToText(*WriteGdvShapeLine(*shape)), text);

    // StartPointSize 260 reads back as 4, since 260 = 256 + 4 and only the low byte is kept. Lock
    // 0 then unlocks the line.
    RunAll(MakeGdvShapeLineCmds(KindText("ShapeLine", "<View><StartPointSize>260</StartPointSize>"
                                                   "</View><Overall><Lock>0</Lock></Overall>"),
                             shape));
    EXPECT_EQ(DrawerOf::ShapeLinePen(*shape).GetStartPointSize(), 4);
    EXPECT_FALSE(shape->IsLocked());
    // Lock 7 locks, so any non-zero value counts.
    RunAll(MakeGdvShapeLineCmds(KindText("ShapeLine", "<Overall><Lock>7</Lock></Overall>"), shape));
    EXPECT_TRUE(shape->IsLocked());
}

// A graph with two left Y axes, a right one and a time X axis.
class GdvAssAxisYTest : public GdvFixture {
protected:
    // The axes are added in the order left1, left2, right, time. The tests below find that the
    // written current number counts the Y axes from 1 in that order: left1 is 1, left2 is 2 and
    // right is 3.
    GdvAssAxisYTest()
    {
        left1 = AddAxis(*graph, Axis::TypeLeftY, QStringLiteral("Temp"), QStringLiteral("°C"));
        left2 = AddAxis(*graph, Axis::TypeLeftY, QStringLiteral("Hum"), QStringLiteral("%"));
        right = AddAxis(*graph, Axis::TypeRightY, QStringLiteral("Pressure"), QString());
        time = AddAxis(*graph, Axis::TypeTimeX, QStringLiteral("Time"), QString());
    }

    // A default member initializer, so the graph exists before the constructor body adds the axes
    // to it.
    std::shared_ptr<Graph> graph = MakeGraph();
    std::shared_ptr<Axis> left1;
    std::shared_ptr<Axis> left2;
    std::shared_ptr<Axis> right;
    std::shared_ptr<Axis> time;
};

TEST_F(GdvAssAxisYTest, CurrentNumberTiesTheShapeBack)
{
    auto box = std::make_shared<ShapeTextBox>(graph.get());
    // Ties the box to the time X axis and the right Y axis, which the written text names as
    // current 3.
    box->StoreAssociationAxes(time, right);
    const QByteArray text = ToText(*WriteGdvShapeTextBox(*box));
    EXPECT_TRUE(text.contains("<current>3</current>"));

    // Unties the box first, so the checks after reading can only pass if the text ties it again.
    box->StoreAssociationAxes(nullptr, nullptr);
    RunAll(MakeGdvShapeTextBoxCmds(text, box));
    EXPECT_EQ(box->GetAssociationAxisY(), right);
    EXPECT_EQ(box->GetAssociationAxisX(), time);

    // Tied to a Y axis but no X axis: read back with the default X axis of the graph.
    auto balloon = std::make_shared<ShapeBallon>(graph.get());
    // Only a Y axis, left2 (current 2). After reading, the X axis is time, the graph's only X
    // axis.
    balloon->StoreAssociationAxes(nullptr, left2);
    const QByteArray balloonText = ToText(*WriteGdvShapeBallon(*balloon));
    EXPECT_TRUE(balloonText.contains("<current>2</current>"));
    balloon->StoreAssociationAxes(nullptr, nullptr);
    RunAll(MakeGdvShapeBallonCmds(balloonText, balloon));
    EXPECT_EQ(balloon->GetAssociationAxisY(), left2);
    EXPECT_EQ(balloon->GetAssociationAxisX(), time);
}

TEST_F(GdvAssAxisYTest, ANumberThatNamesNoAxisUntiesTheShape)
{
    auto line = std::make_shared<ShapeLine>(graph.get());
    // The element each case puts in Overall, with a label for the failure message: current 0, an
    // item but no current, 9 with only three Y axes, and an empty current. Each must untie the
    // shape.
    const std::pair<const char*, const char*> cases[] = {
        {"<AssAxisY><current>0</current></AssAxisY>", "0"},
        {"<AssAxisY><item id=\"1\">Temp</item></AssAxisY>", "no current"},
        {"<AssAxisY><current>9</current></AssAxisY>", "9"},
        {"<AssAxisY><current></current></AssAxisY>", "empty"},
    };
    for (const auto& [element, label] : cases) {
        line->StoreAssociationAxes(time, left1);
        const GdvCmdList commands = MakeGdvShapeLineCmds(
            KindText("ShapeLine", QByteArray("<Overall>") + element + "</Overall>"), line);
        // Each case still makes one association command, so a number that names no axis unties the
        // shape instead of being skipped.
        ASSERT_EQ(Names(commands), QStringList{"ShapeBaseCmdSetAssociationAxis"}) << label;
        RunAll(commands);
        EXPECT_EQ(line->GetAssociationAxisY(), nullptr) << label;
        EXPECT_EQ(line->GetAssociationAxisX(), nullptr) << label;
    }
    // A text without "AssAxisY" leaves the association.
    line->StoreAssociationAxes(time, left1);
    // An empty Overall makes no command, so the association set just above is left alone.
    EXPECT_TRUE(MakeGdvShapeLineCmds(KindText("ShapeLine", "<Overall/>"), line).empty());

    // A shape without graph: every number finds no axis.
    auto alone = std::make_shared<ShapeLine>(nullptr);
    alone->StoreAssociationAxes(time, left1);
    // The shape has no graph, so current 1 finds no axis and the command unties it.
    RunAll(MakeGdvShapeLineCmds(
        KindText("ShapeLine", "<Overall><AssAxisY><current>1</current></AssAxisY></Overall>"),
        alone));
    EXPECT_EQ(alone->GetAssociationAxisY(), nullptr);
}

// --- text boxes and rectangles ---

TEST_F(GdvAssAxisYTest, TextBoxTextMakesThirteenCommandsInAGraphAndTwelveWithout)
{
    // The thirteen commands a text box written inside a graph gives, in order. Index 1 is the
    // association command.
    const std::vector<QString> names{
        "ShapeBaseCmdSetLock",          "ShapeBaseCmdSetAssociationAxis", "ShapeTextBoxCmdSetText",
        "ShapeTextBoxCmdSetAlignment",  "ShapeTextBoxCmdSetFrameColor",  "ShapeTextBoxCmdSetFrameWidth",
        "ShapeTextBoxCmdSetFrameRound", "ShapeTextBoxCmdSetShadowDepth", "ShapeTextBoxCmdSetBack",
        "ShapeTextBoxCmdSetFontName",   "ShapeTextBoxCmdSetFontSize",    "ShapeTextBoxCmdSetFontStyle",
        "ShapeTextBoxCmdSetFontColor"};
    ShapeTextBox inGraph(graph.get());
    auto target = std::make_shared<ShapeTextBox>(nullptr);
    // The target has no graph, yet it gets the association command: the count follows the written
    // text, not the target.
    EXPECT_EQ(Names(MakeGdvShapeTextBoxCmds(ToText(*WriteGdvShapeTextBox(inGraph)), target)),
              QStringList(names.begin(), names.end()));
    ShapeTextBox alone(nullptr);
    QStringList withoutGraph(names.begin(), names.end());
    // The text of a box without graph gives the same list without the association command, twelve
    // in all.
    withoutGraph.removeAt(1);
    EXPECT_EQ(Names(MakeGdvShapeTextBoxCmds(ToText(*WriteGdvShapeTextBox(alone)), target)),
              withoutGraph);
}

TEST_F(GdvReaderTest, TextBoxRoundTripAndReadNormalisations)
{
    ShapeTextBox original(nullptr);
    // The text holds a line break, and the byte comparison below requires that it survives the
    // round trip.
    original.SetText(QStringLiteral("a\nb"));
    DrawerOf::TextBoxFont(original).SetAlignment(0x42);
    GdiDrawRect& frame = DrawerOf::TextBoxFrame(original);
    frame.SetFrameColor(0x00FF0000);
    frame.SetFrameRound(5, 5);
    frame.SetBackColor1(0x00FFFFFF);
    frame.SetBackColor2(0x00000000);
    frame.SetBackAngle(180);
    frame.SetBackGradation(1);
    const QByteArray text = ToText(*WriteGdvShapeTextBox(original));
    auto box = std::make_shared<ShapeTextBox>(nullptr);
    RunAll(MakeGdvShapeTextBoxCmds(text, box));
    EXPECT_EQ(ToText(*WriteGdvShapeTextBox(*box)), text);

    // For the text box, "0", "7", "0x131" and the empty text give 0x11, decimal 34 gives 0x22, and
    // hex "0x44" is kept as 0x44.
    const std::pair<const char*, int> alignments[] = {
        {"0", 0x11}, {"34", 0x22}, {"7", 0x11}, {"0x44", 0x44}, {"0x131", 0x11}, {"", 0x11}};
    for (const auto& [value, byte] : alignments) {
        const GdvCmdList commands = MakeGdvShapeTextBoxCmds(
            KindText("ShapeTextBox", QByteArray("<Overall><TextAlignment>") + value +
                                         "</TextAlignment></Overall>"),
            box);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(NewValue<ShapeTextBoxCmdSetAlignment>(commands[0]), byte) << value;
    }

    // An empty Text element still makes a text command, and running it clears the text.
    const GdvCmdList empty =
        MakeGdvShapeTextBoxCmds(KindText("ShapeTextBox", "<Overall><Text/></Overall>"), box);
    ASSERT_EQ(Names(empty), QStringList{"ShapeTextBoxCmdSetText"});
    RunAll(empty);
    EXPECT_EQ(box->GetText(), QString());

    // "Gradation" -1: gradation off, angle kept; "View" without the back keys: no back command.
    RunAll(MakeGdvShapeTextBoxCmds(KindText("ShapeTextBox", "<View><Gradation>-1</Gradation></View>"),
                                box));
    EXPECT_EQ(DrawerOf::TextBoxFrame(*box).GetBackGradation(), 0);
    EXPECT_EQ(DrawerOf::TextBoxFrame(*box).GetBackAngle(), 180);
    // ShadowDepth is a View key but not one of the back keys, so its own command is the only one.
    EXPECT_EQ(Names(MakeGdvShapeTextBoxCmds(
                  KindText("ShapeTextBox", "<View><ShadowDepth>2</ShadowDepth></View>"), box)),
              QStringList{"ShapeTextBoxCmdSetShadowDepth"});
}

TEST_F(GdvReaderTest, RectangleReaderTakesRectangleTextsOnly)
{
    // Five commands come from this body: lock, text, frame width, one back command for BackColor1,
    // and font size.
    const QByteArray body = "<Overall><Lock>1</Lock><Text>r</Text></Overall>"
                            "<View><FrameWidth>3</FrameWidth><BackColor1>0xFF</BackColor1></View>"
                            "<Font><Size>11</Size></Font>";
    auto rect = std::make_shared<ShapeTextBox>(nullptr);
    const GdvCmdList asRect = MakeGdvShapeRectCmds(KindText("ShapeRect", body), rect);
    // The rectangle reader gives the same command classes as the text-box reader for the same
    // body. Each answers only to its own kind, as the two empty lists below show.
    EXPECT_EQ(Names(asRect), Names(MakeGdvShapeTextBoxCmds(KindText("ShapeTextBox", body), rect)));
    EXPECT_EQ(asRect.size(), 5u);
    EXPECT_TRUE(MakeGdvShapeRectCmds(KindText("ShapeTextBox", body), rect).empty());
    EXPECT_TRUE(MakeGdvShapeTextBoxCmds(KindText("ShapeRect", body), rect).empty());

    RunAll(asRect);
    EXPECT_TRUE(rect->IsLocked());
    EXPECT_EQ(DrawerOf::TextBoxFrame(*rect).GetFrameWidth(), 3);
    EXPECT_EQ(DrawerOf::TextBoxFrame(*rect).GetBackColor1(), 0xFFu);
}

// --- balloons ---

TEST_F(GdvReaderTest, BalloonRoundTripAndAlignments)
{
    ShapeBallon original(nullptr);
    original.GetTextBox()->SetText(QStringLiteral("x"));
    DrawerOf::BallonFont(original).SetAlignment(0x22);
    // The line position 0x44 is set apart from the text alignment 0x22, and the two are checked
    // separately after reading.
    original.SetLinePosition(0x44);
    DrawerOf::BallonLinePen(original).SetColor(0x000000FF);
    DrawerOf::BallonLinePen(original).SetStartPointStyle(1);
    DrawerOf::BallonFrame(original).SetFrameRound(6, 6);
    const QByteArray text = ToText(*WriteGdvShapeBallon(original));

    auto balloon = std::make_shared<ShapeBallon>(nullptr);
    const GdvCmdList commands = MakeGdvShapeBallonCmds(text, balloon);
    // Seventeen commands. The balloon has its own classes for text alignment and line position,
    // and its start point, frame, back and font.
    EXPECT_EQ(Names(commands),
              (QStringList{"ShapeBaseCmdSetLock", "ShapeBallonCmdSetText",
                           "ShapeBallonCmdSetTextAlignment", "ShapeBallonCmdSetAlignment",
                           "ShapeBallonCmdSetLineColor", "ShapeBallonCmdSetLineWidth",
                           "ShapeBallonCmdSetStartPointStyle", "ShapeBallonCmdSetStartPointSize",
                           "ShapeBallonCmdSetFrameColor", "ShapeBallonCmdSetFrameWidth",
                           "ShapeBallonCmdSetFrameRound", "ShapeBallonCmdSetShadowDepth",
                           "ShapeBallonCmdSetBack", "ShapeBallonCmdSetFontName",
                           "ShapeBallonCmdSetFontSize", "ShapeBallonCmdSetFontStyle",
                           "ShapeBallonCmdSetFontColor"}));
    RunAll(commands);
    EXPECT_EQ(ToText(*WriteGdvShapeBallon(*balloon)), text);
    EXPECT_EQ(GetGdvTextAlignment(*balloon), 0x22);
    EXPECT_EQ(balloon->GetLinePosition(), 0x44);

    // Alignment 0x06 reads back after the round trip as 0x12.
    DrawerOf::BallonFont(original).SetAlignment(0x06);
    RunAll(MakeGdvShapeBallonCmds(ToText(*WriteGdvShapeBallon(original)), balloon));
    EXPECT_EQ(GetGdvTextAlignment(*balloon), 0x12);

    // LinePos 0 reads back as 0x11, Lock 1 locks, and an empty Text clears the text.
    RunAll(MakeGdvShapeBallonCmds(KindText("ShapeBallon", "<Overall><LinePos>0</LinePos>"
                                                       "<Lock>1</Lock><Text></Text></Overall>"),
                               balloon));
    EXPECT_EQ(balloon->GetLinePosition(), 0x11);
    EXPECT_TRUE(balloon->IsLocked());
    EXPECT_EQ(GetGdvText(*balloon), QString());
    RunAll(MakeGdvShapeBallonCmds(KindText("ShapeBallon", "<Overall><Lock>0</Lock></Overall>"), balloon));
    EXPECT_FALSE(balloon->IsLocked());

    const GdvCmdList round =
        MakeGdvShapeBallonCmds(KindText("ShapeBallon", "<View><FrameRound>6</FrameRound></View>"),
                               balloon);
    ASSERT_EQ(round.size(), 1u);
    // One FrameRound value of 6 gives a RoundSize of 6 by 6.
    EXPECT_EQ(NewValue<ShapeBallonCmdSetFrameRound>(round[0]), (RoundSize{6, 6}));
}

TEST_F(GdvReaderTest, BalloonBackGroupKeepsWhatItsTextLeavesOut)
{
    auto balloon = std::make_shared<ShapeBallon>(nullptr);
    GdiDrawRect& frame = DrawerOf::BallonFrame(*balloon);
    frame.SetBackColor1(0x00111111);
    frame.SetBackColor2(0x00222222);
    frame.SetBackAngle(60);
    frame.SetBackGradation(1);

    const GdvCmdList off =
        MakeGdvShapeBallonCmds(KindText("ShapeBallon", "<View><Gradation>-1</Gradation></View>"),
                               balloon);
    ASSERT_EQ(Names(off), QStringList{"ShapeBallonCmdSetBack"});
    // Gradation -1 makes one back command that carries gradation 0 with the balloon's own colours
    // 0x00111111 and 0x00222222 and angle 60.
    EXPECT_EQ(NewValue<ShapeBallonCmdSetBack>(off[0]), (BackSetting{0, 0x00111111, 0x00222222, 60}));

    const GdvCmdList color2 = MakeGdvShapeBallonCmds(
        KindText("ShapeBallon", "<View><BackColor2>0x00333333</BackColor2></View>"), balloon);
    ASSERT_EQ(color2.size(), 1u);
    // BackColor2 alone keeps gradation 1, colour 1 and angle 60 from the balloon and replaces only
    // the second colour.
    EXPECT_EQ(NewValue<ShapeBallonCmdSetBack>(color2[0]),
              (BackSetting{1, 0x00111111, 0x00333333, 60}));
}

// --- data pop-up ---

TEST_F(GdvReaderTest, DataPopupSetsEachBackValueByItsOwnKey)
{
    // This pop-up is made here, so it is a separate object from the one GlobalData::Instance
    // answers.
    auto popup = std::make_shared<ShapeDataPopup>(nullptr);
    // VisiblePopup 0 hides the pop-up, and the date and time flags take their values 1 as given.
    RunAll(MakeGdvDataPopupCmds(KindText("DataPopup", "<Overall><VisiblePopup>0</VisiblePopup>"
                                                   "<VisibleDate>1</VisibleDate>"
                                                   "<VisibleTime>1</VisibleTime></Overall>"),
                             popup));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(popup->GetVisibleDate(), 1);
    EXPECT_EQ(popup->GetVisibleTime(), 1);
    RunAll(MakeGdvDataPopupCmds(KindText("DataPopup", "<Overall><VisiblePopup>1</VisiblePopup></Overall>"),
                             popup));
    EXPECT_TRUE(popup->IsVisible());

    // For the pop-up, Gradation -1 makes only the gradation command, with no angle.
    EXPECT_EQ(Names(MakeGdvDataPopupCmds(
                  KindText("DataPopup", "<View><Gradation>-1</Gradation></View>"), popup)),
              QStringList{"ShapeDataPopupCmdSetBackGradation"});
    // Gradation 0 makes both the gradation and angle commands, so 0 counts as an angle, as 45
    // does.
    const GdvCmdList on =
        MakeGdvDataPopupCmds(KindText("DataPopup", "<View><Gradation>0</Gradation></View>"), popup);
    EXPECT_EQ(Names(on), (QStringList{"ShapeDataPopupCmdSetBackGradation",
                                      "ShapeDataPopupCmdSetBackAngle"}));
    const GdvCmdList round =
        MakeGdvDataPopupCmds(KindText("DataPopup", "<View><FrameRound>4</FrameRound></View>"), popup);
    ASSERT_EQ(round.size(), 1u);
    // A FrameRound of 4 becomes a RoundSize of 4 by 4, as for the balloon.
    EXPECT_EQ(NewValue<ShapeDataPopupCmdSetFrameRound>(round[0]), (RoundSize{4, 4}));

    const GdvCmdList color =
        MakeGdvDataPopupCmds(KindText("DataPopup", "<Font><Color>0x000000FF</Color></Font>"), popup);
    ASSERT_EQ(Names(color), QStringList{"ShapeDataPopupCmdSetFontColor"});
    // The colour text 0x000000FF reads as 255.
    EXPECT_EQ(NewValue<ShapeDataPopupCmdSetFontColor>(color[0]), 255u);

    // Every back and font value arrives by its own key and command. Gradation 45 sets the
    // gradation to 1 and the angle to 45.
    RunAll(MakeGdvDataPopupCmds(KindText("DataPopup", "<View><Gradation>45</Gradation><BackColor1>"
                                                   "0x00ABCDEF</BackColor1><ShadowDepth>3"
                                                   "</ShadowDepth></View><Font><Name>Noto Sans"
                                                   "</Name><Size>14</Size><Style>2</Style></Font>"),
                             popup));
    const GdiDrawRect& frame = DrawerOf::DataPopupFrame(*popup);
    EXPECT_EQ(frame.GetBackGradation(), 1);
    EXPECT_EQ(frame.GetBackAngle(), 45);
    EXPECT_EQ(frame.GetBackColor1(), 0x00ABCDEFu);
    EXPECT_EQ(frame.GetShadowDepth(), 3);
    const GdiDrawStr& font = DrawerOf::DataPopupFont(*popup);
    EXPECT_EQ(font.GetFontName(), "Noto Sans");
    EXPECT_EQ(font.GetFontSize(), 14);
    EXPECT_EQ(font.GetFontStyle(), 2);
}

} // namespace
} // namespace defvaltest

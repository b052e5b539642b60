// The one-property setters of the legend, the data pop-up, text boxes, balloons, lines, channels
// and the shape and placement parts: one table per family, each row running do, undo and redo,
// the effective flag and the notification flags an observer hears (SetterProtocol.h).

#include "DrawerFamilies.h"
#include "SetterProtocol.h"
#include "TestChannel.h"

#include "core/graph/Axis.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeLineDrawer.h"
#include "core/graph/edit/AutoSizingCmds.h"
#include "core/graph/edit/GChCmds.h"
#include "core/graph/edit/GlyphCmdSetVisible.h"
#include "core/graph/edit/ShapeBaseCmds.h"
#include "core/graph/edit/ShapeLineCmds.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace vngGraph;
using setterProtocol::Row;

// Each row names the state its command reports straight after construction, which Expect checks
// through GetState() before Do; the legend's own setters and the visibility row expect Open, every
// other row Undone.
constexpr int Undone = Cmd::StateUndone;
constexpr int Open = Cmd::StateOpen;

// Observing the target itself, or one of its drawers.
template <class T>
Subject& Itself(T& target)
{
    // Relies on T deriving from Subject. Rows pass it as the observe argument when the target's
    // own observers, not a frame, font or pen drawer, must hear the change.
    return target;
}

// A row on a fresh target made by make (): Command (target, args...) changes what read (target)
// gives to shown, and what observe (target) names hears flags.
template <class Command, class Make, class Observe, class Read, class Shown, class... Args>
void Case(const char* name, int state, Make make, Observe observe, Read read, const Shown& shown,
          std::uint32_t flags, Args... args)
{
    // One fresh target per row; make is called once here. Each call of the command lambda below
    // copies the shared target into a new command. So the second, non-effective command that
    // Expect builds acts on the target the first one already changed.
    const auto target = make();
    setterProtocol::Expect(
        name, state, [&] { return std::make_shared<Command>(target, args...); },
        [&] { return read(*target); }, shown, observe(*target), flags);
}

// Weight and italic are paired so one comparison covers both. The FontStyle row passes style 3 and
// expects it to read back as weight 700 with italic 1.
std::pair<LONG, BYTE> FontLook(const GdiDrawStr& font)
{
    return {font.GetLogFont().lfWeight, font.GetLogFont().lfItalic};
}

// Collects the four back properties in the same order as the whole-back commands take their
// arguments: gradation, colour 1, colour 2, angle. One tuple comparison then checks do, undo and
// redo of all four at once.
std::tuple<int, COLORREF, COLORREF, int> BackOf(const GdiDrawRect& frame)
{
    return {frame.GetBackGradation(), frame.GetBackColor1(), frame.GetBackColor2(),
            frame.GetBackAngle()};
}

// The rows of the eight properties every drawer family sets alike: frame colour, width and
// rounding, shadow depth, and the font's face, size, style and colour.
template <class F>
std::vector<Row> DrawerRows()
{
    // For example, a Prefix of "GraphLegend" gives "GraphLegendCmdSetFrameColor". The string is
    // both the gtest parameter name and the name Expect requires the command's GetName() to
    // return, so it must match the command class exactly.
    const auto name = [](const char* property) {
        return std::string(F::Prefix) + "CmdSet" + property;
    };
    // Wrapped so that each row's check builds its own target only when it runs, not when the
    // static tables are built.
    const auto make = [] { return F::Make(); };
    // Frame properties are heard on the family's frame drawer, and font properties on its font
    // drawer (next line), rather than on the target itself.
    const auto frame = [](const typename F::Target& t) -> Subject& { return F::Frame(t); };
    const auto font = [](const typename F::Target& t) -> Subject& { return F::Font(t); };
    // The frame rows and the font colour expect flag 0x2, while font name, size and style expect
    // 0x4. All eight are built Undone.
    return {
        {name("FrameColor"),
         [=](const char* n) {
             Case<typename F::FrameColor>(
                 n, Undone, make, frame, [](auto& t) { return F::Frame(t).GetFrameColor(); },
                 COLORREF(0x0000FF), 0x2, COLORREF(0x0000FF));
         }},
        {name("FrameWidth"),
         [=](const char* n) {
             Case<typename F::FrameWidth>(
                 n, Undone, make, frame, [](auto& t) { return F::Frame(t).GetFrameWidth(); }, 3,
                 0x2, 3);
         }},
        {name("FrameRound"),
         [=](const char* n) {
             Case<typename F::FrameRound>(
                 n, Undone, make, frame,
                 [](auto& t) {
                     // Width and height are read as a pair because one command takes both, here 4
                     // and 6, and undo must restore both together.
                     return std::pair(F::Frame(t).GetRoundWidth(), F::Frame(t).GetRoundHeight());
                 },
                 std::pair(4, 6), 0x2, 4, 6);
         }},
        {name("ShadowDepth"),
         [=](const char* n) {
             Case<typename F::ShadowDepth>(
                 n, Undone, make, frame, [](auto& t) { return F::Frame(t).GetShadowDepth(); }, 2,
                 0x2, 2);
         }},
        {name("FontName"),
         [=](const char* n) {
             Case<typename F::FontName>(
                 n, Undone, make, font, [](auto& t) { return F::Font(t).GetFontName(); },
                 QStringLiteral("Noto Sans"), 0x4, QStringLiteral("Noto Sans"));
         }},
        {name("FontSize"),
         [=](const char* n) {
             // The size argument 20 must read back as lfHeight -20, so the row pins the negated
             // form the font stores.
             Case<typename F::FontSize>(
                 n, Undone, make, font, [](auto& t) { return F::Font(t).GetLogFont().lfHeight; },
                 LONG(-20), 0x4, 20);
         }},
        {name("FontStyle"),
         [=](const char* n) {
             Case<typename F::FontStyle>(
                 n, Undone, make, font, [](auto& t) { return FontLook(F::Font(t)); },
                 std::pair<LONG, BYTE>(700, 1), 0x4, 3);
         }},
        {name("FontColor"),
         [=](const char* n) {
             Case<typename F::FontColor>(
                 n, Undone, make, font, [](auto& t) { return F::Font(t).GetTextColor(); },
                 COLORREF(0x00FF00), 0x2, COLORREF(0x00FF00));
         }},
    };
}

// The four back setters of the legend and the data pop-up (both start with a gradation).
template <class F, class Gradation, class Angle, class Color1, class Color2>
std::vector<Row> BackRows()
{
    // The same name scheme as DrawerRows, so back rows join a family's table with matching names.
    const auto name = [](const char* property) {
        return std::string(F::Prefix) + "CmdSet" + property;
    };
    const auto make = [] { return F::Make(); };
    const auto frame = [](const typename F::Target& t) -> Subject& { return F::Frame(t); };
    return {
        {name("BackGradation"),
         [=](const char* n) {
             // Setting gradation 0 only passes Expect's first assertion if a fresh legend or
             // pop-up has a gradation other than 0, which is what "start with a gradation" means
             // here.
             Case<Gradation>(
                 n, Undone, make, frame, [](auto& t) { return F::Frame(t).GetBackGradation(); }, 0,
                 0x2, 0);
         }},
        {name("BackAngle"),
         [=](const char* n) {
             Case<Angle>(
                 n, Undone, make, frame, [](auto& t) { return F::Frame(t).GetBackAngle(); }, 90,
                 0x2, 90);
         }},
        {name("BackColor1"),
         [=](const char* n) {
             Case<Color1>(
                 n, Undone, make, frame, [](auto& t) { return F::Frame(t).GetBackColor1(); },
                 COLORREF(0x00FF00), 0x2, COLORREF(0x00FF00));
         }},
        {name("BackColor2"),
         [=](const char* n) {
             Case<Color2>(
                 n, Undone, make, frame, [](auto& t) { return F::Frame(t).GetBackColor2(); },
                 COLORREF(0x0000FF), 0x2, COLORREF(0x0000FF));
         }},
    };
}

// The whole-back setter of text boxes and balloons.
template <class F>
Row WholeBackRow()
{
    // One command sets all four back properties from four arguments. Expect needs the whole tuple
    // (1, green, blue, 90) to differ from a fresh target's back, and undo must restore all four
    // values.
    return {std::string(F::Prefix) + "CmdSetBack", [](const char* n) {
                Case<typename F::Back>(
                    n, Undone, [] { return F::Make(); },
                    [](const typename F::Target& t) -> Subject& { return F::Frame(t); },
                    [](auto& t) { return BackOf(F::Frame(t)); },
                    std::tuple<int, COLORREF, COLORREF, int>(1, 0x00FF00, 0x0000FF, 90), 0x2, 1,
                    COLORREF(0x00FF00), COLORREF(0x0000FF), 90);
            }};
}

// The fold expression appends each part in argument order. That order sets the order of the
// suite's test instances, and duplicate names across parts would collide in RowName.
template <class... Parts>
std::vector<Row> Join(Parts... parts)
{
    // Filled by value; each part is a temporary vector that is copied from.
    std::vector<Row> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

// ---- the legend ----

const auto NewLegend = [] { return drawerFamilies::Legend::Make(); };

// Eight drawer rows, four back rows, then five legend-only rows. Unlike every drawer and back row,
// the legend-only rows expect their commands in the Open state.
const std::vector<Row> kLegendRows = Join(
    DrawerRows<drawerFamilies::Legend>(),
    BackRows<drawerFamilies::Legend, GraphLegendCmdSetBackGradation, GraphLegendCmdSetBackAngle,
             GraphLegendCmdSetBackColor1, GraphLegendCmdSetBackColor2>(),
    std::vector<Row>{
        {"GraphLegendCmdSetPosition",
         [](const char* n) {
             // Position is the one legend row heard as 0x40; the count and layout rows below are
             // heard as 0x4 on the legend itself.
             Case<GraphLegendCmdSetPosition>(
                 n, Open, NewLegend, Itself<GraphLegend>,
                 [](const GraphLegend& l) { return l.GetPosition(); }, GraphLegend::PositionTop,
                 0x40, GraphLegend::PositionTop);
         }},
        {"GraphLegendCmdSetMaxCh",
         [](const char* n) {
             // Max channel count, rows, columns and label type each need a fresh legend whose
             // value differs from the row's.
             Case<GraphLegendCmdSetMaxCh>(
                 n, Open, NewLegend, Itself<GraphLegend>,
                 [](const GraphLegend& l) { return l.GetMaxCh(); }, 5, 0x4, 5);
         }},
        {"GraphLegendCmdSetRow",
         [](const char* n) {
             Case<GraphLegendCmdSetRow>(
                 n, Open, NewLegend, Itself<GraphLegend>,
                 [](const GraphLegend& l) { return l.GetRow(); }, 2, 0x4, 2);
         }},
        {"GraphLegendCmdSetColumn",
         [](const char* n) {
             Case<GraphLegendCmdSetColumn>(
                 n, Open, NewLegend, Itself<GraphLegend>,
                 [](const GraphLegend& l) { return l.GetColumn(); }, 3, 0x4, 3);
         }},
        {"GraphLegendCmdSetLabelType",
         [](const char* n) {
             Case<GraphLegendCmdSetLabelType>(
                 n, Open, NewLegend, Itself<GraphLegend>,
                 [](const GraphLegend& l) { return l.GetLabelType(); }, 1, 0x4, 1);
         }},
    });

// ---- the data pop-up ----

const auto NewPopup = [] { return drawerFamilies::DataPopup::Make(); };

// Like the legend but with pop-up commands. Its two own rows stay Undone.
const std::vector<Row> kDataPopupRows =
    Join(DrawerRows<drawerFamilies::DataPopup>(),
         BackRows<drawerFamilies::DataPopup, ShapeDataPopupCmdSetBackGradation,
                  ShapeDataPopupCmdSetBackAngle, ShapeDataPopupCmdSetBackColor1,
                  ShapeDataPopupCmdSetBackColor2>(),
         std::vector<Row>{
             {"ShapeDataPopupCmdSetVisibleDate",
              [](const char* n) {
                  // Expect's first assertion requires a fresh pop-up's visible-date value to
                  // differ from 1, and likewise for time below.
                  Case<ShapeDataPopupCmdSetVisibleDate>(
                      n, Undone, NewPopup, Itself<ShapeDataPopup>,
                      [](const ShapeDataPopup& p) { return p.GetVisibleDate(); }, 1, 0x4, 1);
              }},
             {"ShapeDataPopupCmdSetVisibleTime",
              [](const char* n) {
                  Case<ShapeDataPopupCmdSetVisibleTime>(
                      n, Undone, NewPopup, Itself<ShapeDataPopup>,
                      [](const ShapeDataPopup& p) { return p.GetVisibleTime(); }, 1, 0x4, 1);
              }},
         });

// ---- text boxes ----

const auto NewTextBox = [] { return drawerFamilies::TextBox::Make(); };

// Text boxes use the single whole-back command instead of the four BackRows.
const std::vector<Row> kTextBoxRows = Join(
    DrawerRows<drawerFamilies::TextBox>(),
    std::vector<Row>{WholeBackRow<drawerFamilies::TextBox>()},
    std::vector<Row>{
        // A new box hides its text; a text shows it.
        {"ShapeTextBoxCmdSetText",
         [](const char* n) {
             // Text and the enable flag are compared as a pair, so undo must restore the fresh
             // box's text and its hidden state together.
             Case<ShapeTextBoxCmdSetText>(
                 n, Undone, NewTextBox, Itself<ShapeTextBox>,
                 [](const ShapeTextBox& b) { return std::pair(b.GetText(), b.GetEnableText()); },
                 std::pair(QStringLiteral("温度 25"), 1), 0x4, QStringLiteral("温度 25"));
         }},
        {"ShapeTextBoxCmdSetAlignment",
         [](const char* n) {
             // Alignment lives on the text box's font drawer, so that drawer, not the box, must
             // hear 0x4.
             Case<ShapeTextBoxCmdSetAlignment>(
                 n, Undone, NewTextBox,
                 [](const ShapeTextBox& b) -> Subject& {
                     return drawerFamilies::TextBox::Font(b);
                 },
                 [](const ShapeTextBox& b) {
                     return drawerFamilies::TextBox::Font(b).GetAlignment();
                 },
                 BYTE(0x42), 0x4, BYTE(0x42));
         }},
        {"ShapeTextBoxCmdSetSizeLock",
         [](const char* n) {
             // The size lock is heard on the box itself.
             Case<ShapeTextBoxCmdSetSizeLock>(
                 n, Undone, NewTextBox, Itself<ShapeTextBox>,
                 [](const ShapeTextBox& b) { return b.GetSizeLock(); }, 1, 0x4, 1);
         }},
    });

// ---- balloons ----

const auto NewBallon = [] { return drawerFamilies::Ballon::Make(); };

// Walks balloon, leader line shape, its drawer, then its pen. Every pointer in the chain is
// dereferenced as is, so each step must return a live object.
GdiDrawLine& LeaderPen(const ShapeBallon& b)
{
    return *b.GetLine()->GetDrawer()->GetLine();
}

// Balloon rows mirror the text box rows, plus the leader line's pen rows.
const std::vector<Row> kBallonRows = Join(
    DrawerRows<drawerFamilies::Ballon>(), std::vector<Row>{WholeBackRow<drawerFamilies::Ballon>()},
    std::vector<Row>{
        {"ShapeBallonCmdSetText",
         [](const char* n) {
             // The make lambda seeds the inner box with "start", so undo must bring back that
             // text. The change is heard on the inner text box, not on the balloon.
             Case<ShapeBallonCmdSetText>(
                 n, Undone,
                 [] {
                     auto balloon = NewBallon();
                     balloon->GetTextBox()->SetText(QStringLiteral("start"));
                     return balloon;
                 },
                 [](const ShapeBallon& b) -> Subject& { return *b.GetTextBox(); },
                 [](const ShapeBallon& b) {
                     return std::pair(b.GetTextBox()->GetText(), b.GetTextBox()->GetEnableText());
                 },
                 std::pair(QStringLiteral("peak"), 1), 0x4, QStringLiteral("peak"));
         }},
        {"ShapeBallonCmdSetTextAlignment",
         [](const char* n) {
             // Text alignment is heard on the balloon's font drawer, while the balloon's own
             // alignment in the next row is its line position.
             Case<ShapeBallonCmdSetTextAlignment>(
                 n, Undone, NewBallon,
                 [](const ShapeBallon& b) -> Subject& { return drawerFamilies::Ballon::Font(b); },
                 [](const ShapeBallon& b) {
                     return drawerFamilies::Ballon::Font(b).GetAlignment();
                 },
                 BYTE(0x24), 0x4, BYTE(0x24));
         }},
        {"ShapeBallonCmdSetAlignment",
         [](const char* n) {
             // Line position 0x44 is the box's bottom-right corner at the leader's end, as
             // ShapeBallonTest lays it out.
             Case<ShapeBallonCmdSetAlignment>(
                 n, Undone, NewBallon, Itself<ShapeBallon>,
                 [](const ShapeBallon& b) { return b.GetLinePosition(); }, BYTE(0x44), 0x4,
                 BYTE(0x44));
         }},
        {"ShapeBallonCmdSetLineColor",
         [](const char* n) {
             // Leader colour and width are heard on the leader pen as 0x2.
             Case<ShapeBallonCmdSetLineColor>(
                 n, Undone, NewBallon,
                 [](const ShapeBallon& b) -> Subject& { return LeaderPen(b); },
                 [](const ShapeBallon& b) { return LeaderPen(b).GetColor(); }, COLORREF(0x0000FF),
                 0x2, COLORREF(0x0000FF));
         }},
        {"ShapeBallonCmdSetLineWidth",
         [](const char* n) {
             Case<ShapeBallonCmdSetLineWidth>(
                 n, Undone, NewBallon,
                 [](const ShapeBallon& b) -> Subject& { return LeaderPen(b); },
                 [](const ShapeBallon& b) { return LeaderPen(b).GetWidth(); }, 4, 0x2, 4);
         }},
        {"ShapeBallonCmdSetStartPointStyle",
         [](const char* n) {
             // The point style is cast to int on both sides so the enum compares as a number.
             Case<ShapeBallonCmdSetStartPointStyle>(
                 n, Undone, NewBallon,
                 [](const ShapeBallon& b) -> Subject& { return LeaderPen(b); },
                 [](const ShapeBallon& b) { return int(LeaderPen(b).GetStartPointStyle()); },
                 int(GdiDrawLine::PointArrow), 0x2, int(GdiDrawLine::PointArrow));
         }},
        {"ShapeBallonCmdSetStartPointSize",
         [](const char* n) {
             Case<ShapeBallonCmdSetStartPointSize>(
                 n, Undone, NewBallon,
                 [](const ShapeBallon& b) -> Subject& { return LeaderPen(b); },
                 [](const ShapeBallon& b) { return int(LeaderPen(b).GetStartPointSize()); }, 7,
                 0x2, 7);
         }},
    });

// ---- lines ----

const auto NewLine = [] { return std::make_shared<ShapeLine>(nullptr); };

// Reaches the pen through the line's drawer; both pointers are dereferenced as is.
GdiDrawLine& Pen(const ShapeLine& line)
{
    return *line.GetDrawer()->GetLine();
}

// A named function with the Subject& return type, so it can be passed as Case's observe argument
// where a GdiDrawLine& result would not match.
Subject& PenSubject(const ShapeLine& line)
{
    return Pen(line);
}

// Every line row is built Undone and heard on the pen as 0x2.
const std::vector<Row> kLineRows = {
    {"ShapeLineCmdSetLineColor",
     [](const char* n) {
         Case<ShapeLineCmdSetLineColor>(
             n, Undone, NewLine, PenSubject, [](const ShapeLine& l) { return Pen(l).GetColor(); },
             COLORREF(0x0000FF), 0x2, COLORREF(0x0000FF));
     }},
    // Width x only: width y stays.
    {"ShapeLineCmdSetLineWidth",
     [](const char* n) {
         // The expected pair (5, 0) also requires a fresh pen's y width to be 0.
         Case<ShapeLineCmdSetLineWidth>(
             n, Undone, NewLine, PenSubject,
             [](const ShapeLine& l) {
                 return std::pair(Pen(l).GetLogPen().lopnWidth.x, Pen(l).GetLogPen().lopnWidth.y);
             },
             std::pair<LONG, LONG>(5, 0), 0x2, 5);
     }},
    {"ShapeLineCmdSetStartPointStyle",
     [](const char* n) {
         // The style and size values are plain ints; each must differ from a fresh pen's value.
         Case<ShapeLineCmdSetStartPointStyle>(
             n, Undone, NewLine, PenSubject,
             [](const ShapeLine& l) { return int(Pen(l).GetStartPointStyle()); }, 3, 0x2, 3);
     }},
    {"ShapeLineCmdSetStartPointSize",
     [](const char* n) {
         Case<ShapeLineCmdSetStartPointSize>(
             n, Undone, NewLine, PenSubject,
             [](const ShapeLine& l) { return int(Pen(l).GetStartPointSize()); }, 4, 0x2, 4);
     }},
    {"ShapeLineCmdSetEndPointStyle",
     [](const char* n) {
         Case<ShapeLineCmdSetEndPointStyle>(
             n, Undone, NewLine, PenSubject,
             [](const ShapeLine& l) { return int(Pen(l).GetEndPointStyle()); }, 2, 0x2, 2);
     }},
    {"ShapeLineCmdSetEndPointSize",
     [](const char* n) {
         Case<ShapeLineCmdSetEndPointSize>(
             n, Undone, NewLine, PenSubject,
             [](const ShapeLine& l) { return int(Pen(l).GetEndPointSize()); }, 6, 0x2, 6);
     }},
};

// ---- channels ----

const auto NewChannel = [] { return vngGraphTest::TestChannel::Make(); };

// Channel rows read from the channel's line graph but are heard on the channel itself as 0x42.
const std::vector<Row> kChannelRows = {
    {"GChCmdSetColor",
     [](const char* n) {
         // The colour, width, style, symbol and symbol distance rows differ only in the getter and
         // the value.
         Case<GChCmdSetColor>(
             n, Undone, NewChannel, Itself<GCh>,
             [](const GCh& c) { return c.GetLineGraph()->GetColor(); }, COLORREF(0x0000FF), 0x42,
             COLORREF(0x0000FF));
     }},
    {"GChCmdSetWidth",
     [](const char* n) {
         Case<GChCmdSetWidth>(
             n, Undone, NewChannel, Itself<GCh>,
             [](const GCh& c) { return c.GetLineGraph()->GetWidth(); }, 4, 0x42, 4);
     }},
    {"GChCmdSetStyle",
     [](const char* n) {
         Case<GChCmdSetStyle>(
             n, Undone, NewChannel, Itself<GCh>,
             [](const GCh& c) { return c.GetLineGraph()->GetStyle(); }, 2, 0x42, 2);
     }},
    {"GChCmdSetSymbol",
     [](const char* n) {
         Case<GChCmdSetSymbol>(
             n, Undone, NewChannel, Itself<GCh>,
             [](const GCh& c) { return c.GetLineGraph()->GetSymbol(); }, 3, 0x42, 3);
     }},
    {"GChCmdSetSymbolDist",
     [](const char* n) {
         Case<GChCmdSetSymbolDist>(
             n, Undone, NewChannel, Itself<GCh>,
             [](const GCh& c) { return c.GetLineGraph()->GetSymbolDist(); }, 25, 0x42, 25);
     }},
    // An empty axis unties the channel; undo ties it back.
    {"GChCmdSetAxisY",
     [](const char* n) {
         // The axis outlives the make lambda that captures it by reference, since both live in
         // this check.
         const auto axis = std::make_shared<Axis>(Axis::TypeLeftY);
         // No value arguments: the command is built from the channel alone and sets an empty axis.
         // Undo must hand back the very shared_ptr set in make, because the comparison is by
         // pointer.
         Case<GChCmdSetAxisY>(
             n, Undone,
             [&] {
                 // The channel starts tied so that the empty shown value differs from before.
                 auto channel = NewChannel();
                 channel->SetAxisY(axis);
                 return channel;
             },
             Itself<GCh>, [](const GCh& c) { return c.GetAxisY(); }, std::shared_ptr<Axis>(), 0x44,
             std::shared_ptr<Axis>());
     }},
};

// ---- the shape and placement parts ----

const std::vector<Row> kPartRows = {
    // No notification.
    {"ShapeBaseCmdSetLock",
     [](const char* n) {
         // Flags 0 makes Expect require that nothing is heard. The read lambda takes ShapeBase, so
         // the text box is checked through its base. Argument 1 must leave the visible and locked
         // bits set together.
         Case<ShapeBaseCmdSetLock>(
             n, Undone, NewTextBox, Itself<ShapeTextBox>,
             [](const ShapeBase& s) { return s.GetFlags(); },
             std::uint32_t(Glyph::FlagVisible | ShapeBase::FlagLocked), 0, 1);
     }},
    // Hiding with flags 0x40, which the glyph hears on every write.
    {"GlyphCmdSetVisible",
     [](const char* n) {
         // Built through Expect directly, because this command takes the glyph after its value and
         // flags, an order Case's (target, args...) cannot express.
         const auto line = NewLine();
         setterProtocol::Expect(
             n, Open, [&] { return std::make_shared<GlyphCmdSetVisible>(0, 0x40, line); },
             [&] { return line->IsVisible(); }, false, *line, 0x40);
     }},
    // Only the low four bits are kept.
    {"AutoSizingCmdSetMode",
     [](const char* n) {
         // Argument 0x13 keeps only 0x13 & 0xF = 0x3. The legend is read through its AutoSizing
         // base.
         Case<AutoSizingCmdSetMode>(
             n, Undone, NewLegend, Itself<GraphLegend>,
             [](const AutoSizing& a) { return a.GetMode(); }, 0x3, 0x4, 0x13);
     }},
    {"AutoSizingCmdSetLength",
     [](const char* n) {
         // The four arguments 1, 2, 3, 4 must land in the RECT's left, top, right and bottom in
         // that order.
         Case<AutoSizingCmdSetLength>(
             n, Undone, NewLegend, Itself<GraphLegend>,
             [](const AutoSizing& a) { return a.GetLength(); }, RECT{1, 2, 3, 4}, 0x4, 1, 2, 3, 4);
     }},
    {"PaddingCmdSetPadding",
     [](const char* n) {
         // Reversed values 4, 3, 2, 1 check the same argument-to-field order for padding.
         Case<PaddingCmdSetPadding>(
             n, Undone, NewLegend, Itself<GraphLegend>,
             [](const Padding& p) { return p.GetPadding(); }, RECT{4, 3, 2, 1}, 0x4, 4, 3, 2, 1);
     }},
};

// Each family has its own fixture type, so each gets its own suite and its rows are reported under
// it.
class LegendSetter : public testing::TestWithParam<Row> {};
class DataPopupSetter : public testing::TestWithParam<Row> {};
class TextBoxSetter : public testing::TestWithParam<Row> {};
class BallonSetter : public testing::TestWithParam<Row> {};
class LineSetter : public testing::TestWithParam<Row> {};
class ChannelSetter : public testing::TestWithParam<Row> {};
class PartSetter : public testing::TestWithParam<Row> {};

TEST_P(LegendSetter, DoUndoRedoAndTheEffectiveFlag)
{
    // Runs the row's whole protocol, passing its name as the command name Expect requires.
    GetParam().check(GetParam().name.c_str());
}
TEST_P(DataPopupSetter, DoUndoRedoAndTheEffectiveFlag)
{
    GetParam().check(GetParam().name.c_str());
}
TEST_P(TextBoxSetter, DoUndoRedoAndTheEffectiveFlag)
{
    GetParam().check(GetParam().name.c_str());
}
TEST_P(BallonSetter, DoUndoRedoAndTheEffectiveFlag)
{
    GetParam().check(GetParam().name.c_str());
}
TEST_P(LineSetter, DoUndoRedoAndTheEffectiveFlag)
{
    GetParam().check(GetParam().name.c_str());
}
TEST_P(ChannelSetter, DoUndoRedoAndTheEffectiveFlag)
{
    GetParam().check(GetParam().name.c_str());
}
TEST_P(PartSetter, DoUndoRedoAndTheEffectiveFlag)
{
    GetParam().check(GetParam().name.c_str());
}

// RowName turns each row's name into the parameter name, so names must be unique within a table
// and hold only identifier characters.
INSTANTIATE_TEST_SUITE_P(Legend, LegendSetter, testing::ValuesIn(kLegendRows),
                         setterProtocol::RowName);
INSTANTIATE_TEST_SUITE_P(DataPopup, DataPopupSetter, testing::ValuesIn(kDataPopupRows),
                         setterProtocol::RowName);
INSTANTIATE_TEST_SUITE_P(TextBox, TextBoxSetter, testing::ValuesIn(kTextBoxRows),
                         setterProtocol::RowName);
INSTANTIATE_TEST_SUITE_P(Ballon, BallonSetter, testing::ValuesIn(kBallonRows),
                         setterProtocol::RowName);
INSTANTIATE_TEST_SUITE_P(Line, LineSetter, testing::ValuesIn(kLineRows), setterProtocol::RowName);
INSTANTIATE_TEST_SUITE_P(Channel, ChannelSetter, testing::ValuesIn(kChannelRows),
                         setterProtocol::RowName);
INSTANTIATE_TEST_SUITE_P(Part, PartSetter, testing::ValuesIn(kPartRows), setterProtocol::RowName);

} // namespace

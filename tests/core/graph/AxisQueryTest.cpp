/*
 * Checks the AxisStuff query functions and command creators against left-Y axes. Query tests set a
 * part of the axis (unit text, drawer fonts, title text, label format) and compare what the
 * matching getter reads back. The creator test builds each command on a fresh axis, then checks
 * its dynamic type, name and starting state, and checks the axis after Do. The last test feeds
 * out-of-range codes to the creators that take a limited set of values and compares the
 * serious-error message each one raises.
 */
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisDrawer.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/AxisRangeCmds.h"
#include "core/graph/edit/AxisSetterCmds.h"
#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/ScrollBarCmdSetViewMode.h"
#include "tests/core/graph/MementoFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

using vngGraph::Axis;
using vngGraph::GdiDrawStr;
namespace AxisStuff = vngGraph::AxisStuff;
using mementoFixture::SeriousErrorMessage;

// Each call gives a new axis. Tests that reuse one axis across table rows therefore rely on every
// row overwriting all the state it reads.
std::shared_ptr<Axis> ValueAxis()
{
    return std::make_shared<Axis>(Axis::TypeLeftY);
}

// Reads the drawer's whole LOGFONTW and changes only height, weight and italic before writing it
// back. Face name and every other field keep their values; a fresh LOGFONTW would reset them too.
void SetFont(GdiDrawStr& drawer, LONG height, LONG weight, BYTE italic)
{
    LOGFONTW font = drawer.GetLogFont();
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    drawer.SetLogFont(font);
}

// The table shows that any run of '[' or ']' at either end is removed, whether or not the brackets
// pair. "]kg[" gives "kg" and "[]][" gives an empty string. Brackets inside survive, so "[m[s]]"
// gives "m[s".
TEST(AxisStuff, UnitTextLosesTheBracketsAtItsEnds)
{
    const struct {
        const char16_t* shown;
        const char16_t* read;
    } cases[] = {
        {u"[°C]", u"°C"},
        {u"[[°C]]", u"°C"},
        {u"°C", u"°C"},
        {u"[]][", u""},
        {u"", u""},
        {u"[m[s]]", u"m[s"},
        {u"]kg[", u"kg"},
    };
    // One axis serves all rows, because each row replaces the whole unit text before reading it.
    const auto axis = ValueAxis();
    for (const auto& c : cases) {
        const QString shown = QString::fromUtf16(c.shown);
        // Puts the row's input text into any failure message, so a failing row can be found.
        SCOPED_TRACE(shown.toStdString());
        axis->GetUnit()->SetText(shown);
        EXPECT_EQ(AxisStuff::GetUnitText(axis), QString::fromUtf16(c.read));
    }
}

// Style and size read from the font description of each text drawer: weight exactly 700 is bold,
// the size is minus the height.
TEST(AxisStuff, FontStyleAndSize)
{
    // The rows imply the style code is 1 for italic plus 2 for bold: weight 400 not italic is 0,
    // 400 italic is 1, 700 not italic is 2, 700 italic is 3. The weights 600 and 800 fall back to
    // 0 or 1. A positive height of 12 yields size -12, since the size is only the negated height.
    const struct {
        LONG height, weight;
        BYTE italic;
        int style, size;
    } cases[] = {
        {-12, 400, 0, 0, 12}, {-16, 400, 1, 1, 16}, {-9, 700, 0, 2, 9},  {-10, 700, 1, 3, 10},
        {-12, 600, 0, 0, 12}, {-12, 800, 1, 1, 12}, {12, 400, 0, 0, -12},
    };
    // The same font goes to all three drawers in each row, so every style getter must give the
    // same code. Label size is not among the checks.
    const auto axis = ValueAxis();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " " << c.weight << " " << int(c.italic));
        SetFont(*axis->GetAxisTitle()->GetDrawer(), c.height, c.weight, c.italic);
        SetFont(*axis->GetUnit()->GetDrawer(), c.height, c.weight, c.italic);
        SetFont(*axis->GetLabelDrawStr(), c.height, c.weight, c.italic);
        EXPECT_EQ(AxisStuff::GetTitleFontStyle(axis), c.style);
        EXPECT_EQ(AxisStuff::GetUnitFontStyle(axis), c.style);
        EXPECT_EQ(AxisStuff::GetLabelFontStyle(axis), c.style);
        EXPECT_EQ(AxisStuff::GetTitleFontSize(axis), c.size);
        EXPECT_EQ(AxisStuff::GetUnitFontSize(axis), c.size);
    }
}

// Each part gets a different name and colour. A getter that read the wrong part's drawer would
// return another part's value and fail.
TEST(AxisStuff, TextsNamesAndColoursComeFromTheirParts)
{
    const auto axis = ValueAxis();
    axis->GetAxisTitle()->SetText(QStringLiteral("温度"));
    axis->GetAxisTitle()->GetDrawer()->SetFontName(QStringLiteral("Title Face"));
    axis->GetAxisTitle()->GetDrawer()->SetTextColor(0x112233);
    axis->GetUnit()->GetDrawer()->SetFontName(QStringLiteral("Unit Face"));
    axis->GetUnit()->GetDrawer()->SetTextColor(0x445566);
    axis->GetLabelDrawStr()->SetFontName(QStringLiteral("Label Face"));

    EXPECT_EQ(AxisStuff::GetTitleText(axis), QStringLiteral("温度"));
    EXPECT_EQ(AxisStuff::GetTitleFontName(axis), QStringLiteral("Title Face"));
    // The colour getters return an unsigned value, hence the u suffix on the expected numbers.
    EXPECT_EQ(AxisStuff::GetTitleFontColor(axis), 0x112233u);
    EXPECT_EQ(AxisStuff::GetUnitFontName(axis), QStringLiteral("Unit Face"));
    EXPECT_EQ(AxisStuff::GetUnitFontColor(axis), 0x445566u);
    EXPECT_EQ(AxisStuff::GetLabelFontName(axis), QStringLiteral("Label Face"));
}

// A new value axis reports 1 decimal place, and the count follows its value label format.
TEST(AxisStuff, DecimalPlacesOfValueAndTimeAxes)
{
    const auto value = ValueAxis();
    EXPECT_EQ(AxisStuff::GetDecimalPlaces(value), 1);
    value->GetLabelFormatValue()->SetDecimalPlaces(3);
    EXPECT_EQ(AxisStuff::GetDecimalPlaces(value), 3);

    // The factory's time axis has no value label format. The getter still answers 0 instead of
    // failing on the missing format.
    const auto time = vngGraph::GraphFactory().CreateAxisTime();
    EXPECT_FALSE(time->GetLabelFormatValue());
    EXPECT_EQ(AxisStuff::GetDecimalPlaces(time), 0);
}

// Each creator builds its command class for the axis (the view-mode command for its scroll bar),
// not done yet; done, the command writes the value it was given.
TEST(AxisStuff, CreatorsBuildTheirCommands)
{
    using Check = std::function<bool(const Axis&)>;
    // Each row pairs a creator call with the exact command class it must return. The done
    // predicate checks the axis after Do. The name field is both the trace label and the name the
    // command must report.
    const struct {
        const char* name;
        std::function<std::shared_ptr<Cmd>(const std::shared_ptr<Axis>&)> create;
        const std::type_info& kind;
        Check done;
    } cases[] = {
        {"AxisCmdSetAxisRange",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetAxisRange(a, 3.0, -1.0); },
         typeid(vngGraph::AxisCmdSetAxisRange),
         [](const Axis& a) {
             // The creator gets 3.0 then -1.0. The range is stored sorted as -1..3, while cursor 1
             // takes the first argument, 3.
             return a.GetScrollBar()->GetRangeMin() == -1.0
                    && a.GetScrollBar()->GetRangeMax() == 3.0
                    && a.GetAxisCursor()->GetCursor1() == 3.0;
         }},
        {"AxisCmdSetAutoRange", [](const auto& a) { return AxisStuff::CreateAxisCmdSetAutoRange(0, a); },
         typeid(vngGraph::AxisCmdSetAutoRange), [](const Axis& a) { return a.GetAutoRange() == 0; }},
        {"AxisCmdSetDecimalPlaces",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetDecimalPlaces(4, a); },
         typeid(vngGraph::AxisCmdSetDecimalPlaces),
         [](const Axis& a) { return a.GetLabelFormatValue()->GetDecimalPlaces() == 4; }},
        {"AxisCmdSetAxisCursorVisible",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetAxisCursorVisible(0, a); },
         typeid(vngGraph::AxisCmdSetAxisCursorVisible),
         [](const Axis& a) { return !a.GetAxisCursor()->IsVisible(); }},
        {"ScrollBarCmdSetViewMode",
         [](const auto& a) { return AxisStuff::CreateScrollBarCmdSetViewMode(1, a); },
         typeid(vngGraph::ScrollBarCmdSetViewMode),
         [](const Axis& a) { return a.GetScrollBar()->GetViewMode() == 1; }},
        {"AxisCmdSetScaleDrawType",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetScaleDrawType(3, a); },
         typeid(vngGraph::AxisCmdSetScaleDrawType),
         [](const Axis& a) { return a.GetAxisDrawer()->GetScaleDrawType() == 3; }},
        {"AxisCmdSetScaleInterval",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetScaleInterval(a, 2.5); },
         typeid(vngGraph::AxisCmdSetScaleInterval),
         [](const Axis& a) { return a.GetScaleBand() == 2.5; }},
        {"AxisCmdSetSubscaleDrawType",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetSubscaleDrawType(1, a); },
         typeid(vngGraph::AxisCmdSetSubscaleDrawType),
         [](const Axis& a) { return a.GetAxisDrawer()->GetSubscaleDrawType() == 1; }},
        {"AxisCmdSetSubscaleInterval",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetSubscaleInterval(a, 0.5); },
         typeid(vngGraph::AxisCmdSetSubscaleInterval),
         [](const Axis& a) { return a.GetSubscaleBand() == 0.5; }},
        {"AxisCmdSetTitleVisible",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetTitleVisible(1, a); },
         typeid(vngGraph::AxisCmdSetTitleVisible),
         [](const Axis& a) { return a.GetAxisTitle()->IsVisible(); }},
        {"AxisCmdSetTitleText",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetTitleText(QStringLiteral("T"), a); },
         typeid(vngGraph::AxisCmdSetTitleText),
         [](const Axis& a) { return a.GetAxisTitle()->GetText() == u"T"; }},
        {"AxisCmdSetTitleFontName",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetTitleFontName(QStringLiteral("F"), a); },
         typeid(vngGraph::AxisCmdSetTitleFontName),
         [](const Axis& a) { return a.GetAxisTitle()->GetDrawer()->GetFontName() == u"F"; }},
        {"AxisCmdSetTitleFontStyle",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetTitleFontStyle(3, a); },
         typeid(vngGraph::AxisCmdSetTitleFontStyle),
         [](const Axis& a) { return a.GetAxisTitle()->GetDrawer()->GetFontStyle() == 3; }},
        {"AxisCmdSetTitleFontSize",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetTitleFontSize(20, a); },
         typeid(vngGraph::AxisCmdSetTitleFontSize),
         [](const Axis& a) { return a.GetAxisTitle()->GetDrawer()->GetFontSize() == 20; }},
        {"AxisCmdSetTitleFontColor",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetTitleFontColor(0x123456, a); },
         typeid(vngGraph::AxisCmdSetTitleFontColor),
         [](const Axis& a) { return a.GetAxisTitle()->GetDrawer()->GetTextColor() == 0x123456; }},
        {"AxisCmdSetLabelFontName",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetLabelFontName(QStringLiteral("L"), a); },
         typeid(vngGraph::AxisCmdSetLabelFontName),
         [](const Axis& a) { return a.GetLabelDrawStr()->GetFontName() == u"L"; }},
        {"AxisCmdSetLabelFontStyle",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetLabelFontStyle(1, a); },
         typeid(vngGraph::AxisCmdSetLabelFontStyle),
         [](const Axis& a) { return a.GetLabelDrawStr()->GetFontStyle() == 1; }},
        {"AxisCmdSetLabelFontSize",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetLabelFontSize(11, a); },
         typeid(vngGraph::AxisCmdSetLabelFontSize),
         [](const Axis& a) { return a.GetLabelDrawStr()->GetFontSize() == 11; }},
        {"AxisCmdSetLabelFontColor",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetLabelFontColor(0x0000FF, a); },
         typeid(vngGraph::AxisCmdSetLabelFontColor),
         [](const Axis& a) { return a.GetLabelDrawStr()->GetTextColor() == 0x0000FF; }},
        {"AxisCmdSetDisplayRange",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetDisplayRange(a, 0.0, 10.0); },
         typeid(vngGraph::AxisCmdSetDisplayRange),
         [](const Axis& a) {
             // Starting from display 0..50, the command must show exactly 0..10.
             return a.GetScrollBar()->GetDisplayMin() == 0.0
                    && a.GetScrollBar()->GetDisplayMax() == 10.0;
         }},
        {"AxisCmdFit", [](const auto& a) { return AxisStuff::CreateAxisCmdFit(a); },
         typeid(vngGraph::AxisCmdFit),
         [](const Axis& a) {
             // Fit shows the whole axis range. On these axes that range is -50..100, which differs
             // from the 0..50 set before each row.
             return a.GetScrollBar()->GetDisplayMin() == -50.0
                    && a.GetScrollBar()->GetDisplayMax() == 100.0;
         }},
        {"AxisCmdSetUnitVisible",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetUnitVisible(0, a); },
         typeid(vngGraph::AxisCmdSetUnitVisible),
         [](const Axis& a) { return !a.GetUnit()->IsVisible(); }},
        {"AxisCmdSetUnitText",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetUnitText(QStringLiteral("V"), a); },
         typeid(vngGraph::AxisCmdSetUnitText),
         [](const Axis& a) { return a.GetUnit()->GetText() == u"[V]"; }},
        {"AxisCmdSetUnitFontName",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetUnitFontName(QStringLiteral("U"), a); },
         typeid(vngGraph::AxisCmdSetUnitFontName),
         [](const Axis& a) { return a.GetUnit()->GetDrawer()->GetFontName() == u"U"; }},
        {"AxisCmdSetUnitFontStyle",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetUnitFontStyle(2, a); },
         typeid(vngGraph::AxisCmdSetUnitFontStyle),
         [](const Axis& a) { return a.GetUnit()->GetDrawer()->GetFontStyle() == 2; }},
        {"AxisCmdSetUnitFontSize",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetUnitFontSize(9, a); },
         typeid(vngGraph::AxisCmdSetUnitFontSize),
         [](const Axis& a) { return a.GetUnit()->GetDrawer()->GetFontSize() == 9; }},
        {"AxisCmdSetUnitFontColor",
         [](const auto& a) { return AxisStuff::CreateAxisCmdSetUnitFontColor(0x00FF00, a); },
         typeid(vngGraph::AxisCmdSetUnitFontColor),
         [](const Axis& a) { return a.GetUnit()->GetDrawer()->GetTextColor() == 0x00FF00; }},
    };
    // Every row gets a fresh axis, so no row sees another's writes. Setting the display to 0..50
    // gives the display-range and fit rows something to change.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto axis = ValueAxis();
        axis->SetDisplayRange(0.0, 50.0);
        const std::shared_ptr<Cmd> cmd = c.create(axis);
        // A null command stops the whole test here, because ASSERT returns from the test body.
        ASSERT_TRUE(cmd);
        // typeid on a reference to the polymorphic Cmd yields the dynamic type. The comparison
        // therefore rejects a base or sibling class.
        const Cmd& command = *cmd;
        EXPECT_EQ(typeid(command), c.kind);
        EXPECT_EQ(cmd->GetName(), QString::fromLatin1(c.name));
        // A creator only builds the command: it starts undone and unprepared, and nothing touches
        // the axis until Do.
        EXPECT_EQ(cmd->GetState(), Cmd::StateUndone);
        EXPECT_FALSE(cmd->IsPrepared());
        cmd->Do();
        // Every row's value differs from a fresh axis's state, so Do must report a real change.
        EXPECT_TRUE(cmd->IsEffective());
        EXPECT_TRUE(c.done(*axis));
    }
}

// The view-mode creator accepts only 0, 1 and 2; the two draw-type creators accept 0 to 3.
TEST(AxisStuff, CreatorsWithLimitedValues)
{
    const auto axis = ValueAxis();
    for (const int ok : {0, 1, 2}) {
        const auto cmd = AxisStuff::CreateScrollBarCmdSetViewMode(ok, axis);
        // dynamic_pointer_cast gives null for any other class, and the ASSERT then stops the test
        // before setter is dereferenced.
        const auto setter = std::dynamic_pointer_cast<vngGraph::ScrollBarCmdSetViewMode>(cmd);
        ASSERT_TRUE(setter);
        // The view-mode command targets the axis's scroll bar rather than the axis itself.
        EXPECT_EQ(setter->GetTarget(), axis->GetScrollBar());
        EXPECT_EQ(setter->GetNewValue(), ok);
    }
    for (const int ok : {0, 1, 2, 3}) {
        EXPECT_TRUE(AxisStuff::CreateAxisCmdSetScaleDrawType(ok, axis));
        EXPECT_TRUE(AxisStuff::CreateAxisCmdSetSubscaleDrawType(ok, axis));
    }
    // SeriousErrorMessage runs the lambda and returns the message it raised, so each bad code must
    // raise exactly the expected text.
    for (const int bad : {-1, 3, 4}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(SeriousErrorMessage([&] { AxisStuff::CreateScrollBarCmdSetViewMode(bad, axis); }),
                  "serious error:AxisStuff(433)");
        // The value 3 is rejected only by the view-mode creator and is valid for the draw types,
        // so those checks are skipped for it.
        if (bad == 3)
            continue;
        EXPECT_EQ(SeriousErrorMessage([&] { AxisStuff::CreateAxisCmdSetScaleDrawType(bad, axis); }),
                  "serious error:AxisStuff(467)");
        EXPECT_EQ(
            SeriousErrorMessage([&] { AxisStuff::CreateAxisCmdSetSubscaleDrawType(bad, axis); }),
            "serious error:AxisStuff(512)");
    }
}

} // namespace

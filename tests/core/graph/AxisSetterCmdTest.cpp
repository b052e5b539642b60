/*
 * Tests the axis setter and range commands by running each through Do, undo and redo on a real
 * axis. A RecordingObserver attached to the axis records the bits each step notifies. The setter
 * rows in kSetters each call ExpectSetter with a command type, a getter, a new value and the bits
 * expected, and run as one parameterized test each. A second protocol that a repeat with nothing
 * to change stays silent runs for the range rows in kRanges, from a fixture at range -50..100
 * showing 0..50. Single tests cover the edge cases: visibility notices on undo, time axes, the
 * bold weight, long face names, bracketed unit text and cursor placement.
 */
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisDrawer.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/LabelFormatDateTime.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/AxisRangeCmds.h"
#include "core/graph/edit/AxisSetterCmds.h"
#include "tests/core/graph/DrawerCanvas.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using vngGraph::Axis;
using vngGraph::GdiDrawStr;

// Always a fresh axis, so each setter row starts from the defaults its value is chosen to differ
// from.
std::shared_ptr<Axis> NewAxis()
{
    return std::make_shared<Axis>(Axis::TypeLeftY);
}

// Every bit the observer heard.
std::uint32_t Heard(const RecordingObserver& observer)
{
    // ORs every recorded flag word together, which drops order and repeats: notices 0x4 then 0x40
    // give 0x44. A test that must hear nothing checks the vector itself instead.
    std::uint32_t all = 0;
    for (std::uint32_t f : observer.flags)
        all |= f;
    return all;
}

// The setter protocol on one axis: the command from the present value to `value` shows `shown`
// after Do and redo and the present value after undo, and the axis hears `flags` each time; a
// second command with the same value is not effective and changes and notifies nothing.
template <class Command, class Get, class Value, class Shown>
void ExpectSetter(const char* name, const std::shared_ptr<Axis>& axis, Get get, const Value& value,
                  const Shown& shown, std::uint32_t flags)
{
    // The observer is attached before the first read so that every notice from Do, undo and redo
    // is recorded.
    RecordingObserver heard;
    axis->Attach(&heard);
    const auto before = get(*axis);
    // If the value already matched, Do would change nothing and the checks below would prove
    // nothing, so the row fails here.
    ASSERT_NE(before, shown) << "the row must change the value";

    const auto command = std::make_shared<Command>(axis, value);
    EXPECT_EQ(command->GetName(), QString::fromLatin1(name));
    command->Do();
    EXPECT_TRUE(command->IsEffective());
    EXPECT_EQ(get(*axis), shown);
    EXPECT_EQ(Heard(heard), flags);

    heard.Clear();
    // UndoOnce must restore the value read before Do and send the same bits.
    command->UndoOnce();
    EXPECT_EQ(get(*axis), before);
    EXPECT_EQ(Heard(heard), flags);

    heard.Clear();
    // A second Do on the same command acts as redo and must show the new value again.
    command->Do();
    EXPECT_EQ(get(*axis), shown);
    EXPECT_EQ(Heard(heard), flags);

    heard.Clear();
    // A new command with the value now held must find nothing to change. It is still prepared
    // after Do, yet not effective, and the axis sends nothing.
    const auto same = std::make_shared<Command>(axis, value);
    same->Do();
    EXPECT_FALSE(same->IsEffective());
    EXPECT_TRUE(same->IsPrepared());
    EXPECT_EQ(get(*axis), shown);
    EXPECT_TRUE(heard.flags.empty());
    // The observer is a local, so it is detached before it goes out of scope and the axis keeps no
    // address of it.
    axis->Detach(&heard);
}

// The short form uses a fresh axis and expects the getter to show exactly the value given.
template <class Command, class Get, class Value>
void ExpectSetter(const char* name, Get get, const Value& value, std::uint32_t flags)
{
    ExpectSetter<Command>(name, NewAxis(), get, value, value, flags);
}

// Only the lowest flag bit is read. The title test below shows a visibility command setting it, 0
// to 0x41, next to the 0x40 bit.
int VisibleBit(const vngGraph::Glyph& glyph)
{
    return int(glyph.GetFlags() & 1);
}

// Title, Label and Unit dereference the drawer pointers and return references, so the rows read
// the live font of each part.
GdiDrawStr& Title(const Axis& axis)
{
    return *axis.GetAxisTitle()->GetDrawer();
}
GdiDrawStr& Label(const Axis& axis)
{
    return *axis.GetLabelDrawStr();
}
GdiDrawStr& Unit(const Axis& axis)
{
    return *axis.GetUnit()->GetDrawer();
}

// The name serves as the gtest test name and as the command name ExpectSetter expects. check runs
// the whole protocol for that name.
struct SetterRow {
    const char* name;
    std::function<void(const char*)> check;
};

// Lets gtest print a row by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const SetterRow& row)
{
    return os << row.name;
}

using namespace vngGraph;

// Every value here must differ from what a fresh axis holds, or ExpectSetter's first assertion
// fails.
const SetterRow kSetters[] = {
    {"AxisCmdSetAutoRange",
     [](const char* n) {
         ExpectSetter<AxisCmdSetAutoRange>(n, [](const Axis& a) { return a.GetAutoRange(); }, 0,
                                           0x4);
     }},
    {"AxisCmdSetDecimalPlaces",
     [](const char* n) {
         ExpectSetter<AxisCmdSetDecimalPlaces>(
             n, [](const Axis& a) { return a.GetLabelFormatValue()->GetDecimalPlaces(); }, 3, 0x4);
     }},
    {"AxisCmdSetAxisCursorVisible",
     [](const char* n) {
         ExpectSetter<AxisCmdSetAxisCursorVisible>(
             n, [](const Axis& a) { return VisibleBit(*a.GetAxisCursor()); }, 0, 0x40);
     }},
    {"AxisCmdSetScaleDrawType",
     [](const char* n) {
         ExpectSetter<AxisCmdSetScaleDrawType>(
             n, [](const Axis& a) { return a.GetAxisDrawer()->GetScaleDrawType(); }, 3, 0x2);
     }},
    {"AxisCmdSetSubscaleDrawType",
     [](const char* n) {
         ExpectSetter<AxisCmdSetSubscaleDrawType>(
             n, [](const Axis& a) { return a.GetAxisDrawer()->GetSubscaleDrawType(); }, 1, 0x2);
     }},
    {"AxisCmdSetScaleInterval",
     [](const char* n) {
         ExpectSetter<AxisCmdSetScaleInterval>(
             n, [](const Axis& a) { return a.GetScaleBand(); }, 2.5, 0x44);
     }},
    {"AxisCmdSetSubscaleInterval",
     [](const char* n) {
         ExpectSetter<AxisCmdSetSubscaleInterval>(
             n, [](const Axis& a) { return a.GetSubscaleBand(); }, 0.5, 0x4);
     }},
    {"AxisCmdSetTitleVisible",
     [](const char* n) {
         ExpectSetter<AxisCmdSetTitleVisible>(
             n, [](const Axis& a) { return VisibleBit(*a.GetAxisTitle()); }, 1, 0x40);
     }},
    {"AxisCmdSetUnitVisible",
     [](const char* n) {
         ExpectSetter<AxisCmdSetUnitVisible>(
             n, [](const Axis& a) { return VisibleBit(*a.GetUnit()); }, 0, 0x40);
     }},
    {"AxisCmdSetTitleText",
     [](const char* n) {
         ExpectSetter<AxisCmdSetTitleText>(
             n, [](const Axis& a) { return a.GetAxisTitle()->GetText(); },
             QStringLiteral("温度"), 0x4);
     }},
    // The unit shows its text in brackets; the value is the text without them.
    {"AxisCmdSetUnitText",
     [](const char* n) {
         // The unit is set to "[mm]" first, so the value "m" is a change. The getter then sees it
         // shown as "[m]".
         const auto axis = NewAxis();
         axis->GetUnit()->SetText(QStringLiteral("[mm]"));
         ExpectSetter<AxisCmdSetUnitText>(
             n, axis, [](const Axis& a) { return a.GetUnit()->GetText(); }, QStringLiteral("m"),
             QStringLiteral("[m]"), 0x4);
     }},
    {"AxisCmdSetTitleFontName",
     [](const char* n) {
         ExpectSetter<AxisCmdSetTitleFontName>(
             n, [](const Axis& a) { return Title(a).GetLogFont().lfFaceName; },
             QStringLiteral("Meiryo UI"), 0x4);
     }},
    {"AxisCmdSetTitleFontStyle",
     [](const char* n) {
         // Style 3 means bold and italic, so the font must read weight 700 and italic 1.
         ExpectSetter<AxisCmdSetTitleFontStyle>(
             n, NewAxis(),
             [](const Axis& a) {
                 return std::pair(Title(a).GetLogFont().lfWeight, Title(a).GetLogFont().lfItalic);
             },
             3, std::pair<LONG, BYTE>(700, 1), 0x4);
     }},
    {"AxisCmdSetTitleFontSize",
     [](const char* n) {
         // Size 24 is stored as the negative height -24.
         ExpectSetter<AxisCmdSetTitleFontSize>(
             n, NewAxis(), [](const Axis& a) { return Title(a).GetLogFont().lfHeight; }, 24,
             LONG(-24), 0x4);
     }},
    {"AxisCmdSetTitleFontColor",
     [](const char* n) {
         ExpectSetter<AxisCmdSetTitleFontColor>(
             n, [](const Axis& a) { return Title(a).GetTextColor(); }, COLORREF(0x0000FF), 0x2);
     }},
    {"AxisCmdSetLabelFontName",
     [](const char* n) {
         ExpectSetter<AxisCmdSetLabelFontName>(
             n, [](const Axis& a) { return Label(a).GetLogFont().lfFaceName; },
             QStringLiteral("Meiryo UI"), 0x4);
     }},
    {"AxisCmdSetLabelFontStyle",
     [](const char* n) {
         // Style 1 means italic only, so the weight reads 400.
         ExpectSetter<AxisCmdSetLabelFontStyle>(
             n, NewAxis(),
             [](const Axis& a) {
                 return std::pair(Label(a).GetLogFont().lfWeight, Label(a).GetLogFont().lfItalic);
             },
             1, std::pair<LONG, BYTE>(400, 1), 0x4);
     }},
    {"AxisCmdSetLabelFontSize",
     [](const char* n) {
         ExpectSetter<AxisCmdSetLabelFontSize>(
             n, NewAxis(), [](const Axis& a) { return Label(a).GetLogFont().lfHeight; }, 9,
             LONG(-9), 0x4);
     }},
    {"AxisCmdSetLabelFontColor",
     [](const char* n) {
         ExpectSetter<AxisCmdSetLabelFontColor>(
             n, [](const Axis& a) { return Label(a).GetTextColor(); }, COLORREF(0x123456), 0x2);
     }},
    {"AxisCmdSetUnitFontName",
     [](const char* n) {
         ExpectSetter<AxisCmdSetUnitFontName>(
             n, [](const Axis& a) { return Unit(a).GetLogFont().lfFaceName; },
             QStringLiteral("Noto Sans"), 0x4);
     }},
    {"AxisCmdSetUnitFontStyle",
     [](const char* n) {
         // Style 2 means bold only: weight 700, not italic.
         ExpectSetter<AxisCmdSetUnitFontStyle>(
             n, NewAxis(),
             [](const Axis& a) {
                 return std::pair(Unit(a).GetLogFont().lfWeight, Unit(a).GetLogFont().lfItalic);
             },
             2, std::pair<LONG, BYTE>(700, 0), 0x4);
     }},
    {"AxisCmdSetUnitFontSize",
     [](const char* n) {
         ExpectSetter<AxisCmdSetUnitFontSize>(
             n, NewAxis(), [](const Axis& a) { return Unit(a).GetLogFont().lfHeight; }, 30,
             LONG(-30), 0x4);
     }},
    {"AxisCmdSetUnitFontColor",
     [](const char* n) {
         ExpectSetter<AxisCmdSetUnitFontColor>(
             n, [](const Axis& a) { return Unit(a).GetTextColor(); }, COLORREF(0x00FF00), 0x2);
     }},
};

// An empty fixture: the parameter alone carries each row's test.
class AxisSetterCmd : public testing::TestWithParam<SetterRow> {};

TEST_P(AxisSetterCmd, DoUndoRedoAndTheEffectiveFlag)
{
    // The row's own name goes in, so the command's name is checked against it.
    GetParam().check(GetParam().name);
}

// The generator names each test after its row. The names are made only of letters, which gtest
// requires.
INSTANTIATE_TEST_SUITE_P(Setters, AxisSetterCmd, testing::ValuesIn(kSetters),
                         [](const testing::TestParamInfo<SetterRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(AxisSetterCmdCases, VisibilityNotifiesOnEveryWrite)
{
    // Undo of a command whose value was already held still notifies (the history never records
    // such a command, but a composite may undo it).
    const auto axis = NewAxis();
    RecordingObserver heard;
    axis->Attach(&heard);
    // A new axis shows its cursor, so this command's Do changes nothing and sends nothing.
    const auto cursorShown = std::make_shared<AxisCmdSetAxisCursorVisible>(axis, 1);
    cursorShown->Do();
    EXPECT_TRUE(heard.flags.empty());
    // Undo still notifies once with 0x40, and the cursor stays visible.
    cursorShown->UndoOnce();
    EXPECT_EQ(heard.flags, (std::vector<std::uint32_t>{0x40}));
    EXPECT_TRUE(axis->GetAxisCursor()->IsVisible());

    // The cursor sends 0x40 as itself without taking the bit; the title takes it.
    axis->GetAxisCursor()->SetFlags(1);
    // With the cursor's flags at 1, hiding it leaves them at 0, with no 0x40 kept.
    std::make_shared<AxisCmdSetAxisCursorVisible>(axis, 0)->Do();
    EXPECT_EQ(axis->GetAxisCursor()->GetFlags(), 0u);
    axis->GetAxisTitle()->SetFlags(0);
    std::make_shared<AxisCmdSetTitleVisible>(axis, 1)->Do();
    // The title ends at 0x41: the visible bit plus the 0x40 bit it keeps.
    EXPECT_EQ(axis->GetAxisTitle()->GetFlags(), 0x41u);
    axis->Detach(&heard);
}

TEST(AxisSetterCmdCases, DecimalPlacesOfATimeAxisChangeNothing)
{
    // A time axis given a date-time label format has no decimal places to set.
    const auto axis = std::make_shared<Axis>(Axis::TypeTimeX);
    const auto format = std::make_shared<LabelFormatDateTime>();
    axis->SetLabelFormat(format);
    RecordingObserver heard;
    axis->Attach(&heard);
    const auto command = std::make_shared<AxisCmdSetDecimalPlaces>(axis, 4);
    // Do and undo must both leave the axis silent and keep the very same format object.
    command->Do();
    EXPECT_FALSE(command->IsEffective());
    command->UndoOnce();
    EXPECT_TRUE(heard.flags.empty());
    EXPECT_EQ(axis->GetLabelFormat(), format);
    axis->Detach(&heard);
}

// Weight 600 is not read as bold, so the old style is 0. Writing italic (1) rewrites the weight as
// 400, not 600.
TEST(AxisSetterCmdCases, OnlyWeight700IsBold)
{
    const auto axis = NewAxis();
    LOGFONTW font = Title(*axis).GetLogFont();
    font.lfWeight = 600;
    Title(*axis).SetLogFont(font);
    const auto italic = std::make_shared<AxisCmdSetTitleFontStyle>(axis, 1);
    italic->Do();
    EXPECT_TRUE(italic->IsEffective());
    EXPECT_EQ(italic->GetOldValue(), 0);
    EXPECT_EQ(Title(*axis).GetLogFont().lfWeight, 400);
    EXPECT_EQ(Title(*axis).GetLogFont().lfItalic, 1);
}

TEST(AxisSetterCmdCases, LongFontNamesKeep31Characters)
{
    const auto axis = NewAxis();
    // The face field of a LOGFONTW holds 31 characters plus the terminator, so a 40-character name
    // keeps its first 31.
    const QString name(40, u'x');
    std::make_shared<AxisCmdSetTitleFontName>(axis, name)->Do();
    EXPECT_EQ(Title(*axis).GetFontName(), QString(31, u'x'));

    // The full name never equals the stored face: effective again, but nothing changes.
    RecordingObserver heard;
    axis->Attach(&heard);
    // The 40-character name never compares equal to the 31 stored, so the command counts as
    // effective. Writing it truncates to the same face, and nothing is sent.
    const auto again = std::make_shared<AxisCmdSetTitleFontName>(axis, name);
    again->Do();
    EXPECT_TRUE(again->IsEffective());
    EXPECT_TRUE(heard.flags.empty());
    EXPECT_EQ(Title(*axis).GetFontName(), QString(31, u'x'));
    axis->Detach(&heard);
}

TEST(AxisSetterCmdCases, UnitTextIsWrittenInBrackets)
{
    // Unit text before, value written, shown after Do, shown after undo.
    const struct {
        const char* before;
        const char* value;
        const char* done;
        const char* undone;
    } cases[] = {
        {"[mm]", "m", "[m]", "[mm]"},
        {"mm", "m", "[m]", "[mm]"},
        {"[[°C]]", "K", "[K]", "[°C]"},
        {"", "V", "[V]", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const auto axis = NewAxis();
        axis->GetUnit()->SetText(QString::fromUtf8(c.before));
        const auto command = std::make_shared<AxisCmdSetUnitText>(axis, QString::fromUtf8(c.value));
        command->Do();
        EXPECT_EQ(axis->GetUnit()->GetText(), QString::fromUtf8(c.done));
        command->UndoOnce();
        EXPECT_EQ(axis->GetUnit()->GetText(), QString::fromUtf8(c.undone));
    }

    // A bracketed unit equal to the value is not effective; the comparison is case-sensitive.
    const auto axis = NewAxis();
    axis->GetUnit()->SetText(QStringLiteral("[mm]"));
    // "mm" equals "[mm]" once the brackets are stripped, so there is no change. "MM" differs only
    // in case and still counts as one.
    const auto same = std::make_shared<AxisCmdSetUnitText>(axis, QStringLiteral("mm"));
    same->Do();
    EXPECT_FALSE(same->IsEffective());
    const auto upper = std::make_shared<AxisCmdSetUnitText>(axis, QStringLiteral("MM"));
    upper->Do();
    EXPECT_TRUE(upper->IsEffective());
    EXPECT_EQ(axis->GetUnit()->GetText(), QStringLiteral("[MM]"));
}

// The state that the range commands change.
struct Ranges {
    double rangeMin, rangeMax, displayMin, displayMax;
    bool operator==(const Ranges&) const = default;
};

// Lets gtest print both ranges of a failing comparison.
std::ostream& operator<<(std::ostream& os, const Ranges& r)
{
    return os << "range " << r.rangeMin << ".." << r.rangeMax << " display " << r.displayMin
              << ".." << r.displayMax;
}

// Range and display are both read from the scroll bar.
Ranges RangesOf(const Axis& axis)
{
    const auto bar = axis.GetScrollBar();
    return {bar->GetRangeMin(), bar->GetRangeMax(), bar->GetDisplayMin(), bar->GetDisplayMax()};
}

// done is the state after Do from the fixture's start. makeSame builds a command that must change
// nothing.
struct RangeRow {
    const char* name;
    std::function<std::shared_ptr<Cmd>(const std::shared_ptr<Axis>&)> make;
    Ranges done;
    // A command that finds nothing to change (it may first arrange the axis for that).
    std::function<std::shared_ptr<Cmd>(const std::shared_ptr<Axis>&)> makeSame;
};

std::ostream& operator<<(std::ostream& os, const RangeRow& row)
{
    return os << row.name;
}

// Every row starts from range -50 .. 100 showing 0 .. 50.
const RangeRow kRanges[] = {
    {"AxisCmdSetAxisRange",
     [](const auto& axis) { return std::make_shared<AxisCmdSetAxisRange>(axis, 10.0, 20.0); },
     {10, 20, 10, 20},
     [](const auto& axis) {
         // The display is first widened to the whole range, so setting the same range -50..100
         // leaves all four values as they are.
         axis->SetDisplayRange(-50, 100);
         return std::make_shared<AxisCmdSetAxisRange>(axis, -50.0, 100.0);
     }},
    {"AxisCmdSetDisplayRange",
     [](const auto& axis) { return std::make_shared<AxisCmdSetDisplayRange>(axis, -20.0, 60.0); },
     {-50, 100, -20, 60},
     [](const auto& axis) { return std::make_shared<AxisCmdSetDisplayRange>(axis, 0.0, 50.0); }},
    {"AxisCmdFit", [](const auto& axis) { return std::make_shared<AxisCmdFit>(axis); },
     {-50, 100, -50, 100},
     [](const auto& axis) {
         // With the display already equal to the range, Fit has nothing to widen.
         axis->SetDisplayRange(-50, 100);
         return std::make_shared<AxisCmdFit>(axis);
     }},
};

// A new axis has range -50..100. The constructor body runs after axis is built, so start holds
// once the display is set to 0..50.
class AxisRangeCmd : public testing::TestWithParam<RangeRow> {
protected:
    AxisRangeCmd() { axis->SetDisplayRange(0, 50); }

    const std::shared_ptr<Axis> axis = NewAxis();
    const Ranges start{-50, 100, 0, 50};
};

TEST_P(AxisRangeCmd, DoUndoRedoAndTheEffectiveFlag)
{
    const RangeRow& row = GetParam();
    ASSERT_EQ(RangesOf(*axis), start);
    const auto command = row.make(axis);
    EXPECT_EQ(command->GetName(), QString::fromLatin1(row.name));
    command->Do();
    EXPECT_TRUE(command->IsEffective());
    EXPECT_EQ(RangesOf(*axis), row.done);
    command->UndoOnce();
    EXPECT_EQ(RangesOf(*axis), start);
    command->Do();
    EXPECT_EQ(RangesOf(*axis), row.done);
    // The second undo brings back start before makeSame arranges the axis for its own check.
    command->UndoOnce();

    const auto same = row.makeSame(axis);
    // before is read after makeSame's arranging, and the observer is attached only after it. Only
    // the no-change Do itself is checked.
    const Ranges before = RangesOf(*axis);
    RecordingObserver heard;
    axis->Attach(&heard);
    same->Do();
    EXPECT_FALSE(same->IsEffective());
    EXPECT_EQ(RangesOf(*axis), before);
    EXPECT_TRUE(heard.flags.empty());
    axis->Detach(&heard);
}

INSTANTIATE_TEST_SUITE_P(Ranges, AxisRangeCmd, testing::ValuesIn(kRanges),
                         [](const testing::TestParamInfo<RangeRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(AxisRangeCmdCases, ReversedRangePutsTheCursorsInArgumentOrder)
{
    const auto axis = NewAxis();
    // The arguments come high then low. The range and display are stored sorted, while the cursors
    // take the arguments in the order given.
    const auto command = std::make_shared<AxisCmdSetAxisRange>(axis, 100.0, -50.0);
    command->Do();
    EXPECT_TRUE(command->IsEffective());
    EXPECT_EQ(RangesOf(*axis), (Ranges{-50, 100, -50, 100}));
    EXPECT_EQ(axis->GetAxisCursor()->GetCursor1(), 100.0);
    EXPECT_EQ(axis->GetAxisCursor()->GetCursor2(), -50.0);
}

// The cursors are a part of the document: the undo gives them back with the ranges, the redo
// puts them at the new range's ends again.
TEST(AxisRangeCmdCases, UndoGivesBackTheCursors)
{
    // The range is set before the cursors so the cursor values -7 and 5 fall inside it.
    const auto axis = NewAxis();
    axis->SetRange(-50, 100);  // the cursors' range too
    axis->SetDisplayRange(0, 50);
    axis->GetAxisCursor()->SetCursor1(5);
    axis->GetAxisCursor()->SetCursor2(-7);
    const auto command = std::make_shared<AxisCmdSetAxisRange>(axis, 1.0, 2.0);
    // The second round shows that redo after undo places and restores the cursors the same way.
    for (int round = 0; round < 2; ++round) {
        command->Do();
        EXPECT_EQ(RangesOf(*axis), (Ranges{1, 2, 1, 2}));
        EXPECT_EQ(axis->GetAxisCursor()->GetCursor1(), 1.0);
        EXPECT_EQ(axis->GetAxisCursor()->GetCursor2(), 2.0);
        command->UndoOnce();
        EXPECT_EQ(RangesOf(*axis), (Ranges{-50, 100, 0, 50}));
        EXPECT_EQ(axis->GetAxisCursor()->GetCursor1(), 5.0);
        EXPECT_EQ(axis->GetAxisCursor()->GetCursor2(), -7.0);
    }
}

TEST(AxisRangeCmdCases, FitShowsTheRangeAsItIsWhenExecuted)
{
    const auto axis = NewAxis();
    axis->SetDisplayRange(0, 50);
    const auto fit = std::make_shared<AxisCmdFit>(axis);
    fit->Do();
    fit->UndoOnce();
    axis->SetRange(0, 10);
    axis->SetDisplayRange(2, 3);
    fit->Do();
    EXPECT_EQ(RangesOf(*axis), (Ranges{0, 10, 0, 10}));
    // Undo here does not go back to the 2..3 set just before this Do; the display expected is the
    // whole 0..10.
    fit->UndoOnce();
    EXPECT_EQ(RangesOf(*axis), (Ranges{0, 10, 0, 10})) << "the old display lies outside";
}

} // namespace

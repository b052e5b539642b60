/*
 * Exercises the graph axis with gtest: the defaults of each axis type, the observer links between
 * the axis and its parts, range clamping, length and scale, type changes, label setters, layout
 * geometry, hit testing, memento round trips and painting into Qt images. Most tests build an
 * Axis, sometimes under a CallRecorder parent that records the flags the axis passes upward. They
 * act on the axis, then inspect its parts. Layout and painting tests first install a fixed text
 * measurer, so label sizes, and with them the strip positions, repeat exactly. Picture tests paint
 * onto a flat background and count the pixels that changed inside chosen rectangles.
 */
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisDrawer.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/LabelFormatDateTime.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/LabelGenerateAutoTime2.h"
#include "core/graph/LabelGenerateAutoValue.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/AxisMemento.h"
#include "core/graph/edit/AxisTypeMemento.h"
#include "tests/core/graph/GlyphTestSupport.h"
#include "tests/core/graph/MementoFixture.h"
#include "platform/draw/CDC.h"
#include "platform/draw/TextMeasurer.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>

namespace {

using vngGraph::Axis;
using vngGraph::AxisType;
using vngGraphTest::CallRecorder;
using mementoFixture::SeriousErrorMessage;

// Scroll-bar flag bit that every new axis' bar is expected to carry. It is checked through Has, so
// other bits may be set too.
constexpr std::uint32_t kAutoHide = 0x10;

// True only when every requested bit is set. Asking for zero bits always answers true.
bool Has(const vngGraph::Glyph& glyph, std::uint32_t bits)
{
    return (glyph.GetFlags() & bits) == bits;
}

// Requires the axis to be the front entry of the part's observer list, not merely present in it.
// An empty list answers false before front() is touched.
bool ObservesFirst(const vngGraph::Subject& part, const Axis& axis)
{
    const auto& observers = part.GetObservers();
    return !observers.empty() && observers.front() == &axis;
}

TEST(Axis, NewAxisOfEachType)
{
    // Types 1 and 2 give orientation 1, and types 4 and 8 give orientation 0. The cursor and the
    // scroll bar must agree on it.
    const struct {
        AxisType type;
        int orientation;
    } cases[] = {{1, 1}, {2, 1}, {4, 0}, {8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        const Axis axis(c.type);
        EXPECT_EQ(axis.GetType(), c.type);
        EXPECT_FALSE(axis.GetAxisTitle()->IsVisible());
        const auto& bar = *axis.GetScrollBar();
        EXPECT_EQ(bar.GetOrientation(), c.orientation);
        EXPECT_EQ(axis.GetAxisCursor()->GetOrientation(), c.orientation);
        EXPECT_EQ(bar.GetViewMode(), 2);
        EXPECT_FALSE(bar.IsVisible());
        EXPECT_TRUE(Has(bar, kAutoHide));
        // A fresh axis has the whole range -50 .. 100, shown whole.
        EXPECT_EQ(bar.GetRangeMin(), -50.0);
        EXPECT_EQ(bar.GetRangeMax(), 100.0);
        EXPECT_EQ(bar.GetDisplayMin(), -50.0);
        EXPECT_EQ(bar.GetDisplayMax(), 100.0);
        EXPECT_TRUE(std::dynamic_pointer_cast<vngGraph::LabelGenerateAutoValue>(
            axis.GetLabelGenerate()));
        ASSERT_TRUE(axis.GetLabelFormatValue());
        EXPECT_EQ(axis.GetLabelFormatValue()->GetDecimalPlaces(), 1);
        EXPECT_EQ(axis.GetLabelDrawStr()->GetTextColor(), 0xFFFFFFu);
        EXPECT_EQ(axis.GetAutoRange(), 1);
        // The default length of 33 is the divisor in the span / 33 scale checks further down.
        EXPECT_EQ(axis.GetLength(), 33);
        EXPECT_EQ(axis.GetTitleGap(), 5);
        EXPECT_EQ(axis.GetMinimumSpan(), 1e-9);
        EXPECT_EQ(axis.GetScaleBand(), 0.0);
        EXPECT_EQ(axis.GetSubscaleBand(), 0.0);
        // Every part reports to the axis first.
        EXPECT_TRUE(ObservesFirst(*axis.GetAxisTitle(), axis));
        EXPECT_TRUE(ObservesFirst(*axis.GetAxisCursor(), axis));
        EXPECT_TRUE(ObservesFirst(bar, axis));
        EXPECT_TRUE(ObservesFirst(*axis.GetUnit(), axis));
        EXPECT_TRUE(ObservesFirst(*axis.GetLabelGenerate(), axis));
        EXPECT_TRUE(ObservesFirst(*axis.GetLabelFormat(), axis));
        EXPECT_TRUE(ObservesFirst(*axis.GetLabelDrawStr(), axis));
        EXPECT_TRUE(ObservesFirst(*axis.GetAxisDrawer(), axis));
    }
}

// The shared pointers keep the parts alive after the axis is destroyed. Empty observer lists show
// that the axis detaches itself from each part as it goes.
TEST(Axis, PartsForgetTheAxisWhenItGoes)
{
    std::shared_ptr<vngGraph::ScrollBar> bar;
    std::shared_ptr<vngGraph::LabelFormat> format;
    {
        const Axis axis(Axis::TypeLeftY);
        bar = axis.GetScrollBar();
        format = axis.GetLabelFormat();
    }
    EXPECT_TRUE(bar->GetObservers().empty());
    EXPECT_TRUE(format->GetObservers().empty());
    // A part kept by a command can still change without reaching the axis.
    bar->Invalidate(0x44);
}

// The factory's Y1, Y2 and time axes map to the left, right and time types. Only the time axis
// gets the time generator and the date-time format.
TEST(Axis, GraphFactoryAxes)
{
    vngGraph::GraphFactory factory;
    const auto left = factory.CreateAxisY1();
    const auto right = factory.CreateAxisY2();
    const auto time = factory.CreateAxisTime();
    EXPECT_EQ(left->GetType(), Axis::TypeLeftY);
    EXPECT_EQ(right->GetType(), Axis::TypeRightY);
    EXPECT_EQ(time->GetType(), Axis::TypeTimeX);
    for (const auto& axis : {left, right}) {
        EXPECT_EQ(axis->GetParent(), nullptr);
        EXPECT_TRUE(std::dynamic_pointer_cast<vngGraph::LabelGenerateAutoValue>(
            axis->GetLabelGenerate()));
        EXPECT_TRUE(axis->GetLabelFormatValue());
    }
    EXPECT_TRUE(
        std::dynamic_pointer_cast<vngGraph::LabelGenerateAutoTime2>(time->GetLabelGenerate()));
    EXPECT_TRUE(std::dynamic_pointer_cast<vngGraph::LabelFormatDateTime>(time->GetLabelFormat()));
    EXPECT_TRUE(ObservesFirst(*time->GetLabelGenerate(), *time));
    // 2023-11-14 22:13:20 UTC labels as a date and a time, not as a number of seconds.
    const QString label = time->GetLabelFormat()->Format(1700000000.0);
    EXPECT_TRUE(label.startsWith(QStringLiteral("2023-"))) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QStringLiteral("\n22:13:20"))) << label.toStdString();
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Whole range 0 .. 10, shown whole before each case.
TEST(Axis, DisplayRangeIsClampedIntoTheRange)
{
    const struct {
        const char* name;
        double lo, hi;
        double wantLo, wantHi;
    } cases[] = {
        {"inside", 2.0, 3.0, 2.0, 3.0},
        {"at the top end", 9.5, 10.0, 9.5, 10.0},
        {"equal ends: the minimum span from the present minimum", 5.0, 5.0, 0.0, 1e-9},
        {"reversed: the minimum span from the present minimum", 8.0, 3.0, 0.0, 1e-9},
        {"beyond both ends", -3.0, 20.0, 0.0, 10.0},
        {"infinite ends", -kInf, kInf, 0.0, 10.0},
        {"above the range", 12.0, 15.0, 10.0 - 1e-9, 10.0},
        {"below the range", -5.0, -2.0, 0.0, 1e-9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Axis axis(Axis::TypeLeftY);
        axis.SetRange(0.0, 10.0);
        axis.SetDisplayRange(c.lo, c.hi);
        const auto& bar = *axis.GetScrollBar();
        EXPECT_EQ(bar.GetDisplayMin(), c.wantLo);
        EXPECT_EQ(bar.GetDisplayMax(), c.wantHi);
        EXPECT_EQ(axis.GetAxisCursor()->GetDisplayMin(), c.wantLo);
        EXPECT_EQ(axis.GetAxisCursor()->GetDisplayMax(), c.wantHi);
        EXPECT_EQ(bar.GetRangeMin(), 0.0);
        EXPECT_EQ(bar.GetRangeMax(), 10.0);
        EXPECT_DOUBLE_EQ(axis.GetScale(), (c.wantHi - c.wantLo) / 33);
    }
}

// The "present minimum" is the one already displayed. After 4 .. 6, the degenerate request 7 .. 7
// yields 4 .. 4 + 1e-9, and the requested 7 is ignored.
TEST(Axis, DisplayRangeKeepsTheMinimumSpanFromThePresentMinimum)
{
    Axis axis(Axis::TypeTimeX);
    axis.SetRange(0.0, 10.0);
    axis.SetDisplayRange(4.0, 6.0);
    axis.SetDisplayRange(7.0, 7.0);
    EXPECT_EQ(axis.GetScrollBar()->GetDisplayMin(), 4.0);
    EXPECT_EQ(axis.GetScrollBar()->GetDisplayMax(), 4.0 + 1e-9);
}

// SetRange swaps reversed ends to give 0 .. 10 and shows the whole new range. It puts cursor 1 at
// the top end and cursor 2 at the bottom end.
TEST(Axis, SetRangeOrdersTheEndsAndPlacesTheCursors)
{
    Axis axis(Axis::TypeLeftY);
    axis.SetRange(10.0, 0.0);
    const auto& bar = *axis.GetScrollBar();
    const auto& cursor = *axis.GetAxisCursor();
    EXPECT_EQ(bar.GetRangeMin(), 0.0);
    EXPECT_EQ(bar.GetRangeMax(), 10.0);
    EXPECT_EQ(bar.GetDisplayMin(), 0.0);
    EXPECT_EQ(bar.GetDisplayMax(), 10.0);
    EXPECT_EQ(cursor.GetRangeMin(), 0.0);
    EXPECT_EQ(cursor.GetRangeMax(), 10.0);
    EXPECT_EQ(cursor.GetDisplayMin(), 0.0);
    EXPECT_EQ(cursor.GetDisplayMax(), 10.0);
    EXPECT_EQ(cursor.GetCursor1(), 10.0);
    EXPECT_EQ(cursor.GetCursor2(), 0.0);
    EXPECT_DOUBLE_EQ(axis.GetScale(), 10.0 / 33);
}

// Changing the bar directly only reaches the cursor once the bar invalidates, because the axis
// observes the bar and copies its display range on.
TEST(Axis, ScrollBarChangesReachTheCursor)
{
    Axis axis(Axis::TypeLeftY);
    axis.SetRange(0.0, 100.0);
    auto& bar = *axis.GetScrollBar();
    bar.SetDisplayRange(20.0, 40.0);
    bar.Invalidate(0x44);
    EXPECT_EQ(axis.GetAxisCursor()->GetDisplayMin(), 20.0);
    EXPECT_EQ(axis.GetAxisCursor()->GetDisplayMax(), 40.0);
}

// A span of 600 over a length of 300 gives a scale of 2.0. The change sends exactly one
// notification to the parent.
TEST(Axis, LengthAndScale)
{
    CallRecorder parent;
    Axis axis(Axis::TypeTimeX, &parent);
    axis.SetRange(0.0, 600.0);
    parent.calls.clear();
    axis.SetLength(300);
    EXPECT_EQ(axis.GetLength(), 300);
    EXPECT_DOUBLE_EQ(axis.GetScale(), 2.0);
    ASSERT_EQ(parent.calls.size(), 1u);
    EXPECT_EQ(parent.calls[0].second, 0x44u);
    // The same length again, zero or a negative length are each ignored: the length stays 300 and
    // nothing is sent to the parent.
    for (int ignored : {300, 0, -5}) {
        SCOPED_TRACE(ignored);
        parent.calls.clear();
        axis.SetLength(ignored);
        EXPECT_EQ(axis.GetLength(), 300);
        EXPECT_TRUE(parent.calls.empty());
    }
}

// SetType and SetKind are one operation: orientation of cursor and scroll bar, zero margins for
// every type, a layout request.
TEST(Axis, SetTypeTurnsThePartsAndClearsTheMargins)
{
    // These include types beyond the four named ones (0x10, 0x20, 0). Each must still set the
    // cursor and bar orientation as listed.
    const struct {
        AxisType type;
        int orientation;
    } cases[] = {{2, 1}, {4, 0}, {8, 0}, {0x10, 0}, {0x20, 1}, {0, 1}};
    for (const bool kind : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << int(c.type) << (kind ? " SetKind" : " SetType"));
            CallRecorder parent;
            Axis axis(Axis::TypeLeftY, &parent);
            // The qualified call reaches the Margin base's Set, giving nonzero margins that the
            // type change must clear.
            axis.Margin::Set(1, 2, 3, 4);
            parent.calls.clear();
            kind ? axis.SetKind(c.type) : axis.SetType(c.type);
            EXPECT_EQ(axis.GetType(), c.type);
            EXPECT_EQ(axis.GetMargin(), (RECT{0, 0, 0, 0}));
            EXPECT_EQ(axis.GetAxisCursor()->GetOrientation(), c.orientation);
            EXPECT_EQ(axis.GetScrollBar()->GetOrientation(), c.orientation);
            EXPECT_TRUE(Has(axis, Axis::FlagLayout));
            EXPECT_FALSE(parent.calls.empty());
        }
    }
    // Setting the type the axis already has does nothing: margins stay and no notification goes
    // out.
    CallRecorder parent;
    Axis axis(Axis::TypeRightY, &parent);
    axis.Margin::Set(1, 2, 3, 4);
    parent.calls.clear();
    axis.SetType(Axis::TypeRightY);
    EXPECT_TRUE(parent.calls.empty());
    EXPECT_EQ(axis.GetMargin(), (RECT{1, 2, 3, 4}));
}

TEST(Axis, LabelGeneratorAndFormatSetters)
{
    CallRecorder parent;
    Axis axis(Axis::TypeLeftY, &parent);
    // A null generator or format raises a serious error, captured as its message. The axis keeps
    // its previous object, as the checks below confirm.
    EXPECT_EQ(SeriousErrorMessage([&] { axis.SetLabelGenerate(nullptr); }),
              "serious error:Axis(437)");
    EXPECT_EQ(SeriousErrorMessage([&] { axis.SetLabelFormat(nullptr); }),
              "serious error:Axis(460)");
    EXPECT_TRUE(axis.GetLabelGenerate());
    EXPECT_TRUE(axis.GetLabelFormat());

    parent.calls.clear();
    // Handing back the object already held sends no notification.
    axis.SetLabelFormat(axis.GetLabelFormat());
    axis.SetLabelGenerate(axis.GetLabelGenerate());
    EXPECT_TRUE(parent.calls.empty());

    const auto oldFormat = axis.GetLabelFormat();
    const auto newFormat = std::make_shared<vngGraph::LabelFormatDateTime>();
    // Swapping the format detaches the old one, puts the axis first among the new one's observers
    // and requests one layout. GetLabelFormatValue then answers null, because the format is no
    // longer the value kind.
    axis.SetLabelFormat(newFormat);
    EXPECT_EQ(axis.GetLabelFormat(), newFormat);
    EXPECT_TRUE(oldFormat->GetObservers().empty());
    EXPECT_TRUE(ObservesFirst(*newFormat, axis));
    ASSERT_EQ(parent.calls.size(), 1u);
    EXPECT_EQ(parent.calls[0].second, Axis::FlagLayout);
    EXPECT_FALSE(axis.GetLabelFormatValue());

    const auto oldGenerator = axis.GetLabelGenerate();
    const auto newGenerator = std::make_shared<vngGraph::LabelGenerateAutoTime2>();
    axis.SetLabelGenerate(newGenerator);
    EXPECT_EQ(axis.GetLabelGenerate(), newGenerator);
    EXPECT_TRUE(oldGenerator->GetObservers().empty());
    EXPECT_TRUE(ObservesFirst(*newGenerator, axis));
}

TEST(Axis, SettersOfTheBandsAndTheAutomaticRange)
{
    CallRecorder parent;
    Axis axis(Axis::TypeLeftY, &parent);
    // Captureless lambdas convert to plain function pointers. Each case is applied twice: the
    // first call must send exactly the listed flags, and the repeat must send nothing.
    const struct {
        const char* name;
        void (*set)(Axis&);
        std::uint32_t flags;
    } cases[] = {
        {"scale band", [](Axis& a) { a.SetScaleBand(5.0); }, 0x44},
        {"subscale band", [](Axis& a) { a.SetSubscaleBand(1.0); }, 0x4},
        {"automatic range", [](Axis& a) { a.SetAutoRange(0); }, 0x4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        parent.calls.clear();
        c.set(axis);
        ASSERT_EQ(parent.calls.size(), 1u);
        EXPECT_EQ(parent.calls[0].second, c.flags);
        parent.calls.clear();
        c.set(axis);
        EXPECT_TRUE(parent.calls.empty());
    }
    EXPECT_EQ(axis.GetScaleBand(), 5.0);
    EXPECT_EQ(axis.GetSubscaleBand(), 1.0);
    EXPECT_EQ(axis.GetAutoRange(), 0);
}

// A laid-out left Y axis with both strips shown: the scroll bar at x 1 .. 17, the cursor strip at
// x 17 .. 33 (or over the scroll bar when the bar hides itself automatically).
class AxisHitTest : public testing::Test {
protected:
    // The fixture uses length 200 with the cursor strip made visible, and view mode 1 so both
    // strips are shown.
    AxisHitTest()
    {
        axis.SetLength(200);
        axis.GetAxisCursor()->SetFlags(axis.GetAxisCursor()->GetFlags() | Axis::FlagVisible);
        axis.GetScrollBar()->SetViewMode(1);
        Layout();
    }
    // Lays the axis out, then drops FlagLayout, so later steps start with no pending layout
    // request.
    void Layout()
    {
        axis.Layout(0);
        axis.SetFlags(axis.GetFlags() & ~Axis::FlagLayout);
    }

    // Fixed 8 x 12 glyph metrics keep the label width constant, so the strip x positions hold.
    ScopedTextMeasurer metrics{std::make_shared<FixedTextMeasurer>(8, 12)};
    Axis axis{Axis::TypeLeftY};
};

TEST_F(AxisHitTest, Parts)
{
    // y grows downward and the left Y axis runs up from its origin, so length 200 covers y 0 down
    // to -199. The part codes are 2 for the bar, 1 for the cursor strip, 3 for the labels and 0
    // for nothing.
    const struct {
        const char* name;
        POINT point;
        int part;
    } cases[] = {
        {"scroll bar", {5, -10}, 2},
        {"scroll bar's top", {1, -199}, 2},
        {"cursor strip", {20, -10}, 1},
        {"labels", {-10, -10}, 3},
        {"below the axis", {5, 1}, 0},
        {"right of the strips", {40, -10}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(axis.HitTestPart(c.point), c.part);
    }
}

TEST_F(AxisHitTest, ScrollBarWinsOverTheCursorStrip)
{
    // Automatic view mode with the bar shown: it lies over the cursor strip.
    axis.GetScrollBar()->SetViewMode(2);
    axis.GetScrollBar()->SetFlags(axis.GetScrollBar()->GetFlags() | Axis::FlagVisible);
    Layout();
    EXPECT_EQ(axis.GetAxisCursor()->GetOriginX(), 1);
    EXPECT_EQ(axis.HitTestPart(POINT{5, -10}), 2);

    // No new layout runs here. Hit testing reads the visibility flags live, so hiding the bar
    // exposes the cursor strip, and hiding that exposes the labels.
    axis.GetScrollBar()->SetFlags(axis.GetScrollBar()->GetFlags() & ~Axis::FlagVisible);
    EXPECT_EQ(axis.HitTestPart(POINT{5, -10}), 1);
    axis.GetAxisCursor()->SetFlags(axis.GetAxisCursor()->GetFlags() & ~Axis::FlagVisible);
    EXPECT_EQ(axis.HitTestPart(POINT{5, -10}), 3);
}

TEST(Axis, HiddenAxisHasNoArea)
{
    Axis axis(Axis::TypeLeftY);
    axis.Layout(0);
    // A shown axis lays out to a non-empty area. Once FlagVisible is cleared, the same call leaves
    // an all-zero area.
    EXPECT_FALSE(IsRectEmpty(axis.GetArea()));
    axis.SetFlags(axis.GetFlags() & ~Axis::FlagVisible);
    axis.Layout(0);
    EXPECT_EQ(axis.GetArea(), (RECT{0, 0, 0, 0}));
}

TEST(Axis, OnlyVerticalAxesShowTheirUnit)
{
    ScopedTextMeasurer metrics{std::make_shared<FixedTextMeasurer>(8, 12)};
    // Horizontal axes keep the unit hidden through layout, even with its visible flag set.
    for (const AxisType type : {Axis::TypeValueX, Axis::TypeTimeX}) {
        SCOPED_TRACE(int(type));
        Axis axis(type);
        axis.GetUnit()->SetText(QStringLiteral("[V]"));
        axis.GetUnit()->SetFlags(axis.GetUnit()->GetFlags() | Axis::FlagVisible);
        axis.Layout(0);
        EXPECT_FALSE(axis.GetUnit()->IsVisible());
    }
    // Vertical axes turn the unit visible during layout once it has text, without the flag being
    // set by hand.
    for (const AxisType type : {Axis::TypeLeftY, Axis::TypeRightY}) {
        SCOPED_TRACE(int(type));
        Axis axis(type);
        axis.GetUnit()->SetText(QStringLiteral("[V]"));
        axis.Layout(0);
        EXPECT_TRUE(axis.GetUnit()->IsVisible());
        // The unit sits above the axis line, inside the axis' area.
        const RECT area = axis.GetArea();
        // The unit lies past the top of the axis line, at 1 - length, and the area still reaches
        // up to cover it.
        EXPECT_LT(area.top, 1 - axis.GetLength());
        EXPECT_LE(area.top, axis.GetUnit()->GetOriginY() + axis.GetUnit()->GetTop());
    }
}

TEST(Axis, LayoutPlacesTheStripsByType)
{
    ScopedTextMeasurer metrics{std::make_shared<FixedTextMeasurer>(8, 12)};
    const struct {
        AxisType type;
        POINT bar;
        POINT cursor;
    } cases[] = {
        // Both strips shown: the cursor beside the bar, away from the plot's edge.
        {Axis::TypeLeftY, {1, -99}, {17, -99}},
        {Axis::TypeRightY, {-16, -99}, {-32, -99}},
        {Axis::TypeValueX, {0, 1}, {0, 17}},
        {Axis::TypeTimeX, {0, -16}, {0, -32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        CallRecorder parent;
        Axis axis(c.type, &parent);
        axis.SetLength(100);
        axis.GetScrollBar()->SetViewMode(1);
        axis.GetAxisCursor()->SetFlags(axis.GetAxisCursor()->GetFlags() | Axis::FlagVisible);
        // FlagRedrawPlot is cleared first, so the check after layout shows that Layout itself sets
        // it.
        axis.SetFlags(axis.GetFlags() & ~Axis::FlagRedrawPlot);
        axis.Layout(0);
        EXPECT_EQ(axis.GetScrollBar()->GetOrigin(), c.bar);
        EXPECT_EQ(axis.GetAxisCursor()->GetOrigin(), c.cursor);
        const bool vertical = Axis::IsVerticalType(c.type);
        EXPECT_EQ(axis.GetScrollBar()->GetArea(),
                  vertical ? (RECT{0, 0, 16, 100}) : (RECT{0, 0, 100, 16}));
        EXPECT_EQ(axis.GetAxisCursor()->GetArea(), axis.GetScrollBar()->GetArea());
        EXPECT_GT(axis.GetLabelsWidth(), 0);
        EXPECT_GT(axis.GetLabelsHeight(), 0);
        EXPECT_TRUE(Has(axis, Axis::FlagRedrawPlot));

        // The area encloses both strips.
        const RECT area = axis.GetArea();
        for (const vngGraph::Glyph* strip :
             {static_cast<const vngGraph::Glyph*>(axis.GetScrollBar().get()),
              static_cast<const vngGraph::Glyph*>(axis.GetAxisCursor().get())}) {
            EXPECT_LE(area.left, strip->GetOriginX());
            EXPECT_LE(area.top, strip->GetOriginY());
            EXPECT_GE(area.right, strip->GetOriginX() + strip->GetWidth());
            EXPECT_GE(area.bottom, strip->GetOriginY() + strip->GetHeight());
        }

        // A second layout of the same axis keeps its area.
        axis.Layout(0);
        EXPECT_EQ(axis.GetArea(), area);
    }
}

// Many properties are changed away from their defaults, so the serialized comparison covers more
// than the defaults.
TEST(Axis, MementoRoundTrip)
{
    Axis axis(Axis::TypeRightY);
    axis.SetRange(-5.0, 25.0);
    axis.SetDisplayRange(0.0, 10.0);
    axis.SetScaleBand(5.0);
    axis.SetSubscaleBand(1.0);
    axis.SetAutoRange(0);
    axis.GetAxisTitle()->SetText(QStringLiteral("湿度"));
    axis.GetUnit()->SetText(QStringLiteral("[%]"));
    axis.GetLabelFormatValue()->SetDecimalPlaces(2);
    axis.GetLabelDrawStr()->SetTextColor(0x00FF00);
    axis.GetScrollBar()->SetViewMode(1);

    const auto memento = axis.CreateMemento();
    const auto written = mementoFixture::Written(*memento);
    // The copy starts as a left Y axis. Matching written output proves the restore also carries
    // over the type and every part's state.
    Axis copy(Axis::TypeLeftY);
    copy.RestoreMemento(*memento);
    EXPECT_EQ(mementoFixture::Written(*copy.CreateMemento()), written);
    EXPECT_EQ(copy.GetType(), Axis::TypeRightY);
    EXPECT_EQ(copy.GetAxisTitle()->GetText(), QStringLiteral("湿度"));
    EXPECT_EQ(copy.GetLabelFormatValue()->GetDecimalPlaces(), 2);
    EXPECT_EQ(copy.GetScrollBar()->GetDisplayMax(), 10.0);
    // The format is a new object built from the memento.
    EXPECT_NE(copy.GetLabelFormat(), axis.GetLabelFormat());

    // Through the memento's XML as well.
    const auto read = vngGraph::MementoFactory::Create(*memento->ToXmlElement());
    Axis fromXml(Axis::TypeLeftY);
    fromXml.RestoreMemento(*read);
    EXPECT_EQ(mementoFixture::Written(*fromXml.CreateMemento()), written);
}

TEST(Axis, RestoringTheTypeChoosesTheLabels)
{
    // Builds an axis memento holding only a type memento. This shows what restoring the type alone
    // does to the label objects.
    const auto typeOnly = [](AxisType type) {
        auto memento = std::make_shared<vngGraph::AxisMemento>();
        auto kind = std::make_shared<vngGraph::AxisTypeMemento>();
        kind->type = type;
        memento->axisType = kind;
        return memento;
    };
    const auto isTime = [](const Axis& axis) {
        return std::dynamic_pointer_cast<vngGraph::LabelGenerateAutoTime2>(axis.GetLabelGenerate())
               && std::dynamic_pointer_cast<vngGraph::LabelFormatDateTime>(axis.GetLabelFormat());
    };

    // Restoring the time type on a value axis switches it to the time generator and the date-time
    // format.
    Axis value(Axis::TypeLeftY);
    value.RestoreMemento(*typeOnly(Axis::TypeTimeX));
    EXPECT_EQ(value.GetType(), Axis::TypeTimeX);
    EXPECT_TRUE(isTime(value));

    const auto time = vngGraph::GraphFactory().CreateAxisTime();
    const auto generator = time->GetLabelGenerate();
    // Restoring the type a time axis already has keeps its generator object. Restoring the left Y
    // type keeps the time labels as well, so labels only change on a switch to the time type.
    time->RestoreMemento(*typeOnly(Axis::TypeTimeX));
    EXPECT_EQ(time->GetLabelGenerate(), generator);
    time->RestoreMemento(*typeOnly(Axis::TypeLeftY));
    EXPECT_EQ(time->GetType(), Axis::TypeLeftY);
    EXPECT_TRUE(isTime(*time));

    // A time axis' memento has no format memento: the axis keeps its own format.
    const auto saved = time->CreateMemento();
    EXPECT_FALSE(std::static_pointer_cast<vngGraph::AxisMemento>(saved)->labelFormat);
    const auto format = time->GetLabelFormat();
    time->RestoreMemento(*saved);
    EXPECT_EQ(time->GetLabelFormat(), format);

    // Any other memento changes nothing.
    Axis other(Axis::TypeLeftY);
    // A memento of another class is ignored, and the type stays left Y.
    other.RestoreMemento(vngGraph::AxisTypeMemento());
    EXPECT_EQ(other.GetType(), Axis::TypeLeftY);
}

// Axes of each kind painted into pictures a person can look at (axis-*.png).
class AxisPicture : public testing::Test {
protected:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 300;

    // Lays the axis out at `origin` and paints it on a dark background; answers the picture.
    static QImage Paint(Axis& axis, POINT origin)
    {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(QColor(96, 104, 120));
        axis.SetOrigin(origin);
        axis.LayoutIfStale(1);
        {
            QPainter painter(&image);
            CDC dc(&painter);
            axis.Paint(&dc);
        }
        return image;
    }

    // Pixels that differ from the background, inside the rectangle.
    static int Painted(const QImage& image, const RECT& r)
    {
        const QRgb background = QColor(96, 104, 120).rgb();
        int count = 0;
        for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, kHeight); ++y)
            for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, kWidth); ++x)
                count += image.pixel(x, y) != background;
        return count;
    }

    static void Save(const QImage& image, const char* name)
    {
        KeepPictureForReview(image, QStringLiteral("axis-%1.png").arg(QString::fromLatin1(name)));
    }

    // A shown title, unit and cursor strip, and the scroll bar shown beside them.
    static void ShowEverything(Axis& axis, const QString& title, const QString& unit)
    {
        axis.GetAxisTitle()->SetText(title);
        axis.GetAxisTitle()->SetFlags(axis.GetAxisTitle()->GetFlags() | Axis::FlagVisible);
        axis.GetUnit()->SetText(unit);
        axis.GetAxisCursor()->SetFlags(axis.GetAxisCursor()->GetFlags() | Axis::FlagVisible);
        axis.GetScrollBar()->SetViewMode(1);
    }
};

// Each case draws one axis of length 220, so its line spans y from origin.y - 219 to origin.y.
TEST_F(AxisPicture, LeftAndRightValueAxes)
{
    struct Case {
        const char* name;
        AxisType type;
        POINT origin;
    };
    for (const Case& c : {Case{"left", Axis::TypeLeftY, POINT{150, 260}},
                          Case{"right", Axis::TypeRightY, POINT{200, 260}}}) {
        SCOPED_TRACE(c.name);
        Axis axis(c.type);
        ShowEverything(axis, QStringLiteral("温度"), QStringLiteral("[°C]"));
        axis.SetLength(220);
        axis.SetRange(-20.0, 40.0);
        axis.SetDisplayRange(-10.0, 30.0);
        axis.GetAxisCursor()->SetCursor1(0.0);
        axis.GetAxisCursor()->SetCursor2(20.0);
        const QImage image = Paint(axis, c.origin);
        Save(image, c.name);

        // Something is drawn on each side of the axis line along its whole length, nothing below
        // its foot.
        const LONG x = c.origin.x;
        EXPECT_GT(Painted(image, RECT{x - 60, c.origin.y - 219, x, c.origin.y + 1}), 0);
        EXPECT_GT(Painted(image, RECT{x + 1, c.origin.y - 219, x + 60, c.origin.y + 1}), 0);
        EXPECT_EQ(Painted(image, RECT{0, c.origin.y + 20, kWidth, kHeight}), 0);
    }
}

TEST_F(AxisPicture, TimeAxisAfter1970)
{
    // The time axis comes from the factory, so it has the time generator and the date-time format.
    // The unit string is empty.
    const auto axis = vngGraph::GraphFactory().CreateAxisTime();
    ShowEverything(*axis, QStringLiteral("日時"), QString());
    axis->SetLength(300);
    // 2023-11-14 22:13:20 UTC and six hours on.
    axis->SetRange(1700000000.0, 1700000000.0 + 6 * 3600.0);
    const QImage image = Paint(*axis, POINT{30, 60});
    Save(image, "time");
    // Ticks and labels below the line, the strips above it.
    EXPECT_GT(Painted(image, RECT{30, 61, 330, 120}), 0);
    EXPECT_GT(Painted(image, RECT{30, 20, 330, 60}), 0);
    EXPECT_FALSE(axis->GetUnit()->IsVisible());
}

TEST_F(AxisPicture, ValueXAxis)
{
    // A value X axis with range 0 .. 5 at y 200. Drawing is expected both above and below the
    // line.
    Axis axis(Axis::TypeValueX);
    ShowEverything(axis, QStringLiteral("Voltage"), QStringLiteral("[V]"));
    axis.SetLength(300);
    axis.SetRange(0.0, 5.0);
    const QImage image = Paint(axis, POINT{30, 200});
    Save(image, "valuex");
    EXPECT_GT(Painted(image, RECT{30, 120, 330, 200}), 0);
    EXPECT_GT(Painted(image, RECT{30, 201, 330, 240}), 0);
}

// Ranges read from documents may be NaN, infinite or huge: layout and painting stay defined.
TEST_F(AxisPicture, DegenerateRangesStayDefined)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double a, b;
    } cases[] = {
        {"NaN", kNaN, kNaN},
        {"NaN and a number", kNaN, 5.0},
        {"infinite", -kInf, kInf},
        {"huge", -1e308, 1e308},
        {"empty", 3.0, 3.0},
        {"tiny span", 1.0, 1.0 + 1e-15},
    };
    // Each case runs on a vertical value axis and a horizontal time axis. The test only requires
    // that SetRange, SetDisplayRange, layout and painting return. The image is discarded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const AxisType type : {Axis::TypeLeftY, Axis::TypeTimeX}) {
            Axis axis(type);
            axis.SetLength(200);
            axis.SetRange(c.a, c.b);
            axis.SetDisplayRange(c.a, c.b);
            Paint(axis, POINT{100, 250});
        }
    }
}

} // namespace

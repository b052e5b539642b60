/*
 * Checks AxisLabels: the error on a null axis, the static Thin rule on evenly spaced labels, date
 * labels from the automatic time generator, and Layout over fixed ticks for positions, saturation,
 * label extent, thinning, alignment and drawing. The fixtures install a FixedTextMeasurer of 7 by
 * 12 pixels for their whole lifetime, so every extent below follows from counting characters.
 * AxisLabelsLayout keeps its FixedTicks in a member, so a test can read back the parameters Layout
 * passed to the generator. Layout must run before the positions, labels or extents are read.
 */
#include "core/graph/AxisLabels.h"
#include "core/graph/Axis.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/LabelFormatDateTime.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/LabelGenerateAutoTime2.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"
#include "platform/draw/TextMeasurer.h"
#include "tests/core/graph/DrawerCanvas.h"
#include "tests/core/graph/FixedTicks.h"
#include "tests/core/graph/MementoFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using vngGraph::Axis;
using vngGraph::AxisLabels;
using vngGraph::AxisType;
using Label = AxisLabels::Label;

// Width of a character and height of a line reported by the FixedTextMeasurer; the extent tests
// multiply these.
constexpr int kCharWidth = 7;
constexpr int kLineHeight = 12;

std::vector<int> Positions(const std::vector<Label>& labels)
{
    std::vector<int> out;
    for (const Label& label : labels)
        out.push_back(label.position);
    return out;
}

// count labels `gap` pixels apart, from the highest position down to 0.
std::vector<Label> Evenly(int count, int gap)
{
    std::vector<Label> labels;
    for (int i = count - 1; i >= 0; --i)
        labels.push_back(Label{i * gap, QString::number(i)});
    return labels;
}

// Constructing with a null axis raises a serious error whose message is checked word for word.
TEST(AxisLabels, NullAxisIsAnError)
{
    EXPECT_EQ(mementoFixture::SeriousErrorMessage([] { AxisLabels labels(nullptr); }),
              "serious error:AxisLabels(24)");
}

struct ThinCase {
    const char* name;
    int count;
    int gap;
    int spacing;
    int length;
    // Thinning removes every other label, keeping the lowest, and repeats while neighbours stay
    // closer than the spacing: 9 labels 5 apart need two passes to reach 20. An axis shorter than
    // twice the spacing (23 < 24) keeps only the lowest label.
    std::vector<int> kept; // positions, highest first
};

class AxisLabelsThin : public testing::TestWithParam<ThinCase> {};

TEST_P(AxisLabelsThin, KeepsTheLowestLabel)
{
    const ThinCase& c = GetParam();
    std::vector<Label> labels = Evenly(c.count, c.gap);
    AxisLabels::Thin(labels, c.spacing, c.length);
    EXPECT_EQ(Positions(labels), c.kept);
    for (const Label& label : labels)
        EXPECT_EQ(label.text, QString::number(label.position / c.gap));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisLabelsThin,
    testing::Values(
        // Odd count: indices 0, 2, 4 stay.
        ThinCase{"FiveAt10Spacing12", 5, 10, 12, 200, {40, 20, 0}},
        // Even count: indices 1, 3, 5 stay.
        ThinCase{"SixAt10Spacing12", 6, 10, 12, 200, {40, 20, 0}},
        ThinCase{"WideEnoughStaysWhole", 4, 10, 10, 200, {30, 20, 10, 0}},
        ThinCase{"TwoPasses", 9, 5, 12, 200, {40, 20, 0}},
        ThinCase{"TwoCloseLabelsKeepTheLowest", 2, 3, 12, 200, {0}},
        ThinCase{"ShortAxisKeepsOnlyTheLowest", 5, 30, 12, 23, {0}},
        ThinCase{"AxisOfTwiceTheSpacingThins", 5, 10, 12, 24, {40, 20, 0}},
        ThinCase{"OneLabelStays", 1, 10, 50, 10, {0}},
        ThinCase{"NoLabels", 0, 10, 12, 100, {}}),
    [](const testing::TestParamInfo<ThinCase>& info) { return std::string(info.param.name); });

// A time axis over 2024-01-01 .. 2024-04-30 with one-line date labels ("2024-02-01", 10
// characters): the months lie 29 to 31 days apart, so on a narrow axis February and March run
// together while the other months still keep their distance.
struct TimeAxisCase {
    const char* name;
    int length;
    // Steps are given in days, so 13 here stands for a fixed step that the labels then overrule.
    double scaleBand;              // 0 automatic
    std::vector<const char*> shown; // labels, highest position first
    // In every case the count equals the number of shown labels.
    std::size_t ticks;             // main ticks
};

class TimeAxisLabels : public testing::TestWithParam<TimeAxisCase> {
protected:
    // Seconds since the epoch at UTC midnight, the value unit the time axis is given here.
    static double Utc(int year, int month, int day)
    {
        return double(QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
    }

    ScopedTextMeasurer measurer{std::make_shared<FixedTextMeasurer>(kCharWidth, kLineHeight)};
};

TEST_P(TimeAxisLabels, NoTwoLabelsOverlap)
{
    const TimeAxisCase& c = GetParam();
    auto axis = std::make_shared<Axis>(Axis::TypeTimeX);
    axis->SetLabelGenerate(std::make_shared<vngGraph::LabelGenerateAutoTime2>());
    axis->SetLabelFormat(std::make_shared<vngGraph::LabelFormatDateTime>(QStringLiteral("%Y-%m-%d"), QString(),
                                                                          true, false));
    axis->SetRange(Utc(2024, 1, 1), Utc(2024, 4, 30));
    axis->SetScaleBand(c.scaleBand);
    axis->SetLength(c.length);
    AxisLabels& labels = *axis->GetAxisLabels();
    labels.Layout();

    QStringList shown;
    for (const Label& label : labels.GetLabels())
        shown.append(label.text);
    QStringList expected;
    for (const char* text : c.shown)
        expected.append(QString::fromLatin1(text));
    EXPECT_EQ(shown, expected);
    // Consecutive labels, highest first, must lie at least one label width apart, which is the
    // overlap rule being checked.
    for (std::size_t i = 1; i < labels.GetLabels().size(); ++i)
        EXPECT_GE(labels.GetLabels()[i - 1].position - labels.GetLabels()[i].position, labels.GetLabelWidth())
            << labels.GetLabels()[i].text.toStdString();
    // The ticks are those of the step whose labels are shown; the sub ticks stay weekly.
    EXPECT_EQ(labels.GetMainValues().size(), c.ticks);
    // Sub ticks stay weekly whatever main step the labels choose: 17 weeks over these 120 days.
    EXPECT_EQ(labels.GetSubValues().size(), 17u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeAxisLabels,
    testing::Values(
        TimeAxisCase{"MonthsFit", 600, 0, {"2024-04-01", "2024-03-01", "2024-02-01", "2024-01-01"}, 4},
        // 2.5 pixels a day: 31 days give 77 pixels, 29 days only 72 for labels of 77.
        TimeAxisCase{"MonthsRunTogetherTakeTwoMonths", 300, 0, {"2024-03-01", "2024-01-01"}, 2},
        // A fixed step of a day whose labels would overlap gives way to larger steps in turn.
        TimeAxisCase{"FixedDaysTakeLargerSteps", 600, 13,
                     {"2024-04-01", "2024-03-01", "2024-02-01", "2024-01-01"}, 4}),
    [](const testing::TestParamInfo<TimeAxisCase>& info) { return std::string(info.param.name); });

// An axis 100 pixels long over 0 .. 100 with fixed ticks and fixed text metrics.
class AxisLabelsLayout : public testing::Test {
protected:
    std::shared_ptr<Axis> MakeAxis(AxisType type, std::vector<double> main,
                                   std::vector<double> sub = {}, int length = 100)
    {
        auto axis = std::make_shared<Axis>(type);
        // Kept in a member so that a test can inspect lastParam after Layout.
        ticks = std::make_shared<vngGraphTest::FixedTicks>(std::move(main), std::move(sub));
        axis->SetLabelGenerate(ticks);
        axis->SetRange(0.0, 100.0);
        axis->SetLength(length);
        return axis;
    }

    ScopedTextMeasurer measurer{std::make_shared<FixedTextMeasurer>(kCharWidth, kLineHeight)};
    std::shared_ptr<vngGraphTest::FixedTicks> ticks;
};

// The generator receives the scale and sub scale bands, the whole range and the displayed range as
// separate values.
TEST_F(AxisLabelsLayout, AsksTheGeneratorForTheScrollBarsRanges)
{
    const auto axis = MakeAxis(Axis::TypeLeftY, {50.0});
    axis->SetScaleBand(5.0);
    axis->SetSubscaleBand(1.0);
    axis->SetDisplayRange(20.0, 60.0);
    axis->GetAxisLabels()->Layout();
    const vngGraph::LabelGenerateParam& p = ticks->lastParam;
    EXPECT_EQ(p.scaleBand, 5.0);
    EXPECT_EQ(p.subscaleBand, 1.0);
    EXPECT_EQ(p.rangeMin, 0.0);
    EXPECT_EQ(p.rangeMax, 100.0);
    EXPECT_EQ(p.displayMin, 20.0);
    EXPECT_EQ(p.displayMax, 60.0);
}

TEST_F(AxisLabelsLayout, PositionsFromTheDisplayedRange)
{
    // Scale 0.4 per pixel from 20: 20 -> 0, 30.2 -> 25 (25.5 cut down), 60 -> 100 -> 99.
    const auto axis = MakeAxis(Axis::TypeLeftY, {20.0, 30.2, 60.0}, {21.0, 59.9, 100.0});
    axis->SetDisplayRange(20.0, 60.0);
    const AxisLabels& labels = *axis->GetAxisLabels();
    axis->GetAxisLabels()->Layout();
    EXPECT_EQ(labels.GetMainPositions(), (std::vector<int>{0, 25, 99}));
    // Sub ticks: 21 gives 2.5, cut down to 2; 59.9 gives 99.75, cut to 99; 100 is the last value
    // and is pulled to 99.
    EXPECT_EQ(labels.GetSubPositions(), (std::vector<int>{2, 99, 99}));
    EXPECT_EQ(labels.GetMainValues(), (std::vector<double>{20.0, 30.2, 60.0}));
    EXPECT_EQ(labels.GetSubValues(), (std::vector<double>{21.0, 59.9, 100.0}));
}

// 150 stays beyond the 100 pixel axis; only the last value, 160, is pulled back to pixel 99.
TEST_F(AxisLabelsLayout, OnlyTheLastPositionIsPulledToTheAxisEnd)
{
    const auto axis = MakeAxis(Axis::TypeTimeX, {100.0, 150.0, 160.0});
    axis->GetAxisLabels()->Layout();
    EXPECT_EQ(axis->GetAxisLabels()->GetMainPositions(), (std::vector<int>{100, 150, 99}));
}

// -inf saturates to the negative pixel limit, NaN lands at 0, and 1e300, being last, is pulled to
// 99.
TEST_F(AxisLabelsLayout, DocumentValuesSaturate)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto axis = MakeAxis(Axis::TypeLeftY, {-inf, nan, 1e300});
    axis->GetAxisLabels()->Layout();
    const int limit = vngGraph::PixelMath::kPixelLimit;
    EXPECT_EQ(axis->GetAxisLabels()->GetMainPositions(), (std::vector<int>{-limit, 0, 99}));
}

// Y types add 8 pixels of padding to the label width, X types add 8 to the height; the extent
// always comes from the whole range, never from the displayed one.
TEST_F(AxisLabelsLayout, ExtentFollowsTheWholeRangeWithPaddingByType)
{
    // "100.0" and "0.0", each measured with one trailing blank: 6 and 4 characters.
    const struct {
        AxisType type;
        int width;
        int height;
    } cases[] = {{1, 6 * kCharWidth + 8, kLineHeight},
                 {2, 6 * kCharWidth + 8, kLineHeight},
                 {4, 6 * kCharWidth, kLineHeight + 8},
                 {8, 6 * kCharWidth, kLineHeight + 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        const auto axis = MakeAxis(c.type, {50.0});
        axis->SetDisplayRange(40.0, 45.0); // no effect on the extent
        axis->GetAxisLabels()->Layout();
        EXPECT_EQ(axis->GetAxisLabels()->GetLabelWidth(), c.width);
        EXPECT_EQ(axis->GetAxisLabels()->GetLabelHeight(), c.height);
    }
}

// -12345.0 is written with more characters than 1.0, so its 9 characters with the blank set the
// width; with no ticks there are no labels.
TEST_F(AxisLabelsLayout, TheWiderEndOfTheRangeWins)
{
    const auto axis = MakeAxis(Axis::TypeLeftY, {});
    axis->SetRange(-12345.0, 1.0);
    axis->GetAxisLabels()->Layout();
    // "-12345.0" and a blank.
    EXPECT_EQ(axis->GetAxisLabels()->GetLabelWidth(), 9 * kCharWidth + 8);
    EXPECT_TRUE(axis->GetAxisLabels()->GetLabels().empty());
}

// Labels 5 apart thin once to 10 apart, which meets the spacing of 8; the text uses one decimal
// place, as in "20.0".
TEST_F(AxisLabelsLayout, LabelsRunFromTheHighestPositionAndThin)
{
    // Y axis: spacing = label height 12 - 4 = 8; labels 5 pixels apart thin once.
    const auto axis = MakeAxis(Axis::TypeLeftY, {0.0, 5.0, 10.0, 15.0, 20.0});
    axis->GetAxisLabels()->Layout();
    const auto& labels = axis->GetAxisLabels()->GetLabels();
    EXPECT_EQ(Positions(labels), (std::vector<int>{20, 10, 0}));
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, QStringLiteral("20.0"));
    EXPECT_EQ(labels[2].text, QStringLiteral("0.0"));
    // Every tick stays.
    EXPECT_EQ(axis->GetAxisLabels()->GetMainPositions().size(), 5u);
}

// Label width 6 * 7 = 42, less 4, gives a spacing of 38; one thinning turns gaps of 20 into 40.
TEST_F(AxisLabelsLayout, XAxesThinByTheLabelWidth)
{
    // Spacing = 6 * 7 - 4 = 38: ticks 20 pixels apart keep every other one.
    const auto axis = MakeAxis(Axis::TypeTimeX, {0.0, 20.0, 40.0, 60.0, 80.0});
    axis->GetAxisLabels()->Layout();
    EXPECT_EQ(Positions(axis->GetAxisLabels()->GetLabels()), (std::vector<int>{80, 40, 0}));
}

// A 60 pixel axis is shorter than twice the spacing (76), so only the label at 0 stays, while the
// main and sub ticks are all kept.
TEST_F(AxisLabelsLayout, ShortAxisShowsOneLabelAndEveryTick)
{
    // Spacing 38 on a 60 pixel axis.
    const auto axis = MakeAxis(Axis::TypeValueX, {0.0, 50.0, 100.0}, {25.0, 75.0}, 60);
    axis->GetAxisLabels()->Layout();
    const AxisLabels& labels = *axis->GetAxisLabels();
    ASSERT_EQ(labels.GetLabels().size(), 1u);
    EXPECT_EQ(labels.GetLabels()[0].position, 0);
    EXPECT_EQ(labels.GetMainPositions().size(), 3u);
    EXPECT_EQ(labels.GetSubPositions().size(), 2u);
}

// Layout sets the alignment of the axis' label text from its type; each of the four types gets its
// own value.
TEST_F(AxisLabelsLayout, AlignmentByType)
{
    const struct {
        AxisType type;
        BYTE alignment;
    } cases[] = {{1, 0x42}, {2, 0x12}, {4, 0x24}, {8, 0x21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        const auto axis = MakeAxis(c.type, {50.0});
        axis->GetAxisLabels()->Layout();
        EXPECT_EQ(axis->GetLabelDrawStr()->GetAlignment(), c.alignment);
    }
}

// A Layout that finds the alignment already right leaves the axis flags alone; after the alignment
// is changed, the next Layout sets FlagLayout on the axis.
TEST_F(AxisLabelsLayout, AlignmentChangeAsksTheAxisForALayout)
{
    const auto axis = MakeAxis(Axis::TypeRightY, {50.0});
    axis->GetAxisLabels()->Layout();
    axis->SetFlags(vngGraph::Glyph::FlagVisible);
    axis->GetAxisLabels()->Layout(); // the alignment is already right
    EXPECT_EQ(axis->GetFlags(), vngGraph::Glyph::FlagVisible);
    axis->GetLabelDrawStr()->SetAlignment(0x11);
    axis->SetFlags(vngGraph::Glyph::FlagVisible);
    axis->GetAxisLabels()->Layout();
    EXPECT_NE(axis->GetFlags() & vngGraph::Glyph::FlagLayout, 0u);
}

// The window origin of (-100, -100) places the axis origin at device (100, 100); each case bounds
// the painted text to the side of the axis where that type draws its labels.
TEST_F(AxisLabelsLayout, LabelsAreDrawnBesideTheAxisLine)
{
    // One label at position 40; the axis origin at (100, 100) of the canvas; gap 5 + 4 pixels.
    // The real font places the text, so that the painted glyphs match the measured block.
    const ScopedTextMeasurer realFont(nullptr);
    const struct {
        AxisType type;
        RECT inside;  // where the painted text must lie
    } cases[] = {{1, RECT{0, 40, 92, 80}},
                 {2, RECT{109, 40, 200, 80}},
                 {4, RECT{100, 0, 180, 92}},
                 {8, RECT{100, 109, 180, 200}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        const auto axis = MakeAxis(c.type, {40.0});
        axis->GetLabelDrawStr()->SetTextColor(0x000000);
        axis->GetAxisLabels()->Layout();
        DrawerCanvas canvas(200, 200);
        canvas.dc()->SetWindowOrg(-100, -100);
        axis->GetAxisLabels()->Draw(canvas.dc());
        canvas.dc()->SetWindowOrg(0, 0); // pixels are read in device coordinates
        const RECT box = canvas.PaintedBox();
        // An empty box would mean nothing was painted, and the bound checks below would then pass
        // without testing anything.
        ASSERT_FALSE(IsRectEmpty(box));
        EXPECT_GE(box.left, c.inside.left);
        EXPECT_GE(box.top, c.inside.top);
        EXPECT_LE(box.right, c.inside.right);
        EXPECT_LE(box.bottom, c.inside.bottom);
    }
}

} // namespace

/*
 * Tests for AppCh, which turns a recorded GCh into display samples. The tests cover temperature
 * unit conversion, scale expressions and limits, gap samples between blocks, time offsets,
 * statistics, iterators, window reads and use from several threads. Each test builds channels with
 * Recorded and FixedBlock, makes them with AppCh::Create, and reads them back through
 * GetDataRange, the data iterators or ReadSamples. The display temperature unit comes from
 * model->layoutInfo, so ShowFahrenheit must be called before Create for a test's channels to start
 * out in 14.
 */
#include "AppCoreFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/PrmScaleExpr.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChFixtures.h"
#include "core/filelib/RawDataValidInterval.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <random>
#include <span>
#include <stdexcept>
#include <thread>

namespace {

using appcoretest::AppCoreFixture;
using GChFixtures::FixedBlock;
using vngGraph::ChSample;

// A recorded channel of the type over the blocks, time difference unset.
std::shared_ptr<VnGraphFileLib::GCh> Recorded(int type, std::vector<std::shared_ptr<VnGraphFileLib::GChRawData>> blocks)
{
    auto channel = std::make_shared<VnGraphFileLib::GCh>(GChFixtures::Channel(std::move(blocks)));
    channel->SetType(static_cast<std::uint32_t>(type));
    channel->SetLoggerName(QStringLiteral("Logger"));
    channel->SetChName(QStringLiteral("Ch1"));
    return channel;
}

// Copies every sample of the range, in the order ForEach gives them, into a vector so tests can
// compare ranges as plain data.
std::vector<ChSample> Samples(const vngGraph::ChSampleRange& range)
{
    std::vector<ChSample> samples;
    range.ForEach([&](const ChSample& s) { samples.push_back(s); });
    return samples;
}

// Reads the whole time axis with no widening, so gap samples between blocks appear here as their
// marker values.
std::vector<double> Values(const AppCh& ch)
{
    std::vector<double> values;
    for (const ChSample& s : Samples(ch.GetDataRange(-DBL_MAX, DBL_MAX, 0, 0)))
        values.push_back(s.value);
    return values;
}

class AppChTest : public AppCoreFixture {
protected:
    // The installed prm is written before Initialize, so the model initializes from it; every test
    // starts from an initialized model.
    AppChTest()
    {
        WriteInstalledPrm();
        EXPECT_TRUE(model->Initialize());
    }

    // Channels created after this call pick up 14 as their view unit when their type converts, as
    // the limit and value checks below show.
    void ShowFahrenheit() { model->layoutInfo->viewTemperatureUnit = 14; }
};

TEST_F(AppChTest, CelsiusShownInFahrenheitWithItsLimits)
{
    ShowFahrenheit();
    auto recorded = Recorded(13, {FixedBlock(0, 1000, {25.0, -40.0})});
    recorded->SetUpperLimit(30.0);
    recorded->SetLowerLimit(-10.0);
    const auto ch = AppCh::Create(recorded);
    EXPECT_EQ(ch->GetViewUnit(), 14);
    // 25 becomes 25·9/5+32 = 77; -40 is the point where both scales agree, so it stays -40.
    EXPECT_EQ(Values(*ch), (std::vector<double>{77.0, -40.0}));
    // Limits convert the same way as values: 30 → 86 and -10 → 14.
    EXPECT_DOUBLE_EQ(ch->GetUpperLimit(), 86.0);
    EXPECT_DOUBLE_EQ(ch->GetLowerLimit(), 14.0);
    EXPECT_EQ(ch->GetUnitText(), QStringLiteral("°F"));

    // Setting limits in the view unit converts them back before storing them, so the recorded
    // channel keeps 30 and -10; 0 means accepted.
    EXPECT_EQ(ch->SetLimits(86.0, 14.0), 0);
    EXPECT_DOUBLE_EQ(recorded->GetUpperLimit(), 30.0);
    EXPECT_DOUBLE_EQ(recorded->GetLowerLimit(), -10.0);
    // An upper limit below the lower one is rejected with -1 and leaves the recorded limits
    // untouched.
    EXPECT_EQ(ch->SetLimits(10.0, 20.0), -1);
    EXPECT_DOUBLE_EQ(recorded->GetUpperLimit(), 30.0);

    // Limits that are not set stay unset both ways.
    EXPECT_EQ(ch->SetLimits(DBL_MAX, -DBL_MAX), 0);
    // DBL_MAX and -DBL_MAX are passed through unconverted, so unset limits are not turned into
    // huge Fahrenheit numbers.
    EXPECT_EQ(recorded->GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(ch->GetLowerLimit(), -DBL_MAX);
    EXPECT_FALSE(ch->HasUpperLimit());

    // Back to Celsius.
    EXPECT_TRUE(ch->SetViewUnit(13));
    // Switching back recomputes the values from the recorded Celsius data rather than from the
    // Fahrenheit ones.
    EXPECT_EQ(Values(*ch), (std::vector<double>{25.0, -40.0}));
}

TEST_F(AppChTest, FahrenheitShownInCelsiusIsCutToOneDecimal)
{
    const auto ch = AppCh::Create(Recorded(14, {FixedBlock(0, 1000, {77.0, 0.0, 32.0, -459.67})}));
    EXPECT_EQ(ch->GetViewUnit(), 13);
    // Conversion truncates toward zero, not rounds: 0 °F → -17.77… → -17.7 and -459.67 °F →
    // -273.15 → -273.1, while 77 and 32 land exactly on 25 and 0.
    EXPECT_EQ(Values(*ch), (std::vector<double>{25.0, -17.7, 0.0, -273.1}));
    EXPECT_EQ(ch->GetUnitText(), QStringLiteral("°C"));
}

TEST_F(AppChTest, Type269ConvertsLikeCelsius)
{
    ShowFahrenheit();
    auto recorded = Recorded(269, {FixedBlock(0, 1000, {25.0})});
    recorded->SetUpperLimit(30.0);
    const auto ch = AppCh::Create(recorded);
    EXPECT_EQ(Values(*ch), (std::vector<double>{77.0}));
    EXPECT_EQ(ch->GetUnitText(), QStringLiteral("°F"));
    // Type 269 takes the same path as type 13, so the value and the upper limit both convert.
    EXPECT_DOUBLE_EQ(ch->GetUpperLimit(), 86.0);
}

TEST_F(AppChTest, OtherKindsRefuseTheDisplayUnit)
{
    ShowFahrenheit();
    const auto humidity = AppCh::Create(Recorded(208, {FixedBlock(0, 1000, {55.5})}));
    // A type that does not convert refuses the unit; the view unit stays the recorded type and the
    // values are left as stored.
    EXPECT_FALSE(humidity->SetViewUnit(14));
    EXPECT_EQ(humidity->GetViewUnit(), 208);
    EXPECT_EQ(Values(*humidity), (std::vector<double>{55.5}));
    EXPECT_EQ(humidity->GetUnitText(), QStringLiteral("%"));

    const struct {
        int type;
        const char16_t* unit;
    } units[] = {{65, u"hPa"}, {66, u"ppm"}, {73, u"lx"}, {329, u"lxh"}, {85, u"mW/cm2"}, {341, u"W/cm2h"},
                 {129, u"mA"}, {384, u"V"}, {590, u"pulse"}, {416, u"%"}, {154, u"dB"}, {1000, u""}, {7, u""}};
    // Each type maps to a fixed unit text; types with no entry, such as 1000 and 7, give an empty
    // string.
    for (const auto& u : units)
        EXPECT_EQ(AppCh::Create(Recorded(u.type, {}))->GetUnitText(), QString::fromUtf16(u.unit)) << u.type;

    // Macro and document channels name their unit by the user kind.
    AppCh custom;
    // A default-constructed AppCh has no recorded channel, so its unit text is taken from the kind
    // alone.
    custom.kind = AppCh::Kind{false, 0, 2};
    EXPECT_EQ(custom.GetUnitText(), QStringLiteral("°F"));  // by the application's display unit
    custom.kind.userKind = 3;
    EXPECT_EQ(custom.GetUnitText(), QStringLiteral("%"));
    custom.kind.userKind = 15;
    EXPECT_EQ(custom.GetUnitText(), QString());

    // A recorded scale unit comes before the kind's.
    auto recorded = Recorded(208, {});
    recorded->SetScaleUnit(QStringLiteral("g/m3"));
    // The scale unit stored on the recorded channel overrides the "%" that type 208 would
    // otherwise give.
    EXPECT_EQ(AppCh::Create(recorded)->GetUnitText(), QStringLiteral("g/m3"));
}

TEST_F(AppChTest, ANegativeSlopeSwapsTheShownLimits)
{
    auto recorded = Recorded(145, {FixedBlock(0, 1000, {1.0, 3.0})});
    recorded->SetUpperLimit(30.0);
    recorded->SetLowerLimit(10.0);
    const auto ch = AppCh::Create(recorded);
    auto expression = std::make_shared<PrmScaleExpr>();
    expression->inputSlope = QStringLiteral("-2");
    expression->inputIntercept = QStringLiteral("100");
    expression->unit = QStringLiteral("kPa");
    // Compute must succeed before the expression is attached, so that its slope and intercept are
    // ready as numbers.
    ASSERT_EQ(expression->Compute(), 0);

    // Not in use as a conversion yet: values convert, limits stay plain.
    ch->SetScaleExpr(expression);
    // With slope -2 and intercept 100, 1 → 98 and 3 → 94.
    EXPECT_EQ(Values(*ch), (std::vector<double>{98.0, 94.0}));
    EXPECT_EQ(ch->GetUnitText(), QStringLiteral("kPa"));
    EXPECT_DOUBLE_EQ(ch->GetScaledUpperLimit(), 30.0);

    expression->fromRecordedData = 1;
    // With the conversion in use, upper 30 → 40 and lower 10 → 80; a negative slope reverses the
    // order, so the shown upper limit comes from the recorded lower one.
    EXPECT_DOUBLE_EQ(ch->GetScaledUpperLimit(), 80.0);  // from the lower limit
    EXPECT_DOUBLE_EQ(ch->GetScaledLowerLimit(), 40.0);
    EXPECT_TRUE(ch->HasUpperLimit());

    recorded->SetLowerLimit(-DBL_MAX);
    // Once the recorded lower limit is unset, the shown upper limit is unset too; the shown lower
    // limit still comes from the recorded upper 30.
    EXPECT_FALSE(ch->HasUpperLimit());
    EXPECT_EQ(ch->GetScaledUpperLimit(), DBL_MAX);
    EXPECT_TRUE(ch->HasLowerLimit());

    // An equal conversion changes nothing; none is the built-in one.
    auto copy = std::make_shared<PrmScaleExpr>(*expression);
    ch->SetScaleExpr(copy);
    // An expression equal to the current one is not swapped in, so the original pointer is kept.
    EXPECT_EQ(ch->GetScaleExpr(), expression);
    ch->SetScaleExpr(nullptr);
    // A null expression falls back to the model's built-in one, which restores the raw values and
    // type 145's unit.
    EXPECT_EQ(ch->GetScaleExpr(), model->scaleExprInfo.builtIn);
    EXPECT_EQ(Values(*ch), (std::vector<double>{1.0, 3.0}));
    EXPECT_EQ(ch->GetUnitText(), QStringLiteral("V"));
}

TEST_F(AppChTest, TheRecordedScaleTextConverts)
{
    auto recorded = Recorded(145, {FixedBlock(0, 1000, {1.0, 2.5})});
    recorded->SetScaleExpr(QStringLiteral("2\n1\n4\nmV"));
    const auto ch = AppCh::Create(recorded);
    // Values follow 2·x+1 from the first two lines (1 → 3, 2.5 → 6), and the fourth line becomes
    // the unit text.
    EXPECT_EQ(Values(*ch), (std::vector<double>{3.0, 6.0}));
    EXPECT_EQ(ch->GetUnitText(), QStringLiteral("mV"));
    EXPECT_EQ(ch->FormatValue(6.0), QStringLiteral("6.000"));

    recorded = Recorded(145, {FixedBlock(0, 1000, {1.0})});
    recorded->SetScaleExpr(QStringLiteral("2\n1\n4"));  // three lines
    // Text with fewer than four lines is not used, so the channel keeps the built-in expression.
    EXPECT_EQ(AppCh::Create(recorded)->GetScaleExpr(), model->scaleExprInfo.builtIn);
}

TEST_F(AppChTest, NameTimesAndGaps)
{
    auto recorded = Recorded(13, {FixedBlock(1000, 1000, {1.0, 2.0}), FixedBlock(10000, 500, {3.0})});
    recorded->SetLoggerName(QString());
    auto ch = AppCh::Create(recorded);
    EXPECT_EQ(ch->GetName(), QStringLiteral("Ch1"));
    EXPECT_EQ(ch->GetNameText(), QStringLiteral("Ch1"));
    // No time difference: the time zone's offset, Tokyo +9 h.
    const double tokyo = 9 * 3600;
    const std::vector<ChSample> expected = {
        {1.0 + tokyo, 1.0}, {2.0 + tokyo, 2.0}, {2.001 + tokyo, vngGraph::GapMark}, {10.0 + tokyo, 3.0}};
    const std::vector<ChSample> samples = Samples(ch->GetDataRange(-DBL_MAX, DBL_MAX, 0, 0));
    ASSERT_EQ(samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(samples[i].time, expected[i].time) << i;
        EXPECT_EQ(samples[i].value, expected[i].value) << i;
    }
    EXPECT_DOUBLE_EQ(ch->GetTimeMin(), 1.0 + tokyo);
    EXPECT_DOUBLE_EQ(ch->GetTimeMax(), 10.0 + tokyo);
    EXPECT_EQ(ch->GetValueMin(), 1.0);
    EXPECT_EQ(ch->GetValueMax(), 3.0);
    EXPECT_EQ(ch->GetValueAverage(), 2.0);

    // The recorded time difference wins over the time zone.
    recorded->SetTimeDiff(-3600000);
    // Update must be called after the recorded channel changes. The -3600000 ms difference moves
    // every time by -1 h instead of the +9 h zone offset.
    ch->Update();
    EXPECT_DOUBLE_EQ(ch->GetTimeMin(), 1.0 - 3600);

    // The visible range, widened by one point on either side.
    const vngGraph::ChSampleRange range = ch->GetDataRange(1.5 - 3600, 2.0 - 3600, -1, 1);
    // Positions run 0 = sample at 1 s, 1 = sample at 2 s, 2 = gap. The window holds only position
    // 1, and widening by one on each side gives the half-open range [0, 3).
    EXPECT_EQ(range.GetBegin(), 0u);
    EXPECT_EQ(range.GetEnd(), 3u);

}

TEST_F(AppChTest, EmptyAndAllNoDataStatistics)
{
    const auto empty = AppCh::Create(nullptr);
    // A null recorded channel still yields an empty channel object. Its time bounds are the widest
    // possible, and its value statistics are DBL_MAX, meaning none.
    EXPECT_EQ(empty->GetCh()->GetCount(), 0u);
    EXPECT_EQ(empty->GetTimeMin(), -DBL_MAX);
    EXPECT_EQ(empty->GetTimeMax(), DBL_MAX);
    EXPECT_EQ(empty->GetValueMin(), DBL_MAX);
    EXPECT_EQ(empty->GetValueMax(), DBL_MAX);
    EXPECT_EQ(empty->GetValueAverage(), DBL_MAX);
    EXPECT_TRUE(empty->GetDataRange(-DBL_MAX, DBL_MAX, -1, 1).empty());
    AppCh byDefault;
    EXPECT_EQ(byDefault.GetViewUnit(), 13);
    EXPECT_EQ(byDefault.GetTimeMin(), -DBL_MAX);

    const auto noData = AppCh::Create(Recorded(13, {FixedBlock(0, 1000, {DBL_MAX, DBL_MAX})}));
    // Samples whose values are all DBL_MAX still have times (0 s and 1 s plus the zone offset),
    // but they are left out of the value statistics.
    EXPECT_DOUBLE_EQ(noData->GetTimeMin(), 9 * 3600);
    EXPECT_DOUBLE_EQ(noData->GetTimeMax(), 9 * 3600 + 1);
    EXPECT_EQ(noData->GetValueMin(), DBL_MAX);
    EXPECT_EQ(noData->GetValueMax(), DBL_MAX);
    EXPECT_EQ(noData->GetValueAverage(), DBL_MAX);
    EXPECT_EQ(Values(*noData), (std::vector<double>{DBL_MAX, DBL_MAX}));
}

TEST_F(AppChTest, EmptyBlocksHaveNoPosition)
{
    const auto ch = AppCh::Create(Recorded(
        145, {FixedBlock(0, 1000, {1.0}), FixedBlock(5000, 1000, {}), FixedBlock(9000, 1000, {2.0})}));
    const std::vector<ChSample> samples = Samples(ch->GetDataRange(-DBL_MAX, DBL_MAX, 0, 0));
    // The empty block adds neither a sample nor a second gap.
    ASSERT_EQ(samples.size(), 3u);  // 1, the gap, 2: still in time order
    for (std::size_t i = 1; i < samples.size(); ++i)
        EXPECT_LE(samples[i - 1].time, samples[i].time);
    EXPECT_EQ(samples.back().value, 2.0);
}

TEST_F(AppChTest, IteratorsWalkTheConvertedSamples)
{
    ShowFahrenheit();
    const auto ch = AppCh::Create(Recorded(13, {FixedBlock(0, 1000, {0.0, 100.0}), FixedBlock(5000, 1000, {-40.0})}));
    auto [it, end] = ch->GetDataIterators();
    std::vector<ChSample> walked;
    // Iterators walk the same converted samples as a range read: 0 → 32, 100 → 212, the gap, and
    // -40.
    while (!it->Equals(end)) {
        walked.push_back(it->Get());
        it->Next();
    }
    const std::vector<ChSample> samples = Samples(ch->GetDataRange(-DBL_MAX, DBL_MAX, 0, 0));
    ASSERT_EQ(walked.size(), samples.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i].time, samples[i].time);
        EXPECT_EQ(walked[i].value, samples[i].value);
    }
    // Stepping past the end throws out_of_range with this exact message. The next check shows the
    // iterator stays at the end, because Prev then lands on the last sample.
    try {
        it->Next();
        ADD_FAILURE() << "no throw at the end";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "out_of_range 1");
    }
    it->Prev();
    EXPECT_EQ(it->Get().value, -40.0);

    auto first = ch->GetDataIterators().first;
    // Stepping before the first sample also throws.
    EXPECT_THROW(first->Prev(), std::out_of_range);
    const auto copy = first->Clone();
    EXPECT_TRUE(copy->Equals(first));
    copy->Next();
    EXPECT_FALSE(copy->Equals(first));
    // The clone moves on its own; its second sample is 100 °C shown as 212.
    EXPECT_EQ(copy->Get().value, 212.0);

    // No iterator of another class is equal.
    class Other : public vngGraph::GCh::DataIteratorImpl {
    public:
        // This Equals claims equality with anything, so the check below tests only AppCh's
        // iterator, which rejects an implementation of another class.
        bool Equals(const std::shared_ptr<DataIteratorImpl>&) const override { return true; }
        ChSample& Get() override { return point; }
        const ChSample& Get() const override { return point; }
        std::shared_ptr<DataIteratorImpl> Clone() const override { return std::make_shared<Other>(); }
        void Next() override {}
        void Prev() override {}
        ChSample point;
    };
    EXPECT_FALSE(first->Equals(std::make_shared<Other>()));
}

// Blocks of a long channel (longer than a batch read, of stored doubles and of raw codes, with
// no-data values among them), an empty block after the second when asked.
std::vector<std::shared_ptr<VnGraphFileLib::GChRawData>> LongChannelBlocks(bool withEmptyBlock)
{
    // A fixed seed makes the blocks, and so the window positions used in the tests below, the same
    // on every run.
    std::mt19937 random(14);
    std::vector<std::shared_ptr<VnGraphFileLib::GChRawData>> blocks;
    std::int64_t t = 1'700'000'000'123;
    // Block starts are (n+7) s apart, so the first sample of each block comes 8 intervals after
    // the last one, leaving room for a gap sample.
    for (const int n : {1, 300, 129, 1000}) {
        auto block = std::make_shared<VnGraphFileLib::RawDataValidInterval>();
        block->SetType(13);
        block->SetFirstTime(t);
        block->SetInterval(1000);
        for (int i = 0; i < n; ++i)
            block->Append(random() % 10 == 0 ? DBL_MAX : static_cast<double>(random() % 1000) / 10 - 30);
        blocks.push_back(block);
        // The empty block starts 3 s before the third block, inside the gap after the second
        // block.
        t += (n + 7) * 1000;
        if (withEmptyBlock && blocks.size() == 2)
            blocks.push_back(FixedBlock(t - 3000, 1000, {}));
    }
    std::vector<std::uint8_t> codes;
    for (int i = 0; i < 700; ++i) {
        // Each code is stored as two bytes, low byte first; 700 codes at 500 ms apart make the
        // last time t + 699·500.
        const auto code = static_cast<std::uint16_t>(random() % 10 == 0 ? 0xEEEE : 500 + random() % 1000);
        codes.push_back(static_cast<std::uint8_t>(code & 0xFF));
        codes.push_back(static_cast<std::uint8_t>(code >> 8));
    }
    auto raw = std::make_shared<VnGraphFileLib::GChRawData>();
    raw->SetType(13);
    raw->SetFirstTime(t);
    raw->SetInterval(500);
    raw->SetCount(700);
    raw->SetLastTime(t + 699 * 500);
    raw->AppendBytes(codes);
    blocks.push_back(raw);
    return blocks;
}

using Bits = std::pair<std::uint64_t, std::uint64_t>;

// Compares times and values by bit pattern, so differences such as 0.0 against -0.0 count, which
// double equality would miss.
std::vector<Bits> BitsOf(std::span<const ChSample> samples)
{
    std::vector<Bits> bits;
    for (const ChSample& s : samples)
        bits.emplace_back(std::bit_cast<std::uint64_t>(s.time), std::bit_cast<std::uint64_t>(s.value));
    return bits;
}

// A long channel shown in Fahrenheit: its samples are, bit for bit, the points that the sample
// iterators give position by position, gaps between the blocks included.
TEST_F(AppChTest, SamplesOfALongChannelAreWhatTheIteratorsWalk)
{
    ShowFahrenheit();
    const auto ch = AppCh::Create(Recorded(13, LongChannelBlocks(false)));

    std::vector<ChSample> walked;
    auto [it, end] = ch->GetDataIterators();
    for (; !it->Equals(end); it->Next())
        walked.push_back(it->Get());
    // 2130 samples across five non-empty blocks plus 4 gaps makes 2134 positions.
    EXPECT_EQ(walked.size(), 1 + 300 + 129 + 1000 + 700 + 4u);
    EXPECT_EQ(BitsOf(Samples(ch->GetDataRange(-DBL_MAX, DBL_MAX, 0, 0))), BitsOf(walked));
}

// Any window read alone (as the binary searches and the batch reads do) holds what the same
// positions hold in one read of everything, across blocks, gaps and an empty block; the
// statistics are those of all values in position order.
TEST_F(AppChTest, AnyWindowReadsWhatTheWholeReadHolds)
{
    ShowFahrenheit();
    const auto ch = AppCh::Create(Recorded(13, LongChannelBlocks(true)));
    const std::vector<ChSample> all = Samples(ch->GetDataRange(-DBL_MAX, DBL_MAX, 0, 0));
    // Positions: 0 = the 1-sample block, 1 = gap, 2–301 = the 300-sample block, 302 = gap, 303–431
    // = the next block, 432 = gap, 433 onward = the 1000-sample block.
    ASSERT_EQ(all.size(), 1 + 300 + 129 + 1000 + 700 + 4u);  // no position for the empty block

    // (first, count): one sample, a block's last sample and its gap, a gap alone, windows over
    // several blocks, longer than a batch, and the very end.
    const std::pair<std::size_t, std::size_t> windows[] = {
        {0, 1}, {0, 3}, {1, 1}, {301, 2}, {302, 1}, {5, 700}, {299, 1300}, {433, 2}, {1000, 1134}, {all.size() - 1, 1}};
    // Each window is read alone into a buffer of exactly count samples; 1000 + 1134 reaches the
    // end at 2134.
    for (const auto& [first, count] : windows) {
        std::vector<ChSample> read(count);
        ch->ReadSamples(first, read);
        EXPECT_EQ(BitsOf(read), BitsOf(std::span(all).subspan(first, count))) << first << " " << count;
    }

    double minimum = DBL_MAX;
    double maximum = -DBL_MAX;
    double sum = 0;
    int valid = 0;
    for (const ChSample& s : all) {
        if (!vngGraph::IsDataValue(s.value))
            continue;
        minimum = std::min(minimum, s.value);
        maximum = std::max(maximum, s.value);
        sum += s.value;
        ++valid;
    }
    EXPECT_EQ(ch->GetValueMin(), minimum);
    EXPECT_EQ(ch->GetValueMax(), maximum);
    // The average must match the sum taken in position order bit for bit, so summing in another
    // order would fail this check.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ch->GetValueAverage()), std::bit_cast<std::uint64_t>(sum / valid));
    EXPECT_EQ(ch->GetTimeMin(), all.front().time);
    EXPECT_EQ(ch->GetTimeMax(), all.back().time);
}

TEST_F(AppChTest, NumberTextFollowsTheApplicationsList)
{
    const auto a = AppCh::Create(Recorded(13, {}));
    const auto b = AppCh::Create(Recorded(13, {}));
    // A channel that is not in model->channels has no number text.
    EXPECT_EQ(b->GetNumberText(), QString());
    model->channels = {a, b};
    // The number is the channel's 1-based position in the model's list, read when the text is
    // asked for.
    EXPECT_EQ(b->GetNumberText(), QStringLiteral("No.2"));
    EXPECT_EQ(a->GetNumberText(), QStringLiteral("No.1"));
}

TEST_F(AppChTest, LoadersMakeChannelsOnManyThreads)
{
    ShowFahrenheit();
    std::vector<std::shared_ptr<VnGraphFileLib::GCh>> recorded;
    for (int i = 0; i < 16; ++i)
        recorded.push_back(Recorded(i % 2 ? 13 : 145, {FixedBlock(0, 1000, {double(i), 100.0})}));
    std::vector<std::shared_ptr<AppCh>> made(recorded.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < recorded.size(); ++i)
        threads.emplace_back([&, i] { made[i] = AppCh::Create(recorded[i]); });
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < made.size(); ++i) {
        // The first value is the minimum for every i: for i = 3, 3·9/5+32 = 37.4, which is below
        // 100 → 212; even i stay below 100.
        const double first = i % 2 ? double(i) * 9 / 5 + 32 : double(i);
        EXPECT_EQ(made[i]->GetValueMin(), first) << i;
        EXPECT_DOUBLE_EQ(made[i]->GetTimeMin(), 9 * 3600) << i;
    }
}

TEST_F(AppChTest, LayoutThreadsReadTheCacheAtOnce)
{
    std::vector<double> values(200000);
    // Every 977th value is DBL_MAX, so the windows cross samples that have no data.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = (i % 977 == 0) ? DBL_MAX : std::sin(double(i) / 100.0);
    auto block = std::make_shared<VnGraphFileLib::RawDataValidInterval>();
    block->SetFirstTime(1600000000000);
    block->SetInterval(1000);
    for (const double v : values)
        block->Append(v);
    const auto ch = AppCh::Create(Recorded(145, {block, FixedBlock(1600300000000, 1000, {1.0, 2.0})}));

    struct Query {
        double from;
        double to;
        std::vector<ChSample> expected;
    };
    std::mt19937 random(7);
    // The draw reaches 10 s past either end of the channel, so some windows start outside the
    // data.
    std::uniform_real_distribution<double> time(ch->GetTimeMin() - 10, ch->GetTimeMax() + 10);
    std::vector<Query> queries(64);
    for (Query& q : queries) {
        q.from = time(random);
        q.to = q.from + 20000 * std::uniform_real_distribution<double>(0, 1)(random);
        // Expected results are read on this thread before any worker starts, and later reads must
        // match them exactly.
        q.expected = Samples(ch->GetDataRange(q.from, q.to, -1, 1));
    }
    // Workers store a flag instead of calling EXPECT, and every check is made on the main thread
    // after join.
    std::vector<int> equal(queries.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < queries.size(); ++t) {
        threads.emplace_back([&, t] {
            const std::vector<ChSample> read = Samples(ch->GetDataRange(queries[t].from, queries[t].to, -1, 1));
            bool same = read.size() == queries[t].expected.size();
            for (std::size_t i = 0; same && i < read.size(); ++i)
                same = read[i].time == queries[t].expected[i].time && read[i].value == queries[t].expected[i].value;
            equal[t] = same ? 1 : 0;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < queries.size(); ++t)
        EXPECT_EQ(equal[t], 1) << t;
}

}  // namespace

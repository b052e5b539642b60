// The period search's pure part: files joined into groups per device and period, and the time
// windows of the data-entry requests.

#include "libs/advancedopen/cloud/SkyLkrGrouping.h"

#include <gtest/gtest.h>

namespace {

using SkyLkr::DlistWindow;
using SkyLkr::LISTGrouping;
using SkyLkr::LISTValue;

// Serves as a local midnight for period bounds and, cast to 32 bits, as a device's UTC time;
// 1700006400 is below 2^32, so the cast keeps it unchanged.
constexpr std::int64_t Day = 1700006400;  // a midnight, local clock

// Builds a kmx value whose times first..last are sampled every interval seconds; model and device
// name are fixed, so these tests tell groups apart by serial and base name only.
std::shared_ptr<LISTValue> Kmx(std::uint32_t serial, std::int64_t first, std::int64_t last, int interval,
                               const QString& base = QStringLiteral("Base-A"))
{
    auto value = std::make_shared<LISTValue>();
    value->dataKind = SkyLkr::kDataKindKmx;
    value->deviceSerial = serial;
    value->firstTime = first;
    value->lastTime = last;
    value->interval = interval;
    value->baseName = base;
    value->model = QStringLiteral("VR-71");
    value->deviceName = QStringLiteral("Greenhouse");
    return value;
}

// Builds a kmp value at one instant (first equals last) without setting a serial, so the grouping
// test can check that such values join by model and device name.
std::shared_ptr<LISTValue> Kmp(const QString& model, const QString& name, std::int64_t time)
{
    auto value = std::make_shared<LISTValue>();
    value->dataKind = SkyLkr::kDataKindKmp;
    value->model = model;
    value->deviceName = name;
    value->firstTime = time;
    value->lastTime = time;
    return value;
}

// The value runs from..to, and first and last are the group's period bounds, with -1 meaning none.
// A kept value's start rounds up on the grid counted from its own first time, and its end rounds
// down on the grid counted back from its last time. In 'clipped both ends', 1030 rounds up to
// 1000+60 = 1060 and 4000 rounds down to 5000-17*60 = 3980. When the rounded start passes the
// rounded end, as 1100 > 1000 in 'no sample inside', the value is refused.
TEST(SkyLkrGrouping, ClipsEachValueToTheBoundsOnItsSamplingGrid)
{
    struct Case {
        const char* what;
        std::int64_t from, to;
        int interval;
        std::int64_t first, last;
        bool kept;
        std::int64_t start, end;
    };
    const Case cases[] = {
        {"inside", 1000, 2000, 60, 0, 5000, true, 1000, 2000},
        {"no bounds", 1000, 2000, 60, -1, -1, true, 1000, 2000},
        {"clipped both ends", 1000, 5000, 60, 1030, 4000, true, 1060, 3980},
        {"end on the first bound: one sample", 400, 1000, 60, 1000, -1, true, 1000, 1000},
        {"start on the last bound: one sample", 1000, 1600, 60, -1, 1000, true, 1000, 1000},
        {"after the period", 3000, 4000, 60, 0, 2999, false, 0, 0},
        {"before the period", 3000, 4000, 60, 4001, -1, false, 0, 0},
        {"no sample inside", 1000, 1100, 100, 1010, 1090, false, 0, 0},
        {"interval 0 is never divided", 1000, 5000, 0, 2000, 3000, true, 1000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkyLkr::LISTGroup group;
        EXPECT_EQ(SkyLkr::AddToGroup(group, Kmx(7, c.from, c.to, c.interval), c.first, c.last), c.kept);
        if (c.kept) {
            EXPECT_EQ(group.start, c.start);
            EXPECT_EQ(group.end, c.end);
        }
    }
}

// Local range = stored time + timeDiff + stdBias, so 1000+32400-60 = 33340; dstBias is set only to
// show that it is left out.
TEST(SkyLkrGrouping, LocalRangeAddsTheTimeDifferenceAndStandardBiasButNotDaylight)
{
    auto value = Kmx(7, 1000, 2000, 60);
    value->timeDiff = 32400;
    value->stdBias = -60;
    value->dstBias = 3600;
    SkyLkr::LISTGroup group;
    ASSERT_TRUE(SkyLkr::AddToGroup(group, value, -1, -1));
    EXPECT_EQ(group.start, 1000 + 32400 - 60);
    EXPECT_EQ(group.end, 2000 + 32400 - 60);
}

TEST(SkyLkrGrouping, JoinsTheFilesOfOneDevice)
{
    // Serials carry a model code from bit 17 up: 5 here and 57 for the repeater, which lies in the
    // 56 to 59 range whose groups keep no base-unit name.
    const std::uint32_t plain = 5u << 17;
    const std::uint32_t repeater = 57u << 17;
    LISTGrouping grouping;
    // Five groups result. Both 'plain' files join despite their different bases, plain+1 stays
    // apart, and the two 'Shed' kmp files join. The indexes follow the order in which each group's
    // first file appears.
    grouping.Build({Kmx(plain, 1000, 2000, 60, "Base-A"), Kmx(repeater, 500, 900, 60, "Base-R"),
                    Kmx(plain, 3000, 4000, 60, "Base-B"), Kmx(plain + 1, 1000, 2000, 60),
                    Kmp("VR-12", "Shed", 100), Kmp("VR-12", "Barn", 200), Kmp("VR-12", "Shed", 300)});
    ASSERT_EQ(grouping.groups.size(), 5u);
    const SkyLkr::LISTGroup& first = *grouping.groups[0];
    EXPECT_EQ(first.serial, plain);
    EXPECT_EQ(first.values.size(), 2u);
    // The group spans both files, the gap between 2000 and 3000 included.
    EXPECT_EQ(first.start, 1000);
    EXPECT_EQ(first.end, 4000);
    EXPECT_EQ(first.baseName, "Base-B") << "the latest file's base unit";
    EXPECT_EQ(grouping.groups[1]->baseName, "") << "model codes 56 to 59 keep no base-unit name";
    EXPECT_EQ(grouping.groups[2]->serial, plain + 1);
    EXPECT_EQ(grouping.groups[3]->deviceName, "Shed");
    EXPECT_EQ(grouping.groups[3]->values.size(), 2u) << "serial 0: same model and name join";
    EXPECT_EQ(grouping.groups[4]->deviceName, "Barn");
}

TEST(SkyLkrGrouping, DropsFilesOutsideThePeriod)
{
    // Period 2000..3000 with no groups yet; only the 2500..2600 file overlaps it, and its group
    // records the period itself.
    LISTGrouping grouping{2000, 3000, {}};
    grouping.Build({Kmx(7, 0, 1000, 60), Kmx(7, 2500, 2600, 60), Kmx(7, 4000, 5000, 60)});
    ASSERT_EQ(grouping.groups.size(), 1u);
    EXPECT_EQ(grouping.groups[0]->values.size(), 1u);
    EXPECT_EQ(grouping.groups[0]->periodFirst, 2000);
    EXPECT_EQ(grouping.groups[0]->periodLast, 3000);
}

struct Device {
    std::uint32_t serial = 0;
    std::uint32_t firstDataTime = 0;
    std::uint32_t lastDataTime = 0;
    std::int64_t timeDiff = 0;
};

TEST(SkyLkrGrouping, OneDataEntryWindowPerDistinctTimeDifference)
{
    const std::uint32_t utcDay = std::uint32_t(Day);
    const std::vector<std::shared_ptr<Device>> devices{
        std::make_shared<Device>(Device{1, utcDay - 86400, utcDay + 86400, 32400}),
        std::make_shared<Device>(Device{2, utcDay - 86400, utcDay + 86400, 0}),
        std::make_shared<Device>(Device{3, utcDay - 86400, utcDay + 86400, 32400}),
        std::make_shared<Device>(Device{4, utcDay - 864000, utcDay - 86400 * 5, 3600}),
    };
    // Devices 1 and 3 share timeDiff 32400 and give one window, and device 2 gives another. Device
    // 4, whose data ends five days before the period, gives none. Each window is the local period
    // shifted back by its timeDiff, so Day becomes Day-32400.
    const auto windows = SkyLkr::MakeDlistWindows(devices, Day, Day + 86399);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0], (DlistWindow{32400, Day - 32400, Day + 86399 - 32400}));
    EXPECT_EQ(windows[1], (DlistWindow{0, Day, Day + 86399}));
    EXPECT_EQ(windows[1].first - windows[0].first, 32400);

    // Maps each device serial to its timeDiff. With bounds, an entry is kept only by the window
    // whose timeDiff matches its device's, and an unknown serial is dropped.
    const auto offsets = SkyLkr::MakeOffsetMap(devices);
    EXPECT_TRUE(SkyLkr::KeepDlistEntry(1, windows[0], offsets, true));
    EXPECT_FALSE(SkyLkr::KeepDlistEntry(1, windows[1], offsets, true)) << "the other window asks for it";
    EXPECT_FALSE(SkyLkr::KeepDlistEntry(99, windows[1], offsets, true)) << "no device record";
    EXPECT_TRUE(SkyLkr::KeepDlistEntry(99, windows[1], offsets, false)) << "no bounds keep every entry";

    // Without bounds, one default window covers everything, but only when at least one device is
    // given.
    const auto open = SkyLkr::MakeDlistWindows(devices, -1, -1);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], DlistWindow{});
    EXPECT_TRUE(SkyLkr::MakeDlistWindows(std::vector<std::shared_ptr<Device>>{}, -1, -1).empty());
}

}  // namespace

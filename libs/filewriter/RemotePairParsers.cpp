#include "core/filelib/VnChType.h"
#include "libs/filewriter/KmxBuilders.h"
#include "libs/filewriter/LeBytes.h"
#include "libs/filewriter/ModelNameTable.h"
#include "libs/filewriter/RecordRules.h"
#include "libs/filewriter/RemoteParsers.h"
#include "libs/filewriter/RemoteSettingsBlock.h"
#include "libs/filewriter/VNFL_Exception.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vnfl {

namespace {

using Layout = RemoteSettingsBlock;

// One pair parser's model, record layout and check codes (10000 + code).
struct PairRules {
    int model;
    std::size_t records;
    int timeNull, firstNull, secondNull;
    int firstSize, firstSettingsNull, secondSize, secondSettingsNull;
    int serialsDiffer, unitIndexNotNext, intervalsDiffer;
    int firstShortened, secondShortened, lengthsDiffer;
    void (*fillUnit)(KmxChRecordSet&, const IVnFlRemote&, std::span<const std::uint8_t>);
};

constexpr PairRules kLightUvPair{96, 6, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92, 93, &FillLightUvUnit};
constexpr PairRules kCo2Pair{98, 3, 620, 621, 622, 623, 624, 625, 626, 627, 628, 629, 631, 632, 633, &FillCo2Unit};

std::vector<std::uint8_t> CopyBlock(const IVnFlRemote& remote, int sizeCode, int nullCode)
{
    const int size = remote.GetSettingsSize();
    if (size != static_cast<int>(Layout::kLargeSize))
        ThrowDeviceError(sizeCode);
    const std::uint8_t* settings = remote.GetSettings();
    if (settings == nullptr)
        ThrowDeviceError(nullCode);
    return std::vector<std::uint8_t>(settings, settings + Layout::kLargeSize);
}

// Drops `samples` samples from the end of the record; `code` when none would remain.
void DropTrailing(KmxChRecord& record, std::uint32_t samples, int code)
{
    const unsigned width = varnel::detail::GetChType(static_cast<std::uint32_t>(record.type)).GetSize();
    const std::size_t bytes = static_cast<std::size_t>(samples) * width;
    if (record.data.size() <= bytes)
        ThrowDeviceError(code);
    record.data.resize(record.data.size() - bytes);
}

// Drops leading bytes until the record is as long as `target` (nothing when it is not longer).
void DropLeading(KmxChRecord& record, const KmxChRecord& target)
{
    if (record.data.size() > target.data.size())
        record.data.erase(record.data.begin(),
                          record.data.begin() + static_cast<std::ptrdiff_t>(record.data.size() - target.data.size()));
}

// Aligns the two units' sample records by their data ids, compared modulo 65536 with w = their
// distance: the records of the unit whose id is ahead lose w samples at their end, the other
// unit's records lose leading samples until they are as long. Both records of one unit are always
// cut at the same end, so its channels stay aligned with each other.
void AlignUnits(KmxChRecordSet& set, const PairRules& rules, std::uint16_t d1, std::uint16_t d2)
{
    const auto diff = static_cast<std::uint16_t>(d2 - d1);
    if (diff == 0)
        return;
    const bool firstEarlier = diff < 0x8000;
    const std::uint32_t w = firstEarlier ? diff : static_cast<std::uint16_t>(d1 - d2);

    std::vector<KmxChRecord>& r = set.records;
    if (rules.model == 96) {
        if (firstEarlier) {
            DropTrailing(r[2], w, rules.firstShortened);
            DropTrailing(r[3], w, rules.secondShortened);
            DropLeading(r[0], r[2]);
            DropLeading(r[1], r[3]);
        } else {
            DropTrailing(r[0], w, rules.firstShortened);
            DropTrailing(r[1], w, rules.secondShortened);
            DropLeading(r[2], r[0]);
            DropLeading(r[3], r[1]);
        }
    } else {
        if (firstEarlier) {
            DropTrailing(r[1], w, rules.firstShortened);
            DropTrailing(r[2], w, rules.secondShortened);
            DropLeading(r[0], r[2]);
        } else {
            DropTrailing(r[0], w, rules.firstShortened);
            DropLeading(r[1], r[0]);
            DropLeading(r[2], r[0]);
        }
    }
}

void ParsePair(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemote* first, const IVnFlRemote* second,
               const PairRules& rules)
{
    if (time == nullptr)
        ThrowDeviceError(rules.timeNull);
    if (first == nullptr)
        ThrowDeviceError(rules.firstNull);
    if (second == nullptr)
        ThrowDeviceError(rules.secondNull);

    set.time = VnFlTime(*time);
    const std::vector<std::uint8_t> block1 = CopyBlock(*first, rules.firstSize, rules.firstSettingsNull);
    const std::vector<std::uint8_t> block2 = CopyBlock(*second, rules.secondSize, rules.secondSettingsNull);

    const std::uint32_t serial = LeU32(block1, Layout::kSerial);
    if (LeU32(block2, Layout::kSerial) != serial)
        ThrowDeviceError(rules.serialsDiffer);
    set.serial = serial;
    set.model_code = GetModelCode(serial);
    if (set.model_code != rules.model)
        throw VNFL_Exception{kCategoryModel, 0};

    const int unitIndex = LeU8(block1, Layout::kUnitIndex);
    if (LeU8(block2, Layout::kUnitIndex) != unitIndex + 1)
        ThrowDeviceError(rules.unitIndexNotNext);
    set.unit_index = unitIndex;

    set.name = AnsiToQString(FixedText(block1, Layout::kName, Layout::kNameWidth));
    const std::uint16_t interval = LeU16(block1, Layout::kInterval);
    if (LeU16(block2, Layout::kInterval) != interval)
        ThrowDeviceError(rules.intervalsDiffer);
    set.interval = interval;

    set.records.assign(rules.records, KmxChRecord{});
    rules.fillUnit(set, *first, block1);
    rules.fillUnit(set, *second, block2);

    const std::uint16_t d1 = LeU16(block1, Layout::kDataId);
    AlignUnits(set, rules, d1, LeU16(block2, Layout::kDataId));
    const std::size_t sampleRecords = rules.model == 96 ? 4 : 3;
    for (std::size_t i = 1; i < sampleRecords; ++i) {
        if (set.records[i].data.size() != set.records[0].data.size())
            ThrowDeviceError(rules.lengthsDiffer);
    }

    const auto count = static_cast<std::int32_t>(set.records[0].data.size() / 2);
    const std::int64_t last = std::min(first->GetLastDataTime(), second->GetLastDataTime());
    for (std::size_t i = 0; i < sampleRecords; ++i) {
        KmxChRecord& record = set.records[i];
        record.data_id = d1;
        record.count = count;
        record.unix_time = FirstSampleTime(last, count, interval);
    }

    // The first unit's settings go with the records it fills (the illuminance/UV unit: 0, 1, 4
    // and 5; the CO2 unit: 0), the second unit's with the rest.
    for (std::size_t i = 0; i < rules.records; ++i) {
        const bool ofFirst = rules.model == 96 ? (i < 2 || i > 3) : i == 0;
        set.records[i].record_prop = ofFirst ? block1 : block2;
    }

    if (rules.model == 96) {
        for (std::size_t i : {4u, 5u}) {
            set.records[i].unix_time = static_cast<std::uint64_t>(last);
            set.records[i].data_id = d1;
            set.records[i].count = 1;
        }
    }
}

}  // namespace

void ParseRemotePairLightUv(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemote* first,
                            const IVnFlRemote* second)
{
    ParsePair(set, time, first, second, kLightUvPair);
}

void ParseRemotePairCo2(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemote* first,
                        const IVnFlRemote* second)
{
    ParsePair(set, time, first, second, kCo2Pair);
}

}  // namespace vnfl

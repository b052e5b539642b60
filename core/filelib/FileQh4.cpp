/*
 * LoadImpl reads the header, whose checks ensure both channels have equal counts, then reads
 * channel 1's count x 4 bytes into one interleaved buffer. GetChannels splits that buffer into two
 * blocks, each with its own copy of that channel's 2-byte words. Each block is wrapped in a GCh
 * made from a CalcCh. SaveImpl writes the header and the buffer back unchanged.
 */
#include "core/filelib/FileQh4.h"

#include "core/filelib/CalcCh.h"
#include "core/filelib/FileQh4ChRawData.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

constexpr std::size_t RecordSize = 4;
constexpr std::uint16_t HumidityWholePercent = 208;

// Registers the class under the same name its GetClassName returns, so the factory can build it by
// name.
const GChRawDataFactory::Registrar<FileQh4ChRawData> registerFileQh4ChRawData(u"FileQh4ChRawData"_s);

} // namespace

void FileQh4::SaveImpl(std::ostream& os)
{
    header_.SaveImpl(os);
    Stuff::WriteBinary(os, samples_, 6100);
}

void FileQh4::LoadImpl(std::istream& is)
{
    header_.LoadImpl(is);
    // The count is widened before multiplying; the largest u16 count, 65535, gives 262140 bytes.
    Stuff::ReadBinary("VnGraphFileLib::FileQh4::LoadImpl", is,
                      std::int64_t{header_.GetCount(0)} * RecordSize, samples_, 6101);
}

std::vector<std::shared_ptr<ICh>> FileQh4::GetChannels()
{
    std::vector<std::shared_ptr<ICh>> channels;
    for (int ch = 0; ch < 2; ++ch) {
        const std::uint16_t type = header_.GetType(ch);
        // For example, a 60 s header interval gives 60000.
        const std::int64_t interval = std::int64_t{header_.GetInterval()} * 1000;
        const std::uint32_t count = header_.GetCount(ch);

        CalcCh record;
        record.SetModelName(header_.GetModelName());
        record.SetChName(header_.GetChName(ch));
        record.SetInterval(interval);
        record.SetType(type);
        record.SetDecimals(type == HumidityWholePercent ? 0 : 1);

        // This guards the copy loop below, which indexes samples_ without bounds checks.
        if (samples_.size() < std::uint64_t{count} * RecordSize)
            throw Result(56, ch == 0 ? 6103 : 6105, {});

        auto block = std::make_shared<FileQh4ChRawData>();
        block->SetType(type);
        block->SetInterval(interval);
        block->SetCount(count);
        block->SetElementSize(2);
        // With no samples, no first or last time is set.
        if (count > 0) {
            const std::int64_t lastTime = std::int64_t{header_.GetNewestTime()} * 1000;
            block->SetLastTime(lastTime);
            // For example, with count 3, interval 60000 and newest time 1000 s, the last time is
            // 1000000 and the first time is 880000.
            block->SetFirstTime(lastTime - (std::int64_t{count} - 1) * interval);
        }
        auto& store = block->GetStore();
        store.reserve(std::size_t{count} * 2);
        for (std::uint32_t i = 0; i < count; ++i) {
            // Record i holds channel 1's word at 4i and channel 2's at 4i + 2. For example, record
            // 5 of channel 2 starts at byte 22.
            const std::size_t at = i * RecordSize + 2 * static_cast<std::size_t>(ch);
            store.push_back(samples_[at]);
            store.push_back(samples_[at + 1]);
        }

        record.SetRawData({block});
        channels.push_back(std::make_shared<GCh>(record));
    }
    return channels;
}

} // namespace VnGraphFileLib

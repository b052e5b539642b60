/*
 * Models one .kmb channel: a 256-byte header followed by its sample bytes and zero padding.
 * Loading reads the header first, because its decimal count text fixes how many bytes to read and
 * to skip; saving writes the same layout back. Each property getter decodes the header when
 * called. MakeEmptyBlock copies those properties into a FileKmbChRawData block, which GetRawData
 * fills with a copy of the samples and TakeRawData fills by moving them. The class is registered
 * as the channel class of the .kmb file kind.
 */
#include "core/filelib/FileKmbCh.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/FileKmbChRawData.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <array>
#include <cfloat>
#include <limits>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

const ChClassRegistrar<FileKmbCh> registerFileKmbCh(FileKindKmb);

constexpr std::string_view FileKmbChLoadWhere = "VnGraphFileLib::FileKmbCh::LoadImpl";

// Bytes the samples and their zero padding take: (count x 2 + 15) rounded down to 16.
std::int64_t KmbPaddedSize(std::int64_t count)
{
    // Rounds count x 2 up to the next multiple of 16. Examples: count 5 gives 10 bytes padded to
    // 16, count 8 gives 16 and 16, and count 0 gives 0.
    return (count * 2 + 15) / 16 * 16;
}

} // namespace

void FileKmbCh::SaveImpl(std::ostream& os)
{
    header_.SaveImpl(os);
    // A channel with no samples writes only its header, with no padding.
    if (samples_.empty())
        return;
    Stuff::WriteBinary(os, samples_, 3300);
    // The padding is measured from the header's count, not from the bytes held. Example: count 5
    // with 10 sample bytes gives 16 - 10 = 6 zeros. It is at most 15, which the 16-byte zero array
    // covers, and nothing is added once the held bytes reach the padded size.
    const std::int64_t padding =
        KmbPaddedSize(header_.GetCountText()) - static_cast<std::int64_t>(samples_.size());
    static constexpr std::array<std::uint8_t, 16> zeros{};
    if (padding > 0)
        Stuff::WriteBinary(os, std::span(zeros).first(static_cast<std::size_t>(padding)), 3301);
}

void FileKmbCh::LoadImpl(std::istream& is)
{
    // Emptied first, so a failing header read leaves no stale samples.
    samples_.clear();
    header_.LoadImpl(is);
    const std::int64_t count = header_.GetCountText();
    // A minus sign in the count text gives a negative count, which is refused before any size is
    // computed from it.
    if (count < 0)
        throw Result(55, 3313, std::string(FileKmbChLoadWhere));
    const std::int64_t padded = KmbPaddedSize(count);
    // Only a count of 0 reaches this point: no sample bytes and no padding follow the header.
    if (padded == 0)
        return;
    Stuff::ReadBinary(FileKmbChLoadWhere, is, count * 2, samples_, 3311);
    // The padding is skipped, not checked to be zero.
    Stuff::SkipBinary(FileKmbChLoadWhere, is, padded - count * 2, 3312);
}

QString FileKmbCh::GetClassName() const
{
    return u"FileKmbCh"_s;
}

std::shared_ptr<ICh> FileKmbCh::Clone() const
{
    return std::make_shared<FileKmbCh>(*this);
}

std::vector<std::shared_ptr<GChRawData>> FileKmbCh::GetRawData() const
{
    auto block = MakeEmptyBlock();
    // Copies the samples, so the channel keeps its own.
    block->AppendBytes(samples_);
    return {block};
}

std::vector<std::shared_ptr<GChRawData>> FileKmbCh::TakeRawData()
{
    auto block = MakeEmptyBlock();
    // std::exchange leaves samples_ empty, so a second call gives a block with no samples.
    block->GetStore() = ByteStore(std::exchange(samples_, {}));
    return {block};
}

std::shared_ptr<GChRawData> FileKmbCh::MakeEmptyBlock() const
{
    auto block = std::make_shared<FileKmbChRawData>();
    // Every block has 2-byte elements and no counter. The type, count, times and interval come
    // from this channel's getters, so the type is the mapped code.
    block->SetType(GetType());
    block->SetElementSize(2);
    block->SetCount(GetCount());
    block->SetFirstTime(GetFirstTime());
    block->SetLastTime(GetLastTime());
    block->SetCounterFlag(0);
    block->SetCounter(0);
    block->SetInterval(GetInterval());
    return {block};
}

std::uint32_t FileKmbCh::GetSerial() const
{
    return 0;
}

QString FileKmbCh::GetModelName() const
{
    return {};
}

QString FileKmbCh::GetBaseName() const
{
    return {};
}

QString FileKmbCh::GetLoggerName() const
{
    return {};
}

QString FileKmbCh::GetChName() const
{
    return header_.GetChName();
}

std::int64_t FileKmbCh::GetInterval() const
{
    // The product is taken in 64 bits, so intervals above 2147483 seconds do not overflow.
    return std::int64_t{header_.GetIntervalSeconds()} * 1000;
}

std::uint32_t FileKmbCh::GetCount() const
{
    const std::int32_t count = header_.GetCountText();
    return count < 0 ? 0 : static_cast<std::uint32_t>(count);
}

std::uint32_t FileKmbCh::GetType() const
{
    // Header codes 208 and 209 both map to 209. Code 224 maps to 146, which the raw data divides
    // by 1000 instead of 10.
    switch (header_.GetTypeCode()) {
    case 13:
        return 13;
    case 14:
        return 14;
    case 208:
    case 209:
        return 209;
    case 224:
        return 146;
    default:
        return 0;
    }
}

int FileKmbCh::GetDecimals() const
{
    return header_.GetTypeCode() == 224 ? 3 : 1;
}

double FileKmbCh::GetUpperLimit() const
{
    return DBL_MAX;
}

double FileKmbCh::GetLowerLimit() const
{
    return -DBL_MAX;
}

std::int64_t FileKmbCh::GetFirstTime() const
{
    // -1 marks a channel that has no first sample.
    if (GetCount() == 0)
        return -1;
    return std::int64_t{header_.GetFirstSeconds()} * 1000;
}

std::int64_t FileKmbCh::GetLastTime() const
{
    const std::uint32_t count = GetCount();
    if (count == 0)
        return -1;
    // Example: first seconds 1000, count 3 and interval 60 give 1,000,000 + 2 x 60,000 = 1,120,000
    // ms.
    return GetFirstTime() + std::int64_t{count - 1} * GetInterval();
}

std::int64_t FileKmbCh::GetTimeDiff() const
{
    return std::numeric_limits<std::int64_t>::max();
}

std::int64_t FileKmbCh::GetStdBias() const
{
    return std::numeric_limits<std::int64_t>::max();
}

std::int64_t FileKmbCh::GetDstBias() const
{
    return std::numeric_limits<std::int64_t>::max();
}

QString FileKmbCh::GetScaleUnit() const
{
    return {};
}

QString FileKmbCh::GetScaleExpr() const
{
    return {};
}

int FileKmbCh::GetChNumber() const
{
    return 0;
}

} // namespace VnGraphFileLib

/*
 * Holds one channel of a CO2-logger block file as copies of the file header and of one channel
 * block, streamed in that order to match the file. Identity and time-zone getters forward to the
 * header, and type, count, limits and scale texts forward to the block. First and last times come
 * from the seconds field inside the records, because samples carry their own times. The raw-data
 * getters wrap the records in a FileBhlChRawData whose type, count and times are filled from these
 * getters.
 */
#include "core/filelib/FileBhlCh.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileBhlChRawData.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/Stuff.h"

#include <cfloat>
#include <utility>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

// A namespace-scope object, so it is built during static initialization, before main, from
// FileKindBhl.
const ChClassRegistrar<FileBhlCh> registerFileBhlCh(FileKindBhl);

// Bits of the block's limit flags, tested one by one: with flags 0x3 both limits hold values, and
// with 0x2 only the lower limit does.
constexpr std::uint8_t UpperLimitSet = 0x1;
constexpr std::uint8_t LowerLimitSet = 0x2;
// Byte position of the u32 seconds inside one record.
constexpr std::uint64_t SecondsOffset = 4;

} // namespace

FileBhlCh::FileBhlCh(const FileBhlBlockFileHeader& fileHeader, FileBhlBlockCh block)
    : fileHeader_(fileHeader), block_(std::move(block))
{
}

void FileBhlCh::SaveImpl(std::ostream& os)
{
    // The header must go first, because LoadImpl reads in this order and the file keeps this
    // layout.
    fileHeader_.SaveImpl(os);
    block_.SaveImpl(os);
}

void FileBhlCh::LoadImpl(std::istream& is)
{
    // If the header throws, the block is not read and keeps its earlier contents.
    fileHeader_.LoadImpl(is);
    block_.LoadImpl(is);
}

QString FileBhlCh::GetClassName() const
{
    return u"FileBhlCh"_s;
}

std::shared_ptr<ICh> FileBhlCh::Clone() const
{
    return std::make_shared<FileBhlCh>(*this);
}

std::vector<std::shared_ptr<GChRawData>> FileBhlCh::GetRawData() const
{
    auto block = MakeEmptyBlock();
    // Copies the records, so the channel still holds them afterwards.
    block->AppendBytes(block_.GetRecords());
    return {block};
}

std::vector<std::shared_ptr<GChRawData>> FileBhlCh::TakeRawData()
{
    // The empty block must be made before the records are taken, because its first and last times
    // are read from the records; once they are gone, RecordTime answers 0.
    auto block = MakeEmptyBlock();
    block->GetStore() = ByteStore(block_.TakeRecords());
    return {block};
}

std::shared_ptr<GChRawData> FileBhlCh::MakeEmptyBlock() const
{
    auto block = std::make_shared<FileBhlChRawData>();
    block->SetType(GetType());
    block->SetCount(GetCount());
    block->SetFirstTime(GetFirstTime());
    block->SetLastTime(GetLastTime());
    return {block};
}

std::uint32_t FileBhlCh::GetSerial() const
{
    return fileHeader_.GetSerial();
}

QString FileBhlCh::GetModelName() const
{
    return fileHeader_.GetModelName();
}

QString FileBhlCh::GetBaseName() const
{
    return {};
}

QString FileBhlCh::GetLoggerName() const
{
    return fileHeader_.GetLoggerName();
}

QString FileBhlCh::GetChName() const
{
    return {};
}

std::int64_t FileBhlCh::GetInterval() const
{
    // Each record carries its own time, so there is no fixed interval to report.
    return -1;
}

std::uint32_t FileBhlCh::GetCount() const
{
    return block_.GetCount();
}

std::uint32_t FileBhlCh::GetType() const
{
    return block_.GetType();
}

int FileBhlCh::GetDecimals() const
{
    // Types not listed here get -1.
    switch (GetType()) {
    case 13:
    case 154:
    case 209:
    case 269:
    case 465:
        return 1;
    case 73:
    case 85:
        return 3;
    case 208:
    case 329:
    case 464:
        return 0;
    case 341:
        return 6;
    default:
        return -1;
    }
}

double FileBhlCh::GetUpperLimit() const
{
    // For example, flags 0x2 give DBL_MAX here even when the block stores an upper value.
    return (block_.GetLimitFlags() & UpperLimitSet) != 0 ? block_.GetUpperLimitValue() : DBL_MAX;
}

double FileBhlCh::GetLowerLimit() const
{
    return (block_.GetLimitFlags() & LowerLimitSet) != 0 ? block_.GetLowerLimitValue() : -DBL_MAX;
}

std::int64_t FileBhlCh::GetFirstTime() const
{
    if (GetCount() == 0)
        return -1;
    return RecordTime(0);
}

std::int64_t FileBhlCh::GetLastTime() const
{
    const std::uint32_t count = GetCount();
    if (count == 0)
        return -1;
    if (count == 1)
        return GetFirstTime();
    // For example, with 3 records this reads record 2.
    return RecordTime(count - 1);
}

std::int64_t FileBhlCh::GetTimeDiff() const
{
    return fileHeader_.GetTimeDiff();
}

std::int64_t FileBhlCh::GetStdBias() const
{
    return fileHeader_.GetStdBias();
}

std::int64_t FileBhlCh::GetDstBias() const
{
    return fileHeader_.GetDstBias();
}

QString FileBhlCh::GetScaleUnit() const
{
    return block_.GetScaleUnit();
}

QString FileBhlCh::GetScaleExpr() const
{
    return block_.GetScaleExpr();
}

int FileBhlCh::GetChNumber() const
{
    return 0;
}

std::int64_t FileBhlCh::RecordTime(std::uint64_t index) const
{
    const SampleBytes& records = block_.GetRecords();
    // Computed in 64 bits, so an index near the u32 limit times the record size cannot overflow.
    const std::uint64_t at = index * FileBhlBlockCh::RecordSize;
    // When the store holds fewer bytes than count x record size, the missing records give 0 rather
    // than reading past the end.
    if (at + FileBhlBlockCh::RecordSize > records.size())
        return 0;
    std::uint32_t seconds = 0;
    Stuff::CopyBinary(4, records.data() + at + SecondsOffset, seconds);
    // The widening happens before the multiplication: 4,000,000,000 s x 1000 fits in int64 but not
    // in u32.
    return std::int64_t{seconds} * 1000;
}

} // namespace VnGraphFileLib

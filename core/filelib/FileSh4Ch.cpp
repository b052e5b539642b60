/*
 * Presents one .sh4 channel section as an ICh, with the stream form delegated to FileSh4BlockCh.
 * Properties are derived from the header fields: the interval in milliseconds from its unit byte,
 * first and last time in milliseconds since 1970 UTC, and the scale as a four-line text. The
 * samples leave as one GChRawData of type 384, either copied (GetRawData) or moved out
 * (TakeRawData), or they are decoded into time/value pairs by GetValueList. A namespace-scope
 * registrar ties the class to the .sh4 file kind when this file's statics are initialized.
 */
#include "core/filelib/FileSh4Ch.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/DeviceHeaderFields.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/Markers.h"
#include "core/filelib/VnChType.h"

#include <cfloat>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {


namespace {

// The type code given to the raw-data block and used to decode the words in GetValueList.
constexpr std::uint32_t Sh4VoltageType = 384;
constexpr int Decimals = 3;

// The values of the interval unit byte in the header.
constexpr std::uint8_t UnitSeconds = 0;
constexpr std::uint8_t UnitMilliseconds = 1;

const ChClassRegistrar<FileSh4Ch> registerFileSh4Ch(FileKindSh4);

} // namespace

void FileSh4Ch::SaveImpl(std::ostream& os)
{
    block_.SaveImpl(os);
}

void FileSh4Ch::LoadImpl(std::istream& is)
{
    block_.LoadImpl(is);
}

QString FileSh4Ch::GetClassName() const
{
    return u"FileSh4Ch"_s;
}

std::shared_ptr<ICh> FileSh4Ch::Clone() const
{
    return std::make_shared<FileSh4Ch>(*this);
}

std::vector<std::shared_ptr<GChRawData>> FileSh4Ch::GetRawData() const
{
    // The samples are copied into the block, so the channel keeps its own.
    auto block = MakeEmptyBlock();
    block->AppendBytes(block_.GetSamples());
    return {block};
}

std::vector<std::shared_ptr<GChRawData>> FileSh4Ch::TakeRawData()
{
    auto block = MakeEmptyBlock();
    // The store is moved out, so afterwards the header still reports its word count while no
    // sample bytes remain; GetValueList then answers -2 for any nonzero count.
    block->GetStore() = ByteStore(block_.TakeSamples());
    return {block};
}

std::shared_ptr<GChRawData> FileSh4Ch::MakeEmptyBlock() const
{
    auto block = std::make_shared<GChRawData>();
    block->SetType(Sh4VoltageType);
    // The count comes from the header's word count, not from the bytes actually stored.
    block->SetCount(GetCount());
    block->SetFirstTime(GetFirstTime());
    block->SetLastTime(GetLastTime());
    // The words carry no counter, so both counter fields are zero.
    block->SetCounterFlag(0);
    block->SetCounter(0);
    block->SetInterval(GetInterval());
    return {block};
}

QString FileSh4Ch::GetChName() const
{
    return block_.GetChName();
}

std::int64_t FileSh4Ch::GetInterval() const
{
    // Widened before the multiply, so the largest u32 value times 1000 still fits. For example,
    // unit 0 with field 60 gives 60000 ms.
    const std::int64_t field = block_.GetIntervalField();
    switch (block_.GetIntervalUnit()) {
    case UnitSeconds:
        return field * 1000;
    case UnitMilliseconds:
        return field;
    default:
        return -1;
    }
}

std::uint32_t FileSh4Ch::GetCount() const
{
    return block_.GetWordCount();
}

double FileSh4Ch::GetUpperLimit() const
{
    return DBL_MAX;
}

double FileSh4Ch::GetLowerLimit() const
{
    return -DBL_MAX;
}

std::int64_t FileSh4Ch::GetFirstTime() const
{
    // With no samples there is no first time, whatever the header's start fields hold.
    if (block_.GetWordCount() == 0)
        return -1;
    const std::optional<std::int64_t> start = block_.GetStartDigitsTime();
    if (!start)
        return -1;
    // In milliseconds: for start seconds S, millisecond digits 250, offset seconds -2 and offset
    // milliseconds 100, the result is S*1000 + 250 - 2000 + 100.
    return *start * 1000 + block_.GetStartMilliseconds()
         + std::int64_t{block_.GetStartOffsetSeconds()} * 1000 + block_.GetStartOffsetMilliseconds();
}

std::int64_t FileSh4Ch::GetLastTime() const
{
    const std::int64_t first = GetFirstTime();
    if (first == -1)
        return -1;
    const std::uint32_t count = GetCount();
    // One sample has no span, so its last time is its first time whatever the interval unit is.
    if (count == 1)
        return first;
    const std::uint8_t unit = block_.GetIntervalUnit();
    // The count is at least 2 here, because a count of 0 already returned -1 through the first
    // time. An invalid unit would otherwise bring GetInterval's -1 into the sum.
    if (unit != UnitSeconds && unit != UnitMilliseconds)
        return -1;
    // For first 1000000, count 5 and interval 1000 ms, the last time is 1000000 + 4*1000 =
    // 1004000.
    return WrapAdd(first, WrapMul(std::int64_t{count} - 1, GetInterval()));
}

std::int64_t FileSh4Ch::GetTimeDiff() const
{
    // This is the value GCh uses as its default for the time difference and both biases.
    return std::numeric_limits<std::int64_t>::max();
}

std::int64_t FileSh4Ch::GetStdBias() const
{
    return std::numeric_limits<std::int64_t>::max();
}

std::int64_t FileSh4Ch::GetDstBias() const
{
    return std::numeric_limits<std::int64_t>::max();
}

QString FileSh4Ch::GetScaleUnit() const
{
    return block_.GetScaleUnit();
}

QString FileSh4Ch::GetScaleExpr() const
{
    // With no scale, the text keeps its four-line shape with every line empty.
    if (block_.HasNoScale())
        return u"\n\n\n\n"_s;
    // QString::asprintf formats numbers in the C locale, whatever the user's locale.
    return QString::asprintf("%f\n%f\n", block_.GetScaleFactor(), block_.GetScaleOffset())
         + QString::asprintf("%d", Decimals) + u'\n' + block_.GetScaleUnit() + u'\n';
}

int FileSh4Ch::GetValueList(ValueList* list) const
{
    if (list == nullptr)
        return -1;
    const SampleBytes& samples = block_.GetSamples();
    // This check guarantees that samples[2*i+1] exists for every index below the count.
    if (samples.size() != std::uint64_t{GetCount()} * 2)
        return -2;
    // The list is resized only after the check, so on -2 it keeps its old contents.
    list->resize(GetCount());

    const varnel::detail::VnChTypeBase& voltage = varnel::detail::GetChType(Sh4VoltageType);
    const std::int64_t first = GetFirstTime();
    const std::int64_t interval = GetInterval();
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Little-endian: the bytes 0x34, 0x12 give the word 0x1234.
        const std::uint16_t word = static_cast<std::uint16_t>(samples[2 * i] | samples[2 * i + 1] << 8);
        // With first 1000000 ms, i = 3 and interval 500, the time is 1001500 ms, stored as 1001.5
        // s.
        const std::int64_t time = WrapAdd(first, WrapMul(static_cast<std::int64_t>(i), interval));
        // No-data words become NoValueMarker. The header's scale factor and offset are not applied
        // here.
        const double value = voltage.IsNoData(word) ? NoValueMarker : voltage.RawToDouble(word);
        (*list)[i] = {time / 1000.0, value};
    }
    return 0;
}

} // namespace VnGraphFileLib

/*
 * Implements the cumulative channel's own stream form and its answers as a graph channel. SaveImpl
 * and LoadImpl walk the same fixed field order, converting the millisecond time fields to and from
 * signed 16-bit seconds through ToSavedSeconds and FromSavedSeconds, then handle the records.
 * GetRawData packs every record's bytes into one block, and GetCumulativeValues decodes the raw
 * totals through the channel type. A static registrar enters the class under its saved channel
 * kind.
 */
#include "core/filelib/FileKmpChCumulative.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/Markers.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"
#include "core/filelib/VnChType.h"

#include <string_view>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

constexpr std::string_view FileKmpChCumulativeSaveWhere = "VnGraphFileLib::FileKmpChCumulative::SaveImpl";
constexpr std::string_view FileKmpChCumulativeLoadWhere = "VnGraphFileLib::FileKmpChCumulative::LoadImpl";

// These are the cumulative channel types: 329 for illuminance and 341 for UV, as FileKmp.cpp makes
// them.
constexpr std::uint32_t TypeIlluminance = 329;
constexpr std::uint32_t CumulativeTypeUv = 341;

const ChClassRegistrar<FileKmpChCumulative> registerFileKmpChCumulative(ChKindFileKmpChCumulative);

// The time field in whole seconds as the stream holds it; {51, tag} when it does not fit.
std::int16_t ToSavedSeconds(std::int64_t milliseconds, int tag)
{
    // INT64_MAX is the unset value held in memory and maps to the saved unset code.
    if (milliseconds == std::numeric_limits<std::int64_t>::max())
        return FileKmpChCumulative::UnsetSeconds;
    // This truncates toward zero: 1,500 ms gives 1 s and -1,500 ms gives -1 s, so sub-second parts
    // are lost.
    const std::int64_t seconds = milliseconds / 1000;
    // A set value equal to UnsetSeconds is refused because it would read back as unset. 32,768,000
    // ms (32768 s) is refused as too wide.
    if (seconds < std::numeric_limits<std::int16_t>::min()
        || seconds > std::numeric_limits<std::int16_t>::max()
        || seconds == FileKmpChCumulative::UnsetSeconds)
        throw Result(51, tag, std::string(FileKmpChCumulativeSaveWhere));
    return static_cast<std::int16_t>(seconds);
}

std::int64_t FromSavedSeconds(std::int16_t seconds)
{
    if (seconds == FileKmpChCumulative::UnsetSeconds)
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t{seconds} * 1000;
}

} // namespace

void FileKmpChCumulative::SaveImpl(std::ostream& os)
{
    // This is the version byte; LoadImpl refuses anything but 0.
    Stuff::WriteValue(os, std::uint8_t{0}, 3400, FileKmpChCumulativeSaveWhere);
    Stuff::WriteValue(os, serial_, 3401, FileKmpChCumulativeSaveWhere);
    Stuff::WriteValue(os, headerValue_, 3402, FileKmpChCumulativeSaveWhere);
    Stuff::WriteText(os, chName_, 3403, FileKmpChCumulativeSaveWhere);
    // Going through uint16, the i16 seconds zero-extend into the u32: -3600 s becomes 61936, with
    // a zero upper half.
    const auto timeDiff = static_cast<std::uint16_t>(ToSavedSeconds(timeDiff_, 3404));
    Stuff::WriteValue(os, std::uint32_t{timeDiff}, 3404, FileKmpChCumulativeSaveWhere);
    Stuff::WriteValue(os, ToSavedSeconds(stdBias_, 3407), 3407, FileKmpChCumulativeSaveWhere);
    Stuff::WriteValue(os, ToSavedSeconds(dstBias_, 3408), 3408, FileKmpChCumulativeSaveWhere);
    // The type is refused rather than cast, since a cast to u16 would drop the upper bits.
    if (type_ > 0xFFFF)
        throw Result(51, 3410, std::string(FileKmpChCumulativeSaveWhere));
    Stuff::WriteValue(os, static_cast<std::uint16_t>(type_), 3410, FileKmpChCumulativeSaveWhere);
    if (records_.size() > std::numeric_limits<std::uint32_t>::max())
        throw Result(51, 3414, std::string(FileKmpChCumulativeSaveWhere));
    Stuff::WriteValue(os, static_cast<std::uint32_t>(records_.size()), 3414, FileKmpChCumulativeSaveWhere);
    Stuff::WriteValue(os, upperLimit_, 3415, FileKmpChCumulativeSaveWhere);
    Stuff::WriteValue(os, lowerLimit_, 3416, FileKmpChCumulativeSaveWhere);
    // Each record's three fields share tag 3419, so a write failure does not say which record or
    // field failed.
    for (const FileKmpCumulativeRecord& record : records_) {
        Stuff::WriteValue(os, record.value, 3419, FileKmpChCumulativeSaveWhere);
        Stuff::WriteValue(os, record.seconds, 3419, FileKmpChCumulativeSaveWhere);
        Stuff::WriteValue(os, record.rawTotal, 3419, FileKmpChCumulativeSaveWhere);
    }
}

void FileKmpChCumulative::LoadImpl(std::istream& is)
{
    std::uint8_t version = 0;
    Stuff::ReadValue(is, version, 3430, FileKmpChCumulativeLoadWhere);
    // Only the version is checked before any field changes; fields read before a later failure
    // keep their new values.
    if (version != 0)
        throw Result(55, 3431, std::string(FileKmpChCumulativeLoadWhere));
    Stuff::ReadValue(is, serial_, 3432, FileKmpChCumulativeLoadWhere);
    Stuff::ReadValue(is, headerValue_, 3433, FileKmpChCumulativeLoadWhere);
    Stuff::ReadText(is, chName_, 3434, FileKmpChCumulativeLoadWhere);
    std::uint32_t timeDiff = 0;
    Stuff::ReadValue(is, timeDiff, 3436, FileKmpChCumulativeLoadWhere);
    // Only the low 16 bits count: 61936 becomes int16 -3600 and then -3,600,000 ms, the inverse of
    // SaveImpl.
    timeDiff_ = FromSavedSeconds(static_cast<std::int16_t>(timeDiff & 0xFFFF));
    std::int16_t bias = 0;
    Stuff::ReadValue(is, bias, 3438, FileKmpChCumulativeLoadWhere);
    stdBias_ = FromSavedSeconds(bias);
    Stuff::ReadValue(is, bias, 3439, FileKmpChCumulativeLoadWhere);
    dstBias_ = FromSavedSeconds(bias);
    std::uint16_t type = 0;
    Stuff::ReadValue(is, type, 3441, FileKmpChCumulativeLoadWhere);
    type_ = type;
    std::uint32_t count = 0;
    Stuff::ReadValue(is, count, 3445, FileKmpChCumulativeLoadWhere);
    Stuff::ReadValue(is, upperLimit_, 3446, FileKmpChCumulativeLoadWhere);
    Stuff::ReadValue(is, lowerLimit_, 3447, FileKmpChCumulativeLoadWhere);

    std::vector<std::uint8_t> bytes;
    // All record bytes are read in one call of count x Size; the records are then sliced from what
    // arrived.
    Stuff::ReadBinary(FileKmpChCumulativeLoadWhere, is, std::int64_t{count} * FileKmpCumulativeRecord::Size, bytes, 3450);
    // Records are replaced only after every fixed field has been read.
    records_.clear();
    records_.reserve(count);
    for (std::size_t at = 0; at < bytes.size(); at += FileKmpCumulativeRecord::Size)
        records_.push_back(FileKmpCumulativeRecord::FromBytes(bytes.data() + at));
}

QString FileKmpChCumulative::GetClassName() const
{
    return u"FileKmpChCumulative"_s;
}

std::shared_ptr<ICh> FileKmpChCumulative::Clone() const
{
    return std::make_shared<FileKmpChCumulative>(*this);
}

std::vector<std::shared_ptr<GChRawData>> FileKmpChCumulative::GetRawData() const
{
    auto block = std::make_shared<FileKmpChCumulativeRawData>();
    block->SetType(type_);
    // Records go in list order; the count and times are then set from the same list.
    for (const FileKmpCumulativeRecord& record : records_)
        block->AppendBytes(record.ToBytes());
    block->SetCount(GetCount());
    block->SetFirstTime(GetFirstTime());
    block->SetLastTime(GetLastTime());
    return {block};
}

QString FileKmpChCumulative::GetModelName() const
{
    return {};
}

QString FileKmpChCumulative::GetBaseName() const
{
    return {};
}

QString FileKmpChCumulative::GetLoggerName() const
{
    return {};
}

std::int64_t FileKmpChCumulative::GetInterval() const
{
    return -1;
}

std::uint32_t FileKmpChCumulative::GetCount() const
{
    // This counts records, not samples, so a channel made by FileKmp counts 1.
    return static_cast<std::uint32_t>(records_.size());
}

int FileKmpChCumulative::GetDecimals() const
{
    switch (type_) {
    case TypeIlluminance:
        return 0;
    case CumulativeTypeUv:
        return 3;
    default:
        return -1;
    }
}

std::int64_t FileKmpChCumulative::GetFirstTime() const
{
    // These are the front and back in list order, not the smallest and largest times; AddRecord
    // does not sort.
    return records_.empty() ? -1 : std::int64_t{records_.front().seconds} * 1000;
}

std::int64_t FileKmpChCumulative::GetLastTime() const
{
    return records_.empty() ? -1 : std::int64_t{records_.back().seconds} * 1000;
}

QString FileKmpChCumulative::GetScaleUnit() const
{
    return {};
}

QString FileKmpChCumulative::GetScaleExpr() const
{
    return {};
}

int FileKmpChCumulative::GetChNumber() const
{
    return 0;
}

int FileKmpChCumulative::GetCumulativeValues(std::vector<std::pair<double, double>>* values) const
{
    if (values == nullptr)
        return -1;
    // The type is checked before GetChType, so only the two cumulative types are decoded, and
    // before clear, so a refusal leaves `values` as it was.
    if (type_ != TypeIlluminance && type_ != CumulativeTypeUv)
        return -2;
    const auto& type = varnel::detail::GetChType(type_);
    values->clear();
    for (const FileKmpCumulativeRecord& record : records_) {
        const double value =
            type.IsNoData(record.rawTotal) ? NoValueMarker : type.RawToDouble(record.rawTotal);
        // Times stay in seconds here, unlike the millisecond values of GetFirstTime and
        // GetLastTime.
        values->emplace_back(static_cast<double>(record.seconds), value);
    }
    return 0;
}

} // namespace VnGraphFileLib

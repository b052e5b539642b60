/*
 * Holds the settings table as raw bytes and decodes each field only when a getter is called. Load
 * and save move the bytes unchanged, so getters read what the last load left, or zeros before any
 * load. Fixed offsets locate each field, and per-channel getters add the channel record's start,
 * which CheckedChannel guards. The scale text is one shared block that GetScaleText splits into
 * four lines per channel.
 */
#include "core/filelib/FileN6SettingsTable.h"

#include "core/filelib/Stuff.h"

#include <stdexcept>

namespace VnGraphFileLib {

namespace {

constexpr std::size_t N6IntervalOffset = 12;
constexpr std::size_t EnableMaskOffset = 22;
constexpr std::size_t ChannelRecordOffset = 64;
constexpr std::size_t ChannelRecordSize = 40;
constexpr std::size_t ScaleTextOffset = 224;
constexpr std::size_t ScaleTextWidth = 192;
constexpr std::size_t SerialOffset = 692;
constexpr std::size_t TimeDiffOffset = 706;
constexpr std::size_t DstBiasOffset = 710;
constexpr std::size_t NewestTimeOffset = 756;
constexpr std::size_t DataSizeOffset = 760;

// Within a channel record.
constexpr std::size_t RangeOffset = 0;
constexpr std::size_t LowerLimitOffset = 6;
constexpr std::size_t UpperLimitOffset = 10;
constexpr std::size_t LimitFlagsOffset = 14;
constexpr std::size_t ScaleOnOffset = 15;
constexpr std::size_t NameOffset = 24;
constexpr std::size_t NameWidth = 16;

constexpr std::size_t TableSize = 768;
// The four channel records must end exactly where the scale text starts, or the build fails.
static_assert(ChannelRecordOffset + 4 * ChannelRecordSize == ScaleTextOffset);
// The last u32 field must fit inside the table so that Field stays within bytes_.
static_assert(DataSizeOffset + 4 <= TableSize);

using Bytes = std::array<std::uint8_t, TableSize>;

// Copies sizeof(T) bytes at offset into a zero-initialised T through Stuff::CopyBinary.
template <typename T>
T Field(const Bytes& bytes, std::size_t offset)
{
    T value{};
    Stuff::CopyBinary(sizeof(T), bytes.data() + offset, value);
    return value;
}

// Throws before any offset is formed, so a bad channel never indexes the table.
std::size_t CheckedChannel(int ch)
{
    if (ch < 0 || ch > 3)
        throw std::out_of_range("VnGraphFileLib::FileN6SettingsTable channel index");
    return static_cast<std::size_t>(ch);
}

// Offset of the channel record of channel `ch`.
std::size_t Record(int ch)
{
    // For example, channel 2 gives 64 + 40 x 2 = 144, so its name starts at 168.
    return ChannelRecordOffset + ChannelRecordSize * CheckedChannel(ch);
}

// The bytes at `offset` up to the first NUL, at most `width`.
std::string FixedText(const Bytes& bytes, std::size_t offset, std::size_t width)
{
    const auto* start = reinterpret_cast<const char*>(bytes.data() + offset);
    // The temporary string holds exactly width bytes, and rebuilding from c_str() cuts at the
    // first NUL. With no NUL, all width bytes are kept.
    return std::string(start, width).c_str();
}

} // namespace

template <typename Variant>
FileN6SettingsTable<Variant>::FileN6SettingsTable() = default;

template <typename Variant>
void FileN6SettingsTable<Variant>::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, 9999);
}

template <typename Variant>
void FileN6SettingsTable<Variant>::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary(Variant::SettingsTableWhere, is, Size, bytes_, 9999);
}

template <typename Variant>
std::uint32_t FileN6SettingsTable<Variant>::GetInterval() const
{
    return Field<std::uint32_t>(bytes_, N6IntervalOffset);
}

template <typename Variant>
std::uint8_t FileN6SettingsTable<Variant>::GetEnableMask() const
{
    return bytes_[EnableMaskOffset];
}

template <typename Variant>
std::uint32_t FileN6SettingsTable<Variant>::GetSerial() const
{
    return Field<std::uint32_t>(bytes_, SerialOffset);
}

template <typename Variant>
std::int32_t FileN6SettingsTable<Variant>::GetTimeDiff() const
{
    return Field<std::int32_t>(bytes_, TimeDiffOffset);
}

template <typename Variant>
std::int32_t FileN6SettingsTable<Variant>::GetDstBias() const
{
    return Field<std::int32_t>(bytes_, DstBiasOffset);
}

template <typename Variant>
std::uint32_t FileN6SettingsTable<Variant>::GetNewestTime() const
{
    return Field<std::uint32_t>(bytes_, NewestTimeOffset);
}

template <typename Variant>
std::uint32_t FileN6SettingsTable<Variant>::GetDataSize() const
{
    return Field<std::uint32_t>(bytes_, DataSizeOffset);
}

template <typename Variant>
std::string FileN6SettingsTable<Variant>::GetChName(int ch) const
{
    return FixedText(bytes_, Record(ch) + NameOffset, NameWidth);
}

template <typename Variant>
std::uint8_t FileN6SettingsTable<Variant>::GetRange(int ch) const
{
    return bytes_[Record(ch) + RangeOffset];
}

template <typename Variant>
bool FileN6SettingsTable<Variant>::IsLowerLimitOn(int ch) const
{
    // The lower and upper flags share one byte; this is bit 0 and the upper flag is bit 1.
    return (bytes_[Record(ch) + LimitFlagsOffset] & 0x1) != 0;
}

template <typename Variant>
std::int32_t FileN6SettingsTable<Variant>::GetLowerLimit(int ch) const
{
    // For example, a stored 1500000 means 1.5 in millionths.
    return Field<std::int32_t>(bytes_, Record(ch) + LowerLimitOffset);
}

template <typename Variant>
bool FileN6SettingsTable<Variant>::IsUpperLimitOn(int ch) const
{
    return (bytes_[Record(ch) + LimitFlagsOffset] & 0x2) != 0;
}

template <typename Variant>
std::int32_t FileN6SettingsTable<Variant>::GetUpperLimit(int ch) const
{
    return Field<std::int32_t>(bytes_, Record(ch) + UpperLimitOffset);
}

template <typename Variant>
bool FileN6SettingsTable<Variant>::IsScaleOn(int ch) const
{
    return bytes_[Record(ch) + ScaleOnOffset] != 0;
}

template <typename Variant>
QString FileN6SettingsTable<Variant>::GetScaleText(int ch) const
{
    const std::size_t firstLine = 4 * CheckedChannel(ch);
    // The text is first cut at its first NUL within 192 bytes, then converted from CP932.
    const QString text = Stuff::AnsiToCString(FixedText(bytes_, ScaleTextOffset, ScaleTextWidth));
    QString part;
    std::size_t line = 0;
    // A character is appended while its line is in range, and the counter advances only after
    // that, so each newline stays with its line. For channel 0 and text "a\nb\nc\nd\ne", the
    // result is "a\nb\nc\nd\n", and the loop stops at "e".
    for (const QChar c : text) {
        if (line >= firstLine + 4)
            break;
        if (line >= firstLine)
            part.append(c);
        if (c == u'\n')
            ++line;
    }
    return part;
}

// These checks tie the header's Size and ChannelCount to the local offsets above.
static_assert(FileN6SettingsTable<FileN6mVariant>::Size == TableSize);
static_assert(FileN6SettingsTable<FileN6mVariant>::ChannelCount == 4);

template class FileN6SettingsTable<FileN6mVariant>;
template class FileN6SettingsTable<FileN6kVariant>;

} // namespace VnGraphFileLib

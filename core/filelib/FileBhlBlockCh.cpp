/*
 * Keeps a block header as its 128 raw bytes and the records as one byte buffer, decoding header
 * fields from fixed offsets only when asked. LoadImpl reads the header first because its record
 * count sizes the record read, then Validate checks the limits and the record length. Saving
 * writes both back as held.
 */
#include "core/filelib/FileBhlBlockCh.h"

#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <string>
#include <string_view>

namespace VnGraphFileLib {

namespace {

constexpr std::string_view FileBhlBlockChLoadWhere = "VnGraphFileLib::FileBhlBlockCh::LoadImpl";
constexpr std::string_view ValidateWhere = "VnGraphFileLib::FileBhlBlockCh::Validate";

constexpr std::size_t ScaleUnitAt = 0;
constexpr std::size_t ScaleUnitWidth = 16;
constexpr std::size_t UpperLimitAt = 16;
constexpr std::size_t LowerLimitAt = 24;
constexpr std::size_t TypeAt = 32;
constexpr std::size_t LimitFlagsAt = 34;
constexpr std::size_t CountAt = 36;
constexpr std::size_t ScaleExprAt = 48;
constexpr std::size_t ScaleExprWidth = 64;

constexpr std::uint8_t UpperLimitSet = 0x1;
constexpr std::uint8_t LowerLimitSet = 0x2;

// Copies sizeof(T) bytes at the offset into a value through Stuff::CopyBinary.
template <Stuff::CopyTarget T>
T FieldAt(const std::array<std::uint8_t, FileBhlBlockCh::HeaderSize>& header, std::size_t offset)
{
    T value{};
    Stuff::CopyBinary(sizeof(T), header.data() + offset, value);
    return value;
}

QString TextAt(const std::array<std::uint8_t, FileBhlBlockCh::HeaderSize>& header,
               std::size_t offset, std::size_t width)
{
    // Hands over the whole width, zero bytes included; where the text ends is left to
    // Stuff::AnsiToCString.
    return Stuff::AnsiToCString(
        std::string(reinterpret_cast<const char*>(header.data() + offset), width));
}

} // namespace

void FileBhlBlockCh::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, header_, 1100);
    Stuff::WriteBinary(os, records_, 1101);
}

void FileBhlBlockCh::LoadImpl(std::istream& is)
{
    // Cleared first so that a failed load keeps no records of an earlier one.
    records_.clear();
    Stuff::ReadBinary(FileBhlBlockChLoadWhere, is, HeaderSize, header_, 1110);
    // Widened before multiplying: the largest count, 4,294,967,295, times 16 is about 6.9e10, past
    // 32 bits.
    Stuff::ReadBinary(FileBhlBlockChLoadWhere, is, std::int64_t{GetCount()} * RecordSize, records_, 1111);
    Validate();
}

void FileBhlBlockCh::Validate() const
{
    // Written as not-greater so that equal limits, such as 5 and 5, and a NaN limit both fail.
    if ((GetLimitFlags() & (UpperLimitSet | LowerLimitSet)) != 0
        && !(GetUpperLimitValue() > GetLowerLimitValue()))
        throw Result(55, 1120, std::string(ValidateWhere));
    if (records_.size() != std::uint64_t{GetCount()} * RecordSize)
        throw Result(55, 1121, std::string(ValidateWhere));
}

QString FileBhlBlockCh::GetScaleUnit() const
{
    return TextAt(header_, ScaleUnitAt, ScaleUnitWidth);
}

double FileBhlBlockCh::GetUpperLimitValue() const
{
    return FieldAt<double>(header_, UpperLimitAt);
}

double FileBhlBlockCh::GetLowerLimitValue() const
{
    return FieldAt<double>(header_, LowerLimitAt);
}

std::uint16_t FileBhlBlockCh::GetType() const
{
    return FieldAt<std::uint16_t>(header_, TypeAt);
}

std::uint8_t FileBhlBlockCh::GetLimitFlags() const
{
    return header_[LimitFlagsAt];
}

std::uint32_t FileBhlBlockCh::GetCount() const
{
    return FieldAt<std::uint32_t>(header_, CountAt);
}

QString FileBhlBlockCh::GetScaleExpr() const
{
    return TextAt(header_, ScaleExprAt, ScaleExprWidth);
}

} // namespace VnGraphFileLib

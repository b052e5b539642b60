/*
 * Holds the .qh4 header bytes unchanged and decodes fields on demand at fixed offsets. LoadImpl
 * reads the bytes, then checks the tag, equal counts and a nonzero interval. FileQh4 relies on
 * these checks to size its sample read by channel 1's count alone. Per-channel getters go through
 * Index, which rejects any index other than 0 and 1.
 */
#include "core/filelib/FileQh4Header.h"

#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <stdexcept>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

constexpr std::size_t TagOffset = 0;
constexpr std::size_t ModelCodeOffset = 12;
constexpr std::size_t NewestTimeOffset = 281;
constexpr std::size_t Qh4IntervalOffset = 285;
constexpr std::size_t CountOffset = 319;      // + 2 x channel index
constexpr std::size_t TypeOffset = 331;       // + 2 x channel index
constexpr std::size_t NameOffset = 343;       // + 32 x channel index
constexpr std::size_t NameWidth = 32;

template <typename T>
T Field(const std::array<std::uint8_t, FileQh4Header::Size>& bytes, std::size_t offset)
{
    static_assert(sizeof(T) <= FileQh4Header::Size);
    T value{};
    Stuff::CopyBinary(sizeof(T), bytes.data() + offset, value);
    return value;
}

std::size_t Index(int ch)
{
    if (ch != 0 && ch != 1)
        throw std::out_of_range("VnGraphFileLib::FileQh4Header channel index");
    return static_cast<std::size_t>(ch);
}

} // namespace

void FileQh4Header::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, 6110);
}

void FileQh4Header::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary("VnGraphFileLib::FileQh4Header::LoadImpl", is, Size, bytes_, 6111);

    // The tag is compared over exactly four bytes, so no NUL is needed after it.
    const std::string_view tag(reinterpret_cast<const char*>(bytes_.data() + TagOffset), 4);
    if (tag != "NRBA" && tag != "NRBS")
        throw Result(53, 6112, {});
    // The counts must match because FileQh4 reads only channel 1's count x 4 bytes for both
    // channels.
    if (GetCount(0) != GetCount(1))
        throw Result(55, 6114, {});
    // A zero interval would give every sample of a channel the same time.
    if (GetInterval() == 0)
        throw Result(55, 6116, {});
}

std::uint16_t FileQh4Header::GetModelCode() const
{
    return Field<std::uint16_t>(bytes_, ModelCodeOffset);
}

QString FileQh4Header::GetModelName() const
{
    switch (GetModelCode()) {
    case ModelCodeMks41:
        return u"MKS-41"_s;
    case ModelCodeMks42:
        return u"MKS-42"_s;
    default:
        return {};
    }
}

std::int32_t FileQh4Header::GetNewestTime() const
{
    return Field<std::int32_t>(bytes_, NewestTimeOffset);
}

std::uint16_t FileQh4Header::GetInterval() const
{
    return Field<std::uint16_t>(bytes_, Qh4IntervalOffset);
}

std::uint16_t FileQh4Header::GetCount(int ch) const
{
    // Channel 1's count is at 319 and channel 2's at 321.
    return Field<std::uint16_t>(bytes_, CountOffset + 2 * Index(ch));
}

std::uint16_t FileQh4Header::GetType(int ch) const
{
    return Field<std::uint16_t>(bytes_, TypeOffset + 2 * Index(ch));
}

QString FileQh4Header::GetChName(int ch) const
{
    // Channel 2's name starts at 343 + 32 = 375. All 32 bytes, NULs included, are passed for
    // conversion.
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + NameOffset + NameWidth * Index(ch));
    return Stuff::AnsiToCString(std::string(start, NameWidth));
}

} // namespace VnGraphFileLib

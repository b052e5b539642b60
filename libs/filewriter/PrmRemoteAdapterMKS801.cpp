/*
 * Reads and writes named fields of a remote unit's settings block in place. Every access goes
 * through the little-endian byte helpers, which bounds-check against the stored size before
 * touching memory. Interval fields are stored in whole minutes and returned in seconds.
 * Channel-specific fields accept channel 0, some also accept channel 1, and most reject other
 * channels by exception. The limit switches have no storage in this family, so they are worked out
 * from the limit values. Nothing is cached, so a change made through one accessor is seen at once
 * by every other one.
 */
#include "libs/filewriter/PrmRemoteAdapterMKS801.h"

#include "libs/filewriter/RemoteSettingsBlock.h"

#include <algorithm>
#include <stdexcept>

namespace vnfl {

namespace {

using Layout = RemoteSettingsBlock;

// Raw limit values that GetLowerLimitOn and GetUpperLimitOn treat as a switched-off limit.
constexpr std::int16_t kLowerOff = -4000;
constexpr std::int16_t kUpperOff = 11000;

// Offset of a channel's interval byte; throws for a channel that has none.
std::size_t ChIntervalOffset(int ch)
{
    // Only channels 0 and 1 have an interval byte. Any other channel throws before any byte is
    // read or written.
    if (ch == 0)
        return Layout::kCh1Interval;
    if (ch == 1)
        return Layout::kCh2Interval;
    throw std::runtime_error("引数エラー:ch");
}

}  // namespace

PrmRemoteAdapterMKS801::PrmRemoteAdapterMKS801(std::uint8_t* block, std::size_t size) : m_block(block), m_size(size)
{
}

void PrmRemoteAdapterMKS801::Check(std::size_t offset, std::size_t width) const
{
    // Testing offset > m_size first keeps m_size - offset from wrapping around. Example: size 64,
    // offset 62, width 4 fails because 2 < 4.
    if (m_block == nullptr || offset > m_size || m_size - offset < width)
        throw std::out_of_range("settings block field beyond its end");
}

std::uint8_t PrmRemoteAdapterMKS801::Byte(std::size_t offset) const
{
    Check(offset, 1);
    return m_block[offset];
}

void PrmRemoteAdapterMKS801::SetByte(std::size_t offset, std::uint8_t value)
{
    Check(offset, 1);
    m_block[offset] = value;
}

std::uint16_t PrmRemoteAdapterMKS801::U16(std::size_t offset) const
{
    Check(offset, 2);
    // Low byte first: bytes 0x34 0x12 read as 0x1234.
    return static_cast<std::uint16_t>(m_block[offset] | m_block[offset + 1] << 8);
}

void PrmRemoteAdapterMKS801::SetU16(std::size_t offset, std::uint16_t value)
{
    Check(offset, 2);
    m_block[offset] = static_cast<std::uint8_t>(value);
    m_block[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t PrmRemoteAdapterMKS801::U32(std::size_t offset) const
{
    // Each half is checked by U16, so a field that runs past the end throws on whichever half is
    // out of range.
    return U16(offset) | static_cast<std::uint32_t>(U16(offset + 2)) << 16;
}

void PrmRemoteAdapterMKS801::SetU32(std::size_t offset, std::uint32_t value)
{
    // Checking the full width first means a 4-byte field that only half fits throws before the low
    // half is written.
    Check(offset, 4);
    SetU16(offset, static_cast<std::uint16_t>(value));
    SetU16(offset + 2, static_cast<std::uint16_t>(value >> 16));
}

void PrmRemoteAdapterMKS801::RequireChannel0(int ch)
{
    if (ch != 0)
        throw std::runtime_error("引数エラー:ch");
}

void PrmRemoteAdapterMKS801::SetInterval(std::uint16_t seconds)
{
    SetU16(Layout::kInterval, seconds);
}

std::uint16_t PrmRemoteAdapterMKS801::GetInterval() const
{
    return U16(Layout::kInterval);
}

void PrmRemoteAdapterMKS801::SetField2(std::uint32_t low, std::uint32_t high)
{
    // All 8 bytes are checked up front, so a failure leaves the block unchanged rather than half
    // written.
    Check(Layout::kField2, 8);
    SetU32(Layout::kField2, low);
    SetU32(Layout::kField2 + 4, high);
}

std::uint64_t PrmRemoteAdapterMKS801::GetField2() const
{
    Check(Layout::kField2, 8);
    return U32(Layout::kField2) | static_cast<std::uint64_t>(U32(Layout::kField2 + 4)) << 32;
}

void PrmRemoteAdapterMKS801::SetField10(std::uint8_t value)
{
    SetByte(Layout::kField10, value);
}

std::uint8_t PrmRemoteAdapterMKS801::GetField10() const
{
    return Byte(Layout::kField10);
}

void PrmRemoteAdapterMKS801::SetField11(std::uint8_t value)
{
    SetByte(Layout::kField11, value);
}

std::uint8_t PrmRemoteAdapterMKS801::GetField11() const
{
    return Byte(Layout::kField11);
}

void PrmRemoteAdapterMKS801::SetField12(std::uint32_t value)
{
    SetU32(Layout::kField12, value);
}

std::uint32_t PrmRemoteAdapterMKS801::GetField12() const
{
    return U32(Layout::kField12);
}

std::uint32_t PrmRemoteAdapterMKS801::GetCumulativeDelay() const
{
    // Reads the same bytes as GetField12.
    return U32(Layout::kField12);
}

void PrmRemoteAdapterMKS801::SetField16(std::uint8_t value)
{
    SetByte(Layout::kField16, value);
}

std::uint8_t PrmRemoteAdapterMKS801::GetField16() const
{
    return Byte(Layout::kField16);
}

void PrmRemoteAdapterMKS801::SetField17(std::uint8_t value)
{
    SetByte(Layout::kField17, value);
}

std::uint8_t PrmRemoteAdapterMKS801::GetField17() const
{
    return Byte(Layout::kField17);
}

void PrmRemoteAdapterMKS801::SetUnitInterval(unsigned int seconds)
{
    // Whole minutes are stored and the remainder is dropped. 90 seconds stores 1 and reads back as
    // 60. Anything under 60 seconds stores 0, which reads back as 30.
    SetByte(Layout::kUnitInterval, static_cast<std::uint8_t>(seconds / 60));
}

unsigned int PrmRemoteAdapterMKS801::GetUnitInterval() const
{
    const std::uint8_t minutes = Byte(Layout::kUnitInterval);
    // Example: a stored 2 returns 120.
    return minutes == 0 ? 30 : minutes * 60u;
}

void PrmRemoteAdapterMKS801::SetChInterval(int ch, unsigned int seconds)
{
    SetByte(ChIntervalOffset(ch), static_cast<std::uint8_t>(seconds / 60));
}

unsigned int PrmRemoteAdapterMKS801::GetChInterval(int ch) const
{
    const std::uint8_t minutes = Byte(ChIntervalOffset(ch));
    return minutes == 0 ? 30 : minutes * 60u;
}

void PrmRemoteAdapterMKS801::SetLowerLimit(int ch, std::int16_t value)
{
    RequireChannel0(ch);
    // The signed value is stored as its two's-complement bit pattern, so -4000 lands as 0xF060.
    SetU16(Layout::kCh1Lower, static_cast<std::uint16_t>(value));
}

std::int16_t PrmRemoteAdapterMKS801::GetLowerLimit(int ch) const
{
    RequireChannel0(ch);
    return static_cast<std::int16_t>(U16(Layout::kCh1Lower));
}

void PrmRemoteAdapterMKS801::SetUpperLimit(int ch, std::int16_t value)
{
    RequireChannel0(ch);
    SetU16(Layout::kCh1Upper, static_cast<std::uint16_t>(value));
}

std::int16_t PrmRemoteAdapterMKS801::GetUpperLimit(int ch) const
{
    RequireChannel0(ch);
    return static_cast<std::int16_t>(U16(Layout::kCh1Upper));
}

void PrmRemoteAdapterMKS801::SetLowerLimitOn(int, bool)
{
    throw std::runtime_error("未実装");
}

bool PrmRemoteAdapterMKS801::GetLowerLimitOn(int ch) const
{
    const std::int16_t lower = GetLowerLimit(ch);
    // A limit counts as on only if it is neither the off value nor equal to the other limit. Lower
    // -4000 is off, lower 200 with upper 200 is off, and lower 200 with upper 900 is on. Any
    // channel but 0 throws from GetLowerLimit.
    return lower != kLowerOff && lower != GetUpperLimit(ch);
}

void PrmRemoteAdapterMKS801::SetUpperLimitOn(int, bool)
{
    throw std::runtime_error("未実装");
}

bool PrmRemoteAdapterMKS801::GetUpperLimitOn(int ch) const
{
    const std::int16_t upper = GetUpperLimit(ch);
    return upper != kUpperOff && upper != GetLowerLimit(ch);
}

void PrmRemoteAdapterMKS801::SetChType(int ch, std::uint8_t type)
{
    // Unlike the interval and limit accessors, an unsupported channel here is silently ignored,
    // not thrown on.
    if (ch == 0 || ch == 1)
        SetByte(ch == 0 ? Layout::kCh1Type : Layout::kCh2Type, type);
}

std::uint8_t PrmRemoteAdapterMKS801::GetChType(int ch) const
{
    if (ch == 0 || ch == 1)
        return Byte(ch == 0 ? Layout::kCh1Type : Layout::kCh2Type);
    return 0;
}

void PrmRemoteAdapterMKS801::SetField44(const std::uint8_t (&bytes)[8])
{
    Check(Layout::kField44, 8);
    // The check above covers all 8 bytes, so the copy stays inside the block.
    std::copy(std::begin(bytes), std::end(bytes), m_block + Layout::kField44);
}

std::vector<std::uint8_t> PrmRemoteAdapterMKS801::GetField44() const
{
    Check(Layout::kField44, 8);
    return std::vector<std::uint8_t>(m_block + Layout::kField44, m_block + Layout::kField44 + 8);
}

void PrmRemoteAdapterMKS801::SetName(std::string_view name)
{
    Check(Layout::kName, Layout::kNameWidth);
    // Copies the text plus one terminating zero, capped at the field width. "ABC" writes 4 bytes
    // and leaves the last 4 bytes of the field as they were. A name of 8 or more characters writes
    // its first 8 bytes and no zero.
    const std::size_t bytes = std::min(name.size() + 1, Layout::kNameWidth);
    for (std::size_t i = 0; i < bytes; ++i)
        m_block[Layout::kName + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0;
}

std::string PrmRemoteAdapterMKS801::GetName() const
{
    Check(Layout::kName, Layout::kNameWidth);
    const std::uint8_t* begin = m_block + Layout::kName;
    // Stops at the first zero or after 8 bytes, so a full-width name with no terminator still
    // comes back as 8 characters.
    return std::string(begin, std::find(begin, begin + Layout::kNameWidth, std::uint8_t{0}));
}

void PrmRemoteAdapterMKS801::SetUnitIndex(std::int8_t value)
{
    SetByte(Layout::kUnitIndex, static_cast<std::uint8_t>(value));
}

std::int8_t PrmRemoteAdapterMKS801::GetUnitIndex() const
{
    // Reinterprets the byte as signed, so 0xFF reads as -1.
    return static_cast<std::int8_t>(Byte(Layout::kUnitIndex));
}

void PrmRemoteAdapterMKS801::SetField61(std::int8_t value)
{
    SetByte(Layout::kField61, static_cast<std::uint8_t>(value));
}

std::int8_t PrmRemoteAdapterMKS801::GetField61() const
{
    return static_cast<std::int8_t>(Byte(Layout::kField61));
}

void PrmRemoteAdapterMKS801::SetVariant(std::uint8_t value)
{
    SetByte(Layout::kVariant, value);
}

std::uint8_t PrmRemoteAdapterMKS801::GetVariant() const
{
    return Byte(Layout::kVariant);
}

std::uint16_t PrmRemoteAdapterMKS801::GetDataLength() const
{
    return U16(Layout::kDataLength);
}

std::uint16_t PrmRemoteAdapterMKS801::GetField32() const
{
    return U16(Layout::kField32);
}

std::uint16_t PrmRemoteAdapterMKS801::GetDataId() const
{
    return U16(Layout::kDataId);
}

std::uint32_t PrmRemoteAdapterMKS801::GetSerial() const
{
    return U32(Layout::kSerial);
}

std::uint8_t PrmRemoteAdapterMKS801::GetField40() const
{
    return Byte(Layout::kField40);
}

std::uint8_t PrmRemoteAdapterMKS801::GetField63() const
{
    return Byte(Layout::kField63);
}

}  // namespace vnfl

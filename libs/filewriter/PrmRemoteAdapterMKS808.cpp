/*
 * Encodes the same settings block differently through the shared byte accessors. Intervals carry a
 * flag bit that says whether the low 7 bits count seconds or minutes. The limit switches are real
 * bits in a flag byte. A check byte is written together with its complement. Bit updates read the
 * byte, change only the masked bits and write it back, so neighbouring flags survive.
 */
#include "libs/filewriter/PrmRemoteAdapterMKS808.h"

#include "libs/filewriter/RemoteSettingsBlock.h"

namespace vnfl {

namespace {

using Layout = RemoteSettingsBlock;

constexpr std::uint8_t kSecondsFlag = 0x80;

std::uint8_t EncodeInterval(unsigned int seconds)
{
    // Up to 127 seconds are stored exactly with the flag set, so 90 becomes 0xDA. Longer intervals
    // are stored as whole minutes without the flag. 600 becomes 10, and 150 becomes 2, which reads
    // back as 120.
    if (seconds <= 127)
        return static_cast<std::uint8_t>(seconds | kSecondsFlag);
    return static_cast<std::uint8_t>(seconds / 60 & 0x7F);
}

unsigned int DecodeInterval(std::uint8_t stored)
{
    const unsigned int value = stored & 0x7Fu;
    // The flag decides the unit: 0xDA decodes to 90 seconds, while 0x0A decodes to 10 minutes,
    // which is 600.
    return (stored & kSecondsFlag) != 0 ? value : value * 60;
}

}  // namespace

void PrmRemoteAdapterMKS808::SetBit(std::size_t offset, std::uint8_t mask, bool on)
{
    const std::uint8_t value = Byte(offset);
    SetByte(offset, static_cast<std::uint8_t>(on ? value | mask : value & ~mask));
}

void PrmRemoteAdapterMKS808::SetUnitInterval(unsigned int seconds)
{
    SetByte(Layout::kUnitInterval, EncodeInterval(seconds));
}

unsigned int PrmRemoteAdapterMKS808::GetUnitInterval() const
{
    return DecodeInterval(Byte(Layout::kUnitInterval));
}

void PrmRemoteAdapterMKS808::SetChInterval(int ch, unsigned int seconds)
{
    RequireChannel0(ch);
    SetByte(Layout::kCh1Interval, EncodeInterval(seconds));
}

unsigned int PrmRemoteAdapterMKS808::GetChInterval(int ch) const
{
    RequireChannel0(ch);
    const unsigned int seconds = DecodeInterval(Byte(Layout::kCh1Interval));
    // A stored 0 decodes to 0 with or without the flag and is reported as 30 seconds.
    // GetUnitInterval has no such substitution.
    return seconds == 0 ? 30 : seconds;
}

void PrmRemoteAdapterMKS808::SetLowerLimitOn(int ch, bool on)
{
    RequireChannel0(ch);
    SetBit(Layout::kLimitFlags, 0x01, on);
}

bool PrmRemoteAdapterMKS808::GetLowerLimitOn(int ch) const
{
    RequireChannel0(ch);
    return (Byte(Layout::kLimitFlags) & 0x01) != 0;
}

void PrmRemoteAdapterMKS808::SetUpperLimitOn(int ch, bool on)
{
    RequireChannel0(ch);
    SetBit(Layout::kLimitFlags, 0x02, on);
}

bool PrmRemoteAdapterMKS808::GetUpperLimitOn(int ch) const
{
    RequireChannel0(ch);
    return (Byte(Layout::kLimitFlags) & 0x02) != 0;
}

void PrmRemoteAdapterMKS808::SetFlag(bool on)
{
    SetBit(Layout::kPulseFlags, 0x10, on);
}

bool PrmRemoteAdapterMKS808::GetFlag() const
{
    return (Byte(Layout::kPulseFlags) & 0x10) != 0;
}

void PrmRemoteAdapterMKS808::SetNibble(std::uint8_t value)
{
    // Keeps the high nibble, including the 0x10 flag that SetFlag manages, and replaces only the
    // low four bits.
    SetByte(Layout::kPulseFlags, static_cast<std::uint8_t>((Byte(Layout::kPulseFlags) & 0xF0) | (value & 0x0F)));
}

std::uint8_t PrmRemoteAdapterMKS808::GetNibble() const
{
    return Byte(Layout::kPulseFlags) & 0x0F;
}

void PrmRemoteAdapterMKS808::SetCheckByte(std::uint8_t value)
{
    SetByte(Layout::kDataLength, value);
    // The complement goes to a separate offset, so a value of 0x3C is paired with 0xC3.
    SetByte(Layout::kCheckComplement, static_cast<std::uint8_t>(~value));
}

std::uint8_t PrmRemoteAdapterMKS808::GetCheckByte() const
{
    return Byte(Layout::kDataLength);
}

void PrmRemoteAdapterMKS808::SetField63(bool on)
{
    SetByte(Layout::kField63, on ? 1 : 0);
}

}  // namespace vnfl

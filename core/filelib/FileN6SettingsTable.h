#pragma once

#include "core/filelib/FileN6Variant.h"
#include "core/filelib/IBlock.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace VnGraphFileLib {

// The 768-byte settings table of a 4-channel logger file, kept verbatim and written back
// unchanged. Fields (little-endian, offsets from the table's start): interval u32 (ms) at 12,
// channel-enable mask u8 at 22 (bit i = channel i+1 recorded), one 40-byte channel record per
// channel at 64 + 40 x i, the scale text of all channels (CP932, 192 bytes, NUL-terminated when
// shorter) at 224, serial u32 at 692, time difference to UTC i32 (s) at 706, daylight-saving
// bias i32 (s) at 710, newest-record time u32 (s since 1970 UTC) at 756, data-area size u32 at
// 760. Channel record: range code u8 at 0, lower and upper limit i32 (millionths) at 6 and 10,
// limit flags u8 at 14 (bit 0 lower on, bit 1 upper on), scale on u8 at 15, name (CP932,
// 16 bytes) at 24. Limits and scale are used by .n6m only.
//
// Channel operations take the channel index 0 to 3; any other index is a caller's fault and
// throws std::out_of_range.
template <typename Variant>
class FileN6SettingsTable : public IBlock
{
public:
    static constexpr std::size_t Size = 768;
    static constexpr int ChannelCount = 4;

    // All bytes zero.
    FileN6SettingsTable();

    // Writes the 768 bytes; {51, 9999, "VnGraphFileLib::Stuff::WriteBinary"} when writing fails.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 768 bytes; {52, 9999, Variant::SettingsTableWhere} when fewer arrive.
    void LoadImpl(std::istream& is) override;

    std::uint32_t GetInterval() const;      // ms
    std::uint8_t GetEnableMask() const;
    std::uint32_t GetSerial() const;
    std::int32_t GetTimeDiff() const;       // s, local time minus UTC
    std::int32_t GetDstBias() const;        // s
    std::uint32_t GetNewestTime() const;    // s since 1970-01-01 UTC
    std::uint32_t GetDataSize() const;      // bytes of the data area

    // The name bytes up to the first NUL (at most 16), in CP932.
    std::string GetChName(int ch) const;
    std::uint8_t GetRange(int ch) const;
    bool IsLowerLimitOn(int ch) const;
    std::int32_t GetLowerLimit(int ch) const;   // millionths
    bool IsUpperLimitOn(int ch) const;
    std::int32_t GetUpperLimit(int ch) const;   // millionths
    bool IsScaleOn(int ch) const;
    // The channel's part of the scale text: of the text's newline-terminated lines, lines 4 x ch
    // to 4 x ch + 3 with their line breaks, as far as the text reaches (an unterminated last line
    // included); empty when the text ends before them.
    QString GetScaleText(int ch) const;

    const std::array<std::uint8_t, Size>& GetBytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
};

extern template class FileN6SettingsTable<FileN6mVariant>;
extern template class FileN6SettingsTable<FileN6kVariant>;

using FileN6mSettingsTable = FileN6SettingsTable<FileN6mVariant>;
using FileN6kSettingsTable = FileN6SettingsTable<FileN6kVariant>;

} // namespace VnGraphFileLib

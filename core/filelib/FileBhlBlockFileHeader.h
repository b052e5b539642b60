#pragma once

#include "core/filelib/IBlock.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace VnGraphFileLib {

// The 96-byte file header of a CO2-logger block file (.bhl). Fields (offsets; texts CP932, ended
// by a NUL or the field's end):
//   0 magic "BHL" | 4 format version (1) | 16 model name (16) | 32 serial u32 |
//   36 time difference, 38 standard bias, 40 daylight bias, i16 minutes |
//   42 number of channel blocks u8 | 48 logger name (32).
// Every other byte is kept and written back.
class FileBhlBlockFileHeader : public IBlock
{
public:
    static constexpr std::size_t Size = 96;

    // All bytes zero.
    FileBhlBlockFileHeader() = default;

    // Writes the 96 bytes; {51, 1000, "VnGraphFileLib::Stuff::WriteBinary"} on failure.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 96 bytes ({52, 1010}), then checks the magic ({53, 1011}) and the version
    // ({54, 1012}), function text "VnGraphFileLib::FileBhlBlockFileHeader::LoadImpl".
    void LoadImpl(std::istream& is) override;

    QString GetModelName() const;
    std::uint32_t GetSerial() const;
    // The header's minutes x 60000.
    std::int64_t GetTimeDiff() const;
    std::int64_t GetStdBias() const;
    std::int64_t GetDstBias() const;
    int GetBlockCount() const;
    QString GetLoggerName() const;

private:
    std::int64_t Minutes(std::size_t offset) const;

    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace VnGraphFileLib

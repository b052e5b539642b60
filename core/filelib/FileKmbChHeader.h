#pragma once

#include "core/filelib/IBlock.h"

#include <QString>

#include <array>
#include <cstdint>

namespace VnGraphFileLib {

// The 256-byte channel header of a .kmb file: partly binary, partly decimal text. Only the
// fields below are interpreted; every byte is kept and written back unchanged.
class FileKmbChHeader : public IBlock
{
public:
    static constexpr std::size_t Size = 256;

    // All bytes zero.
    FileKmbChHeader() = default;

    // Writes the 256 bytes; {51, 3200, "VnGraphFileLib::Stuff::WriteBinary"} on failure.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 256 bytes; {52, 3210, "VnGraphFileLib::FileKmbChHeader::LoadImpl"} when fewer
    // arrive.
    void LoadImpl(std::istream& is) override;

    // Channel name: CP932 text at offset 2, up to 32 bytes or the first NUL.
    QString GetChName() const;
    // First sample time: unsigned seconds since 1970-01-01 UTC at offset 57.
    std::uint32_t GetFirstSeconds() const;
    // Recording interval in seconds: decimal text from offset 61, read like atoi and never past
    // offset 126; beyond the 32-bit range it saturates.
    std::int32_t GetIntervalSeconds() const;
    // Device type code at offset 66.
    std::uint8_t GetTypeCode() const;
    // Sample count: decimal text of at most 5 bytes at offset 87, read like the interval. A text
    // that is no number gives 0; a minus sign gives a negative number, which no file may hold.
    std::int32_t GetCountText() const;

    const std::array<std::uint8_t, Size>& GetBytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace VnGraphFileLib

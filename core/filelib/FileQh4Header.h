#pragma once

#include "core/filelib/IBlock.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

namespace VnGraphFileLib {

// The 416-byte header of a remote-logger file (.qh4), kept verbatim and written back unchanged.
// Fields (little-endian, offsets from the start of the file): tag "NRBA"/"NRBS" at 0, model code
// u16 at 12, newest-sample time i32 (s since 1970 UTC) at 281, interval u16 (s) at 285, sample
// counts u16 at 319 and 321, type codes u16 at 331 and 333, channel names (CP932, 32 bytes,
// NUL-terminated when shorter) at 343 and 375. Channel indexes here are 0 (channel 1) and 1
// (channel 2); any other index is a caller's fault and throws std::out_of_range.
class FileQh4Header : public IBlock
{
public:
    static constexpr std::size_t Size = 416;
    // The two model codes that carry a model name; every other code leaves it empty.
    static constexpr std::uint16_t ModelCodeMks41 = 41;  // "MKS-41"
    static constexpr std::uint16_t ModelCodeMks42 = 42;  // "MKS-42"

    // All 416 bytes zero.
    FileQh4Header() = default;

    // Writes the 416 bytes; {51, 6110, "VnGraphFileLib::Stuff::WriteBinary"} when writing fails.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 416 bytes ({52, 6111, "VnGraphFileLib::FileQh4Header::LoadImpl"}), then
    // refuses a tag that is neither "NRBA" nor "NRBS" {53, 6112, ""}, differing sample counts
    // {55, 6114, ""} and an interval of 0 {55, 6116, ""}, in this order. After a failed check the
    // header holds the bytes read.
    void LoadImpl(std::istream& is) override;

    std::uint16_t GetModelCode() const;
    // "MKS-41" or "MKS-42" by the model code; empty for any other code.
    QString GetModelName() const;
    std::int32_t GetNewestTime() const;     // seconds since 1970-01-01 UTC
    std::uint16_t GetInterval() const;      // seconds
    std::uint16_t GetCount(int ch) const;
    std::uint16_t GetType(int ch) const;
    QString GetChName(int ch) const;

    const std::array<std::uint8_t, Size>& GetBytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace VnGraphFileLib

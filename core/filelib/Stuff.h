#pragma once

#include "core/filelib/SampleAllocator.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Typed fields of the library's binary stream forms: integers little-endian two's complement of
// their exact width, doubles IEEE 754 binary64 little-endian, no padding. Every call takes the
// tag and function-name text of its place, which go into the Result it throws.
namespace VnGraphFileLib::Stuff {

// The value types a stream field may have; a type of platform-dependent width (int, long,
// size_t, bool, char) is refused at compile time.
template <typename T>
concept StreamValue = std::same_as<T, std::uint8_t> || std::same_as<T, std::int8_t>
                   || std::same_as<T, std::uint16_t> || std::same_as<T, std::int16_t>
                   || std::same_as<T, std::uint32_t> || std::same_as<T, std::int32_t>
                   || std::same_as<T, std::int64_t> || std::same_as<T, double>;

// The destinations of CopyBinary: its two-, four- and eight-byte forms.
template <typename T>
concept CopyTarget = std::same_as<T, std::uint16_t> || std::same_as<T, std::int16_t>
                  || std::same_as<T, std::uint32_t> || std::same_as<T, std::int32_t>
                  || std::same_as<T, std::int64_t> || std::same_as<T, double>;

// Longest text WriteText accepts, in UTF-16 code units (its byte count must fit 16 bits).
inline constexpr qsizetype MaxTextLength = 32767;

namespace Detail {

[[noreturn]] void ThrowResult(int code, int tag, std::string_view where);
[[noreturn]] void ThrowCopyBinaryOutOfRange();

// The value's bytes in stream order (least significant first).
template <StreamValue T>
std::array<char, sizeof(T)> ToStreamBytes(T value)
{
    auto bytes = std::bit_cast<std::array<char, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::big)
        std::ranges::reverse(bytes);
    return bytes;
}

template <StreamValue T>
T FromStreamBytes(std::array<char, sizeof(T)> bytes)
{
    if constexpr (std::endian::native == std::endian::big)
        std::ranges::reverse(bytes);
    return std::bit_cast<T>(bytes);
}

} // namespace Detail

// Writes the value; throws {51, tag, where} when the stream is then failed or bad.
template <StreamValue T>
void WriteValue(std::ostream& os, T value, int tag, std::string_view where)
{
    const auto bytes = Detail::ToStreamBytes(value);
    os.write(bytes.data(), bytes.size());
    if (!os)
        Detail::ThrowResult(51, tag, where);
}

// Reads exactly the value's width; throws {52, tag, where} when the stream is then failed or bad,
// which includes an end before all bytes came. `value` is unchanged on failure.
template <StreamValue T>
void ReadValue(std::istream& is, T& value, int tag, std::string_view where)
{
    std::array<char, sizeof(T)> bytes{};
    is.read(bytes.data(), bytes.size());
    if (!is)
        Detail::ThrowResult(52, tag, where);
    value = Detail::FromStreamBytes<T>(bytes);
}

// Writes the u16 byte count (2 x the code units before the first NUL, if any) and then the
// UTF-16LE code units. Texts longer than MaxTextLength are refused with {51, tag, where} before
// anything is written; a failed or bad stream afterwards throws the same.
void WriteText(std::ostream& os, QStringView text, int tag, std::string_view where);

// Reads the u16 byte count and that many bytes; the text is the code units up to the first NUL.
// An odd count leaves the last code unit's high byte 0. Throws {52, tag, where} on a failed read.
void ReadText(std::istream& is, QString& text, int tag, std::string_view where);

// Writes the bytes; throws {51, tag, "VnGraphFileLib::Stuff::WriteBinary"} when the stream is
// then failed or bad.
void WriteBinary(std::ostream& os, std::span<const std::uint8_t> bytes, int tag);

// Reads exactly `count` bytes into the start of `to`. Fewer bytes, a negative count, or a failed
// or bad stream throw {52, tag, where}; a count beyond `to` is a caller's fault and throws
// std::out_of_range.
void ReadBinary(std::string_view where, std::istream& is, std::int64_t count,
                std::span<std::uint8_t> to, int tag);

// Empties `to` and fills it with exactly `count` bytes. The vector grows only with the bytes that
// actually arrive, so a corrupt huge count fails with {52, tag, where} at the stream's end instead
// of allocating its size first; from a stream that can tell what it holds (RemainingBytes) it is
// sized once, for at most that. A negative count throws the same.
void ReadBinary(std::string_view where, std::istream& is, std::int64_t count,
                std::vector<std::uint8_t>& to, int tag);
void ReadBinary(std::string_view where, std::istream& is, std::int64_t count, SampleBytes& to, int tag);

// The bytes certainly left in the stream from its read position: all it holds when it can seek,
// else those it has read ahead (all of them for a stream that expands its bytes into memory); -1
// when it can tell nothing. The position stays; a stream that cannot return to it is failed.
std::int64_t RemainingBytes(std::istream& is);

// The room to make before reading `count` bytes of the stream into a growing store: at most what
// the stream certainly holds (RemainingBytes), so that a corrupt count costs no allocation of its
// size; 0 when it cannot tell, and for a count of 64 KiB or less, which one growth covers.
std::size_t RoomFor(std::istream& is, std::uint64_t count);

// Skips `count` bytes. Reaching the stream's end while skipping is no failure (a missing final
// padding is accepted); a negative count or a failed or bad stream afterwards throws
// {52, tag, where}.
void SkipBinary(std::string_view where, std::istream& is, std::int64_t count, int tag);

// Copies `n` bytes from `from` into the first `n` bytes (the least significant first) of `to`,
// leaving its other bytes as they were; n = 0 copies nothing. A negative `n` or one beyond the
// destination's width throws std::out_of_range "VnGraphFileLib::Stuff::CopyBinary function".
template <CopyTarget T>
void CopyBinary(std::int64_t n, const std::uint8_t* from, T& to)
{
    if (n < 0 || n > static_cast<std::int64_t>(sizeof(T)))
        Detail::ThrowCopyBinaryOutOfRange();
    auto bytes = Detail::ToStreamBytes(to);
    std::copy_n(from, n, bytes.begin());
    to = Detail::FromStreamBytes<T>(bytes);
}

// Converts a NUL-terminated text in the system's ANSI code page; null gives an empty text.
QString AnsiToWString(const char* text);
// The same for the text up to the first NUL of `text` (fixed-width header fields keep their
// padding NULs).
QString AnsiToCString(const std::string& text);

// The text after the last dot of the path's last component (separators '/' and '\'), without
// the dot and with its case kept; empty for an empty path and for a name without a dot.
QString GetExtension(QStringView path);

} // namespace VnGraphFileLib::Stuff

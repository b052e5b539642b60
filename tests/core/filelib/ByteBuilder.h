#pragma once

#include "core/base/TextConv.h"

#include <QString>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

// Builds the bytes of a binary fixture field by field: integers little-endian, doubles IEEE 754
// binary64 little-endian, no padding unless asked for. Calls chain:
//   ByteBuilder b; b.U16(3).Text("ch1", 16).F64(25.5);
//   std::istringstream is = b.Stream();
class ByteBuilder
{
public:
    ByteBuilder& U8(std::uint8_t v) { return Le(v, 1); }
    ByteBuilder& U16(std::uint16_t v) { return Le(v, 2); }
    ByteBuilder& U32(std::uint32_t v) { return Le(v, 4); }
    ByteBuilder& I8(std::int8_t v) { return U8(static_cast<std::uint8_t>(v)); }
    ByteBuilder& I16(std::int16_t v) { return U16(static_cast<std::uint16_t>(v)); }
    ByteBuilder& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    ByteBuilder& I64(std::int64_t v) { return Le(static_cast<std::uint64_t>(v), 8); }
    ByteBuilder& U64(std::uint64_t v) { return Le(v, 8); }
    ByteBuilder& F32(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }
    ByteBuilder& F64(double v) { return U64(std::bit_cast<std::uint64_t>(v)); }

    // The text in CP932, cut or NUL-padded to exactly `width` bytes (no NUL is forced at the end
    // of a text that fills the width).
    ByteBuilder& Text(const QString& text, std::size_t width)
    {
        std::string bytes = WideToAnsi(text);
        bytes.resize(width, '\0');
        return Raw(bytes);
    }

    // The library's stream text: a u16 BYTE count (2 x code units), then the UTF-16LE code units.
    ByteBuilder& Utf16(const QString& text)
    {
        U16(static_cast<std::uint16_t>(2 * text.size()));
        for (const QChar c : text)
            U16(c.unicode());
        return *this;
    }

    ByteBuilder& Raw(std::string_view bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }

    // `count` bytes of `value`.
    ByteBuilder& Fill(std::size_t count, std::uint8_t value = 0)
    {
        m_bytes.append(count, static_cast<char>(value));
        return *this;
    }

    // Pads with `value` up to an absolute size (nothing when already there or past it).
    ByteBuilder& PadTo(std::size_t size, std::uint8_t value = 0)
    {
        if (m_bytes.size() < size)
            Fill(size - m_bytes.size(), value);
        return *this;
    }

    // Overwrites bytes already built, e.g. a count known only later (offset must be in range).
    ByteBuilder& PatchU32(std::size_t offset, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.at(offset + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }

    std::size_t Size() const { return m_bytes.size(); }
    const std::string& Bytes() const { return m_bytes; }
    // The first `size` bytes only: a truncated copy of the fixture.
    std::string Head(std::size_t size) const { return m_bytes.substr(0, size); }
    std::istringstream Stream() const { return std::istringstream(m_bytes, std::ios::binary); }

private:
    ByteBuilder& Le(std::uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }

    std::string m_bytes;
};

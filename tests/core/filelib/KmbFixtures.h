#pragma once

#include "ByteBuilder.h"

#include <QString>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

// .kmb images built from the file layout: a 256-byte file header with the channel mask, then per
// channel a 256-byte header, the 16-bit samples and zero padding to 16 bytes.
namespace KmbFixtures {

struct Channel
{
    QString name;
    std::uint32_t firstSeconds = 0;
    std::string intervalText = "60";   // at offset 61, NUL-padded to the type byte
    std::uint8_t type = 13;
    std::string countText;             // at offset 87, 5 bytes; empty: the sample count
    std::vector<std::uint16_t> samples;
};

// The channel header alone. Bytes that the reader does not interpret hold a pattern so that a
// write-back can be compared byte for byte.
inline void AppendChHeader(ByteBuilder& b, const Channel& ch)
{
    const std::size_t start = b.Size();
    b.U8(0xA5).U8(0x5A);
    b.Text(ch.name, 32);
    b.Fill(23, 0x33);
    b.U32(ch.firstSeconds);
    b.Text(QString::fromStdString(ch.intervalText), 5);
    b.U8(ch.type);
    b.Fill(20, 0x44);
    const std::string count =
        ch.countText.empty() ? std::to_string(ch.samples.size()) : ch.countText;
    b.Text(QString::fromStdString(count), 5);
    b.PadTo(start + 256, 0x77);
}

// A whole file. `mask` 0: the lowest bits, one per channel.
inline ByteBuilder File(const std::vector<Channel>& channels, std::uint64_t mask = 0)
{
    if (mask == 0 && !channels.empty())
        mask = channels.size() >= 64 ? ~0ull : (1ull << channels.size()) - 1;
    ByteBuilder b;
    b.U64(mask).PadTo(256, 0x11);
    for (const Channel& ch : channels) {
        AppendChHeader(b, ch);
        for (const std::uint16_t raw : ch.samples)
            b.U16(raw);
        b.Fill((ch.samples.size() * 2 + 15) / 16 * 16 - ch.samples.size() * 2);
    }
    return b;
}

} // namespace KmbFixtures

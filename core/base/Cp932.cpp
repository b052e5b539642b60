#include "core/base/Cp932.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace vg::cp932 {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrailByte(unsigned char b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Both directions of the double-byte area, built once from the text codec's CP932 table.
// Single bytes are mapped in code: the codec's table differs from the origin system in a few
// control codes.
struct Tables {
    std::array<char16_t, 0x10000> decode{};  // (lead << 8 | trail) -> UTF-16 unit; 0 = unassigned
    std::array<quint16, 0x10000> encode{};   // UTF-16 unit -> code (> 0xFF double-byte); 0 = none

    Tables()
    {
        QStringDecoder codec("windows-31j", QStringDecoder::Flag::Stateless);
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (!IsTrailByte(static_cast<unsigned char>(trail)))
                    continue;
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const QString unit = codec.decode(QByteArrayView(bytes, 2));
                if (unit.size() == 1 && unit[0].unicode() != kReplacement && unit[0].unicode() >= 0x80
                    && !unit[0].isSurrogate())
                    decode[lead << 8 | trail] = unit[0].unicode();
            }
        }
        for (char16_t u = 0x01; u < 0x80; ++u)
            encode[u] = u;
        for (char16_t u = 0xFF61; u <= 0xFF9F; ++u)
            encode[u] = static_cast<quint16>(u - 0xFF61 + 0xA1);
        // First come, first kept: the lead-byte ranges in order of preference.
        const std::initializer_list<std::pair<unsigned, unsigned>> leadRanges = {
            {0x81, 0x86}, {0x88, 0x9F}, {0xE0, 0xEC}, {0x87, 0x87},
            {0xFA, 0xFC}, {0xED, 0xEE}, {0xEF, 0xF9}};
        for (const auto& [first, last] : leadRanges) {
            for (unsigned code = first << 8; code <= (last << 8 | 0xFF); ++code) {
                const char16_t u = decode[code];
                if (u != 0 && encode[u] == 0)
                    encode[u] = static_cast<quint16>(code);
            }
        }
    }
};

const Tables& GetTables()
{
    static const Tables tables;
    return tables;
}

// The character of the byte sequence that starts `size` (> 0) bytes, and the bytes it takes: 0
// bytes for a lead byte that ends them. A sequence that is not valid or not assigned (one byte, or
// a lead byte and its trail byte) is no valid character.
struct Character {
    char16_t unit;
    std::size_t length;
    bool valid = true;
};

Character DecodeCharacter(const Tables& tables, const unsigned char* bytes, std::size_t size)
{
    const unsigned char b = bytes[0];
    if (b < 0x80)
        return {char16_t(b), 1};
    if (b >= 0xA1 && b <= 0xDF)
        return {char16_t(0xFF61 + (b - 0xA1)), 1};
    if (!IsLeadByte(b))
        return {kReplacement, 1, false};
    if (size == 1)
        return {kReplacement, 0, false};
    if (!IsTrailByte(bytes[1]))
        return {kReplacement, 1, false};
    const char16_t unit = tables.decode[b << 8 | bytes[1]];
    return unit != 0 ? Character{unit, 2} : Character{kReplacement, 2, false};
}

}  // namespace

QString Decode(const char* data, std::size_t size)
{
    const Tables& tables = GetTables();
    QString out;
    out.reserve(static_cast<qsizetype>(size));
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size;) {
        const Character c = DecodeCharacter(tables, bytes + i, size - i);
        out.append(QChar(c.unit));
        i += std::max<std::size_t>(c.length, 1);
    }
    return out;
}

DecodedPiece DecodePiece(const char* data, std::size_t size, QString& out)
{
    const Tables& tables = GetTables();
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    out.reserve(out.size() + static_cast<qsizetype>(size));
    DecodedPiece piece;
    while (piece.used < size) {
        const Character c = DecodeCharacter(tables, bytes + piece.used, size - piece.used);
        if (c.length == 0)
            break;
        if (!c.valid) {
            piece.invalid = true;
            break;
        }
        out.append(QChar(c.unit));
        piece.used += c.length;
    }
    return piece;
}

QByteArray Encode(QStringView text)
{
    const Tables& tables = GetTables();
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == 0) {
            out.append('\0');
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;  // a character beyond the BMP has no code
        const quint16 code = QChar::isSurrogate(u) ? 0 : tables.encode[u];
        if (code == 0)
            out.append('?');
        else if (code > 0xFF)
            out.append(static_cast<char>(code >> 8)).append(static_cast<char>(code & 0xFF));
        else
            out.append(static_cast<char>(code));
    }
    return out;
}

}  // namespace vg::cp932

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>

// Code page 932 (Japanese Shift_JIS in its Windows form) in both directions, with the mapping
// the files' origin system uses: ASCII bytes as they are, 0xA1..0xDF half-width katakana, the
// double-byte area (NEC and IBM extensions, user-defined area to U+E000..). Where several byte
// codes give one character, encoding prefers JIS X 0208, then the NEC row 13, then the IBM
// extension, then the NEC-selected IBM extension.
namespace vg::cp932 {

// Bytes that are not valid or not assigned decode to U+FFFD (a lead byte with a valid trail
// byte counts as one character).
QString Decode(const char* data, std::size_t size);

// The result of DecodePiece.
struct DecodedPiece {
    std::size_t used = 0;  // bytes of the characters decoded
    bool invalid = false;  // decoding stopped before a byte sequence that is not valid or not assigned
};

// Decodes a piece of a text whose bytes must all be valid characters: the whole characters at the
// start of `size` bytes go onto `out`, up to a sequence that is not valid or not assigned. A lead
// byte that ends the piece is left unused without being invalid (its trail byte may start the
// next piece).
DecodedPiece DecodePiece(const char* data, std::size_t size, QString& out);

// A character (a surrogate pair counts as one) without a code becomes '?'.
QByteArray Encode(QStringView text);

}  // namespace vg::cp932

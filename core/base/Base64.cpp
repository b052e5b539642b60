/*
 * Converts bytes to Base64 text and back. The encoder ends every 64 characters with CR LF and also
 * ends the last, partial line with CR LF. Base64Decoder decodes text handed to it in any number of
 * pieces, carrying a partial group and its padding count from one call to the next, and passes the
 * bytes to a sink in runs. FinishInto then checks the ending, emits the last short group and
 * resets the decoder. Base64Decode runs that decoder over a whole text.
 */
#include "core/base/Base64.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr qsizetype kLineLength = 64;  // characters of Base64 per line, each line ended by CR LF

// Characters of the encoded form of `size` bytes, line breaks included.
qsizetype EncodedLength(qsizetype size)
{
    // For 10 bytes: 16 characters on one line, 18 in all; 48 bytes fill exactly one 64-character
    // line, giving 66.
    const qsizetype chars = (size + 2) / 3 * 4;
    const qsizetype lines = (chars + kLineLength - 1) / kLineLength;
    return chars + 2 * lines;
}

// out must have room for EncodedLength(size) characters; no terminator is written.
void EncodeInto(const unsigned char* data, qsizetype size, QChar* out)
{
    qsizetype lineChars = 0;
    auto put = [&](char c) {
        *out++ = QLatin1Char(c);
        // A line that ends exactly at the end of the data gets its CR LF here, which leaves
        // lineChars at 0 so that no second break follows.
        if (++lineChars == kLineLength) {
            *out++ = QLatin1Char('\r');
            *out++ = QLatin1Char('\n');
            lineChars = 0;
        }
    };
    qsizetype i = 0;
    for (; i + 3 <= size; i += 3) {
        // Three bytes form 24 bits, which are read as four 6-bit alphabet indices.
        const unsigned v = unsigned(data[i]) << 16 | unsigned(data[i + 1]) << 8 | data[i + 2];
        put(kAlphabet[v >> 18 & 63]);
        put(kAlphabet[v >> 12 & 63]);
        put(kAlphabet[v >> 6 & 63]);
        put(kAlphabet[v & 63]);
    }
    if (i < size) {
        const bool two = i + 1 < size;
        // One trailing byte 0x4D gives indices 19 and 16, so "TQ==".
        const unsigned v = unsigned(data[i]) << 16 | (two ? unsigned(data[i + 1]) << 8 : 0u);
        put(kAlphabet[v >> 18 & 63]);
        put(kAlphabet[v >> 12 & 63]);
        put(two ? kAlphabet[v >> 6 & 63] : '=');
        put('=');
    }
    if (lineChars != 0) {
        *out++ = QLatin1Char('\r');
        *out++ = QLatin1Char('\n');
    }
}

// Sextet values 0..63; every other code is 64 or more.
constexpr unsigned char kSkipped = 64;  // white space and line breaks
constexpr unsigned char kPad = 65;      // "="
// Every non-sextet code is at least 64, so one test of the OR of four codes finds any of them.
constexpr unsigned char kInvalid = 128;

constexpr std::array<unsigned char, 256> kCodes = [] {
    std::array<unsigned char, 256> codes{};
    codes.fill(kInvalid);
    for (unsigned i = 0; i < 64; ++i)
        codes[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    for (const char c : {' ', '\t', '\r', '\n'})
        codes[static_cast<unsigned char>(c)] = kSkipped;
    codes['='] = kPad;
    return codes;
}();

unsigned char CodeOf(unsigned c)
{
    // UTF-16 units above 255 count as invalid.
    return c < kCodes.size() ? kCodes[c] : kInvalid;
}

}  // namespace

int Base64Encode(const unsigned char* data, int size, QChar* dest, int destSize)
{
    if (data == nullptr || size <= 0 || dest == nullptr)
        return 0;
    const qsizetype length = EncodedLength(size);
    // dest needs the encoded length plus one for the terminator, and the length returned leaves
    // that terminator out.
    if (length >= INT_MAX || destSize < length + 1)
        return 0;
    EncodeInto(data, size, dest);
    dest[length] = QChar(u'\0');
    return static_cast<int>(length);
}

int Base64Decode(const QChar* text, int length, unsigned char* dest, int destSize)
{
    if (text == nullptr || length <= 0 || dest == nullptr)
        return 0;
    Base64Decoder decoder;
    std::vector<unsigned char> bytes;
    decoder.Add(QStringView(text, length), bytes);
    // Decodes into a temporary buffer first, so dest is only written on success; an empty result
    // also returns 0.
    if (!decoder.Finish(bytes) || bytes.empty() || bytes.size() > static_cast<std::size_t>(std::max(destSize, 0)))
        return 0;
    std::memcpy(dest, bytes.data(), bytes.size());
    return static_cast<int>(bytes.size());
}

QString Base64EncodeToString(const std::vector<unsigned char>& bytes)
{
    if (bytes.empty())
        return QString();
    // The length is exact and EncodeInto writes every character, so nothing is left uninitialised.
    QString text(EncodedLength(static_cast<qsizetype>(bytes.size())), Qt::Uninitialized);
    EncodeInto(bytes.data(), static_cast<qsizetype>(bytes.size()), text.data());
    return text;
}

// Group, padding and error state live in members, so a text split at any point decodes to the same
// bytes as the whole.
template <typename Char>
void Base64Decoder::AddText(const Char* text, std::size_t length, Sink out)
{
    if (broken_)
        return;
    // Bytes gather here and go to `out` in runs.
    std::array<unsigned char, 3 * 1024> bytes;
    std::size_t used = 0;
    auto put = [&](std::uint32_t group) {
        bytes[used] = static_cast<unsigned char>(group >> 16);
        bytes[used + 1] = static_cast<unsigned char>(group >> 8);
        bytes[used + 2] = static_cast<unsigned char>(group);
        used += 3;
        // Each time the 3,072-byte buffer is full, it is passed to the sink.
        if (used == bytes.size()) {
            out.append(out.out, bytes.data(), used);
            used = 0;
        }
    };

    std::size_t i = 0;
    while (i < length) {
        // The fast path runs only at a group boundary with no padding seen yet; white space,
        // padding or an invalid code drops to the character-by-character path below.
        if (groupChars_ == 0 && padding_ == 0) {
            // Whole groups of four alphabet characters, the bulk of every text.
            for (; i + 4 <= length; i += 4) {
                const unsigned a = CodeOf(text[i]);
                const unsigned b = CodeOf(text[i + 1]);
                const unsigned c = CodeOf(text[i + 2]);
                const unsigned d = CodeOf(text[i + 3]);
                if ((a | b | c | d) >= 64)
                    break;
                hasText_ = true;
                put(a << 18 | b << 12 | c << 6 | d);
            }
            if (i == length)
                break;
        }
        const unsigned code = CodeOf(text[i++]);
        if (code == kSkipped)
            continue;
        hasText_ = true;
        if (code == kPad) {
            ++padding_;
            continue;
        }
        // Any alphabet character after padding breaks the decoder, and all later input is ignored.
        if (code == kInvalid || padding_ > 0) {
            broken_ = true;
            break;
        }
        group_ = group_ << 6 | code;
        if (++groupChars_ == 4) {
            put(group_);
            group_ = 0;
            groupChars_ = 0;
        }
    }
    out.append(out.out, bytes.data(), used);
}

void Base64Decoder::AddLatin1(std::string_view text, Sink out)
{
    AddText(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
}

void Base64Decoder::AddUtf16(QStringView text, Sink out)
{
    AddText(text.utf16(), static_cast<std::size_t>(text.size()), out);
}

bool Base64Decoder::FinishInto(Sink out)
{
    const int rest = groupChars_;
    // One leftover character carries only 6 bits, too few for a byte. Padding must complete the
    // group exactly (two '=' after 2 characters, one '=' after 3), and padding after a whole group
    // is invalid; a short group with no padding is accepted.
    bool valid = !broken_ && rest != 1 && (padding_ == 0 || (rest != 0 && padding_ == std::size_t(4 - rest)));
    if (valid && rest >= 2) {
        // For "TQ", group_ = 19 << 6 | 16 = 0x4D0, shifted by 12 to 0x4D0000, so one byte 0x4D is
        // emitted.
        const std::uint32_t group = group_ << 6 * (4 - rest);
        const std::array<unsigned char, 2> bytes = {static_cast<unsigned char>(group >> 16),
                                                    static_cast<unsigned char>(group >> 8)};
        out.append(out.out, bytes.data(), static_cast<std::size_t>(rest - 1));
    }
    *this = Base64Decoder();
    return valid;
}

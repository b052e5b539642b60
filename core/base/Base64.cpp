#include "core/base/Base64.h"

#include <algorithm>
#include <climits>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr qsizetype kLineLength = 64;  // characters of Base64 per line, each line ended by CR LF

// Characters of the encoded form of `size` bytes, line breaks included.
qsizetype EncodedLength(qsizetype size)
{
    const qsizetype chars = (size + 2) / 3 * 4;
    const qsizetype lines = (chars + kLineLength - 1) / kLineLength;
    return chars + 2 * lines;
}

void EncodeInto(const unsigned char* data, qsizetype size, QChar* out)
{
    qsizetype lineChars = 0;
    auto put = [&](char c) {
        *out++ = QLatin1Char(c);
        if (++lineChars == kLineLength) {
            *out++ = QLatin1Char('\r');
            *out++ = QLatin1Char('\n');
            lineChars = 0;
        }
    };
    qsizetype i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned v = unsigned(data[i]) << 16 | unsigned(data[i + 1]) << 8 | data[i + 2];
        put(kAlphabet[v >> 18 & 63]);
        put(kAlphabet[v >> 12 & 63]);
        put(kAlphabet[v >> 6 & 63]);
        put(kAlphabet[v & 63]);
    }
    if (i < size) {
        const bool two = i + 1 < size;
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

int SextetOf(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

bool IsSkippedSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Walks the text once; with `out` null only counts. Returns the decoded byte count, or -1 when
// the text is not Base64: a character outside the alphabet, a "=" before the end, more padding
// than the last group lacks, or a last group of a single character.
qsizetype DecodeWalk(const QChar* text, qsizetype length, unsigned char* out)
{
    qsizetype bytes = 0;
    qsizetype sextets = 0;  // alphabet characters seen
    qsizetype padding = 0;
    unsigned group = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i].unicode();
        if (IsSkippedSpace(c))
            continue;
        if (c == u'=') {
            ++padding;
            continue;
        }
        const int sextet = SextetOf(c);
        if (sextet < 0 || padding > 0)
            return -1;
        group = group << 6 | unsigned(sextet);
        if (++sextets % 4 == 0) {
            if (out) {
                out[bytes] = static_cast<unsigned char>(group >> 16);
                out[bytes + 1] = static_cast<unsigned char>(group >> 8);
                out[bytes + 2] = static_cast<unsigned char>(group);
            }
            bytes += 3;
            group = 0;
        }
    }
    const qsizetype rest = sextets % 4;
    if (rest == 1 || (padding > 0 && padding != 4 - rest) || (rest == 0 && padding > 0))
        return -1;
    if (rest >= 2) {
        group <<= 6 * (4 - rest);
        if (out) {
            out[bytes] = static_cast<unsigned char>(group >> 16);
            if (rest == 3)
                out[bytes + 1] = static_cast<unsigned char>(group >> 8);
        }
        bytes += rest - 1;
    }
    return bytes;
}

}  // namespace

int Base64Encode(const unsigned char* data, int size, QChar* dest, int destSize)
{
    if (data == nullptr || size <= 0 || dest == nullptr)
        return 0;
    const qsizetype length = EncodedLength(size);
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
    const qsizetype bytes = DecodeWalk(text, length, nullptr);
    if (bytes <= 0 || bytes > destSize)
        return 0;
    DecodeWalk(text, length, dest);
    return static_cast<int>(bytes);
}

QString Base64EncodeToString(const std::vector<unsigned char>& bytes)
{
    if (bytes.empty())
        return QString();
    QString text(EncodedLength(static_cast<qsizetype>(bytes.size())), Qt::Uninitialized);
    EncodeInto(bytes.data(), static_cast<qsizetype>(bytes.size()), text.data());
    return text;
}

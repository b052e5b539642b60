/*
 * Converts text between QString and byte strings in CP932 or UTF-8, and reads numbers the way the
 * C library's wide-character readers do. Every code page passes through Classify, so CP_ACP and
 * 932 both reach the CP932 codec and any other value gives empty output. The many named
 * conversions all funnel into WideToAnsi or the local Decode. The number parsers share IsCSpace
 * and DigitValue, and ParseIntText chooses between the hexadecimal and the decimal reader.
 */
#include "core/base/TextConv.h"

#include "core/base/Cp932.h"

#include <clocale>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <locale.h>

namespace {

enum class CodePage { Cp932, Utf8, Unknown };

CodePage Classify(unsigned int codePage)
{
    if (codePage == CP_ACP || codePage == 932)
        return CodePage::Cp932;
    if (codePage == CP_UTF8)
        return CodePage::Utf8;
    return CodePage::Unknown;
}

// Cuts the text at its first NUL, since every conversion reads only up to it.
QStringView UpToNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? QStringView(text) : QStringView(text).left(nul);
}

QString Decode(const char* data, std::size_t size, unsigned int codePage)
{
    switch (Classify(codePage)) {
    case CodePage::Cp932:
        return vg::cp932::Decode(data, size);
    case CodePage::Utf8:
        return QString::fromUtf8(data, static_cast<qsizetype>(size));
    case CodePage::Unknown:
        break;
    }
    return QString();
}

// The C isspace set: space plus the controls 0x09 to 0x0D.
bool IsCSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// Gives a digit value for bases up to 36 in either letter case. The value 99 marks a non-digit, so
// `digit >= base` rejects it for every base.
int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    return 99;
}

// Needs two characters from `pos`; "0" at the end of the text is no prefix.
bool HasHexPrefix(QStringView text, qsizetype pos)
{
    return pos + 1 < text.size() && text[pos] == u'0'
        && (text[pos + 1] == u'x' || text[pos + 1] == u'X');
}

}  // namespace

std::string WideToAnsi(const QString& text)
{
    return WideToAnsi(text, CP_ACP);
}

std::string WideToAnsi(const QString& text, unsigned int codePage)
{
    // With an unknown code page `bytes` stays empty, so the result is an empty string.
    const QStringView view = UpToNul(text);
    QByteArray bytes;
    switch (Classify(codePage)) {
    case CodePage::Cp932:
        bytes = vg::cp932::Encode(view);
        break;
    case CodePage::Utf8:
        bytes = view.toUtf8();
        break;
    case CodePage::Unknown:
        break;
    }
    return bytes.toStdString();
}

std::string WStringToAnsi(const QString& text)
{
    return WideToAnsi(text);
}

std::string WideToAnsiFromCString(const QString& text)
{
    return WideToAnsi(text);
}

QString MultiByteToWString(const char* text, unsigned int codePage)
{
    if (text == nullptr)
        return QString();
    // strlen stops at the first NUL, which gives the read-up-to-NUL rule for pointers.
    return Decode(text, std::strlen(text), codePage);
}

QString MultiByteToWString(const QByteArray& text, unsigned int codePage)
{
    // A QByteArray may hold NULs, so decoding ends before the first one.
    const qsizetype nul = text.indexOf('\0');
    return Decode(text.constData(), static_cast<std::size_t>(nul < 0 ? text.size() : nul), codePage);
}

QString StdStringToWString(const std::string& text, unsigned int codePage)
{
    // Going through c_str and the pointer overload drops every byte after an embedded NUL.
    return MultiByteToWString(text.c_str(), codePage);
}

QString StdStringToCString(const std::string& text, unsigned int codePage)
{
    return StdStringToWString(text, codePage);
}

QString Utf8ToWide(const std::string& text, unsigned int codePage)
{
    return StdStringToWString(text, codePage);
}

QString Utf8ToCString(const std::string& text)
{
    return StdStringToWString(text, CP_UTF8);
}

unsigned int ParseCUnsignedLong(QStringView text, int base)
{
    // An invalid base gives 0 before any character is read.
    if (base != 0 && (base < 2 || base > 36))
        return 0;
    qsizetype pos = 0;
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    // For "0x1A" with base 0 or 16, the prefix is skipped, the base becomes 16 and reading starts
    // at '1', giving 26.
    if ((base == 0 || base == 16) && HasHexPrefix(text, pos)) {
        // "0x" without a hex digit after it reads as the number 0.
        if (pos + 2 < text.size() && DigitValue(text[pos + 2]) < 16) {
            base = 16;
            pos += 2;
        } else if (base == 0) {
            base = 8;
        }
    } else if (base == 0) {
        // Base 0 without the prefix: a leading '0' means octal, so "017" gives 15. "09" gives 0
        // because 9 is no octal digit.
        base = (pos < text.size() && text[pos] == u'0') ? 8 : 10;
    }
    unsigned long long value = 0;
    bool overflow = false;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text[pos]);
        if (digit >= base)
            break;
        // Before this step value is at most UINT_MAX, so value*36+35 still fits in 64 bits. Once
        // past the limit it is pinned, and the remaining digits are still consumed.
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (value > UINT_MAX) {
            overflow = true;
            value = UINT_MAX;
        }
    }
    // Overflow wins over the sign: "-99999999999" gives 4294967295.
    if (overflow)
        return UINT_MAX;
    const auto result = static_cast<unsigned int>(value);
    // Negation wraps modulo 2^32: "-1" gives 4294967295.
    return negative ? 0u - result : result;
}

int ParseCInt(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    long long value = 0;  // magnitude, capped just above the int range
    for (; pos < text.size(); ++pos) {
        const char16_t u = text[pos].unicode();
        if (u < u'0' || u > u'9')
            break;
        value = value * 10 + (u - u'0');
        // The cap keeps the magnitude able to reach INT_MIN and prevents long long overflow
        // however many digits follow.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);  // -(INT_MAX + 1) == INT_MIN at most
    // A positive magnitude at the cap, as in "2147483648", clamps to INT_MAX.
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double ParseCDouble(QStringView text)
{
    // The C locale object, made once: strtod alone follows the process's LC_NUMERIC.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string ascii;
    ascii.reserve(std::size_t(text.size()));
    // strtod_l reads chars, so the copy stops at a NUL or at any non-ASCII character, which the C
    // locale never reads as part of a number.
    for (const QChar c : text) {
        if (c.unicode() == 0 || c.unicode() >= 0x80)
            break;
        ascii += char(c.unicode());
    }
    // The end pointer is not wanted; text with no number gives 0.
    return strtod_l(ascii.c_str(), nullptr, cLocale);
}

int ParseIntText(QStringView text)
{
    // The length test sends a bare "0x" to ParseCInt, which reads the 0 and stops at 'x'. A sign
    // or a space before the prefix fails HasHexPrefix at 0, so "-0x10" also goes to ParseCInt and
    // gives 0.
    if (text.size() >= 3 && HasHexPrefix(text, 0))
        return static_cast<int>(ParseCUnsignedLong(text, 0));
    return ParseCInt(text);
}

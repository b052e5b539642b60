#include "platform/res/FormatText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <locale.h>

namespace {

constexpr int MaxField = 1024;

struct Conversion {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    int bits = 32;       // integer width
    char16_t conversion = 0;
};

// Writes `text` padded to the conversion's width; numbers pad with zeros after their sign when asked.
void Pad(QString& out, const Conversion& conv, const QString& text, bool numeric)
{
    const qsizetype fill = conv.width > text.size() ? conv.width - text.size() : 0;
    if (fill == 0) {
        out += text;
    } else if (conv.left) {
        out += text;
        out += QString(fill, QLatin1Char(' '));
    } else if (numeric && conv.zero) {
        qsizetype sign = 0;
        if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+' || text[0] == u' '))
            sign = 1;
        if (text.mid(sign, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0)
            sign += 2;
        out += text.left(sign);
        out += QString(fill, QLatin1Char('0'));
        out += text.mid(sign);
    } else {
        out += QString(fill, QLatin1Char(' '));
        out += text;
    }
}

// A printf conversion up to its length and letter: '%', the flags and the precision (no width: the
// caller pads).
std::string PrintfSpec(const Conversion& conv)
{
    std::string spec = "%";
    if (conv.plus)
        spec += '+';
    if (conv.space)
        spec += ' ';
    if (conv.alt)
        spec += '#';
    if (conv.precision >= 0) {
        spec += '.';
        spec += std::to_string(conv.precision);
    }
    return spec;
}

// The C locale for the calling thread while it lives: snprintf follows the thread's (else the
// process's) LC_NUMERIC, which the toolkit sets from the environment, and a comma-decimal locale
// would write "1,5".
class CLocaleScope {
public:
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }

    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    // Made once for the process and never freed; any thread may use it.
    static locale_t CLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }

    locale_t m_previous;
};

QString PrintC(const std::string& format, auto value)
{
    const CLocaleScope cLocale;
    char shortText[64];
    const int size = std::snprintf(shortText, sizeof shortText, format.c_str(), value);
    if (size < 0)
        return QString();
    if (std::size_t(size) < sizeof shortText)
        return QString::fromLatin1(shortText, size);
    std::string buffer(std::size_t(size) + 1, '\0');
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), value);
    buffer.resize(std::size_t(size));
    return QString::fromLatin1(buffer);
}

// %f, %e and %g without '#' through std::to_chars, which writes what printf writes in the C locale
// at a fraction of its cost (the data-table and CSV cells come this way), into `text`. Empty when
// the form is not one of these or the text would be long (huge values or precisions): printf
// writes those.
using ShortText = std::array<char, 128>;
std::optional<std::string_view> ToChars(const Conversion& conv, double value, ShortText& text)
{
    std::chars_format form;
    switch (conv.conversion) {
    case u'f': case u'F': form = std::chars_format::fixed; break;
    case u'e': case u'E': form = std::chars_format::scientific; break;
    case u'g': case u'G': form = std::chars_format::general; break;
    default: return std::nullopt;
    }
    if (conv.alt)
        return std::nullopt;
    const auto [end, error] = std::to_chars(text.data() + 1, text.data() + text.size(), value, form,
                                            conv.precision < 0 ? 6 : conv.precision);
    if (error != std::errc())
        return std::nullopt;
    char* begin = text.data() + 1;
    if (*begin != '-' && (conv.plus || conv.space))
        *--begin = conv.plus ? '+' : ' ';
    if (conv.conversion == u'F' || conv.conversion == u'E' || conv.conversion == u'G')
        std::transform(begin, end, begin, [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return std::string_view(begin, std::size_t(end - begin));
}

QString FormatInteger(const Conversion& conv, std::uint64_t bits)
{
    const std::uint64_t mask = conv.bits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << conv.bits) - 1;
    bits &= mask;
    std::string format = PrintfSpec(conv);
    if (conv.conversion == u'd' || conv.conversion == u'i') {
        std::int64_t value = std::int64_t(bits);
        if (conv.bits < 64 && (bits >> (conv.bits - 1)) != 0)
            value = std::int64_t(bits) - std::int64_t(std::uint64_t(1) << conv.bits);
        return PrintC(format + "lld", static_cast<long long>(value));
    }
    format += "ll";
    format += char(conv.conversion);
    return PrintC(format, static_cast<unsigned long long>(bits));
}

// Exponents of at least three digits: "1.5e+03" becomes "1.5e+003".
QString WidenExponent(QString text)
{
    const qsizetype e = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e < 0 || e + 2 >= text.size())
        return text;
    const qsizetype digits = text.size() - (e + 2);
    if (digits < 3)
        text.insert(e + 2, QString(3 - digits, QLatin1Char('0')));
    return text;
}

QString FormatNumber(const Conversion& conv, double value)
{
    QString text;
    ShortText buffer;
    if (const std::optional<std::string_view> quick = ToChars(conv, value, buffer)) {
        text = QString::fromLatin1(quick->data(), qsizetype(quick->size()));
    } else {
        std::string format = PrintfSpec(conv);
        format += char(conv.conversion);
        text = PrintC(format, value);
    }
    if (std::isfinite(value) && conv.conversion != u'a' && conv.conversion != u'A')
        text = WidenExponent(text);
    return text;
}

}  // namespace

QString FormatText(QStringView format, std::initializer_list<FormatArg> args)
{
    QString out;
    out.reserve(format.size());
    const FormatArg* next = args.begin();
    const auto take = [&]() -> const FormatArg* { return next == args.end() ? nullptr : next++; };

    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < n && format[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Conversion conv;
        bool argsOk = true;
        for (; i < n; ++i) {
            const char16_t f = format[i].unicode();
            if (f == u'-')
                conv.left = true;
            else if (f == u'+')
                conv.plus = true;
            else if (f == u' ')
                conv.space = true;
            else if (f == u'#')
                conv.alt = true;
            else if (f == u'0')
                conv.zero = true;
            else
                break;
        }
        const auto readCount = [&](int& field) {
            if (i < n && format[i] == u'*') {
                ++i;
                const FormatArg* arg = take();
                if (!arg || !arg->IsInteger()) {
                    argsOk = false;
                    return;
                }
                int value = int(std::int32_t(std::uint32_t(arg->Bits())));
                if (&field == &conv.width && value < 0) {
                    conv.left = true;
                    value = value == INT32_MIN ? MaxField : -value;
                }
                field = value < 0 ? -1 : std::min(value, MaxField);
                return;
            }
            if (i < n && format[i].isDigit()) {
                int value = 0;
                while (i < n && format[i].isDigit()) {
                    value = std::min(value * 10 + (format[i].unicode() - u'0'), MaxField);
                    ++i;
                }
                field = value;
            }
        };
        readCount(conv.width);
        if (i < n && format[i] == u'.') {
            ++i;
            conv.precision = 0;
            readCount(conv.precision);
        }
        // Length modifiers.
        if (format.mid(i).startsWith(u"I64")) {
            conv.bits = 64;
            i += 3;
        } else if (format.mid(i).startsWith(u"I32")) {
            i += 3;
        } else if (format.mid(i).startsWith(u"ll")) {
            conv.bits = 64;
            i += 2;
        } else if (format.mid(i).startsWith(u"hh")) {
            conv.bits = 8;
            i += 2;
        } else if (i < n && format[i] == u'h') {
            conv.bits = 16;
            ++i;
        } else if (i < n && (format[i] == u'l' || format[i] == u'w' || format[i] == u'I'
                             || format[i] == u'z' || format[i] == u't')) {
            ++i;
        } else if (i < n && (format[i] == u'L' || format[i] == u'j')) {
            conv.bits = 64;
            ++i;
        }
        if (i >= n) {
            out += format.mid(start);
            break;
        }
        conv.conversion = format[i++].unicode();
        const QStringView directive = format.mid(start, i - start);

        const auto verbatim = [&] { out += directive; };
        switch (conv.conversion) {
        case u'd': case u'i': case u'u': case u'o': case u'x': case u'X': case u'p': {
            const FormatArg* arg = take();
            if (!argsOk || !arg || !arg->IsInteger()) {
                verbatim();
                break;
            }
            if (conv.conversion == u'p') {
                conv = Conversion{};
                conv.conversion = u'X';
                conv.precision = 8;
            }
            Pad(out, conv, FormatInteger(conv, arg->Bits()), conv.precision < 0);
            break;
        }
        case u'c': case u'C': {
            const FormatArg* arg = take();
            if (!argsOk || !arg || !arg->IsInteger()) {
                verbatim();
                break;
            }
            Pad(out, conv, QString(QChar(char16_t(arg->Bits()))), false);
            break;
        }
        case u's': case u'S': {
            const FormatArg* arg = take();
            if (!argsOk || !arg || arg->GetKind() != FormatArg::String) {
                verbatim();
                break;
            }
            const QString& text = arg->Text();
            Pad(out, conv, conv.precision >= 0 ? text.left(conv.precision) : text, false);
            break;
        }
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A': {
            const FormatArg* arg = take();
            if (!argsOk || !arg || arg->GetKind() != FormatArg::Real) {
                verbatim();
                break;
            }
            Pad(out, conv, FormatNumber(conv, arg->Number()), std::isfinite(arg->Number()));
            break;
        }
        case u'n':  // takes its argument, as in C, and writes nothing through it
            take();
            verbatim();
            break;
        default:
            verbatim();
            break;
        }
    }
    return out;
}

namespace {

// Writes the `count` lowest decimal digits of n backwards before `at`, two at a time, and takes
// them off n; answers the first digit written.
char* PutLowDigits(char* at, std::int64_t& n, int count)
{
    static constexpr std::array<char, 200> kPairs = [] {
        std::array<char, 200> pairs{};
        for (int i = 0; i < 100; ++i) {
            pairs[std::size_t(2 * i)] = char('0' + i / 10);
            pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
        }
        return pairs;
    }();
    for (; count >= 2; count -= 2, n /= 100) {
        at -= 2;
        std::copy_n(kPairs.data() + 2 * (n % 100), 2, at);
    }
    if (count == 1) {
        *--at = char('0' + n % 10);
        n /= 10;
    }
    return at;
}

// Fixed-point text of a value whose scaled magnitude |value| x 10^places stays below 2^52, from
// that product as a whole number, rounded half to even as the C library rounds the exact product:
// the product rounded to a double differs from it by less than half its last place, so only a
// fraction of exactly one half needs the residual (a fused multiply-add) to tell the way. False,
// with nothing written, for other values (NaN and the infinities among them).
bool AppendSmallFixed(std::string& out, double value, int places)
{
    static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr double kWholeLimit = 4503599627370496.0;  // 2^52
    if (places < 0 || places >= int(kPowers.size()))
        return false;
    const double power = kPowers[std::size_t(places)];
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * power;
    if (!(scaled < kWholeLimit))
        return false;
    auto n = static_cast<std::int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(n);  // exact below 2^52
    if (fraction > 0.5) {
        ++n;
    } else if (fraction == 0.5) {
        const double residual = std::fma(magnitude, power, -scaled);
        if (residual > 0 || (residual == 0 && n % 2 == 1))
            ++n;
    }

    char digits[24];
    char* end = digits + sizeof digits;
    char* at = end;
    if (places > 0) {
        at = PutLowDigits(at, n, places);
        *--at = '.';
    }
    do {
        *--at = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (std::signbit(value))
        *--at = '-';
    out.append(at, std::size_t(end - at));
    return true;
}

}  // namespace

void AppendFixedText(std::string& out, double value, int precision)
{
    if (AppendSmallFixed(out, value, precision))
        return;
    Conversion conv;
    conv.conversion = u'f';
    conv.precision = precision;
    ShortText buffer;
    const std::optional<std::string_view> quick =
        precision >= 0 && precision <= MaxField ? ToChars(conv, value, buffer) : std::nullopt;
    if (quick)
        out += *quick;
    else
        out += FormatText(u"%.*f", precision, value).toStdString();
}

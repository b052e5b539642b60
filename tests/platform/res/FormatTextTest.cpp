/*
 * Checks FormatText, the printf-style formatter that takes FormatArg values, and AppendFixedText,
 * which appends one fixed-point number to a std::string. A table pins down integer, text,
 * character and pointer forms and the rule that a placeholder whose argument is missing or of the
 * wrong kind is written as it stands. Floating-point output is compared with the C library in the
 * C locale, its two-digit exponents widened to three. A parameterised test confirms the output
 * stays in the C locale under a comma-decimal locale set for the thread or for the process.
 */
#include "platform/res/FormatText.h"
#include "support/CommaDecimalLocale.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <locale.h>

namespace {

struct Case {
    const char* name;
    QString format;
    std::vector<FormatArg> args;
    QString expected;
};

// Builds an initializer list of zero to three arguments, since no table case has more than three.
QString Apply(const Case& c)
{
    // The argument list as the variadic form would build it.
    switch (c.args.size()) {
    case 0: return FormatText(c.format, {});
    case 1: return FormatText(c.format, {c.args[0]});
    case 2: return FormatText(c.format, {c.args[0], c.args[1]});
    default: return FormatText(c.format, {c.args[0], c.args[1], c.args[2]});
    }
}

TEST(FormatText, Table)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Worked cases: 0x100000005 under %d keeps its low 32 bits, 5, and under %I64d gives
    // 4294967301; %hd of 70000 gives 70000 - 65536 = 4464. In the star case, the first %*d takes
    // width 4 and value 7 to give "   7", leaving only 3 for %-*d, which is therefore written as
    // it stands. A width of 999999999 is held to 1023 spaces before the digit.
    const Case cases[] = {
        {"two ints", u"失敗しました。(%d, %d)"_qs, {FormatArg(-3), FormatArg(7)}, u"失敗しました。(-3, 7)"_qs},
        {"no placeholders", u"100%% sure"_qs, {}, u"100% sure"_qs},
        {"hex serial", u"%08X"_qs, {FormatArg(0xBEEFu)}, u"0000BEEF"_qs},
        {"hex of negative is 32-bit", u"0x%08X(%d)"_qs, {FormatArg(-1), FormatArg(-1)}, u"0xFFFFFFFF(-1)"_qs},
        {"64-bit value cut to long", u"%d"_qs, {FormatArg(std::int64_t(0x100000005))}, u"5"_qs},
        {"I64 keeps 64 bits", u"%I64d"_qs, {FormatArg(std::int64_t(0x100000005))}, u"4294967301"_qs},
        {"h cuts to 16 bits", u"%hd %hu"_qs, {FormatArg(70000), FormatArg(-1)}, u"4464 65535"_qs},
        {"text", u"ファイル '%s' を開けません。"_qs, {FormatArg(u"a b.kmx"_qs)}, u"ファイル 'a b.kmx' を開けません。"_qs},
        {"text width and precision", u"[%-5s|%5.2s]"_qs, {FormatArg(u"ab"_qs), FormatArg(u"xyz"_qs)}, u"[ab   |   xy]"_qs},
        {"fixed", u"%.10f"_qs, {FormatArg(25569.0)}, u"25569.0000000000"_qs},
        {"exponent three digits", u"%+.5e"_qs, {FormatArg(1234.5678)}, u"+1.23457e+003"_qs},
        {"zero exponent", u"%+.4e"_qs, {FormatArg(0.0)}, u"+0.0000e+000"_qs},
        {"g with exponent", u"%g"_qs, {FormatArg(1e-10)}, u"1e-010"_qs},
        {"width applies to the wide exponent", u"%12.1E"_qs, {FormatArg(-2.5e7)}, u"   -2.5E+007"_qs},
        {"zero padding after sign", u"%+08.2f|%05d"_qs, {FormatArg(-1.5), FormatArg(-42)}, u"-0001.50|-0042"_qs},
        {"infinity", u"%f"_qs, {FormatArg(inf)}, u"inf"_qs},
        {"star width", u"%*d|%-*d|"_qs, {FormatArg(4), FormatArg(7), FormatArg(3)}, u"   7|"_qs + u"%-*d|"_qs},
        {"character", u"%c%c"_qs, {FormatArg(QChar(u'あ')), FormatArg(65)}, u"あA"_qs},
        {"pointer form", u"%p"_qs, {FormatArg(0x1234u)}, u"00001234"_qs},
        // What the text does not match is written as it stands.
        {"text for number", u"No.%d"_qs, {FormatArg(u"1"_qs)}, u"No.%d"_qs},
        {"number for text", u"%s!"_qs, {FormatArg(5)}, u"%s!"_qs},
        {"integer for float", u"%.2f"_qs, {FormatArg(5)}, u"%.2f"_qs},
        {"missing argument", u"(%d - %d)"_qs, {FormatArg(1)}, u"(1 - %d)"_qs},
        {"swapped order shows both", u"%s %d"_qs, {FormatArg(2), FormatArg(u"x"_qs)}, u"%s %d"_qs},
        {"n is never written through", u"%n%d"_qs, {FormatArg(1), FormatArg(2)}, u"%n2"_qs},
        {"unknown conversion", u"%y %d"_qs, {FormatArg(3)}, u"%y 3"_qs},
        {"cut at the end", u"abc %-0"_qs, {FormatArg(3)}, u"abc %-0"_qs},
        {"huge width is bounded", u"%999999999d"_qs, {FormatArg(1)}, QString(1023, u' ') + u"1"_qs},
        {"extra arguments ignored", u"%d"_qs, {FormatArg(1), FormatArg(2)}, u"1"_qs},
    };
    // Each failure names its case, since a bare table index would not say which row broke.
    for (const Case& c : cases)
        EXPECT_EQ(Apply(c), c.expected) << c.name;
}

TEST(FormatText, VariadicForm)
{
    EXPECT_EQ(FormatText(u"y axis %d", 3), QStringLiteral("y axis 3"));
    EXPECT_EQ(FormatText(u"表示範囲 %s - %s", QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("表示範囲 a - b"));
    EXPECT_EQ(FormatText(u"%lld", std::numeric_limits<long long>::min()), QStringLiteral("-9223372036854775808"));
}

// What the C library writes in the C locale, with the exponent widened to three digits.
QString CLibraryText(const char* format, double value)
{
    // The C locale is made once; uselocale switches only the calling thread and is undone before
    // returning, so other tests keep their locale.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t previous = uselocale(c);
    // 2048 characters hold the longest result here, %.300f of DBL_MAX: 309 integer digits, the
    // point and 300 places.
    char text[2048];
    std::snprintf(text, sizeof text, format, value);
    uselocale(previous);
    QString result = QString::fromLatin1(text);
    // Anchored at the end, so only a trailing two-digit exponent is widened: "1e-10" becomes
    // "1e-010", the zero going in after the e and its sign; "inf", "nan" and fixed forms never
    // match.
    static const QRegularExpression twoDigitExponent(QStringLiteral("[eE][+-][0-9]{2}$"));
    const QRegularExpressionMatch exponent = twoDigitExponent.match(result);
    if (exponent.hasMatch())
        result.insert(exponent.capturedStart() + 2, u'0');
    return result;
}

TEST(FormatText, FloatingPointFormsAreThoseOfTheCLibrary)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Signed zeros and NaNs, subnormals, the extremes and exact ties such as 0.125 and 2.5,
    // crossed with every format below.
    const double values[] = {0.0, -0.0, 0.5, 2.5, -1.5, 0.1, 0.125, 1.0 / 3, 1e-10, 123456789.125, 9.5e15,
                             1e20, 9.99999999995523e+299, DBL_MAX, DBL_MIN, 5e-324, inf, -inf, nan, -nan};
    const char* formats[] = {"%f", "%.0f", "%.1f", "%.3f", "%.10f", "%.20f", "%.40f", "%.300f", "%e", "%.0e",
                             "%.5E", "%.16e", "%g", "%.0g", "%.3g", "%.17g", "%G", "%F", "%+f", "% .2f",
                             "%+e", "%#.0f", "%#g"};
    for (const char* format : formats)
        for (const double value : values)
            EXPECT_EQ(FormatText(QString::fromLatin1(format), value), CLibraryText(format, value))
                << format << " of " << value;
}

// The writers of many numbers get "%.*f" without a QString: every value, of every magnitude, at
// its ties and beside them, as the C library writes it.
TEST(FormatText, AppendedFixedTextsAreThoseOfTheCLibrary)
{
    std::vector<double> values = {0.0, -0.0, 0.5, 2.5, 3.5, -1.5, 0.1, 0.125, 0.375, 0.35, -0.04, 1.0 / 3,
                                  1e-10, 5e-324, 123456789.125, 4503599627370495.5, 9.5e15, 1e20, 45292.3750173611,
                                  9.99999999995523e+299, DBL_MAX, std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (int places = 0; places <= 15; ++places) {
        for (const double whole : {0.0, 1.0, 7.0, 12345.0}) {
            // The halfway point at the given places, e.g. whole 12345 at 2 places is 123455 / 1000
            // = 123.455; the nearest doubles on either side and the negative tie go in too.
            const double tie = (whole * 10 + 5) / std::pow(10.0, places + 1);
            values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300), -tie});
        }
    }
    std::mt19937_64 random(20240101);
    // A fixed seed gives the same 20000 values every run, with magnitudes spread from about 2^-40
    // to 2^60 times a number below 10.
    for (int i = 0; i < 20000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(-10.0, 10.0)(random);
        values.push_back(std::ldexp(mantissa, std::uniform_int_distribution<int>(-40, 60)(random)));
    }
    // -1 places stands for "%f" with its default precision.
    for (int places : {0, 1, 2, 3, 4, 6, 10, 15, 16, 20, 300, -1}) {
        const std::string format = places < 0 ? "%f" : "%." + std::to_string(places) + "f";
        for (const double value : values) {
            // The leading "x" checks that AppendFixedText appends to the text rather than
            // replacing it; ASSERT_EQ stops at the first mismatch instead of reporting thousands.
            std::string text = "x";
            AppendFixedText(text, value, places);
            ASSERT_EQ(QString::fromStdString(text), u'x' + CLibraryText(format.c_str(), value))
                << format << " of " << value;
        }
    }
}

// The number forms under a comma-decimal locale, on this thread and on a worker started under it.
class FormatTextLocale : public testing::TestWithParam<CommaDecimalLocale::Scope> {};

TEST_P(FormatTextLocale, NumbersAreWrittenInTheCLocale)
{
    const CommaDecimalLocale comma(GetParam());
    // The test is skipped when the comma-decimal locale cannot be set here.
    if (!comma.IsActive())
        GTEST_SKIP() << comma.Why();
    const auto text = [] {
        return FormatText(u"%.2f|%+.4e|%g|%G|%.10f|%d|%#.0f|%.300f", 1.5, 1234.5, 0.25, 1e20, 25569.5, 1234567,
                          2.0, 0.5);
    };
    // Dots despite the comma locale; "%#.0f" of 2.0 keeps its point as "2.", and %.300f of 0.5 is
    // "0.5" followed by 299 zeros.
    const QString expected = QStringLiteral("1.50|+1.2345e+003|0.25|1E+020|25569.5000000000|1234567|2.|0.5")
                             + QString(299, u'0');
    EXPECT_EQ(text(), expected);
    QString onWorker;
    // The worker is started while the comma locale is in force, so its result must not depend on
    // the locale of the thread it runs on.
    std::thread([&] { onWorker = text(); }).join();
    EXPECT_EQ(onWorker, expected);
    // Qt's own printf form, which the graph's memento values and axis labels use.
    EXPECT_EQ(QString::asprintf("%.2f|%g|%e", 1.5, 0.25, 1234.5), QStringLiteral("1.50|0.25|1.234500e+03"));
}

// Runs the locale test once with the locale set for the current thread and once for the whole
// process.
INSTANTIATE_TEST_SUITE_P(ThreadAndProcess, FormatTextLocale,
                         testing::Values(CommaDecimalLocale::kThread, CommaDecimalLocale::kProcess));

}  // namespace

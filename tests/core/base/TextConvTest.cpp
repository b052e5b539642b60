/*
 * Checks the conversions between QString and byte strings: code page 932 (which CP_ACP and the
 * default select in these cases), UTF-8, and refusal of other code pages. It also checks the
 * C-style number readers ParseIntText, ParseCDouble and ParseCUnsignedLong. Encoding turns
 * characters with no form into '?', and decoding turns invalid bytes into U+FFFD. Both directions
 * stop at the first NUL.
 */
#include "core/base/TextConv.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QByteArray>
#include <QString>

#include <climits>

namespace {

// Builds a QString from UTF-8 so that cases can be written as string literals.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Each case must round-trip both ways. Where a character has several byte forms, the encoder must
// produce exactly the bytes listed.
TEST(TextConv, Cp932BothWays)
{
    const struct {
        const char* text;  // UTF-8
        const char* bytes;
    } cases[] = {
        {"ASCII \\~", "ASCII \\~"},
        {"\u3042\u6e29\u5ea6", "\x82\xa0\x89\xb7\x93\x78"},  // あ温度
        {"\uff71\uff9f", "\xb1\xdf"},                      // half-width katakana
        {"\u2460", "\x87\x40"},                            // NEC row 13
        {"\u2252\u2160\u2170\u7e8a\uffe2", "\x81\xe0\x87\x54\xfa\x40\xfa\x5c\x81\xca"},  // preferred of duplicates
        {"\ue000", "\xf0\x40"},                            // user-defined area
        {"\x1a\x7f", "\x1a\x7f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideToAnsi(U(c.text)), std::string(c.bytes)) << c.text;
        EXPECT_EQ(MultiByteToWString(c.bytes, CP_ACP), U(c.text)) << c.text;
    }
    // The NEC-selected IBM duplicate decodes to the same character.
    EXPECT_EQ(MultiByteToWString("\xed\x40", 932), U("\u7e8a"));
}

// Every encoding entry point, including an explicit 932, gives one '?' per unmappable character. A
// character outside the BMP (two UTF-16 units) and a lone surrogate each become a single '?', and
// the text around them is kept.
TEST(TextConv, UnmappableBecomesQuestionMark)
{
    const struct {
        QString text;
        const char* bytes;
    } cases[] = {
        {U("caf\u00e9"), "caf?"},
        {U("A\U0001F600B"), "A?B"},
        {U("\u00a5"), "?"},
        {QString(QChar(0xD800)) + QLatin1Char('x'), "?x"},
        {U("\u00ad"), "?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideToAnsi(c.text), std::string(c.bytes));
        EXPECT_EQ(WStringToAnsi(c.text), std::string(c.bytes));
        EXPECT_EQ(WideToAnsiFromCString(c.text), std::string(c.bytes));
        EXPECT_EQ(WideToAnsi(c.text, 932), std::string(c.bytes));
    }
}

// Each unit of bytes that forms no character becomes one U+FFFD, and the ASCII around it is kept.
// A two-byte unit may yield a single U+FFFD, but a byte that cannot continue a pair is read on its
// own: the space in the fourth case survives.
TEST(TextConv, InvalidBytesBecomeReplacementCharacter)
{
    const struct {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"\x80", "\ufffd"}, {"A\x82", "A\ufffd"}, {"\x85\x40Z", "\ufffdZ"},
        {"\x82\x20", "\ufffd "}, {"\xfd\xfe\xff\xa0", "\ufffd\ufffd\ufffd\ufffd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MultiByteToWString(c.bytes, CP_ACP), U(c.text)) << c.bytes.toHex().constData();
    // Invalid UTF-8 is replaced in the same way.
    EXPECT_EQ(MultiByteToWString(QByteArray("a\xff" "b"), CP_UTF8), U("a\ufffdb"));
}

// UTF-8 conversions must round-trip, including a character outside the BMP. Utf8ToWide follows the
// code page it is given rather than assuming UTF-8, and a null pointer decodes to an empty
// QString.
TEST(TextConv, Utf8AndOtherEntryPoints)
{
    const QString text = U("\u6e29\u5ea6 \U0001F600");
    const std::string utf8 = text.toStdString();
    EXPECT_EQ(WideToAnsi(text, CP_UTF8), utf8);
    EXPECT_EQ(StdStringToWString(utf8, CP_UTF8), text);
    EXPECT_EQ(StdStringToCString(utf8, CP_UTF8), text);
    EXPECT_EQ(Utf8ToWide(utf8, CP_UTF8), text);
    EXPECT_EQ(Utf8ToCString(utf8), text);
    EXPECT_EQ(Utf8ToWide("\x82\xa0", CP_ACP), U("\u3042"));
    EXPECT_EQ(MultiByteToWString(nullptr, CP_ACP), QString());
    // Unknown code pages give nothing.
    EXPECT_EQ(WideToAnsi(text, 1252), std::string());
    EXPECT_EQ(MultiByteToWString("abc", 1252), QString());
}

// The part after an embedded NUL is dropped in both directions and for both code pages, even when
// the byte array's size includes it.
TEST(TextConv, InputEndsAtFirstNul)
{
    const QString wide = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    EXPECT_EQ(WideToAnsi(wide), "ab");
    EXPECT_EQ(WideToAnsi(wide, CP_UTF8), "ab");
    EXPECT_EQ(MultiByteToWString(QByteArray("ab\0cd", 5), CP_ACP), "ab");
    EXPECT_EQ(StdStringToWString(std::string("ab\0cd", 5), CP_UTF8), "ab");
}

// A "0x" or "0X" prefix only at the very start means hex, and a leading zero still means decimal
// ("010" is 10). Hex wraps into int: 0xFFFFFFFF is -1 and anything past 32 bits also gives -1.
// Decimal saturates at INT_MAX and INT_MIN. White space is skipped before decimal digits, but "
// 0x10" reads 0 and stops at the x.
TEST(TextConv, ParseIntText)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0x1A", 26}, {"0X1a", 26}, {"0x", 0}, {"0x1g", 1}, {"12abc", 12}, {"-5", -5},
        {"+8", 8}, {"  \t7", 7}, {"", 0}, {"abc", 0}, {"010", 10}, {" 0x10", 0},
        {"0xFFFFFFFF", -1}, {"0x80000000", INT_MIN}, {"0x1FFFFFFFF", -1},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseIntText(QString::fromLatin1(c.text)), c.value) << c.text;
}

// Reads from the start with the C locale's rules, skipping leading space and stopping at the first
// character that cannot continue the number. No number gives 0, overflow gives infinity and
// underflow gives 0.
TEST(TextConv, ParseCDouble)
{
    EXPECT_EQ(ParseCDouble(u"2.5E+3"), 2500.0);
    EXPECT_EQ(ParseCDouble(u" -0.125x"), -0.125);
    EXPECT_EQ(ParseCDouble(u"+1.2345e-004"), 1.2345e-4);
    EXPECT_EQ(ParseCDouble(u"1,5"), 1.0);  // the C locale's point, whatever the process's locale
    EXPECT_EQ(ParseCDouble(u"abc"), 0.0);
    EXPECT_EQ(ParseCDouble(u""), 0.0);
    EXPECT_TRUE(std::isinf(ParseCDouble(u"1e999")));
    EXPECT_EQ(ParseCDouble(u"1e-999"), 0.0);
    EXPECT_EQ(ParseCDouble(u"3１"), 3.0);  // reading stops at the first non-ASCII character
}

// The base is used as given. With base 10, "0x1f" stops at the x and gives 0; base 16 accepts the
// 0x prefix. Base 8 stops at the 8, so 077 gives 63. In base 36, zz is 35 × 36 + 35 = 1295, and
// base 1 gives 0.
TEST(TextConv, ParseCUnsignedLongWithExplicitBase)
{
    EXPECT_EQ(ParseCUnsignedLong(u"0x1f", 16), 31u);
    EXPECT_EQ(ParseCUnsignedLong(u"ff", 16), 255u);
    EXPECT_EQ(ParseCUnsignedLong(u"0x1f", 10), 0u);
    EXPECT_EQ(ParseCUnsignedLong(u"0778", 8), 63u);
    EXPECT_EQ(ParseCUnsignedLong(u"zz", 36), 1295u);
    EXPECT_EQ(ParseCUnsignedLong(u"12", 1), 0u);
}

}  // namespace

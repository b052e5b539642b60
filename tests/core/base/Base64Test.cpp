/*
 * Tests the Base64 encoder and decoder against fixed texts, line lengths, buffer limits and round
 * trips, and checks that the piecewise Base64Decoder agrees with the one-shot Base64Decode
 * wherever the text is split. Encoded text breaks into lines of at most 64 characters and ends in
 * CRLF. Decoding skips spaces and line breaks, and it returns 0 both for rejected text and for a
 * destination that is too small. Bytes builds the deterministic payloads that several tests share.
 */
#include "core/base/Base64.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Each byte is i*37+11 taken modulo 256 by the cast, so the payload holds no text. For count 8
// this gives 11, 48, 85, 122, 159, 196, 233, 14 (7*37+11 = 270, minus 256).
std::vector<unsigned char> Bytes(int count)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i * 37 + 11);
    return bytes;
}

TEST(Base64, KnownTextsEndWithLineBreak)
{
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"f", "Zg==\r\n"}, {"fo", "Zm8=\r\n"}, {"foo", "Zm9v\r\n"},
        {"foob", "Zm9vYg==\r\n"}, {"fooba", "Zm9vYmE=\r\n"}, {"foobar", "Zm9vYmFy\r\n"},
        {"\xff\xfe\xfd", "//79\r\n"},
    };
    for (const auto& c : cases) {
        const std::string s(c.bytes);
        EXPECT_EQ(Base64EncodeToString({s.begin(), s.end()}), QString::fromLatin1(c.text)) << c.bytes;
    }
    // Empty input gives an empty string, with no CRLF at all.
    EXPECT_EQ(Base64EncodeToString({}), QString());
}

// Each case gives the length of every line once the final CRLF is removed. 48 bytes make exactly
// 64 characters (16 groups of 4), 47 bytes pad up to the same 64, and 49 bytes start a second line
// with one padded group of 4.
TEST(Base64, LineForm)
{
    const struct {
        int bytes;
        std::vector<int> lineLengths;
    } cases[] = {
        {1, {4}}, {47, {64}}, {48, {64}}, {49, {64, 4}}, {96, {64, 64}}, {97, {64, 64, 4}},
    };
    for (const auto& c : cases) {
        const QString text = Base64EncodeToString(Bytes(c.bytes));
        ASSERT_TRUE(text.endsWith(QLatin1String("\r\n"))) << c.bytes;
        const QStringList lines = text.chopped(2).split(QLatin1String("\r\n"));
        std::vector<int> lengths;
        for (const QString& line : lines)
            lengths.push_back(static_cast<int>(line.size()));
        EXPECT_EQ(lengths, c.lineLengths) << c.bytes;
    }
}

TEST(Base64, EncodeIntoBuffer)
{
    const auto bytes = Bytes(49);
    // For 49 bytes the text is 64 characters, CRLF, 4 characters and CRLF, which makes 72.
    const int length = 64 + 2 + 4 + 2;
    std::vector<QChar> buffer(length + 1, QLatin1Char('#'));
    // The encoder also needs room for a terminating NUL, so a 72-unit buffer is refused and
    // nothing is written, as buffer[0] shows.
    EXPECT_EQ(Base64Encode(bytes.data(), 49, buffer.data(), length), 0);  // no room for the NUL
    EXPECT_EQ(buffer[0], QLatin1Char('#'));
    EXPECT_EQ(Base64Encode(bytes.data(), 49, buffer.data(), length + 1), length);
    EXPECT_EQ(QString(buffer.data(), length), Base64EncodeToString(bytes));
    EXPECT_EQ(buffer[length], QChar(u'\0'));
    EXPECT_EQ(Base64Encode(bytes.data(), 0, buffer.data(), length + 1), 0);
}

TEST(Base64, DecodeRoundTripsEveryLength)
{
    for (int count = 1; count <= 200; ++count) {
        const auto bytes = Bytes(count);
        const QString text = Base64EncodeToString(bytes);
        // The text is always longer than the bytes it decodes to, so the size of the destination
        // never decides the result here.
        std::vector<unsigned char> out(static_cast<std::size_t>(text.size()), 0);
        ASSERT_EQ(Base64Decode(text.constData(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size())), count);
        out.resize(static_cast<std::size_t>(count));
        EXPECT_EQ(out, bytes) << count;
    }
}

TEST(Base64, DecodeIntoTooSmallDestinationWritesNothing)
{
    const auto bytes = Bytes(8);
    const QString text = Base64EncodeToString(bytes);
    // 8 bytes need 8 slots, so a 7-slot destination must fail without writing anything. All slots
    // must still hold 0xAA.
    std::vector<unsigned char> out(7, 0xAA);
    EXPECT_EQ(Base64Decode(text.constData(), static_cast<int>(text.size()), out.data(), 7), 0);
    EXPECT_EQ(out, std::vector<unsigned char>(7, 0xAA));
    out.resize(8);
    EXPECT_EQ(Base64Decode(text.constData(), static_cast<int>(text.size()), out.data(), 8), 8);
}

TEST(Base64, DecodeAcceptsAndRejects)
{
    const struct {
        const char* text;
        // In these cases missing padding is accepted, while empty text, text of whitespace only, a
        // lone character, a character outside the alphabet, data after '=' and surplus '=' are
        // rejected.
        int bytes;  // 0: rejected
    } cases[] = {
        {"Zm9v", 3}, {"Zm9vYg==", 4}, {" Zm 9v\r\nYmE=\r\n", 5}, {"Zm9vYg", 4},
        {"", 0}, {"\r\n", 0}, {"Z", 0}, {"Zm9v!", 0}, {"Zg=a", 0}, {"Zg===", 0},
        {"Zm9=v", 0}, {"Zm9v=", 0}, {"Zm-9", 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        unsigned char out[16] = {};
        EXPECT_EQ(Base64Decode(text.constData(), static_cast<int>(text.size()), out, 16), c.bytes) << c.text;
    }
}

// The piecewise decoder gives Base64Decode's verdict and bytes wherever the text is split, for
// bytes and for UTF-16 pieces alike.
TEST(Base64, DecoderTakesTextInPiecesSplitAnywhere)
{
    const QString encoded = Base64EncodeToString(Bytes(100));
    const char* const texts[] = {
        "Zm9v", "Zm9vYg==", " Zm 9v\r\nYmE=\r\n", "Zm9vYg", "", "\r\n", "Z", "Zm9v!", "Zg=a", "Zg===",
        "Zm9=v", "Zm9v=", "Zm-9", "Zm9v\xc3", "QUJD\tREVG R0g=",
    };
    std::vector<QString> cases(std::begin(texts), std::end(texts));
    cases.push_back(encoded);
    cases.push_back(encoded + QStringLiteral("\u3042"));
    for (const QString& text : cases) {
        // One slot past the text length keeps the destination from ever limiting the result. The
        // resize then trims to the returned count, so an empty expected means the text was
        // rejected.
        std::vector<unsigned char> expected(static_cast<std::size_t>(text.size()) + 1);
        expected.resize(static_cast<std::size_t>(
            Base64Decode(text.constData(), static_cast<int>(text.size()), expected.data(), static_cast<int>(expected.size()))));
        const QByteArray latin1 = text.toLatin1();
        for (qsizetype split = 0; split <= text.size(); ++split) {
            SCOPED_TRACE(text.left(40).toStdString() + " split at " + std::to_string(split));
            Base64Decoder fromBytes;
            Base64Decoder fromText;
            std::vector<unsigned char> bytes;
            std::vector<unsigned char> units;
            fromBytes.Add(std::string_view(latin1.constData(), static_cast<std::size_t>(split)), bytes);
            fromText.Add(QStringView(text).left(split), units);
            fromBytes.Add(std::string_view(latin1.constData() + split, static_cast<std::size_t>(text.size() - split)), bytes);
            fromText.Add(QStringView(text).mid(split), units);
            // A decoder reports text once it has seen anything other than whitespace.
            const bool hasText = !text.trimmed().isEmpty();
            EXPECT_EQ(fromBytes.HasText(), hasText);
            EXPECT_EQ(fromText.HasText(), hasText);
            const bool valid = fromBytes.Finish(bytes);
            // U+3042 is outside Latin-1: only the UTF-16 pieces hold it.
            if (!text.contains(QChar(u'\u3042'))) {
                // A split counts as a success only when Finish returns true and the output holds
                // bytes.
                EXPECT_EQ(valid && !bytes.empty(), !expected.empty());
                if (!expected.empty()) {
                    EXPECT_EQ(bytes, expected);
                }
            }
            const bool unitsValid = fromText.Finish(units);
            EXPECT_EQ(unitsValid && !units.empty(), !expected.empty());
            if (!expected.empty()) {
                EXPECT_EQ(units, expected);
            }
            // Past 4 each step grows by a quarter before the loop's increment. For example 5
            // becomes 7, then 9, then 12.
            if (split > 4)
                split += split / 4;  // long texts: a sample of the splits
        }
    }

    // After Finish a new text starts.
    Base64Decoder decoder;
    // A failed Finish resets the decoder, so the leftover "Z" is dropped and "Zm8=" decodes on its
    // own to "fo".
    std::vector<unsigned char> out;
    decoder.Add(std::string_view("Z"), out);
    EXPECT_FALSE(decoder.Finish(out));
    EXPECT_FALSE(decoder.HasText());
    out.clear();
    decoder.Add(std::string_view("Zm8="), out);
    EXPECT_TRUE(decoder.Finish(out));
    EXPECT_EQ(out, (std::vector<unsigned char>{'f', 'o'}));
}

}  // namespace

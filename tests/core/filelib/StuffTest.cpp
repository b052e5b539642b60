/*
 * Tests the Stuff serialization helpers: little-endian value fields, UTF-16LE texts behind a
 * 16-bit byte count, raw byte ranges, copies of stored bytes into integers and doubles, path
 * extensions and CP932 texts. Failures arrive as a thrown Result carrying code 51 for a refused
 * write or 52 for a short or bad read, together with the caller's tag and site string. Thrown
 * catches that Result so that ExpectResult can check it. LimitedSink stands in for a stream that
 * stops accepting bytes, and UnseekableSource for one that cannot seek. Each test builds its own
 * streams, so no state is shared between tests.
 */
#include "core/filelib/Result.h"
#include "DeviceFileTestSupport.h"
#include "core/filelib/Stuff.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
namespace Stuff = VnGraphFileLib::Stuff;
using VnGraphFileLib::Result;
using DeviceFileTestSupport::ExpectResult;

namespace {

// Passed as the site string of each call and expected back unchanged in any Result thrown.
constexpr const char* Where = "Test::Site";

// Accepts `limit` bytes, then refuses every further byte (a full disk).
class LimitedSink final : public std::streambuf
{
public:
    // The sink sets no put area, so every character goes through overflow one at a time.
    explicit LimitedSink(std::size_t limit) : limit_(limit) {}
    std::string written;

protected:
    int_type overflow(int_type ch) override
    {
        // Returning eof makes the ostream set badbit, which is how the helpers see a refused
        // write; an eof argument is also refused.
        if (traits_type::eq_int_type(ch, traits_type::eof()) || written.size() >= limit_)
            return traits_type::eof();
        written.push_back(traits_type::to_char_type(ch));
        return ch;
    }

private:
    std::size_t limit_;
};

// Runs `action` and returns the Result it throws; fails the test when it throws none.
template <typename Action>
Result Thrown(Action action)
{
    // Only a Result is caught; any other exception still propagates and fails the test.
    try {
        action();
    } catch (const Result& result) {
        return result;
    }
    ADD_FAILURE() << "no Result thrown";
    // Returns a default Result after recording the failure, so the calling check still runs.
    return {};
}

// Builds a byte string with one char per value, so the tests can spell out exact encodings.
std::string Bytes(std::initializer_list<unsigned> values)
{
    std::string bytes;
    for (unsigned v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

// --- value fields --------------------------------------------------------------------------

template <typename T>
struct Sample;
// Each Sample specialization pairs a value with its exact little-endian encoding.
template <>
struct Sample<std::uint8_t>
{
    static constexpr std::uint8_t value = 0xA5;
    static std::string bytes() { return Bytes({0xA5}); }
};
template <>
struct Sample<std::int8_t>
{
    static constexpr std::int8_t value = -2;
    static std::string bytes() { return Bytes({0xFE}); }
};
template <>
struct Sample<std::uint16_t>
{
    static constexpr std::uint16_t value = 0x1234;
    static std::string bytes() { return Bytes({0x34, 0x12}); }
};
template <>
struct Sample<std::int16_t>
{
    static constexpr std::int16_t value = -2;
    static std::string bytes() { return Bytes({0xFE, 0xFF}); }
};
template <>
struct Sample<std::uint32_t>
{
    static constexpr std::uint32_t value = 0x12345678;
    static std::string bytes() { return Bytes({0x78, 0x56, 0x34, 0x12}); }
};
template <>
struct Sample<std::int32_t>
{
    static constexpr std::int32_t value = -2;
    static std::string bytes() { return Bytes({0xFE, 0xFF, 0xFF, 0xFF}); }
};
template <>
struct Sample<std::int64_t>
{
    // In two's complement this value is 0xFEFDFCFBFAF9F8F8, stored least significant byte first.
    static constexpr std::int64_t value = -0x0102030405060708;
    static std::string bytes() { return Bytes({0xF8, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}); }
};
template <>
struct Sample<double>
{
    // -1.5 is 0xBFF8000000000000 as an IEEE double, so only the last two bytes are nonzero.
    static constexpr double value = -1.5;
    static std::string bytes() { return Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0xBF}); }
};

template <typename T>
class StreamValueTest : public ::testing::Test
{
};
using StreamValueTypes = ::testing::Types<std::uint8_t, std::int8_t, std::uint16_t, std::int16_t,
                                          std::uint32_t, std::int32_t, std::int64_t, double>;
TYPED_TEST_SUITE(StreamValueTest, StreamValueTypes);

TYPED_TEST(StreamValueTest, WritesExactLittleEndianBytesAndReadsThemBack)
{
    std::ostringstream os;
    // The tag, 1 here, is a number chosen by the caller that any thrown Result echoes back.
    Stuff::WriteValue<TypeParam>(os, Sample<TypeParam>::value, 1, Where);
    ASSERT_EQ(os.str(), Sample<TypeParam>::bytes());

    // A field that ends exactly at the stream's end reads without failure.
    std::istringstream is(os.str());
    TypeParam value{};
    Stuff::ReadValue(is, value, 2, Where);
    EXPECT_EQ(value, Sample<TypeParam>::value);
}

TYPED_TEST(StreamValueTest, StreamEndingInsideTheFieldGives52WithItsTag)
{
    const std::string whole = Sample<TypeParam>::bytes();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        // The 0x01 prefix is read first, so the failure comes after a successful read; lengths 0
        // to size - 1 cut the field short.
        std::istringstream is(Bytes({0x01}) + whole.substr(0, length));
        std::uint8_t first = 0;
        Stuff::ReadValue(is, first, 10, Where);
        TypeParam value = Sample<TypeParam>::value;
        ExpectResult(Thrown([&] { Stuff::ReadValue(is, value, 11, Where); }), 52, 11, Where);
        // A failed read must leave the destination holding its old value.
        EXPECT_EQ(value, Sample<TypeParam>::value) << "value changed by a failed read";
    }
}

TYPED_TEST(StreamValueTest, RefusedWriteGives51WithItsTag)
{
    // The sink accepts one byte less than the field, so the write is refused partway through, or
    // at its first byte for a one-byte type.
    LimitedSink sink(sizeof(TypeParam) - 1);
    std::ostream os(&sink);
    ExpectResult(Thrown([&] { Stuff::WriteValue<TypeParam>(os, Sample<TypeParam>::value, 7, Where); }),
                 51, 7, Where);
}

// --- texts ---------------------------------------------------------------------------------

struct TextCase
{
    const char* name;
    QString text;
    std::string bytes;
    QString readBack;
};

TEST(StuffText, WritesByteCountAndUtf16LeAndReadsBack)
{
    // Each expected encoding is a little-endian byte count followed by UTF-16LE units; U+65E5
    // U+672C give E5 65 2C 67, and the emoji is the surrogate pair D83D DE00; the writer also
    // stops at the first NUL.
    const TextCase cases[] = {
        {"empty", QString(), Bytes({0x00, 0x00}), QString()},
        {"ab", u"ab"_s, Bytes({0x04, 0x00, 0x61, 0x00, 0x62, 0x00}), u"ab"_s},
        {"japanese", u"日本"_s, Bytes({0x04, 0x00, 0xE5, 0x65, 0x2C, 0x67}), u"日本"_s},
        {"surrogate pair", u"\U0001F600"_s, Bytes({0x04, 0x00, 0x3D, 0xD8, 0x00, 0xDE}),
         u"\U0001F600"_s},
        {"ends at the first NUL", QStringView(u"a\0b", 3).toString(), Bytes({0x02, 0x00, 0x61, 0x00}),
         u"a"_s},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream os;
        Stuff::WriteText(os, c.text, 1, Where);
        EXPECT_EQ(os.str(), c.bytes);

        // The appended tail shows that the read consumes exactly the field: tellg must equal the
        // encoded size.
        std::istringstream is(os.str() + "tail");
        // Starting from "old" shows that a read, even of an empty text, replaces what the string
        // held.
        QString read = u"old"_s;
        Stuff::ReadText(is, read, 2, Where);
        EXPECT_EQ(read, c.readBack);
        EXPECT_EQ(is.tellg(), static_cast<std::streamoff>(c.bytes.size()));
    }
}

TEST(StuffText, ReadTakesTheCodeUnitsUpToTheFirstNul)
{
    // A count of 6 with a NUL in the second unit gives "a"; an odd count of 3 reads the last unit
    // with a high byte of 0, giving "ab".
    const std::pair<std::string, QString> cases[] = {
        {Bytes({0x06, 0x00, 0x61, 0x00, 0x00, 0x00, 0x62, 0x00}), u"a"_s},
        {Bytes({0x03, 0x00, 0x61, 0x00, 0x62}), u"ab"_s},  // odd count: high byte 0
    };
    for (const auto& [bytes, expected] : cases) {
        std::istringstream is(bytes);
        QString read;
        Stuff::ReadText(is, read, 2, Where);
        EXPECT_EQ(read, expected);
    }
}

TEST(StuffText, StreamEndingInsideTheTextGives52WithItsTag)
{
    // Inputs are an empty stream, half of the count, and a count of 4 followed by only three
    // bytes.
    for (const std::string& bytes : {Bytes({}), Bytes({0x04}), Bytes({0x04, 0x00, 0x61, 0x00, 0x62})}) {
        std::istringstream is(bytes);
        QString read;
        ExpectResult(Thrown([&] { Stuff::ReadText(is, read, 31, Where); }), 52, 31, Where);
    }
}

TEST(StuffText, LongestTextIsWrittenAndALongerOneRefusedBeforeAnyByte)
{
    std::ostringstream os;
    // The byte count of the longest text is 65534 (0xFFFE), so MaxTextLength is 32767 units.
    Stuff::WriteText(os, QString(Stuff::MaxTextLength, u'x'), 1, Where);
    ASSERT_EQ(os.str().size(), 2u + 65534u);
    EXPECT_EQ(os.str().substr(0, 2), Bytes({0xFE, 0xFF}));

    std::ostringstream refused;
    // 32768 units would need 65536 bytes, more than the 16-bit count holds, so the write is
    // refused.
    ExpectResult(Thrown([&] { Stuff::WriteText(refused, QString(32768, u'x'), 5, Where); }), 51, 5,
                 Where);
    // Nothing may reach the stream before the refusal.
    EXPECT_TRUE(refused.str().empty());
}

TEST(StuffText, RefusedWriteGives51WithItsTag)
{
    // Three bytes take the two-byte count and one of the four text bytes.
    LimitedSink sink(3);
    std::ostream os(&sink);
    ExpectResult(Thrown([&] { Stuff::WriteText(os, u"ab"_s, 9, Where); }), 51, 9, Where);
}

// --- byte ranges ---------------------------------------------------------------------------

std::vector<std::uint8_t> Pattern(std::size_t size)
{
    // The i / 251 term shifts the i * 7 sequence so it does not repeat every 256 bytes; for
    // example, i = 251 gives (1757 + 1) mod 256 = 222.
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

TEST(StuffBinary, WrittenBytesReadBackIntoAGrowingVector)
{
    const std::vector<std::uint8_t> bytes = Pattern(200'001);  // several read chunks
    std::ostringstream os;
    Stuff::WriteBinary(os, bytes, 1);
    ASSERT_EQ(os.str().size(), bytes.size());

    std::istringstream is(os.str());
    // Starts from stale contents to show that the read replaces them.
    std::vector<std::uint8_t> read{1, 2, 3};
    Stuff::ReadBinary(Where, is, static_cast<std::int64_t>(bytes.size()), read, 2);
    EXPECT_EQ(read, bytes);

    // A count of zero leaves the vector empty.
    Stuff::ReadBinary(Where, is, 0, read, 3);
    EXPECT_TRUE(read.empty());
}

TEST(StuffBinary, ShortNegativeOrHugeCountGives52WithTheCallersWhere)
{
    // The huge count would abort under the address sanitizer if it were allocated up front.
    for (std::int64_t count : {std::int64_t{11}, std::int64_t{-1}, std::int64_t{1} << 40,
                               std::numeric_limits<std::int64_t>::max()}) {
        // Counts are one more than the 10 bytes available, negative, and far larger than any
        // stream.
        SCOPED_TRACE(count);
        std::istringstream is(std::string(10, 'x'));
        std::vector<std::uint8_t> read;
        ExpectResult(Thrown([&] { Stuff::ReadBinary(Where, is, count, read, 44); }), 52, 44, Where);
        // A failed read may leave at most the bytes the stream held.
        EXPECT_LE(read.size(), 10u);
    }
}

// Bytes held elsewhere, read without seeking: the stream tells only what it has read ahead.
class UnseekableSource final : public std::streambuf
{
public:
    // The get area points into bytes, which must outlive the buffer; with no seek override,
    // position queries fail.
    explicit UnseekableSource(std::string& bytes) { setg(bytes.data(), bytes.data(), bytes.data() + bytes.size()); }
};

TEST(StuffBinary, ReadIntoAVectorSizedOnceFromWhatTheStreamHolds)
{
    const std::vector<std::uint8_t> bytes = Pattern(200'001);  // several read chunks
    std::string image = "head" + std::string(bytes.begin(), bytes.end());
    std::istringstream is(image);
    is.ignore(4);
    // 200005 bytes minus the four ignored leaves 200001.
    EXPECT_EQ(Stuff::RemainingBytes(is), 200'001);
    std::vector<std::uint8_t> read;
    Stuff::ReadBinary(Where, is, 200'001, read, 1);
    EXPECT_EQ(read, bytes);
    // Capacity equal to size shows the vector was sized once from the count, not grown.
    EXPECT_EQ(read.capacity(), read.size());
    EXPECT_EQ(Stuff::RemainingBytes(is), 0);

    UnseekableSource source(image);
    std::istream unseekable(&source);
    unseekable.ignore(4);
    // Without seeking, the count comes from what the buffer holds ahead of the reader.
    EXPECT_EQ(Stuff::RemainingBytes(unseekable), 200'001);
    Stuff::ReadBinary(Where, unseekable, 200'001, read, 2);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(read.capacity(), read.size());
    // Once the read-ahead is used up, the unseekable stream reports -1, and the stream stays good.
    EXPECT_EQ(Stuff::RemainingBytes(unseekable), -1);
    EXPECT_TRUE(unseekable.good());
}

TEST(StuffBinary, FixedDestination)
{
    std::istringstream is(Bytes({1, 2, 3, 4, 5}));
    std::uint8_t header[4] = {};
    // Three bytes go into the first three slots, and header[3] keeps its zero.
    Stuff::ReadBinary(Where, is, 3, header, 1);
    EXPECT_EQ(header[0], 1);
    EXPECT_EQ(header[2], 3);
    EXPECT_EQ(header[3], 0);

    // Only two bytes remain, so asking for three fails with 52.
    ExpectResult(Thrown([&] { Stuff::ReadBinary(Where, is, 3, header, 2); }), 52, 2, Where);
    // A count larger than the four-byte destination throws std::out_of_range instead of a Result.
    EXPECT_THROW(Stuff::ReadBinary(Where, is, 5, header, 3), std::out_of_range);
}

TEST(StuffBinary, RefusedWriteGives51NamingWriteBinary)
{
    LimitedSink sink(2);
    std::ostream os(&sink);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    // WriteBinary takes no site string, so its Result names WriteBinary itself.
    ExpectResult(Thrown([&] { Stuff::WriteBinary(os, bytes, 809); }), 51, 809,
                 "VnGraphFileLib::Stuff::WriteBinary");
}

TEST(StuffBinary, SkipPastTheEndIsNoFailureButTheNextFieldIs)
{
    std::istringstream is(Bytes({0xAA, 0xBB, 0x34, 0x12}));
    Stuff::SkipBinary(Where, is, 2, 1);
    std::uint16_t value = 0;
    Stuff::ReadValue(is, value, 2, Where);
    EXPECT_EQ(value, 0x1234);

    // Skipping past the end only sets eof; the next read is what reports 52.
    Stuff::SkipBinary(Where, is, 100, 3);  // missing final padding
    EXPECT_TRUE(is.eof());
    ExpectResult(Thrown([&] { Stuff::ReadValue(is, value, 4, Where); }), 52, 4, Where);
    // The stream is now failed: a further skip reports it.
    ExpectResult(Thrown([&] { Stuff::SkipBinary(Where, is, 1, 5); }), 52, 5, Where);

    std::istringstream fresh("ab");
    // A negative skip count fails even on a fresh stream.
    ExpectResult(Thrown([&] { Stuff::SkipBinary(Where, fresh, -1, 6); }), 52, 6, Where);
}

TEST(StuffBinary, CopyBinaryFillsTheLowBytesOfItsDestination)
{
    // Holds 0x12345678 and -2 as little-endian 32-bit values, then 1.0 as a double
    // (0x3FF0000000000000).
    const std::uint8_t store[] = {0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF,
                                  0,    0,    0,    0,    0,    0,    0xF0, 0x3F};

    std::uint16_t u16 = 0;
    // Bytes 0x34, 0x12 at offset 2 give 0x1234.
    Stuff::CopyBinary(2, store + 2, u16);
    EXPECT_EQ(u16, 0x1234);
    u16 = 0;
    // One byte fills only the low byte of the destination.
    Stuff::CopyBinary(1, store, u16);
    EXPECT_EQ(u16, 0x0078);
    u16 = 0xFFFF;
    // A zero count leaves the destination unchanged.
    Stuff::CopyBinary(0, store, u16);
    EXPECT_EQ(u16, 0xFFFF);

    std::int16_t i16 = 0;
    Stuff::CopyBinary(2, store + 4, i16);
    EXPECT_EQ(i16, -2);
    std::uint32_t u32 = 0;
    Stuff::CopyBinary(4, store, u32);
    EXPECT_EQ(u32, 0x12345678u);
    std::int32_t i32 = 0;
    Stuff::CopyBinary(4, store + 4, i32);
    EXPECT_EQ(i32, -2);
    std::int64_t i64 = 0;
    Stuff::CopyBinary(8, store, i64);
    // The eight bytes read as 0xFFFFFFFE12345678, which is -0x1EDCBA988 in two's complement.
    EXPECT_EQ(i64, -0x00000001EDCBA988);
    double d = 0;
    Stuff::CopyBinary(8, store + 8, d);
    EXPECT_EQ(d, 1.0);
}

TEST(StuffBinary, CopyBinaryBeyondTheDestinationThrowsOutOfRange)
{
    const std::uint8_t store[16] = {};
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    double d = 0;
    // Each call asks for more bytes than its destination's size, or for a negative count.
    const std::function<void()> calls[] = {
        [&] { Stuff::CopyBinary(3, store, u16); },  [&] { Stuff::CopyBinary(-1, store, u16); },
        [&] { Stuff::CopyBinary(5, store, u32); },  [&] { Stuff::CopyBinary(9, store, i64); },
        [&] { Stuff::CopyBinary(9, store, d); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            // The exception message must match this text exactly.
            EXPECT_STREQ(e.what(), "VnGraphFileLib::Stuff::CopyBinary function");
        }
    }
}

// --- text helpers --------------------------------------------------------------------------

TEST(StuffTextHelpers, GetExtension)
{
    // Only the last dot of the final path component counts; a dot in a folder name or a trailing
    // dot gives an empty extension, and both separators are handled.
    const std::pair<QString, QString> cases[] = {
        {u"/home/user/data/LOG01.KMX"_s, u"KMX"_s},
        {u"C:\\data\\log.kmp"_s, u"kmp"_s},
        {u"/home/user/noextension"_s, QString()},
        {u"/home/user/log.backup.cm8"_s, u"cm8"_s},
        {u"/home/user/folder.d/noextension"_s, QString()},
        {u"C:\\folder.d\\noextension"_s, QString()},
        {u"/home/user/trailing."_s, QString()},
        {u"データ 1.qh4"_s, u"qh4"_s},
        {QString(), QString()},
        {u""_s, QString()},
    };
    for (const auto& [path, extension] : cases)
        EXPECT_EQ(Stuff::GetExtension(path), extension) << path.toStdString();
}

TEST(StuffTextHelpers, AnsiTextsAreCp932UpToTheFirstNul)
{
    // The first two bytes are the CP932 encoding of あ, as the expected text shows.
    EXPECT_EQ(Stuff::AnsiToWString("\x82\xA0" "abc"), u"あabc"_s);
    EXPECT_EQ(Stuff::AnsiToWString(nullptr), QString());
    EXPECT_EQ(Stuff::AnsiToWString(""), QString());
    // A fixed-width header field: the name, then NUL padding and leftover bytes.
    EXPECT_EQ(Stuff::AnsiToCString(std::string("\x83\x65\x83\x58\x83\x67\0\0xy", 10)), u"テスト"_s);
}

} // namespace

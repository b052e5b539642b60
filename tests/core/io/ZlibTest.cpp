#include "core/io/ZStream.h"
#include "core/io/ZlibDeflate2.h"
#include "core/io/ZlibInflate2.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <QByteArray>
#include <QRandomGenerator>

#include <sstream>
#include <string>

namespace {

// Collects what the wrappers hand out.
class Deflater : public ZlibDeflate2 {
public:
    bool OnOutput(const unsigned char* data, std::size_t count) override
    {
        largestPiece = std::max(largestPiece, count);
        out.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        return refuseAfter < 0 || out.size() <= refuseAfter;
    }
    QByteArray out;
    std::size_t largestPiece = 0;
    qsizetype refuseAfter = -1;
};

class Inflater : public ZlibInflate2 {
public:
    bool OnOutput(const unsigned char* data, std::size_t count) override
    {
        out.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        return !refuse;
    }
    void OnEnd() override { ++ends; }
    QByteArray out;
    int ends = 0;
    bool refuse = false;
};

QByteArray RandomText(qsizetype size)
{
    // Text-like and partly repetitive, so that it compresses but not to nothing.
    QByteArray data(size, '\0');
    QRandomGenerator random(42);
    for (char& c : data)
        c = static_cast<char>('a' + random.bounded(12));
    return data;
}

QByteArray Compress(const QByteArray& data)
{
    Deflater deflater;
    EXPECT_TRUE(deflater.Init());
    EXPECT_TRUE(deflater.Write(data.constData(), static_cast<std::size_t>(data.size())));
    EXPECT_TRUE(deflater.Finish());
    EXPECT_EQ(deflater.GetOutputCount(), static_cast<std::uint32_t>(deflater.out.size()));
    return deflater.out;
}

// zlib's own gzip reader, with the trailer checked.
QByteArray Gunzip(const QByteArray& member)
{
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    QByteArray out;
    unsigned char buffer[4096];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.constData()));
    stream.avail_in = static_cast<uInt>(member.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(sizeof buffer - stream.avail_out));
    }
    EXPECT_EQ(result, Z_STREAM_END);
    inflateEnd(&stream);
    return out;
}

// A gzip member built here: the given header fields, raw deflate data, CRC-32 and length.
QByteArray GzipMember(const QByteArray& data, const QByteArray& extra, const QByteArray& name,
                      const QByteArray& comment, bool headerCheck)
{
    unsigned char flags = 0;
    flags |= headerCheck ? 0x02 : 0;
    flags |= extra.isNull() ? 0 : 0x04;
    flags |= name.isNull() ? 0 : 0x08;
    flags |= comment.isNull() ? 0 : 0x10;
    QByteArray member("\x1f\x8b\x08", 3);
    member.append(static_cast<char>(flags)).append("\x01\x02\x03\x04\x00\x03", 6);
    if (!extra.isNull()) {
        member.append(static_cast<char>(extra.size() & 0xFF)).append(static_cast<char>(extra.size() >> 8));
        member.append(extra);
    }
    if (!name.isNull())
        member.append(name).append('\0');
    if (!comment.isNull())
        member.append(comment).append('\0');
    if (headerCheck) {
        const uLong check = crc32(0, reinterpret_cast<const Bytef*>(member.constData()), static_cast<uInt>(member.size()));
        member.append(static_cast<char>(check & 0xFF)).append(static_cast<char>((check >> 8) & 0xFF));
    }

    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray raw(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(raw.data());
    stream.avail_out = static_cast<uInt>(raw.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    raw.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    member.append(raw);

    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size()));
    for (const quint32 value : {static_cast<quint32>(crc), static_cast<quint32>(data.size())}) {
        for (int shift = 0; shift < 32; shift += 8)
            member.append(static_cast<char>((value >> shift) & 0xFF));
    }
    return member;
}

// What basic_izstream yields from the bytes, read as a whole.
std::string ReadZStream(const QByteArray& source)
{
    std::istringstream in(source.toStdString());
    izstream z(in);
    std::ostringstream out;
    out << z.rdbuf();
    return out.str();
}

TEST(Zlib, RoundTrips)
{
    for (const qsizetype size : {0, 1, 4096, 1 << 20}) {
        SCOPED_TRACE(size);
        const QByteArray data = RandomText(size);
        const QByteArray member = Compress(data);
        EXPECT_TRUE(member.startsWith("\x1f\x8b\x08"));
        EXPECT_EQ(Gunzip(member), data);

        Inflater inflater;
        EXPECT_TRUE(inflater.Input(member.constData(), static_cast<std::size_t>(member.size())));
        EXPECT_EQ(inflater.GetState(), ZlibInflate2::kInflating);
        EXPECT_EQ(inflater.out, data);
        EXPECT_EQ(inflater.ends, 1);
        EXPECT_EQ(inflater.GetOutputCount(), static_cast<std::uint32_t>(size));

        // The stream forms, with data written in blocks of several sizes.
        std::ostringstream target;
        {
            ozstream z(target);
            for (qsizetype at = 0, block = 1; at < data.size(); at += block, block = block * 3 + 1)
                z.write(data.constData() + at, std::min(block, data.size() - at));
            EXPECT_TRUE(z.good());
        }
        EXPECT_EQ(Gunzip(QByteArray::fromStdString(target.str())), data);
        EXPECT_EQ(ReadZStream(QByteArray::fromStdString(target.str())), data.toStdString());
    }
}

TEST(Zlib, DeflaterPiecesAndStates)
{
    Deflater idle;
    EXPECT_FALSE(idle.Write("x", 1));
    EXPECT_FALSE(idle.Finish());
    EXPECT_EQ(idle.GetState(), ZlibDeflate2::kNotInitialised);

    Deflater deflater;
    const QByteArray data = RandomText(200000);
    ASSERT_TRUE(deflater.Init());
    ASSERT_TRUE(deflater.Write(data.constData(), static_cast<std::size_t>(data.size())));
    ASSERT_TRUE(deflater.Finish());
    EXPECT_GT(deflater.out.size(), 4096);
    EXPECT_LE(deflater.largestPiece, 4096u);
    EXPECT_FALSE(deflater.Write("x", 1));
    EXPECT_FALSE(deflater.Finish());

    Deflater refusing;
    refusing.refuseAfter = 10;
    ASSERT_TRUE(refusing.Init());
    const bool written = refusing.Write(data.constData(), static_cast<std::size_t>(data.size()));
    EXPECT_FALSE(written && refusing.Finish());
    EXPECT_EQ(refusing.GetState(), ZlibDeflate2::kOutputRefused);
    // A new member may start after a failure.
    refusing.refuseAfter = -1;
    refusing.out.clear();
    EXPECT_TRUE(refusing.Init());
    EXPECT_TRUE(refusing.Finish());
    EXPECT_EQ(Gunzip(refusing.out), QByteArray());
}

TEST(Zlib, HeadersWithOptionalFields)
{
    const QByteArray data = RandomText(5000);
    const QByteArray longName(40, 'n');
    const struct {
        const char* what;
        QByteArray extra, name, comment;
        bool check;
    } cases[] = {
        {"plain", {}, {}, {}, false},
        {"extra", QByteArray("\x01\x02\x03", 3), {}, {}, false},
        {"empty extra", QByteArray(""), {}, {}, false},
        {"name", {}, "data.kmf", {}, false},
        {"comment", {}, {}, "a comment", false},
        {"check", {}, {}, {}, true},
        {"all", QByteArray("\xff\x00", 2), "n", "c", true},
        {"name over 32 bytes", {}, longName, "comment", true},
        {"extra over 32 bytes", QByteArray(300, 'e'), {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray member = GzipMember(data, c.extra, c.name, c.comment, c.check);
        EXPECT_EQ(Gunzip(member), data);
        EXPECT_EQ(ReadZStream(member), data.toStdString());

        Inflater byteByByte;
        for (const char byte : member)
            ASSERT_TRUE(byteByByte.Input(&byte, 1));
        EXPECT_EQ(byteByByte.out, data);
        EXPECT_EQ(byteByByte.ends, 1);
    }
}

TEST(Zlib, BadHeadersAndData)
{
    const QByteArray good = Compress(RandomText(1000));
    const struct {
        const char* what;
        int at;
        char byte;
    } cases[] = {
        {"first byte", 0, 0x78},
        {"second byte", 1, 0x0a},
        {"method", 2, 7},
        {"reserved flag", 3, 0x20},
        {"deflate block type 3", 10, static_cast<char>(0xff)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bad = good;
        bad[c.at] = c.byte;
        Inflater inflater;
        EXPECT_FALSE(inflater.Input(bad.constData(), static_cast<std::size_t>(bad.size())));
        EXPECT_EQ(inflater.GetState(), ZlibInflate2::kError);
        EXPECT_FALSE(inflater.Input("x", 1));
        EXPECT_EQ(ReadZStream(bad), "");
    }

    // zlib-framed data is no gzip member.
    const QByteArray zlibFramed = qCompress(QByteArray("data")).mid(4);
    Inflater inflater;
    EXPECT_FALSE(inflater.Input(zlibFramed.constData(), static_cast<std::size_t>(zlibFramed.size())));
    EXPECT_EQ(inflater.GetState(), ZlibInflate2::kError);

    Inflater refusing;
    refusing.refuse = true;
    EXPECT_FALSE(refusing.Input(good.constData(), static_cast<std::size_t>(good.size())));
    EXPECT_EQ(refusing.GetState(), ZlibInflate2::kOutputRefused);

    EXPECT_EQ(ReadZStream(QByteArray()), "");
}

TEST(Zlib, TrailerCutAndTrailingBytes)
{
    const QByteArray data = RandomText(100000);
    const QByteArray member = Compress(data);

    QByteArray damagedTrailer = member;
    damagedTrailer[damagedTrailer.size() - 3] ^= 0x55;
    damagedTrailer[damagedTrailer.size() - 7] ^= 0x55;
    EXPECT_EQ(ReadZStream(damagedTrailer), data.toStdString());

    const std::string cut = ReadZStream(member.left(member.size() / 2));
    EXPECT_GT(cut.size(), 0u);
    EXPECT_LT(cut.size(), static_cast<std::size_t>(data.size()));
    EXPECT_EQ(cut, data.left(static_cast<qsizetype>(cut.size())).toStdString());

    EXPECT_EQ(ReadZStream(member + "trailing garbage"), data.toStdString());
    EXPECT_EQ(ReadZStream(member + member), data.toStdString());
}

TEST(Zlib, OutputStreamMembers)
{
    std::ostringstream empty;
    { ozstream z(empty); }
    EXPECT_TRUE(QByteArray::fromStdString(empty.str()).startsWith("\x1f\x8b\x08"));
    EXPECT_EQ(Gunzip(QByteArray::fromStdString(empty.str())), QByteArray());
    EXPECT_EQ(ReadZStream(QByteArray::fromStdString(empty.str())), "");

    std::ostringstream target;
    {
        ozstream z(target);
        z.write("hello", 5);
        z.flush();
        const std::string once = target.str();
        z.flush();
        EXPECT_EQ(target.str(), once);
        z.write("more", 4);
        EXPECT_TRUE(z.bad());
    }
    EXPECT_EQ(Gunzip(QByteArray::fromStdString(target.str())), "hello");

    // A target that fails makes the write fail.
    std::ostringstream broken;
    broken.setstate(std::ios::badbit);
    ozstream z(broken);
    z.write(RandomText(100000).constData(), 100000);
    EXPECT_TRUE(z.bad());
}

TEST(Zlib, ExpandedSizeIsLimited)
{
    // A member whose deflate data is one independent block of 1 MiB of zeros, repeated past the
    // limit, then an empty final block.
    z_stream stream{};
    ASSERT_EQ(deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    const std::vector<unsigned char> zeros(1 << 20, 0);
    std::vector<unsigned char> chunk(deflateBound(&stream, zeros.size()));
    stream.next_in = const_cast<unsigned char*>(zeros.data());
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    ASSERT_EQ(deflate(&stream, Z_FULL_FLUSH), Z_OK);
    chunk.resize(stream.total_out);
    deflateEnd(&stream);

    QByteArray member("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10);
    const QByteArray block(reinterpret_cast<const char*>(chunk.data()), static_cast<qsizetype>(chunk.size()));
    for (std::uint64_t expanded = 0; expanded <= ZlibInflate2::kMaxOutput; expanded += zeros.size())
        member.append(block);
    member.append("\x03\0", 2);

    // Up to the limit the member is whole.
    const qsizetype below = 10 + block.size() * static_cast<qsizetype>(ZlibInflate2::kMaxOutput / zeros.size());
    ZlibInflate2 whole;
    EXPECT_TRUE(whole.Input(member.constData(), static_cast<std::size_t>(below)));
    EXPECT_TRUE(whole.Input("\x03\0", 2));
    EXPECT_EQ(whole.GetState(), ZlibInflate2::kInflating);

    ZlibInflate2 inflater;
    EXPECT_FALSE(inflater.Input(member.constData(), static_cast<std::size_t>(member.size())));
    EXPECT_EQ(inflater.GetState(), ZlibInflate2::kError);
}

}  // namespace

/*
 * Checks EncodedXmlFile, which holds raw bytes in input and results in output. IsPlainXml tells
 * plain XML from encoded content, Encode and Decode convert input to output with two keys, and
 * Load and Save fill input from a file and write output to one. Tests set the keys with WithKeys,
 * fill input, call one method and read output or the return code.
 */
#include "app/core/EncodedXmlFile.h"

#include "VnCryptFunc.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The keys the program's settings files use.
EncodedXmlFile WithKeys(const QByteArray& first = "Rw9&Kpxe", const QByteArray& second = "mirot")
{
    EncodedXmlFile file;
    file.firstKey = first;
    file.secondKey = second;
    return file;
}

TEST(EncodedXmlFile, PlainXmlTest)
{
    // Only lowercase "<?xml " with its trailing space counts, after any run of spaces, tabs, CR
    // and LF; a tab after xml, a byte-order mark, a vertical tab, a cut-short "<?xml" and empty or
    // blank input all fail.
    const struct {
        QByteArray bytes;
        bool plain;
    } cases[] = {
        {"<?xml version=\"1.0\"?><a/>", true},
        {" \t\r\n <?xml version=\"1.0\"?>", true},
        {"<?xml ", true},
        {"<?XML version=\"1.0\"?>", false},
        {"<?xml\tversion=\"1.0\"?>", false},
        {"\xef\xbb\xbf<?xml version=\"1.0\"?>", false},
        {"  <?xml", false},
        {"\x0b<?xml version", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& c : cases) {
        EncodedXmlFile file;
        file.input = c.bytes;
        EXPECT_EQ(file.IsPlainXml(), c.plain) << c.bytes.toHex().constData();
    }
}

TEST(EncodedXmlFile, EncodeAndDecode)
{
    // Each size appends its own number, so the three inputs differ; for each, the encoded output
    // is 36 bytes longer than the input.
    for (const qsizetype size : {1, 100, 5000}) {
        EncodedXmlFile writer = WithKeys();
        writer.input = QByteArray(size, 'x') + QByteArray::number(size);
        ASSERT_EQ(writer.Encode(), 0);
        EXPECT_EQ(writer.output.size(), writer.input.size() + 36);

        EncodedXmlFile reader = WithKeys();
        reader.input = writer.output;
        EXPECT_FALSE(reader.IsPlainXml());
        ASSERT_EQ(reader.Decode(), 0);
        EXPECT_EQ(reader.output, writer.input);

        // Swapped keys fail with -3 and leave output zero-filled at the encoded size; flipping one
        // bit of the first byte fails with -4.
        EncodedXmlFile swapped = WithKeys("mirot", "Rw9&Kpxe");
        swapped.input = writer.output;
        EXPECT_EQ(swapped.Decode(), -3);
        EXPECT_EQ(swapped.output, QByteArray(writer.output.size(), '\0'));

        EncodedXmlFile damaged = WithKeys();
        damaged.input = writer.output;
        damaged.input[0] = static_cast<char>(damaged.input[0] ^ 1);
        EXPECT_EQ(damaged.Decode(), -4);
    }

    // Empty input fails to encode with -9 and to decode with -999, yet a 36-byte block encoded
    // from no data decodes to empty with 0; five bytes of input give -4.
    EncodedXmlFile empty = WithKeys();
    EXPECT_EQ(empty.Encode(), -9);
    EXPECT_EQ(empty.Decode(), -999);

    // A block that holds no data decodes to nothing.
    unsigned char block[36];
    ASSERT_EQ(VnCryptFunc_EnCode_Memory(nullptr, 0, block, sizeof block, "Rw9&Kpxe", "mirot"), 36);
    EncodedXmlFile nothing = WithKeys();
    nothing.input = QByteArray(reinterpret_cast<const char*>(block), sizeof block);
    EXPECT_EQ(nothing.Decode(), 0);
    EXPECT_TRUE(nothing.output.isEmpty());

    EncodedXmlFile shortInput = WithKeys();
    shortInput.input = "short";
    EXPECT_EQ(shortInput.Decode(), -4);
}

TEST(EncodedXmlFile, LoadAndSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.prm"));
    EncodedXmlFile file = WithKeys();
    file.input = "kept";
    // Loading a missing file or a directory returns -1 and leaves input untouched.
    EXPECT_EQ(file.Load(path), -1);
    EXPECT_EQ(file.Load(dir.path()), -1);
    EXPECT_EQ(file.input, "kept");

    file.output = QByteArray("\0binary\xff", 8);
    // The second Save replaces the first file, as the Load that follows reads only "second".
    ASSERT_EQ(file.Save(path), 0);
    file.output = "second";
    ASSERT_EQ(file.Save(path), 0);
    ASSERT_EQ(file.Load(path), 0);
    EXPECT_EQ(file.input, "second");

    EXPECT_EQ(file.Save(dir.filePath(QStringLiteral("missing/settings.prm"))), -1);
    {
        // FileSizeLimit caps writes within this scope; the failed Save returns -1, and the file
        // still loads as "second" afterwards.
        FileSizeLimit full(4);
        file.output = "a disk too full for it";
        EXPECT_EQ(file.Save(path), -1);
    }
    ASSERT_EQ(file.Load(path), 0);
    EXPECT_EQ(file.input, "second");
    // An empty file loads with 0 but, like empty input, is not plain XML and decodes with -999.
    QFile empty(dir.filePath(QStringLiteral("empty.prm")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    ASSERT_EQ(file.Load(empty.fileName()), 0);
    EXPECT_FALSE(file.IsPlainXml());
    EXPECT_EQ(file.Decode(), -999);
}

}  // namespace

/*
 * Writes XmlElement trees to memory and to files in UTF-8, UTF-16 and Shift_JIS, reads them back,
 * and compares DumpXmlTree strings against the tree that was written. Further tests pin the exact
 * document text and the numeric code returned for each kind of failure. A failed write must leave
 * the output buffer untouched and must leave no new or changed file behind. SampleTree supplies
 * the hard cases, and ReadAll gives the file bytes or "<missing>".
 */
#include "core/io/XmlLiteHelper.h"

#include "core/base/XmlElement.h"
#include "core/base/XmlTreeDump.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// AddChild keeps ownership of the child; the raw pointer lets a caller nest children under it or
// set its attributes.
XmlElement* Add(XmlElement& parent, const QString& name, const QString& text = {})
{
    return parent.AddChild(std::make_unique<XmlElement>(name, text));
}

// Japanese names and texts, attributes in name order, an empty element, a text with a carriage
// return, characters outside code page 932.
std::unique_ptr<XmlElement> SampleTree()
{
    auto root = std::make_unique<XmlElement>(QString::fromUtf8("設定"));
    root->attributes[QStringLiteral("z")] = QStringLiteral("last");
    // Quotes, markup characters, a tab and a newline must all survive the round trip in an
    // attribute value.
    root->attributes[QStringLiteral("a")] = QString::fromUtf8("最初 \"<&>\"\t\n");
    root->attributes[QString::fromUtf8("名前")] = QStringLiteral("x");
    // The "\r\n" must come back as written.
    Add(*root, QStringLiteral("Text"), QString::fromUtf8("温度 ｱ\\~ line1\r\nline2"));
    Add(*root, QStringLiteral("Empty"));
    XmlElement* group = Add(*root, QStringLiteral("Group"));
    // Under Shift_JIS these characters can only survive as character references, the form
    // DocumentForm checks for the emoji.
    Add(*group, QStringLiteral("Inner"), QString::fromUtf8("😀 ⓐ ∑"));
    Add(*group, QStringLiteral("Inner"), QStringLiteral("2"));
    return root;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(XmlLiteHelper, TreesRoundTripInEveryEncoding)
{
    QTemporaryDir dir;
    const std::unique_ptr<XmlElement> tree = SampleTree();
    // Built once, so every encoding is compared against the same dump.
    const QString expected = DumpXmlTree(*tree);
    for (const char* encoding : {"UTF-8", "UTF-16", "Shift_JIS"}) {
        SCOPED_TRACE(encoding);
        XmlWriteSettings settings;
        settings.encoding = QString::fromLatin1(encoding);

        QByteArray bytes;
        ASSERT_EQ(XmlLiteHelper::WriteToMemory(*tree, bytes, settings), 0);
        XmlElement fromMemory;
        EXPECT_EQ(XmlLiteHelper::ReadFromMemory(bytes.constData(), bytes.size(), fromMemory), 0);
        EXPECT_EQ(DumpXmlTree(fromMemory), expected);

        const QString path = dir.filePath(QStringLiteral("doc.xml"));
        ASSERT_EQ(XmlLiteHelper::WriteToFile(*tree, path, settings), 0);
        // The file must hold exactly the bytes written to memory, so both writers encode in the
        // same way.
        EXPECT_EQ(ReadAll(path), bytes);
        XmlElement fromFile;
        EXPECT_EQ(XmlLiteHelper::ReadFromFile(path, fromFile), 0);
        EXPECT_EQ(DumpXmlTree(fromFile), expected);
    }
}

TEST(XmlLiteHelper, DocumentForm)
{
    XmlElement root(QStringLiteral("a"), QStringLiteral("dropped: a has children"));
    Add(root, QStringLiteral("b"));
    Add(root, QStringLiteral("c"), QString::fromUtf8("温"))->attributes[QStringLiteral("k")] = QStringLiteral("v");

    XmlWriteSettings settings;
    settings.standalone = 1;
    QByteArray bytes;
    ASSERT_EQ(XmlLiteHelper::WriteToMemory(root, bytes, settings), 0);
    // UTF-8 is the default encoding, and standalone 1 is written as "yes". Children are indented
    // by two spaces. An empty element is written as an open and a close tag, and a's own text is
    // not written because it has children.
    EXPECT_EQ(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                "<a>\n  <b></b>\n  <c k=\"v\">\xe6\xb8\xa9</c>\n</a>\n"));

    // Resetting the settings keeps the previous case's choices out. bytes is reused, and the
    // startsWith checks show that the writer replaces its contents rather than appending.
    settings = {};
    settings.encoding = QStringLiteral("Shift_JIS");
    settings.standalone = 2;
    ASSERT_EQ(XmlLiteHelper::WriteToMemory(root, bytes, settings), 0);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"Shift_JIS\" standalone=\"no\"?>\n"));
    EXPECT_TRUE(bytes.contains("<c k=\"v\">\x89\xb7</c>"));

    settings = {};
    settings.encoding = QStringLiteral("UTF-16");
    ASSERT_EQ(XmlLiteHelper::WriteToMemory(root, bytes, settings), 0);
    // The output is a little-endian byte-order mark followed by 16-bit units.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xff\xfe<\0?\0x\0", 8)));

    // A character Shift_JIS lacks is a reference in a text.
    XmlElement emoji(QStringLiteral("e"), QString::fromUtf8("😀"));
    settings.encoding = QStringLiteral("Shift_JIS");
    ASSERT_EQ(XmlLiteHelper::WriteToMemory(emoji, bytes, settings), 0);
    // U+1F600 is 128512 in decimal.
    EXPECT_TRUE(bytes.contains("<e>&#128512;</e>"));
}

TEST(XmlLiteHelper, NamespaceTextBecomesTheDefaultNamespace)
{
    XmlElement root(QStringLiteral("a"));
    root.namespaceUri = QStringLiteral("urn:x");
    Add(root, QStringLiteral("b"))->namespaceUri = QStringLiteral("urn:x");
    QByteArray bytes;
    ASSERT_EQ(XmlLiteHelper::WriteToMemory(root, bytes), 0);
    // A child with the same URI as its parent gets no second xmlns.
    EXPECT_TRUE(bytes.contains("<a xmlns=\"urn:x\">\n  <b></b>")) << bytes.constData();
}

TEST(XmlLiteHelper, WritingFailures)
{
    XmlElement good(QStringLiteral("a"));
    const struct {
        const char* what;
        const char* name;
        const char* attribute;
        const char* value;
        QString text;
        const char* encoding;
        int standalone;
        int memoryCode;
    } cases[] = {
        {"unknown encoding", "a", nullptr, nullptr, {}, "EBCDIC", 0, 5030},
        {"standalone 3", "a", nullptr, nullptr, {}, "UTF-8", 3, 5080},
        {"empty name", "", nullptr, nullptr, {}, "UTF-8", 0, 2000},
        {"name with a blank", "a b", nullptr, nullptr, {}, "UTF-8", 0, 2000},
        {"name starting with a digit", "1a", nullptr, nullptr, {}, "UTF-8", 0, 2000},
        {"name outside Shift_JIS", "\xf0\x9f\x98\x80", nullptr, nullptr, {}, "Shift_JIS", 0, 2000},
        {"attribute name", "a", "x y", "v", {}, "UTF-8", 0, 2010},
        {"attribute value", "a", "x", "\x01", {}, "UTF-8", 0, 2010},
        {"text control character", "a", nullptr, nullptr, QStringLiteral("x\x02y"), "UTF-8", 0, 2020},
        {"text lone surrogate", "a", nullptr, nullptr, QString(QChar(0xD800)), "UTF-8", 0, 2020},
        {"text U+FFFE", "a", nullptr, nullptr, QString(QChar(0xFFFE)), "UTF-8", 0, 2020},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XmlElement root(QStringLiteral("root"));
        // Each fault sits in a child of a valid root.
        XmlElement* element = Add(root, QString::fromUtf8(c.name), c.text);
        if (c.attribute)
            element->attributes[QString::fromUtf8(c.attribute)] = QString::fromUtf8(c.value);
        XmlWriteSettings settings;
        settings.encoding = QString::fromLatin1(c.encoding);
        settings.standalone = c.standalone;
        QByteArray bytes("untouched");
        EXPECT_EQ(XmlLiteHelper::WriteToMemory(root, bytes, settings), c.memoryCode);
        EXPECT_EQ(bytes, "untouched");
        // Failures in the 5000 range map to file codes 4000 lower, so 5030 becomes 1030; name,
        // attribute and text faults (2000, 2010, 2020) have the same code for both writers.
        const int fileCode = c.memoryCode >= 5000 ? c.memoryCode - 4000 : c.memoryCode;
        QTemporaryDir dir;
        EXPECT_EQ(XmlLiteHelper::WriteToFile(root, dir.filePath(QStringLiteral("f.xml")), settings), fileCode);
        // An empty folder means no temporary or partial file was left behind.
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

TEST(XmlLiteHelper, FailedFileWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.xml"));
    XmlElement old(QStringLiteral("old"), QStringLiteral("data"));
    ASSERT_EQ(XmlLiteHelper::WriteToFile(old, path), 0);
    const QByteArray before = ReadAll(path);

    XmlElement bad(QStringLiteral("new"));
    Add(bad, QStringLiteral("ok"), QStringLiteral("first"));
    Add(bad, QStringLiteral("bad name"));
    EXPECT_EQ(XmlLiteHelper::WriteToFile(bad, path), 2000);
    XmlWriteSettings unknown;
    unknown.encoding = QStringLiteral("no-such");
    // 1030 is the file-side code for the unknown encoding, matching 5030 in WritingFailures.
    EXPECT_EQ(XmlLiteHelper::WriteToFile(old, path, unknown), 1030);
    {
        // The limit equals the old file's size, so the 100-character text cannot fit.
        FileSizeLimit full(before.size());
        const XmlElement longer(QStringLiteral("old"), QString(100, u'x'));
        EXPECT_EQ(XmlLiteHelper::WriteToFile(longer, path), 1100);
    }
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.xml")});

    EXPECT_EQ(XmlLiteHelper::WriteToFile(old, dir.filePath(QStringLiteral("no/such/folder.xml"))), 1020);
    EXPECT_EQ(XmlLiteHelper::WriteToFile(old, QString()), 1000);
}

TEST(XmlLiteHelper, ReadingFiles)
{
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    XmlElement root(QStringLiteral("kept"));
    EXPECT_EQ(XmlLiteHelper::ReadFromFile(QString(), root), 3000);
    EXPECT_EQ(XmlLiteHelper::ReadFromFile(dir.filePath(QStringLiteral("missing.xml")), root), 3020);
    EXPECT_EQ(XmlLiteHelper::ReadFromFile(dir.path(), root), 3020);
    // None of the failed reads changed root.
    EXPECT_EQ(root.name, "kept");

    const QString comments = write("c.xml", "<?xml version=\"1.0\"?><!-- top --><a><!-- c --><b><![CDATA[only]]></b>"
                                            "<c>t<![CDATA[x]]></c><d/></a>");
    EXPECT_EQ(XmlLiteHelper::ReadFromFile(comments, root), 0);
    // Comments are skipped and CDATA content is not taken as text; only the plain "t" remains.
    EXPECT_EQ(DumpXmlTree(root), "a(b c{t} d)");

    const QString broken = write("broken.xml", "<a><b>1</b><c>2</c><d><e>");
    EXPECT_EQ(XmlLiteHelper::ReadFromFile(broken, root), 4800);
    // A truncated document returns 4800 but keeps every element read so far, including the open
    // ones.
    EXPECT_EQ(DumpXmlTree(root), "a(b{1} c{2} d(e))");

    const QString doctype = write("dtd.xml", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>");
    // A DOCTYPE with an entity is refused with 4810.
    EXPECT_EQ(XmlLiteHelper::ReadFromFile(doctype, root), 4810);

    EXPECT_EQ(XmlLiteHelper::ReadFromFile(write("empty.xml", ""), root), 0);
    // An empty file succeeds and clears the root, including the name left by the previous read.
    EXPECT_EQ(DumpXmlTree(root), "");
}

TEST(XmlLiteHelper, ReadingMemory)
{
    XmlElement root(QStringLiteral("old"));
    Add(root, QStringLiteral("child"));
    EXPECT_EQ(XmlLiteHelper::ReadFromMemory("<a/>", 0, root), 0);
    // A size of 0 ignores the data and still clears the old name and child.
    EXPECT_EQ(DumpXmlTree(root), "");
    root.name = QStringLiteral("old");
    // The name is restored first, so the empty dump shows that a null buffer with a nonzero size
    // (6001) also clears the tree.
    EXPECT_EQ(XmlLiteHelper::ReadFromMemory(nullptr, 4, root), 6001);
    EXPECT_EQ(DumpXmlTree(root), "");
}

}  // namespace

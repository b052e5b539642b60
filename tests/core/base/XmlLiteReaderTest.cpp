#include "core/base/XmlLiteReader.h"

#include "core/base/Cp932.h"
#include "core/base/XmlElement.h"
#include "core/base/XmlTreeDump.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Read(const QByteArray& xml, XmlElement& root)
{
    return XmlLiteReadTree(xml.constData(), static_cast<std::size_t>(xml.size()), root);
}

int ReadStream(const QByteArray& xml, XmlElement& root, XmlLiteTextSink* sink = nullptr)
{
    std::istringstream input(xml.toStdString());
    return XmlLiteReadTree(input, root, sink);
}

TEST(XmlLiteReadTree, NoDataAndEmptyData)
{
    XmlElement root("old", "text");
    root.AddChild(std::make_unique<XmlElement>("child"));
    EXPECT_EQ(XmlLiteReadTree("<a/>", 0, root), 0);
    EXPECT_EQ(DumpXmlTree(root), "");

    root.name = "old";
    EXPECT_EQ(XmlLiteReadTree(nullptr, 10, root), 6001);
    EXPECT_EQ(DumpXmlTree(root), "");
}

TEST(XmlLiteReadTree, TreeShapes)
{
    const struct {
        const char* xml;
        const char* tree;
    } cases[] = {
        {"<a><b/><c>1</c></a>", "a(b c{1})"},
        {"<a>x<b/>y</a>", "a{y}(b)"},
        {"<?xml version=\"1.0\"?>\n<a>\n  <b>t</b>\n  <b/>\n</a>\n", "a(b{t} b)"},
        {"<a z='1' b='2' p:m='3' xmlns:p='urn:p' xmlns='urn:d'/>", "a[b=2,m=3,p=urn:p,xmlns=urn:d,z=1]"},
        {"<p:a xmlns:p='urn:p'><p:b q:x='1' r:x='2'/></p:a>", "a[p=urn:p](b[x=2])"},
        {"<a>x<![CDATA[cd]]></a>", "a{x}"},
        {"<a>x<![CDATA[cd]]>y</a>", "a{y}"},
        {"<a><!-- c --><?pi data?>  </a>", "a"},
        {"<a>a&amp;b&#x41;&lt;&#12354;</a>", "a{a&bA<\u3042}"},
        {"<a>  lead and trail  </a>", "a{  lead and trail  }"},
        {"<a>x\r\ny</a>", "a{x\ny}"},
        {"<a><b><c>deep</c></b><d/></a>", "a(b(c{deep}) d)"},
    };
    for (const auto& c : cases) {
        XmlElement root;
        EXPECT_EQ(Read(c.xml, root), 0) << c.xml;
        EXPECT_EQ(DumpXmlTree(root), QString::fromUtf8(c.tree)) << c.xml;
        EXPECT_TRUE(root.namespaceUri.isEmpty());
        XmlElement streamed;
        EXPECT_EQ(ReadStream(c.xml, streamed), 0) << c.xml;
        EXPECT_EQ(DumpXmlTree(streamed), QString::fromUtf8(c.tree)) << c.xml;
    }
}

TEST(XmlLiteReadTree, MalformedAndForbiddenDocuments)
{
    const struct {
        const char* xml;
        int code;
        const char* tree;  // what was read before the failure
    } cases[] = {
        {"<a><b>x</b><c>", 4800, "a(b{x} c)"},
        {"<a><b>x</b><c>te", 4800, "a(b{x} c)"},
        {"<a></b>", 4800, "a"},
        {"<a/><b/>", 4800, "a"},
        {"<a>&undeclared;</a>", 4800, "a"},
        {"not xml", 4800, ""},
        {"<?xml version='1.0' encoding='no-such-encoding'?><a/>", 4800, ""},
        {"<!DOCTYPE a [<!ENTITY e 'boom'>]><a>&e;</a>", 4810, ""},
        {"<!DOCTYPE a SYSTEM 'file:///etc/passwd'><a/>", 4810, ""},
    };
    for (const auto& c : cases) {
        XmlElement root;
        EXPECT_EQ(Read(c.xml, root), c.code) << c.xml;
        EXPECT_EQ(DumpXmlTree(root), QString::fromUtf8(c.tree)) << c.xml;
        XmlElement streamed;
        EXPECT_EQ(ReadStream(c.xml, streamed), c.code) << c.xml;
        EXPECT_EQ(DumpXmlTree(streamed), QString::fromUtf8(c.tree)) << c.xml;
    }
    std::istringstream empty;
    XmlElement root("old");
    EXPECT_EQ(XmlLiteReadTree(empty, root, nullptr), 0);
    EXPECT_EQ(DumpXmlTree(root), "");
}

TEST(XmlLiteReadTree, EncodingsFromDeclarationAndByteOrderMark)
{
    const QString expected = QString::fromUtf8("a[n=\u6e29\u5ea6]{\u3042\uff71\\~}");
    // Shift_JIS: 温度 = 89B7 93 78, あ = 82A0, half-width ｱ = B1.
    const QByteArray sjisBody = QByteArray("<a n='\x89\xb7\x93\x78'>\x82\xa0\xb1\\~</a>");
    const QByteArray documents[] = {
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>" + sjisBody,
        "<?xml version=\"1.0\" encoding=\"shift_jis\" standalone=\"yes\"?>" + sjisBody,
        "<?xml version=\"1.0\" encoding=\"windows-31j\"?>" + sjisBody,
        QByteArray("\xef\xbb\xbf<a n='\xe6\xb8\xa9\xe5\xba\xa6'>\xe3\x81\x82\xef\xbd\xb1\\~</a>"),
    };
    for (const QByteArray& doc : documents) {
        XmlElement root;
        EXPECT_EQ(Read(doc, root), 0) << doc.toHex().constData();
        EXPECT_EQ(DumpXmlTree(root), expected);
        XmlElement streamed;
        EXPECT_EQ(ReadStream(doc, streamed), 0) << doc.toHex().constData();
        EXPECT_EQ(DumpXmlTree(streamed), expected);
    }

    const QString utf16Text = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a n='\u6e29\u5ea6'>\u3042\uff71\\~</a>");
    QByteArray utf16("\xff\xfe");
    for (QChar ch : utf16Text)
        utf16.append(static_cast<char>(ch.unicode() & 0xFF)).append(static_cast<char>(ch.unicode() >> 8));
    XmlElement root;
    EXPECT_EQ(Read(utf16, root), 0);
    EXPECT_EQ(DumpXmlTree(root), expected);
    XmlElement streamed;
    EXPECT_EQ(ReadStream(utf16, streamed), 0);
    EXPECT_EQ(DumpXmlTree(streamed), expected);
}

// Shift_JIS documents are read by the code page's own table: DEL (0x7F), which XML allows, is
// itself, not the control code 0x1A that the text codec makes of it; bytes that are no character
// of the code page make the document not well-formed, as a text codec's decoding error does.
TEST(XmlLiteReadTree, ShiftJisByTheCodePageTable)
{
    for (const char* name : {"Shift_JIS", "shift_jis", "windows-31j", "cp932", "MS_Kanji", "csShiftJIS"}) {
        const QByteArray declaration = QByteArray("<?xml version=\"1.0\" encoding=\"") + name + "\"?>";
        const struct {
            QByteArray body;
            int code;
            QString tree;
        } cases[] = {
            {"<a n='x\x7fy'>\x7f\x82\xa0</a>", 0, QString::fromUtf8("a[n=x\x7fy]{\x7f\u3042}")},
            {"<a>\x80</a>", 4800, QStringLiteral("a")},
            {"<a>\xa0</a>", 4800, QStringLiteral("a")},
            {"<a>\xfd</a>", 4800, QStringLiteral("a")},
            {"<a>\x85\x40</a>", 4800, QStringLiteral("a")},  // not assigned
            {"<a>\x82</a>", 4800, QStringLiteral("a")},      // a lead byte without its trail byte
            {"<a/>\x82", 4800, QStringLiteral("a")},
            {"<a/><!--\x80-->", 4800, QStringLiteral("a")},
        };
        for (const auto& c : cases) {
            const QByteArray doc = declaration + c.body;
            XmlElement root;
            EXPECT_EQ(Read(doc, root), c.code) << doc.toHex().constData();
            EXPECT_EQ(DumpXmlTree(root), c.tree) << doc.toHex().constData();
            XmlElement streamed;
            EXPECT_EQ(ReadStream(doc, streamed), c.code) << doc.toHex().constData();
            EXPECT_EQ(DumpXmlTree(streamed), c.tree) << doc.toHex().constData();
        }
    }
}

// A sink that keeps what an element's text would have been: the last run of a taken element
// that is not white space only, with the line breaks of byte pieces turned into line feeds.
class RecordingSink final : public XmlLiteTextSink {
public:
    std::string_view ElementName() const override { return "data"; }
    // Not those in an element "x".
    bool Takes(const XmlElement& element) override
    {
        return element.parent == nullptr || element.parent->name != QStringLiteral("x");
    }
    void BeginRun(const XmlElement& element) override
    {
        EXPECT_EQ(element_, nullptr);
        element_ = &element;
        run_.clear();
        cr_ = false;
    }
    void AppendRun(std::string_view ascii) override
    {
        ++asciiPieces;
        for (const char c : ascii) {
            EXPECT_TRUE(c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F && c != '<' && c != '&'));
            if (c == '\n' && cr_) {
                cr_ = false;
                continue;
            }
            cr_ = c == '\r';
            run_ += QLatin1Char(cr_ ? '\n' : c);
        }
    }
    void AppendRun(QStringView text) override
    {
        cr_ = false;
        run_ += text;
    }
    void EndRun() override
    {
        ASSERT_NE(element_, nullptr);
        if (std::any_of(run_.begin(), run_.end(), [](QChar c) { return c != u' ' && c != u'\t' && c != u'\n' && c != u'\r'; }))
            texts[element_] = run_;
        element_ = nullptr;
    }

    // Puts the kept texts into the tree, where a reader without a sink leaves them.
    void FillIn() const
    {
        for (const auto& [element, text] : texts)
            const_cast<XmlElement*>(element)->text = text;
    }

    std::map<const XmlElement*, QString> texts;
    int asciiPieces = 0;

private:
    const XmlElement* element_ = nullptr;
    QString run_;
    bool cr_ = false;
};

// Reads `doc` with the sink and compares with a reading without it: same result and, for a
// document read, the same tree once the sink's texts are filled in, the taken elements' own texts
// empty. (Of a document that fails, the sink may have been handed more of the run that failed.)
void ExpectSinkReadsAsTree(const QByteArray& doc, int asciiPieces = -1)
{
    XmlElement expected;
    const int expectedCode = Read(doc, expected);
    XmlElement root;
    RecordingSink sink;
    ASSERT_EQ(ReadStream(doc, root, &sink), expectedCode);
    if (expectedCode != 0)
        return;
    for (const auto& [element, text] : sink.texts)
        EXPECT_TRUE(element->text.isEmpty());
    sink.FillIn();
    EXPECT_EQ(DumpXmlTree(root), DumpXmlTree(expected));
    if (asciiPieces >= 0) {
        EXPECT_EQ(sink.asciiPieces > 0, asciiPieces > 0);
    }
}

TEST(XmlLiteReadTree, SinkTakesTheTextsOfItsElements)
{
    const struct {
        const char* xml;
        int asciiPieces;  // 0: none expected, 1: some, -1: either
    } cases[] = {
        {"<r><data>QUJD\r\nREVG\r\n</data></r>", 1},
        {"<r><data>\r\n  QUJD\rREVG  </data><data>more</data></r>", 1},
        {"<r><x><data>in x</data></x><data>QUJD</data></r>", 1},
        {"<r><data a='1'>QUJD</data><data >x</data><data/><data></data></r>", 0},
        {"<r><data>AB&amp;CD&#x41;</data><data>AB\xc3\xa9\x43\x44</data><data>a]b</data></r>", 1},
        {"<r><data>first<b/>second<!-- c -->  </data></r>", 1},
        {"<r><data>x<![CDATA[cd]]>y</data><data><![CDATA[cd]]></data></r>", 1},
        {"<r><!-- <data>not</data> --><?pi <data>pi?><x a='&lt;data&gt;'/></r>", 0},
        {"<data>root text</data>", 1},
        {"<r><data>QUJD</data></r>\r\n<!-- <data> -->\r\n", 1},
        // Not well-formed, with or without the sink.
        {"<r><data>QU]]>JD</data></r>", -1},
        {"<r><data>QUJD", 1},
        {"<r><data>QUJD</data></r><data>x</data>", -1},
        {"<r><data>\x01</data></r>", 0},
        {"<r><data>QUJD</r>", 1},
        {"<!DOCTYPE r><r><data>QUJD</data></r>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        ExpectSinkReadsAsTree(c.xml, c.asciiPieces);
        ExpectSinkReadsAsTree(QByteArray("<?xml version='1.0' encoding='Shift_JIS'?>") + c.xml, c.asciiPieces);
        ExpectSinkReadsAsTree(QByteArray("\xef\xbb\xbf<?xml version='1.0' encoding='utf-8' standalone='yes'?>") + c.xml,
                              c.asciiPieces);
        // Encodings the parser decodes: the sink gets all as text.
        ExpectSinkReadsAsTree(QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>") + c.xml, 0);
        const QString utf16 = QString::fromUtf8(c.xml);
        QByteArray utf16Doc("\xff\xfe");
        utf16Doc.append(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
        ExpectSinkReadsAsTree(utf16Doc, 0);
    }
}

// The reader takes a stream in pieces of 64 KiB: a tag, a line break, a character's bytes and
// the root's end tag split between two pieces read as they do whole.
TEST(XmlLiteReadTree, StreamPiecesSplitAnywhere)
{
    constexpr qsizetype kPiece = 64 * 1024;
    const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n<r><!--");
    const QString tail = QString::fromUtf8("--><ch><data>\r\nQUJD\r\nREVG\r\n</data><name>\u3042 \uff71</name></ch></r>\r\n");
    const struct {
        const char* at;  // the split falls `bytes` into the encoded form of the first `at` of the tail
        int bytes;
    } splits[] = {
        {"<data>", 0}, {"<data>", 1}, {"<data>", 5}, {"\r\nQUJD", 1}, {"\u3042", 1}, {"\u3042", 2}, {"</r>", 2},
        {"</r>", 5},
    };
    for (const char* encoding : {"UTF-8", "Shift_JIS", "UTF-16"}) {
        const bool utf16 = QByteArray(encoding) == "UTF-16";
        auto encode = [&](const QString& text) {
            if (utf16)
                return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            return QByteArray(encoding) == "UTF-8" ? text.toUtf8() : vg::cp932::Encode(text);
        };
        const QByteArray start = (utf16 ? QByteArray("\xff\xfe") : QByteArray()) + encode(head.arg(QLatin1String(encoding)));
        for (const auto& split : splits) {
            const QByteArray before = encode(tail.left(tail.indexOf(QString::fromUtf8(split.at)))) ;
            const qsizetype pad = kPiece - start.size() - before.size() - split.bytes;
            QByteArray doc = start + encode(QString(pad / (utf16 ? 2 : 1), QLatin1Char('x'))) + encode(tail);
            if (utf16 && pad % 2 != 0)
                continue;
            SCOPED_TRACE(std::string(encoding) + " split " + std::to_string(split.bytes) + " bytes into " + split.at);
            XmlElement streamed;
            ASSERT_EQ(ReadStream(doc, streamed), 0);
            EXPECT_EQ(DumpXmlTree(streamed), QString::fromUtf8("r(ch(data{\nQUJD\nREVG\n} name{\u3042 \uff71}))"));
            ExpectSinkReadsAsTree(doc, utf16 ? 0 : 1);
        }
    }
}

// Logs the walk: "<name" at an element's start, its text and ">" at its end, and a taken
// element's runs in brackets. Every element named "data" is taken.
class WalkLog final : public XmlLiteTreeSink, public XmlLiteTextSink {
public:
    XmlElement& NewElement(XmlElement* parent) override
    {
        return parent != nullptr ? *parent->AddChild(std::make_unique<XmlElement>()) : root;
    }
    void ElementStarted(XmlElement& element) override { log += u'<' + element.name; }
    void ElementEnded(XmlElement& element) override
    {
        log += QStringLiteral("{") + element.text + QStringLiteral("}>");
    }
    std::string_view ElementName() const override { return "data"; }
    bool Takes(const XmlElement&) override { return true; }
    void BeginRun(const XmlElement&) override { log += u'['; }
    void AppendRun(std::string_view ascii) override
    {
        log += QLatin1StringView(ascii.data(), static_cast<qsizetype>(ascii.size()));
    }
    void AppendRun(QStringView text) override { log += text; }
    void EndRun() override { log += u']'; }

    XmlElement root;
    QString log;
};

// The walk reports the elements' starts and ends, with a taken element's runs in between, alike
// from memory and from a stream and in every encoding.
TEST(XmlLiteWalkTree, ReportsElementsAndTakenRunsInDocumentOrder)
{
    const QString body = QString::fromUtf8("<r><data>QUJD</data><n>\u6e29\x7f</n><data>a&amp;b<x/>c</data><data/></r>");
    const QString expected = QString::fromUtf8("<r<data[QUJD]{}><n{\u6e29\x7f}><data[a&b]<x{}>[c]{}><data{}>{}>");
    const QByteArray documents[] = {
        body.toUtf8(),
        "<?xml version='1.0' encoding='Shift_JIS'?>" + vg::cp932::Encode(body),
        QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char*>(body.utf16()), body.size() * 2),
    };
    for (const QByteArray& doc : documents) {
        SCOPED_TRACE(doc.toHex().toStdString());
        WalkLog fromMemory;
        EXPECT_EQ(XmlLiteWalkTree(doc.constData(), static_cast<std::size_t>(doc.size()), fromMemory, &fromMemory), 0);
        EXPECT_EQ(fromMemory.log, expected);
        WalkLog fromStream;
        std::istringstream input(doc.toStdString());
        EXPECT_EQ(XmlLiteWalkTree(input, fromStream, &fromStream), 0);
        EXPECT_EQ(fromStream.log, expected);
    }
    WalkLog none;
    EXPECT_EQ(XmlLiteWalkTree(nullptr, 1, none), 6001);
    EXPECT_EQ(XmlLiteWalkTree("<r/>", 0, none), 0);
    EXPECT_TRUE(none.log.isEmpty());
}

}  // namespace

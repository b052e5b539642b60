#include "core/base/XmlLiteReader.h"

#include "core/base/XmlElement.h"
#include "core/base/XmlTreeDump.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {

int Read(const QByteArray& xml, XmlElement& root)
{
    return XmlLiteReadTree(xml.constData(), static_cast<std::size_t>(xml.size()), root);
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
    }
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
    }

    const QString utf16Text = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a n='\u6e29\u5ea6'>\u3042\uff71\\~</a>");
    QByteArray utf16("\xff\xfe");
    for (QChar ch : utf16Text)
        utf16.append(static_cast<char>(ch.unicode() & 0xFF)).append(static_cast<char>(ch.unicode() >> 8));
    XmlElement root;
    EXPECT_EQ(Read(utf16, root), 0);
    EXPECT_EQ(DumpXmlTree(root), expected);
}

}  // namespace

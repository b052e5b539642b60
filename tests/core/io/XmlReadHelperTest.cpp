#include "core/io/XmlReadHelper.h"

#include "core/base/XmlElement.h"
#include "core/base/XmlTreeDump.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <stdexcept>

namespace {

using vngApp::XmlReadHelper;

int Read(XmlReadHelper& helper, const QByteArray& xml, XmlElement& element)
{
    return helper.Read(xml.constData(), static_cast<std::size_t>(xml.size()), element);
}

// Registers a handler per path that records "path:text" of each call.
void RecordPaths(XmlReadHelper& helper, QStringList& calls, const QStringList& paths)
{
    for (const QString& path : paths)
        helper.Register(path, [&calls, path](XmlElement& e) { calls << path + u':' + e.text; });
}

TEST(XmlReadHelper, HandlersRunAtElementEndsInDocumentOrder)
{
    XmlReadHelper helper;
    QStringList calls;
    RecordPaths(helper, calls, {QStringLiteral("A/B"), QStringLiteral("A/C/D")});
    XmlElement element(QStringLiteral("caller"));
    EXPECT_EQ(Read(helper, "<A><B>1</B><C><D>x</D><D>y</D></C><B>2</B><E><B>no</B></E></A>", element), 0);
    EXPECT_EQ(calls, (QStringList{"A/B:1", "A/C/D:x", "A/C/D:y", "A/B:2"}));
    EXPECT_EQ(DumpXmlTree(element), "(A(B{1} C(D{x} D{y}) B{2} E(B{no})))");
}

TEST(XmlReadHelper, HandlersSeeCompleteElements)
{
    XmlReadHelper helper;
    QString seen;
    helper.Register(QStringLiteral("G/Obj"), [&](XmlElement& e) { seen = DumpXmlTree(e); });
    XmlElement element;
    EXPECT_EQ(Read(helper, "<G><Obj k='v'>t<V>1</V><W/></Obj></G>", element), 0);
    EXPECT_EQ(seen, "Obj[k=v]{t}(V{1} W)");
}

TEST(XmlReadHelper, PathsIgnoreEmptyPartsAndLaterRegistrationsWin)
{
    XmlReadHelper helper;
    QStringList calls;
    RecordPaths(helper, calls, {QStringLiteral("A/B")});
    helper.Register(QStringLiteral("//A//B/"), [&](XmlElement& e) { calls << "slashes:" + e.text; });
    helper.Register(QString(), [&](XmlElement&) { calls << QStringLiteral("root"); });
    XmlElement element;
    EXPECT_EQ(Read(helper, "<A><B>1</B></A>", element), 0);
    EXPECT_EQ(calls, QStringList{"slashes:1"});
}

TEST(XmlReadHelper, EmptyLastChildEndsBeforeItsParent)
{
    XmlReadHelper helper;
    QStringList calls;
    RecordPaths(helper, calls, {QStringLiteral("A"), QStringLiteral("A/B")});
    XmlElement element;
    EXPECT_EQ(Read(helper, "<A>t<B/></A>", element), 0);
    EXPECT_EQ(calls, (QStringList{"A/B:", "A:t"}));
}

TEST(XmlReadHelper, UnregisteredTopElementCallsNothing)
{
    XmlReadHelper helper;
    QStringList calls;
    RecordPaths(helper, calls, {QStringLiteral("A/B")});
    XmlElement element;
    EXPECT_EQ(Read(helper, "<X><B>1</B></X>", element), 0);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(DumpXmlTree(element), "(X(B{1}))");
}

// Shift_JIS documents are read by the code page's own table: a DEL is itself, a byte that is no
// character fails the read.
TEST(XmlReadHelper, ShiftJisByTheCodePageTable)
{
    XmlReadHelper helper;
    QStringList calls;
    RecordPaths(helper, calls, {QStringLiteral("A/B")});
    XmlElement element;
    const QByteArray declaration("<?xml version='1.0' encoding='Shift_JIS'?>");
    EXPECT_EQ(Read(helper, declaration + "<A><B>\x89\xb7\x7f\xb1</B></A>", element), 0);
    EXPECT_EQ(calls, QStringList{QString::fromUtf8("A/B:\u6e29\x7f\uff71")});
    EXPECT_EQ(Read(helper, declaration + "<A><B>\x80</B></A>", element), 100);
}

TEST(XmlReadHelper, Failures)
{
    XmlReadHelper helper;
    QStringList calls;
    RecordPaths(helper, calls, {QStringLiteral("A/B")});
    XmlElement element(QStringLiteral("caller"));
    XmlElement parent(QStringLiteral("parent"));
    XmlElement* inTree = parent.AddChild(std::make_unique<XmlElement>(QStringLiteral("in tree")));

    EXPECT_EQ(helper.Read("<A/>", 0, element), 100);
    EXPECT_EQ(helper.Read(nullptr, 4, element), 100);
    EXPECT_EQ(element.name, "caller");

    EXPECT_EQ(Read(helper, "<A><B>1</B><B>2", *inTree), 100);
    EXPECT_EQ(calls, QStringList{"A/B:1"});
    EXPECT_EQ(DumpXmlTree(*inTree), "(A(B{1} B))");
    EXPECT_EQ(inTree->parent, &parent);

    // No element at all, a wrong end tag, a document type, a second top element.
    for (const char* xml : {"   ", "<A></B>", "<!DOCTYPE A [<!ENTITY e 'x'>]><A>&e;</A>", "<A/><A/>"})
        EXPECT_EQ(Read(helper, xml, element), 100) << xml;

    helper.Register(QStringLiteral("A"), [](XmlElement&) { throw std::logic_error("handler"); });
    EXPECT_THROW(Read(helper, "<A/>", element), std::logic_error);

    calls.clear();
    helper.Clear();
    EXPECT_EQ(Read(helper, "<A><B>1</B></A>", element), 0);
    EXPECT_TRUE(calls.isEmpty());
}

}  // namespace

#pragma once

// Memento XML fixtures written as text: parse, load through the factory, write back and compare
// trees in the compact form of DumpXmlTree.

#include "core/base/SeriousError.h"
#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"
#include "core/base/XmlTreeDump.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/MementoFactory.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

namespace mementoFixture {

// The document element of a UTF-8 XML text; whitespace between elements is not kept.
inline std::unique_ptr<XmlElement> ParseXml(const char* xml)
{
    auto root = std::make_unique<XmlElement>();
    const QByteArray bytes(xml);
    EXPECT_EQ(XmlLiteReadTree(bytes.constData(), std::size_t(bytes.size()), *root), 0) << xml;
    return root;
}

// The compact tree form of an element (UTF-8, so that failures print it readably).
inline std::string Dump(const XmlElement& element)
{
    return DumpXmlTree(element).toStdString();
}

// The compact tree form of an XML text.
inline std::string Tree(const char* xml)
{
    return Dump(*ParseXml(xml));
}

// The memento that the factory makes of the element, cast to Kind (null when it is another kind).
template <class Kind>
std::shared_ptr<Kind> Load(const XmlElement& element)
{
    return std::dynamic_pointer_cast<Kind>(vngGraph::MementoFactory::Create(element));
}

template <class Kind>
std::shared_ptr<Kind> Load(const char* xml)
{
    return Load<Kind>(*ParseXml(xml));
}

// What the memento writes, in the compact tree form.
inline std::string Written(const Memento& memento)
{
    return Dump(*memento.ToXmlElement());
}

// The tree that an Upgrade with an empty target name leaves of the XML text.
inline std::string Upgraded(Memento& kind, const char* xml, const QString& target = QString())
{
    const auto element = ParseXml(xml);
    kind.Upgrade(*element, target);
    return Dump(*element);
}

template <class F>
MementoResult CatchMementoResult(F&& f)
{
    try {
        f();
    } catch (const MementoResult& r) {
        return r;
    }
    ADD_FAILURE() << "no MementoResult thrown";
    return {};
}

template <class F>
std::string SeriousErrorMessage(F&& f)
{
    try {
        f();
    } catch (const SeriousError& e) {
        return e.what();
    }
    return "no SeriousError thrown";
}

// One row of a round-trip table: an element of the current format with every value and child
// present, in write order.
struct RoundTripCase {
    const char* name;
    const char* xml;
};

// Reading the element and writing it again gives the same tree, and so does a second pass.
inline void ExpectRoundTrip(const RoundTripCase& c)
{
    const auto element = ParseXml(c.xml);
    const std::shared_ptr<Memento> first = vngGraph::MementoFactory::Create(*element);
    ASSERT_TRUE(first);
    const auto written = first->ToXmlElement();
    EXPECT_EQ(Dump(*written), Dump(*element));
    const std::shared_ptr<Memento> second = vngGraph::MementoFactory::Create(*written);
    EXPECT_EQ(Written(*second), Dump(*element));
}

inline std::string RoundTripName(const testing::TestParamInfo<RoundTripCase>& info)
{
    return info.param.name;
}

} // namespace mementoFixture

/*
 * Checks how the channel memento maps to XML, using the mementoText helpers. The factory gives a
 * GChMemento for both the older "GlyCh" name and the current "GCh" name. XML that is written reads
 * back unchanged, and the two axis fields land in axis_x and axis_y. An old-layout document loads
 * and is written back in the current layout. A refused element name or version reports a code, a
 * zero detail and the element's path.
 */
#include "core/base/XmlElement.h"
#include "core/graph/edit/GChMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "tests/core/graph/MementoTextFixture.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace mementoText;
using vngGraph::GChMemento;

TEST(GChMemento, RegistryAnswersEveryName)
{
    for (const char* name : {"GlyCh", "GCh"}) {
        SCOPED_TRACE(name);
        const auto m = vngGraph::MementoFactory::CreateEmpty(QString::fromLatin1(name));
        ASSERT_TRUE(m);
        const Memento& memento = *m;
        // typeid on a reference to a polymorphic object gives its dynamic type, so this requires
        // exactly GChMemento and rejects any subclass.
        EXPECT_EQ(typeid(memento), typeid(GChMemento));
    }
}

TEST(GChMemento, RoundTrips)
{
    // The cases are a full element, a negative axis id on its own, and an empty element; each must
    // be written back exactly as it was read.
    const char* const cases[] = {
        "<GCh><GlyphInt><Glyph>0x00000003</Glyph></GlyphInt><axis_x>10</axis_x>"
        "<axis_y>31</axis_y><GdiDrawLineGraphGDIP><color>0x000000FF</color><width>2</width>"
        "</GdiDrawLineGraphGDIP></GCh>",
        "<GCh><axis_y>-1</axis_y></GCh>",
        "<GCh/>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        ExpectRoundTrip(QString::fromLatin1(xml));
    }
}

TEST(GChMemento, FieldsMapToTheirElements)
{
    GChMemento m;
    m.axisX = 10;
    m.axisY = 20;
    EXPECT_EQ(Dump(*m.ToXmlElement()), "<GCh><axis_x>10</axis_x><axis_y>20</axis_y></GCh>");
}

TEST(GChMemento, OldLayoutLoads)
{
    const auto m = std::dynamic_pointer_cast<GChMemento>(Read(QStringLiteral(
        "<GlyCh><GlyGlyphInt><GlyGlyph>0x00000001</GlyGlyph></GlyGlyphInt>"
        "<axis_x>10</axis_x><axis_y>20</axis_y>"
        "<GdiDrawLineGraphGDIP><width>3</width></GdiDrawLineGraphGDIP></GlyCh>")));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->axisX, 10);
    EXPECT_EQ(m->axisY, 20);
    ASSERT_TRUE(m->glyph);
    ASSERT_TRUE(m->drawer);
    // The GlyCh root and the Gly-prefixed glyph elements come back as GCh, GlyphInt and Glyph,
    // while the values read from them stay the same.
    EXPECT_EQ(Dump(*m->ToXmlElement()),
              Dumped("<GCh><GlyphInt><Glyph>0x00000001</Glyph></GlyphInt><axis_x>10</axis_x>"
                     "<axis_y>20</axis_y><GdiDrawLineGraphGDIP><width>3</width>"
                     "</GdiDrawLineGraphGDIP></GCh>"));
}

TEST(GChMemento, UnknownNamesAndBadVersionsAreRefused)
{
    // The expected codes are 2 for an unknown name, 3 for version '1' under either name and 5 for
    // an empty version. In every case the detail is 0 and the path is "doc/" plus the element's
    // name.
    const struct {
        const char* xml;
        int code;
    } cases[] = {
        {"<doc><Ch/></doc>", 2},
        {"<doc><GCh version='1'/></doc>", 3},
        {"<doc><GlyCh version='1'/></doc>", 3},
        {"<doc><GlyCh version=''/></doc>", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto doc = Parse(QString::fromLatin1(c.xml));
        GChMemento m;
        const MementoResult r = CatchMementoResult([&] { m.FromXmlElement(*doc->children[0]); });
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.detail, 0);
        EXPECT_EQ(r.path, QStringLiteral("doc/") + doc->children[0]->name);
    }
}

} // namespace

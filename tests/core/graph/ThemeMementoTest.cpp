/*
 * Tests the memento kinds behind theme defaults. MementoFactory maps element names to memento
 * types, and each ThemeBaseMemento kind reads one listed object element into its content. Saving
 * writes none of that content. ThemeAxisYMemento upgrades its unversioned form by turning an old
 * GlyAxis child into a versioned Axis. Refused input reports a code and the slash-joined element
 * path, and GraphFrameMemento round-trips and loads its older element names. Text goes in and out
 * through the fixture's Read, Parse, Dump and Upgraded helpers.
 */
#include "core/base/XmlElement.h"
#include "core/graph/edit/AxisMemento.h"
#include "core/graph/edit/GraphFrameMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "core/graph/edit/ShapeTextBoxMemento.h"
#include "core/graph/edit/ThemeAxisYMemento.h"
#include "core/graph/edit/ThemeBaseMemento.h"
#include "tests/core/graph/MementoTextFixture.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace mementoText;
using vngGraph::GraphFrameMemento;
using vngGraph::ThemeAxisYMemento;
using vngGraph::ThemeBaseMemento;

// The label drawer without which an old axis element cannot be converted.
const char* const kLabelDrawer =
    "<GdiDrawStr><text_color>0</text_color><font_name>Arial</font_name><font_size>9</font_size>"
    "</GdiDrawStr>";

// Gives the dynamic type of the empty memento the factory makes for a name, or typeid(void) when
// it makes none, so an unknown name matches no memento type. The pointer is dereferenced into a
// reference first because typeid of a reference to a polymorphic object gives its dynamic type.
const std::type_info& KindOf(const char* name)
{
    const std::shared_ptr<Memento> m = vngGraph::MementoFactory::CreateEmpty(QString::fromLatin1(name));
    if (!m)
        return typeid(void);
    const Memento& memento = *m;
    return typeid(memento);
}

// Three element names, graph_frame, GlyGraphFrame and GraphFrame, all give GraphFrameMemento, so
// files in any of these forms load as the same kind.
TEST(ThemeMemento, RegistryAnswersEveryName)
{
    const struct {
        const char* name;
        const std::type_info& kind;
    } cases[] = {
        {"default_graph_back", typeid(vngGraph::ThemeGraphBackMemento)},
        {"default_graph_frame", typeid(vngGraph::ThemeGraphFrameMemento)},
        {"default_graph_legend", typeid(vngGraph::ThemeGraphLegendMemento)},
        {"default_axis_x", typeid(vngGraph::ThemeAxisXMemento)},
        {"default_axis_y", typeid(ThemeAxisYMemento)},
        {"default_shape_rect", typeid(vngGraph::ThemeShapeRectMemento)},
        {"default_shape_line", typeid(vngGraph::ThemeShapeLineMemento)},
        {"default_shape_arrow", typeid(vngGraph::ThemeShapeArrowMemento)},
        {"default_shape_textbox", typeid(vngGraph::ThemeShapeTextBoxMemento)},
        {"default_shape_ballon", typeid(vngGraph::ThemeShapeBallonMemento)},
        {"graph_frame", typeid(GraphFrameMemento)},
        {"GlyGraphFrame", typeid(GraphFrameMemento)},
        {"GraphFrame", typeid(GraphFrameMemento)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KindOf(c.name), c.kind);
    }
}

// Each theme kind names the object elements it accepts. For example, default_shape_rect takes both
// ShapeTextBox and ShpRect into a ShapeTextBox kind, and an empty theme element gives no content.
TEST(ThemeMemento, EachChildReadsItsObjectElement)
{
    const QString axis = QStringLiteral("<GlyAxis>%1</GlyAxis>").arg(kLabelDrawer);
    const struct {
        const char* theme;
        QString object;
        const char* contentKind; // element name of the content's kind; null: no content
    } cases[] = {
        {"default_graph_back", QStringLiteral("<GlyGraphBack/>"), "GraphBack"},
        {"default_graph_frame", QStringLiteral("<GlyGraphFrame/>"), "GraphFrame"},
        {"default_graph_legend", QStringLiteral("<GlyGraphLegend/>"), "GraphLegend"},
        {"default_axis_x", axis, "Axis"},
        {"default_axis_y", QStringLiteral("<Axis version='1'/>"), "Axis"},
        {"default_shape_rect", QStringLiteral("<ShapeTextBox/>"), "ShapeTextBox"},
        {"default_shape_rect", QStringLiteral("<ShpRect/>"), "ShapeTextBox"},
        {"default_shape_line", QStringLiteral("<ShpLine/>"), "ShapeLine"},
        {"default_shape_arrow", QStringLiteral("<ShpLine/>"), "ShapeLine"},
        {"default_shape_textbox", QStringLiteral("<ShpTextBox/>"), "ShapeTextBox"},
        {"default_shape_ballon", QStringLiteral("<ShpBallon/>"), "ShapeBallon"},
        // Only the listed element is read, even when another holds the same kind.
        {"default_graph_back", QStringLiteral("<GraphBack version='2'/>"), nullptr},
        {"default_shape_arrow", QStringLiteral("<ShapeLine/>"), nullptr},
        {"default_shape_line", QString(), nullptr},
        {"default_shape_rect", QString(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.theme << " " << c.object.toStdString());
        // Only default_axis_y carries version 1, because its unversioned form goes through the
        // upgrade tested below, while version 1 reads the Axis element directly.
        const QString version = QString::fromLatin1(c.theme) == u"default_axis_y"
                                    ? QStringLiteral(" version='1'")
                                    : QString();
        const auto theme = std::dynamic_pointer_cast<ThemeBaseMemento>(
            Read(QStringLiteral("<%1%2>%3</%1>").arg(c.theme, version, c.object)));
        ASSERT_TRUE(theme);
        const std::shared_ptr<Memento> content = theme->GetContent();
        if (c.contentKind) {
            ASSERT_TRUE(content);
            const Memento& object = *content;
            // The expected kind comes from the factory through KindOf, so an element name such as
            // Axis is checked against whatever type the registry gives it.
            EXPECT_EQ(typeid(object), KindOf(c.contentKind));
        } else {
            EXPECT_FALSE(content);
        }
    }
}

// With both elements present, the ShapeTextBox one is read: enableBack 0 can only come from it, as
// ShpRect is empty.
TEST(ThemeMemento, RectanglePrefersTheCurrentTextBoxElement)
{
    const auto theme = std::dynamic_pointer_cast<ThemeBaseMemento>(
        Read(QStringLiteral("<default_shape_rect><ShpRect/>"
                            "<ShapeTextBox><enable_back>0</enable_back></ShapeTextBox>"
                            "</default_shape_rect>")));
    ASSERT_TRUE(theme);
    const auto box = std::dynamic_pointer_cast<vngGraph::ShapeTextBoxMemento>(theme->GetContent());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->enableBack, 0);
}

// The content is read, as the non-null check shows, yet the written element holds only the theme
// name and, for the Y axis, its version attribute.
TEST(ThemeMemento, SavingWritesNoContent)
{
    const struct {
        const char* xml;
        const char* written;
    } cases[] = {
        {"<default_graph_back><GlyGraphBack/></default_graph_back>",
         "<default_graph_back></default_graph_back>"},
        {"<default_shape_line><ShpLine/></default_shape_line>",
         "<default_shape_line></default_shape_line>"},
        {"<default_axis_y version='1'><Axis version='1'/></default_axis_y>",
         "<default_axis_y version=\"1\"></default_axis_y>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto theme =
            std::dynamic_pointer_cast<ThemeBaseMemento>(Read(QString::fromLatin1(c.xml)));
        ASSERT_TRUE(theme);
        EXPECT_TRUE(theme->GetContent());
        EXPECT_EQ(Dump(*theme->ToXmlElement()), c.written);
    }
}

// Upgrading the unversioned form sets version 1 and puts a versioned Axis where GlyAxis stood.
// Other children keep their order, so other stays first and Axis is second.
TEST(ThemeAxisYMemento, FirstFormatReplacesTheOldAxisElement)
{
    const auto element = Parse(QStringLiteral(
        "<default_axis_y><other/><GlyAxis><auto_range>1</auto_range>%1</GlyAxis></default_axis_y>")
        .arg(kLabelDrawer));
    ThemeAxisYMemento kind;
    kind.Upgrade(*element, QString());
    EXPECT_EQ(element->attributes.at(QStringLiteral("version")), QStringLiteral("1"));
    ASSERT_EQ(element->children.size(), 2u);
    EXPECT_EQ(element->children[0]->name, QStringLiteral("other"));
    EXPECT_EQ(element->children[1]->name, QStringLiteral("Axis"));
    EXPECT_EQ(element->children[1]->attributes.at(QStringLiteral("version")), QStringLiteral("1"));

    // Reading the same unversioned text runs that upgrade, so the content is an AxisMemento.
    const auto theme = std::dynamic_pointer_cast<ThemeAxisYMemento>(Read(QStringLiteral(
        "<default_axis_y><GlyAxis><auto_range>1</auto_range>%1</GlyAxis></default_axis_y>")
        .arg(kLabelDrawer)));
    ASSERT_TRUE(theme);
    EXPECT_TRUE(std::dynamic_pointer_cast<vngGraph::AxisMemento>(theme->GetContent()));
}

TEST(ThemeAxisYMemento, UpgradeActsOnlyOnTheFirstFormat)
{
    // Version 1 reads "Axis" only: an old axis element there is ignored.
    const auto current = std::dynamic_pointer_cast<ThemeAxisYMemento>(Read(QStringLiteral(
        "<default_axis_y version='1'><GlyAxis>%1</GlyAxis></default_axis_y>").arg(kLabelDrawer)));
    ASSERT_TRUE(current);
    EXPECT_FALSE(current->GetContent());

    // Upgrade leaves a version 1 element untouched, its old GlyAxis child included.
    ThemeAxisYMemento kind;
    EXPECT_EQ(
        Upgraded(kind, QStringLiteral("<default_axis_y version='1'><GlyAxis/></default_axis_y>")),
        "<default_axis_y version=\"1\"><GlyAxis></GlyAxis></default_axis_y>");
    // Without an old axis the element still reaches version 1, with the look of a new axis.
    const auto element = Parse(QStringLiteral("<default_axis_y/>"));
    kind.Upgrade(*element, QString());
    EXPECT_EQ(element->attributes.at(QStringLiteral("version")), QStringLiteral("1"));
    ASSERT_EQ(element->children.size(), 1u);
    EXPECT_EQ(element->children[0]->name, QStringLiteral("Axis"));
}

// In these cases an element of another name gives code 2, a version above the kind's gives 3, and
// a version that is not a number gives 5. The path joins element names from the document root down
// to the refused element, a nested object element included.
TEST(ThemeMemento, UnknownNamesAndBadVersionsAreRefused)
{
    const struct {
        const char* kind;
        const char* xml;
        int code;
        const char* path;
    } cases[] = {
        {"default_axis_y", "<doc><default_axis_y version='2'/></doc>", 3, "doc/default_axis_y"},
        {"default_axis_x", "<doc><default_axis_y/></doc>", 2, "doc/default_axis_y"},
        {"default_shape_line", "<doc><default_shape_line version='1x'/></doc>", 5,
         "doc/default_shape_line"},
        {"default_shape_line",
         "<doc><default_shape_line><ShpLine version='5'/></default_shape_line></doc>", 3,
         "doc/default_shape_line/ShpLine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto doc = Parse(QString::fromLatin1(c.xml));
        const auto m = vngGraph::MementoFactory::CreateEmpty(QString::fromLatin1(c.kind));
        ASSERT_TRUE(m);
        // Only the first child of doc is read, so doc appears at the head of the path without
        // being checked itself.
        const MementoResult r = CatchMementoResult([&] { m->FromXmlElement(*doc->children[0]); });
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.detail, 0);
        EXPECT_EQ(r.path, QString::fromLatin1(c.path));
    }
}

// Each text, read and written back, must give the same text. A memento that was never read writes
// just the version attribute.
TEST(GraphFrameMemento, RoundTrips)
{
    const char* const cases[] = {
        ("<GraphFrame version='1'><GlyphInt><Glyph>0x00000001</Glyph></GlyphInt>"
         "<GdiDrawRect><frame_color>0x00000000</frame_color><frame_width>1</frame_width>"
         "</GdiDrawRect></GraphFrame>"),
        ("<GraphFrame version='1'><GdiDrawRect><frame_width>2</frame_width></GdiDrawRect>"
         "</GraphFrame>"),
        "<GraphFrame version='1'/>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        ExpectRoundTrip(QString::fromLatin1(xml));
    }

    GraphFrameMemento m;
    EXPECT_EQ(Dump(*m.ToXmlElement()), "<GraphFrame version=\"1\"></GraphFrame>");
}

// All three names, with the old GlyGlyphInt and GlyGlyph children, are written back as GraphFrame
// version 1 under the current child names.
TEST(GraphFrameMemento, OlderFormatsLoad)
{
    for (const char* element : {"graph_frame", "GlyGraphFrame", "GraphFrame"}) {
        SCOPED_TRACE(element);
        const auto m = Read(QStringLiteral("<%1><GlyGlyphInt><GlyGlyph>0x00000001</GlyGlyph>"
                                           "</GlyGlyphInt><GdiDrawRect/></%1>")
                                .arg(element));
        ASSERT_TRUE(m);
        const Memento& memento = *m;
        EXPECT_EQ(typeid(memento), typeid(GraphFrameMemento));
        EXPECT_EQ(Dump(*m->ToXmlElement()),
                  "<GraphFrame version=\"1\"><GlyphInt><Glyph>0x00000001</Glyph></GlyphInt>"
                  "<GdiDrawRect></GdiDrawRect></GraphFrame>");
    }

    GraphFrameMemento m;
    const auto back = Parse(QStringLiteral("<GraphBack version='2'/>"));
    // A GraphBack element is refused like any wrong name, with code 2, and a newer GraphFrame
    // version like any newer version, with code 3.
    EXPECT_EQ(CatchMementoResult([&] { m.FromXmlElement(*back); }).code, 2);
    const auto newer = Parse(QStringLiteral("<GraphFrame version='2'/>"));
    EXPECT_EQ(CatchMementoResult([&] { m.FromXmlElement(*newer); }).code, 3);
}

} // namespace

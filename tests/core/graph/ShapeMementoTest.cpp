/*
 * Checks the shape mementos: which class each element name creates, which element carries each
 * field, and how elements in the older layout are upgraded on reading. MementoFactory::CreateEmpty
 * maps an old name such as ShpLine and a new name such as ShapeLine to the same class, and reading
 * either layout fills the same fields. In the expected results, old parts are renamed and drawers
 * are wrapped in their new container elements. Y coordinates are negated when the shape's Y axis
 * value reads as a nonzero number. Read, Upgraded, Dump, Dumped, Parse, ExpectRoundTrip and
 * CatchMementoResult come from the mementoText fixture.
 */
#include "core/base/XmlElement.h"
#include "core/graph/edit/MementoFactory.h"
#include "core/graph/edit/ShapeBallonMemento.h"
#include "core/graph/edit/ShapeBaseMemento.h"
#include "core/graph/edit/ShapeLineMemento.h"
#include "core/graph/edit/ShapeTextBoxMemento.h"
#include "tests/core/graph/MementoTextFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <typeinfo>

namespace {

using namespace mementoText;
using vngGraph::ShapeBallonMemento;
using vngGraph::ShapeBaseMemento;
using vngGraph::ShapeLineMemento;
using vngGraph::ShapeTextBoxMemento;

// Every old and new element name must give an empty memento of exactly the listed class. Because
// the test compares type_info rather than using a cast, a subclass of the expected class would
// also fail.
TEST(ShapeMemento, RegistryAnswersEveryName)
{
    const struct {
        const char* name;
        // A reference is enough here, since the type_info objects returned by typeid live until
        // the program ends.
        const std::type_info& kind;
    } cases[] = {
        {"GlyShape", typeid(ShapeBaseMemento)},     {"ShapeBase", typeid(ShapeBaseMemento)},
        {"ShpLine", typeid(ShapeLineMemento)},      {"ShapeLine", typeid(ShapeLineMemento)},
        {"ShpRect", typeid(ShapeTextBoxMemento)},   {"ShpTextBox", typeid(ShapeTextBoxMemento)},
        {"ShapeTextBox", typeid(ShapeTextBoxMemento)}, {"ShpBallon", typeid(ShapeBallonMemento)},
        {"ShapeBallon", typeid(ShapeBallonMemento)},
    };
    for (const auto& c : cases) {
        // Labels any failure with the name being tried, so one loop can cover all nine names.
        SCOPED_TRACE(c.name);
        const auto m = vngGraph::MementoFactory::CreateEmpty(QString::fromLatin1(c.name));
        // ASSERT_TRUE returns from the test on a null result, so the dereference below never runs
        // on a name the factory does not know.
        ASSERT_TRUE(m);
        // typeid applied to a glvalue of polymorphic type yields the dynamic type, so binding a
        // reference checks the created class rather than the smart pointer's type.
        const Memento& memento = *m;
        EXPECT_EQ(typeid(memento), c.kind);
    }
}

// Each text below is already in the new layout and is passed to the fixture's ExpectRoundTrip.
TEST(ShapeMemento, RoundTrips)
{
    // The cases cover a base with a hex glyph and braced coordinates, a line whose drawer wraps a
    // GdiDrawLine, and a text box whose drawer carries version='1'. They also cover a balloon
    // holding all three parts and a bare <ShapeBallon/> with no children.
    const char* const cases[] = {
        "<ShapeBase><Glyph>0x00000009</Glyph><origin_x>{1.5}</origin_x><origin_y>{-20}</origin_y>"
        "<AssociationAxisX>10</AssociationAxisX><AssociationAxisY>21</AssociationAxisY>"
        "</ShapeBase>",
        "<ShapeLine><ShapeBase><origin_x>{0}</origin_x></ShapeBase>"
        "<ShapeLineDrawer><GdiDrawLine><lopn_color>0x000000FF</lopn_color></GdiDrawLine>"
        "</ShapeLineDrawer><end_point_x>{5}</end_point_x><end_point_y>{-2.5}</end_point_y>"
        "</ShapeLine>",
        "<ShapeTextBox><ShapeBase><AssociationAxisY>20</AssociationAxisY></ShapeBase>"
        "<ShapeTextBoxDrawer version='1'><GdiDrawRect><frame_width>1</frame_width></GdiDrawRect>"
        "</ShapeTextBoxDrawer><left>{1}</left><top>{2}</top><right>{3}</right>"
        "<bottom>{4}</bottom><enable_text>1</enable_text><enable_back>0</enable_back>"
        "<auto_fit_size>1</auto_fit_size><size_lock>0</size_lock></ShapeTextBox>",
        "<ShapeBallon><ShapeBase><origin_x>{1}</origin_x></ShapeBase>"
        "<ShapeLine><end_point_x>{2}</end_point_x></ShapeLine>"
        "<ShapeTextBox><enable_text>1</enable_text></ShapeTextBox>"
        "<Alignment>0x22</Alignment></ShapeBallon>",
        "<ShapeBallon/>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        // fromLatin1 is enough because every case text is plain ASCII.
        ExpectRoundTrip(QString::fromLatin1(xml));
    }
}

// Each field gets its own value, so the expected XML shows which element writes it. Coordinates
// appear in braces, while the axis values and switches appear as plain integers.
TEST(ShapeMemento, FieldsMapToTheirElements)
{
    ShapeBaseMemento base;
    base.originX = 1;
    base.originY = 2;
    // associatedCh is set, yet the expected XML has no element for it.
    base.associatedCh = 5;
    base.associationAxisX = 10;
    base.associationAxisY = 20;
    EXPECT_EQ(Dump(*base.ToXmlElement()),
              Dumped("<ShapeBase><origin_x>{1}</origin_x><origin_y>{2}</origin_y>"
                     "<AssociationAxisX>10</AssociationAxisX>"
                     "<AssociationAxisY>20</AssociationAxisY></ShapeBase>"));

    ShapeLineMemento line;
    line.endPointX = 3;
    line.endPointY = 4;
    EXPECT_EQ(Dump(*line.ToXmlElement()),
              Dumped("<ShapeLine><end_point_x>{3}</end_point_x><end_point_y>{4}</end_point_y>"
                     "</ShapeLine>"));

    ShapeTextBoxMemento box;
    box.left = 1;
    box.top = 2;
    box.right = 3;
    box.bottom = 4;
    // The switches take 5 to 8 rather than 0 or 1, and the expected output writes those integers
    // back unchanged.
    box.enableText = 5;
    box.enableBack = 6;
    box.autoFitSize = 7;
    box.sizeLock = 8;
    EXPECT_EQ(Dump(*box.ToXmlElement()),
              Dumped("<ShapeTextBox><left>{1}</left><top>{2}</top><right>{3}</right>"
                     "<bottom>{4}</bottom><enable_text>5</enable_text><enable_back>6</enable_back>"
                     "<auto_fit_size>7</auto_fit_size><size_lock>8</size_lock></ShapeTextBox>"));

    ShapeBallonMemento ballon;
    // The alignment is written in hex form, so 0x41 comes out as 0x41.
    ballon.alignment = 0x41;
    EXPECT_EQ(Dump(*ballon.ToXmlElement()),
              "<ShapeBallon><Alignment>0x41</Alignment></ShapeBallon>");
}

// An old ass_ch element is read into associatedCh (3 here), but writing the memento back leaves
// only AssociationAxisX.
TEST(ShapeBaseMemento, AssociatedChannelIsReadButNeverWritten)
{
    // dynamic_pointer_cast yields null if Read creates any other class, and the ASSERT below then
    // stops the test.
    const auto m = std::dynamic_pointer_cast<ShapeBaseMemento>(Read(QStringLiteral(
        "<ShapeBase><ass_ch>3</ass_ch><AssociationAxisX>10</AssociationAxisX></ShapeBase>")));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->associatedCh, 3);
    EXPECT_EQ(Dump(*m->ToXmlElement()),
              "<ShapeBase><AssociationAxisX>10</AssociationAxisX></ShapeBase>");
}

// The old name GlyShape must be accepted both without a version attribute and with version='1'.
TEST(ShapeBaseMemento, OldNamesKeepTheirContent)
{
    for (const char* xml : {"<GlyShape><origin_x>{7}</origin_x></GlyShape>",
                            "<GlyShape version='1'><origin_x>{7}</origin_x></GlyShape>"}) {
        SCOPED_TRACE(xml);
        const auto m = std::dynamic_pointer_cast<ShapeBaseMemento>(Read(QString::fromLatin1(xml)));
        ASSERT_TRUE(m);
        // The braced text {7} is read as the double 7.0.
        EXPECT_EQ(m->originX, 7.0);
    }
}

// The upgrade renames GlyShape to ShapeBase, keeps end_point_x, and wraps the bare GdiDrawLine in
// a ShapeLineDrawer at the place it stood. Because AssociationAxisY is 21, it also turns
// end_point_y {12.5} into {-12.5}.
TEST(ShapeLineMemento, OldLayoutWrapsTheLineDrawerAndFlipsAYAxisEndPoint)
{
    const char* const old =
        "<ShpLine><GlyShape><AssociationAxisY>21</AssociationAxisY></GlyShape>"
        "<end_point_x>{3}</end_point_x>"
        "<GdiDrawLine version='0'><lopn_color>0x000000FF</lopn_color></GdiDrawLine>"
        "<end_point_y>{12.5}</end_point_y></ShpLine>";
    ShapeLineMemento kind;
    // The expected text keeps the old order of children, so the ShapeLineDrawer sits between the
    // two end point elements.
    EXPECT_EQ(Upgraded(kind, QString::fromLatin1(old)),
              Dumped("<ShapeLine><ShapeBase><AssociationAxisY>21</AssociationAxisY></ShapeBase>"
                     "<end_point_x>{3}</end_point_x>"
                     "<ShapeLineDrawer><GdiDrawLine version='0'><lopn_color>0x000000FF"
                     "</lopn_color></GdiDrawLine></ShapeLineDrawer>"
                     "<end_point_y>{-12.5}</end_point_y></ShapeLine>"));

    // Reading the same old text must give a complete line memento, not only an upgraded element.
    const auto m = std::dynamic_pointer_cast<ShapeLineMemento>(Read(QString::fromLatin1(old)));
    ASSERT_TRUE(m);
    EXPECT_TRUE(std::dynamic_pointer_cast<ShapeBaseMemento>(m->shapeBase));
    ASSERT_TRUE(m->drawer);
    // The drawer's own output no longer carries the version='0' attribute that the old GdiDrawLine
    // had.
    EXPECT_EQ(Dump(*m->drawer->ToXmlElement()),
              "<ShapeLineDrawer><GdiDrawLine><lopn_color>0x000000FF</lopn_color></GdiDrawLine>"
              "</ShapeLineDrawer>");
    EXPECT_EQ(m->endPointX, 3.0);
    EXPECT_EQ(m->endPointY, -12.5);
}

// 21 and 0x15 are the same number in decimal and hex, and both negate 12.5. An axis of 0, the
// non-number y, an empty GlyShape or no GlyShape at all keep it positive.
TEST(ShapeLineMemento, EndPointIsFlippedOnlyForAShapeTiedToAYAxis)
{
    const struct {
        const char* base;
        double endPointY;
    } cases[] = {
        {"<GlyShape><AssociationAxisY>21</AssociationAxisY></GlyShape>", -12.5},
        {"<GlyShape><AssociationAxisY>0x15</AssociationAxisY></GlyShape>", -12.5},
        {"<GlyShape><AssociationAxisY>0</AssociationAxisY></GlyShape>", 12.5},
        {"<GlyShape><AssociationAxisY>y</AssociationAxisY></GlyShape>", 12.5},
        {"<GlyShape/>", 12.5},
        {"", 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        const auto m = std::dynamic_pointer_cast<ShapeLineMemento>(Read(
            QStringLiteral("<ShpLine>%1<end_point_y>{12.5}</end_point_y></ShpLine>").arg(c.base)));
        ASSERT_TRUE(m);
        // None of these inputs has a GdiDrawLine, so no drawer is created.
        EXPECT_EQ(m->endPointY, c.endPointY);
        EXPECT_FALSE(m->drawer);
    }
    // Without an end point y nothing is added.
    ShapeLineMemento kind;
    // The rename of GlyShape to ShapeBase still happens when there is no Y coordinate to negate.
    EXPECT_EQ(Upgraded(kind, QStringLiteral("<ShpLine><GlyShape><AssociationAxisY>21"
                                            "</AssociationAxisY></GlyShape></ShpLine>")),
              "<ShapeLine><ShapeBase><AssociationAxisY>21</AssociationAxisY></ShapeBase>"
              "</ShapeLine>");
}

// An old rectangle, tied to a Y axis or not, through both steps.
TEST(ShapeTextBoxMemento, OldRectangleBecomesATextBox)
{
    // %1 is filled in by QString::arg with the Y axis value of each case.
    const QString old = QStringLiteral(
        "<ShpRect><GlyShape><Glyph>0x00000001</Glyph><AssociationAxisY>%1</AssociationAxisY>"
        "</GlyShape><GdiDrawRect><frame_width>2</frame_width></GdiDrawRect>"
        "<area_left>{1}</area_left><area_top>{10}</area_top><area_right>{5}</area_right>"
        "<area_bottom>{2}</area_bottom></ShpRect>");
    ShapeTextBoxMemento kind;
    // With the Y axis at 20, area_top {10} and area_bottom {2} become top {-10} and bottom {-2}.
    // The upgrade adds size_lock 0, enable_text 0 and enable_back 1, and puts an empty <text/>
    // into the new drawer.
    EXPECT_EQ(Upgraded(kind, old.arg(20)),
              Dumped("<ShapeTextBox><size_lock>0</size_lock>"
                     "<ShapeBase><Glyph>0x00000001</Glyph><AssociationAxisY>20</AssociationAxisY>"
                     "</ShapeBase><enable_text>0</enable_text>"
                     "<ShapeTextBoxDrawer><GdiDrawRect><frame_width>2</frame_width></GdiDrawRect>"
                     "<text/></ShapeTextBoxDrawer>"
                     "<left>{1}</left><top>{-10}</top><right>{5}</right><bottom>{-2}</bottom>"
                     "<enable_back>1</enable_back></ShapeTextBox>"));

    const struct {
        int axisY;
        double top, bottom;
    } cases[] = {{20, -10, -2}, {0, 10, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axisY);
        const auto m = std::dynamic_pointer_cast<ShapeTextBoxMemento>(Read(old.arg(c.axisY)));
        ASSERT_TRUE(m);
        EXPECT_TRUE(std::dynamic_pointer_cast<ShapeBaseMemento>(m->shapeBase));
        EXPECT_TRUE(m->drawer);
        EXPECT_EQ(m->left, 1.0);
        EXPECT_EQ(m->top, c.top);
        EXPECT_EQ(m->right, 5.0);
        EXPECT_EQ(m->bottom, c.bottom);
        EXPECT_EQ(m->enableText, 0);
        EXPECT_EQ(m->sizeLock, 0);
        EXPECT_EQ(m->enableBack, 1);
        // An old rectangle has no auto_fit element, so autoFitSize stays an empty optional instead
        // of becoming 0.
        EXPECT_FALSE(m->autoFitSize.has_value());
    }
}

// The children of the inner ShpRect are lifted into the text box, with area_left becoming left,
// and <extra/> is dropped. The text settings move into ShapeTextBoxDrawer in a fixed order; for
// example, text_origin_y comes before text_origin_x in the input but after it in the output.
// Non-empty text gives enable_text 1 and size_lock 1.
TEST(ShapeTextBoxMemento, OldTextBoxMovesItsTextSettingsIntoTheDrawer)
{
    ShapeTextBoxMemento kind;
    EXPECT_EQ(Upgraded(kind, QStringLiteral(
                  "<ShpTextBox><ShpRect><GlyShape/><GdiDrawRect/><area_left>{1}</area_left>"
                  "<extra/></ShpRect><text>abc</text><GdiDrawStr/><text_origin_y>4</text_origin_y>"
                  "<alignment>0x11</alignment><text_origin_x>3</text_origin_x>"
                  "<auto_fit>1</auto_fit></ShpTextBox>")),
              Dumped("<ShapeTextBox><ShapeBase/><enable_text>1</enable_text>"
                     "<auto_fit_size>1</auto_fit_size><size_lock>1</size_lock>"
                     "<ShapeTextBoxDrawer><GdiDrawRect/><GdiDrawStr/><auto_fit>1</auto_fit>"
                     "<alignment>0x11</alignment><text_origin_x>3</text_origin_x>"
                     "<text_origin_y>4</text_origin_y><text>abc</text></ShapeTextBoxDrawer>"
                     "<left>{1}</left><enable_back>1</enable_back></ShapeTextBox>"));
}

// Each row reads one old text box body. Non-empty text turns enableText on, and sizeLock on unless
// size_lock 0 is given. Any text setting, even an empty <text/> or only an alignment, creates a
// drawer, while an empty body or a lone ShpRect does not.
TEST(ShapeTextBoxMemento, OldTextBoxSwitches)
{
    const struct {
        const char* content;
        int enableText;
        std::optional<int> autoFitSize;
        int sizeLock;
        bool drawer;
    } cases[] = {
        {"<text>abc</text>", 1, std::nullopt, 1, true},
        {"<text>abc</text><auto_fit>0</auto_fit>", 1, 0, 1, true},
        {"<auto_fit>1</auto_fit>", 0, 1, 0, true},
        {"<auto_fit>00</auto_fit>", 0, 1, 0, true},
        {"<text>abc</text><size_lock>0</size_lock>", 1, std::nullopt, 0, true},
        {"<text/>", 0, std::nullopt, 0, true},
        {"<alignment>0x12</alignment>", 0, std::nullopt, 0, true},
        {"", 0, std::nullopt, 0, false},
        {"<ShpRect><area_top>{1}</area_top></ShpRect>", 0, std::nullopt, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const auto m = std::dynamic_pointer_cast<ShapeTextBoxMemento>(
            Read(QStringLiteral("<ShpTextBox>%1</ShpTextBox>").arg(c.content)));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->enableText, c.enableText);
        EXPECT_EQ(std::optional<int>(m->autoFitSize), c.autoFitSize);
        EXPECT_EQ(m->sizeLock, c.sizeLock);
        // enableBack is 1 in every row, whatever the content.
        EXPECT_EQ(m->enableBack, 1);
        EXPECT_EQ(m->drawer != nullptr, c.drawer);
        // No row contains a GlyShape, so shapeBase stays null even when a ShpRect is present.
        EXPECT_FALSE(m->shapeBase);
    }
}

// The upgrade of each part is chosen by that part's own kind. The nested ShpLine negates its
// end_point_y because its own GlyShape has AssociationAxisY 20, even though the outer GlyShape has
// no Y axis. The ShpTextBox moves its text into a drawer, and Alignment is kept as it was.
TEST(ShapeBallonMemento, OldLayoutUpgradesEveryPartByItsOwnKind)
{
    const char* const old =
        "<ShpBallon><GlyShape><origin_x>{1}</origin_x></GlyShape>"
        "<ShpLine><GlyShape><AssociationAxisY>20</AssociationAxisY></GlyShape>"
        "<end_point_y>{4}</end_point_y></ShpLine>"
        "<ShpTextBox><text>hi</text></ShpTextBox><Alignment>0x12</Alignment></ShpBallon>";
    ShapeBallonMemento kind;
    EXPECT_EQ(Upgraded(kind, QString::fromLatin1(old)),
              Dumped("<ShapeBallon><ShapeBase><origin_x>{1}</origin_x></ShapeBase>"
                     "<ShapeLine><ShapeBase><AssociationAxisY>20</AssociationAxisY></ShapeBase>"
                     "<end_point_y>{-4}</end_point_y></ShapeLine>"
                     "<ShapeTextBox><enable_text>1</enable_text><size_lock>1</size_lock>"
                     "<ShapeTextBoxDrawer><text>hi</text></ShapeTextBoxDrawer>"
                     "<enable_back>1</enable_back></ShapeTextBox>"
                     "<Alignment>0x12</Alignment></ShapeBallon>"));

    const auto m = std::dynamic_pointer_cast<ShapeBallonMemento>(Read(QString::fromLatin1(old)));
    ASSERT_TRUE(m);
    EXPECT_TRUE(std::dynamic_pointer_cast<ShapeBaseMemento>(m->shapeBase));
    const auto line = std::dynamic_pointer_cast<ShapeLineMemento>(m->line);
    ASSERT_TRUE(line);
    // The {4} from the old text becomes -4.0 after the line's own upgrade.
    EXPECT_EQ(line->endPointY, -4.0);
    const auto box = std::dynamic_pointer_cast<ShapeTextBoxMemento>(m->textBox);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->enableText, 1);
    EXPECT_EQ(m->alignment, BYTE(0x12));
}

// Each row feeds one element to a memento of the given kind. The wrong element name for that kind
// gives code 2, an unsupported version gives 3, and the non-numeric version 'x' gives 5.
TEST(ShapeMemento, UnknownNamesAndBadVersionsAreRefused)
{
    const struct {
        const char* kind;
        const char* xml;
        int code;
    } cases[] = {
        {"ShapeLine", "<doc><ShapeBallon/></doc>", 2},
        {"ShapeLine", "<doc><ShapeLine version='1'/></doc>", 3},
        {"ShapeTextBox", "<doc><ShpRect version='1'/></doc>", 3},
        {"ShapeTextBox", "<doc><ShpLine/></doc>", 2},
        {"ShapeBase", "<doc><GlyShape version='2'/></doc>", 3},
        {"ShapeBallon", "<doc><ShpBallon version='x'/></doc>", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // Wrapping each element in <doc> gives it a parent, and the expected path starts with doc/
        // followed by the element's name.
        const auto doc = Parse(QString::fromLatin1(c.xml));
        const auto m = vngGraph::MementoFactory::CreateEmpty(QString::fromLatin1(c.kind));
        ASSERT_TRUE(m);
        // The lambda runs the failing read, and CatchMementoResult hands back the code, detail and
        // path it reported.
        const MementoResult r = CatchMementoResult([&] { m->FromXmlElement(*doc->children[0]); });
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.detail, 0);
        EXPECT_EQ(r.path, QStringLiteral("doc/") + doc->children[0]->name);
    }
}

} // namespace

/*
 * Checks the axis and axis-cursor mementos: which names the factory maps to them, how they write
 * and read XML, how old layouts are upgraded step by step towards the current Axis and AxisCursor
 * formats, and which inputs they refuse. Parse turns text into an XmlElement. Upgrade rewrites
 * that element in place, running every step for an empty target name or stopping at the step that
 * reaches the name given. FromXmlElement or Read then fills the memento's fields, and ToXmlElement
 * writes the current layout back. Dump renders an element as text for comparison, and
 * CatchMementoResult reports the code, detail and path of a refused read.
 */
#include "core/base/XmlElement.h"
#include "core/graph/edit/AxisCursorMemento.h"
#include "core/graph/edit/AxisMemento.h"
#include "core/graph/edit/LabelFormatValueMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "tests/core/graph/MementoTextFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

namespace {

using namespace mementoText;
using vngGraph::AxisCursorMemento;
using vngGraph::AxisMemento;
using vngGraph::LabelFormatValueMemento;

TEST(AxisMemento, RegistryAnswersEveryName)
{
    // Both the oldest and the current element names must yield the same memento type. typeid on
    // the referenced object gives its dynamic type, because the memento classes are polymorphic.
    const struct {
        const char* name;
        const std::type_info& kind;
    } cases[] = {
        {"GlyAxis", typeid(AxisMemento)},
        {"Axis", typeid(AxisMemento)},
        {"GlyAxisCursor", typeid(AxisCursorMemento)},
        {"AxisCursor", typeid(AxisCursorMemento)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // CreateEmpty builds a memento from a name alone, without reading any XML.
        const auto m = vngGraph::MementoFactory::CreateEmpty(QString::fromLatin1(c.name));
        ASSERT_TRUE(m);
        const Memento& memento = *m;
        EXPECT_EQ(typeid(memento), c.kind);
    }
}

TEST(AxisMemento, RoundTrips)
{
    // Cases for ExpectRoundTrip: every part of a value axis, a time axis with an empty
    // label_format wrapper, a cursor with every field and a cursor with none.
    const char* const cases[] = {
        // Every part of a value axis.
        "<Axis version='1'>"
        "<GlyphInt><Glyph>0x00000001</Glyph><origin>3,4</origin></GlyphInt>"
        "<AxisType>0x02</AxisType>"
        "<AxisTitle version='1'><GlyphText version='1'><Text>温度</Text></GlyphText></AxisTitle>"
        "<GdiDrawStr><font_name>Meiryo UI</font_name><font_size>9</font_size></GdiDrawStr>"
        "<ScrollBar version='2'><type>1</type><range_min>{-5}</range_min></ScrollBar>"
        "<AxisCursor version='3'><cursor1>{1.5}</cursor1></AxisCursor>"
        "<label_format><LabelFormatValue><decimal_places>2</decimal_places></LabelFormatValue>"
        "</label_format>"
        "<AxisDrawer><color>0x00FF0000</color><witdh>2</witdh></AxisDrawer>"
        "<scale_band>{10}</scale_band><subscale_band>{2.5}</subscale_band>"
        "<auto_range>0</auto_range>"
        "<AxisUnit><GlyphText version='1'><Text>℃</Text></GlyphText></AxisUnit>"
        "</Axis>",
        // A time axis: its date-time format has no memento, the wrapper stays empty.
        "<Axis version='1'><label_format/><auto_range>1</auto_range></Axis>",
        "<AxisCursor version='3'>"
        "<GlyphInt><area>0,0,10,200</area></GlyphInt><type>1</type>"
        "<range_min>{0}</range_min><range_max>{100}</range_max>"
        "<display_min>{10}</display_min><display_max>{20}</display_max>"
        "<cursor1>{12.25}</cursor1><cursor2>{-3}</cursor2>"
        "</AxisCursor>",
        "<AxisCursor version='3'/>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        // fromUtf8, since the first case holds non-ASCII text that fromLatin1 would garble.
        ExpectRoundTrip(QString::fromUtf8(xml));
    }
}

TEST(AxisMemento, WritesTheLabelFormatWrapperAlways)
{
    AxisMemento m;
    // A default memento writes only its version and the empty label_format wrapper; other fields
    // appear only once set. Dump writes attributes in double quotes.
    EXPECT_EQ(Dump(*m.ToXmlElement()), "<Axis version=\"1\"><label_format></label_format></Axis>");

    auto format = std::make_shared<LabelFormatValueMemento>();
    format->decimalPlaces = 3;
    m.labelFormat = format;
    m.autoRange = 1;
    m.scaleBand = 0.5;
    // Elements follow the writer's fixed order, not the order of assignment: scale_band comes
    // before auto_range although autoRange was set first.
    EXPECT_EQ(Dump(*m.ToXmlElement()),
              Dumped("<Axis version='1'><label_format><LabelFormatValue>"
                     "<decimal_places>3</decimal_places></LabelFormatValue></label_format>"
                     "<scale_band>{0.5}</scale_band><auto_range>1</auto_range></Axis>"));
}

TEST(AxisMemento, LabelFormatComesFromTheWrappersFirstChild)
{
    {
        // Only the wrapper's first child is read: the 3 decimal places come from it, and the
        // second, empty LabelFormatValue is ignored.
        const auto m = std::dynamic_pointer_cast<AxisMemento>(
            Read("<Axis version='1'><label_format><LabelFormatValue><decimal_places>3"
                 "</decimal_places></LabelFormatValue><LabelFormatValue/></label_format></Axis>"));
        ASSERT_TRUE(m);
        const auto format = std::dynamic_pointer_cast<LabelFormatValueMemento>(m->labelFormat);
        ASSERT_TRUE(format);
        EXPECT_EQ(format->decimalPlaces, 3);
    }
    // A missing wrapper and an empty one both leave labelFormat null, which is how the round-trip
    // time axis stores its format.
    for (const char* xml : {"<Axis version='1'/>", "<Axis version='1'><label_format/></Axis>"}) {
        SCOPED_TRACE(xml);
        const auto m = std::dynamic_pointer_cast<AxisMemento>(Read(QString::fromLatin1(xml)));
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->labelFormat);
    }
    // A child for which the factory has no label-format memento is refused with the factory's
    // serious error, unlike an empty wrapper.
    const auto unknown = Parse("<Axis version='1'><label_format><LabelFormatDateTime/>"
                               "</label_format></Axis>");
    AxisMemento m;
    EXPECT_EQ(SeriousErrorMessage([&] { m.FromXmlElement(*unknown); }),
              "serious error:MementoFactory(189)");
}

// The oldest layout, taken through all four steps: the line drawer becomes an axis drawer, the
// scroll bar's range becomes the cursor's range and the cursor's old range its display range.
const char* const kGlyAxis =
    "<GlyAxis>"
    "<GlyGlyphInt><GlyGlyph>0x00000001</GlyGlyph></GlyGlyphInt>"
    "<GlyAxisType>0x01</GlyAxisType>"
    "<ShpTextBox><text>Temperature</text></ShpTextBox>"
    "<GdiDrawStr><text_color>0x0000FF</text_color><font_name>Arial</font_name>"
    "<font_size>9</font_size></GdiDrawStr>"
    "<GdiDrawLine><lopn_style>0</lopn_style><lopn_color>0x00112233</lopn_color></GdiDrawLine>"
    "<GlyScrollBar><scroll_min>{0}</scroll_min><scroll_max>{100}</scroll_max></GlyScrollBar>"
    "<GlyAxisCursor><type>1</type><display_min>{10}</display_min><display_max>{20}</display_max>"
    "<cursor1>{12}</cursor1><cursor2>{18}</cursor2></GlyAxisCursor>"
    "<auto_range>1</auto_range>"
    "<label_format><LabelFormatValue><decimal_places>2</decimal_places></LabelFormatValue>"
    "</label_format>"
    "</GlyAxis>";

// The drawer that step one builds from kGlyAxis's line drawer: fixed scale settings and width,
// with the colour text copied from lopn_color.
const char* const kAxisDrawerFromLine =
    "<GdiDrawAxis><scale_draw_type>2</scale_draw_type><scale_length>5</scale_length>"
    "<subscale_draw_type>0</subscale_draw_type><subscale_length>3</subscale_length>"
    "<color>0x00112233</color><witdh>1</witdh></GdiDrawAxis>";

TEST(AxisMemento, OldestLayoutUpgradesThroughEveryStep)
{
    const auto element = Parse(QString::fromLatin1(kGlyAxis));
    AxisMemento kind;
    // An empty target name runs every step, from the oldest layout to the current one.
    kind.Upgrade(*element, QString());
    // The unit caption that the last step adds is read back in AxisUpgradeTest.
    EXPECT_TRUE(element->TakeChild(QStringLiteral("AxisUnit")));
    // In the result the Gly prefixes are gone, ShpTextBox has become AxisTitle, and GlyScrollBar a
    // ScrollBar whose scroll_min and scroll_max are now range_min and range_max. The cursor's
    // display_min and display_max are now range_min and range_max, with axis_range_min and
    // axis_range_max taken from the scroll bar. GdiDrawLine is gone; the drawer built from it and
    // two zero bands follow label_format.
    EXPECT_EQ(Dump(*element),
              Dumped(QStringLiteral(
                  "<Axis version='1'>"
                  "<GlyphInt><Glyph>0x00000001</Glyph></GlyphInt>"
                  "<AxisType>0x01</AxisType>"
                  "<AxisTitle><text>Temperature</text></AxisTitle>"
                  "<GdiDrawStr><text_color>0x0000FF</text_color><font_name>Arial</font_name>"
                  "<font_size>9</font_size></GdiDrawStr>"
                  "<ScrollBar version='1'><range_min>{0}</range_min><range_max>{100}</range_max>"
                  "</ScrollBar>"
                  "<AxisCursor version='1'><type>1</type><range_min>{10}</range_min>"
                  "<range_max>{20}</range_max><cursor1>{12}</cursor1><cursor2>{18}</cursor2>"
                  "<axis_range_min>{0}</axis_range_min><axis_range_max>{100}</axis_range_max>"
                  "</AxisCursor>"
                  "<auto_range>1</auto_range>"
                  "<label_format><LabelFormatValue><decimal_places>2</decimal_places>"
                  "</LabelFormatValue></label_format>"
                  "%1<scale_band>{0}</scale_band><subscale_band>{0}</subscale_band>"
                  "</Axis>")
                  .arg(QString::fromLatin1(kAxisDrawerFromLine)
                           .replace(QStringLiteral("GdiDrawAxis"), QStringLiteral("AxisDrawer")))));
}

TEST(AxisMemento, OldestLayoutLoadsAndWritesTheCurrentLayout)
{
    // Read upgrades the oldest layout and loads it; ToXmlElement then writes the current layout.
    const auto m = Read(QString::fromLatin1(kGlyAxis));
    ASSERT_TRUE(m);
    const auto written = m->ToXmlElement();
    EXPECT_TRUE(written->TakeChild(QStringLiteral("AxisUnit")));
    // The written cursor is in format 3: range_min and range_max hold the old scroll range 0 to
    // 100, and display_min and display_max hold the old cursor range 10 to 20. The title is
    // wrapped in GlyphText, ScrollBar is at version 2, and auto_range now follows the bands, in
    // the writer's order.
    EXPECT_EQ(Dump(*written),
              Dumped(QStringLiteral(
                  "<Axis version='1'>"
                  "<GlyphInt><Glyph>0x00000001</Glyph></GlyphInt>"
                  "<AxisType>0x01</AxisType>"
                  "<AxisTitle version='1'><GlyphText version='1'><Text>Temperature</Text>"
                  "</GlyphText></AxisTitle>"
                  "<GdiDrawStr><text_color>0x0000FF</text_color><font_name>Arial</font_name>"
                  "<font_size>9</font_size></GdiDrawStr>"
                  "<ScrollBar version='2'><range_min>{0}</range_min><range_max>{100}</range_max>"
                  "</ScrollBar>"
                  "<AxisCursor version='3'><type>1</type><range_min>{0}</range_min>"
                  "<range_max>{100}</range_max><display_min>{10}</display_min>"
                  "<display_max>{20}</display_max><cursor1>{12}</cursor1><cursor2>{18}</cursor2>"
                  "</AxisCursor>"
                  "<label_format><LabelFormatValue><decimal_places>2</decimal_places>"
                  "</LabelFormatValue></label_format>"
                  "<AxisDrawer><scale_draw_type>2</scale_draw_type><scale_length>5</scale_length>"
                  "<subscale_draw_type>0</subscale_draw_type><subscale_length>3</subscale_length>"
                  "<color>0x00112233</color><witdh>1</witdh></AxisDrawer>"
                  "<scale_band>{0}</scale_band><subscale_band>{0}</subscale_band>"
                  "<auto_range>1</auto_range>"
                  "</Axis>")));
}

// Step 1 alone (a target name of "GlyAxis" stops the chain after it).
TEST(AxisMemento, FirstStepBuildsTheAxisDrawerFromTheOldLineDrawer)
{
    // Step one appends these two zero bands after the drawer it builds.
    const QString tail =
        QStringLiteral("<scale_band>{0}</scale_band><subscale_band>{0}</subscale_band>");
    // What step one builds when no colour is found: kAxisDrawerFromLine without its colour
    // element.
    const QString drawerWithoutColour = QString::fromLatin1(kAxisDrawerFromLine)
                                            .remove(QStringLiteral("<color>0x00112233</color>"));
    // GdiDrawLine is dropped, and only its lopn_color is carried over. lopn_width_x is not, so the
    // width stays 1, and a drawer is built even when there is no line drawer. Children already
    // present, such as GlyAxisCursor, stay ahead of the new ones. An element already in format 1
    // is left as it is, GdiDrawLine included.
    const struct {
        const char* name;
        QString before;
        QString after;
    } cases[] = {
        {"line drawer with a colour",
         QStringLiteral("<GlyAxis><GdiDrawLine><lopn_color>0x00112233</lopn_color></GdiDrawLine>"
                        "<GlyAxisCursor/></GlyAxis>"),
         QStringLiteral("<GlyAxis version='1'><GlyAxisCursor/>%1%2</GlyAxis>")
             .arg(QString::fromLatin1(kAxisDrawerFromLine), tail)},
        {"line drawer without a colour",
         QStringLiteral("<GlyAxis><GdiDrawLine><lopn_width_x>1</lopn_width_x></GdiDrawLine>"
                        "</GlyAxis>"),
         QStringLiteral("<GlyAxis version='1'>%1%2</GlyAxis>").arg(drawerWithoutColour, tail)},
        {"no line drawer", QStringLiteral("<GlyAxis/>"),
         QStringLiteral("<GlyAxis version='1'>%1%2</GlyAxis>").arg(drawerWithoutColour, tail)},
        {"already in format 1", QStringLiteral("<GlyAxis version='1'><GdiDrawLine/></GlyAxis>"),
         QStringLiteral("<GlyAxis version='1'><GdiDrawLine/></GlyAxis>")},
    };
    // One memento serves every case; each case parses its own element.
    AxisMemento kind;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto element = Parse(c.before);
        // The element keeps the name GlyAxis and only gains version 1, since the later renaming
        // steps do not run.
        kind.Upgrade(*element, QStringLiteral("GlyAxis"));
        EXPECT_EQ(Dump(*element), Dumped(c.after));
    }
}

TEST(AxisMemento, FormatThreeHandsTheScrollBarRangeToTheCursor)
{
    // An Axis without a version is read as format three. The scroll bar's 0 to 100 becomes the
    // cursor's range and the cursor's old 10 to 20 its display range, while the scroll bar and
    // label drawer are still loaded themselves.
    const auto m = std::dynamic_pointer_cast<AxisMemento>(Read(QStringLiteral(
        "<Axis>"
        "<GdiDrawStr><text_color>0xFF</text_color><font_name>Arial</font_name>"
        "<font_size>9</font_size></GdiDrawStr>"
        "<ScrollBar version='1'><range_min>{0}</range_min><range_max>{100}</range_max></ScrollBar>"
        "<AxisCursor version='1'><range_min>{10}</range_min><range_max>{20}</range_max>"
        "</AxisCursor>"
        "</Axis>")));
    ASSERT_TRUE(m);
    const auto cursor = std::dynamic_pointer_cast<AxisCursorMemento>(m->cursor);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->rangeMin, 0.0);
    EXPECT_EQ(cursor->rangeMax, 100.0);
    EXPECT_EQ(cursor->displayMin, 10.0);
    EXPECT_EQ(cursor->displayMax, 20.0);
    EXPECT_TRUE(m->scrollBar);
    EXPECT_TRUE(m->labelDrawer);
}

TEST(AxisMemento, FormatThreeCopiesOnlyTheScrollBarValuesThatExist)
{
    // The scroll bar has only range_max, so only axis_range_max is handed to the cursor and no
    // axis_range_min appears.
    const auto element = Parse(QStringLiteral(
        "<Axis>"
        "<GdiDrawStr><text_color>0</text_color><font_name/><font_size>9</font_size></GdiDrawStr>"
        "<ScrollBar version='1'><range_max>{7}</range_max></ScrollBar>"
        "<AxisCursor version='1'/>"
        "</Axis>"));
    // A temporary memento is enough to run Upgrade on the element.
    AxisMemento().Upgrade(*element, QString());
    const XmlElement* cursor = element->FindChild(QStringLiteral("AxisCursor"));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(Dump(*cursor),
              Dumped("<AxisCursor version='1'><axis_range_max>{7}</axis_range_max></AxisCursor>"));

    // Without a cursor (or without a scroll bar) nothing is handed over.
    const auto noCursor = Parse(QStringLiteral(
        "<Axis><GdiDrawStr><text_color>0</text_color><font_name/><font_size>9</font_size>"
        "</GdiDrawStr><ScrollBar version='1'><range_min>{1}</range_min></ScrollBar></Axis>"));
    // The expected text is the input with its opening tag, the first six characters "<Axis>",
    // replaced by the versioned tag, because the upgrade adds only the version and the unit
    // caption.
    std::string before = Dump(*noCursor);
    before.replace(0, 6, "<Axis version=\"1\">");
    AxisMemento().Upgrade(*noCursor, QString());
    EXPECT_TRUE(noCursor->TakeChild(QStringLiteral("AxisUnit")));
    EXPECT_EQ(Dump(*noCursor), before);
}

TEST(AxisMemento, FormatThreeNeedsTheLabelDrawerSettings)
{
    // No GdiDrawStr at all, then one without text_color, one without font_name and one without
    // font_size.
    const char* const drawers[] = {
        "",
        "<GdiDrawStr><font_name>Arial</font_name><font_size>9</font_size></GdiDrawStr>",
        "<GdiDrawStr><text_color>0</text_color><font_size>9</font_size></GdiDrawStr>",
        "<GdiDrawStr><text_color>0</text_color><font_name>Arial</font_name></GdiDrawStr>",
    };
    for (const char* drawer : drawers) {
        SCOPED_TRACE(drawer);
        const auto element =
            Parse(QStringLiteral("<Axis>%1<auto_range>1</auto_range></Axis>").arg(drawer));
        AxisMemento m;
        // Each read fails with code 3 before any field is filled, so autoRange stays unset despite
        // the auto_range element.
        const MementoResult r = CatchMementoResult([&] { m.FromXmlElement(*element); });
        EXPECT_EQ(r.code, 3);
        // *drawer is false only for the empty string: with no drawer the path ends at Axis,
        // otherwise at its GdiDrawStr.
        EXPECT_EQ(r.path, *drawer ? QStringLiteral("Axis/GdiDrawStr") : QStringLiteral("Axis"));
        EXPECT_FALSE(m.autoRange.has_value());
    }
    // The oldest format without any drawer, alone and as a theme's old Y axis, fails the same way.
    for (const char* xml : {"<GlyAxis/>", "<default_axis_y><GlyAxis/></default_axis_y>"}) {
        SCOPED_TRACE(xml);
        const auto element = Parse(QString::fromLatin1(xml));
        EXPECT_EQ(CatchMementoResult([&] { vngGraph::MementoFactory::Create(*element); }).code, 3);
    }
}

TEST(AxisMemento, ReadUnitCaptionFont)
{
    // Colour accepts hex with 0x or 0X as well as plain decimal, and size accepts hex too: 0x10
    // reads as 16. Empty text reads as 0.
    const struct {
        const char* color;
        const char* size;
        COLORREF wantColor;
        int wantSize;
    } cases[] = {
        {"0x0000FF", "9", 0x0000FF, 9},
        {"0X00FF00", "12", 0x00FF00, 12},
        {"255", "0x10", 255, 16},
        {"", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        // The full-width font name must come back unchanged in every case.
        const auto element = Parse(QStringLiteral("<Axis><GdiDrawStr><text_color>%1</text_color>"
                                                  "<font_name>ＭＳ ゴシック</font_name>"
                                                  "<font_size>%2</font_size></GdiDrawStr></Axis>")
                                       .arg(QString::fromLatin1(c.color),
                                            QString::fromLatin1(c.size)));
        // ReadUnitCaptionFont reads the GdiDrawStr child of the element given, with no upgrade run
        // first.
        const AxisMemento::UnitCaptionFont font = AxisMemento::ReadUnitCaptionFont(*element);
        EXPECT_EQ(font.textColor, c.wantColor);
        EXPECT_EQ(font.fontName, QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(font.fontSize, c.wantSize);
    }
}

TEST(AxisMemento, OldCaptionMustBeInItsFirstFormat)
{
    // Builds a format-2 GlyAxis whose ShpTextBox carries the given version attribute, and runs
    // every remaining step on it.
    const auto upgrade = [](const char* captionVersion) {
        auto element = Parse(
            QStringLiteral("<GlyAxis version='2'><ShpTextBox%1/>"
                           "<GdiDrawStr><text_color>0</text_color><font_name/>"
                           "<font_size>9</font_size></GdiDrawStr></GlyAxis>")
                .arg(QString::fromLatin1(captionVersion)));
        AxisMemento().Upgrade(*element, QString());
        return element;
    };
    // A caption with no version or version 0 is renamed to AxisTitle.
    for (const char* version : {"", " version='0'"}) {
        SCOPED_TRACE(version);
        const auto element = upgrade(version);
        EXPECT_TRUE(element->FindChild(QStringLiteral("AxisTitle")));
        EXPECT_FALSE(element->FindChild(QStringLiteral("ShpTextBox")));
    }

    // Caption version 1 is refused with code 5, detail 121 and an empty path.
    const MementoResult r = CatchMementoResult([&] { upgrade(" version='1'"); });
    EXPECT_EQ(r.code, 5);
    EXPECT_EQ(r.detail, 121);
    EXPECT_EQ(r.path, QString());

    // A version that is not a number is refused with the same code but detail 0.
    const MementoResult malformed = CatchMementoResult([&] { upgrade(" version='x'"); });
    EXPECT_EQ(malformed.code, 5);
    EXPECT_EQ(malformed.detail, 0);
}

TEST(AxisMemento, FormatTwoRenamesTheOldParts)
{
    // Starting at version 2 skips step one, so no drawer is built and no bands are added. The Gly
    // parts are renamed, ShpTextBox becomes AxisTitle keeping its version 0, GdiDrawAxis becomes
    // AxisDrawer, and GdiDrawStr stays as it is.
    const auto element = Parse(QStringLiteral(
        "<GlyAxis version='2'>"
        "<GlyGlyphInt/><GlyAxisType>0x08</GlyAxisType>"
        "<ShpTextBox version='0'><text>t</text></ShpTextBox>"
        "<GdiDrawAxis><witdh>2</witdh></GdiDrawAxis>"
        "<GdiDrawStr><text_color>0</text_color><font_name/><font_size>9</font_size></GdiDrawStr>"
        "</GlyAxis>"));
    AxisMemento().Upgrade(*element, QString());
    EXPECT_TRUE(element->TakeChild(QStringLiteral("AxisUnit")));
    EXPECT_EQ(Dump(*element),
              Dumped("<Axis version='1'><GlyphInt/><AxisType>0x08</AxisType>"
                     "<AxisTitle version='0'><text>t</text></AxisTitle>"
                     "<AxisDrawer><witdh>2</witdh></AxisDrawer>"
                     "<GdiDrawStr><text_color>0</text_color><font_name/><font_size>9</font_size>"
                     "</GdiDrawStr></Axis>"));
}

TEST(AxisCursorMemento, OlderFormatsLoad)
{
    // NAN in the table stands for a field the read must leave empty.
    const struct {
        const char* name;
        const char* xml;
        bool glyph;
        double rangeMin, rangeMax, displayMin, displayMax;
    } cases[] = {
        // Version 2 runs step 3 only: its "GlyGlyphInt" stays unread.
        {"version 2",
         "<AxisCursor version='2'><GlyGlyphInt/><range_min>{1}</range_min>"
         "<range_max>{2}</range_max><axis_range_min>{0}</axis_range_min>"
         "<axis_range_max>{9}</axis_range_max></AxisCursor>",
         false, 0, 9, 1, 2},
        {"version 1",
         "<AxisCursor version='1'><GlyGlyphInt/><range_min>{1}</range_min>"
         "<range_max>{2}</range_max></AxisCursor>",
         true, NAN, NAN, 1, 2},
        {"oldest",
         "<GlyAxisCursor><GlyGlyphInt/><display_min>{10}</display_min>"
         "<display_max>{20}</display_max></GlyAxisCursor>",
         true, NAN, NAN, 10, 20},
    };
    // NaN cannot be checked with EXPECT_EQ, so it serves as the marker for no value.
    const auto expectValue = [](const MementoVal<double>& v, double want) {
        if (std::isnan(want))
            EXPECT_FALSE(v.has_value());
        else
            EXPECT_EQ(v, want);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m =
            std::dynamic_pointer_cast<AxisCursorMemento>(Read(QString::fromLatin1(c.xml)));
        ASSERT_TRUE(m);
        // Version 1 and the oldest layout load the glyph and leave the range empty, their one pair
        // becoming the display range. Version 2 fills the range from axis_range_min and
        // axis_range_max: 0 to 9, with display 1 to 2.
        EXPECT_EQ(m->glyph != nullptr, c.glyph);
        expectValue(m->rangeMin, c.rangeMin);
        expectValue(m->rangeMax, c.rangeMax);
        expectValue(m->displayMin, c.displayMin);
        expectValue(m->displayMax, c.displayMax);
    }
}

TEST(AxisCursorMemento, UpgradeTowardsItsFirstCurrentNameStopsAfterStepOne)
{
    const auto parent = Parse(QStringLiteral(
        "<GlyAxis><GlyAxisCursor><GlyGlyphInt/><display_min>{10}</display_min>"
        "<display_max>{20}</display_max></GlyAxisCursor></GlyAxis>"));
    // UpgradeChild upgrades the named child of parent towards AxisCursor, and the chain stops
    // after step one. The child gets version 1, display_min and display_max become range_min and
    // range_max, GlyGlyphInt is left as is, and the parent itself is untouched.
    Memento::UpgradeChild(*parent, QStringLiteral("GlyAxisCursor"), QStringLiteral("AxisCursor"));
    EXPECT_EQ(Dump(*parent),
              Dumped("<GlyAxis><AxisCursor version='1'><GlyGlyphInt/><range_min>{10}</range_min>"
                     "<range_max>{20}</range_max></AxisCursor></GlyAxis>"));
}

TEST(AxisCursorMemento, FieldsMapToTheirElements)
{
    AxisCursorMemento m;
    m.type = 0;
    m.rangeMin = 1;
    m.rangeMax = 2;
    m.displayMin = 3;
    m.displayMax = 4;
    m.cursor1 = 5;
    m.cursor2 = 6;
    // With no glyph set, no GlyphInt is written; the fields come out as type, range, display
    // range, then the two cursors.
    EXPECT_EQ(Dump(*m.ToXmlElement()),
              Dumped("<AxisCursor version='3'><type>0</type><range_min>{1}</range_min>"
                     "<range_max>{2}</range_max><display_min>{3}</display_min>"
                     "<display_max>{4}</display_max><cursor1>{5}</cursor1><cursor2>{6}</cursor2>"
                     "</AxisCursor>"));
}

TEST(AxisMemento, UnknownNamesAndBadVersionsAreRefused)
{
    // Code 2 for an element name the kind does not read: GCh, or an AxisCursor given to an Axis
    // memento. Code 3 for Axis 2, GlyAxis 3, AxisCursor 4 and an AxisCursor with no version,
    // although an Axis with no version is read. Code 5 for the version texts 01 and -1.
    const struct {
        const char* kind;
        const char* xml;
        int code;
    } cases[] = {
        {"Axis", "<doc><GCh/></doc>", 2},
        {"Axis", "<doc><AxisCursor version='3'/></doc>", 2},
        {"Axis", "<doc><Axis version='2'/></doc>", 3},
        {"Axis", "<doc><GlyAxis version='3'/></doc>", 3},
        {"Axis", "<doc><Axis version='01'/></doc>", 5},
        {"AxisCursor", "<doc><AxisCursor version='4'/></doc>", 3},
        {"AxisCursor", "<doc><AxisCursor/></doc>", 3},
        {"AxisCursor", "<doc><GlyAxisCursor version='-1'/></doc>", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto doc = Parse(QString::fromLatin1(c.xml));
        const auto m = vngGraph::MementoFactory::CreateEmpty(QString::fromLatin1(c.kind));
        ASSERT_TRUE(m);
        // The memento reads the document's first child, so the reported path names both doc and
        // that child.
        const MementoResult r = CatchMementoResult([&] { m->FromXmlElement(*doc->children[0]); });
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.detail, 0);
        EXPECT_EQ(r.path, QStringLiteral("doc/") + doc->children[0]->name);
    }
}

} // namespace

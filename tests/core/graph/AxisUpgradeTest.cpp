/*
 * Checks how old axis elements are brought up to the current Axis form and how theme mementos keep
 * only an axis's look. Parse gives a raw element that a memento's Upgrade rewrites in place, and
 * Read turns the same text into a memento that an Axis restores. UnitOf and ReadUnitCaption read
 * back the unit caption that an upgrade adds, and ThemeChildren lists an element's child names for
 * comparison. The theme cases build theme mementos from live axes, check which children survive,
 * give the filters elements they must refuse, and hand MakeAxisThemeMemento unsuitable axis
 * mementos through a subclass.
 */
#include "core/base/XmlElement.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisDrawer.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ThemeStuff.h"
#include "core/graph/edit/AxisMemento.h"
#include "core/graph/edit/AxisUnitMemento.h"
#include "core/graph/edit/GlyphTextMemento.h"
#include "core/graph/edit/ThemeAxisYMemento.h"
#include "tests/core/graph/MementoTextFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace mementoText;
using vngGraph::Axis;
using vngGraph::AxisMemento;

// An axis of the oldest layout: a caption text box, the tick labels' drawer, an old line drawer,
// the scroll bar's range as "scroll_min"/"scroll_max" and the cursor's shown part as its range.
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
    "<auto_range>0</auto_range>"
    "<label_format><LabelFormatValue><decimal_places>2</decimal_places></LabelFormatValue>"
    "</label_format>"
    "</GlyAxis>";

// The unit caption that the last step adds, as it reads back.
struct UnitCaption {
    // The caption's text, which the upgrades shown here leave empty.
    QString text;
    // Text colour of the caption's drawer.
    COLORREF color;
    QString face;
    // The drawer's logical font height; in these cases a font_size of 9 reads back as -9.
    LONG height;
};

UnitCaption ReadUnitCaption(const vngGraph::AxisUnit& unit)
{
    const vngGraph::GdiDrawStr& drawer = *unit.GetDrawer();
    return {unit.GetText(), drawer.GetTextColor(), drawer.GetFontName(),
            drawer.GetLogFont().lfHeight};
}

// The axis unit memento of an upgraded axis element, applied to a new caption.
UnitCaption UnitOf(const XmlElement& axisElement)
{
    // A missing child fails the check through EXPECT_TRUE, and the empty caption returned avoids
    // dereferencing null.
    const XmlElement* unitElement = axisElement.FindChild(QStringLiteral("AxisUnit"));
    EXPECT_TRUE(unitElement);
    if (!unitElement)
        return {};
    vngGraph::AxisUnit unit(nullptr);
    // The preset text means that an empty text afterwards can only have come from the memento.
    unit.SetText(QStringLiteral("not restored"));
    unit.RestoreMemento(*vngGraph::MementoFactory::Create(*unitElement));
    return ReadUnitCaption(unit);
}

// The whole legacy chain, from the oldest element to a restored axis.
TEST(AxisUpgrade, OldestAxisElementBecomesAWholeAxis)
{
    const auto element = Parse(QString::fromLatin1(kGlyAxis));
    // The raw element is rewritten in place, so its name and children afterwards show the final
    // form.
    AxisMemento().Upgrade(*element, QString());
    ASSERT_EQ(element->name, QStringLiteral("Axis"));
    ASSERT_FALSE(element->children.empty());
    // The new caption is appended after every converted child.
    EXPECT_EQ(element->children.back()->name, QStringLiteral("AxisUnit"));
    // The caption takes the label drawer's colour 0x0000FF, its face Arial and its size 9, read as
    // height -9, and an empty text.
    const UnitCaption unitFromXml = UnitOf(*element);
    EXPECT_EQ(unitFromXml.text, QString());
    EXPECT_EQ(unitFromXml.color, 0x0000FFu);
    EXPECT_EQ(unitFromXml.face, QStringLiteral("Arial"));
    EXPECT_EQ(unitFromXml.height, -9);

    // The same text is now read through the memento path and restored into a real axis.
    const auto memento = Read(QString::fromLatin1(kGlyAxis));
    ASSERT_TRUE(memento);
    // The axis is built as a right Y axis, so the left Y type afterwards can only come from the
    // element.
    Axis axis(Axis::TypeRightY);
    axis.RestoreMemento(*memento);

    EXPECT_EQ(axis.GetType(), Axis::TypeLeftY);
    EXPECT_EQ(axis.GetAxisTitle()->GetText(), QStringLiteral("Temperature"));
    EXPECT_EQ(axis.GetLabelDrawStr()->GetTextColor(), 0x0000FFu);
    EXPECT_EQ(axis.GetLabelDrawStr()->GetFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(axis.GetAutoRange(), 0);
    EXPECT_EQ(axis.GetLabelFormatValue()->GetDecimalPlaces(), 2);
    // Band values that the old element does not hold read as 0.
    EXPECT_EQ(axis.GetScaleBand(), 0.0);
    EXPECT_EQ(axis.GetSubscaleBand(), 0.0);

    const auto unit = ReadUnitCaption(*axis.GetUnit());
    EXPECT_EQ(unit.text, QString());
    EXPECT_EQ(unit.color, 0x0000FFu);
    EXPECT_EQ(unit.face, QStringLiteral("Arial"));
    EXPECT_EQ(unit.height, -9);

    // The old line drawer holds only a style and a colour; its lopn_color becomes the colour
    // 0x112233, and the tick types and lengths are what the upgraded axis ends with.
    const auto& drawer = *axis.GetAxisDrawer();
    EXPECT_EQ(drawer.GetScaleDrawType(), 2);
    EXPECT_EQ(drawer.GetScaleLength(), 5);
    EXPECT_EQ(drawer.GetSubscaleDrawType(), 0);
    EXPECT_EQ(drawer.GetSubscaleLength(), 3);
    EXPECT_EQ(drawer.GetColor(), 0x112233u);
    EXPECT_EQ(drawer.GetWidth(), 1);

    // scroll_min and scroll_max, 0 and 100, give the range of both the scroll bar and the cursor,
    // while the displayed part 10..20 and the cursors 12 and 18 keep their own values.
    const auto& bar = *axis.GetScrollBar();
    EXPECT_EQ(bar.GetRangeMin(), 0.0);
    EXPECT_EQ(bar.GetRangeMax(), 100.0);
    const auto& cursor = *axis.GetAxisCursor();
    EXPECT_EQ(cursor.GetRangeMin(), 0.0);
    EXPECT_EQ(cursor.GetRangeMax(), 100.0);
    EXPECT_EQ(cursor.GetDisplayMin(), 10.0);
    EXPECT_EQ(cursor.GetDisplayMax(), 20.0);
    EXPECT_EQ(cursor.GetCursor1(), 12.0);
    EXPECT_EQ(cursor.GetCursor2(), 18.0);
}

// Format 3 ("Axis" without version): the unit caption takes the tick labels' colour, face and
// size, with an empty text.
TEST(AxisUpgrade, FormatThreeGainsAUnitCaptionInTheLabelFont)
{
    // Each case gives the label drawer's colour, face and size as text, together with the expected
    // colour and height; a decimal 255 reads as 0x0000FF, and a hex size 0x0C reads as 12 and so
    // as height -12.
    const struct {
        const char* color;
        const char* face;
        const char* size;
        COLORREF wantColor;
        LONG wantHeight;
    } cases[] = {
        {"0x00FF00", "Arial", "9", 0x00FF00, -9},
        {"255", "Meiryo UI", "0x0C", 0x0000FF, -12},
        // The drawer's own face and size: nothing to change, the caption still gets its colour.
        {"0", "ＭＳ ゴシック", "16", 0x000000, -16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const auto element = Parse(QStringLiteral("<Axis><GdiDrawStr><text_color>%1</text_color>"
                                                  "<font_name>%2</font_name><font_size>%3"
                                                  "</font_size></GdiDrawStr></Axis>")
                                       .arg(QString::fromLatin1(c.color),
                                            QString::fromUtf8(c.face), QString::fromLatin1(c.size)));
        // Upgrading an Axis element that has no version marks it version 1.
        AxisMemento().Upgrade(*element, QString());
        EXPECT_EQ(element->attributes.at(QStringLiteral("version")), QStringLiteral("1"));
        // The label drawer stays beside the new caption.
        ASSERT_EQ(element->children.size(), 2u);
        EXPECT_EQ(element->children[0]->name, QStringLiteral("GdiDrawStr"));
        const UnitCaption unit = UnitOf(*element);
        EXPECT_EQ(unit.text, QString());
        EXPECT_EQ(unit.color, c.wantColor);
        // The face is compared through UTF-8 so that the full-width face survives unchanged.
        EXPECT_EQ(unit.face, QString::fromUtf8(c.face));
        EXPECT_EQ(unit.height, c.wantHeight);
    }
}

// The children that a theme keeps of an axis, in the dump form, with what they hold.
std::string ThemeChildren(const XmlElement& axisElement)
{
    // Each name is followed by one space, so the expected strings end in a space.
    std::string names;
    for (const XmlElement* child : axisElement.children)
        names += child->name.toStdString() + " ";
    return names;
}

TEST(AxisUpgrade, ThemeMementoOfAnAxisKeepsOnlyItsLook)
{
    Axis axis(Axis::TypeLeftY);
    axis.GetAxisTitle()->SetText(QStringLiteral("Title"));
    axis.GetUnit()->SetText(QStringLiteral("[V]"));
    axis.GetLabelDrawStr()->SetTextColor(0x123456);
    axis.SetRange(0.0, 10.0);

    // The theme memento is still an AxisMemento, so an ordinary axis can restore it.
    const auto memento = vngGraph::ThemeStuff::MakeAxisThemeMemento(axis);
    ASSERT_TRUE(std::dynamic_pointer_cast<AxisMemento>(memento));
    const auto element = memento->ToXmlElement();
    // Only the look survives, in this order; ranges, scroll bar and cursor do not appear.
    EXPECT_EQ(ThemeChildren(*element), "AxisTitle GdiDrawStr label_format AxisDrawer AxisUnit ");
    // The wrapper of the label format is written always; it stays empty.
    EXPECT_TRUE(element->FindChild(QStringLiteral("label_format"))->children.empty());

    const XmlElement* labelDrawer = element->FindChild(QStringLiteral("GdiDrawStr"));
    // The label drawer loses its alignment and rotation but keeps its colour.
    EXPECT_FALSE(labelDrawer->FindChild(QStringLiteral("alignment")));
    EXPECT_FALSE(labelDrawer->FindChild(QStringLiteral("rotation")));
    EXPECT_TRUE(labelDrawer->FindChild(QStringLiteral("text_color")));
    // Of the line drawer only the colour remains.
    EXPECT_EQ(ThemeChildren(*element->FindChild(QStringLiteral("AxisDrawer"))), "color ");
    for (const char* caption : {"AxisTitle", "AxisUnit"}) {
        SCOPED_TRACE(caption);
        const XmlElement* text = element->FindChild(QString::fromLatin1(caption))
                                     ->FindChild(QStringLiteral("GlyphText"));
        ASSERT_TRUE(text);
        // Each caption keeps only its GlyphText, and that keeps only its drawer, so the texts
        // Title and [V] are dropped.
        EXPECT_EQ(ThemeChildren(*text), "GdiDrawStr ");
        const XmlElement* drawer = text->FindChild(QStringLiteral("GdiDrawStr"));
        EXPECT_FALSE(drawer->FindChild(QStringLiteral("alignment")));
        EXPECT_FALSE(drawer->FindChild(QStringLiteral("rotation")));
    }

    // Restored into another axis it changes the look only.
    Axis other(Axis::TypeRightY);
    // The target first gets its own type, range and title, so the restore can be seen to leave
    // them.
    other.SetRange(-1.0, 1.0);
    other.GetAxisTitle()->SetText(QStringLiteral("Other"));
    other.RestoreMemento(*memento);
    EXPECT_EQ(other.GetType(), Axis::TypeRightY);
    EXPECT_EQ(other.GetAxisTitle()->GetText(), QStringLiteral("Other"));
    EXPECT_EQ(other.GetLabelDrawStr()->GetTextColor(), 0x123456u);
    EXPECT_EQ(other.GetScrollBar()->GetRangeMin(), -1.0);
}

TEST(AxisUpgrade, ThemeFiltersRefuseForeignElements)
{
    using vngGraph::ThemeStuff::StripGlyphText;
    using vngGraph::ThemeStuff::StripTextDrawerPlacement;
    // Each case is an element, the filter to run on it and the serious error it must report.
    const struct {
        const char* xml;
        bool glyphText;
        const char* error;
    } cases[] = {
        {"<GlyphText/>", true, "serious error:ThemeStuff(62)"},
        {"<Text version='1'/>", true, "serious error:ThemeStuff(62)"},
        {"<GlyphText version='1'><GdiDrawStr version='1'/></GlyphText>", true,
         "serious error:ThemeStuff(29)"},
        {"<GdiDrawStr version='1'/>", false, "serious error:ThemeStuff(29)"},
        {"<Font/>", false, "serious error:ThemeStuff(29)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto element = Parse(QString::fromLatin1(c.xml));
        // SeriousErrorMessage runs the lambda and gives back the raised serious error as text for
        // the comparison.
        EXPECT_EQ(SeriousErrorMessage([&] {
                      if (c.glyphText)
                          StripGlyphText(*element);
                      else
                          StripTextDrawerPlacement(*element);
                  }),
                  c.error);
    }
}

// An axis whose memento a theme cannot use.
class AxisWithMemento : public Axis {
public:
    // The memento to hand out is fixed at construction, and the axis itself is an ordinary left Y
    // axis.
    explicit AxisWithMemento(std::shared_ptr<Memento> memento)
        : Axis(TypeLeftY), m_memento(std::move(memento))
    {
    }
    // MakeAxisThemeMemento therefore sees whatever was passed in, including null.
    std::shared_ptr<Memento> CreateMemento() const override { return m_memento; }

private:
    std::shared_ptr<Memento> m_memento;
};

TEST(AxisUpgrade, ThemeMementoNeedsACurrentAxisMemento)
{
    // A null memento and a memento of another kind are each refused, with different errors.
    EXPECT_EQ(SeriousErrorMessage([] {
                  vngGraph::ThemeStuff::MakeAxisThemeMemento(AxisWithMemento(nullptr));
              }),
              "serious error:ThemeStuff(99)");
    EXPECT_EQ(SeriousErrorMessage([] {
                  vngGraph::ThemeStuff::MakeAxisThemeMemento(
                      AxisWithMemento(std::make_shared<vngGraph::AxisUnitMemento>()));
              }),
              "serious error:ThemeStuff(114)");
}

TEST(AxisUpgrade, FirstThemeFormatFiltersTheOldAxisThroughAnAxis)
{
    // A theme element of the first format, with an unrelated child placed before the oldest axis
    // element.
    const auto element = Parse(QStringLiteral(
        "<default_axis_y><other/>%1</default_axis_y>").arg(QString::fromLatin1(kGlyAxis)));
    // The upgrade versions the theme element 1, keeps the other child first and turns the old axis
    // into a version 1 Axis that holds only the theme children.
    vngGraph::ThemeAxisYMemento().Upgrade(*element, QString());
    EXPECT_EQ(element->attributes.at(QStringLiteral("version")), QStringLiteral("1"));
    ASSERT_EQ(element->children.size(), 2u);
    EXPECT_EQ(element->children[0]->name, QStringLiteral("other"));
    const XmlElement& axisElement = *element->children[1];
    EXPECT_EQ(axisElement.name, QStringLiteral("Axis"));
    EXPECT_EQ(axisElement.attributes.at(QStringLiteral("version")), QStringLiteral("1"));
    EXPECT_EQ(ThemeChildren(axisElement), "AxisTitle GdiDrawStr label_format AxisDrawer AxisUnit ");

    // The content read from it carries the old axis' look: label and unit colour, face and the
    // line colour.
    const auto theme = std::dynamic_pointer_cast<vngGraph::ThemeAxisYMemento>(
        Read(QStringLiteral("<default_axis_y>%1</default_axis_y>").arg(QString::fromLatin1(kGlyAxis))));
    ASSERT_TRUE(theme);
    ASSERT_TRUE(theme->GetContent());
    // A right Y axis with its own defaults receives the theme content.
    Axis axis(Axis::TypeRightY);
    axis.RestoreMemento(*theme->GetContent());
    EXPECT_EQ(axis.GetLabelDrawStr()->GetTextColor(), 0x0000FFu);
    EXPECT_EQ(axis.GetLabelDrawStr()->GetFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(axis.GetAxisDrawer()->GetColor(), 0x112233u);
    const auto unit = ReadUnitCaption(*axis.GetUnit());
    EXPECT_EQ(unit.color, 0x0000FFu);
    EXPECT_EQ(unit.face, QStringLiteral("Arial"));
    EXPECT_EQ(unit.height, -9);
    // Nothing of its range or texts.
    EXPECT_EQ(axis.GetAxisTitle()->GetText(), QString());
    EXPECT_EQ(axis.GetScrollBar()->GetRangeMax(), 100.0);
    // The minimum -50 and the automatic range 1 differ from the old element's 0 and 0, so the
    // range is not taken from the element.
    EXPECT_EQ(axis.GetScrollBar()->GetRangeMin(), -50.0);
    EXPECT_EQ(axis.GetAutoRange(), 1);
}

TEST(AxisUpgrade, FirstThemeFormatWithoutAnAxisTakesANewAxis)
{
    // An old theme element with no axis inside.
    const auto theme = std::dynamic_pointer_cast<vngGraph::ThemeAxisYMemento>(
        Read(QStringLiteral("<default_axis_y/>")));
    ASSERT_TRUE(theme);
    const auto content = theme->GetContent();
    ASSERT_TRUE(content);
    const Axis fresh(Axis::TypeLeftY);
    // Compared through Dump, the content equals the theme memento of a new left Y axis.
    EXPECT_EQ(Dump(*content->ToXmlElement()),
              Dump(*vngGraph::ThemeStuff::MakeAxisThemeMemento(fresh)->ToXmlElement()));
    // A new axis draws its labels in white.
    Axis axis(Axis::TypeLeftY);
    // The label colour is set to 0 first, so a white colour afterwards must come from the content.
    axis.GetLabelDrawStr()->SetTextColor(0);
    axis.RestoreMemento(*content);
    EXPECT_EQ(axis.GetLabelDrawStr()->GetTextColor(), 0xFFFFFFu);
}

} // namespace

/*
 * Tests for the text-related mementos. XML round trips cover GlyphText, AxisTitle, AxisUnit,
 * AutoSizing, Margin and Padding, and loading is checked field by field. Further checks cover
 * reading old element names, version-0 upgrades and refusal of newer or foreign elements.
 * CreateMemento and RestoreMemento run on live GlyphText and AutoSizing objects, and a
 * RecordingObserver captures the flags of each notification they send.
 */
#include "DrawerCanvas.h"
#include "MementoFixture.h"

#include "core/graph/AutoSizing.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "core/graph/edit/AutoSizingMemento.h"
#include "core/graph/edit/AxisTitleMemento.h"
#include "core/graph/edit/AxisUnitMemento.h"
#include "core/graph/edit/GdiDrawStrMemento.h"
#include "core/graph/edit/GlyphIntMemento.h"
#include "core/graph/edit/GlyphMemento.h"
#include "core/graph/edit/GlyphTextMemento.h"
#include "core/graph/edit/MarginMemento.h"
#include "core/graph/edit/PaddingMemento.h"

#include <gtest/gtest.h>

namespace {

using namespace mementoFixture;
using namespace vngGraph;

// A version-1 text glyph with every part present; the round trip and the field test both use it.
constexpr const char* kGlyphText =
    "<GlyphText version='1'><GlyphInt><Glyph>0x00000005</Glyph><Margin>1,2,3,4</Margin>"
    "<origin>12,34</origin><area>-5,0,95,20</area></GlyphInt><Padding>5,6,7,8</Padding>"
    "<GdiDrawStr><text_color>0x0000FF</text_color><font_name>Meiryo UI</font_name>"
    "<font_style>3</font_style><font_size>12</font_size><alignment>0x22</alignment>"
    "<rotation>1</rotation></GdiDrawStr><Alignment>0x14</Alignment><Text>温度\n湿度</Text>"
    "</GlyphText>";

// Each case pairs a name with its XML; the field test takes index 3 as the AutoSizing case, so the
// order matters.
const RoundTripCase kTextKinds[] = {
    {"GlyphText", kGlyphText},
    {"AxisTitle",
     "<AxisTitle version='1'><GlyphText version='1'><Text>温度</Text></GlyphText></AxisTitle>"},
    {"AxisUnit", "<AxisUnit><GlyphText version='1'><Text>℃</Text></GlyphText></AxisUnit>"},
    {"AutoSizing", "<AutoSizing><mode>9</mode><length>10,20,30,-40</length></AutoSizing>"},
    {"Margin", "<Margin>1,2,3,4</Margin>"},
    {"Padding", "<Padding>5,-6,7,8</Padding>"},
};

class TextMementoRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(TextMementoRoundTrip, WriteReadWriteGivesTheSameXml)
{
    // Writes the case, reads it back and writes again, expecting identical XML.
    ExpectRoundTrip(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TextMementoRoundTrip, testing::ValuesIn(kTextKinds),
                         RoundTripName);

TEST(TextMemento, GlyphTextValuesLandInTheirFields)
{
    const auto text = Load<GlyphTextMemento>(kGlyphText);
    ASSERT_TRUE(text);
    // The top-level Alignment (0x14) lands in the memento itself; the drawer's own alignment
    // (0x22) stays in the drawer part.
    EXPECT_EQ(text->alignment, 0x14);
    EXPECT_EQ(text->text, QStringLiteral("温度\n湿度"));
    const auto glyph = std::dynamic_pointer_cast<GlyphIntMemento>(text->glyph);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->origin, (POINT{12, 34}));
    const auto padding = std::dynamic_pointer_cast<PaddingMemento>(text->padding);
    ASSERT_TRUE(padding);
    EXPECT_EQ(padding->padding, (RECT{5, 6, 7, 8}));
    const auto drawer = std::dynamic_pointer_cast<GdiDrawStrMemento>(text->drawer);
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->fontName, QStringLiteral("Meiryo UI"));

    const auto sizing = Load<AutoSizingMemento>(kTextKinds[3].xml);
    ASSERT_TRUE(sizing);
    EXPECT_EQ(sizing->mode, 9);
    EXPECT_EQ(sizing->length, (RECT{10, 20, 30, -40}));
}

TEST(TextMemento, EmptyMarginIsAnElementWithoutText)
{
    // A margin memento without a value writes an element with no text, and reading that element
    // back yields no value.
    EXPECT_EQ(Written(MarginMemento()), "Margin");
    const auto margin = Load<MarginMemento>("<Margin/>");
    ASSERT_TRUE(margin);
    EXPECT_FALSE(margin->margin.has_value());
}

TEST(TextMemento, LegacyRenames)
{
    const struct {
        const char* legacy;
        const char* current;
    } cases[] = {
        {"<GlyAutoSizing><mode>1</mode></GlyAutoSizing>",
         "<AutoSizing><mode>1</mode></AutoSizing>"},
        {"<GlyMargin>4,3,2,1</GlyMargin>", "<Margin>4,3,2,1</Margin>"},
        {"<GlyPadding>4,3,2,1</GlyPadding>", "<Padding>4,3,2,1</Padding>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legacy);
        // Old element names are read by the factory and written out under the current names.
        EXPECT_EQ(Written(*MementoFactory::Create(*ParseXml(c.legacy))), Tree(c.current));
    }
}

TEST(TextMemento, GlyphTextVersion0Upgrade)
{
    const struct {
        const char* name;
        const char* v0;
        const char* v1;
    } cases[] = {
        {"origin from both values",
         "<GlyphText><text_origin_x>12</text_origin_x><alignment>0x44</alignment>"
         "<text_origin_y>34</text_origin_y><text>abc</text></GlyphText>",
         "<GlyphText version='1'><Alignment>0x44</Alignment><Text>abc</Text>"
         "<GlyphInt><origin>12,34</origin></GlyphInt></GlyphText>"},
        {"one origin value is dropped",
         "<GlyphText><text_origin_x>12</text_origin_x></GlyphText>", "<GlyphText version='1'/>"},
        {"legacy glyph part",
         "<GlyphText><GlyGlyphInt><GlyGlyph>0x00000001</GlyGlyph><GlyMargin>1,1,1,1</GlyMargin>"
         "</GlyGlyphInt></GlyphText>",
         "<GlyphText version='1'><GlyphInt><Glyph>0x00000001</Glyph><Margin>1,1,1,1</Margin>"
         "</GlyphInt></GlyphText>"},
        {"current format untouched", "<GlyphText version='1'><text>t</text></GlyphText>",
         "<GlyphText version='1'><text>t</text></GlyphText>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlyphTextMemento kind;
        // x and y combine into one GlyphInt origin "12,34", and alignment and text move to
        // Alignment and Text; a lone x is dropped; the old glyph part names are renamed; a
        // version-1 input passes through as it is, lowercase text included.
        EXPECT_EQ(Upgraded(kind, c.v0), Tree(c.v1));
    }

    const auto loaded = Load<GlyphTextMemento>(cases[0].v0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->alignment, 0x44);
    EXPECT_EQ(loaded->text, QStringLiteral("abc"));
    const auto glyph = std::dynamic_pointer_cast<GlyphIntMemento>(loaded->glyph);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->origin, (POINT{12, 34}));
    // The upgrade writes no area, so the loaded glyph part has none.
    EXPECT_FALSE(glyph->area.has_value());
}

TEST(TextMemento, AxisTitleVersion0GathersItsCaptionIntoAGlyphText)
{
    const char* v0 =
        "<AxisTitle><ShpRect><GlyShape><GlyGlyph>0x00000001</GlyGlyph><kept/></GlyShape></ShpRect>"
        "<text>Temp</text><alignment>0x12</alignment>"
        "<GdiDrawStr><font_size>11</font_size></GdiDrawStr></AxisTitle>";
    AxisTitleMemento kind;
    // The glyph word under ShpRect moves into the new GlyphText, still under the old
    // GlyGlyphInt/GlyGlyph names, which loading later reads as GlyphInt and Glyph; other children
    // such as kept stay under GlyShape.
    EXPECT_EQ(Upgraded(kind, v0),
              Tree("<AxisTitle version='1'><ShpRect><GlyShape><kept/></GlyShape></ShpRect>"
                   "<GlyphText><GlyGlyphInt><GlyGlyph>0x00000001</GlyGlyph></GlyGlyphInt>"
                   "<GdiDrawStr><font_size>11</font_size></GdiDrawStr>"
                   "<Alignment>0x12</Alignment><Text>Temp</Text></GlyphText></AxisTitle>"));

    const auto title = Load<AxisTitleMemento>(v0);
    ASSERT_TRUE(title);
    const auto text = std::dynamic_pointer_cast<GlyphTextMemento>(title->text);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, QStringLiteral("Temp"));
    EXPECT_EQ(text->alignment, 0x12);
    const auto drawer = std::dynamic_pointer_cast<GdiDrawStrMemento>(text->drawer);
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->fontSize, 11);
    const auto glyphInt = std::dynamic_pointer_cast<GlyphIntMemento>(text->glyph);
    ASSERT_TRUE(glyphInt);
    const auto glyph = std::dynamic_pointer_cast<GlyphMemento>(glyphInt->glyph);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->flags, 1u);

    // Without "ShpRect" or any caption part the new "GlyphText" stays empty but is there.
    EXPECT_EQ(Upgraded(kind, "<AxisTitle><ShpRect/></AxisTitle>"),
              Tree("<AxisTitle version='1'><ShpRect/><GlyphText/></AxisTitle>"));
    const auto empty = Load<AxisTitleMemento>("<AxisTitle/>");
    ASSERT_TRUE(empty);
    const auto emptyText = std::dynamic_pointer_cast<GlyphTextMemento>(empty->text);
    ASSERT_TRUE(emptyText);
    EXPECT_FALSE(emptyText->glyph || emptyText->drawer || emptyText->text);
}

TEST(TextMemento, TextGlyphNewerOrForeignElementsAreRefused)
{
    const auto newer = ParseXml("<AxisTitle version='2'/>");
    // Version 2 of AxisTitle and any version on AxisUnit both fail with code 3.
    EXPECT_EQ(CatchMementoResult([&] { MementoFactory::Create(*newer); }).code, 3);
    const auto unitVersion = ParseXml("<AxisUnit version='1'/>");
    EXPECT_EQ(CatchMementoResult([&] { MementoFactory::Create(*unitVersion); }).code, 3);
    const auto foreign = ParseXml("<AxisUnit/>");
    AxisTitleMemento title;
    // Handing an AxisUnit element to AxisTitle fails with code 2, and the path names the element
    // it was given.
    const MementoResult r = CatchMementoResult([&] { title.FromXmlElement(*foreign); });
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.path, QStringLiteral("AxisUnit"));
}

class GlyphTextMementoOps : public testing::Test {
protected:
    // A text glyph with every part away from its defaults.
    static void Fill(GlyphText& text)
    {
        text.SetText(QStringLiteral("圧力\n"));
        text.SetPadding(1, 2, 3, 4);
        text.Margin::Set(5, 6, 7, 8);
        text.SetOrigin(30, 40);
        text.SetArea(RECT{-1, -2, 50, 60});
        text.GetDrawer()->SetTextColor(RGB(10, 20, 30));
        text.GetDrawer()->SetAlignment(0x44);
        text.GetDrawer()->SetFontSize(20);
        // Rebuilds the font after the size change.
        text.GetDrawer()->RecreateFont();
        // Flag word 0x1, which a restore must bring back.
        text.SetFlags(0x1);
    }

    // Records the flags (and senders) of each notification the glyph under test sends to its
    // parent.
    RecordingObserver parent;
};

TEST_F(GlyphTextMementoOps, CreateThenRestoreCarriesEveryPart)
{
    GlyphText source(nullptr);
    Fill(source);
    const auto memento = std::dynamic_pointer_cast<GlyphTextMemento>(source.CreateMemento());
    ASSERT_TRUE(memento);
    // CreateMemento leaves the top-level alignment empty; the drawer's alignment 0x44 travels in
    // the drawer part.
    EXPECT_FALSE(memento->alignment.has_value());
    EXPECT_TRUE(std::dynamic_pointer_cast<GlyphIntMemento>(memento->glyph));
    EXPECT_TRUE(std::dynamic_pointer_cast<PaddingMemento>(memento->padding));
    EXPECT_TRUE(std::dynamic_pointer_cast<GdiDrawStrMemento>(memento->drawer));

    GlyphText target(&parent);
    target.RestoreMemento(*memento);
    EXPECT_EQ(target.GetText(), QStringLiteral("圧力\n"));
    EXPECT_EQ(target.GetPadding(), (RECT{1, 2, 3, 4}));
    EXPECT_EQ(target.GetMargin(), (RECT{5, 6, 7, 8}));
    EXPECT_EQ(target.GetOrigin(), (POINT{30, 40}));
    EXPECT_EQ(target.GetArea(), (RECT{-1, -2, 50, 60}));
    EXPECT_EQ(target.GetDrawer()->GetTextColor(), RGB(10, 20, 30));
    EXPECT_EQ(target.GetDrawer()->GetAlignment(), 0x44);
    EXPECT_EQ(target.GetDrawer()->GetFontSize(), 20);
    // The restored flag word, then the layout invalidation.
    EXPECT_EQ(target.GetFlags(), 0x5u);
    // The drawer's font rebuild reaches the parent through the glyph, then the glyph's own one.
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x4, 0x4}));
}

TEST_F(GlyphTextMementoOps, MarginAndPaddingPartsAnswerWithTheWholeGlyph)
{
    GlyphText source(nullptr);
    Fill(source);
    // Asking the Padding or Margin base gives a memento of the whole glyph, written exactly like
    // the glyph's own.
    const auto viaPadding = static_cast<const Padding&>(source).CreateMemento();
    const auto viaMargin = static_cast<const Margin&>(source).CreateMemento();
    EXPECT_TRUE(std::dynamic_pointer_cast<GlyphTextMemento>(viaPadding));
    EXPECT_TRUE(std::dynamic_pointer_cast<GlyphTextMemento>(viaMargin));
    EXPECT_EQ(Written(*viaPadding), Written(*source.CreateMemento()));

    GlyphText target(&parent);
    // A whole-glyph memento restored through the Margin base restores the text as well.
    static_cast<Margin&>(target).RestoreMemento(*viaPadding);
    EXPECT_EQ(target.GetText(), source.GetText());
    EXPECT_EQ(target.GetPadding(), source.GetPadding());

    // A part's own kind is not a text glyph's memento: ignored without any notification.
    GlyphText other(&parent);
    parent.Clear();
    PaddingMemento padding;
    padding.padding = RECT{9, 9, 9, 9};
    // Plain Padding and Margin mementos are not text-glyph mementos: values stay at RECT{} and
    // nothing is notified.
    static_cast<Padding&>(other).RestoreMemento(padding);
    MarginMemento margin;
    margin.margin = RECT{9, 9, 9, 9};
    static_cast<Margin&>(other).RestoreMemento(margin);
    EXPECT_EQ(other.GetPadding(), RECT{});
    EXPECT_EQ(other.GetMargin(), RECT{});
    EXPECT_TRUE(parent.flags.empty());
}

TEST_F(GlyphTextMementoOps, EmptyMementoOnlyInvalidatesTheLayout)
{
    GlyphText target(&parent);
    target.SetText(QStringLiteral("keep"));
    target.SetFlags(0x1);
    parent.Clear();
    // Every part is absent, so the text stays; only the invalidation runs, giving 0x1 | 0x4 = 0x5
    // and a single 0x4 to the parent.
    target.RestoreMemento(GlyphTextMemento());
    EXPECT_EQ(target.GetText(), QStringLiteral("keep"));
    EXPECT_EQ(target.GetFlags(), 0x5u);
    EXPECT_EQ(parent.flags, std::vector<std::uint32_t>{0x4});
}

TEST(AutoSizingMemento, CreateAndRestore)
{
    AutoSizing source;
    source.SetMode(0x9);
    source.SetLength(RECT{1, 2, 3, 4});
    const auto memento = std::dynamic_pointer_cast<AutoSizingMemento>(source.CreateMemento());
    ASSERT_TRUE(memento);
    EXPECT_EQ(memento->mode, 0x9);
    EXPECT_EQ(memento->length, (RECT{1, 2, 3, 4}));

    RecordingObserver owner;
    AutoSizing target(&owner);
    target.RestoreMemento(*memento);
    EXPECT_EQ(target.GetMode(), 0x9);
    EXPECT_EQ(target.GetLength(), (RECT{1, 2, 3, 4}));
    // One 0x4 each for the changed mode and the changed length, both sent with the restored object
    // as sender.
    ASSERT_EQ(owner.flags, (std::vector<std::uint32_t>{0x4, 0x4}));
    EXPECT_EQ(owner.senders[0], &target);

    // Equal values tell nothing; the mode keeps its low four bits; absent values stay.
    owner.Clear();
    // Restoring the same values again changes nothing and sends nothing.
    target.RestoreMemento(*memento);
    EXPECT_TRUE(owner.flags.empty());
    AutoSizingMemento mode;
    mode.mode = 0x13;
    // 0x13 keeps its low four bits, 0x13 & 0xF = 0x3; the absent length is left as it was, and one
    // notification is sent.
    target.RestoreMemento(mode);
    EXPECT_EQ(target.GetMode(), 0x3);
    EXPECT_EQ(target.GetLength(), (RECT{1, 2, 3, 4}));
    EXPECT_EQ(owner.flags, std::vector<std::uint32_t>{0x4});

    owner.Clear();
    // A memento of another kind is ignored and sends nothing.
    target.RestoreMemento(MarginMemento());
    EXPECT_TRUE(owner.flags.empty());
}

} // namespace

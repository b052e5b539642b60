/*
 * Checks the axis title and unit captions, two GlyphText kinds that share one dressing and one
 * readback. Dress sets text, padding, origin, flags and drawer properties, and ExpectDressed reads
 * them back. ExpectRoundTrip passes a dressed caption through its own memento, XML and the memento
 * factory into a new caption under a recording parent. Further cases check that foreign or empty
 * mementos are ignored, that an old title element still restores, and how the captions measure
 * themselves under a fixed text measurer, alone and inside an axis.
 */
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/Axis.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/edit/AxisTitleMemento.h"
#include "core/graph/edit/AxisUnitMemento.h"
#include "core/graph/edit/GlyphTextMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "platform/draw/TextMeasurer.h"
#include "tests/core/graph/GlyphTestSupport.h"
#include "tests/core/graph/MementoFixture.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>

namespace {

using vngGraph::Glyph;
using vngGraph::GlyphText;

constexpr int kCharWidth = 7;
constexpr int kLineHeight = 12;

// Writes the memento to XML and rebuilds it through the factory, so a restore from the result
// proves that the XML form carries everything.
std::shared_ptr<Memento> ThroughXml(const Memento& memento)
{
    return vngGraph::MementoFactory::Create(*memento.ToXmlElement());
}

void Dress(GlyphText& caption)
{
    // Two lines, one of them not Latin, so the round trip must keep both the line break and the
    // non-ASCII text.
    caption.SetText(QStringLiteral("気温\nTemp"));
    caption.SetPadding(1, 2, 3, 4);
    caption.SetOrigin(-30, 12);
    caption.SetFlags(Glyph::FlagVisible | Glyph::FlagLayout);
    vngGraph::GdiDrawStr& drawer = *caption.GetDrawer();
    drawer.SetFontName(QStringLiteral("Noto Sans CJK JP"));
    drawer.SetFontSize(20);
    drawer.SetTextColor(0x00336699);
    drawer.SetAlignment(0x24);
    drawer.SetRotation(1);
}

void ExpectDressed(const GlyphText& caption)
{
    EXPECT_EQ(caption.GetText(), QStringLiteral("気温\nTemp"));
    EXPECT_EQ(caption.GetPadding().left, 1);
    EXPECT_EQ(caption.GetPadding().bottom, 4);
    EXPECT_EQ(caption.GetOriginX(), -30);
    EXPECT_EQ(caption.GetOriginY(), 12);
    EXPECT_TRUE(caption.IsVisible());
    const vngGraph::GdiDrawStr& drawer = *caption.GetDrawer();
    EXPECT_EQ(drawer.GetFontName(), QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(drawer.GetFontSize(), 20);
    EXPECT_EQ(drawer.GetTextColor(), 0x00336699u);
    EXPECT_EQ(drawer.GetAlignment(), 0x24);
    EXPECT_EQ(drawer.GetRotation(), 1);
}

template <class Caption, class Kind>
void ExpectRoundTrip(const char* elementName)
{
    Caption original(nullptr);
    Dress(original);
    const std::shared_ptr<Memento> saved = original.CreateMemento();
    // The memento must be of the caption's own kind, not the plain GlyphText one.
    ASSERT_TRUE(std::dynamic_pointer_cast<Kind>(saved));
    const auto element = saved->ToXmlElement();
    EXPECT_EQ(element->name, QString::fromLatin1(elementName));
    // The caption element wraps a GlyphText child; an empty caption memento lacks it and restores
    // nothing, as a later case shows.
    ASSERT_NE(element->FindChild(QStringLiteral("GlyphText")), nullptr);

    vngGraphTest::CallRecorder parent;
    Caption restored(&parent);
    restored.RestoreMemento(*ThroughXml(*saved));
    ExpectDressed(restored);
    // The restore notifies the parent, and the last recorded call carries the layout flag.
    ASSERT_FALSE(parent.calls.empty());
    EXPECT_EQ(parent.calls.back().second, Glyph::FlagLayout);
}

TEST(AxisTitle, MementoRoundTrip)
{
    ExpectRoundTrip<vngGraph::AxisTitle, vngGraph::AxisTitleMemento>("AxisTitle");
}

TEST(AxisUnit, MementoRoundTrip)
{
    ExpectRoundTrip<vngGraph::AxisUnit, vngGraph::AxisUnitMemento>("AxisUnit");
}

TEST(AxisTitleUnit, OtherMementosAndEmptyOnesChangeNothing)
{
    vngGraph::AxisTitle donor(nullptr);
    Dress(donor);
    // The qualified call runs the base class's CreateMemento and yields the plain GlyphText
    // memento instead of the title's.
    const auto glyphText = donor.GlyphText::CreateMemento();
    const auto titleMemento = donor.CreateMemento();

    vngGraphTest::CallRecorder parent;
    vngGraph::AxisTitle title(&parent);
    vngGraph::AxisUnit unit(&parent);
    title.RestoreMemento(*glyphText);               // the bare text glyph memento
    title.RestoreMemento(vngGraph::AxisTitleMemento{}); // no GlyphText child
    title.RestoreMemento(vngGraph::AxisUnitMemento{});
    unit.RestoreMemento(*titleMemento);             // a title's memento
    unit.RestoreMemento(vngGraph::AxisUnitMemento{});
    EXPECT_TRUE(title.GetText().isEmpty());
    EXPECT_TRUE(unit.GetText().isEmpty());
    // No restore reached the parent, so none of these five mementos changed either caption.
    EXPECT_TRUE(parent.calls.empty());
}

TEST(AxisTitle, LegacyTitleRestores)
{
    // An element in the older title form, with a shape wrapper and a bare text child where a
    // GlyphText child would be.
    const auto memento = mementoFixture::Load<vngGraph::AxisTitleMemento>(
        "<AxisTitle><ShpRect><GlyShape><GlyGlyph>0x00000001</GlyGlyph></GlyShape></ShpRect>"
        "<text>Pressure</text></AxisTitle>");
    ASSERT_TRUE(memento);
    vngGraph::AxisTitle title(nullptr);
    title.RestoreMemento(*memento);
    EXPECT_EQ(title.GetText(), QStringLiteral("Pressure"));
}

TEST(AxisTitleUnit, CaptionsLayOutAsTextGlyphs)
{
    const ScopedTextMeasurer measurer(std::make_shared<FixedTextMeasurer>(kCharWidth, kLineHeight));
    // As a left Y axis sets its title: centred at the bottom, a quarter turn.
    vngGraph::AxisTitle title(nullptr);
    title.SetText(QStringLiteral("Temp"));
    title.GetDrawer()->SetAlignment(0x24);
    title.GetDrawer()->SetRotation(1);
    // After the quarter turn the box is one line wide, 12, and 5 × 7 = 35 high.
    title.LayoutIfStale(0);
    EXPECT_EQ(title.GetWidth(), kLineHeight);
    EXPECT_EQ(title.GetHeight(), 5 * kCharWidth); // the text and one blank

    vngGraph::AxisUnit unit(nullptr);
    unit.SetText(QStringLiteral("[%]"));
    unit.GetDrawer()->SetAlignment(0x44);
    unit.LayoutIfStale(0);
    // Three characters plus a blank make 28 wide and one line makes 12 high; with this alignment
    // the box ends at 1,1 and so spans -27..1 by -11..1.
    EXPECT_EQ(unit.GetArea(), (RECT{-4 * kCharWidth + 1, -kLineHeight + 1, 1, 1}));

    // Once the caption is hidden, a forced Layout leaves it an empty area.
    unit.SetFlags(unit.GetFlags() & ~Glyph::FlagVisible);
    unit.Layout(0);
    EXPECT_EQ(unit.GetArea(), RECT{});
}

TEST(AxisTitleUnit, TheAxisAreaHoldsItsCaptions)
{
    const ScopedTextMeasurer measurer(std::make_shared<FixedTextMeasurer>(kCharWidth, kLineHeight));
    for (const vngGraph::AxisType type : {vngGraph::AxisType(1), vngGraph::AxisType(2)}) {
        SCOPED_TRACE(int(type));
        vngGraph::Axis axis(type);
        axis.SetLength(200);
        axis.GetAxisTitle()->SetFlags(axis.GetAxisTitle()->GetFlags() | Glyph::FlagVisible);
        axis.GetAxisTitle()->SetText(QStringLiteral("Temperature"));
        axis.GetUnit()->SetText(QStringLiteral("[deg]"));
        axis.Layout(1);
        // Moves a part's own area into axis coordinates by adding the part's origin to each edge.
        const auto inAxis = [](const Glyph& part) {
            RECT r = part.GetArea();
            r.left += part.GetOriginX();
            r.right += part.GetOriginX();
            r.top += part.GetOriginY();
            r.bottom += part.GetOriginY();
            return r;
        };
        const RECT area = axis.GetArea();
        for (const Glyph* part : {static_cast<const Glyph*>(axis.GetAxisTitle().get()),
                                  static_cast<const Glyph*>(axis.GetUnit().get())}) {
            const RECT r = inAxis(*part);
            EXPECT_FALSE(IsRectEmpty(r));
            EXPECT_GE(r.left, area.left);
            EXPECT_LE(r.right, area.right);
            EXPECT_GE(r.top, area.top);
            EXPECT_LE(r.bottom, area.bottom);
        }
        // The unit sits above the axis line, the title beside the labels.
        EXPECT_LT(inAxis(*axis.GetUnit()).bottom, 1 - 200 + 1);
    }
}

} // namespace

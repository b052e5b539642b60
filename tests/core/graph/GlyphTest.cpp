/*
 * Exercises the glyph base classes through ProbeGlyph: how flags travel up the chain of parents to
 * the root's observers, how Paint moves the DC's window origin into each glyph's coordinates, when
 * LayoutIfStale calls Layout, which setters notify, hit testing, Margin and Padding notifications,
 * and saving and restoring state through mementos and their XML form. A CallRecorder stands in for
 * a parent or window and records each Update it gets, so the tests can count notifications and
 * check their sender and flags.
 */
#include "GlyphTestSupport.h"

#include "core/base/XmlElement.h"
#include "core/graph/GlyphInt.h"
#include "core/graph/Padding.h"
#include "core/graph/edit/GlyphIntMemento.h"
#include "core/graph/edit/GlyphMemento.h"
#include "core/graph/edit/MarginMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "core/graph/edit/PaddingMemento.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using vngGraph::Glyph;
using vngGraph::GlyphInt;
using vngGraph::Observer;
using vngGraphTest::ProbeGlyph;
using vngGraphTest::CallRecorder;

namespace {

// A memory DC drawing into a white bitmap.
struct MemoryDc {
    MemoryDc(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(nullptr, width, height);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(RECT{0, 0, width, height}, 0xFFFFFF);
    }
    // Members are destroyed in reverse order, bitmap first, so the bitmap is deselected here so
    // that the DC never holds a destroyed bitmap.
    ~MemoryDc() { dc.SelectObject(static_cast<CBitmap*>(nullptr)); }

    CDC dc;
    CBitmap bitmap;
};

} // namespace

TEST(GlyphTest, NewGlyphIsVisibleAndObservedByItsParentOnly)
{
    CallRecorder parent;
    ProbeGlyph glyph(&parent);
    EXPECT_EQ(glyph.GetFlags(), Glyph::FlagVisible);
    EXPECT_EQ(glyph.GetParent(), &parent);
    EXPECT_EQ(glyph.GetObservers(), std::vector<Observer*>{&parent});
    EXPECT_EQ(glyph.GetOrigin(), (POINT{0, 0}));
    EXPECT_EQ(glyph.GetArea(), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(glyph.GetMargin(), (RECT{0, 0, 0, 0}));

    ProbeGlyph root(nullptr);
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_TRUE(root.GetObservers().empty());
}

TEST(GlyphTest, InvalidateCarriesTheFlagsUpToTheRoot)
{
    CallRecorder window;
    ProbeGlyph root(nullptr);
    root.Attach(&window);
    ProbeGlyph middle(&root);
    ProbeGlyph leaf(&middle);

    // The leaf sets the flag and forwards it through each parent's Update, never its own. Middle
    // and root each take it once and add it to their own flags, and only the root, having no
    // parent, hands it to the window, naming itself as sender.
    leaf.Invalidate(Glyph::FlagLayout);

    for (ProbeGlyph* g : {&leaf, &middle, &root})
        EXPECT_EQ(g->GetFlags(), Glyph::FlagVisible | Glyph::FlagLayout);
    EXPECT_EQ(leaf.updates, 0);
    EXPECT_EQ(middle.updates, 1);
    EXPECT_EQ(root.updates, 1);
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].first, static_cast<vngGraph::Sender*>(static_cast<Glyph*>(&root)));
    EXPECT_EQ(window.calls[0].second, Glyph::FlagLayout);

    // A container that adopts the glyph attaches the same parent again: still told once.
    leaf.Attach(&middle);
    leaf.Invalidate(Glyph::FlagRedrawPlot);
    // The count goes from 1 to 2, so attaching an observer that is already present adds no second
    // entry; the new flag joins FlagLayout at the root rather than replacing it.
    EXPECT_EQ(middle.updates, 2);
    EXPECT_EQ(root.GetFlags(), Glyph::FlagVisible | Glyph::FlagLayout | Glyph::FlagRedrawPlot);
}

TEST(GlyphTest, PaintOfAHiddenGlyphDrawsNothingAndKeepsItsFlags)
{
    MemoryDc m(20, 20);
    ProbeGlyph glyph(nullptr);
    // These flags lack FlagVisible, so Paint skips Draw and clears nothing; the white corner shows
    // that nothing reached the DC.
    glyph.SetFlags(Glyph::FlagRedraw | Glyph::FlagRedrawPlot | Glyph::FlagLayout);

    glyph.Paint(&m.dc);

    EXPECT_EQ(glyph.draws, 0);
    EXPECT_EQ(glyph.GetFlags(), Glyph::FlagRedraw | Glyph::FlagRedrawPlot | Glyph::FlagLayout);
    EXPECT_EQ(m.dc.GetPixel(0, 0), 0xFFFFFFu);
}

TEST(GlyphTest, PaintDrawsInTheGlyphsCoordinatesAndRestoresTheOrigin)
{
    MemoryDc m(100, 100);
    ProbeGlyph parent(nullptr);
    ProbeGlyph child(&parent);
    parent.children.push_back(&child);
    parent.SetOrigin(30, 40);
    child.SetOrigin(5, 7);
    child.mark = 0x00FF00;
    m.dc.SetWindowOrg(-2, -3);
    // The unnamed 0x8 bit and FlagLayout ride along to show that Paint leaves them untouched.
    const std::uint32_t stale = Glyph::FlagVisible | Glyph::FlagRedraw | Glyph::FlagLayout |
                                Glyph::FlagRedrawPlot | 0x8;
    parent.SetFlags(stale);
    child.SetFlags(stale);

    parent.Paint(&m.dc);

    // Paint subtracts each origin on the way down: -2 - 30 = -32 and -3 - 40 = -43 for the parent,
    // then -37 and -50 for the child, whose origin is relative to its parent. Afterwards (-2, -3)
    // is back.
    EXPECT_EQ(parent.originAtDraw, (POINT{-32, -43}));
    EXPECT_EQ(child.originAtDraw, (POINT{-37, -50}));
    EXPECT_EQ(m.dc.GetWindowOrg(), (POINT{-2, -3}));
    m.dc.SetWindowOrg(0, 0);
    // With the window origin at 0, device (32, 43) is the parent's (0, 0) and (37, 50) the
    // child's, each holding its own mark.
    EXPECT_EQ(m.dc.GetPixel(32, 43), 0x0000FFu);
    EXPECT_EQ(m.dc.GetPixel(37, 50), 0x00FF00u);
    // Paint clears only the two redraw bits.
    EXPECT_EQ(parent.GetFlags(), Glyph::FlagVisible | Glyph::FlagLayout | 0x8);
    EXPECT_EQ(child.GetFlags(), Glyph::FlagVisible | Glyph::FlagLayout | 0x8);
}

TEST(GlyphTest, LayoutIfStaleLaysOutOnlyWhatIsStaleOrForced)
{
    struct Case {
        const char* name;
        int mode;
        std::uint32_t before;
        bool laidOut;
        std::uint32_t after;
    };
    // In mode 0, a set 0x4 or 0x40 bit triggers Layout, while 0x1 alone or nothing does not.
    // Layout clears 0x4 and sets 0x2, so 0x5 becomes 0x3 and 0x41 becomes 0x43. Mode 1 lays out
    // even a hidden glyph, so 0x4 becomes 0x2. No case notifies the parent.
    const Case cases[] = {
        {"clean", 0, 0x1, false, 0x1},
        {"hidden and clean", 0, 0x0, false, 0x0},
        {"layout stale", 0, 0x5, true, 0x3},
        {"plot stale", 0, 0x41, true, 0x43},
        {"forced", 1, 0x1, true, 0x3},
        {"forced, hidden", 1, 0x4, true, 0x2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallRecorder parent;
        ProbeGlyph glyph(&parent);
        glyph.SetFlags(c.before);
        glyph.LayoutIfStale(c.mode);
        EXPECT_EQ(glyph.layouts, c.laidOut ? std::vector<int>{c.mode} : std::vector<int>{});
        EXPECT_EQ(glyph.GetFlags(), c.after);
        EXPECT_TRUE(parent.calls.empty());
    }
}

TEST(GlyphTest, GlyphIntSettersNotifyOnlyOnChange)
{
    // set applies one setter and stored reads back that setter's effect. The unchanged cases pass
    // nullptr, because they check the untouched origin and area instead.
    struct Case {
        const char* name;
        std::function<void(GlyphInt&)> set;
        std::function<bool(const GlyphInt&)> stored;
    };
    // Each setter is applied to a glyph with origin (1, 2) and area (10, 20, 30, 40).
    const Case changing[] = {
        {"SetOrigin(point)", [](GlyphInt& g) { g.SetOrigin(POINT{1, 3}); },
         [](const GlyphInt& g) { return g.GetOrigin() == POINT{1, 3}; }},
        {"SetOrigin(x, y)", [](GlyphInt& g) { g.SetOrigin(5, 2); },
         [](const GlyphInt& g) { return g.GetOriginX() == 5 && g.GetOriginY() == 2; }},
        {"SetOriginX", [](GlyphInt& g) { g.SetOriginX(-1); },
         [](const GlyphInt& g) { return g.GetOrigin() == POINT{-1, 2}; }},
        {"SetOriginY", [](GlyphInt& g) { g.SetOriginY(9); },
         [](const GlyphInt& g) { return g.GetOrigin() == POINT{1, 9}; }},
        {"SetArea(4)", [](GlyphInt& g) { g.SetArea(10, 20, 30, 41); },
         [](const GlyphInt& g) { return g.GetArea() == RECT{10, 20, 30, 41}; }},
        {"SetArea(rect)", [](GlyphInt& g) { g.SetArea(RECT{11, 20, 30, 40}); },
         [](const GlyphInt& g) { return g.GetArea() == RECT{11, 20, 30, 40}; }},
        {"SetLeft", [](GlyphInt& g) { g.SetLeft(0); },
         [](const GlyphInt& g) { return g.GetLeft() == 0 && g.GetWidth() == 30; }},
        {"SetRight", [](GlyphInt& g) { g.SetRight(50); },
         [](const GlyphInt& g) { return g.GetRight() == 50 && g.GetWidth() == 40; }},
        {"SetTop", [](GlyphInt& g) { g.SetTop(0); },
         [](const GlyphInt& g) { return g.GetTop() == 0 && g.GetHeight() == 40; }},
        {"SetBottom", [](GlyphInt& g) { g.SetBottom(25); },
         [](const GlyphInt& g) { return g.GetBottom() == 25 && g.GetHeight() == 5; }},
        {"Margin::Set", [](GlyphInt& g) { g.Set(0, 0, 0, 1); },
         [](const GlyphInt& g) { return g.GetMargin() == RECT{0, 0, 0, 1}; }},
    };
    // Each of these writes back the value already held, so the setters must compare before they
    // store or notify; an all-zero margin matches a new glyph's.
    const Case unchanged[] = {
        {"SetOrigin(point)", [](GlyphInt& g) { g.SetOrigin(POINT{1, 2}); }, nullptr},
        {"SetOrigin(x, y)", [](GlyphInt& g) { g.SetOrigin(1, 2); }, nullptr},
        {"SetOriginX", [](GlyphInt& g) { g.SetOriginX(1); }, nullptr},
        {"SetOriginY", [](GlyphInt& g) { g.SetOriginY(2); }, nullptr},
        {"SetArea(4)", [](GlyphInt& g) { g.SetArea(10, 20, 30, 40); }, nullptr},
        {"SetArea(rect)", [](GlyphInt& g) { g.SetArea(RECT{10, 20, 30, 40}); }, nullptr},
        {"SetLeft", [](GlyphInt& g) { g.SetLeft(10); }, nullptr},
        {"SetRight", [](GlyphInt& g) { g.SetRight(30); }, nullptr},
        {"SetTop", [](GlyphInt& g) { g.SetTop(20); }, nullptr},
        {"SetBottom", [](GlyphInt& g) { g.SetBottom(40); }, nullptr},
        {"Margin::Set", [](GlyphInt& g) { g.Set(0, 0, 0, 0); }, nullptr},
    };

    // SetFlags drops the FlagLayout that SetOrigin and SetArea just added, and clearing calls
    // forgets their notifications, so each case starts clean.
    auto prepared = [](CallRecorder& parent) {
        auto g = std::make_unique<ProbeGlyph>(&parent);
        g->SetOrigin(1, 2);
        g->SetArea(10, 20, 30, 40);
        g->SetFlags(Glyph::FlagVisible);
        parent.calls.clear();
        return g;
    };
    for (const Case& c : changing) {
        SCOPED_TRACE(c.name);
        CallRecorder parent;
        auto g = prepared(parent);
        c.set(*g);
        // Each edge setter moves one edge only: SetLeft(0) keeps right at 30 for a width of 30,
        // and SetBottom(25) keeps top at 20 for a height of 5.
        EXPECT_TRUE(c.stored(*g));
        EXPECT_EQ(g->GetFlags(), Glyph::FlagVisible | Glyph::FlagLayout);
        ASSERT_EQ(parent.calls.size(), 1u);
        EXPECT_EQ(parent.calls[0].second, Glyph::FlagLayout);
    }
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.name);
        CallRecorder parent;
        auto g = prepared(parent);
        c.set(*g);
        EXPECT_EQ(g->GetOrigin(), (POINT{1, 2}));
        EXPECT_EQ(g->GetArea(), (RECT{10, 20, 30, 40}));
        EXPECT_EQ(g->GetFlags(), Glyph::FlagVisible);
        EXPECT_TRUE(parent.calls.empty());
    }
}

TEST(GlyphTest, HitTestTakesLeftAndTopEdgesButNotRightAndBottom)
{
    ProbeGlyph g(nullptr);
    g.SetArea(10, 20, 30, 40);
    // Area {10, 20, 30, 40} is half-open: x 10 to 29 and y 20 to 39 hit, and x 30 or y 40 miss.
    EXPECT_TRUE(g.HitTest(POINT{10, 20}));
    EXPECT_TRUE(g.HitTest(POINT{29, 39}));
    EXPECT_FALSE(g.HitTest(POINT{30, 25}));
    EXPECT_FALSE(g.HitTest(POINT{15, 40}));
    EXPECT_FALSE(g.HitTest(POINT{9, 25}));
}

TEST(GlyphTest, MarginAndPaddingTellTheirOwnerOnceAndOnlyOnChange)
{
    CallRecorder owner;
    vngGraph::Margin margin(&owner);
    vngGraph::Padding padding(&owner);

    margin.Set(0, 0, 0, 0);
    padding.SetPadding(0, 0, 0, 0);
    EXPECT_TRUE(owner.calls.empty());

    margin.Set(1, 2, 3, 4);
    padding.SetPadding(5, 6, 7, 8);
    margin.Set(1, 2, 3, 4);
    padding.SetPadding(5, 6, 7, 8);
    EXPECT_EQ(margin.GetMargin(), (RECT{1, 2, 3, 4}));
    EXPECT_EQ(padding.GetPadding(), (RECT{5, 6, 7, 8}));
    ASSERT_EQ(owner.calls.size(), 2u);
    // Each object names itself as sender and passes 0x4; the repeated equal sets add nothing, so
    // there are two calls in all.
    EXPECT_EQ(owner.calls[0], std::make_pair(static_cast<vngGraph::Sender*>(&margin), 0x4u));
    EXPECT_EQ(owner.calls[1], std::make_pair(static_cast<vngGraph::Sender*>(&padding), 0x4u));

    vngGraph::Margin lonely;
    lonely.Set(1, 1, 1, 1);
    EXPECT_EQ(lonely.GetMargin(), (RECT{1, 1, 1, 1}));
}

TEST(GlyphTest, GlyphMementoRestoresTheFlagWordOnlyWhenItHoldsOne)
{
    CallRecorder parent;
    ProbeGlyph g(&parent);
    g.SetFlags(0x45);

    // The qualified call takes Glyph's own CreateMemento rather than an override, which yields a
    // GlyphMemento holding the whole flag word.
    const auto created = std::dynamic_pointer_cast<vngGraph::GlyphMemento>(g.Glyph::CreateMemento());
    ASSERT_TRUE(created);
    ASSERT_TRUE(created->flags.has_value());
    EXPECT_EQ(*created->flags, 0x45u);

    // A GlyphMemento with no flags value, and a memento of another type, both leave the flags as
    // they were.
    g.Glyph::RestoreMemento(vngGraph::GlyphMemento{});
    g.Glyph::RestoreMemento(vngGraph::PaddingMemento{});
    EXPECT_EQ(g.GetFlags(), 0x45u);

    vngGraph::GlyphMemento hidden;
    hidden.flags = 0x0;
    // A stored 0 is applied as is, clearing FlagVisible, and restoring never notifies the parent.
    g.Glyph::RestoreMemento(hidden);
    EXPECT_EQ(g.GetFlags(), 0x0u);
    EXPECT_FALSE(g.IsVisible());
    EXPECT_TRUE(parent.calls.empty());
}

TEST(GlyphTest, GlyphIntMementoRestoresWhatItHoldsWithoutNotifying)
{
    CallRecorder parent;
    ProbeGlyph source(nullptr);
    source.SetOrigin(30, 40);
    source.SetArea(1, 2, 3, 4);
    source.Set(5, 6, 7, 8);
    source.SetFlags(0x9);
    const std::shared_ptr<Memento> full = source.CreateMemento();

    ProbeGlyph target(&parent);
    target.RestoreMemento(*full);
    EXPECT_EQ(target.GetFlags(), 0x9u);
    EXPECT_EQ(target.GetOrigin(), (POINT{30, 40}));
    EXPECT_EQ(target.GetArea(), (RECT{1, 2, 3, 4}));
    EXPECT_EQ(target.GetMargin(), (RECT{5, 6, 7, 8}));
    EXPECT_TRUE(parent.calls.empty());

    // Absent parts keep the glyph's own; another kind changes nothing.
    vngGraph::GlyphIntMemento partial;
    partial.area = RECT{0, 0, 9, 9};
    ProbeGlyph other(nullptr);
    other.Set(1, 1, 1, 1);
    other.SetOrigin(2, 2);
    other.SetFlags(0x3);
    other.RestoreMemento(partial);
    other.RestoreMemento(vngGraph::MarginMemento{});
    EXPECT_EQ(other.GetArea(), (RECT{0, 0, 9, 9}));
    EXPECT_EQ(other.GetMargin(), (RECT{1, 1, 1, 1}));
    EXPECT_EQ(other.GetOrigin(), (POINT{2, 2}));
    EXPECT_EQ(other.GetFlags(), 0x3u);
}

TEST(GlyphTest, GlyphIntMementoXmlRoundTripAndLegacyNames)
{
    ProbeGlyph source(nullptr);
    source.SetOrigin(-3, 4);
    source.SetArea(0, 0, 640, 480);
    source.Set(1, 2, 3, 4);
    source.SetFlags(0x41);
    // The base parts nest as named children in a fixed order: the flag word in hex padded to eight
    // digits, then margin, origin and area as comma-separated numbers.
    const std::unique_ptr<XmlElement> xml = source.CreateMemento()->ToXmlElement();

    ASSERT_EQ(xml->name, "GlyphInt");
    EXPECT_TRUE(xml->attributes.empty());
    ASSERT_EQ(xml->children.size(), 4u);
    EXPECT_EQ(xml->children[0]->name, "Glyph");
    EXPECT_EQ(xml->children[0]->text, "0x00000041");
    EXPECT_EQ(xml->children[1]->name, "Margin");
    EXPECT_EQ(xml->children[1]->text, "1,2,3,4");
    EXPECT_EQ(xml->children[2]->name, "origin");
    EXPECT_EQ(xml->children[2]->text, "-3,4");
    EXPECT_EQ(xml->children[3]->name, "area");
    EXPECT_EQ(xml->children[3]->text, "0,0,640,480");

    // The same content under the old names.
    XmlElement legacy("GlyGlyphInt");
    legacy.AddChild(std::make_unique<XmlElement>("GlyGlyph", "0x00000041"));
    legacy.AddChild(std::make_unique<XmlElement>("GlyMargin", "1,2,3,4"));
    legacy.AddChild(std::make_unique<XmlElement>("origin", "-3,4"));
    legacy.AddChild(std::make_unique<XmlElement>("area", "0,0,640,480"));
    // MementoFactory::Create must accept both the current and the old element names and restore
    // the same four values from either.
    for (const XmlElement* element : {static_cast<const XmlElement*>(xml.get()),
                                      static_cast<const XmlElement*>(&legacy)}) {
        SCOPED_TRACE(element->name.toStdString());
        const std::shared_ptr<Memento> loaded = vngGraph::MementoFactory::Create(*element);
        ProbeGlyph target(nullptr);
        target.RestoreMemento(*loaded);
        EXPECT_EQ(target.GetFlags(), 0x41u);
        EXPECT_EQ(target.GetOrigin(), (POINT{-3, 4}));
        EXPECT_EQ(target.GetArea(), (RECT{0, 0, 640, 480}));
        EXPECT_EQ(target.GetMargin(), (RECT{1, 2, 3, 4}));
    }
}

TEST(GlyphTest, PaddingMementoKeepsItsValuesAsTheElementText)
{
    vngGraph::Padding padding;
    padding.SetPadding(-1, 0, 12, 7);
    // Padding keeps its four values as the element's own text, with no children.
    const std::unique_ptr<XmlElement> xml = padding.CreateMemento()->ToXmlElement();
    EXPECT_EQ(xml->name, "Padding");
    EXPECT_EQ(xml->text, "-1,0,12,7");
    EXPECT_TRUE(xml->children.empty());

    XmlElement legacy("GlyPadding", "4,3,2,1");
    vngGraph::Padding restored;
    restored.RestoreMemento(*vngGraph::MementoFactory::Create(legacy));
    EXPECT_EQ(restored.GetPadding(), (RECT{4, 3, 2, 1}));

    // An empty text holds no values: the padding keeps its own.
    restored.RestoreMemento(*vngGraph::MementoFactory::Create(XmlElement("Padding")));
    EXPECT_EQ(restored.GetPadding(), (RECT{4, 3, 2, 1}));
    // A default PaddingMemento writes empty text, the same form just shown to restore nothing.
    EXPECT_EQ(vngGraph::PaddingMemento{}.ToXmlElement()->text, "");
}

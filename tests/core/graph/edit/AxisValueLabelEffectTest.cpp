// The value labels beside an axis cursor and a scroll bar: where the two labels stand on axes of
// every kind, which of them is shown when the values lie beyond the visible part, and a picture of
// them over the test graph.

#include "StateScene.h"

#include "core/graph/AxisCursor.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/LabelFormat.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/AxisCursorEffectDisplay.h"
#include "core/graph/edit/AxisCursorState.h"
#include "core/graph/edit/ScrollBarEffectDisplay.h"
#include "core/graph/edit/ScrollBarState.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace vngGraph;
using vngGraphTest::StateScene;

namespace {

// The test graph with an axis of each kind (a value X axis added), every cursor shown and every
// axis displaying the middle half of its range.
struct LabelScene : StateScene {
    std::shared_ptr<Axis> valueX = scene.factory->CreateAxisY1();

    LabelScene()
    {
        valueX->SetType(Axis::TypeValueX);
        graph.GetAxes()->AddAxis(0, valueX);
        valueX->SetRange(0.0, 100.0);
        for (Axis* axis : {scene.left.get(), scene.right.get(), valueX.get(), scene.time.get()}) {
            const auto cursor = axis->GetAxisCursor();
            cursor->SetFlags(cursor->GetFlags() | Glyph::FlagVisible);
            cursor->Invalidate(Glyph::FlagLayout);
            axis->SetDisplayRange(Value(*axis, 0.0), Value(*axis, 1.0));
        }
        Paint();
        window.ClearRecords();
    }

    const std::shared_ptr<Axis>& Of(AxisType type) const
    {
        switch (type) {
        case Axis::TypeLeftY:
            return scene.left;
        case Axis::TypeRightY:
            return scene.right;
        case Axis::TypeValueX:
            return valueX;
        default:
            return scene.time;
        }
    }

    // The value at a fraction of the displayed middle half: 0 its lower end, 1 its upper end,
    // -0.5 and 1.5 the ends of the axis' range.
    static double Value(const Axis& axis, double fraction)
    {
        const AxisCursor& cursor = *axis.GetAxisCursor(); // its range is the axis' range
        const double lo = cursor.GetRangeMin();
        const double span = cursor.GetRangeMax() - lo;
        return lo + span / 4.0 + fraction * span / 2.0;
    }

    // The axis state bound to the axis, as the pointer on it would leave it.
    AxisState& Bind(const std::shared_ptr<Axis>& axis)
    {
        AxisState& state = *table.GetAxisState();
        state.SetAxis(axis);
        return state;
    }
};

// How the labels of each kind of axis stand: beside an upright target, on the left of a left Y
// axis and on the right of a right one; centred under a flat one.
struct Kind {
    AxisType type;
    BYTE alignment;
    RECT padding;
};
constexpr Kind kKinds[] = {
    {Axis::TypeLeftY, 0x42, {2, 2, 6, 2}},
    {Axis::TypeRightY, 0x12, {6, 2, 2, 2}},
    {Axis::TypeValueX, 0x21, {4, 4, 4, 4}},
    {Axis::TypeTimeX, 0x21, {4, 4, 4, 4}},
};

// The anchor of a label at position `along` of a target with the area a, in the target's own
// coordinates.
POINT Anchor(const Kind& kind, const RECT& a, int along)
{
    switch (kind.type) {
    case Axis::TypeLeftY:
        return POINT{a.left - 6, along};
    case Axis::TypeRightY:
        return POINT{a.right + 6, along};
    default:
        return POINT{along, a.bottom + 6};
    }
}

void ExpectLook(const AxisValueLabelEffect& effect, const Kind& kind)
{
    EXPECT_EQ(effect.GetTextGlyph()->GetDrawer()->GetAlignment(), kind.alignment);
    const RECT padding = effect.GetTextGlyph()->GetPadding();
    EXPECT_EQ(padding.left, kind.padding.left);
    EXPECT_EQ(padding.top, kind.padding.top);
    EXPECT_EQ(padding.right, kind.padding.right);
    EXPECT_EQ(padding.bottom, kind.padding.bottom);
}

TEST(AxisValueLabels, CursorLabelsStandAtTheirValuesOrAtTheNearerEndOfTheStrip)
{
    // Where a label stands along the strip: at its value's position, or at the strip's end of the
    // displayed minimum or maximum.
    enum Where { Own, AtMin, AtMax };
    const struct {
        const char* name;
        double cursor1, cursor2; // fractions of the displayed range (LabelScene::Value)
        int showFirst, showSecond;
        Where first, second;
    } cases[] = {
        {"inside", 0.2, 0.6, 1, 1, Own, Own},
        {"cursor 2 the lower", 0.6, 0.2, 1, 1, Own, Own},
        {"equal values share one anchor", 0.4, 0.4, 1, 1, Own, Own},
        {"on both edges", 0.0, 1.0, 1, 1, AtMin, AtMax},
        {"both beyond the maximum: the lower shown", 1.2, 1.4, 1, 0, AtMax, AtMax},
        {"both beyond the minimum: the higher shown", -0.2, -0.4, 0, 1, AtMin, AtMin},
        {"the higher beyond the maximum", 0.5, 1.3, 1, 1, Own, AtMax},
        {"the lower beyond the minimum", -0.3, 0.5, 1, 1, AtMin, Own},
        {"straddling the whole strip", 1.3, -0.3, 1, 1, AtMin, AtMax},
    };
    for (const Kind& kind : kKinds) {
        LabelScene s;
        Axis& axis = *s.Of(kind.type);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "axis kind " << int(kind.type) << ": " << c.name);
            AxisCursor& cursor = *axis.GetAxisCursor();
            const double v1 = LabelScene::Value(axis, c.cursor1);
            const double v2 = LabelScene::Value(axis, c.cursor2);
            cursor.SetCursor1(v1);
            cursor.SetCursor2(v2);
            s.Paint();
            AxisCursorEffectDisplay& effect =
                *s.Bind(s.Of(kind.type)).GetAxisCursorState()->GetEffect();
            effect.Layout(1);

            const bool firstIsCursor1 = v1 <= v2;
            const RECT a = cursor.GetArea();
            const int minEnd = cursor.IsVertical() ? a.bottom : a.left;
            const int maxEnd = cursor.IsVertical() ? a.top : a.right;
            const auto along = [&](Where where, bool cursor1) {
                if (where == AtMin)
                    return minEnd;
                if (where == AtMax)
                    return maxEnd;
                return cursor1 ? cursor.GetPosition1() : cursor.GetPosition2();
            };
            const POINT first =
                StateScene::ToWindow(cursor, Anchor(kind, a, along(c.first, firstIsCursor1)));
            const POINT second =
                StateScene::ToWindow(cursor, Anchor(kind, a, along(c.second, !firstIsCursor1)));
            EXPECT_EQ(effect.GetFirstAnchor(), first);
            EXPECT_EQ(effect.GetSecondAnchor(), second);
            EXPECT_EQ(effect.GetShowFirst(), c.showFirst);
            EXPECT_EQ(effect.GetShowSecond(), c.showSecond);
            EXPECT_EQ(effect.GetFirstText(), axis.GetLabelFormat()->Format(std::min(v1, v2)));
            EXPECT_EQ(effect.GetSecondText(), axis.GetLabelFormat()->Format(std::max(v1, v2)));
            EXPECT_FALSE(effect.GetFirstText().isEmpty());
            ExpectLook(effect, kind);
        }
    }
}

TEST(AxisValueLabels, ScrollBarLabelsStandAtTheBarsEnds)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(int(kind.type));
        LabelScene s;
        Axis& axis = *s.Of(kind.type);
        ScrollBar& bar = *axis.GetScrollBar();
        bar.SetViewMode(ScrollBar::ViewAlways);
        s.Paint();
        ScrollBarEffectDisplay& effect = *s.Bind(s.Of(kind.type)).GetScrollBarState()->GetEffect();
        effect.Layout(1);

        const RECT a = bar.GetArea();
        const int low = bar.IsVertical() ? a.bottom : a.left;
        const int high = bar.IsVertical() ? a.top : a.right;
        const POINT first = StateScene::ToWindow(bar, Anchor(kind, a, low));
        const POINT second = StateScene::ToWindow(bar, Anchor(kind, a, high));
        EXPECT_EQ(effect.GetFirstAnchor(), first);
        EXPECT_EQ(effect.GetSecondAnchor(), second);
        const LabelFormat& format = *axis.GetLabelFormat();
        EXPECT_EQ(effect.GetFirstText(), format.Format(LabelScene::Value(axis, 0.0)));
        EXPECT_EQ(effect.GetSecondText(), format.Format(LabelScene::Value(axis, 1.0)));
        ExpectLook(effect, kind);
    }
}

// Whether the two pictures differ anywhere within 8 pixels of the point.
bool ChangedNear(const QImage& a, const QImage& b, POINT p)
{
    for (int y = p.y - 8; y <= p.y + 8; ++y)
        for (int x = p.x - 8; x <= p.x + 8; ++x)
            if (a.valid(x, y) && a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

TEST(AxisValueLabels, ThePointerOnACursorOrABarShowsTheLabelsOverTheGraph)
{
    LabelScene s;
    AxisCursor& left = *s.scene.left->GetAxisCursor();
    left.SetCursor1(LabelScene::Value(*s.scene.left, 0.3));
    left.SetCursor2(LabelScene::Value(*s.scene.left, 1.3)); // above the visible part
    AxisCursor& time = *s.scene.time->GetAxisCursor();
    time.SetCursor1(LabelScene::Value(*s.scene.time, 0.25));
    time.SetCursor2(LabelScene::Value(*s.scene.time, 0.7));
    ScrollBar& bar = *s.scene.right->GetScrollBar();
    bar.SetViewMode(ScrollBar::ViewAlways);
    const QImage plain = s.scene.Paint();

    const struct {
        const Glyph& part;
        RECT local;
        const AxisValueLabelEffect& effect;
    } parts[] = {
        {left, left.GetMarker1(), *s.table.GetAxisState()->GetAxisCursorState()->GetEffect()},
        {time, time.GetMarker2(), *s.table.GetAxisState()->GetAxisCursorState()->GetEffect()},
        {bar, bar.GetPart(ScrollBar::PartCenterButton),
         *s.table.GetAxisState()->GetScrollBarState()->GetEffect()},
    };
    QImage sheet(plain.width(), plain.height() * 3, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RECT r = parts[i].local;
        const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        const POINT p = StateScene::ToWindow(parts[i].part, middle);
        for (int k = 0; k < 3; ++k)
            s.window.Move(p);
        const QImage picture = s.scene.Paint();
        ASSERT_EQ(s.graph.GetTopEffect().get(), &parts[i].effect);
        EXPECT_TRUE(ChangedNear(plain, picture, parts[i].effect.GetFirstAnchor()));
        EXPECT_TRUE(ChangedNear(plain, picture, parts[i].effect.GetSecondAnchor()));
        painter.drawImage(0, i * plain.height(), picture);
        s.window.Move(s.PlotCentre());
        s.window.Move(s.PlotCentre());
    }
    painter.end();
    KeepPictureForReview(sheet, QStringLiteral("axis-value-labels.png"));
}

} // namespace

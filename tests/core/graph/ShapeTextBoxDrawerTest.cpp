/*
 * Checks that a ShapeTextBoxDrawer built on an observer creates its text and box parts, parents
 * the text to that observer, and passes on frame colour, text and text colour changes as flags
 * 0x2, 0x4 and 0x2.
 */
#include "DrawerCanvas.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "core/graph/ShapeTextBoxDrawer.h"

#include <gtest/gtest.h>

namespace {

TEST(ShapeTextBoxDrawer, TextAndFrameChangesReachTheShape)
{
    RecordingObserver shape;
    vngGraph::ShapeTextBoxDrawer drawer(&shape);
    ASSERT_TRUE(drawer.GetText());
    ASSERT_TRUE(drawer.GetBox());
    EXPECT_EQ(drawer.GetText()->GetParent(), &shape);

    drawer.GetBox()->SetFrameColor(RGB(0, 0, 255));
    drawer.GetText()->SetText(QStringLiteral("テキスト"));
    drawer.GetText()->GetDrawer()->SetTextColor(RGB(1, 2, 3));
    EXPECT_EQ(shape.flags, (std::vector<std::uint32_t>{0x2, 0x4, 0x2}));
}

} // namespace

/*
 * Checks that a line drawer makes its owner its sole observer and forwards a change to its line,
 * here a colour, as one flag-0x2 update sent by the line.
 */
#include "DrawerCanvas.h"

#include "core/graph/GdiDrawLine.h"
#include "core/graph/ShapeLineDrawer.h"

#include <gtest/gtest.h>

namespace {

TEST(ShapeLineDrawer, LineChangesReachTheShape)
{
    RecordingObserver shape;
    vngGraph::ShapeLineDrawer drawer(&shape);
    ASSERT_TRUE(drawer.GetLine());
    EXPECT_EQ(drawer.GetObservers(), std::vector<vngGraph::Observer*>{&shape});
    drawer.GetLine()->SetColor(RGB(255, 0, 0));
    ASSERT_EQ(shape.flags, std::vector<std::uint32_t>{0x2});
    EXPECT_EQ(shape.senders[0], drawer.GetLine().get());
}

} // namespace

/*
 * Checks the command that changes a scroll bar's view mode among modes 0, 1 and 2. Each change
 * must leave the bar's visibility bits 0x1 and 0x10 as the new mode sets them, send 0x44 once to
 * the bar's parent, keep the old mode for undo and redo, and count as effective. A command for the
 * mode already set is not effective and sends nothing. A mode out of range throws SeriousError
 * with the mode left unchanged.
 */
#include "core/base/SeriousError.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/ScrollBarCmdSetViewMode.h"
#include "tests/core/graph/DrawerCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using vngGraph::ScrollBar;
using vngGraph::ScrollBarCmdSetViewMode;

TEST(ScrollBarSetterCmd, ViewModeDoUndoRedoAndTheEffectiveFlag)
{
    // From mode `from` to `to`: the visibility bits (0x1, 0x10) after Do and after undo.
    const struct {
        int from;
        int to;
        std::uint32_t done;
        std::uint32_t undone;
    } cases[] = {
        {2, 1, 0x01, 0x10}, {2, 0, 0x00, 0x10}, {1, 2, 0x10, 0x01},
        {1, 0, 0x00, 0x01}, {0, 1, 0x01, 0x00}, {0, 2, 0x10, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        RecordingObserver axis;
        const auto bar = std::make_shared<ScrollBar>(&axis);
        bar->SetViewMode(c.from);
        // Keeps only the two visibility bits, so the later masked compares see just what the view
        // mode set and not the notification bits from the first SetViewMode.
        bar->SetFlags(bar->GetFlags() & 0x11);
        axis.Clear();

        const auto command = std::make_shared<ScrollBarCmdSetViewMode>(bar, c.to);
        EXPECT_EQ(command->GetName(), QStringLiteral("ScrollBarCmdSetViewMode"));
        command->Do();
        EXPECT_TRUE(command->IsEffective());
        EXPECT_EQ(command->GetOldValue(), c.from);
        EXPECT_EQ(bar->GetViewMode(), c.to);
        EXPECT_EQ(bar->GetFlags() & 0x11u, c.done);
        EXPECT_EQ(axis.flags, (std::vector<std::uint32_t>{0x44}));

        axis.Clear();
        command->UndoOnce();
        EXPECT_EQ(bar->GetViewMode(), c.from);
        EXPECT_EQ(bar->GetFlags() & 0x11u, c.undone);
        EXPECT_EQ(axis.flags, (std::vector<std::uint32_t>{0x44}));

        command->Do();
        EXPECT_EQ(bar->GetViewMode(), c.to);
        EXPECT_EQ(bar->GetFlags() & 0x11u, c.done);

        axis.Clear();
        // A fresh command for the mode the bar already has.
        const auto same = std::make_shared<ScrollBarCmdSetViewMode>(bar, c.to);
        same->Do();
        EXPECT_FALSE(same->IsEffective());
        EXPECT_TRUE(axis.flags.empty());
        EXPECT_EQ(bar->GetFlags() & 0x11u, c.done);
    }
}

TEST(ScrollBarSetterCmd, ModeOutsideTheRangeReachesTheBarsInvariant)
{
    const auto bar = std::make_shared<ScrollBar>(nullptr);
    // Mode 5 is outside 0 to 2, so the bar's own check throws from inside Do and the command never
    // records a change.
    const auto command = std::make_shared<ScrollBarCmdSetViewMode>(bar, 5);
    EXPECT_THROW(command->Do(), SeriousError);
    EXPECT_EQ(bar->GetViewMode(), 0);
}

} // namespace

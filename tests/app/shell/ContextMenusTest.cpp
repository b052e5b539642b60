/*
 * Tests the context-menu helpers against menus loaded from resources. Named pop-ups are looked up
 * in the shared services' menus, item states are written by command id, including items inside a
 * sub-pop-up, and commands reach the main frame either at once (sent) or after the event loop runs
 * (posted). The fixture points the services at its own loaded resources and at a recording frame,
 * so every helper call in a test sees the same menus and the same target; clearing a service field
 * shows what the helpers do without it.
 */
#include "AppCoreFixture.h"

#include "app/core/ResourceDll.h"
#include "app/shell/ContextMenus.h"
#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/Menus.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <vector>

namespace {

using appcoretest::AppCoreFixture;

// A main frame that records the commands it receives.
class RecordingTarget : public CCmdTarget {
public:
    // Records each id in arrival order and reports it handled, so a test can compare the whole
    // sequence of sent and posted commands.
    bool OnCommand(unsigned int id) override
    {
        commands.push_back(id);
        return true;
    }

    std::vector<unsigned int> commands;
};

class ContextMenusTest : public AppCoreFixture {
protected:
    ContextMenusTest()
    {
        // The menus loaded here become the table that the pop-up lookup reads through
        // services.menus.
        resources.Load({553, 586});
        services.menus = resources.menus;
        // Both service pointers refer to members of this fixture, so they stay valid for the whole
        // test; tests set them to null to check the paths without them.
        services.mainFrame = &frame;
    }

    ResourceDll resources;
    RecordingTarget frame;
};

TEST_F(ContextMenusTest, NamedPopupsComeFromTheProgramsMenus)
{
    for (const char* name : {"Ch", "Graph", "AxisY", "AxisX", "Legend", "AxisCursorX", "AxisCursorY", "Shape",
                             "TextBox", "GraphTitle"})
        EXPECT_TRUE(GetNamedPopupMenu(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(GetNamedPopupMenu(QStringLiteral("Nothing")));
    // With no menus installed, even a name found above gives null.
    services.menus = nullptr;
    EXPECT_FALSE(GetNamedPopupMenu(QStringLiteral("Graph")));
}

TEST_F(ContextMenusTest, ItemStatesAreWrittenByCommandId)
{
    QMenu* menu = GetNamedPopupMenu(QStringLiteral("Ch"));
    ASSERT_TRUE(menu);
    // 32793 lies in the sub-pop-up; 1 is no item of the menu.
    SetMenuItemStates(*menu, {{32811, MenuItemState::Checked}, {32793, MenuItemState::Disabled}, {1, 0}});
    EXPECT_TRUE(FindCommand(*menu, 32811)->isChecked());
    EXPECT_TRUE(FindCommand(*menu, 32811)->isEnabled());
    EXPECT_FALSE(FindCommand(*menu, 32793)->isEnabled());
    // Writing Enabled clears the check and also makes the item non-checkable, so a new state list
    // replaces the earlier state instead of adding to it.
    SetMenuItemStates(*menu, {{32811, MenuItemState::Enabled}, {32793, MenuItemState::Enabled}});
    EXPECT_FALSE(FindCommand(*menu, 32811)->isChecked());
    EXPECT_FALSE(FindCommand(*menu, 32811)->isCheckable());
    EXPECT_TRUE(FindCommand(*menu, 32793)->isEnabled());
}

TEST_F(ContextMenusTest, PostedMainFrameCommandsRunAfterControlReturnsSentOnesAtOnce)
{
    PostMainFrameCommand(32819);
    // The post is queued and the send runs at once, so right after this only the sent id is
    // recorded, even though it was issued second.
    SendMainFrameCommand(32845);
    EXPECT_EQ(frame.commands, std::vector<unsigned int>{32845});
    // Running the queue delivers the posted id, which gives the order 32845 then 32819.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.commands, (std::vector<unsigned int>{32845, 32819}));

    // The frame is gone before the posted command runs: nothing happens.
    PostMainFrameCommand(32820);
    // Cleared after posting but before the queue runs: the posted command finds no frame when it
    // is delivered, and the later send finds none either, so the count stays at 2.
    services.mainFrame = nullptr;
    QCoreApplication::processEvents();
    SendMainFrameCommand(32845);
    EXPECT_EQ(frame.commands.size(), 2u);
}

}  // namespace

/*
 * Tests the list control's context menu and its column layout texts. The tracker set in SetUp
 * replaces the menu's display: it counts each showing, records the item texts with sub-menus
 * included, and picks the item whose text equals choose.
 */
#include "TestLists.h"

#include "kits/listctrl/ListCtrlKit.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using aotest::LcFilelist;

// The texts of a menu's items; a sub-menu as "<title>[...]".
QStringList Texts(const QMenu& menu)
{
    QStringList texts;
    // A sub-menu's texts are nested in brackets. A separator appears as an empty text, as in
    // "C1,,".
    for (const QAction* action : menu.actions()) {
        if (action->menu() != nullptr)
            texts << action->text() + QStringLiteral("[") + Texts(*action->menu()).join(QLatin1Char(',')) + QStringLiteral("]");
        else
            texts << action->text();
    }
    return texts;
}

class LcBaseMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        vnadvopen::ResModule::Load();
        CContextMenuManager::SetTracker([this](QMenu& menu, const QPoint&) -> QAction* {
            ++shown;
            texts = Texts(menu);
            // With choose empty the menu is dismissed without a choice.
            return choose.isEmpty() ? nullptr : [&]() -> QAction* {
                for (QAction* action : menu.actions())
                    if (action->text() == choose)
                        return action;
                return nullptr;
            }();
        });
    }
    // Clears the tracker so the lambda, which captures this fixture, is not called after the
    // fixture is gone.
    void TearDown() override { CContextMenuManager::SetTracker({}); }

    static void AddColumns(vnadvopen::LcBase& list, int count)
    {
        for (int i = 0; i < count; ++i)
            list.InsertColumn(i, QStringLiteral("C%1").arg(i));
    }

    int shown = 0;
    QStringList texts;
    QString choose;
};

TEST_F(LcBaseMenus, TheListsPopUpFollowedByTheColumnMenu)
{
    LcFilelist list;
    AddColumns(list, 2);
    EXPECT_EQ(list.ContextMenuName(), QStringLiteral("LcFilelist"));
    choose = QStringLiteral("このファイルのフォルダを開く");
    list.OnContextMenu(QPoint(10, 10));
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(texts, (QStringList{"このファイルのフォルダを開く",
                                  "表示項目の設定[C0,C1,,すべて表示する,すべて隠す,表示項目のリセット]"}));
    // The chosen command reaches the list only once queued events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.commands, std::vector<unsigned int>{40028});

    // With addColumnMenu cleared, the column sub-menu is left off.
    list.addColumnMenu = 0;
    list.OnContextMenu(QPoint(10, 10));
    EXPECT_EQ(texts, QStringList{"このファイルのフォルダを開く"});
}

TEST_F(LcBaseMenus, NoMenuWithoutAPopUpOrWhileAnotherIsOpen)
{
    aotest::LcWithoutMenu orphan;
    orphan.OnContextMenu(QPoint(10, 10));
    EXPECT_EQ(shown, 0);

    LcFilelist list;
    // While another holder has the popup lock, no menu shows; after Unlock it does.
    PUListCtrl_PopupMenuLock open;
    ASSERT_TRUE(open.Lock(1));
    list.OnContextMenu(QPoint(10, 10));
    EXPECT_EQ(shown, 0);
    open.Unlock();
    list.OnContextMenu(QPoint(10, 10));
    EXPECT_EQ(shown, 1);
}

TEST(LcBaseLayout, DefaultLayoutsAndLayoutTexts)
{
    LcFilelist list;
    for (int i = 0; i < 3; ++i)
        list.InsertColumn(i, QStringLiteral("C%1").arg(i));
    // A default that names two of the three columns is accepted but not applied: ApplyLayout gives
    // every column 1 and 100.
    EXPECT_EQ(list.SetDefaultLayout(QStringLiteral("0 1 400,1 1 200"), 3), 1);
    list.ApplyLayout();
    EXPECT_EQ(list.GetLayoutText(), QStringLiteral("0 1 100,1 1 100,2 1 100"));

    EXPECT_EQ(list.SetLayoutText(QStringLiteral("2 1 50,0 0 60,1 1 70")), 1);
    EXPECT_EQ(list.GetLayoutText(), QStringLiteral("2 1 50,0 0 60,1 1 70"));
    // A text with fewer entries than columns is refused with 0, and the layout stays as it was.
    EXPECT_EQ(list.SetLayoutText(QStringLiteral("0 1 50")), 0);
    EXPECT_EQ(list.GetLayoutText(), QStringLiteral("2 1 50,0 0 60,1 1 70"));

    EXPECT_EQ(list.SetDefaultLayout(QStringLiteral("0 1 40,1 1 80,2 0 90"), 3), 1);
    list.ApplyLayout();
    EXPECT_EQ(list.GetLayoutText(), QStringLiteral("0 1 40,1 1 80,2 0 90"));
}

}  // namespace

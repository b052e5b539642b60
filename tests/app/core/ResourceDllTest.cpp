#include "app/core/ResourceDll.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/Menus.h"
#include "support/QtPrinters.h"
#include "support/Satellite.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

QStringList ItemTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

TEST(ResourceDll, ProgramTexts)
{
    EXPECT_EQ(LoadResString(2120), QStringLiteral("OK"));
    EXPECT_EQ(LoadResString(57344), QStringLiteral("Varnel Graph"));
    EXPECT_EQ(FormatText(LoadResString(2516), 3, -4), QStringLiteral("失敗しました。(3, -4)"));
    EXPECT_EQ(LoadResString(2116).count(QLatin1Char('\n')), 2);
    EXPECT_EQ(LoadResString(2345), QStringLiteral("グラフの背景(&B)"));
    EXPECT_TRUE(LoadResString(9).isEmpty());
}

TEST(ResourceDll, ProgramMenus)
{
    ResourceDll dll;
    dll.path.clear();  // no satellite
    dll.Load({553, 586});
    EXPECT_FALSE(dll.module);
    for (const char* name : {"ChTable", "LCDataTable", "LCSelDataTableCh", "Ch", "Graph", "AxisY", "AxisX", "Legend",
                             "SimpleEdit", "Memo", "AxisCursorX", "AxisCursorY", "LCAxisCursor", "Shape", "TextBox",
                             "GraphTitle"})
        EXPECT_NE(dll.menus->GetSubMenu(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(dll.menus->GetSubMenu(QStringLiteral("None")), nullptr);

    const QMenu* ch = dll.menus->GetSubMenu(QStringLiteral("Ch"));
    ASSERT_NE(ch, nullptr);
    const QAction* last = ch->actions().last();
    ASSERT_NE(last->menu(), nullptr);
    EXPECT_EQ(last->text(), QStringLiteral("Y軸を指定"));
    EXPECT_EQ(ItemTexts(last->menu()),
              (QStringList{QStringLiteral("-"), QStringLiteral("新しいY軸（グラフの右側）"), QStringLiteral("新しいY軸（グラフの左側）")}));
    EXPECT_EQ(CommandId(last->menu()->actions()[1]), 32794u);
    EXPECT_EQ(CommandId(ch->actions().first()), 32795u);

    const QMenu* axisX = dll.menus->GetSubMenu(QStringLiteral("AxisX"));
    EXPECT_EQ(FindCommand(*axisX, 32806), nullptr);
    EXPECT_NE(FindCommand(*dll.menus->GetSubMenu(QStringLiteral("AxisY")), 32806), nullptr);
    EXPECT_EQ(ItemTexts(dll.menus->GetSubMenu(QStringLiteral("LCSelDataTableCh"))), QStringList{QStringLiteral("-")});
    EXPECT_EQ(ItemTexts(dll.menus->GetSubMenu(QStringLiteral("SimpleEdit"))).size(), 8);
}

TEST(PopupMenuManager, LaterNameWins)
{
    std::vector<std::unique_ptr<QMenu>> menus;
    for (int m = 0; m < 2; ++m) {
        auto menu = std::make_unique<QMenu>();
        for (const char* name : {"Shared", m == 0 ? "First" : "Second"}) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(name));
            AppendCommand(*sub, 100 + m, QStringLiteral("item"));
        }
        menus.push_back(std::move(menu));
    }
    menus.insert(menus.begin() + 1, nullptr);  // a menu that failed to load
    vngApp::PopupMenuManager manager;
    manager.SetMenus(std::move(menus));
    ASSERT_NE(manager.GetSubMenu(QStringLiteral("Shared")), nullptr);
    EXPECT_EQ(CommandId(manager.GetSubMenu(QStringLiteral("Shared"))->actions()[0]), 101u);
    EXPECT_EQ(CommandId(manager.GetSubMenu(QStringLiteral("First"))->actions()[0]), 100u);
    EXPECT_EQ(CommandId(manager.GetSubMenu(QStringLiteral("Second"))->actions()[0]), 101u);
    manager.Clear();
    EXPECT_EQ(manager.GetSubMenu(QStringLiteral("First")), nullptr);
}

TEST(ResourceDll, SatelliteBesideTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray longText(600, 'x');
    const QString satellite = BuildSatellite(
        dir, QStringLiteral("VarnelGraph.dll"),
        {{QStringLiteral("strings.xml"),
          "<strings><string id=\"2120\">Okay</string><string id=\"7\">" + longText + "</string></strings>"},
         {QStringLiteral("menus.xml"),
          "<menus><menu id=\"553\"><popup text=\"Ch\"><item id=\"1\" text=\"one\"/></popup></menu></menus>"}});
    ASSERT_FALSE(satellite.isEmpty());
    {
        ResourceDll dll;
        dll.path = satellite;
        dll.Load({553, 586});
        EXPECT_TRUE(dll.module);
        EXPECT_EQ(LoadResString(2120), QStringLiteral("Okay"));
        EXPECT_EQ(dll.LoadString(7).size(), 511);
        EXPECT_TRUE(LoadResString(57344).isEmpty());  // the satellite lacks it
        EXPECT_EQ(ItemTexts(dll.menus->GetSubMenu(QStringLiteral("Ch"))), QStringList{QStringLiteral("one")});
        EXPECT_EQ(dll.menus->GetSubMenu(QStringLiteral("Shape")), nullptr);  // menu 586 missing
    }
    EXPECT_EQ(LoadResString(2120), QStringLiteral("OK"));  // freed with its owner
}

}  // namespace

#pragma once

// The panes' lists on the application core's fixture: the program's pop-up menus, a list shown
// offscreen, keys, clicks and context menus delivered as the user gives them.

#include "CommandFixture.h"

#include "app/core/AppCh.h"
#include "app/core/ResourceDll.h"
#include "kits/listctrl/ListCtrlKit.h"
#include "core/graph/Glyph.h"
#include "platform/widgets/CMFCListCtrl.h"
#include "platform/widgets/Menus.h"
#include "support/Deadline.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <map>

namespace panestest {

// 2024-01-01 00:00:00 UTC; channels recorded in Tokyo time show 09:00:00 for it.
inline constexpr std::int64_t kStart = 1'704'067'200'000;

class ListFixture : public appcoretest::CommandFixture {
protected:
    ListFixture()
    {
        resources.Load({553});
        panes.menus = resources.menus;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    ~ListFixture() override { CContextMenuManager::SetTracker({}); }

    static void Show(CMFCListCtrl& list)
    {
        list.resize(1000, 300);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list, kDeadlineMs));
    }
    static void HideInGraph(AppCh& channel) { channel.SetFlags(channel.GetFlags() & ~vngGraph::Glyph::FlagVisible); }
    // Handles the commands the list posted to itself.
    static void Settle() { QCoreApplication::processEvents(); }
    // The key pressed in the list, which has the focus.
    static void Key(CMFCListCtrl& list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_TRUE(testsupport::FocusOn(list));
        testsupport::PressKey(key, modifiers);
        Settle();
    }
    // A double click at a point of the viewport.
    static void DoubleClick(CMFCListCtrl& list, QPoint at)
    {
        testsupport::DoubleClickAt(*list.viewport(), at);
        Settle();
    }
    static QStringList Column(const CMFCListCtrl& list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts << list.GetItemText(row, column);
        return texts;
    }
    static void Select(CMFCListCtrl& list, std::initializer_list<int> rows)
    {
        list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int row : rows)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }

    // The list's context menu, as the user opens it by the menu key, the selection as it is: each
    // (sub-)menu announced before it shows, the state of every command item kept by id, the
    // command `choose` chosen (0: none) and run.
    struct ItemState {
        bool enabled;
        bool checked;
    };
    std::map<unsigned int, ItemState> OpenContextMenu(CMFCListCtrl& list, unsigned int choose = 0,
                                                      QImage* picture = nullptr, QImage* subPicture = nullptr)
    {
        std::map<unsigned int, ItemState> items;
        CContextMenuManager::SetTracker([&](QMenu& menu, const QPoint&) -> QAction* {
            std::function<void(QMenu&)> open = [&](QMenu& m) {
                Q_EMIT m.aboutToShow();
                for (QAction* action : m.actions()) {
                    if (action->menu())
                        open(*action->menu());
                    else if (CommandId(action) != 0)
                        items[CommandId(action)] = {action->isEnabled(), action->isChecked()};
                }
            };
            open(menu);
            lastMenuTexts.clear();
            for (QAction* action : menu.actions())
                lastMenuTexts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (picture)
                *picture = menu.grab().toImage();
            if (subPicture && !menu.actions().isEmpty() && menu.actions().last()->menu())
                *subPicture = menu.actions().last()->menu()->grab().toImage();
            return choose ? FindCommand(menu, choose) : nullptr;
        });
        EXPECT_TRUE(testsupport::FocusOn(list));
        EXPECT_TRUE(testsupport::RequestContextMenu());
        Settle();
        return items;
    }

    ResourceDll resources;
    QStringList lastMenuTexts;  // the outer menu's items, "-" for a separator
};

}  // namespace panestest

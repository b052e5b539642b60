/*
 * Exercises PUListCtrl's column handling through a subclass that inserts a few columns, shows
 * itself and turns column state to and from text. The text holds one comma-separated entry per
 * column: an order number, a 0/1 visibility and a width. Apply parses such text and applies it to
 * the header records kept by PUHeaderCtrl. MenuChooser drives menus without an event loop: it
 * replaces the context-menu tracker, records the submenu items and returns a chosen command, whose
 * posted effect appears only after processEvents. Further tests cover locks, header drags, check
 * boxes that follow the selection and the command-UI update of popup menus.
 */
#include "kits/listctrl/ListCtrlKit.h"
#include "kits/listctrl/PUListCtrl.h"
#include "platform/widgets/Menus.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// A list of columns "A", "B", "C"... with the given widths, shown so that the header lays out.
class TestList : public PUListCtrl {
public:
    // Header drag-and-drop and check boxes are switched on here, and the Locks drags and the
    // check-box test depend on them. The 600-pixel width fits four 100-pixel columns for those
    // drags.
    explicit TestList(const std::vector<int>& widths)
    {
        resize(600, 300);
        for (std::size_t i = 0; i < widths.size(); ++i)
            InsertColumn(int(i), QString(QChar(u'A' + int(i))), LVCFMT_LEFT, widths[i]);
        SetExtendedStyle(LVS_EX_HEADERDRAGDROP | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        show();
    }
    // Formats with orders included, so a hidden column reads 0 as its second number but still
    // reports its saved width, for example "1 0 80".
    QString State()
    {
        std::vector<ColumnState> states;
        GetColumnState(states);
        return FormatColumnState(states, true);
    }
    // Returns ApplyColumnState's result, which is false when the number of parsed entries differs
    // from the column count.
    bool Apply(const QString& text)
    {
        std::vector<ColumnState> states;
        ParseColumnState(text, states);
        return ApplyColumnState(states);
    }
    using PUListCtrl::BuildColumnMenu;
    using PUListCtrl::OnContextMenu;
    using PUListCtrl::SetAllColumnsVisible;
    using PUListCtrl::ToggleColumn;

    // Counts ResetColumns calls, which happen only after ConfirmResetColumns has answered true.
    int resets = 0;
    // The answer given by ConfirmResetColumns; false makes ID_PULIST_RESET do nothing.
    bool confirm = true;

protected:
    bool ConfirmResetColumns() override { return confirm; }
    void ResetColumns() override { ++resets; }
};

// Chooses menu items without a display loop; records what was shown.
class MenuChooser {
public:
    // The tracker is shared by every menu for as long as this object lives. The destructor clears
    // the tracker rather than restoring an earlier one, so a chooser created later must install
    // its own.
    explicit MenuChooser(unsigned int choose) : m_choose(choose)
    {
        CContextMenuManager::SetTracker([this](QMenu& menu, const QPoint&) -> QAction* {
            ++shown;
            for (QAction* a : menu.actions())
                if (a->menu()) {
                    // Emitting aboutToShow first lets a submenu that fills itself on opening build
                    // its items. They are then recorded with their command id, text and check
                    // state.
                    Q_EMIT a->menu()->aboutToShow();
                    for (QAction* item : a->menu()->actions())
                        items.push_back({CommandId(item), item->text(), item->isChecked()});
                }
            // The action with id m_choose is returned as the user's choice.
            return FindCommand(menu, m_choose);
        });
    }
    ~MenuChooser() { CContextMenuManager::SetTracker({}); }

    struct Item {
        unsigned int id;
        QString text;
        bool checked;
    };
    int shown = 0;
    std::vector<Item> items;

private:
    unsigned int m_choose;
};

// Hidden column 1 still reports its width 80, with 0 as its visibility. Passing false writes -1 in
// place of every order.
TEST(PUListCtrl, ColumnStateText)
{
    TestList list({120, 80, 64});
    list.GetPUHeader().SetColumnVisible(1, false);
    EXPECT_EQ(list.State(), QStringLiteral("0 1 120,1 0 80,2 1 64"));
    std::vector<ColumnState> states;
    list.GetColumnState(states);
    EXPECT_EQ(PUListCtrl::FormatColumnState(states, false), QStringLiteral("-1 1 120,-1 0 80,-1 1 64"));

    // Blanks after commas and anything else that is not a digit separate the numbers; missing
    // numbers read 0; empty entries are not columns.
    PUListCtrl::ParseColumnState(QStringLiteral("0 1 60, 1 1 100,,x2y1"), states);
    // The empty entry between the two commas is dropped, so "x2y1" becomes the third state: order
    // 2, visible 1 and width 0, because its third number is missing.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[1].order, 1);
    EXPECT_EQ(states[1].visible, 1);
    EXPECT_EQ(states[1].width, 100);
    EXPECT_EQ(states[2].order, 2);
    EXPECT_EQ(states[2].visible, 1);
    EXPECT_EQ(states[2].width, 0);
    // An empty text leaves the vector empty rather than keeping the earlier states.
    PUListCtrl::ParseColumnState(QString(), states);
    EXPECT_TRUE(states.empty());
}

// Each scope builds a fresh list, so the cases share no header state.
TEST(PUListCtrl, ApplyColumnStateCases)
{
    {
        SCOPED_TRACE("count differs: nothing changes");
        TestList list({100, 100, 100});
        // Two entries for three columns: Apply returns false and every width stays 100.
        EXPECT_FALSE(list.Apply(QStringLiteral("0 1 120,1 0 80")));
        EXPECT_EQ(list.State(), QStringLiteral("0 1 100,1 1 100,2 1 100"));
    }
    {
        SCOPED_TRACE("two columns: order, hidden second with its saved width");
        TestList list({100, 100});
        list.GetPUHeader().SetOrderArray({1, 0});
        // The order array {1, 0} shows column 1 first, and orders 0 and 1 restore index order.
        // Hiding column 1 puts its 80 into savedWidth while its shown width reads 0.
        EXPECT_TRUE(list.Apply(QStringLiteral("0 1 120,1 0 80")));
        EXPECT_EQ(list.GetPUHeader().GetOrderArray(), (std::vector<int>{0, 1}));
        EXPECT_EQ(list.GetColumnWidth(1), 0);
        EXPECT_EQ(list.GetPUHeader().columns[1].savedWidth, 80);
        EXPECT_EQ(list.State(), QStringLiteral("0 1 120,1 0 80"));
    }
    {
        SCOPED_TRACE("without order: widths and visibility, the order stays");
        TestList list({100, 100});
        list.GetPUHeader().SetOrderArray({1, 0});
        list.GetPUHeader().SetColumnVisible(0, false);
        // Orders of -1 leave the order array {1, 0}, which State reports as orders 1 and 0, while
        // visible 1 shows column 0 again.
        EXPECT_TRUE(list.Apply(QStringLiteral("-1 1 120,-1 1 80")));
        EXPECT_EQ(list.State(), QStringLiteral("1 1 120,0 1 80"));
    }
    {
        SCOPED_TRACE("orders that are not a permutation are not applied");
        TestList list({100, 100, 100});
        // Order 2 appears twice, so this is not a permutation: the widths 50, 60 and 70 still
        // apply, but the order stays {0, 1, 2}.
        EXPECT_TRUE(list.Apply(QStringLiteral("2 1 50,2 1 60,0 1 70")));
        EXPECT_EQ(list.State(), QStringLiteral("0 1 50,1 1 60,2 1 70"));
        // 7 is out of range for three columns, so this order is dropped as well.
        EXPECT_TRUE(list.Apply(QStringLiteral("0 1 50,7 1 60,1 1 70")));
        EXPECT_EQ(list.GetPUHeader().GetOrderArray(), (std::vector<int>{0, 1, 2}));
        // A true permutation is applied, and the first numbers 2, 0 and 1 become the order array
        // as listed.
        EXPECT_TRUE(list.Apply(QStringLiteral("2 1 50,0 1 60,1 1 70")));
        EXPECT_EQ(list.GetPUHeader().GetOrderArray(), (std::vector<int>{2, 0, 1}));
    }
}

TEST(PUListCtrl, HiddenColumnKeepsWidthsSetThroughTheList)
{
    TestList list({100, 90});
    PUHeaderCtrl& header = list.GetPUHeader();
    header.SetColumnVisible(1, false);
    // While column 1 is hidden, a width set through the list is stored as its saved width: the
    // shown width stays 0, and 150 comes back when the column is shown.
    list.SetColumnWidth(1, 150);
    EXPECT_EQ(list.GetColumnWidth(1), 0);
    header.SetColumnVisible(1, true);
    EXPECT_EQ(list.GetColumnWidth(1), 150);
    // Records follow inserted and deleted items.
    list.InsertColumn(0, QStringLiteral("new"), LVCFMT_LEFT, 30);
    ASSERT_EQ(header.columns.size(), 3u);
    // After the insert at index 0, record 2 belongs to the column that was B. Deleting column 0
    // shifts that record to index 1, as the next check shows.
    header.SetColumnHideLocked(2);
    list.DeleteColumn(0);
    ASSERT_EQ(header.columns.size(), 2u);
    EXPECT_EQ(header.columns[1].hideLocked, 1);
    // An index past the end appends a record instead of being refused.
    list.InsertColumn(99, QStringLiteral("end"), LVCFMT_LEFT, 30);
    EXPECT_EQ(header.columns.size(), 3u);
}

// Columns are 100 pixels wide, so x = 20, 150 and 250 fall in display positions 0, 1 and 2.
TEST(PUListCtrl, Locks)
{
    TestList list({100, 100, 100, 100});
    PUHeaderCtrl& header = list.GetPUHeader();
    header.SetColumnWidthLocked(0);
    header.SetColumnOrderLocked(2);
    header.SetColumnVisible(3, false);
    header.SetColumnWidthLocked(9);  // outside the records: ignored
    EXPECT_TRUE(header.IsWidthLocked(0));
    EXPECT_FALSE(header.IsWidthLocked(1));
    EXPECT_FALSE(header.IsOrderLocked(0));
    EXPECT_TRUE(header.IsOrderLocked(2));
    // Hidden column 3 counts as both width-locked and order-locked, although neither lock was set
    // on it.
    EXPECT_TRUE(header.IsWidthLocked(3));
    EXPECT_TRUE(header.IsOrderLocked(3));
    EXPECT_FALSE(header.IsWidthLocked(9));
    EXPECT_FALSE(header.IsOrderLocked(-1));

    // The divider of a width-locked or hidden column cannot be tracked.
    testsupport::MoveTo(*header.viewport(), QPoint(5, 5));
    // The locks appear as Fixed resize modes, which are read after the pointer has moved over the
    // header.
    EXPECT_EQ(header.sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(header.sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_EQ(header.sectionResizeMode(3), QHeaderView::Fixed);

    const auto at = [&](int x) { return QPoint(x, header.height() / 2); };
    // Presses, moves in 10-pixel steps so the header sees a drag in progress, then moves exactly
    // onto toX and releases there.
    const auto drag = [&](int fromX, int toX) {
        testsupport::PressAt(*header.viewport(), at(fromX));
        for (int x = fromX; x != toX; x += toX > fromX ? 10 : -10)
            testsupport::MoveTo(*header.viewport(), at(x));
        testsupport::MoveTo(*header.viewport(), at(toX));
        testsupport::ReleaseAt(*header.viewport(), at(toX));
    };
    // Column 1 dropped on display position 0 (a free column index): moved.
    drag(150, 20);
    EXPECT_EQ(header.GetOrderArray(), (std::vector<int>{1, 0, 2, 3}));
    // Column 0 dropped on display position 2, whose index is the order-locked column: refused.
    drag(150, 250);
    // After the first drag, x = 150 picks column 0 at position 1, and x = 250 is position 2, which
    // holds the order-locked column 2.
    EXPECT_EQ(header.GetOrderArray(), (std::vector<int>{1, 0, 2, 3}));
    // Dragging the order-locked column does not start.
    drag(250, 20);
    EXPECT_EQ(header.GetOrderArray(), (std::vector<int>{1, 0, 2, 3}));
}

// Column 1 starts 3 pixels wide, below the 8-pixel minimum that a toggle applies when it shows a
// column.
TEST(PUListCtrl, ToggleAndShowAll)
{
    TestList list({100, 3, 100});
    list.ToggleColumn(1);
    EXPECT_EQ(list.GetColumnWidth(1), 0);
    list.ToggleColumn(1);
    EXPECT_EQ(list.GetColumnWidth(1), 8);  // shown again with at least 8 pixels
    list.SetColumnWidth(1, 3);
    list.GetPUHeader().SetColumnHideLocked(2);
    list.OnCommand(ID_PULIST_HIDE_ALL);
    // Hide all skips the hide-locked column 2 and keeps the other columns' widths, such as column
    // 1's 3 pixels.
    EXPECT_EQ(list.State(), QStringLiteral("0 0 100,1 0 3,2 1 100"));
    list.GetPUHeader().SetColumnVisible(2, false);
    list.OnCommand(ID_PULIST_SHOW_ALL);
    // Show all also leaves the hide-locked column 2 hidden, although SetColumnVisible was able to
    // hide it.
    EXPECT_EQ(list.State(), QStringLiteral("0 1 100,1 1 3,2 0 100"));  // no 8-pixel minimum
    list.ToggleColumn(7);  // no such column
    EXPECT_EQ(list.GetColumnCount(), 3);

    list.confirm = false;
    // ID_PULIST_RESET asks ConfirmResetColumns first and calls ResetColumns only when the answer
    // is true.
    list.OnCommand(ID_PULIST_RESET);
    EXPECT_EQ(list.resets, 0);
    list.confirm = true;
    list.OnCommand(ID_PULIST_RESET);
    EXPECT_EQ(list.resets, 1);
}

// Column 0 is hide-locked and is left out of the menu; column 2 is hidden, so its item comes out
// unchecked.
TEST(PUListCtrl, ColumnMenu)
{
    TestList list({100, 100, 100});
    list.GetPUHeader().SetColumnHideLocked(0);
    list.GetPUHeader().SetColumnVisible(2, false);
    {
        SCOPED_TRACE("menu switched off");
        MenuChooser chooser(0);
        list.OnContextMenu(QPoint(10, 10));
        // headerMenuEnabled is off at this point, so no context menu is shown.
        EXPECT_EQ(chooser.shown, 0);
    }
    list.headerMenuEnabled = 1;
    // With resetItemShown at 0, no reset item follows hide all, and the count of five below
    // depends on that.
    list.resetItemShown = 0;
    MenuChooser chooser(ID_PULIST_COLUMN_FIRST + 2);
    list.OnContextMenu(QPoint(10, 10));
    ASSERT_EQ(chooser.shown, 1);
    ASSERT_EQ(chooser.items.size(), 5u);  // B, C, separator, show all, hide all
    // Item ids are ID_PULIST_COLUMN_FIRST plus the column index, so column B has +1.
    EXPECT_EQ(chooser.items[0].id, ID_PULIST_COLUMN_FIRST + 1);
    EXPECT_EQ(chooser.items[0].text, QStringLiteral("B"));
    EXPECT_TRUE(chooser.items[0].checked);
    EXPECT_EQ(chooser.items[1].id, ID_PULIST_COLUMN_FIRST + 2);
    EXPECT_FALSE(chooser.items[1].checked);
    EXPECT_EQ(chooser.items[3].text, QStringLiteral("すべて表示する"));
    EXPECT_EQ(chooser.items[4].id, ID_PULIST_HIDE_ALL);
    // The chosen command is posted to the list.
    EXPECT_EQ(list.GetColumnWidth(2), 0);
    QCoreApplication::processEvents();
    // Choosing FIRST + 2 toggles column 2 once the posted command runs, and the column comes back
    // with its 100 saved pixels.
    EXPECT_EQ(list.GetColumnWidth(2), 100);

    {
        SCOPED_TRACE("one list menu at a time");
        PUListCtrl_PopupMenuLock held;
        // While another holder has the lock, OnContextMenu shows nothing. The lock ends with this
        // scope, so the third menu is shown again.
        ASSERT_TRUE(held.Lock(1));
        MenuChooser second(0);
        list.OnContextMenu(QPoint(10, 10));
        EXPECT_EQ(second.shown, 0);
    }
    MenuChooser third(0);
    list.OnContextMenu(QPoint(10, 10));
    EXPECT_EQ(third.shown, 1);
}

TEST(PUListCtrl, CheckBoxesFollowTheSelection)
{
    TestList list({100});
    for (int i = 0; i < 5; ++i)
        list.InsertItem(i, QString::number(i));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(GetSelectedItems(list), (std::vector<int>{1, 3, 4}));

    // Item 3 is selected, so the other selected items, 1 and 4, are checked with it.
    list.SetCheck(3, true);
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(2));
    EXPECT_TRUE(list.GetCheck(3));
    EXPECT_TRUE(list.GetCheck(4));
    list.SetCheck(2, true);  // not selected: only itself
    EXPECT_TRUE(list.GetCheck(2));
    // Unchecking the selected item 4 also clears items 1 and 3, while the unselected item 2 keeps
    // its check.
    list.SetCheck(4, false);
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_TRUE(list.GetCheck(2));
    EXPECT_FALSE(list.GetCheck(3));
    // Through the view, as a click on the box does.
    list.model()->setData(list.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    // Checking the selected row 1 through the model spreads to row 4, just as SetCheck does.
    EXPECT_TRUE(list.GetCheck(4));
}

// A command target that checks id 10 in its update handler and claims a handler only for id 11.
class TargetDouble : public CCmdTarget {
public:
    bool OnUpdateCmdUI(CCmdUI& ui) override
    {
        if (ui.m_nID != 10)
            return false;
        ui.SetCheck(1);
        return true;
    }
    bool HasCommandHandler(unsigned int id) const override { return id == 11; }
};

// Items with neither an update nor a handler are disabled, while the 0xF060 item keeps its enabled
// state.
TEST(ListCtrlKit, UpdatePopupMenuCmdUI)
{
    QMenu menu;
    QAction* updated = AppendCommand(menu, 10, QStringLiteral("updated"));
    QAction* handled = AppendCommand(menu, 11, QStringLiteral("handled"));
    QAction* unhandled = AppendCommand(menu, 12, QStringLiteral("unhandled"));
    QAction* system = AppendCommand(menu, 0xF060, QStringLiteral("system"));
    menu.addSeparator();
    QMenu* sub = menu.addMenu(QStringLiteral("sub"));
    QAction* first = AppendCommand(*sub, 13, QStringLiteral("first of sub"));
    QAction* second = AppendCommand(*sub, 14, QStringLiteral("second of sub"));
    TargetDouble target;
    UpdatePopupMenuCmdUI(&menu, &target);
    EXPECT_TRUE(updated->isChecked());
    EXPECT_TRUE(handled->isEnabled());
    EXPECT_FALSE(unhandled->isEnabled());
    EXPECT_TRUE(system->isEnabled());
    EXPECT_TRUE(first->isEnabled());  // updated without disabling
    EXPECT_TRUE(second->isEnabled());
}

}  // namespace

#include "ListFixture.h"

#include "app/core/AppModel.h"
#include "app/panes/LCAxisCursor.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using panestest::kStart;
using L = LCAxisCursor;

class LCAxisCursorTest : public panestest::ListFixture {
protected:
    LCAxisCursorTest()
    {
        EXPECT_TRUE(list.Create());
        Show(list);
    }

    // c0 and c1 of minutes 0 to 9 with values 0 to 9, c1 hidden in the graph; the cursors at
    // minutes 1 and 4.
    void LoadTwo()
    {
        Load({MakeMinutes(QStringLiteral("c0"), 13, kStart, 10), MakeMinutes(QStringLiteral("c1"), 13, kStart, 10)});
        HideInGraph(*model->channels[1]);
        const double first = model->channels[0]->GetTimeMin();
        const auto cursor = XAxis()->GetAxisCursor();
        cursor->SetRange(first - 3600, first + 3600);
        cursor->SetCursor1(first + 60);
        cursor->SetCursor2(first + 240);
        list.Refresh();
    }
    QStringList Row(int row)
    {
        QStringList cells;
        for (int column = 0; column < L::kColumnCount; ++column)
            cells << list.GetItemText(row, column);
        return cells;
    }

    LCAxisCursor list;
};

TEST_F(LCAxisCursorTest, ValuesBetweenTheCursors)
{
    // A first start shows the declared layout: serial, time A and time B hidden.
    std::vector<int> hidden;
    for (int column = 0; column < L::kColumnCount; ++column)
        if (!list.GetPUHeader().columns[std::size_t(column)].visible)
            hidden.push_back(column);
    EXPECT_EQ(hidden, (std::vector<int>{L::ColumnSerial, L::ColumnTimeA, L::ColumnTimeB}));
    EXPECT_EQ(list.GetColumnWidth(L::ColumnNo), 60);
    EXPECT_EQ(list.GetItemCount(), 0);

    LoadTwo();
    EXPECT_EQ(list.GetCursorA(), model->channels[0]->GetTimeMin() + 60);
    EXPECT_EQ(list.GetCursorB(), model->channels[0]->GetTimeMin() + 240);
    // Hidden columns are not computed; a channel hidden in the graph has no statistics.
    EXPECT_EQ(Row(0), QStringList({"No.1", "", "L c0", "4.0", "1.0", "2.5", "10.0", "", "1.0", "", "4.0", "00:03:00", "3.0"}));
    EXPECT_EQ(Row(1), QStringList({"No.2", "", "L c1", "", "", "", "", "", "", "", "", "", ""}));

    // A column shown from the column menu is filled at the next refresh.
    EXPECT_TRUE(list.OnCommand(ID_PULIST_COLUMN_FIRST + L::ColumnTimeA));
    EXPECT_EQ(list.GetItemText(0, L::ColumnTimeA), QString());
    list.Refresh();
    EXPECT_EQ(list.GetItemText(0, L::ColumnTimeA), QStringLiteral("2024-01-01 09:01:00"));

    // Without a graph the statistics are empty; the cursors read last are kept.
    panes.graph = nullptr;
    list.Refresh();
    EXPECT_EQ(list.GetItemText(0, L::ColumnMaximum), QStringLiteral("----"));
    EXPECT_EQ(list.GetCursorA(), model->channels[0]->GetTimeMin() + 60);

    model->channels.clear();
    list.Refresh();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(LCAxisCursorTest, KeysCopyAndSort)
{
    LoadTwo();
    Select(list, {1});
    // A and C without Ctrl do nothing: no jump to a row, no copy.
    Key(list, Qt::Key_A);
    Key(list, Qt::Key_C);
    EXPECT_EQ(GetSelectedItems(list), std::vector<int>{1});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    Key(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(GetSelectedItems(list), (std::vector<int>{0, 1}));
    Key(list, Qt::Key_C, Qt::ControlModifier);
    // Every visible column, the first one too.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("No.\tチャンネル名\t最大値\t最小値\t平均値\t積算値\t値(A)\t値(B)\t時間(B-A)\t値(B-A)\r\n"
                             "No.1\tL c0\t4.0\t1.0\t2.5\t10.0\t1.0\t4.0\t00:03:00\t3.0\r\n"
                             "No.2\tL c1\r\n"));

    // The context menu: copy and select all, then the columns.
    Select(list, {});
    const auto items = OpenContextMenu(list);
    EXPECT_EQ(lastMenuTexts, QStringList({"コピー", "すべて選択", "-", "表示項目の設定"}));
    EXPECT_FALSE(items.at(L::IdCopy).enabled);
    EXPECT_TRUE(items.at(L::IdSelectAll).enabled);

    // Sorted by a column's texts, equal texts in channel order; a refresh keeps the sort.
    list.Sort(L::ColumnMaximum, true);
    EXPECT_EQ(Column(list, L::ColumnName), QStringList({"L c1", "L c0"}));
    list.Sort(L::ColumnNo, false);
    EXPECT_EQ(Column(list, L::ColumnName), QStringList({"L c1", "L c0"}));
    list.Refresh();
    EXPECT_EQ(Column(list, L::ColumnName), QStringList({"L c1", "L c0"}));
}

TEST_F(LCAxisCursorTest, DoubleClickShowsTheSelectedChannels)
{
    LoadTwo();
    const QPoint at = list.visualRect(list.model()->index(0, L::ColumnName)).center();
    DoubleClick(list, at);
    EXPECT_EQ(panes.calls, QStringList({"ShowChannels L c0", "ShowPane 1 1"}));
    KeepPictureForReview(list.grab().toImage(), QStringLiteral("axis-cursor-list.png"));
}

}  // namespace

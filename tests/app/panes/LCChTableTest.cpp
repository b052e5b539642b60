#include "ListFixture.h"

#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/panes/LCChTable.h"
#include "core/filelib/GCh.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDrag>

#include <set>

namespace {

using appcoretest::Block;
using Action = LCChTable::DoubleClickAction;
using panestest::kStart;

class LCChTableTest : public panestest::ListFixture {
protected:
    LCChTableTest()
    {
        EXPECT_TRUE(table.Create());
        Show(table);
    }

    // c0 shown in the graph and the data table, c1 in neither, c2 in the graph; c0 and c2 end
    // together, c1 earlier.
    void LoadThree()
    {
        Load({MakeMinutes(QStringLiteral("c0"), 13, kStart, 10), MakeMinutes(QStringLiteral("c1"), 13, kStart, 6),
              MakeMinutes(QStringLiteral("c2"), 13, kStart + 60000, 9)});
        model->channels[0]->visibleDataTable = 1;
        model->channels[0]->GetCh()->SetSerial(0x1A2B3C4D);
        HideInGraph(*model->channels[1]);
        table.Refresh();
    }
    bool Visible(int column) { return table.GetPUHeader().columns[std::size_t(column)].visible != 0; }

    LCChTable table;
};

TEST_F(LCChTableTest, ColumnsIconsAndRows)
{
    LoadThree();
    ASSERT_EQ(table.GetColumnCount(), LCChTable::kColumnCount);
    QStringList titles;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        QString title;
        table.GetColumnText(column, title);
        titles << title;
    }
    EXPECT_EQ(titles.join(u'|'), QStringLiteral("|No.|シリアル番号|チャンネル名|記録間隔|データ数|単位|小数点以下の桁数|上限値|"
                                                "下限値|最初のデータの時刻|最後のデータの時刻|時差|データ種別|スケール変換式|最大値|"
                                                "最小値|平均値"));
    // The default layout: the icon column, number, name, interval, count and unit.
    std::vector<int> shown;
    for (int column = 0; column < table.GetColumnCount(); ++column)
        if (Visible(column))
            shown.push_back(column);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_EQ(table.GetColumnWidth(1), 45);
    EXPECT_TRUE(table.GetPUHeader().IsOrderLocked(0));
    EXPECT_TRUE(table.GetPUHeader().IsWidthLocked(0));
    EXPECT_EQ(table.GetPUHeader().columns[0].hideLocked, 1);

    // One row per channel in channel order, the channel's index as item data, its cells.
    EXPECT_EQ(Column(table, 1), QStringList({"No.1", "No.2", "No.3"}));
    EXPECT_EQ(Column(table, 2), QStringList({"1A2B3C4D", "", ""}));
    EXPECT_EQ(Column(table, 3), QStringList({"L c0", "L c1", "L c2"}));
    EXPECT_EQ(Column(table, 5), QStringList({"10", "6", "9"}));
    EXPECT_EQ(Column(table, 12), QStringList({"UTC +09:00", "UTC +09:00", "UTC +09:00"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table.GetItemData(row), quintptr(row));

    // The state images: graph bit 1, data-table bit 2; each half the bitmap's on or off half.
    EXPECT_EQ(table.GetImageIndex(0), 3);
    EXPECT_EQ(table.GetImageIndex(1), 0);
    EXPECT_EQ(table.GetImageIndex(2), 1);
    const QImage graphIcon = ResourceDll::ProgramModule().LoadBitmap(LCChTable::kGraphIcon);
    const QImage tableIcon = ResourceDll::ProgramModule().LoadBitmap(LCChTable::kDataTableIcon);
    ASSERT_EQ(graphIcon.size(), QSize(32, 16));
    ASSERT_EQ(tableIcon.size(), QSize(32, 16));
    const auto half = [](const QImage& image, int x) {
        return image.copy(x, 0, 16, 16).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const auto& images = table.GetImageList();
    EXPECT_EQ(half(images[1], 0), half(graphIcon, 0));
    EXPECT_EQ(half(images[1], 16), half(tableIcon, 16));
    EXPECT_EQ(half(images[2], 0), half(graphIcon, 16));
    EXPECT_EQ(half(images[2], 16), half(tableIcon, 0));
    EXPECT_NE(half(graphIcon, 0), half(graphIcon, 16));

    // Rows as high as the table measures them.
    EXPECT_EQ(table.visualRect(table.model()->index(0, 1)).height(), table.MeasureItem());
    EXPECT_GE(table.MeasureItem(), 16);

    // An empty channel list leaves an empty table.
    model->channels.clear();
    table.Refresh();
    EXPECT_EQ(table.GetItemCount(), 0);
}

// Sorted by the last data time, ties in channel order; a refresh keeps the sort. Only a list in
// channel order lets a row be dragged.
TEST_F(LCChTableTest, SortingByTheLastDataTime)
{
    LoadThree();
    EXPECT_TRUE(table.RowsInChannelOrder());
    table.Sort(11, true);
    EXPECT_EQ(Column(table, 3), QStringList({"L c1", "L c0", "L c2"}));
    EXPECT_FALSE(table.RowsInChannelOrder());
    table.Refresh();
    EXPECT_EQ(Column(table, 3), QStringList({"L c1", "L c0", "L c2"}));
    EXPECT_EQ(table.GetHeaderCtrl().GetColumnState(11), 1);

    table.Sort(1, false);
    EXPECT_EQ(Column(table, 3), QStringList({"L c2", "L c1", "L c0"}));
    EXPECT_FALSE(table.RowsInChannelOrder());
    table.Sort(1, true);
    EXPECT_EQ(Column(table, 3), QStringList({"L c0", "L c1", "L c2"}));
    EXPECT_TRUE(table.RowsInChannelOrder());
}

// The visible columns in display order, the icon column never; the serial column dragged right
// behind the icon column comes first; empty cells at a line's end vanish.
TEST_F(LCChTableTest, CopyAsText)
{
    LoadThree();
    model->channels.push_back(MakeChannel(QStringLiteral("empty"), 0, {}));
    table.Refresh();
    EXPECT_TRUE(table.OnCommand(ID_PULIST_COLUMN_FIRST + 2));
    std::vector<int> order = table.GetPUHeader().GetOrderArray();
    order.erase(std::find(order.begin(), order.end(), 2));
    order.insert(order.begin() + 1, 2);
    ASSERT_TRUE(table.GetPUHeader().SetOrderArray(order));
    Select(table, {0, 3});
    table.CopySelection();

    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("シリアル番号\tNo.\tチャンネル名\t記録間隔\tデータ数\t単位"));
    const auto line = [this](int row) {
        QStringList cells;
        for (int column : {2, 1, 3, 4, 5, 6})
            cells << table.GetItemText(row, column);
        QString joined = cells.join(u'\t');
        while (joined.endsWith(u'\t'))
            joined.chop(1);
        return joined;
    };
    EXPECT_EQ(lines[1], line(0));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1A2B3C4D\tNo.1\tL c0\t"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], line(3));
    EXPECT_EQ(lines[2], QStringLiteral("\tNo.4\tL empty\t\t0"));
    EXPECT_TRUE(lines[3].isEmpty());
}

TEST_F(LCChTableTest, CommandStatesBySelection)
{
    LoadThree();
    using C = LCChTable;
    const auto states = [this] {
        std::map<unsigned int, std::pair<bool, bool>> out;
        for (const auto& [id, item] : OpenContextMenu(table))
            out[id] = {item.enabled, item.checked};
        return out;
    };
    const auto enabled = [](const std::map<unsigned int, std::pair<bool, bool>>& s, unsigned int id) {
        return s.at(id).first;
    };

    Select(table, {});
    auto s = states();
    EXPECT_EQ(lastMenuTexts.mid(0, 2), QStringList({"プロパティ", "-"}));
    EXPECT_EQ(lastMenuTexts.mid(lastMenuTexts.size() - 2), QStringList({"-", "表示項目の設定"}));
    for (unsigned int id : {C::IdProperties, C::IdShowGraph, C::IdShowDataTable, C::IdCopy, C::IdDelete,
                            C::IdMergeDeleteSources, C::IdMergeKeepSources, C::IdTimeOffset, C::IdDeleteData})
        EXPECT_FALSE(enabled(s, id)) << id;
    EXPECT_TRUE(enabled(s, C::IdSelectAll));

    Select(table, {0});
    s = states();
    for (unsigned int id : {C::IdProperties, C::IdShowGraph, C::IdShowDataTable, C::IdCopy, C::IdDelete, C::IdDeleteData,
                            C::IdTimeOffset})
        EXPECT_TRUE(enabled(s, id)) << id;
    for (unsigned int id : {C::IdMergeDeleteSources, C::IdMergeKeepSources})
        EXPECT_FALSE(enabled(s, id)) << id;
    EXPECT_TRUE(s[C::IdShowGraph].second);
    EXPECT_TRUE(s[C::IdShowDataTable].second);

    Select(table, {0, 1});
    s = states();
    EXPECT_TRUE(enabled(s, C::IdMergeDeleteSources));
    EXPECT_TRUE(enabled(s, C::IdMergeKeepSources));
    EXPECT_FALSE(s[C::IdShowGraph].second);
    EXPECT_FALSE(s[C::IdShowDataTable].second);
    EXPECT_TRUE(enabled(s, C::IdTimeOffset));

    // The menu manager keeps its items after the menu closed.
    EXPECT_EQ(resources.menus->GetSubMenu(QStringLiteral("ChTable"))->actions().size(), 13);

    // Show in graph: one shown and one hidden become both shown; two shown become both hidden.
    OpenContextMenu(table, C::IdShowGraph);
    EXPECT_TRUE(model->channels[0]->IsVisible());
    EXPECT_TRUE(model->channels[1]->IsVisible());
    EXPECT_EQ(model->history.GetCount(), 1u);
    table.Refresh();
    Select(table, {0, 1});
    OpenContextMenu(table, C::IdShowGraph);
    EXPECT_FALSE(model->channels[0]->IsVisible());
    EXPECT_FALSE(model->channels[1]->IsVisible());
    EXPECT_EQ(model->history.GetCount(), 2u);

    // A command the rules disable does not run, however it comes.
    table.Refresh();
    Select(table, {0});
    EXPECT_FALSE(table.OnCommand(C::IdMergeKeepSources));
    EXPECT_EQ(model->history.GetCount(), 2u);
}

TEST_F(LCChTableTest, DoubleClickZones)
{
    const struct {
        int column;
        int x;
        bool onRow;
        Action action;
    } cases[] = {
        {0, 0, true, Action::ToggleGraph},      {0, 19, true, Action::ToggleGraph},
        {0, 20, true, Action::ToggleDataTable}, {0, 35, true, Action::ToggleDataTable},
        {0, 36, true, Action::None},            {0, 5, false, Action::None},
        {3, 150, true, Action::Properties},     {3, 150, false, Action::Properties},
        {-1, 2000, false, Action::Properties},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LCChTable::DoubleClickActionAt(c.column, c.x, c.onRow), c.action) << c.column << " " << c.x;

    // The zones in the list: the icons of a hidden channel, then its name.
    LoadThree();
    const int y = table.visualRect(table.model()->index(1, 0)).center().y();
    DoubleClick(table, QPoint(5, y));
    EXPECT_TRUE(model->channels[1]->IsVisible());
    table.Refresh();
    DoubleClick(table, QPoint(25, y));
    EXPECT_EQ(model->channels[1]->visibleDataTable, 1);
    EXPECT_EQ(model->history.GetCount(), 2u);
    table.Refresh();
    panes.calls.clear();
    const int nameX = table.header()->sectionViewportPosition(3) + 10;
    DoubleClick(table, QPoint(nameX, y));
    EXPECT_EQ(panes.calls, QStringList({"ShowChannels L c1", "ShowPane 1 1"}));
}

// Properties take the channels with a type code or samples; none: the pane's empty grid.
TEST_F(LCChTableTest, PropertiesOfTheSelection)
{
    LoadThree();
    model->channels.push_back(MakeChannel(QStringLiteral("empty"), 0, {}));
    table.Refresh();
    Select(table, {2, 3});
    table.ShowProperties();
    EXPECT_EQ(panes.calls, QStringList({"ShowChannels L c2", "ShowPane 1 1"}));
    panes.calls.clear();
    Select(table, {3});
    table.ShowProperties();
    EXPECT_EQ(panes.calls, QStringList({"CloseObjectWindow", "ShowGrid", "ShowPane 1 1"}));
}

TEST_F(LCChTableTest, DropTargetsAndDrops)
{
    const struct {
        int y;
        int top;
        int count;
        int row;
        int markY;
    } cases[] = {
        {5, 0, 3, 0, 0},     // inside row 0: before it
        {25, 0, 3, 1, 20},   // in row 1: between rows 0 and 1
        {45, 0, 3, 2, 40},
        {65, 0, 3, 3, 60},   // just below the last row: at the end
        {85, 0, 3, -1, 77},  // further down: nowhere, the mark 8 pixels above the pointer
        {-5, 0, 3, -1, -13},
        {5, 2, 5, 2, 0},     // scrolled to row 2
        {25, 2, 5, 3, 20},
        {5, 0, 0, -1, -3},   // no rows
    };
    for (const auto& c : cases) {
        const LCChTable::DropTarget target = LCChTable::FindDropTarget(c.y, c.top, 20, c.count);
        EXPECT_EQ(target.row, c.row) << c.y << " " << c.top;
        EXPECT_EQ(target.markY, c.markY) << c.y << " " << c.top;
    }

    LoadThree();
    table.Drop(2, 1);
    EXPECT_EQ(ChannelNames(), QStringList({"L c0", "L c2", "L c1"}));
    EXPECT_EQ(model->history.GetCount(), 1u);
    table.Refresh();
    for (const auto& [source, target] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, -1}, {0, 4}, {3, 0}})
        table.Drop(source, target);
    EXPECT_EQ(ChannelNames(), QStringList({"L c0", "L c2", "L c1"}));
    EXPECT_EQ(model->history.GetCount(), 1u);
}

// Counts the drags that an object starts: each drag object of its own, seen by the events it takes
// while it lives (the one that frees it once the drag ended among them).
class DragsStarted : public QObject {
public:
    explicit DragsStarted(const QObject& source) : m_source(source) { qApp->installEventFilter(this); }
    ~DragsStarted() override { qApp->removeEventFilter(this); }
    int Count() const { return int(m_drags.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent*) override
    {
        if (watched->parent() == &m_source && qobject_cast<QDrag*>(watched))
            m_drags.insert(watched);
        return false;
    }

private:
    const QObject& m_source;
    std::set<QObject*> m_drags;
};

// A press on a row and a move past the drag distance start a drag only while rows stand in channel
// order and one row at most is selected; the drag leaves the user's clipboard alone.
TEST_F(LCChTableTest, DragStart)
{
    LoadThree();
    const auto dragsFrom = [this](int row) {
        const QPoint from = table.visualRect(table.model()->index(row, 3)).center();
        testsupport::PressAt(*table.viewport(), from);
        const DragsStarted drags(table);
        const qsizetype before = table.findChildren<QDrag*>().size();
        testsupport::MoveTo(*table.viewport(), from + QPoint(0, 3 * QApplication::startDragDistance()));
        const bool started = drags.Count() > 0 || table.findChildren<QDrag*>().size() > before;
        testsupport::ReleaseAt(*table.viewport(), from);
        Settle();
        return started;
    };
    EXPECT_TRUE(dragsFrom(1));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());

    Select(table, {0, 2});
    EXPECT_FALSE(dragsFrom(0));
    Select(table, {});
    table.Sort(11, true);
    EXPECT_FALSE(dragsFrom(1));
    table.Sort(0, true);
    EXPECT_TRUE(dragsFrom(1));
}

// Delete and Ctrl+C act on the selection only; Delete asks first.
TEST_F(LCChTableTest, KeysOnTheSelection)
{
    LoadThree();
    Select(table, {});
    Key(table, Qt::Key_Delete);
    Key(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(model->channels.size(), 3u);

    Select(table, {1});
    box.answer = false;
    Key(table, Qt::Key_Delete);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Confirm);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("チャンネルを削除しますか？"));
    EXPECT_EQ(model->channels.size(), 3u);
    box.answer = true;
    Key(table, Qt::Key_Delete);
    EXPECT_EQ(ChannelNames(), QStringList({"L c0", "L c2"}));
    EXPECT_EQ(model->history.GetCount(), 1u);

    table.Refresh();
    Key(table, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(table.GetSelectedChannels(), (std::vector<int>{0, 1}));
    Key(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("No.\t")));
}

TEST_F(LCChTableTest, Pictures)
{
    LoadThree();
    Select(table, {0, 2});
    KeepPictureForReview(table.grab().toImage(), QStringLiteral("channel-table.png"));
    QImage menu;
    QImage columns;
    OpenContextMenu(table, 0, &menu, &columns);
    EXPECT_FALSE(menu.isNull());
    KeepPictureForReview(menu, QStringLiteral("channel-table-menu.png"));
    KeepPictureForReview(columns, QStringLiteral("channel-table-column-menu.png"));
}

}  // namespace

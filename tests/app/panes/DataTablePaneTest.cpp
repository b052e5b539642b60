/*
 * Tests the data-table pane: a WndDataTable over channels loaded by the command fixture, with a
 * FakeGraph that records the highlight band the pane sends it. The tests check the list's columns,
 * information rows, cell texts and kinds, copying and keyboard selection. They also cover paging
 * through the page box and the toolbar, the find dialog, the channel choices' effect on the
 * document, the options dialog and the settings' round trip through the profile section kSection.
 * MakePane gives each test a pane that has been told it is visible and has been refreshed, so its
 * list is filled before any check. Settings written to the profile before MakePane are what the
 * new pane reads.
 */
#include "app/core/AppFormat.h"
#include "app/core/AppProfile.h"
#include "app/panes/DlgDataTableFind.h"
#include "app/panes/DlgDataTableSetup.h"
#include "app/panes/LCDataTable.h"
#include "app/panes/WndDataTable.h"
#include "core/graph/ChSampleRange.h"
#include "core/filelib/FileKind.h"
#include "app/core/CommandFixture.h"
#include "support/Pictures.h"
#include "support/Satellite.h"
#include "support/UserInput.h"
#include "app/core/ResourceDll.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using appcoretest::Block;

// Milliseconds since the epoch; every test channel starts here, so row n of a minute channel lies
// n minutes later.
constexpr std::int64_t kStart = 1'704'067'200'000;  // 2024-01-01 00:00 UTC
// The profile section the pane reads in its constructor and writes in SaveSettings; tests write it
// before MakePane to seed a pane.
const QString kSection = QStringLiteral("Settings\\WndDataTable");

// Keeps the last four highlight times: [0] and [1] are the page's first and last row times, [2]
// and [3] the first and last visible rows, as HighlightFollowsPageViewAndVisibility traces.
class FakeGraph : public IDataTableGraph {
public:
    void SetHighlightTimes(double a, double b, double c, double d) override { times = {a, b, c, d}; }
    void SetHighlightVisible(bool on) override { visible = on; }
    std::vector<double> times;
    // Starts true, so a false can only come from the pane.
    bool visible = true;
};

class DataTablePaneTest : public appcoretest::CommandFixture {
protected:
    // `count` channels of `rows` minutes each, all in the table.
    void LoadTable(int count, int rows)
    {
        std::vector<std::shared_ptr<AppCh>> channels;
        for (int i = 0; i < count; ++i)
            channels.push_back(MakeMinutes(QStringLiteral("VR-%1").arg(i), 13, kStart, rows));
        Load(channels);
        // Without this flag a channel gets no column.
        for (const auto& channel : model->channels)
            channel->visibleDataTable = 1;
    }
    std::unique_ptr<WndDataTable> MakePane()
    {
        // The FakeGraph is owned by the fixture and outlives the pane.
        auto pane = std::make_unique<WndDataTable>(&graph);
        // A fixed size, so the number of visible rows, and with it the highlight's last visible
        // time, is the same in every run.
        pane->resize(900, 600);
        // The pane is told it is visible before RefreshAll fills the list.
        pane->OnVisibilityChanged(true);
        pane->RefreshAll();
        return pane;
    }

    FakeGraph graph;
};

TEST_F(DataTablePaneTest, PageOfTenChannels)
{
    LoadTable(10, 100);
    // Fourteen flags for the information items; items 0, 2 and 5 are set, and two information rows
    // appear above the data.
    vngApp::WriteProfileString(kSection, QStringLiteral("LcVisibles"), QStringLiteral("1,0,1,0,0,1,0,0,0,0,0,0,0,0"));
    auto pane = MakePane();
    pane->show();
    LCDataTable& list = *pane->GetList();
    // 100 data rows plus 2 information rows.
    EXPECT_EQ(list.GetItemCount(), 102);
    // Ten channels plus the time column.
    EXPECT_EQ(list.GetColumnCount(), 11);
    EXPECT_EQ(list.GetInfoRowCount(), 2);
    QString title;
    list.GetColumnText(0, title);
    EXPECT_EQ(title, "Time");
    list.GetColumnText(3, title);
    // Channels are numbered from 1, so the third channel column is titled No.3.
    EXPECT_EQ(title, "No.3");
    for (int row : {0, 1})
        for (int column : {0, 5})
            EXPECT_EQ(list.GetCellKind(row, column), kCellInformation);
    // Row 2 is the first data row, below the two information rows.
    EXPECT_EQ(list.GetCellKind(2, 1), kCellNormal);
    EXPECT_EQ(list.GetItemText(0, 1), FormatChName(*model->channels[0]));  // name before unit: orders 2, 5
    EXPECT_EQ(list.GetItemText(2, 0), FormatDateTimeMs(SecondsToMs(model->channels[0]->GetTimeMin()), false, 3600000));
    // The first value of each channel is 0.
    EXPECT_EQ(list.GetItemText(2, 1), "0.0");
    // The last row holds the tenth channel's hundredth value, 99.
    EXPECT_EQ(list.GetItemText(101, 10), "99.0");
    // A page holds 100 rows by default, so 100 rows make one page and 1000 make ten.
    EXPECT_EQ(pane->GetPageBox()->text(), "1 / 1");

    KeepPictureForReview(pane->grab().toImage(), "datatable-pane.png");

    // Copy of three rows: cells by TAB, lines by CR LF.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // Rows 2, 3 and 50 are the data values 0, 1 and 48.
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(50, LVIS_SELECTED, LVIS_SELECTED);
    const QStringList lines = list.GetSelectionText().split(QStringLiteral("\r\n"));
    // Three lines and the empty piece after the final CR LF.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].isEmpty());
    // Ten channel cells and the time make 11 fields.
    EXPECT_EQ(lines[0].split(u'\t').size(), 11);
    // Row 50 is the 49th data row, value 48.
    EXPECT_EQ(lines[2].split(u'\t')[1], "48.0");

    // A alone does nothing; Ctrl+A selects every row.
    list.selectionModel()->setCurrentIndex(list.model()->index(5, 0), QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(testsupport::FocusOn(list));
    testsupport::PressKey(Qt::Key_A);
    QApplication::processEvents();
    // The selection and the current row are as they were.
    EXPECT_EQ(list.GetSelectedCount(), 3);
    EXPECT_EQ(list.currentIndex().row(), 5);
    testsupport::PressKey(Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    // Every row, the two information rows included.
    EXPECT_EQ(list.GetSelectedCount(), 102);
}

TEST_F(DataTablePaneTest, TimeTextsAndOrder)
{
    // A channel of 500 ms with a gap between its blocks, and one of minutes.
    Load({MakeChannel("fast", 13, {Block{kStart, 500, {1, 2}}, Block{kStart + 60000, 500, {3}}}),
          MakeMinutes("slow", 13, kStart, 3)});
    for (const auto& channel : model->channels)
        channel->visibleDataTable = 1;
    auto pane = MakePane();
    LCDataTable& list = *pane->GetList();
    const int info = list.GetInfoRowCount();
    const double first = model->channels[0]->GetTimeMin();
    // The fast channel gives 0, 0.5 and its gap marker, and the slow one gives 60 and 120; time 0
    // appears once.
    ASSERT_EQ(list.GetItemCount() - info, 5);  // 0, 0.5, the gap at 0.501, 60, 120
    // The true argument asks for milliseconds, which is why the text ends in .000.
    EXPECT_EQ(list.GetItemText(info, 0), FormatDateTimeMs(SecondsToMs(first), true, 3600000));
    EXPECT_TRUE(list.GetItemText(info, 0).endsWith(".000"));
    // The row of the gap marker alone shows no time.
    EXPECT_TRUE(list.GetItemText(info + 2, 0).isEmpty());
    EXPECT_TRUE(list.GetItemText(info + 2, 1).isEmpty());

    // Both take effect only at the next RefreshAll.
    pane->elapsedTime = true;
    pane->reverseOrder = true;
    pane->RefreshAll();
    // Reversed, the oldest row comes last and reads elapsed 0.
    EXPECT_EQ(list.GetItemText(list.GetItemCount() - 1, 0), FormatElapsedTimeMs(0, true));
    // The newest row is the slow channel's third sample, 120000 ms after the first.
    EXPECT_EQ(list.GetItemText(info, 0), FormatElapsedTimeMs(120000, true));
    // The page times stay ascending; the band spans earliest to latest.
    EXPECT_EQ(list.GetPageTimes().front(), first);
    // The band runs from the first sample to the last, 120 s later, whatever the row order.
    EXPECT_EQ(graph.times[0], first);
    EXPECT_EQ(graph.times[1], first + 120);
}

TEST_F(DataTablePaneTest, AlarmColours)
{
    LoadTable(1, 10);
    // Upper 7.5 and lower 1.5 over values 0 to 9.
    model->channels[0]->SetLimits(7.5, 1.5);
    auto pane = MakePane();
    pane->viewSetting.alarmMarking = 1;
    pane->viewSetting.upper.backColorOn = 1;
    // Colours are stored with red in the low byte; see the two checks of the brushes below.
    pane->viewSetting.upper.backColor = 0x00FF00;
    pane->viewSetting.upper.position = AlarmMarkSetting::kAfter;
    pane->viewSetting.upper.textAfter = "!";
    pane->viewSetting.lower.textColorOn = 1;
    pane->viewSetting.lower.textColor = 0x0000FF;
    pane->RefreshAll();
    LCDataTable& list = *pane->GetList();
    const int info = list.GetInfoRowCount();
    // Value 9 is above 7.5, so the kAfter mark "!" is appended to its text.
    EXPECT_EQ(list.GetCellKind(info + 9, 1), kCellAboveUpper);
    EXPECT_EQ(list.GetItemText(info + 9, 1), "9.0!");
    // Value 1 is below 1.5; value 4 lies between the limits.
    EXPECT_EQ(list.GetCellKind(info + 1, 1), kCellBelowLower);
    EXPECT_EQ(list.GetCellKind(info + 4, 1), kCellNormal);
    QModelIndex above = list.model()->index(info + 9, 1);
    EXPECT_EQ(list.model()->data(above, Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 0));
    QModelIndex below = list.model()->index(info + 1, 1);
    // 0x0000FF gives red 255, which confirms the low byte is red.
    EXPECT_EQ(list.model()->data(below, Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    // Marks keep their contract: a stored kind, then the cell's own again.
    list.SetCellKind(info + 4, 1, kCellFound);
    EXPECT_EQ(list.GetCellKind(info + 4, 1), kCellFound);
    // Setting kCellNormal clears the stored mark, and the cell's own kind, here computed from its
    // value, comes back.
    list.SetCellKind(info + 4, 1, kCellNormal);
    EXPECT_EQ(list.GetCellKind(info + 4, 1), kCellNormal);
    KeepPictureForReview(pane->grab().toImage(), "datatable-alarms.png");
}

TEST_F(DataTablePaneTest, PagingAndPageBox)
{
    LoadTable(2, 1000);
    auto pane = MakePane();
    pane->show();
    QLineEdit& box = *pane->GetPageBox();
    // 1000 rows at 100 a page.
    EXPECT_EQ(box.text(), "1 / 10");
    // GoToPage counts from 0 while the box counts from 1.
    pane->GoToPage(2);
    EXPECT_EQ(box.text(), "3 / 10");
    // Page 2 starts 200 rows, that is 200 minutes, after the first sample.
    EXPECT_EQ(pane->GetList()->GetPageTimes().front(), model->channels[0]->GetTimeMin() + 200 * 60);
    // Out-of-range pages are clamped to 0 and to the last page, 9.
    pane->GoToPage(-4);
    EXPECT_EQ(pane->currentPage, 0);
    pane->GoToPage(99);
    EXPECT_EQ(pane->currentPage, 9);
    // The box reads its leading number as 1-based: 0 and -3 clamp to page 0, 77 clamps to 9, and
    // "4 / 10" gives page 3.
    for (const auto& [typed, page] : {std::pair{"0", 0}, {"-3", 0}, {"77", 9}, {"4 / 10", 3}}) {
        box.setText(QString::fromUtf8(typed));
        pane->OnCommand(WndDataTable::kPageBox);
        EXPECT_EQ(pane->currentPage, page) << typed;
    }
    ASSERT_TRUE(testsupport::FocusOn(box));
    box.selectAll();
    testsupport::TypeText("6");
    testsupport::PressKey(Qt::Key_Return);
    // Return in the box commits the typed 6, which is page 5.
    EXPECT_EQ(pane->currentPage, 5);
    EXPECT_EQ(box.text(), "6 / 10");
    pane->OnCommand(WndDataTable::kLastPage);
    // Next on the last page stays there.
    pane->OnCommand(WndDataTable::kNextPage);
    EXPECT_EQ(pane->currentPage, 9);
    pane->OnCommand(WndDataTable::kFirstPage);
    EXPECT_EQ(pane->currentPage, 0);

    // Fewer pages after a refresh: the last page that exists.
    pane->GoToPage(9);
    // 1000 rows at 500 a page make two pages, so page 9 no longer exists and the pane moves to
    // page 1.
    pane->pageSetting.rowsPerPage = 500;
    pane->RefreshAll();
    EXPECT_EQ(pane->currentPage, 1);
    EXPECT_EQ(box.text(), "2 / 2");
}

// The page box, the rows and the buttons agree on every path that changes the page of a shown pane,
// also while the list scrolls as it refills, and after every entry into the box, also one that
// names the page already shown or no page at all.
TEST_F(DataTablePaneTest, PagerBoxRowsAndButtonsAgree)
{
    // 20000 rows at 100 a page make 200 pages.
    LoadTable(4, 20000);
    auto pane = MakePane();
    pane->show();
    QApplication::processEvents();
    LCDataTable& list = *pane->GetList();
    QLineEdit& box = *pane->GetPageBox();
    const double first = model->channels[0]->GetTimeMin();
    // Changed later, when the list becomes one page.
    int pages = 200;
    const auto expectPage = [&](int page, const char* step) {
        EXPECT_EQ(pane->currentPage, page) << step;
        EXPECT_EQ(box.text(), QStringLiteral("%1 / %2").arg(page + 1).arg(pages)) << step;
        ASSERT_FALSE(list.GetPageTimes().empty()) << step;
        // Page p starts p * 100 rows, and so p * 100 minutes, after the first sample.
        EXPECT_EQ(list.GetPageTimes().front(), first + page * 100 * 60) << step;
    };
    const auto press = [&](unsigned int id) {
        // Clicks the toolbar button itself, so the action's own handler runs rather than
        // OnCommand.
        ASSERT_TRUE(testsupport::ClickOn(*pane->GetToolBar()->widgetForAction(pane->GetAction(id))));
        QApplication::processEvents();
    };
    for (const int page : {1, 2, 3}) {
        press(WndDataTable::kNextPage);
        expectPage(page, "next");
    }
    press(WndDataTable::kLastPage);
    expectPage(199, "last");
    press(WndDataTable::kPreviousPage);
    expectPage(198, "previous");
    press(WndDataTable::kFirstPage);
    expectPage(0, "first");

    const auto type = [&](const char* text) {
        ASSERT_TRUE(testsupport::FocusOn(box));
        box.selectAll();
        // Backspace empties the selected text, so the empty entry really leaves the box empty.
        testsupport::PressKey(Qt::Key_Backspace);
        testsupport::TypeText(QString::fromUtf8(text));
        testsupport::PressKey(Qt::Key_Return);
        QApplication::processEvents();
    };
    const struct
    {
        int from;
        const char* typed;
        int page;
    } entries[] = {
        {0, "5", 4}, {0, "0", 0}, {1, "2", 1}, {199, "1999", 199}, {0, "-7", 0}, {0, "page", 0}, {0, "", 0},
    };
    for (const auto& entry : entries) {
        pane->GoToPage(entry.from);
        type(entry.typed);
        expectPage(entry.page, entry.typed);
    }

    // A hit on row 15050 of every channel: page 150.
    DlgDataTableFind& find = *pane->GetFindDialog();
    // Only the string condition is left on.
    find.conditions.fill(0);
    find.conditions[DlgDataTableFind::kString] = 1;
    // Values equal the row index, so 15050.0 lies on row 15050 of every channel, which is page
    // 150.
    find.searchText = QStringLiteral("15050.0");
    ASSERT_TRUE(find.CanSearch());
    find.Search();
    QApplication::processEvents();
    ASSERT_FALSE(find.GetHits().empty()) << find.searchText.toStdString();
    // The search moves the pane to the current hit's page.
    expectPage(find.GetHits()[std::size_t(find.GetCurrent())].page, "found");
    // Next continues from the page the find moved to.
    press(WndDataTable::kNextPage);
    expectPage(find.GetHits()[std::size_t(find.GetCurrent())].page + 1, "next after find");

    const int shown = pane->currentPage;
    // The smaller pane shows fewer rows, and scrolling to the bottom of a page must leave the page
    // itself unchanged.
    pane->resize(500, 260);
    QApplication::processEvents();
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    QApplication::processEvents();
    expectPage(shown, "resized and scrolled");
    press(WndDataTable::kPreviousPage);
    expectPage(shown - 1, "previous after resize");

    // All rows on one page.
    pane->pageSetting.specifyNumber = false;
    pane->RefreshAll();
    pages = 1;
    // Every entry, even one above the single page, gives page 0.
    for (const char* typed : {"1999", "1", "0"}) {
        type(typed);
        expectPage(0, typed);
    }
}

TEST_F(DataTablePaneTest, NoChannel)
{
    auto pane = MakePane();
    // With no channel the box is empty and disabled.
    EXPECT_TRUE(pane->GetPageBox()->text().isEmpty());
    EXPECT_FALSE(pane->GetPageBox()->isEnabled());
    for (unsigned int id : {WndDataTable::kFirstPage, WndDataTable::kPreviousPage, WndDataTable::kNextPage,
                            WndDataTable::kLastPage, WndDataTable::kFind})
        EXPECT_FALSE(pane->GetAction(id)->isEnabled()) << id;
    // Setup stays enabled so channels can still be chosen.
    EXPECT_TRUE(pane->GetAction(WndDataTable::kSetup)->isEnabled());
    QAction item;
    // Copy's state comes through the list's command update, not through a toolbar action.
    CCmdUI ui(nullptr, &item, WndDataTable::kCopy);
    pane->GetList()->OnUpdateCmdUI(ui);
    EXPECT_FALSE(item.isEnabled());
    // No columns at all, not even time.
    EXPECT_EQ(pane->GetList()->GetColumnCount(), 0);
}

// The columns keep their channels whatever the channel-number text reads: a satellite that turns
// "No.%d" into words without the three-letter prefix still shows each channel under its own title.
TEST_F(DataTablePaneTest, TranslatedChannelNumbersStillMapColumns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString satellite =
        BuildSatellite(dir, QStringLiteral("VarnelGraph.rdl"),
                       {{QStringLiteral("strings.xml"),
                         "<strings><string id=\"2065\">Kanal %d</string><string id=\"2109\">Zeit</string></strings>"}});
    ASSERT_FALSE(satellite.isEmpty());
    // The satellite's strings replace the program's texts until Unload.
    ASSERT_TRUE(ResourceDll::ProgramModule().Load(satellite));
    struct Unload {
        // Unloads on every exit, so a failed ASSERT below cannot leave the translated texts to
        // later tests.
        ~Unload() { ResourceDll::ProgramModule().Unload(); }
    } unload;

    std::vector<std::shared_ptr<AppCh>> channels;
    for (int c = 0; c < 3; ++c)
        channels.push_back(MakeChannel(QStringLiteral("VR-%1").arg(c), 13, {Block{kStart, 60000, {c * 100.0, c * 100.0 + 1}}}));
    Load(channels);
    model->channels[0]->visibleDataTable = 1;
    model->channels[2]->visibleDataTable = 1;
    // Items 0 and 2 are set, which gives one information row, the name.
    vngApp::WriteProfileString(kSection, QStringLiteral("LcVisibles"), QStringLiteral("1,0,1,0,0,0,0,0,0,0,0,0,0,0"));
    auto pane = MakePane();
    LCDataTable& list = *pane->GetList();
    // Time plus channels 0 and 2.
    ASSERT_EQ(list.GetColumnCount(), 3);
    QString title;
    list.GetColumnText(0, title);
    EXPECT_EQ(title, "Zeit");
    list.GetColumnText(2, title);
    // The third channel keeps its number, 3, under the translated format.
    EXPECT_EQ(title, "Kanal 3");
    // Column 1 maps to channel 0 and column 2 to channel 2, skipping channel 1, which has no
    // column.
    EXPECT_EQ(list.GetShownChannel(1), model->channels[0].get());
    EXPECT_EQ(list.GetShownChannel(2), model->channels[2].get());
    EXPECT_EQ(list.GetItemText(0, 2), FormatChName(*model->channels[2]));  // the name row
    // Row 2 is the second data row below the single name row: channel 2's second value, 201.
    EXPECT_EQ(list.GetItemText(2, 2), "201.0");
}

// The check before a refresh of the pane: the list counts as built from the channels only while the
// same channels have its columns, in the same order, under the same numbers and names.
TEST_F(DataTablePaneTest, BuiltFromTheSameChannelsUnderTheSameNumbersAndNames)
{
    LoadTable(4, 5);
    model->channels[1]->visibleDataTable = 0;  // columns No.1, No.3, No.4
    auto pane = MakePane();
    LCDataTable& list = *pane->GetList();
    // Time plus three of the four channels.
    ASSERT_EQ(list.GetColumnCount(), 4);
    // A copy of the pointers; the AppCh objects themselves stay shared with the model.
    const std::vector<std::shared_ptr<AppCh>> built = model->channels;
    std::vector<QString> names;
    for (const auto& channel : built)
        names.push_back(channel->name);
    // A reference, so each change below alters the model's own list.
    std::vector<std::shared_ptr<AppCh>>& now = model->channels;
    const struct {
        const char* name;
        std::function<void()> change;
        bool built;
    } rows[] = {
        {"as built", [] {}, true},
        {"a channel without a column renamed", [&] { now[1]->name = QStringLiteral("VR-x"); }, true},
        {"a channel without a column added last", [&] { now.push_back(MakeMinutes("VR-4", 13, kStart, 5)); }, true},
        {"another channel in a column's place", [&] { std::swap(now[1]->visibleDataTable, now[3]->visibleDataTable); }, false},
        {"two columns' channels swapped", [&] { std::swap(now[2], now[3]); }, false},
        {"a channel before the columns' removed", [&] { now.erase(now.begin() + 1); }, false},
        {"a column's channel renamed", [&] { now[2]->name = QStringLiteral("VR-x"); }, false},
    };
    for (const auto& row : rows) {
        // The expected result depends only on the list as built, the names and the visibility
        // flags after the change.
        row.change();
        EXPECT_EQ(list.IsBuiltFrom(now), row.built) << row.name;
        // Changes to names and visibility go to the shared AppCh objects, so restoring the
        // pointers alone would leave them changed.
        now = built;
        for (std::size_t i = 0; i < now.size(); ++i) {
            now[i]->name = names[i];
            now[i]->visibleDataTable = i == 1 ? 0 : 1;
        }
    }
}

TEST_F(DataTablePaneTest, HighlightFollowsPageViewAndVisibility)
{
    LoadTable(1, 1000);
    auto pane = MakePane();
    pane->show();
    QApplication::processEvents();
    // Page 1 runs from row 100 to row 199.
    pane->GoToPage(1);
    ASSERT_EQ(graph.times.size(), 4U);
    const double first = model->channels[0]->GetTimeMin() + 100 * 60;
    EXPECT_EQ(graph.times[0], first);
    // The page's last row lies 99 minutes after its first.
    EXPECT_EQ(graph.times[1], first + 99 * 60);
    // Unscrolled, the first visible row is the page's first.
    EXPECT_EQ(graph.times[2], first);
    const double lastVisible = graph.times[3];
    // The pane at 600 pixels shows more than one row.
    EXPECT_GT(lastVisible, first);
    // Scrolling moves both visible ends forward while the page ends stay.
    pane->GetList()->verticalScrollBar()->setValue(10);
    EXPECT_GT(graph.times[2], first);
    EXPECT_GT(graph.times[3], lastVisible);

    // After the toggle the band is shown.
    pane->ToggleHighlightArea();
    EXPECT_TRUE(graph.visible);
    pane->OnVisibilityChanged(false);
    // A hidden pane hides the band; showing the pane again brings it back.
    EXPECT_FALSE(graph.visible);
    pane->OnVisibilityChanged(true);
    EXPECT_TRUE(graph.visible);
}

// A list scrolled down with rows selected scrolls back while it goes (its model goes before it),
// as in a pane of the main window, which stays on screen meanwhile: the pane, gone by then, hears
// nothing of it.
TEST_F(DataTablePaneTest, AScrolledListWithASelectionGoesWithItsPane)
{
    LoadTable(1, 1000);
    QWidget window;
    window.resize(900, 600);
    // Parented to the window, which stays shown after the pane is deleted.
    auto* pane = new WndDataTable(&graph, &window);
    pane->resize(900, 600);
    window.show();
    pane->OnVisibilityChanged(true);
    pane->RefreshAll();
    QApplication::processEvents();
    LCDataTable& list = *pane->GetList();
    list.selectAll();
    list.scrollToBottom();
    ASSERT_GT(list.verticalScrollBar()->value(), 0);
    // No expectation follows: the test passes if the delete completes while the list scrolls back
    // on its way out.
    delete pane;
}

TEST_F(DataTablePaneTest, ProfileRoundTrip)
{
    {
        auto pane = MakePane();
        pane->items[3].visible = true;
        pane->items[4].order = 1;
        pane->items[5].width = 33;
        pane->elapsedTime = pane->reverseOrder = true;
        // specifyNumber, unit, rowsPerPage and secondsPerPage, in that order, as the checks below
        // read them.
        pane->pageSetting = {false, 1, 250, -2};
        pane->viewSetting.alarmMarking = 1;
        pane->viewSetting.upper.textBefore = "上";
        pane->viewSetting.lower.position = AlarmMarkSetting::kAfter;
        pane->visibleAddedCh = pane->highlightArea = true;
        pane->viewSetting.invalidDataDisplay = 1;
        // Written when the block ends, before the next pane reads the profile.
        pane->SaveSettings();
    }
    auto pane = MakePane();
    EXPECT_TRUE(pane->items[3].visible);
    EXPECT_EQ(pane->items[4].order, 1);
    EXPECT_EQ(pane->items[5].width, 33);
    EXPECT_TRUE(pane->elapsedTime && pane->reverseOrder && pane->visibleAddedCh && pane->highlightArea);
    EXPECT_FALSE(pane->pageSetting.specifyNumber);
    EXPECT_EQ(pane->pageSetting.unit, 1);
    EXPECT_EQ(pane->pageSetting.rowsPerPage, 250);
    EXPECT_EQ(pane->pageSetting.secondsPerPage, -2);
    EXPECT_EQ(pane->viewSetting.upper.textBefore, "上");
    EXPECT_EQ(pane->viewSetting.lower.position, AlarmMarkSetting::kAfter);
    EXPECT_EQ(pane->viewSetting.invalidDataDisplay, 1);

    // 14 widths with 13 flags; a short and a version-2 record; rows 0.
    vngApp::WriteProfileString(kSection, QStringLiteral("LcWidths"), "1,2,3,4,5,6,7,8,9,10,11,12,13,14");
    // Thirteen flags for 14 items is not taken: item 1 stays hidden.
    vngApp::WriteProfileString(kSection, QStringLiteral("LcVisibles"), "1,1,1,1,1,1,1,1,1,1,1,1,1");
    // A record cut to 10 bytes is refused, so the upper mark keeps its defaults.
    vngApp::WriteProfileBinary(kSection, QStringLiteral("UpperWarningInfo"), EncodeAlarmMarkSetting(AlarmMarkSetting{}).left(10));
    QByteArray version2 = EncodeAlarmMarkSetting(AlarmMarkSetting{});
    // Byte 1 set to 2 is refused as well, and the lower position stays kNone.
    version2[1] = 2;
    vngApp::WriteProfileBinary(kSection, QStringLiteral("LowerWarningInfo"), version2);
    // Zero rows a page falls back to 100, while the 60 seconds are kept.
    vngApp::WriteProfileBinary(kSection, QStringLiteral("SpecifyNumberInfo"), EncodePageUnitInfo(0, 0, 60));
    auto again = MakePane();
    // All 14 widths are read, even though the flags are not.
    EXPECT_EQ(again->items[13].width, 14);
    EXPECT_FALSE(again->items[1].visible);
    EXPECT_EQ(again->viewSetting.upper.textBefore, "");
    EXPECT_EQ(again->viewSetting.lower.position, AlarmMarkSetting::kNone);
    EXPECT_EQ(again->pageSetting.rowsPerPage, 100);
    EXPECT_EQ(again->pageSetting.secondsPerPage, 60);
}

// The find dialog over one channel of values 0 .. n - 1 a minute apart, 10 rows a page.
class DataTableFindTest : public DataTablePaneTest {
protected:
    DlgDataTableFind& Find(std::unique_ptr<WndDataTable>& pane)
    {
        DlgDataTableFind& find = *pane->GetFindDialog();
        // Clears whatever a previous search left on, so each test turns on only the condition it
        // means.
        find.conditions.fill(0);
        return find;
    }
};

TEST_F(DataTableFindTest, HitRules)
{
    Load({MakeChannel("VR-a", 13, {Block{kStart, 60000, {25.3, 125.0, 24.9, 1000, 1000.0000000000001, 1001, vngGraph::NoValue}}})});
    model->channels[0]->visibleDataTable = 1;
    auto pane = MakePane();
    DlgDataTableFind& find = Find(pane);
    const auto search = [&](int condition, const QString& text) {
        find.conditions.fill(0);
        find.conditions[std::size_t(condition)] = 1;
        (condition == DlgDataTableFind::kString ? find.searchText : find.greaterText) = text;
        // -1 marks a search the dialog refuses to start.
        if (!find.CanSearch())
            return -1;
        find.Search();
        return int(find.GetHits().size());
    };
    // An empty search text is refused.
    EXPECT_EQ(search(DlgDataTableFind::kString, ""), -1);
    EXPECT_EQ(search(DlgDataTableFind::kString, "25"), 2);  // 25.3 and 125.0
    // Text that is not a number is refused for a comparison.
    EXPECT_EQ(search(DlgDataTableFind::kGreater, "abc"), -1);
    EXPECT_EQ(search(DlgDataTableFind::kGreater, "1e3"), 1);  // equal and 1e-13 above are none
    // The maximum, 1001, has one hit.
    EXPECT_EQ(search(DlgDataTableFind::kMaximum, ""), 1);
    // Only the NoValue sample is invalid.
    EXPECT_EQ(search(DlgDataTableFind::kInvalid, ""), 1);
    model->channels[0]->SetDecimalPlaces(0);
    // The string is matched against the shown text, so with no decimal places 24.9 also matches.
    EXPECT_EQ(search(DlgDataTableFind::kString, "25"), 3);  // 24.9 shows as 25
    EXPECT_EQ(find.stringHistory, (QStringList{"25"}));
    // Eleven more searches, each with a new text.
    for (int i = 0; i < 11; ++i)
        search(DlgDataTableFind::kString, QString::number(i));
    // The history keeps the ten newest texts, newest first, and drops the oldest, "0".
    EXPECT_EQ(find.stringHistory.size(), 10);
    EXPECT_EQ(find.stringHistory.front(), "10");
    EXPECT_FALSE(find.stringHistory.contains("0"));
}

TEST_F(DataTableFindTest, CurrentHitAndWrap)
{
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        // Hits on pages 2 and 5 of 10 rows (pages count from the newest rows in reverse order).
        std::vector<double> values(60, 0.0);
        // Reversed, with 60 rows, row r shows value index 59 - r: indices 4 and 5 land on page 5
        // and index 35 on page 2. Forward, 25 and 26 are on page 2 and 51 on page 5.
        for (const int i : reverse ? std::vector<int>{4, 5, 35} : std::vector<int>{25, 26, 51})
            values[std::size_t(i)] = 9;
        Load({MakeChannel("VR-a", 13, {Block{kStart, 60000, values}})});
        for (const auto& channel : model->channels)
            channel->visibleDataTable = channel == model->channels.back() ? 1 : 0;
        // 10 rows a page, so 60 rows make six pages.
        vngApp::WriteProfileBinary(kSection, QStringLiteral("SpecifyNumberInfo"), EncodePageUnitInfo(0, 10, 60));
        auto pane = MakePane();
        pane->reverseOrder = reverse;
        pane->RefreshAll();
        // From page 3 the search picks the first hit, in display order, on the next page that has
        // one.
        pane->GoToPage(3);
        DlgDataTableFind& find = Find(pane);
        find.conditions[DlgDataTableFind::kGreater] = 1;
        find.greaterText = "5";
        find.Search();
        ASSERT_EQ(find.GetHits().size(), 3U);
        // The first hit of page 5.
        EXPECT_EQ(find.GetCurrent(), reverse ? 1 : 2);
        EXPECT_EQ(find.GetHits()[std::size_t(find.GetCurrent())].time, model->channels.back()->GetTimeMin() + (reverse ? 5 : 51) * 60);
        EXPECT_EQ(pane->currentPage, 5);
        LCDataTable& list = *pane->GetList();
        const DataTableFindResult& current = find.GetHits()[std::size_t(find.GetCurrent())];
        // The current hit has its own cell kind, apart from the other hits.
        EXPECT_EQ(list.GetCellKind(current.row, 1), kCellCurrentFound);
        EXPECT_EQ(list.GetItemText(current.row, 1), "9.0");
        if (!reverse) {
            find.show();
            KeepPictureForReview(pane->grab().toImage(), "datatable-marks.png");
            KeepPictureForReview(find.grab().toImage(), "datatable-find.png");
        }
        // Stepping in display order wraps.
        std::vector<int> order;
        for (int i = 0; i < 3; ++i) {
            find.Next();
            order.push_back(find.GetCurrent());
        }
        // Reversed, display order is hit 2 (page 2), hit 1, hit 0; from hit 1 Next gives 0, then
        // wraps to 2, then 1.
        EXPECT_EQ(order, reverse ? (std::vector<int>{0, 2, 1}) : (std::vector<int>{0, 1, 2}));
        find.Previous();
        EXPECT_EQ(find.GetCurrent(), reverse ? 2 : 1);
        // The counter reads the hit's index plus one over the count, so hit 2 gives 3 / 3 even
        // where it shows first.
        EXPECT_EQ(find.GetCounterText(), reverse ? "3 / 3" : "2 / 3");
    }
}

// The channel choices are no undo step, but the document keeps them: a change makes it modified
// (the caption follows) until it is saved; OK without a change leaves it as it was.
TEST_F(DataTablePaneTest, ChannelChoicesMakeTheDocumentModified)
{
    LoadTable(2, 5);
    model->fileManager.docPath = QStringLiteral("/data/VR-1.kmx");
    auto pane = MakePane();
    std::optional<int> uncheck;
    // Replaces the modal run: the dialog is set up, changed and accepted without showing.
    pane->runSetup = [&](DlgDataTableSetup& dialog) {
        dialog.Init();
        if (uncheck)
            dialog.GetChannelList()->SetCheck(*uncheck, false);
        dialog.accept();
        return true;
    };
    // The same rules for a data file and for a graph document.
    for (const int kind : {int(VnGraphFileLib::FileKindKmx), int(AppFileManager::kGraphDocument)}) {
        SCOPED_TRACE(kind);
        model->fileManager.docKind = kind;
        for (const auto& channel : model->channels)
            channel->visibleDataTable = 1;
        uncheck.reset();
        // OK with nothing changed leaves the document unmodified.
        ASSERT_TRUE(pane->OnSetup());
        EXPECT_FALSE(model->IsModified());

        // Cleared so that only this OK's frame refresh is counted.
        panes.calls.clear();
        uncheck = 1;
        ASSERT_TRUE(pane->OnSetup());
        EXPECT_EQ(model->channels[1]->visibleDataTable, 0);
        EXPECT_TRUE(model->IsModified());
        // The caption follows through exactly one frame refresh.
        EXPECT_EQ(panes.calls.count(QStringLiteral("RefreshFrame")), 1);
        // Marked modified without any undo step.
        EXPECT_EQ(model->history.GetCount(), 0u);

        // Stands in place of the save, so the next kind starts clean.
        model->MarkClean();
        EXPECT_FALSE(model->IsModified());
    }
}

TEST_F(DataTablePaneTest, OptionsDialog)
{
    LoadTable(3, 20);
    auto pane = MakePane();
    pane->runSetup = [&](DlgDataTableSetup& dialog) {
        dialog.show();  // as its run does, which sets its controls up
        auto* specify = static_cast<QCheckBox*>(dialog.Control(365));
        auto* rows = static_cast<QLineEdit*>(dialog.Control(404));
        // Rows are editable while the page is set by number; the next click makes the time choices
        // the active ones.
        EXPECT_TRUE(rows->isEnabled());
        EXPECT_FALSE(dialog.Control(336)->isEnabled());
        EXPECT_TRUE(testsupport::ClickOn(*specify));
        EXPECT_FALSE(rows->isEnabled());
        EXPECT_FALSE(dialog.Control(448)->isEnabled());
        EXPECT_TRUE(testsupport::ClickOn(*specify));
        // The time choices: the page's seconds selected; a choice gives its seconds.
        auto* time = static_cast<QComboBox*>(dialog.Control(336));
        EXPECT_EQ(time->count(), 14);
        // Index 6 is the one matching the page's stored seconds.
        EXPECT_EQ(time->currentIndex(), 6);
        time->setCurrentIndex(13);
        // The last choice gives -2.
        EXPECT_EQ(dialog.secondsPerPage, -2);
        time->setCurrentIndex(6);
        // Above the range at once, below it when leaving.
        EXPECT_TRUE(testsupport::FocusOn(*rows));
        rows->selectAll();
        testsupport::TypeText("2000");
        // 2000 is cut to 1500 while typing.
        EXPECT_EQ(rows->text(), "1500");
        rows->selectAll();
        // 5 is below the range and stays until the field is left; after OK the page holds 10.
        testsupport::TypeText("5");
        // Alarm group: off disables, on restores from the radios and checks.
        EXPECT_FALSE(dialog.Control(406)->isEnabled());
        EXPECT_TRUE(testsupport::ClickOn(*dialog.Control(363)));
        EXPECT_TRUE(testsupport::ClickOn(*dialog.Control(452)));
        // Turning the group on restores the enabled state from its radios and checks.
        EXPECT_TRUE(dialog.Control(406)->isEnabled());
        EXPECT_FALSE(dialog.Control(405)->isEnabled());
        EXPECT_FALSE(dialog.Control(326)->isEnabled());
        EXPECT_EQ(static_cast<QLineEdit*>(dialog.Control(406))->maxLength(), 59);
        // Hide the channel name, put the unit first, uncheck channel 2.
        LCSelDataTableCh& list = *dialog.GetChannelList();
        // ID_PULIST_COLUMN_FIRST + k toggles item k: item 2 is hidden and item 5 shown.
        list.OnCommand(ID_PULIST_COLUMN_FIRST + 2);
        list.OnCommand(ID_PULIST_COLUMN_FIRST + 5);
        // Moves item 5 to the second visual position.
        list.GetPUHeader().moveSection(list.GetPUHeader().visualIndex(5), 1);
        list.SetCheck(1, false);
        KeepPictureForReview(dialog.grab().toImage(), "datatable-options.png");
        dialog.accept();
        return true;
    };
    ASSERT_TRUE(pane->OnSetup());
    EXPECT_EQ(pane->pageSetting.rowsPerPage, 10);
    EXPECT_TRUE(pane->viewSetting.alarmMarking);
    EXPECT_EQ(model->channels[1]->visibleDataTable, 0);
    LCDataTable& list = *pane->GetList();
    // With channel 2 unchecked, time and two channels remain.
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetInfoRowCount(), 1);
    // The single information row's time cell shows its item's label.
    EXPECT_EQ(list.GetItemText(0, 0), pane->items[5].label);

    // Hide all leaves "No."; reset brings the defaults back.
    pane->runSetup = [&](DlgDataTableSetup& dialog) {
        dialog.Init();
        LCSelDataTableCh& list = *dialog.GetChannelList();
        // Item 0 stays visible after hide all.
        list.OnCommand(ID_PULIST_HIDE_ALL);
        const std::vector<DataTableInfoItem> hidden = list.GetItems();
        EXPECT_TRUE(hidden[0].visible);
        for (int k = 1; k < 14; ++k)
            EXPECT_FALSE(hidden[std::size_t(k)].visible) << k;
        // Reset shows item 2 again, hides item 5 and puts it back at order 5.
        list.ResetColumns();
        const std::vector<DataTableInfoItem> reset = list.GetItems();
        EXPECT_TRUE(reset[2].visible);
        EXPECT_FALSE(reset[5].visible);
        EXPECT_EQ(reset[5].order, 5);
        // Returning false makes OnSetup return false with nothing applied.
        return false;
    };
    EXPECT_FALSE(pane->OnSetup());
}

}  // namespace

/*
 * Tests the thin-data dialog through its window wrapper, with FakeCallbacks standing in for the
 * host. Each test can set the channel list there, count enumerations, path requests, closes and
 * runs, and react to executions. The fixture points the favorite file into a temporary directory
 * before each test and creates the window through VnGraphThinDataWndImpl::Create. Small helpers
 * then read the dialog's channel combo, interval list, check controls and template tree. Tests
 * usually call Create, Show, Refresh and Settle in that order, since item activation and some
 * commands are posted and only act once pending events are processed.
 */
#include "libs/thindata/ThinDataDlg.h"

#include "FakeCallbacks.h"
#include "libs/thindata/FavoriteTc.h"
#include "libs/thindata/IntervalCb.h"
#include "libs/thindata/VnGraphThinDataWndImpl.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace vnthin;

namespace {

class ThinDataDlgTest : public ::testing::Test {
protected:
    // The favorite file path points into the per-test temporary directory, so the first-show load
    // can be checked to create no files there.
    void SetUp() override { callbacks.path = dir.filePath(QStringLiteral("ThinData.favorite")); }

    void Create()
    {
        // wnd takes ownership of the created window and dlg is only borrowed from it. ASSERT_TRUE
        // inside this helper returns from Create, not from the calling test.
        wnd.reset(VnGraphThinDataWndImpl::Create(nullptr, &callbacks));
        ASSERT_TRUE(wnd);
        dlg = wnd->Dialog();
        ASSERT_TRUE(dlg);
    }

    // Runs the posted steps (item activation, posted commands).
    static void Settle() { QCoreApplication::processEvents(); }

    // Visible channel names in combo order; ChannelIndexes gives the host index stored in each
    // item's data at the same positions.
    QStringList ChannelTexts() const
    {
        QStringList texts;
        for (int i = 0; i < dlg->ChannelCombo()->count(); ++i)
            texts << dlg->ChannelCombo()->itemText(i);
        return texts;
    }

    // Skipped channels leave gaps in these indexes. For example, hiding host channels 0 and 2
    // leaves {1, 3}.
    std::vector<int> ChannelIndexes() const
    {
        std::vector<int> indexes;
        for (int i = 0; i < dlg->ChannelCombo()->count(); ++i)
            indexes.push_back(dlg->ChannelCombo()->itemData(i).toInt());
        return indexes;
    }

    // Offered intervals for the current channel in list order, read through IntervalAt rather than
    // the raw item data.
    std::vector<std::int64_t> Intervals() const
    {
        std::vector<std::int64_t> values;
        for (int i = 0; i < dlg->Interval()->count(); ++i)
            values.push_back(dlg->Interval()->IntervalAt(i));
        return values;
    }

    // OnChannelChanged is called directly after the index change, so the interval list is refilled
    // before the helper returns.
    void ChooseChannel(int position)
    {
        dlg->ChannelCombo()->setCurrentIndex(position);
        dlg->OnChannelChanged();
    }

    // Selects by the qint64 item data and fails the test, naming the value, when the current
    // channel does not offer it.
    void ChooseInterval(std::int64_t value)
    {
        const int index = dlg->Interval()->findData(QVariant::fromValue<qint64>(value));
        ASSERT_GE(index, 0) << value;
        dlg->Interval()->setCurrentIndex(index);
    }

    // Only ids in this fixed list can appear in the result, and tests compare the whole set, so
    // order here does not matter.
    std::set<int> Ticked() const
    {
        std::set<int> ids;
        for (const int id : {514, 516, 515, 525, 508, 506, 509, 507, 511, 510, 512, 513, 518, 519, 521, 520, 524})
            if (dlg->Controls().IsChecked(id))
                ids.insert(id);
        return ids;
    }

    // Exact, recursive text match over the whole tree; gives the first hit, or null when no item
    // has that text.
    QTreeWidgetItem* FindTreeItem(const QString& text) const
    {
        const auto found = dlg->Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    // Members are destroyed in reverse order. wnd therefore goes before callbacks, whose address
    // it was created with, and dir outlives both.
    QTemporaryDir dir;
    FakeCallbacks callbacks;
    std::unique_ptr<VnGraphThinDataWndImpl> wnd;
    // Borrowed from wnd and never deleted here.
    ThinDataDlg* dlg = nullptr;
};

// Null callbacks are refused whether or not a parent is given, and the parent is left without
// children.
TEST_F(ThinDataDlgTest, NullCallbacksGiveNull)
{
    EXPECT_EQ(VnGraphThinDataWndImpl::Create(nullptr, nullptr), nullptr);
    QWidget parent;
    EXPECT_EQ(VnGraphThinDataWndImpl::Create(&parent, nullptr), nullptr);
    EXPECT_TRUE(parent.children().isEmpty());
}

// Creating the window does not request the favorite path; only the first Show does, and a second
// Show does not load again.
TEST_F(ThinDataDlgTest, TheFirstShowLoadsTheFile)
{
    Create();
    EXPECT_EQ(wnd->GetTitle(), QStringLiteral("データ抽出"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("データ抽出"));
    EXPECT_FALSE(dlg->windowIcon().isNull());
    EXPECT_TRUE(dlg->isHidden());
    EXPECT_EQ(dlg->Tree()->topLevelItemCount(), 0);

    // The root's all-zero condition reaches the controls once the event loop runs.
    Settle();
    // Before any Show the path was never asked for, while channels have been enumerated at least
    // once.
    EXPECT_EQ(callbacks.pathCalls, 0);
    EXPECT_GE(callbacks.enumerations, 1);
    EXPECT_EQ(Ticked(), (std::set<int>{514, 508, 510, 513}));

    wnd->Show();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(callbacks.pathCalls, 1);
    ASSERT_EQ(dlg->Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* samples = dlg->Tree()->topLevelItem(0);
    EXPECT_EQ(samples->text(0), QStringLiteral("テンプレート"));
    EXPECT_EQ(samples->childCount(), 19);
    EXPECT_TRUE(samples->isExpanded());
    // Loading the templates writes nothing into the directory, hidden files included.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    dlg->hide();
    wnd->Show();
    EXPECT_EQ(callbacks.pathCalls, 1);
    EXPECT_EQ(dlg->Tree()->topLevelItem(0)->childCount(), 19);
}

// Channels with interval -1 or 0 are left out. The rest keep their host index as item data, so the
// run below reports 3 for the second listed channel.
TEST_F(ThinDataDlgTest, ChannelsWithoutAFixedIntervalAreNotListedButKeepTheirIndexes)
{
    callbacks.channels = {{"No.1 A", -1}, {"No.2 B", 10000}, {"No.3 C", 0}, {"No.4 D", 60000}};
    Create();
    wnd->Show();
    wnd->Refresh();
    Settle();
    EXPECT_EQ(ChannelTexts(), (QStringList{"No.2 B", "No.4 D"}));
    EXPECT_EQ(ChannelIndexes(), (std::vector<int>{1, 3}));
    EXPECT_EQ(dlg->ChannelCombo()->currentIndex(), 0);
    EXPECT_EQ(dlg->Interval()->SelectedInterval(), 10000);
    EXPECT_TRUE(dlg->RunButton()->isEnabled());

    // Changing the channel keeps the interval where offered, else takes the next larger one.
    ChooseInterval(120000);
    ChooseChannel(1);
    EXPECT_EQ(dlg->Interval()->SelectedInterval(), 120000);
    ChooseChannel(0);
    // 20000 is offered for B but not for D, so switching to D takes the next larger offered value,
    // 60000.
    ChooseInterval(20000);
    ChooseChannel(1);
    EXPECT_EQ(dlg->Interval()->SelectedInterval(), 60000);

    ASSERT_TRUE(testsupport::ClickOn(*dlg->RunButton()));
    ASSERT_EQ(callbacks.runs.size(), 1u);
    // The host gets the item data, 3, not the combo position, 1.
    EXPECT_EQ(callbacks.runs[0].chIndex, 3);
    EXPECT_EQ(callbacks.runs[0].interval, 60000);
    // The channel choice keeps its position after the run.
    EXPECT_EQ(dlg->ChannelCombo()->currentIndex(), 1);
}

// A run hands over the channel index, the interval and nine condition values, then enumerates
// channels exactly once more.
TEST_F(ThinDataDlgTest, RunHandsOverTheValuesAndEnumeratesAgain)
{
    callbacks.channels = {{"No.1 A", 1000}};
    Create();
    wnd->Show();
    wnd->Refresh();
    Settle();
    const Condition shown{.calcMethod = 4, .base = 1, .resultTime = 1, .invalidMode = 0, .correctOffset = 1,
                          .showInDataList = 1};
    SetConditionControls(dlg->Controls(), shown);
    ChooseInterval(5000);

    const int before = callbacks.enumerations;
    ASSERT_TRUE(testsupport::ClickOn(*dlg->RunButton()));
    ASSERT_EQ(callbacks.runs.size(), 1u);
    const FakeCallbacks::Run& run = callbacks.runs[0];
    EXPECT_EQ(run.chIndex, 0);
    EXPECT_EQ(run.interval, 5000);
    EXPECT_EQ(std::vector<int>(run.values, run.values + 9), (std::vector<int>{4, 1, 1, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(callbacks.enumerations, before + 1);

    // Without the calculation the result time and invalid mode go as their buttons stand.
    ASSERT_TRUE(testsupport::ClickOn(*dlg->Controls().Button(525)));
    dlg->Controls().SetChecked(515, true);
    dlg->Controls().SetChecked(519, true);
    ASSERT_TRUE(testsupport::ClickOn(*dlg->RunButton()));
    ASSERT_EQ(callbacks.runs.size(), 2u);
    EXPECT_EQ(std::vector<int>(callbacks.runs[1].values, callbacks.runs[1].values + 9),
              (std::vector<int>{0, 2, 1, 0, 1, 1, 1, 0, 0}));
}

// A listed but unusable channel, or none at all, still leaves Run enabled while the host has
// channels; only an empty channel list disables it.
TEST_F(ThinDataDlgTest, RunDoesNothingWithoutAChannelOrAnInterval)
{
    callbacks.channels = {{"No.1 irregular", -1}};
    Create();
    wnd->Show();
    wnd->Refresh();
    Settle();
    EXPECT_EQ(dlg->ChannelCombo()->count(), 0);
    EXPECT_TRUE(dlg->RunButton()->isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(*dlg->RunButton()));

    // A channel with a 420000 interval is listed but gets an empty interval list, so Run again
    // calls nothing.
    callbacks.channels = {{"No.1 seven minutes", 420000}};
    wnd->Refresh();
    EXPECT_EQ(dlg->Interval()->count(), 0);
    ASSERT_TRUE(testsupport::ClickOn(*dlg->RunButton()));
    EXPECT_TRUE(callbacks.runs.empty());

    callbacks.channels.clear();
    wnd->Refresh();
    EXPECT_FALSE(dlg->RunButton()->isEnabled());
}

// onExecute removes the source channel when delete-source is set. After the run the dialog
// re-enumerates and selects whatever now sits at the removed channel's position.
TEST_F(ThinDataDlgTest, DeleteSourceSelectsTheChannelAtTheSourcesPosition)
{
    callbacks.channels = {{"A", 10000}, {"B", 60000}, {"C", 1000}};
    callbacks.onExecute = [this](const VnThinDataCondition& c) {
        if (c.GetDeleteSource())
            callbacks.channels.erase(callbacks.channels.begin() + c.GetChIndex());
    };
    Create();
    wnd->Show();
    wnd->Refresh();
    Settle();
    ChooseChannel(1);
    ChooseInterval(120000);
    dlg->Controls().SetChecked(520, true);
    ASSERT_TRUE(testsupport::ClickOn(*dlg->RunButton()));
    EXPECT_EQ(ChannelTexts(), (QStringList{"A", "C"}));
    EXPECT_EQ(dlg->ChannelCombo()->currentIndex(), 1);
    EXPECT_EQ(Intervals().front(), 1000);  // refilled for C
    // C offers 120000 after the refill, so the earlier choice is kept.
    EXPECT_EQ(dlg->Interval()->SelectedInterval(), 120000);

    // A position past the last item: nothing selected, the interval list as it was.
    callbacks.channels = {{"A", 1000}, {"B", -1}, {"C", 60000}};
    // B is skipped, so combo position 1 is C with host index 2. Deleting it leaves one item, and
    // position 1 no longer exists.
    wnd->Refresh();
    ChooseChannel(1);
    ASSERT_EQ(dlg->ChannelCombo()->currentData().toInt(), 2);
    const auto offered = Intervals();
    ASSERT_TRUE(testsupport::ClickOn(*dlg->RunButton()));
    EXPECT_EQ(ChannelTexts(), (QStringList{"A"}));
    EXPECT_EQ(dlg->ChannelCombo()->currentIndex(), -1);
    EXPECT_EQ(Intervals(), offered);
}

// Escape and the close button count as closes for the host. Return on the tree only hides the
// dialog, and Return on the run button presses it.
TEST_F(ThinDataDlgTest, CloseTellsTheHostAndEnterHidesWithoutIt)
{
    callbacks.channels = {{"A", 1000}, {"B", 1000}};
    Create();
    wnd->Refresh();
    ChooseChannel(1);
    wnd->Show();
    ASSERT_TRUE(testsupport::FocusOn(*dlg->Tree()));
    testsupport::PressKey(Qt::Key_Escape);
    EXPECT_TRUE(dlg->isHidden());
    EXPECT_EQ(callbacks.closes, 1);

    wnd->Show();
    EXPECT_EQ(dlg->ChannelCombo()->currentIndex(), 1);  // the state survives hiding
    ASSERT_TRUE(testsupport::FocusOn(*dlg->Tree()));
    testsupport::PressKey(Qt::Key_Return);
    EXPECT_TRUE(dlg->isHidden());
    EXPECT_EQ(callbacks.closes, 1);
    EXPECT_TRUE(callbacks.runs.empty());

    // On a push button Enter presses it.
    wnd->Show();
    ASSERT_TRUE(testsupport::FocusOn(*dlg->RunButton()));
    testsupport::PressKey(Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(callbacks.runs.size(), 1u);

    wnd->Show();
    dlg->close();
    EXPECT_TRUE(dlg->isHidden());
    EXPECT_EQ(callbacks.closes, 2);

    wnd->Show();
    // Finds the close button by its caption among all push buttons of the dialog.
    for (QPushButton* button : dlg->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("閉じる")) {
            ASSERT_TRUE(testsupport::ClickOn(*button));
        }
    EXPECT_TRUE(dlg->isHidden());
    EXPECT_EQ(callbacks.closes, 3);
}

// Activation is posted, so each PostItemActivated needs Settle before the controls change.
TEST_F(ThinDataDlgTest, PickingATemplateFillsTheControls)
{
    callbacks.channels = {{"A", 10000}};
    Create();
    wnd->Show();
    Settle();
    QTreeWidgetItem* item = FindTreeItem(QStringLiteral("１日毎の最大値 (温度)"));
    ASSERT_TRUE(item);
    dlg->Tree()->setCurrentItem(item);
    dlg->Tree()->PostItemActivated();
    Settle();
    EXPECT_EQ(dlg->Interval()->SelectedInterval(), 86400000);
    EXPECT_EQ(Ticked(), (std::set<int>{525, 508, 514, 511, 512, 518, 521}));
    EXPECT_TRUE(dlg->Controls().Button(506)->isEnabled());

    // A folder gives the all-zero condition.
    dlg->Tree()->setCurrentItem(item->parent());
    dlg->Tree()->PostItemActivated();
    Settle();
    // The folder's interval 0 is below every offered value, so the smallest, 10000, is taken.
    EXPECT_EQ(dlg->Interval()->SelectedInterval(), 10000);
    EXPECT_EQ(Ticked(), (std::set<int>{514, 508, 510, 513}));
    EXPECT_FALSE(dlg->Controls().Button(506)->isEnabled());

    // An interval the channel does not offer moves to the next larger offered one, or stays.
    Condition c;
    // 15000 is not offered, so the next larger, 20000, is chosen. Later 172800000 is above every
    // offered value, so the selection stays at 3600000.
    c.interval = 15000;
    dlg->LoadCondition(c);
    EXPECT_EQ(dlg->Interval()->SelectedInterval(), 20000);
    ChooseInterval(3600000);
    c.interval = 172800000;
    dlg->LoadCondition(c);
    EXPECT_EQ(dlg->Interval()->SelectedInterval(), 3600000);
}

}  // namespace

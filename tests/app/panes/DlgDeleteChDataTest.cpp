/*
 * Tests the dialog that deletes channel samples before or after a chosen time. It lists every
 * loaded channel with the selected ones ticked, and it fills the date and time pickers from first
 * data, last data, graph start or a typed time. Each deletion is a history step that the dialog's
 * own undo button can take back. The data times come from all loaded channels that hold samples,
 * shown in the labels' local time, and a further hour later when daylight is on.
 */
#include "CommandFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/CmdLambda.h"
#include "core/filelib/GCh.h"
#include "app/panes/DlgDeleteChData.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QDateTime>
#include <QPushButton>
#include <QTimeEdit>

namespace {

using D = DlgDeleteChData;
constexpr std::int64_t kStart = 1'704'067'200'000;  // 2024-01-01 00:00:00 UTC, 09:00:00 in Tokyo

class DlgDeleteChDataTest : public appcoretest::CommandFixture {
protected:
    // Channels of ten samples a minute apart, the first from kStart, each later one a minute later.
    void LoadMinutes(int n)
    {
        std::vector<std::shared_ptr<AppCh>> channels;
        // Channel i starts at kStart + i × 60000 ms, so with two channels the data times run from
        // 09:00 (channel 0's first sample) to 09:10 (channel 1's tenth sample).
        for (int i = 0; i < n; ++i)
            channels.push_back(MakeMinutes(QStringLiteral("c%1").arg(i), 13, kStart + i * 60000, 10));
        Load(channels);
    }
    // What the pickers show.
    static QString Shown(const D& dialog)
    {
        return dialog.GetDatePicker()->date().toString(Qt::ISODate) + u' '
               + dialog.GetTimePicker()->time().toString(QStringLiteral("HH:mm:ss"));
    }
    // The user types a time of day into the time picker.
    static void Type(D& dialog, const QTime& time) { dialog.GetTimePicker()->setTime(time); }
    std::uint32_t Count(int channel) const { return model->channels[std::size_t(channel)]->GetCount(); }
};

TEST_F(DlgDeleteChDataTest, OpensOnTheSelectionWithAllChannelsListed)
{
    LoadMinutes(3);
    model->channels[1]->GetCh()->SetSerial(0x5A2C0001);
    // Rows 0 and 2 start ticked and row 1 unticked. The list holds every loaded channel, not just
    // the selected ones.
    D dialog({0, 2});
    const LCDeleteChData& list = dialog.GetList();
    ASSERT_EQ(list.GetItemCount(), 3);
    // Column 0 numbers rows from one, column 1 shows the serial in upper-case hex, and column 2
    // shows the name after an L.
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("No.2"));
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("5A2C0001"));
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("L c1"));
    for (int row = 0; row < 3; ++row) {
        const bool checked = row != 1;
        EXPECT_EQ(list.GetCheck(row), checked) << row;
        // Checked rows in the list's own colour, the others grey.
        EXPECT_EQ(list.model()->index(row, 2).data(Qt::ForegroundRole).isValid(), !checked) << row;
    }
    EXPECT_TRUE(dialog.GetMethodGroup()->button(D::kBeforeId)->isChecked());
    EXPECT_TRUE(dialog.GetSourceGroup()->button(D::kFirstDataId)->isChecked());
    // Undo starts disabled: the history holds no deletion made by this dialog yet.
    EXPECT_FALSE(dialog.GetUndoButton()->isEnabled());
    // The first data time as the labels show it: Tokyo time.
    EXPECT_EQ(Shown(dialog), QStringLiteral("2024-01-01 09:00:00"));
    dialog.resize(700, 360);
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("delete-data-dialog.png"));

    // Unchecking every row disables 削除.
    dialog.GetList().SetCheck(0, false);
    EXPECT_TRUE(dialog.GetDeleteButton()->isEnabled());
    dialog.GetList().SetCheck(2, false);
    EXPECT_FALSE(dialog.GetDeleteButton()->isEnabled());
}

TEST_F(DlgDeleteChDataTest, AnEditOfThePickersSelectsTheTypedTime)
{
    LoadMinutes(2);
    D dialog({0});
    dialog.show();
    // A source button sets the pickers without taking itself for an edit.
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetSourceGroup()->button(D::kLastDataId)));
    // The last data time is channel 1's tenth sample, kStart + 60000 + 9 × 60000 ms, which is
    // 09:10:00 local.
    EXPECT_EQ(Shown(dialog), QStringLiteral("2024-01-01 09:10:00"));
    EXPECT_TRUE(dialog.GetSourceGroup()->button(D::kLastDataId)->isChecked());
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetSourceGroup()->button(D::kGraphStartId)));
    EXPECT_TRUE(dialog.GetSourceGroup()->button(D::kGraphStartId)->isChecked());
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetSourceGroup()->button(D::kLastDataId)));
    ASSERT_TRUE(testsupport::FocusOn(*dialog.GetTimePicker()));
    // A real key press in the time picker counts as an edit, so the source moves to the specified
    // time.
    testsupport::PressKey(Qt::Key_Up);
    EXPECT_TRUE(dialog.GetSourceGroup()->button(D::kSpecifiedId)->isChecked());
    EXPECT_FALSE(dialog.GetSourceGroup()->button(D::kLastDataId)->isChecked());
}

TEST_F(DlgDeleteChDataTest, DeletionsAreStepsItsUndoTakesBackOnly)
{
    LoadMinutes(2);
    // A step made before the dialog opened.
    model->ExecuteCmd(true, std::make_shared<CmdLambda>(QStringLiteral("earlier"), [] {}, [] {}));
    D dialog({0});
    dialog.show();
    // Channel 0 holds samples from 09:00 to 09:09. Deleting before 09:05 drops five of them and
    // keeps 09:05 itself. Channel 1 is not ticked and keeps all ten.
    Type(dialog, QTime(9, 5));
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetDeleteButton()));
    EXPECT_EQ(Count(0), 5u);
    EXPECT_EQ(Count(1), 10u);
    EXPECT_TRUE(dialog.GetUndoButton()->isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetMethodGroup()->button(D::kAfterId)));
    // Deleting after 09:07 leaves 09:05, 09:06 and 09:07, three samples. The history position is
    // then the earlier step plus two deletions.
    Type(dialog, QTime(9, 7));
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetDeleteButton()));
    EXPECT_EQ(Count(0), 3u);
    EXPECT_EQ(model->history.GetPosition(), 3u);

    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetUndoButton()));
    EXPECT_EQ(Count(0), 5u);
    EXPECT_TRUE(dialog.GetUndoButton()->isEnabled());
    // The second undo takes back the dialog's last step, so the button disables while the earlier
    // step stays in the history at position 1.
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetUndoButton()));
    EXPECT_EQ(Count(0), 10u);
    EXPECT_FALSE(dialog.GetUndoButton()->isEnabled());
    EXPECT_EQ(model->history.GetPosition(), 1u);
}

TEST_F(DlgDeleteChDataTest, AFullHistoryKeepsTheDialogsStepUndoable)
{
    LoadMinutes(1);
    // With the history already at capacity before the dialog opens, the deletion must still count
    // as the dialog's own step and be undoable.
    for (std::size_t i = 0; i < CmdHistory::kCapacity; ++i)
        model->ExecuteCmd(true, std::make_shared<CmdLambda>(QStringLiteral("earlier"), [] {}, [] {}));
    D dialog({0});
    dialog.show();
    Type(dialog, QTime(9, 5));
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetDeleteButton()));
    EXPECT_EQ(Count(0), 5u);
    ASSERT_TRUE(dialog.GetUndoButton()->isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetUndoButton()));
    EXPECT_EQ(Count(0), 10u);
    EXPECT_FALSE(dialog.GetUndoButton()->isEnabled());
}

TEST_F(DlgDeleteChDataTest, WithDaylightThePickersShowTheLabelsTime)
{
    LoadMinutes(1);
    model->dateInfo.daylight = true;
    model->dateInfo.daylightBiasSec = 3600;
    D dialog({0});
    dialog.show();
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetSourceGroup()->button(D::kLastDataId)));
    // The last sample, 09:09 local, plus the 3600 second daylight bias. Deleting from these
    // pickers must map back to the same data time.
    EXPECT_EQ(Shown(dialog), QStringLiteral("2024-01-01 10:09:00"));
    // Nothing lies after the last data time.
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetMethodGroup()->button(D::kAfterId)));
    // Only samples strictly after the picker time go, so nothing is deleted at the last data time;
    // before the first data time likewise keeps all ten.
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetDeleteButton()));
    EXPECT_EQ(Count(0), 10u);
    // And before the first one nothing either.
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetMethodGroup()->button(D::kBeforeId)));
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetSourceGroup()->button(D::kFirstDataId)));
    ASSERT_TRUE(testsupport::ClickOn(*dialog.GetDeleteButton()));
    EXPECT_EQ(Count(0), 10u);
}

TEST_F(DlgDeleteChDataTest, EmptyChannelsGiveNoDataTimes)
{
    // An empty channel first, then a channel of data: the data times are the second's.
    Load({MakeChannel(QStringLiteral("e"), 0, {}), MakeMinutes(QStringLiteral("c"), 13, kStart + 60000, 10)});
    D dialog({1});
    EXPECT_TRUE(dialog.hasDataTimes);
    EXPECT_DOUBLE_EQ(dialog.firstDataTime, model->channels[1]->GetTimeMin());
    EXPECT_DOUBLE_EQ(dialog.lastDataTime, model->channels[1]->GetTimeMax());

}

TEST_F(DlgDeleteChDataTest, WithEveryChannelEmptyTheGraphStartStandsIn)
{
    // With no samples anywhere the data-time sources are disabled, and the pickers fall back to
    // the start of the graph's x range.
    Load({MakeChannel(QStringLiteral("e"), 0, {})});
    D dialog({0});
    EXPECT_FALSE(dialog.hasDataTimes);
    EXPECT_FALSE(dialog.GetSourceGroup()->button(D::kFirstDataId)->isEnabled());
    EXPECT_FALSE(dialog.GetSourceGroup()->button(D::kLastDataId)->isEnabled());
    EXPECT_TRUE(dialog.GetSourceGroup()->button(D::kGraphStartId)->isChecked());
    double start = 0;
    double end = 0;
    GetGraphXRange(start, end);
    EXPECT_EQ(dialog.GetPickerTime(), static_cast<std::int64_t>(start));
}

}  // namespace

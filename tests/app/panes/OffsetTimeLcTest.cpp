#include "ListFixture.h"

#include "app/core/AppModel.h"
#include "app/panes/OffsetTimeLc.h"
#include "core/filelib/GCh.h"
#include "platform/draw/CDC.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using appcoretest::Block;
using panestest::kStart;
using Offsets = std::vector<std::pair<int, std::int64_t>>;

constexpr std::int64_t kTokyoMs = 9 * 3600 * 1000;

class ColouredLc : public OffsetTimeLc {
public:
    using OffsetTimeLc::OnGetCellTextColor;
};

class OffsetTimeLcTest : public panestest::ListFixture {
protected:
    // A channel whose first sample lies at `localMs` (Tokyo time) with the interval.
    static std::shared_ptr<AppCh> At(const char* name, std::int64_t localMs, std::int64_t interval)
    {
        return MakeChannel(QString::fromLatin1(name), 13, {Block{localMs - kTokyoMs, interval, {1, 2}}});
    }
    void Check(std::initializer_list<int> rows)
    {
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetCheck(row, std::find(rows.begin(), rows.end(), row) != rows.end());
    }

    ColouredLc list;
};

TEST_F(OffsetTimeLcTest, RowsAndOffsets)
{
    const std::int64_t minute = kStart + kTokyoMs;  // 2024-01-01 09:00:00 shown
    Load({At("half", minute + 30000, 7'200'000), At("short", minute + 29999, 7'200'000), At("free", minute + 30000, 1000),
          At("old", -7'600'000, 60000)});
    model->channels[2]->GetCh()->SetInterval(-1);
    list.Fill();
    Show(list);

    QStringList titles;
    for (int column = 0; column < 3; ++column) {
        QString title;
        list.GetColumnText(column, title);
        titles << title;
    }
    EXPECT_EQ(titles, QStringList({"No.", "チャンネル名", "最初のデータの時刻"}));
    EXPECT_EQ(list.GetColumnWidth(2), 180);
    EXPECT_EQ(Column(list, 0), QStringList({"No.1", "No.2", "No.3", "No.4"}));
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("2024-01-01 09:00:30"));
    EXPECT_EQ(list.GetIntervals(), (std::vector<std::int64_t>{7'200'000, 7'200'000, -1, 60000}));
    EXPECT_EQ(list.GetFirstTimes()[0], minute + 30000);

    // Nothing checked: nothing moves.
    list.AddOffset(5000);
    list.AlignToInterval();
    EXPECT_TRUE(list.GetOffsets().empty());
    EXPECT_EQ(list.OnGetCellTextColor(0, 2), FromQColor(list.palette().color(QPalette::Disabled, QPalette::Text)));

    // A two-hour interval aligns to the minute: 30,000 ms past it forward (the tie), 29,999 back;
    // an unknown interval stays; before 1970 the nearest minute too.
    Check({0, 1, 2, 3});
    list.AlignToInterval();
    EXPECT_EQ(list.GetOffsets(), (Offsets{{0, 30000}, {1, -29999}, {3, -20000}}));
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("2024-01-01 09:01:00"));
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("2024-01-01 09:00:00"));
    EXPECT_EQ(list.OnGetCellTextColor(0, 2), RGB(255, 0, 0));
    EXPECT_EQ(list.OnGetCellTextColor(0, 1), CLR_DEFAULT);
    EXPECT_EQ(list.OnGetCellTextColor(2, 2), CLR_DEFAULT);

    // An offset moved back to 0 is absent.
    Check({0});
    list.AddOffset(-30000);
    EXPECT_EQ(list.GetOffsets(), (Offsets{{1, -29999}, {3, -20000}}));
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("2024-01-01 09:00:30"));

    Key(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(GetSelectedItems(list), (std::vector<int>{0, 1, 2, 3}));
}

// A channel whose samples were all deleted has no first time: its row shows none and it takes no
// offset, the rows after it keep theirs.
TEST_F(OffsetTimeLcTest, AChannelWithoutSamplesHasNoTime)
{
    const std::int64_t minute = kStart + kTokyoMs;
    Load({At("emptied", minute, 60000), At("kept", minute + 10000, 60000)});
    model->channels[0]->GetCh()->CutAfter(0);
    model->channels[0]->Update();
    ASSERT_EQ(model->channels[0]->GetCount(), 0u);
    list.Fill();
    EXPECT_EQ(Column(list, 1), QStringList({"L emptied", "L kept"}));
    EXPECT_EQ(Column(list, 2), QStringList({"", "2024-01-01 09:00:10"}));
    EXPECT_EQ(list.GetFirstTimes()[0], std::nullopt);

    Check({0, 1});
    list.AddOffset(5000);
    list.AlignToInterval();
    EXPECT_EQ(list.GetOffsets(), (Offsets{{1, -10000}}));
    EXPECT_EQ(list.GetItemText(0, 2), QString());
    EXPECT_EQ(list.OnGetCellTextColor(0, 2), CLR_DEFAULT);
}

}  // namespace

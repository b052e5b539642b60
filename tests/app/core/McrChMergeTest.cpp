/*
 * Tests for merging recordings of one channel into one. The fixture loads three ten-minute
 * recordings listed late, early, middle, an hour apart. McrChMerge is checked for the resulting
 * channel list, the merged samples and times, the data-table flag, and the refresh steps under
 * each option. ChMerger is checked directly for how it orders recordings that share a start.
 * Failed merges must show one error box carrying the codes, and record nothing.
 */
#include "CommandFixture.h"

#include "app/core/AppModel.h"
#include "app/core/McrChMerge.h"
#include "core/filelib/GCh.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using appcoretest::CommandFixture;

constexpr std::int64_t kStart = 1700000000000;  // ms UTC
constexpr std::int64_t kHour = 3600000;
constexpr double kShown = (kStart + 9 * kHour) / 1000.0;  // the same on the display time line, s

class McrChMergeTest : public CommandFixture {
protected:
    // Three recordings of one channel, ten minutes each, listed late, early, middle.
    McrChMergeTest()
    {
        Load({MakeMinutes("late", 13, kStart + 2 * kHour, 10), MakeMinutes("early", 13, kStart, 10),
              MakeMinutes("middle", 13, kStart + kHour, 10)});
    }

    // Collects the texts of every message the fixture's box has shown, in order.
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& shown : box.shown)
            texts << shown.text;
        return texts;
    }
};

TEST_F(McrChMergeTest, MergingJoinsInTimeOrderKeepingOrDeletingTheSources)
{
    struct Row {
        const char* name;
        int deleteSources;
        int showInDataTable;
        int sourceInDataTable;  // position of a source shown in the data table, -1 none
        QStringList channels;   // after the merge
        QStringList steps;
    };
    const QStringList sources{"L late", "L early", "L middle"};
    // Keeping the sources appends the merged channel, named after the earliest recording, after
    // them. "data table" appears in the steps when the merged channel is shown there or when a
    // deleted source was shown there.
    const Row rows[] = {
        {"keep, shown in the data table", 0, 1, -1, sources + QStringList{"L early"},
         {"graph", "channels", "property", "thinning", "data table", "cursors", "data table channels"}},
        {"keep, option off", 0, 0, -1, sources + QStringList{"L early"}, {"graph", "channels", "property", "thinning", "cursors", "data table channels"}},
        {"delete", 1, 1, -1, {"L early"}, {"graph", "channels", "property", "thinning", "data table", "cursors", "data table channels"}},
        {"delete a source of the data table, option off", 1, 0, 2, {"L early"},
         {"graph", "channels", "property", "thinning", "data table", "cursors", "data table channels"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The flags are cleared first so that only the row's chosen source is shown in the data
        // table.
        for (const auto& channel : model->channels)
            channel->visibleDataTable = 0;
        if (row.sourceInDataTable >= 0)
            model->channels[static_cast<std::size_t>(row.sourceInDataTable)]->visibleDataTable = 1;
        // Positions are given out of order, yet the join must follow time order.
        Run(std::make_shared<McrChMerge>(std::vector{2, 0, 1}, row.deleteSources, row.showInDataTable), {row.steps},
            [&] {
                EXPECT_EQ(ChannelNames(), row.channels);
                const auto& merged = model->channels.back();
                // Three recordings of 10 give 30 samples. The last one starts 2 h after the first,
                // and its tenth sample comes 9 minutes (540 s) later.
                EXPECT_EQ(merged->GetCount(), 30u);
                EXPECT_EQ(merged->GetTimeMin(), kShown);
                EXPECT_EQ(merged->GetTimeMax(), kShown + 2 * 3600 + 540);
                EXPECT_EQ(merged->visibleDataTable, row.showInDataTable);
            });
        model->Undo();
        EXPECT_EQ(ChannelNames(), sources);
    }
}

TEST_F(McrChMergeTest, RecordingsOfOneStartAreOrderedByCountThenByPlace)
{
    // The fixture's channels are dropped so that the three recordings share one start.
    model->Reset();
    graph->Clear();
    Load({MakeMinutes("short", 13, kStart, 5), MakeMinutes("long", 13, kStart, 10),
          MakeMinutes("second", 13, kStart, 10)});
    ChMerger merger;
    // Between 5 and 10 samples, the longer recording comes first.
    ASSERT_EQ(merger.Merge({model->channels[0], model->channels[1]}).code, 0);
    EXPECT_EQ(merger.result.at(0)->name, "L long");
    // With equal counts, the one earlier in the channel list comes first, whatever order the call
    // lists them in.
    ASSERT_EQ(merger.Merge({model->channels[2], model->channels[1]}).code, 0);
    EXPECT_EQ(merger.result.at(0)->name, "L long");
}

TEST_F(McrChMergeTest, AFailedMergeShowsItsCodesAndLeavesNoStep)
{
    // These go after the fixture's three, at positions 3 to 6. Position 3 holds no samples and
    // position 5 starts at time 0.
    Load({MakeChannel("empty", 13, {}), MakeMinutes("humidity", 208, kStart + 3 * kHour, 10),
          MakeMinutes("epoch", 13, 0, 5), MakeMinutes("after", 13, 600000, 5)});
    struct Row {
        const char* name;
        std::vector<int> positions;
        QString message;
    };
    const Row rows[] = {
        {"one recording with samples", {0, 3}, "失敗しました。(117 - 0)"},
        {"recordings of other types", {0, 4}, "失敗しました。(112 - 7050)"},
        {"a recording at the start of 1970, which the join refuses", {5, 6}, "失敗しました。(199 - 7073)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        box.shown.clear();
        // An empty step list with false means a failed merge fires no refresh and records nothing.
        Run(std::make_shared<McrChMerge>(row.positions, 1, 1), {{}, false});
        EXPECT_EQ(Messages(), QStringList{row.message});
        ASSERT_EQ(box.shown.size(), 1u);
        // Each failure shows exactly one box, of the error kind, with the application's caption.
        EXPECT_EQ(box.shown[0].kind, IMessageBox::Error);
        EXPECT_EQ(box.shown[0].caption, "Varnel Graph");
    }
}

}  // namespace

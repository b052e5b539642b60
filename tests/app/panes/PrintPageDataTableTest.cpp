#include "app/panes/PrintPageDataTable.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TEST(DataTablePrintSetting, PresetsAndDefaults)
{
    const DataTablePrintSetting initial;
    EXPECT_EQ(initial.preset, DataTablePrintSetting::kSmall);
    EXPECT_EQ(initial.chColumns, 8);
    EXPECT_EQ(initial.printChInfo, 1);
    EXPECT_EQ(initial.colorPrint, 0);
    EXPECT_EQ(initial.emulatePrint, 0);

    struct Case {
        int stored;
        int preset;
        std::array<int, 4> sizes;
        int timeColumn;
        int row;
    };
    const Case cases[] = {
        {0, 0, {105, 105, 105, 105}, 3000, 400},
        {1, 1, {160, 160, 160, 160}, 4500, 500},
        {2, 2, {200, 240, 200, 240}, 5500, 800},
        {7, 1, {160, 160, 160, 160}, 4500, 500},
        {-1, 1, {160, 160, 160, 160}, 4500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        DataTablePrintSetting s;
        s.SetPreset(c.stored);
        EXPECT_EQ(s.preset, c.preset);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(s.fonts[i].size, c.sizes[i]);
            EXPECT_EQ(s.fonts[i].face, QStringLiteral("Meiryo UI"));
        }
        EXPECT_EQ(s.timeColumnWidth, c.timeColumn);
        EXPECT_EQ(s.rowHeight, c.row);
    }
}

// A stored column count of 0 reached the division of the table's width.
TEST(PrintPageDataTable, ColumnCountKeptInRange)
{
    PrintPageDataTable page;
    for (const auto& [stored, kept] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {20, 20}, {21, 20}, {8, 8}}) {
        page.SetChColumnMax(stored);
        EXPECT_EQ(page.GetChColumnMax(), kept) << stored;
    }
    DataTablePrintSetting setting;
    setting.chColumns = 0;
    page.SetSetting(setting);
    EXPECT_EQ(page.GetChColumnMax(), 1);
}

}  // namespace

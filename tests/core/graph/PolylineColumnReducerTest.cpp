#include "core/graph/PolylineColumnReducer.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::PlotRun;
using vngGraph::PolylineColumnReducer;

std::vector<POINT> Reduce(std::initializer_list<POINT> points)
{
    PlotRun run;
    for (const POINT& p : points)
        run.push_back({p.x, p.y, 0.0, 0.0});
    std::vector<POINT> out{{99, 99}}; // Reduce clears what was there
    PolylineColumnReducer::Reduce(run, out);
    return out;
}

struct ReduceCase {
    const char* name;
    std::vector<POINT> in;
    std::vector<POINT> expected;
};

class ColumnReducer : public testing::TestWithParam<ReduceCase> {};

TEST_P(ColumnReducer, Reduces)
{
    const ReduceCase& c = GetParam();
    PlotRun run;
    for (const POINT& p : c.in)
        run.push_back({p.x, p.y, 1.0, 2.0});
    std::vector<POINT> out;
    PolylineColumnReducer::Reduce(run, out);
    EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnReducer,
    testing::Values(
        ReduceCase{"OnePointPerColumnPassesThrough",
                   {{0, -1}, {1, -5}, {2, -3}},
                   {{0, -1}, {1, -5}, {2, -3}}},
        // first, largest, smallest, last of one column
        ReduceCase{"OneColumnKeepsEntryExtentAndExit",
                   {{4, -10}, {4, -2}, {4, -30}, {4, -12}, {4, -20}},
                   {{4, -10}, {4, -2}, {4, -30}, {4, -20}}},
        // largest equals first and last: not repeated; smallest differs: kept; last = first: dropped
        ReduceCase{"DipInsideColumn",
                   {{0, -5}, {0, -9}, {0, -5}},
                   {{0, -5}, {0, -9}}},
        ReduceCase{"PeakInsideColumn",
                   {{0, -5}, {0, -1}, {0, -5}},
                   {{0, -5}, {0, -1}}},
        // All equal: one vertex for the column.
        ReduceCase{"FlatColumn", {{3, -7}, {3, -7}, {3, -7}}, {{3, -7}}},
        // Largest equals first but not last: largest is still written (it is only skipped when it
        // equals both).
        ReduceCase{"MonotoneColumnRepeatsEnds",
                   {{0, -1}, {0, -4}, {0, -8}},
                   {{0, -1}, {0, -1}, {0, -8}, {0, -8}}},
        ReduceCase{"ColumnsFlushInOrder",
                   {{0, -1}, {0, -3}, {1, -2}, {2, -4}, {2, -4}, {2, -6}},
                   {{0, -1}, {0, -1}, {0, -3}, {0, -3}, {1, -2}, {2, -4}, {2, -4}, {2, -6}, {2, -6}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnReducer, AtMostFourVerticesPerColumn)
{
    PlotRun run;
    for (int i = 0; i < 10000; ++i)
        run.push_back({i / 1000, (i * 7919) % 201 - 100, 0.0, 0.0});
    std::vector<POINT> out;
    PolylineColumnReducer::Reduce(run, out);
    EXPECT_LE(out.size(), 40u);
    EXPECT_EQ(out.front().x, 0);
    EXPECT_EQ(out.back().x, 9);
}

TEST(ColumnReducer, EmptyRunGivesNothing)
{
    EXPECT_TRUE(Reduce({}).empty());
}

} // namespace

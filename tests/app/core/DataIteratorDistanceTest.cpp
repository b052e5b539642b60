/*
 * Checks that DataIteratorDistance, given the begin and end iterators over a channel's blocks,
 * counts every sample plus one step for each gap between blocks. For example, blocks of 2 and 1
 * samples give 3 + 1 = 4, and blocks of 1, 1 and 2 give 4 + 2 = 6.
 */
#include "CommandFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppUtility.h"
#include "core/filelib/GCh.h"

#include <gtest/gtest.h>

namespace {

using appcoretest::Block;

class DataIteratorDistanceTest : public appcoretest::CommandFixture {};

TEST_F(DataIteratorDistanceTest, CountsEverySampleAndEachGap)
{
    constexpr std::int64_t start = 1'704'067'200'000;
    const struct {
        const char* name;
        std::vector<Block> blocks;
        std::size_t distance;
    } cases[] = {
        {"no blocks", {}, 0},
        {"one block", {Block{start, 60000, {1, 2, 3}}}, 3},
        {"two blocks and the gap", {Block{start, 60000, {1, 2}}, Block{start + 3600000, 60000, {3}}}, 4},
        {"three blocks", {Block{start, 1000, {1}}, Block{start + 5000, 1000, {2}}, Block{start + 9000, 1000, {3, 4}}}, 6},
    };
    for (const auto& c : cases) {
        const auto channel = MakeChannel(QStringLiteral("c"), 13, c.blocks);
        // The channel is built through the fixture's MakeChannel, so its blocks are laid out as a
        // load lays them out.
        const auto [begin, end] = channel->GetCh()->FindRange(0, -1);
        EXPECT_EQ(DataIteratorDistance(begin, end), c.distance) << c.name;
    }
}

}  // namespace

/*
 * Checks that an EmptyCh, a channel holding no data, answers every getter with its unset value,
 * that SaveImpl writes nothing and LoadImpl reads nothing, and that Clone gives a new EmptyCh.
 */
#include "core/filelib/EmptyCh.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <sstream>

using namespace Qt::StringLiterals;
using VnGraphFileLib::EmptyCh;

TEST(EmptyChTest, AnswersEveryUnsetValueAndHasAnEmptyStreamForm)
{
    EmptyCh channel;
    EXPECT_EQ(channel.GetClassName(), u"EmptyCh"_s);
    EXPECT_TRUE(channel.GetRawData().empty());
    EXPECT_EQ(channel.GetSerial(), 0u);
    EXPECT_TRUE(channel.GetModelName().isEmpty());
    EXPECT_TRUE(channel.GetBaseName().isEmpty());
    EXPECT_TRUE(channel.GetLoggerName().isEmpty());
    EXPECT_TRUE(channel.GetChName().isEmpty());
    // The unset values differ by field: -1 for interval, decimals and times, the int64 maximum for
    // the three time offsets, and ±DBL_MAX for the limits.
    EXPECT_EQ(channel.GetInterval(), -1);
    EXPECT_EQ(channel.GetCount(), 0u);
    EXPECT_EQ(channel.GetType(), 0u);
    EXPECT_EQ(channel.GetDecimals(), -1);
    EXPECT_EQ(channel.GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(channel.GetLowerLimit(), -DBL_MAX);
    EXPECT_EQ(channel.GetFirstTime(), -1);
    EXPECT_EQ(channel.GetLastTime(), -1);
    EXPECT_EQ(channel.GetTimeDiff(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(channel.GetStdBias(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(channel.GetDstBias(), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(channel.GetScaleUnit().isEmpty());
    EXPECT_TRUE(channel.GetScaleExpr().isEmpty());
    EXPECT_EQ(channel.GetChNumber(), 0);

    std::ostringstream os;
    channel.SaveImpl(os);
    EXPECT_TRUE(os.str().empty());
    std::istringstream is("xy");
    channel.LoadImpl(is);
    // A read position of 0 shows that LoadImpl consumed none of "xy".
    EXPECT_EQ(is.tellg(), 0);

    const auto clone = channel.Clone();
    ASSERT_NE(dynamic_cast<EmptyCh*>(clone.get()), nullptr);
    // The clone must be a separate object, not the channel itself.
    EXPECT_NE(clone.get(), &channel);
}

/*
 * A placeholder test that always passes, showing the test binary runs.
 */
#include <gtest/gtest.h>
TEST(Scratch, Runs) { EXPECT_TRUE(true); }

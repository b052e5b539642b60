/*
 * Checks that ThrowNotImplemented does not return but throws a std::logic_error whose message
 * equals the expected text character for character.
 */
#include "core/filelib/ThrowNotImplemented.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(ThrowNotImplementedTest, ThrowsLogicErrorWithItsText)
{
    try {
        VnGraphFileLib::ThrowNotImplemented();
        FAIL() << "returned";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "not impremented");
    }
}

/*
 * Checks that SeriousError is caught as std::runtime_error with the message "serious
 * error:file(line)" and keeps file and line. It also checks that MakeMessage cuts a long result to
 * 1023 characters.
 */
#include "core/base/SeriousError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SeriousError, MessageFileAndLine)
{
    try {
        throw SeriousError("Cmd", 84);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "serious error:Cmd(84)");
        // A dynamic_cast to a reference throws if the caught object is not a SeriousError, so this
        // also checks the thrown type.
        const auto& serious = dynamic_cast<const SeriousError&>(e);
        EXPECT_EQ(serious.file, "Cmd");
        EXPECT_EQ(serious.line, 84);
    }
    EXPECT_EQ(SeriousError::MakeMessage("vngApp/ProfileValue", 34), "serious error:vngApp/ProfileValue(34)");
    EXPECT_EQ(SeriousError::MakeMessage(std::string(2000, 'x').c_str(), 1).size(), 1023u);
}

}  // namespace

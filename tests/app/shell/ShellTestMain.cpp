#include "app/shell/CVarnelGraphApp.h"

#include <gtest/gtest.h>

// The shell's tests run under the program's own application object, as the program does; each
// start-up test runs its start-up and exit on it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CVarnelGraphApp app(argc, argv);
    return RUN_ALL_TESTS();
}

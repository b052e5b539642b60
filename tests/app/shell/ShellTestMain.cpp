#include "app/shell/CVarnelGraphApp.h"
#include "support/PrivateHome.h"

#include <gtest/gtest.h>

// The shell's tests run under the program's own application object, as the program does; each
// start-up test runs its start-up and exit on it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const PrivateHome home(argv[0]);
    if (!home.IsReady())
        return 1;
    CVarnelGraphApp app(argc, argv);
    return RUN_ALL_TESTS();
}

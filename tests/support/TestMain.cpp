#include "support/PrivateHome.h"

#include <gtest/gtest.h>

#ifdef VG_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never need a display; listing the tests runs without CTest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const PrivateHome home(argv[0]);
    if (!home.IsReady())
        return 1;
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

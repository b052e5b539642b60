#include "support/PrivateHome.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <cstdio>

#if defined(VG_TEST_SHELL)
#include "app/shell/CVarnelGraphApp.h"
// The shell's tests run under the program's own application object, as the program does; each
// start-up test runs its start-up and exit on it.
using TestApplication = CVarnelGraphApp;
#elif defined(VG_TEST_GUI)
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
    // The LAN search of every test asks loopback only. The value sits in the organisation's
    // settings, below the program's, so that tests that clear the program's settings keep it.
    QSettings(QStringLiteral("VARNEL CORPORATION"))
        .setValue(QStringLiteral("AdvancedOpen/LogHubSearchTargets"), QStringLiteral("127.0.0.1"));
    const int status = RUN_ALL_TESTS();
    // A filter that selects no test, as one left naming a renamed test does, proves nothing.
    if (status == 0 && !GTEST_FLAG_GET(list_tests) && ::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "No test matched the filter\n");
        return 1;
    }
    return status;
}

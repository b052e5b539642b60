#include "AppCoreFixture.h"

#include "app/core/IFunctor.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QThread>

namespace appcoretest {
namespace {

class IFunctorTest : public AppCoreFixture {};

// The boxes run on the user-interface thread whether the functor comes from a worker (which waits
// while that thread pumps events) or from that thread itself (a direct call, no deadlock).
TEST_F(IFunctorTest, BoxesRunOnTheUserInterfaceThreadFromAnyThread)
{
    QThread* uiThread = QThread::currentThread();
    std::vector<QThread*> threads;
    box.onShow = [&] { threads.push_back(QThread::currentThread()); };

    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        box.answer = answer;
        ShowConfirmFunctor direct(nullptr, QStringLiteral("c"), QStringLiteral("t"));
        RunFunctor(direct);
        EXPECT_EQ(direct.answer, answer ? 1 : 0);

        ShowConfirmFunctor fromWorker(nullptr, QStringLiteral("c"), QStringLiteral("t"));
        ASSERT_TRUE(RunOnWorker([&] { RunFunctor(fromWorker); }));
        EXPECT_EQ(fromWorker.answer, answer ? 1 : 0);
    }
    ShowFaildFunctor failed(nullptr, QStringLiteral("失敗"), QStringLiteral("理由"));
    ASSERT_TRUE(RunOnWorker([&] { RunFunctor(failed); }));

    ASSERT_EQ(box.shown.size(), 5u);
    EXPECT_EQ(box.shown[4].kind, static_cast<int>(IMessageBox::Error));
    EXPECT_EQ(box.shown[4].text, QStringLiteral("理由"));
    EXPECT_EQ(threads, std::vector<QThread*>(5, uiThread));
}

}  // namespace
}  // namespace appcoretest

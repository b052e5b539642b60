#include "support/SocketPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Sockets in folders of the lengths below, which a test in a deeper temporary folder cannot make.
class SocketPathTest : public ::testing::Test {
protected:
    static constexpr int kFirst = 80, kLast = 104;  // lengths of a folder's path

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (QFile::encodeName(base).size() >= kFirst)
            GTEST_SKIP() << SocketPathTooLong(base);
    }

    QTemporaryDir dir;
    const QString base = dir.path() + QLatin1Char('/');
};

// Around the deepest folders where a socket still fits, a test skips exactly where Qt's server
// cannot listen: with a short socket name (whose server's temporary name is the longer one) and
// with the program's.
TEST_F(SocketPathTest, FitsExactlyWhereTheServerListens)
{
    for (int length = kFirst; length <= kLast; ++length) {
        const QString folder = base + QString(length - QFile::encodeName(base).size(), QLatin1Char('d'));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : {QStringLiteral("files"), QStringLiteral("VarnelGraph.files")}) {
            const QString path = folder + QLatin1Char('/') + name;
            EXPECT_EQ(FitsLocalServerAddress(path), bool(CanListenAt(path))) << length << " " << name.toStdString();
        }
    }
}

// A name that fits but where no server can listen is no reason to skip: the test fails.
TEST_F(SocketPathTest, OtherReasonsNotToListenAreFailures)
{
    for (const QString& path : {base + QStringLiteral("missing/files"), QString()}) {
        EXPECT_TRUE(FitsLocalServerAddress(path)) << path.toStdString();
        EXPECT_FALSE(CanListenAt(path)) << path.toStdString();
    }
}

}  // namespace

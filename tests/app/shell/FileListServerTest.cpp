/*
 * Tests the local-socket server that receives file lists from other instances and hands them to a
 * FileListQueue, whose load callback here records each list. Senders run on a worker thread while
 * this thread's event loop answers them and performs the loads. Lists load in arrival order, and a
 * list that arrives during a load waits until that load ends. Relative names are made absolute
 * before sending. Malformed messages are refused while the server keeps serving. A socket name
 * held by a live server cannot be taken, but a stale one can.
 */
#include "app/core/FileListQueue.h"
#include "app/shell/FileListServer.h"
#include "support/ScopedCurrentFolder.h"
#include "support/SocketPath.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QLocalServer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace {

using Paths = std::vector<QString>;

// Runs `send` on a thread of its own (the sender waits for the answer that this thread's event
// loop gives) and delivers events until it returned; its answer.
bool SendFromAnotherThread(const std::function<bool()>& send)
{
    bool answer = false;
    // If the worker does not finish, the test fails and answer stays false.
    EXPECT_TRUE(RunOnWorker([&] { answer = send(); }));
    return answer;
}

// A server on a socket in a temporary folder whose loads are recorded; `duringLoad` runs inside
// the first load.
class FileListServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Unix socket paths have a small fixed limit, so a temporary folder with a long path skips
        // the test instead of failing it.
        if (!FitsLocalServerAddress(name))
            GTEST_SKIP() << SocketPathTooLong(name);
        ASSERT_TRUE(server.Listen(name));
    }

    QTemporaryDir dir;
    // dir is declared before name because name is built from its path; members initialize in
    // declaration order.
    QString name = dir.filePath(QStringLiteral("files"));
    std::vector<Paths> loads;
    std::function<void()> duringLoad;
    // Each load appends its list; duringLoad runs only while the first load is active, because
    // during a later load the size is already 2 or more.
    FileListQueue queue{[this](const Paths& paths) {
                            loads.push_back(paths);
                            if (loads.size() == 1 && duringLoad)
                                duringLoad();
                        },
                        [] { return false; }};
    // Declared after queue, which it is built from.
    FileListServer server{queue};
};

TEST_F(FileListServerTest, TwoListsInARowAreTwoLoadsInOrder)
{
    // A space, a double quote and a comma inside names check that the wire format quotes and
    // separates paths without mixing them up.
    const Paths first = {QStringLiteral("/data/a b.kmx"), QStringLiteral("/data/q\"u,o.kmx")};
    const Paths second = {QStringLiteral("/data/c.kmx")};
    EXPECT_TRUE(SendFromAnotherThread([&] { return SendFileList(first, name) && SendFileList(second, name); }));
    // Loads run on this thread's event loop, so the wait delivers events until both lists have
    // arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads.size() == 2; }, kDeadlineMs));
    EXPECT_EQ(loads, (std::vector<Paths>{first, second}));
}

TEST_F(FileListServerTest, AListArrivingDuringALoadOpensAfterIt)
{
    bool inFirstLoad = false;
    duringLoad = [&] {
        inFirstLoad = true;
        // The load delivers events while it runs; the second list arrives then.
        EXPECT_TRUE(SendFromAnotherThread([&] { return SendFileList({QStringLiteral("/data/later.kmx")}, name); }));
        // Still one load while inside the first, so the second list was queued and not loaded in a
        // nested call.
        EXPECT_EQ(loads.size(), 1u);
        inFirstLoad = false;
    };
    EXPECT_TRUE(SendFromAnotherThread([&] { return SendFileList({QStringLiteral("/data/first.kmx")}, name); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads.size() == 2; }, kDeadlineMs));
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], Paths{QStringLiteral("/data/later.kmx")});
    EXPECT_FALSE(inFirstLoad);
}

// The sender's relative names arrive absolute against the sender's working folder.
TEST_F(FileListServerTest, RelativeNamesAreSentAbsolute)
{
    QTemporaryDir senderFolder;
    const ScopedCurrentFolder current(senderFolder.path());
    ASSERT_TRUE(current.Entered());
    EXPECT_TRUE(SendFromAnotherThread([&] {
        // A non-ASCII relative name, a path with . and .. parts to fold, and an absolute path that
        // stays as it is.
        return SendFileList({QStringLiteral("倉庫 A.kmx"), QStringLiteral("./b/../c.kmx"), QStringLiteral("/data/d.kmx")}, name);
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.empty(); }, kDeadlineMs));
    // "./b/../c.kmx" folds to c.kmx in the sender's folder.
    const Paths absolute = {senderFolder.filePath(QStringLiteral("倉庫 A.kmx")),
                            senderFolder.filePath(QStringLiteral("c.kmx")), QStringLiteral("/data/d.kmx")};
    EXPECT_EQ(loads, std::vector<Paths>{absolute});
}

// Messages the server refuses, each answered 0 and loading nothing; the server goes on serving.
TEST_F(FileListServerTest, RefusesWhatIsNoFileList)
{
    const auto utf16 = [](const QString& text) {
        // Raw UTF-16 code units in host byte order, two bytes per character.
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    const struct {
        const char* name;
        quint32 identifier;
        QByteArray text;
    } cases[] = {
        {"another identifier", 32869, utf16(QStringLiteral("\"/data/a.kmx\""))},
        {"too long", FileListServer::kFileListId,
         QByteArray(FileListServer::kMaxTextBytes + 2, 'a')},
        {"an odd length", FileListServer::kFileListId, QByteArray("\"a\"x", 3)},
        {"not a quoted list", FileListServer::kFileListId, utf16(QStringLiteral("\"/data/a.kmx\" junk"))},
        {"empty", FileListServer::kFileListId, QByteArray()},
        {"a relative path", FileListServer::kFileListId, utf16(QStringLiteral("\"/data/a.kmx\",\"b.kmx\""))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(SendFromAnotherThread([&] { return SendFileListMessage(c.identifier, c.text, name, kDeadlineMs); }));
    }
    // Up to the first NUL character, as a list of one.
    EXPECT_TRUE(SendFromAnotherThread([&] {
        // Two zero bytes make one NUL unit; the text after it is ignored.
        return SendFileListMessage(FileListServer::kFileListId, utf16(QStringLiteral("\"/data/z.kmx\"")) + QByteArray(2, '\0')
                                                                    + utf16(QStringLiteral("junk")),
                                   name, kDeadlineMs);
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.empty(); }, kDeadlineMs));
    // Only this list was loaded, so none of the refused messages above loaded anything.
    EXPECT_EQ(loads, std::vector<Paths>{{QStringLiteral("/data/z.kmx")}});
}

TEST_F(FileListServerTest, OneServerPerName)
{
    FileListQueue otherQueue([](const Paths&) {}, [] { return false; });
    FileListServer other(otherQueue);
    // A second server on a name that is in use fails, and an empty name is refused.
    EXPECT_FALSE(other.Listen(name));
    EXPECT_FALSE(other.Listen(QString()));

    // A name left behind by a program that ended is taken over.
    const QString stale = dir.filePath(QStringLiteral("stale"));
    // Binding a socket and closing it without listening leaves its file behind, as a program that
    // ended without cleaning up would.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(stale);
    ASSERT_LT(std::size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(stale));
    // The leftover file does not stop a new server from listening on that name.
    EXPECT_TRUE(other.Listen(stale));
}

TEST(FileListServerName, IsInTheUsersRuntimeFolder)
{
    QTemporaryDir runtime;
    // The old value is saved here and put back after the check.
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // The server name is the runtime folder joined with a fixed file name.
    EXPECT_EQ(FileListServer::ServerName(), runtime.filePath(QStringLiteral("VarnelGraph.files")));
    qputenv("XDG_RUNTIME_DIR", old);
}

}  // namespace

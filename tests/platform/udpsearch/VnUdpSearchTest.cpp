#include "platform/udpsearch/VnUdpSearch.h"
#include "support/TestLogHubServer.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <QUdpSocket>

#include <array>
#include <map>
#include <cstring>

namespace {

constexpr char kTargets[] = "AdvancedOpen/LogHubSearchTargets";

// Sets the program's search targets for the test's duration (above the test support's value).
class TargetsSetting {
public:
    explicit TargetsSetting(const QVariant& value) { Settings().setValue(kTargets, value); }
    ~TargetsSetting() { Settings().remove(kTargets); }

private:
    static QSettings Settings() { return QSettings(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph")); }
};

// Runs events until the search holds `count` answers; false after the deadline.
bool WaitForAnswers(const CVnUdpSearch& search, int count)
{
    const QDeadlineTimer deadline(kDeadlineMs);
    while (search.VnUdpSearch_GetSearchNum() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return search.VnUdpSearch_GetSearchNum() >= count;
}

std::array<unsigned char, 64> Record(const CVnUdpSearch& search, int index)
{
    std::array<unsigned char, 64> record{};
    EXPECT_NE(search.VnUdpSearch_GetSearchData(index, record.data()), 0);
    return record;
}

quint32 Port(const std::array<unsigned char, 64>& record)
{
    return record[20] | record[21] << 8 | record[22] << 16 | quint32(record[23]) << 24;
}

}  // namespace

TEST(VnUdpSearchTest, TargetsComeFromTheSetting)
{
    // The test support aims every test program at loopback.
    const VnUdpSearchTargets loopback = VnUdpSearchReadTargets(54540);
    ASSERT_EQ(loopback.size(), 1);
    EXPECT_EQ(loopback[0].first, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(loopback[0].second, 54540);

    const TargetsSetting setting(QStringList{QStringLiteral("127.0.0.1:6000"), QStringLiteral(" 127.0.0.2 "),
                                             QStringLiteral("::1"), QStringLiteral("host.example"),
                                             QStringLiteral("127.0.0.3:0"), QStringLiteral("127.0.0.4:70000"),
                                             QStringLiteral("127.0.0.5:x"), QStringLiteral("127.0.0.6:1:2")});
    const VnUdpSearchTargets targets = VnUdpSearchReadTargets(54540);
    ASSERT_EQ(targets.size(), 2);
    EXPECT_EQ(targets[0], qMakePair(QHostAddress(QStringLiteral("127.0.0.1")), quint16(6000)));
    EXPECT_EQ(targets[1], qMakePair(QHostAddress(QStringLiteral("127.0.0.2")), quint16(54540)));
}

TEST(VnUdpSearchTest, AnswersAreCollectedOncePerServer)
{
    TestLanAnswerer first;
    TestLanAnswerer second;
    QByteArray wrongTag = TestLanAnswerer::Answer(8080, 2, 7, 0);
    wrongTag[3] = 'X';
    // The second answer of port 8080 comes after the duplicate, so it shows that the duplicate
    // has been read.
    first.SetAnswers({TestLanAnswerer::Answer(8080, 2, 7, 0).left(63), wrongTag,
                      TestLanAnswerer::Answer(8080, 2, 7, 0, 0xC0A80001),
                      TestLanAnswerer::Answer(8080, 3, 0, 0), TestLanAnswerer::Answer(8081, 2, 6, 9),
                      TestLanAnswerer::Answer(8080, 2, 7, 0) + "x"});
    second.SetAnswers({TestLanAnswerer::Answer(80, 2, 7, 1)});
    const TargetsSetting setting(QStringList{first.Target(), second.Target()});

    CVnUdpSearch search;
    ASSERT_NE(search.VnUdpSearch_DoSearch(54540, 0), 0);
    ASSERT_TRUE(WaitForAnswers(search, 3));
    search.VnUdpSearch_CloseSearch();
    EXPECT_EQ(first.QueriesSeen(), 1);
    EXPECT_EQ(second.QueriesSeen(), 1);

    ASSERT_EQ(search.VnUdpSearch_GetSearchNum(), 3);
    std::map<quint32, std::array<unsigned char, 64>> byPort;
    for (int i = 0; i < 3; ++i) {
        const auto record = Record(search, i);
        byPort[Port(record)] = record;
        // The address is where the answer came from, not what it claims.
        EXPECT_EQ(record[12], 127);
        EXPECT_EQ(record[13], 0);
        EXPECT_EQ(record[14], 0);
        EXPECT_EQ(record[15], 1);
    }
    ASSERT_EQ(byPort.size(), 3u);
    EXPECT_EQ(byPort[8080][24], 2); // the first answer of a server counts
    EXPECT_EQ(byPort[8081][25], 6);
    EXPECT_EQ(byPort[80][26], 1);
    std::array<unsigned char, 64> none{};
    EXPECT_EQ(search.VnUdpSearch_GetSearchData(3, none.data()), 0);
    EXPECT_EQ(search.VnUdpSearch_GetSearchData(-1, none.data()), 0);
}

// Answers beyond the 256th are dropped. The socket's buffer holds about 256 small datagrams, so
// that a single burst of more could be cut by the system instead: 200 answer the query, and once
// they are read, 100 more come from the test.
TEST(VnUdpSearchTest, AtMost256AnswersAreKept)
{
    TestLanAnswerer first;
    QList<QByteArray> answers;
    for (int port = 1; port <= 200; ++port)
        answers.append(TestLanAnswerer::Answer(quint16(port), 2, 7, 0));
    first.SetAnswers(answers);
    const TargetsSetting setting(first.Target());
    CVnUdpSearch search;
    ASSERT_NE(search.VnUdpSearch_DoSearch(54540, 0), 0);
    ASSERT_TRUE(WaitForAnswers(search, 200));
    ASSERT_NE(first.QueryPort(), 0);

    QUdpSocket more;
    for (int port = 201; port <= 300; ++port) {
        const QByteArray answer = TestLanAnswerer::Answer(quint16(port), 2, 7, 0);
        ASSERT_EQ(more.writeDatagram(answer, QHostAddress::LocalHost, first.QueryPort()), answer.size());
    }
    ASSERT_TRUE(WaitForAnswers(search, 256));
    // The events that read every datagram that came have run.
    ASSERT_TRUE(LetTimersTick(10));
    EXPECT_EQ(search.VnUdpSearch_GetSearchNum(), 256);
}

TEST(VnUdpSearchTest, NoTargetNoSearch)
{
    const TargetsSetting setting{QString()};
    CVnUdpSearch search;
    EXPECT_EQ(search.VnUdpSearch_DoSearch(54540, 54541), 0);
    EXPECT_EQ(search.VnUdpSearch_GetSearchNum(), 0);
}

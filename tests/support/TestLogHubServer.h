#pragma once

// A Log Hub server for tests on 127.0.0.1: the environment, chart-list and chart-value services
// over a TestHttpServer (whose queue still scripts answers ahead of them), and the LAN-search
// answer on a loopback UDP port.

#include "support/TestHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <future>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// One channel of a chart: raw 16-bit codes of type 13 at their times, oldest first.
struct TestHubChannel {
    int number = 1;
    QString name;
    int interval = 1;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> records;
};

struct TestHubChart {
    std::uint32_t serial = 0;
    QByteArray key;         // the chart's key (one record per chart)
    QString model;          // a "VR-" model
    QString name;
    std::int32_t timeDiff = 32400;
    int type = 0;           // 1: current values
    std::vector<TestHubChannel> channels;

    // The earliest and latest record time over the channels (0 when there is none).
    std::uint32_t First() const;
    std::uint32_t Last() const;
};

// Answers every "VLHS" query datagram on a loopback UDP port with the datagrams set.
class TestLanAnswerer {
public:
    TestLanAnswerer();
    ~TestLanAnswerer();
    TestLanAnswerer(const TestLanAnswerer&) = delete;
    TestLanAnswerer& operator=(const TestLanAnswerer&) = delete;

    quint16 Port() const { return m_port; }
    // The target text of the search setting: "127.0.0.1:<port>".
    QString Target() const;
    void SetAnswers(QList<QByteArray> answers);
    int QueriesSeen() const { return m_queries; }
    // The port the last query came from, where the searcher takes its answers; 0 before one.
    quint16 QueryPort() const { return m_queryPort; }

    // A 64-byte answer for a server at that HTTP port and version; `claimed` is what the
    // answer writes in the address bytes.
    static QByteArray Answer(quint16 httpPort, int major, int minor, int revision,
                             quint32 claimed = 0x0A000001);

private:
    void Serve(std::promise<quint16>& bound);

    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_queries{0};
    std::atomic<quint16> m_queryPort{0};
    mutable std::mutex m_mutex;
    QList<QByteArray> m_answers;
    std::thread m_thread;
};

class TestLogHubServer {
public:
    TestLogHubServer();
    ~TestLogHubServer();

    quint16 Port() const { return m_http.Port(); }
    TestHttpServer& Http() { return m_http; }
    TestLanAnswerer& Lan() { return m_lan; }

    // nullopt: the environment answer lacks "hostName".
    void SetHostName(std::optional<QString> name);
    void AddChart(TestHubChart chart);
    // Whether a request that offers gzip gets a gzip answer (the default).
    void SetGzip(bool gzip);
    // The requests of one service path ("/api/chart-value/") so far.
    QList<TestHttpRequest> RequestsTo(const QByteArray& path) const;

    // A gzip member of the bytes.
    static QByteArray Gzip(const QByteArray& bytes);

private:
    std::optional<TestHttpReply> Handle(const TestHttpRequest& request);

    TestHttpServer m_http;
    TestLanAnswerer m_lan;
    mutable std::mutex m_mutex;
    std::optional<QString> m_hostName = QStringLiteral("vr-hub-01");
    std::vector<TestHubChart> m_charts;
    bool m_gzip = true;
};

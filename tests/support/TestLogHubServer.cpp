/*
 * Simulates a logging hub for tests in two parts: a UDP answerer on its own thread that replies to
 * one fixed query datagram, and JSON endpoints served through a TestHttpServer handler. The
 * answerer's default answer carries the HTTP server's port, so a client can find the hub and then
 * query it. Handle runs on the HTTP server's thread and reads the charts, host name and gzip
 * setting under m_mutex, which the test's setters also take. Each chart holds per-channel records
 * of a time and a 16-bit code, from which the chart lists and value pages are built.
 */
#include "support/TestLogHubServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <map>

namespace {

QByteArray Json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Serials appear as eight upper-case hex digits, so 0x1a2b gives 00001A2B; chart-value parses them
// back in base 16.
QString SerialText(std::uint32_t serial)
{
    return QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0')).toUpper();
}

QJsonObject Ok(const QJsonValue& result)
{
    return QJsonObject{{"status", 200}, {"result", result}};
}

// Member values of a request body (a JSON object).
struct Body {
    // A body that is not a JSON object gives an empty object, so every lookup falls back to its
    // default.
    explicit Body(const QByteArray& bytes) : object(QJsonDocument::fromJson(bytes).object()) {}
    std::uint32_t Time(const char* name, std::uint32_t absent) const
    {
        // Times are JSON numbers converted to uint32. A missing member gives `absent`, such as 0
        // for a range start or the maximum for a range end.
        return object.contains(name) ? std::uint32_t(object.value(name).toDouble()) : absent;
    }
    QJsonObject object;
};

// Newest records first within the limit and the range; a block per channel, oldest first.
QJsonObject ChartValues(const TestHubChart& chart, std::uint32_t first, std::uint32_t last, int limit)
{
    // Walks each channel's records from the back, skipping those outside [first, last] and
    // stopping once `limit` are kept (0 or less means no limit). Inserting at the front leaves the
    // page oldest first. For example, times 10, 20, 30, 40 with range 15..40 and limit 2 keep 30
    // and 40.
    QJsonArray channels;
    for (const TestHubChannel& ch : chart.channels) {
        std::vector<std::pair<std::uint32_t, std::uint16_t>> page;
        for (auto it = ch.records.rbegin(); it != ch.records.rend(); ++it) {
            if (it->first < first || it->first > last)
                continue;
            if (limit > 0 && int(page.size()) == limit)
                break;
            page.insert(page.begin(), *it);
        }
        QJsonArray blocks;
        if (!page.empty()) {
            // Each code is packed as two bytes, low byte first, and the page is sent as base64; a
            // channel with nothing in range gets an empty block list.
            QByteArray data;
            for (const auto& [time, code] : page) {
                data.append(char(code & 0xFF));
                data.append(char(code >> 8));
            }
            blocks.append(QJsonObject{{"connect", false},
                                      {"data", QString::fromLatin1(data.toBase64())},
                                      {"first", double(page.front().first)},
                                      {"interval", ch.interval},
                                      {"type", 13}});
        }
        channels.append(QJsonObject{{"chNumber", ch.number}, {"chName", ch.name}, {"blocks", blocks}});
    }
    return Ok(QJsonObject{{"serial", SerialText(chart.serial)},
                          {"model", chart.model},
                          {"loggerName", chart.name},
                          {"timeDiff", chart.timeDiff},
                          {"channels", channels}});
}

QJsonObject ChartRecord(const TestHubChart& chart)
{
    return QJsonObject{{"model", chart.model},
                       {"name", chart.name},
                       {"first", double(chart.First())},
                       {"last", double(chart.Last())},
                       {"timeDiff", chart.timeDiff}};
}

}  // namespace

// A chart with no channels, or only empty ones, reports 0 instead of the maximum used as the seed.
std::uint32_t TestHubChart::First() const
{
    std::uint32_t first = std::numeric_limits<std::uint32_t>::max();
    for (const TestHubChannel& ch : channels) {
        if (!ch.records.empty())
            first = std::min(first, ch.records.front().first);
    }
    return first == std::numeric_limits<std::uint32_t>::max() ? 0 : first;
}

// Reads the first member of each channel's last record, so records must be in ascending time; no
// records at all gives 0.
std::uint32_t TestHubChart::Last() const
{
    std::uint32_t last = 0;
    for (const TestHubChannel& ch : channels) {
        if (!ch.records.empty())
            last = std::max(last, ch.records.back().first);
    }
    return last;
}

// Waits until the thread has bound its socket, so Target() names a bound port as soon as
// construction ends.
TestLanAnswerer::TestLanAnswerer()
{
    std::promise<quint16> bound;
    std::future<quint16> port = bound.get_future();
    m_thread = std::thread([&] { Serve(bound); });
    m_port = port.get();
}

TestLanAnswerer::~TestLanAnswerer()
{
    // Serve checks m_stop between waits of at most 10 ms, so join returns shortly after.
    m_stop = true;
    m_thread.join();
}

QString TestLanAnswerer::Target() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

// Replaces the whole list; every later query receives each answer in it, in order.
void TestLanAnswerer::SetAnswers(QList<QByteArray> answers)
{
    std::lock_guard lock(m_mutex);
    m_answers = std::move(answers);
}

// Builds a 64-byte datagram: four marker bytes at 0, `claimed` at bytes 12–15 most significant
// first, the port at 20–23 least significant first, and major, minor and revision at 24–26; all
// other bytes are zero. Port 8080 (0x1F90), for example, puts 0x90 0x1F 0 0 at 20.
QByteArray TestLanAnswerer::Answer(quint16 httpPort, int major, int minor, int revision, quint32 claimed)
{
    QByteArray answer(64, '\0');
    answer.replace(0, 4, "VLHA");
    for (int i = 0; i < 4; ++i) {
        answer[12 + i] = char(claimed >> (24 - 8 * i));
        answer[20 + i] = char((quint32(httpPort) >> (8 * i)) & 0xFF);
    }
    answer[24] = char(major);
    answer[25] = char(minor);
    answer[26] = char(revision);
    return answer;
}

// A thread of its own with blocking waits: the answerer needs no event loop of the test's.
void TestLanAnswerer::Serve(std::promise<quint16>& bound)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::LocalHost, 0))
        qFatal("LAN answerer: cannot bind: %s", qPrintable(socket.errorString()));
    bound.set_value(socket.localPort());
    while (!m_stop) {
        // The short wait lets the loop notice m_stop.
        if (!socket.waitForReadyRead(10))
            continue;
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram query = socket.receiveDatagram();
            // Only this exact 8-byte query is counted and answered; anything else is ignored.
            if (query.data() != QByteArray("VLHS\0\0\0\0", 8))
                continue;
            ++m_queries;
            m_queryPort = quint16(query.senderPort());
            QList<QByteArray> answers;
            {
                // The list is copied under the lock so that SetAnswers never waits for the sends.
                std::lock_guard lock(m_mutex);
                answers = m_answers;
            }
            for (const QByteArray& answer : answers)
                socket.writeDatagram(answer, query.senderAddress(), quint16(query.senderPort()));
        }
    }
}

TestLogHubServer::TestLogHubServer()
{
    // Discovery answers advertise the HTTP port with 2, 7, 0 as major, minor and revision. Every
    // request that finds the HTTP server's queue empty goes to Handle.
    m_lan.SetAnswers({TestLanAnswerer::Answer(m_http.Port(), 2, 7, 0)});
    m_http.SetHandler([this](const TestHttpRequest& request) { return Handle(request); });
}

TestLogHubServer::~TestLogHubServer()
{
    // SetHandler waits for a running call to end, so Handle no longer runs on the server thread
    // while this object's members are destroyed.
    m_http.SetHandler({});
}

void TestLogHubServer::SetHostName(std::optional<QString> name)
{
    std::lock_guard lock(m_mutex);
    m_hostName = std::move(name);
}

void TestLogHubServer::AddChart(TestHubChart chart)
{
    std::lock_guard lock(m_mutex);
    m_charts.push_back(std::move(chart));
}

void TestLogHubServer::SetGzip(bool gzip)
{
    std::lock_guard lock(m_mutex);
    m_gzip = gzip;
}

QList<TestHttpRequest> TestLogHubServer::RequestsTo(const QByteArray& path) const
{
    QList<TestHttpRequest> requests = m_http.Requests();
    // The target must match exactly, so a target with a query string or an absolute URL does not
    // count.
    requests.removeIf([&](const TestHttpRequest& request) { return request.target != path; });
    return requests;
}

QByteArray TestLogHubServer::Gzip(const QByteArray& bytes)
{
    z_stream stream{};
    // Window bits 15 + 16: a gzip member with the default header.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Sizing the buffer with deflateBound lets the single Z_FINISH call finish the stream;
    // total_out then trims the buffer.
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

std::optional<TestHttpReply> TestLogHubServer::Handle(const TestHttpRequest& request)
{
    // Runs under m_mutex for each request the queue did not answer. /api/env/ returns a bare
    // object, with hostName only when one is set. Any other unknown target returns nullopt, which
    // leaves the request to the server's default reply.
    std::lock_guard lock(m_mutex);
    const Body body(request.body);
    QJsonObject answer;
    if (request.target == "/api/env/") {
        if (m_hostName)
            answer.insert("hostName", *m_hostName);
        return MakeReply(200, Json(answer));
    }
    // Charts of type 1 are listed only for a "current" request, and all others only when it asks
    // for another type. A chart is listed when its span overlaps [from, to].
    const bool current = body.object.value("type").toString() == u"current";
    if (request.target == "/api/chart-list/") {
        const std::uint32_t from = body.Time("firstLocaltime", 0);
        const std::uint32_t to = body.Time("lastLocaltime", std::numeric_limits<std::uint32_t>::max());
        // Grouping in a std::map orders loggers by ascending serial, whatever order the charts
        // were added in.
        std::map<std::uint32_t, std::vector<const TestHubChart*>> loggers;
        for (const TestHubChart& chart : m_charts) {
            if ((chart.type == 1) == current && chart.Last() >= from && chart.First() <= to)
                loggers[chart.serial].push_back(&chart);
        }
        QJsonArray result;
        for (const auto& [serial, charts] : loggers) {
            // With merge set, each serial gives one record built from its first chart's fields,
            // with first and last widened over all its charts: spans 100..200 and 150..300 give
            // 100..300. Without merge, each chart is listed with its key under its serial.
            if (body.object.value("merge").toBool()) {
                QJsonObject logger = ChartRecord(*charts.front());
                std::uint32_t first = charts.front()->First();
                std::uint32_t last = charts.front()->Last();
                for (const TestHubChart* chart : charts) {
                    first = std::min(first, chart->First());
                    last = std::max(last, chart->Last());
                }
                logger.insert("serial", SerialText(serial));
                logger.insert("first", double(first));
                logger.insert("last", double(last));
                result.append(logger);
                continue;
            }
            QJsonArray infos;
            for (const TestHubChart* chart : charts) {
                QJsonObject info = ChartRecord(*chart);
                info.insert("key", QString::fromUtf8(chart->key));
                infos.append(info);
            }
            result.append(QJsonObject{{"serial", SerialText(serial)}, {"infos", infos}});
        }
        answer = Ok(result);
    } else if (request.target == "/api/chart-value/") {
        const QString key = body.object.value("key").toString();
        // A key in the body takes precedence over the serial. With a key, the first chart with
        // that key is used; otherwise the first chart with that serial is used, whatever its type,
        // and a missing serial reads as 0.
        const std::uint32_t serial = body.object.value("serial").toString().toUInt(nullptr, 16);
        const auto chart = std::find_if(m_charts.begin(), m_charts.end(), [&](const TestHubChart& c) {
            return body.object.contains("key") ? QString::fromUtf8(c.key) == key : c.serial == serial;
        });
        if (chart == m_charts.end()) {
            // A miss is still sent as HTTP 200, with the 404 carried inside the JSON.
            answer = QJsonObject{{"status", 404}, {"errors", QJsonArray{QJsonObject{{"msg", "no such chart"}}}}};
        } else {
            answer = ChartValues(*chart, body.Time("first", 0),
                                 body.Time("last", std::numeric_limits<std::uint32_t>::max()),
                                 body.object.value("limit").toInt());
        }
    } else {
        return std::nullopt;
    }
    // The answer is compressed only when SetGzip enabled it and the request's Accept-Encoding
    // mentions gzip; env answers return earlier and are never compressed.
    if (m_gzip && request.Header("Accept-Encoding").contains("gzip"))
        return MakeReply(200, Gzip(Json(answer)), {{"Content-Encoding", "gzip"}});
    return MakeReply(200, Json(answer));
}

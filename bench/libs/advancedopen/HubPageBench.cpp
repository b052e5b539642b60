// One Log Hub chart-value page of 60 MB, fetched, decoded and parsed in a process of its own
// (bench_hub_page) from a server in this one: the page's peak memory above what the process held
// before it, beside the page's size. `/0` sends the page plain, `/1` gzipped; `/2` sends a gzip
// bomb that inflates to 1 GiB, which the page's bound (64 MiB) refuses.

#include "AdvOpenBench.h"

#include "support/TestHttpServer.h"
#include "support/TestLogHubServer.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kPageMiB = 60;

// A chart-value answer of about kPageMiB MiB: two channels of blocks of 1 MiB of samples each.
QByteArray Page()
{
    constexpr int kBlockBytes = 1 << 20;
    const QByteArray data = QByteArray(kBlockBytes, '\x12').toBase64();
    const int blocks = int((qint64{kPageMiB} << 20) / data.size());
    QByteArray page = R"({"status":200,"result":{"serial":"5A2C0001","model":"VR-71","loggerName":"Hall",)"
                      R"("timeDiff":32400,"channels":[)";
    for (int ch = 1; ch <= 2; ++ch) {
        page += (ch == 1 ? "" : ",") + QByteArray(R"({"chNumber":)") + QByteArray::number(ch)
                + R"(,"chName":"T","blocks":[)";
        for (int b = ch - 1; b < blocks; b += 2) {
            const qint64 first = 1600000000 + qint64{b} * (kBlockBytes / 2) * 60;
            page += (b < 2 ? "" : ",") + QByteArray(R"({"connect":true,"data":")") + data + R"(","first":)"
                    + QByteArray::number(first) + R"(,"interval":60,"type":13})";
        }
        page += "]}";
    }
    return page + "]}}";
}

// A gzip member of `size` spaces, deflated a piece at a time.
QByteArray GzipOfSpaces(qint64 size)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string input(1 << 20, ' ');
    QByteArray out;
    char buffer[1 << 16];
    for (qint64 left = size; left > 0 || stream.avail_in > 0;) {
        if (stream.avail_in == 0) {
            const qint64 piece = std::min<qint64>(left, qint64(input.size()));
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = uInt(piece);
            left -= piece;
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        deflate(&stream, left > 0 ? Z_NO_FLUSH : Z_FINISH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = deflate(&stream, Z_FINISH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    deflateEnd(&stream);
    return out;
}

void BM_HubPagePeakMemory(benchmark::State& state)
{
    advopenbench::EnsureApplication();
    const int form = int(state.range(0));
    static const QByteArray page = Page();
    const TestHttpReply reply = form == 0   ? MakeReply(200, page)
                                : form == 1 ? MakeReply(200, TestLogHubServer::Gzip(page), {{"Content-Encoding", "gzip"}})
                                            : MakeReply(200, GzipOfSpaces(qint64{1} << 30), {{"Content-Encoding", "gzip"}});
    TestHttpServer server;
    double handedMiB = 0;
    double peakMiB = 0;
    for (auto _ : state) {
        server.Enqueue(reply);
        QProcess client;
        client.start(QStringLiteral(VG_BENCH_HUB_PAGE), {QString::number(server.Port())});
        if (!client.waitForFinished(kDeadlineMs) || client.exitCode() != (form == 2 ? 1 : 0)) {
            state.SkipWithError("the page's process failed");
            return;
        }
        const QList<QByteArray> figures = client.readAllStandardOutput().trimmed().split(' ');
        handedMiB = figures.value(0).toDouble() / 1024;
        peakMiB = figures.value(1).toDouble() / 1024;
    }
    state.counters["page_MiB"] = double(page.size()) / (1 << 20);
    state.counters["handed_MiB"] = handedMiB;
    state.counters["peak_MiB"] = peakMiB;
    state.counters["peak_per_page"] = peakMiB / (double(page.size()) / (1 << 20));
}
BENCHMARK(BM_HubPagePeakMemory)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

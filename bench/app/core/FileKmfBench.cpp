/*
 * Builds one compressed graph document the first time it is needed and derives its uncompressed
 * body from it the same way, then times four things: saving the document to a temporary file,
 * opening that file, and zlib deflating and inflating the body in memory. Every benchmark counts
 * the uncompressed body's size per iteration, so all four throughputs share one unit. Body()
 * briefly switches the shared document to uncompressed, then switches it back.
 */
#include "BenchChannels.h"

#include "app/core/FileKmf.h"
#include "core/base/XmlElement.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Saving and opening a compressed graph document of 4 channels x 1 million samples, in MB/s of
// its uncompressed body, beside zlib alone deflating and inflating the same body with the same
// settings (gzip, level 6) in memory: the difference is the block writers and readers, the
// streams and the file.

namespace {

constexpr int ChannelCount = 4;
constexpr std::uint32_t Samples = 1'000'000;
constexpr std::int64_t Interval = 60'000;

// A slow wave with noise, as a logger records it.
std::shared_ptr<VnGraphFileLib::GCh> Recorded(int index)
{
    return CelsiusChannel(QStringLiteral("Ch%1").arg(index + 1), 1, Samples, Interval, [index](std::uint32_t i) {
        // (i / 60) % 200 climbs one code per 60 samples and wraps every 12,000. The 32-bit product
        // wraps, and >> 29 keeps its top 3 bits, adding noise of 0 to 7. Index shifts each
        // channel. At i = 120 on channel 0, the value is 1002 plus the noise.
        return 1000 + (i / 60) % 200 + (i * 2654435761u >> 29) + std::uint32_t(index);
    });
}

FileKmf& Document()
{
    // Built once, on the first call; every later call returns the same object.
    static FileKmf kmf = [] {
        FileKmf made;
        made.header.SetVersion(FileKmfFileHeader::kVersion);
        made.header.SetCompressed(true);
        for (int i = 0; i < ChannelCount; ++i) {
            FileKmfCh record;
            record.name = QStringLiteral("温度 %1").arg(i + 1);
            record.ch = Recorded(i);
            made.records.push_back(record);
        }
        made.memo.text = QStringLiteral("測定メモ");
        made.graphState.tree = std::make_shared<XmlElement>(QStringLiteral("Graph"));
        return made;
    }();
    return kmf;
}

// The body as the document writes it (the plain form without its header).
const std::string& Body()
{
    static const std::string body = [] {
        FileKmf& kmf = Document();
        // The body is cut from an uncompressed save. The flag goes back to compressed afterwards
        // because the save benchmark reuses this document.
        kmf.header.SetCompressed(false);
        std::ostringstream os;
        kmf.SaveImpl(os);
        kmf.header.SetCompressed(true);
        // Drops the leading kSize header bytes, leaving the body alone.
        return os.str().substr(FileKmfFileHeader::kSize);
    }();
    return body;
}

std::string Deflate(const std::string& data)
{
    z_stream z{};
    // Window bits of 15 + 16 select the gzip wrapper; level 6 matches the document's own setting.
    deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is the worst case, so a single Z_FINISH call fits. The string is then trimmed
    // to total_out.
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

void KmfSaveCompressed(benchmark::State& state)
{
    FileKmf& kmf = Document();
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.kmf"));
    for (auto _ : state)
        if (kmf.SaveFile(path).code != 0)
            state.SkipWithError("the save failed");
    // Counted as body bytes, not file bytes, so the rate compares with the zlib rows.
    state.SetBytesProcessed(state.iterations() * std::int64_t(Body().size()));
}
BENCHMARK(KmfSaveCompressed)->Unit(benchmark::kMillisecond);

void KmfOpenCompressed(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.kmf"));
    // The file is written once before the loop, so only opening is timed.
    if (Document().SaveFile(path).code != 0)
        state.SkipWithError("the save failed");
    for (auto _ : state) {
        FileKmf kmf;
        if (kmf.LoadFile(path).code != 0)
            state.SkipWithError("the open failed");
        benchmark::DoNotOptimize(kmf.records.size());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(Body().size()));
}
BENCHMARK(KmfOpenCompressed)->Unit(benchmark::kMillisecond);

void ZlibDeflateBody(benchmark::State& state)
{
    const std::string& body = Body();
    for (auto _ : state)
        benchmark::DoNotOptimize(Deflate(body).size());
    state.SetBytesProcessed(state.iterations() * std::int64_t(body.size()));
    // The ratio is measured after the timed loop, so it adds nothing to the timing.
    state.counters["ratio"] = double(Deflate(body).size()) / double(body.size());
}
BENCHMARK(ZlibDeflateBody)->Unit(benchmark::kMillisecond);

void ZlibInflateBody(benchmark::State& state)
{
    const std::string& body = Body();
    const std::string compressed = Deflate(body);
    // Exactly the body's size, so Z_FINISH returns Z_STREAM_END only if the whole stream fits. The
    // buffer is reused every iteration.
    std::string out(body.size(), '\0');
    for (auto _ : state) {
        z_stream z{};
        inflateInit2(&z, 15 + 16);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
        z.avail_in = uInt(compressed.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        if (inflate(&z, Z_FINISH) != Z_STREAM_END)
            state.SkipWithError("inflate failed");
        inflateEnd(&z);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(body.size()));
}
BENCHMARK(ZlibInflateBody)->Unit(benchmark::kMillisecond);

}  // namespace

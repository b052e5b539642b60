#include "core/filelib/FileKind.h"
#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

// Opening a common binary recorded-data file (.kmp) of 40 full channels, by path and from memory,
// each beside its floor: reading the same bytes into memory. Every benchmark reports bytes per
// second (the file's size) and samples per second (items_per_second) over the same file.

namespace {

constexpr int ChannelCount = 40;
constexpr int SamplesPerChannel = 99'999;
constexpr std::int64_t TotalSamples = std::int64_t{ChannelCount} * SamplesPerChannel;

void PutLe(std::string& bytes, std::size_t at, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& bytes, std::size_t at, const std::string& text)
{
    bytes.replace(at, text.size(), text);
}

// The file image: 40 Celsius channels at a one-minute interval, time zone and limits set, each
// channel's samples sweeping its own range of codes.
const std::string& KmpImage()
{
    static const std::string image = [] {
        std::string bytes(256, '\0');
        PutLe(bytes, 0, (std::uint64_t{1} << ChannelCount) - 1, 8);
        const std::size_t sampleBytes = (std::size_t{SamplesPerChannel} * 2 + 15) / 16 * 16;
        for (int c = 0; c < ChannelCount; ++c) {
            const std::size_t at = bytes.size();
            bytes.resize(at + 256 + sampleBytes, '\0');
            PutText(bytes, at + 2, "ch" + std::to_string(c + 1));
            PutLe(bytes, at + 57, 1'700'000'000, 4);
            PutText(bytes, at + 61, "60");
            bytes[at + 66] = 13;
            PutText(bytes, at + 87, std::to_string(SamplesPerChannel));
            bytes[at + 105] = static_cast<char>(0xF1);
            PutLe(bytes, at + 106, 0x12345678, 4);
            bytes[at + 114] = 'C';
            PutLe(bytes, at + 115, 300, 2);
            PutLe(bytes, at + 117, static_cast<std::uint16_t>(-100), 2);
            bytes[at + 119] = 'v';
            PutLe(bytes, at + 120, static_cast<std::uint16_t>(-540), 2);
            for (int i = 0; i < SamplesPerChannel; ++i)
                PutLe(bytes, at + 256 + 2 * std::size_t(i), 800 + (i + 37 * c) % 500, 2);
        }
        return bytes;
    }();
    return image;
}

// The image as a file in a folder of its own, removed at exit.
const QString& KmpPath()
{
    static const QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.path() + QStringLiteral("/bench.kmp");
        std::ofstream os(QFile::encodeName(file).toStdString(), std::ios::binary);
        os.write(KmpImage().data(), static_cast<std::streamsize>(KmpImage().size()));
        return os ? file : QString();
    }();
    return path;
}

// An input buffer over bytes held elsewhere: no copy of the image per iteration.
class MemoryBuf final : public std::streambuf
{
public:
    explicit MemoryBuf(const std::string& bytes)
    {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

void Report(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(KmpImage().size()));
    state.SetItemsProcessed(state.iterations() * TotalSamples);
}

void BM_KmpOpenFile(benchmark::State& state)
{
    const QString& path = KmpPath();
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : state) {
        std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
        const VnGraphFileLib::Result result = VnGraphFileLib::OpenFile(path, channels);
        if (result.code != 0 || channels.size() != ChannelCount) {
            state.SkipWithError("open failed");
            return;
        }
        benchmark::DoNotOptimize(channels.data());
    }
    Report(state);
}
BENCHMARK(BM_KmpOpenFile)->Unit(benchmark::kMillisecond);

// Floor of BM_KmpOpenFile: the same file read into memory in one piece.
void BM_KmpReadFileFloor(benchmark::State& state)
{
    const QString& path = KmpPath();
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    const std::string native = QFile::encodeName(path).toStdString();
    for (auto _ : state) {
        std::ifstream is(native, std::ios::binary);
        std::vector<char> bytes(KmpImage().size());
        is.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!is) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state);
}
BENCHMARK(BM_KmpReadFileFloor)->Unit(benchmark::kMillisecond);

void BM_KmpOpenStream(benchmark::State& state)
{
    for (auto _ : state) {
        MemoryBuf buffer(KmpImage());
        std::istream is(&buffer);
        std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
        const VnGraphFileLib::Result result =
            VnGraphFileLib::OpenStream(VnGraphFileLib::FileKindKmp, is, channels);
        if (result.code != 0 || channels.size() != ChannelCount) {
            state.SkipWithError("open failed");
            return;
        }
        benchmark::DoNotOptimize(channels.data());
    }
    Report(state);
}
BENCHMARK(BM_KmpOpenStream)->Unit(benchmark::kMillisecond);

// Floor of BM_KmpOpenStream: the same bytes read from the stream into memory in one piece.
void BM_KmpReadStreamFloor(benchmark::State& state)
{
    for (auto _ : state) {
        MemoryBuf buffer(KmpImage());
        std::istream is(&buffer);
        std::vector<char> bytes(KmpImage().size());
        is.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!is) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state);
}
BENCHMARK(BM_KmpReadStreamFloor)->Unit(benchmark::kMillisecond);

} // namespace

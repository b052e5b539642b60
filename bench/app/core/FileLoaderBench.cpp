#include "app/core/FileLoader.h"
#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"
#include "tests/core/filelib/KmxFixtures.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <oneapi/tbb/global_control.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Loading 100 recorded-data files (.kmx) of 4 Celsius channels x 100,000 samples through the
// loader, on all cores and on one core (the ratio is what the parallel conversions gain), beside
// a floor that only reads the same files one after another. Samples per second over the whole
// list.

namespace {

constexpr int FileCount = 100;
constexpr int ChannelCount = 4;
constexpr int Samples = 100'000;
constexpr std::int64_t TotalSamples = std::int64_t{FileCount} * ChannelCount * Samples;

class SilentCallbacks : public FileLoader::Callbacks {
public:
    int IsNothingLoaded() override { return 0; }
    int GetViewTemperatureUnit() override { return 13; }
    void OnBeginFile(const QString&) override {}
    void OnEndFiles() override {}
};

// A slow wave with noise, as a logger records it (value = (code - 1000) / 10 degrees).
std::vector<std::uint16_t> Codes(int channel)
{
    std::vector<std::uint16_t> codes(Samples);
    for (std::uint32_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<std::uint16_t>(1000 + (i / 60) % 200 + (i * 2654435761u >> 29) + channel);
    return codes;
}

// The files, written once into a temporary folder that lives as long as the program.
const std::vector<QString>& Files()
{
    static QTemporaryDir dir;
    static const std::vector<QString> files = [] {
        KmxFixtures::Doc doc;
        doc.chs.clear();
        for (int c = 0; c < ChannelCount; ++c) {
            KmxFixtures::Ch ch;
            ch.Set("num", std::to_string(c + 1))
                .Set("count", std::to_string(Samples))
                .Data(KmxFixtures::Codes(Codes(c)))
                .Set("upper_limit", "");
            doc.chs.push_back(ch);
        }
        const QByteArray xml = QByteArray::fromStdString(doc.Xml());
        std::vector<QString> made;
        for (int i = 0; i < FileCount; ++i) {
            made.push_back(dir.filePath(QStringLiteral("logger%1.kmx").arg(i, 3, 10, QLatin1Char('0'))));
            QFile file(made.back());
            if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
                made.clear();
        }
        return made;
    }();
    return files;
}

// One whole load per iteration; an error when a file fails or a channel is missing.
void LoadAll(benchmark::State& state)
{
    const std::vector<QString>& files = Files();
    if (files.size() != FileCount)
        state.SkipWithError("the files could not be written");
    for (auto _ : state) {
        FileLoader loader;
        loader.Load(files, std::make_shared<SilentCallbacks>());
        const FileLoader::Prm& prm = loader.GetPrm();
        for (const auto& result : prm.results)
            if (result.code != 0)
                state.SkipWithError("a file failed to load");
        if (prm.channelInfos.size() != files.size() * ChannelCount)
            state.SkipWithError("channels missing");
    }
    state.SetItemsProcessed(state.iterations() * TotalSamples);
}

void LoaderAllCores(benchmark::State& state)
{
    LoadAll(state);
}
BENCHMARK(LoaderAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoaderOneCore(benchmark::State& state)
{
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    LoadAll(state);
}
BENCHMARK(LoaderOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the readers alone, file after file, without the conversions into application
// channels.
void OpenFilesFloor(benchmark::State& state)
{
    const std::vector<QString>& files = Files();
    if (files.size() != FileCount)
        state.SkipWithError("the files could not be written");
    for (auto _ : state) {
        for (const QString& path : files) {
            std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
            if (VnGraphFileLib::OpenFile(path, channels).code != 0 || channels.size() != ChannelCount)
                state.SkipWithError("a file failed to open");
            benchmark::DoNotOptimize(channels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * TotalSamples);
}
BENCHMARK(OpenFilesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

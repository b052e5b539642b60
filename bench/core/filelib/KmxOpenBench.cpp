#include "core/base/Base64.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"

#include <QByteArray>
#include <QList>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

// Opening an XML recorded-data file (.kmx) of 4 channels of 1 million samples each, from memory
// and by path, beside their floors: the same bytes (read from the file for the path) whose Base64
// sample texts are found and decoded with the project's decoder, nothing else. Each reports bytes
// per second (the file's size) and samples per second (items_per_second). The open by path is
// also timed as a new process's first, beside writing the channels' size of new memory there. A
// bare walk of the XML parser over the bytes is shown for reference, and the resident memory one
// open takes.

namespace {

constexpr int ChannelCount = 4;
constexpr int SamplesPerChannel = 1'000'000;
constexpr std::int64_t TotalSamples = std::int64_t{ChannelCount} * SamplesPerChannel;

// Celsius channels at a one-minute interval, each sweeping its own range of codes.
const std::string& KmxImage()
{
    static const std::string image = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          "<file format=\"recorded_data\" version=\"1.23\" name=\"bench\">\r\n"
                          "<base><serial>52C10001</serial><model>VR-500</model><name>Office</name></base>\r\n";
        for (int c = 0; c < ChannelCount; ++c) {
            std::vector<unsigned char> bytes(std::size_t{SamplesPerChannel} * 2);
            for (int i = 0; i < SamplesPerChannel; ++i) {
                const unsigned code = 800 + (i + 37 * c) % 500;
                bytes[2 * std::size_t(i)] = static_cast<unsigned char>(code & 0xFF);
                bytes[2 * std::size_t(i) + 1] = static_cast<unsigned char>(code >> 8);
            }
            const std::string n = std::to_string(c + 1);
            xml += "<ch><serial>5A2C0001</serial><model>VR-71</model><name tag=\"ch" + n + "\">Logger</name>"
                   "<num>" + n + "</num><time_diff>540</time_diff><std_bias>0</std_bias>"
                   "<dst_bias>0</dst_bias><time_zone>Tokyo</time_zone><type>13</type>"
                   "<unix_time>1700000000</unix_time><data_id>1</data_id><interval>60</interval>"
                   "<count>" + std::to_string(SamplesPerChannel) + "</count>"
                   "<upper_limit>1300</upper_limit><lower_limit>900</lower_limit>"
                   "<scale_expr></scale_expr><record_prop></record_prop>\r\n<data>\r\n"
                 + Base64EncodeToString(bytes).toStdString() + "</data></ch>\r\n";
        }
        return xml + "</file>\r\n";
    }();
    return image;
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
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(KmxImage().size()));
    state.SetItemsProcessed(state.iterations() * TotalSamples);
}

void BM_KmxOpenStream(benchmark::State& state)
{
    KmxImage();
    for (auto _ : state) {
        MemoryBuf buffer(KmxImage());
        std::istream is(&buffer);
        std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
        const VnGraphFileLib::Result result =
            VnGraphFileLib::OpenStream(VnGraphFileLib::FileKindKmx, is, channels);
        if (result.code != 0 || channels.size() != ChannelCount) {
            state.SkipWithError("open failed");
            return;
        }
        benchmark::DoNotOptimize(channels.data());
    }
    Report(state);
}
BENCHMARK(BM_KmxOpenStream)->Unit(benchmark::kMillisecond);

// The image written once to a file of a temporary folder that lives as long as the program.
const QString& KmxPath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("bench.kmx"));
        QFile out(file);
        const auto size = qint64(KmxImage().size());
        if (!out.open(QIODevice::WriteOnly) || out.write(KmxImage().data(), size) != size)
            return QString();
        return file;
    }();
    return path;
}

bool OpenKmxFile(std::vector<std::shared_ptr<VnGraphFileLib::ICh>>& channels)
{
    return VnGraphFileLib::OpenFile(KmxPath(), channels).code == 0 && channels.size() == ChannelCount;
}

void BM_KmxOpenFile(benchmark::State& state)
{
    KmxPath();
    for (auto _ : state) {
        std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
        if (!OpenKmxFile(channels)) {
            state.SkipWithError("open failed");
            return;
        }
        benchmark::DoNotOptimize(channels.data());
    }
    Report(state);
}
BENCHMARK(BM_KmxOpenFile)->Unit(benchmark::kMillisecond);

// What bench_fresh_process reports for one step in a new process: its nanoseconds and the
// processor nanoseconds it took; nullopt when it fails.
struct FreshStep
{
    std::int64_t nanoseconds;
    std::int64_t processorNanoseconds;
};

std::optional<FreshStep> FreshProcessStep(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(VG_BENCH_FRESH_PROCESS), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> figures = process.readAllStandardOutput().simplified().split(' ');
    bool ok = figures.size() == 2;
    const FreshStep step{ok ? figures[0].toLongLong(&ok) : 0, ok ? figures[1].toLongLong(&ok) : 0};
    return ok ? std::optional(step) : std::nullopt;
}

// Times each step by the new process's own clock; the counter cpu_ms is the processor time a step
// took there, which the waits of a loaded machine do not inflate.
void TimeFreshProcessSteps(benchmark::State& state, const QStringList& arguments)
{
    double processorSeconds = 0;
    for (auto _ : state) {
        const std::optional<FreshStep> step = FreshProcessStep(arguments);
        if (!step) {
            state.SkipWithError("the step failed");
            return;
        }
        state.SetIterationTime(double(step->nanoseconds) / 1e9);
        processorSeconds += double(step->processorNanoseconds) / 1e9;
    }
    state.counters["cpu_ms"] = benchmark::Counter(processorSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

// BM_KmxOpenFile in a new process for each open, timed there: what a program's first open pays,
// with the allocator's state and every table fresh.
void BM_KmxOpenFileFreshProcess(benchmark::State& state)
{
    TimeFreshProcessSteps(state, {KmxPath()});
    Report(state);
}
BENCHMARK(BM_KmxOpenFileFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// Floor of what a new process pays beyond a warm one: writing, once, as much new memory as the
// channels of the file hold.
void BM_FreshProcessNewMemoryFloor(benchmark::State& state)
{
    TimeFreshProcessSteps(state, {QStringLiteral("--touch"), QString::number(TotalSamples * 2)});
}
BENCHMARK(BM_FreshProcessNewMemoryFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same floor in the memory a channel's samples take: its whole 2 MiB pages in huge pages,
// each written with one fault, the tail in small pages.
void BM_FreshProcessNewMemoryHugePagesFloor(benchmark::State& state)
{
    TimeFreshProcessSteps(state, {QStringLiteral("--touch-huge"), QString::number(TotalSamples * 2)});
}
BENCHMARK(BM_FreshProcessNewMemoryHugePagesFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

// Kibibytes of a "Vm...:" line of /proc/self/status; -1 when it cannot be read.
std::int64_t StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stoll(line.substr(field.size() + 1));
    }
    return -1;
}

// Resident memory of one OpenFile of the image, in bytes per sample of the file: the peak while
// opening (peak_B/sample), what the channels hold once the reader is gone (held_B/sample), and the
// file's own size (file_B/sample), each above the resident size before the open. Free heap memory
// is handed back first and the peak mark reset, so the figures count only what the open touches.
void BM_KmxOpenFilePeakMemory(benchmark::State& state)
{
    KmxPath();
    double peak = 0;
    double held = 0;
    for (auto _ : state) {
        malloc_trim(0);
        std::ofstream clearRefs("/proc/self/clear_refs");
        const bool reset = bool(clearRefs << "5" << std::flush);
        const std::int64_t before = StatusKiB("VmRSS");
        std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
        const bool opened = OpenKmxFile(channels);
        const std::int64_t top = StatusKiB("VmHWM");
        malloc_trim(0);
        const std::int64_t after = StatusKiB("VmRSS");
        if (!opened || !reset || before < 0 || top < before) {
            state.SkipWithError("open or measurement failed");
            return;
        }
        peak = std::max(peak, double(top - before) * 1024);
        held = std::max(held, double(after - before) * 1024);
    }
    const double samples = double(TotalSamples);
    state.counters["peak_B/sample"] = peak / samples;
    state.counters["held_B/sample"] = held / samples;
    state.counters["file_B/sample"] = double(KmxImage().size()) / samples;
}
BENCHMARK(BM_KmxOpenFilePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bytes of every `data` text of `image`, each decoded from Base64; the total byte count.
std::int64_t DecodeSampleTexts(std::string_view image)
{
    std::int64_t decodedBytes = 0;
    const std::string_view open = "<data>";
    for (std::size_t at = image.find(open); at != std::string_view::npos; at = image.find(open, at)) {
        at += open.size();
        const std::size_t end = image.find('<', at);
        Base64Decoder decoder;
        std::vector<unsigned char> bytes;
        decoder.Add(image.substr(at, end - at), bytes);
        if (!decoder.Finish(bytes))
            return -1;
        decodedBytes += std::int64_t(bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        at = end;
    }
    return decodedBytes;
}

// Floor of BM_KmxOpenStream.
void BM_KmxDecodeFloor(benchmark::State& state)
{
    KmxImage();
    for (auto _ : state) {
        if (DecodeSampleTexts(KmxImage()) != TotalSamples * 2) {
            state.SkipWithError("decoding failed");
            return;
        }
    }
    Report(state);
}
BENCHMARK(BM_KmxDecodeFloor)->Unit(benchmark::kMillisecond);

// Floor of BM_KmxOpenFile: the whole file read, then its sample texts decoded.
void BM_KmxReadAndDecodeFloor(benchmark::State& state)
{
    const std::string path = KmxPath().toStdString();
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        std::string bytes(KmxImage().size(), '\0');
        if (!file.read(bytes.data(), std::streamsize(bytes.size())) || DecodeSampleTexts(bytes) != TotalSamples * 2) {
            state.SkipWithError("reading or decoding failed");
            return;
        }
    }
    Report(state);
}
BENCHMARK(BM_KmxReadAndDecodeFloor)->Unit(benchmark::kMillisecond);

// Reference: every token of the same bytes read once by the XML parser, and the text of every
// `data` element decoded from Base64.
void BM_KmxXmlWalk(benchmark::State& state)
{
    const QString dataName = QStringLiteral("data");
    KmxImage();
    for (auto _ : state) {
        QXmlStreamReader reader(QByteArray::fromRawData(KmxImage().data(), static_cast<qsizetype>(KmxImage().size())));
        reader.setNamespaceProcessing(false);
        QString text;
        bool inData = false;
        std::int64_t decodedBytes = 0;
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                inData = reader.name() == dataName;
                text.clear();
                break;
            case QXmlStreamReader::Characters:
                if (inData)
                    text += reader.text();
                break;
            case QXmlStreamReader::EndElement:
                if (inData) {
                    std::vector<unsigned char> bytes(static_cast<std::size_t>(text.size() / 4 + 1) * 3);
                    decodedBytes += Base64Decode(text.constData(), static_cast<int>(text.size()), bytes.data(),
                                                 static_cast<int>(bytes.size()));
                    benchmark::DoNotOptimize(bytes.data());
                    inData = false;
                }
                break;
            default:
                break;
            }
        }
        if (reader.hasError() || decodedBytes != TotalSamples * 2) {
            state.SkipWithError("walk failed");
            return;
        }
    }
    Report(state);
}
BENCHMARK(BM_KmxXmlWalk)->Unit(benchmark::kMillisecond);

} // namespace

#include "core/base/Base64.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

// Opening an XML recorded-data file (.kmx) of 4 channels of 1 million samples each from memory,
// beside its floor: a bare XML walk of the same bytes that decodes the Base64 sample texts. Both
// report bytes per second (the file's size) and samples per second (items_per_second).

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
                          "<base><serial>52C10001</serial><model>RTR-500</model><name>Office</name></base>\r\n";
        for (int c = 0; c < ChannelCount; ++c) {
            std::vector<unsigned char> bytes(std::size_t{SamplesPerChannel} * 2);
            for (int i = 0; i < SamplesPerChannel; ++i) {
                const unsigned code = 800 + (i + 37 * c) % 500;
                bytes[2 * std::size_t(i)] = static_cast<unsigned char>(code & 0xFF);
                bytes[2 * std::size_t(i) + 1] = static_cast<unsigned char>(code >> 8);
            }
            const std::string n = std::to_string(c + 1);
            xml += "<ch><serial>5A2C0001</serial><model>TR-71</model><name tag=\"ch" + n + "\">Logger</name>"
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

// Floor of BM_KmxOpenStream: every token of the same bytes read once, and the text of every
// `data` element decoded from Base64.
void BM_KmxXmlWalkFloor(benchmark::State& state)
{
    const QString dataName = QStringLiteral("data");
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
BENCHMARK(BM_KmxXmlWalkFloor)->Unit(benchmark::kMillisecond);

} // namespace

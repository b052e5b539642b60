#include "BenchChannels.h"

#include "app/core/AppCh.h"
#include "app/core/FileCsv.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

// The CSV export of 10 channels x 1 million samples on common times (1 million data lines) in
// lines per second, beside a floor that writes the same bytes, line by line, to the same kind of
// file (through a temporary file renamed over the target): the difference is the merging and the
// formatting.

namespace {

constexpr int ChannelCount = 10;
constexpr std::uint32_t Rows = 1'000'000;
constexpr std::int64_t Interval = 60'000;

std::shared_ptr<AppCh> Channel(int index)
{
    const auto codeOf = [index](std::uint32_t i) { return 800 + (i * 7 + std::uint32_t(index) * 13) % 500; };
    return AppCh::Create(CelsiusChannel(QStringLiteral("Ch%1").arg(index + 1), 1, Rows, Interval, codeOf));
}

FileCsv& Export()
{
    static FileCsv csv = [] {
        FileCsv made;
        for (int i = 0; i < ChannelCount; ++i)
            made.channels.push_back(Channel(i));
        return made;
    }();
    return csv;
}

// Writes prepared lines, each with one stream write, as the export does.
class PreparedLines : public VnGraphFileLib::IFile {
public:
    // `bytes` must outlive the object.
    explicit PreparedLines(const std::string& bytes)
    {
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find('\n', at) + 1;
            m_lines.emplace_back(bytes.data() + at, end - at);
            at = end;
        }
    }
    void SaveImpl(std::ostream& os) override
    {
        for (const std::string_view line : m_lines)
            os.write(line.data(), std::streamsize(line.size()));
    }
    void LoadImpl(std::istream&) override {}
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> GetChannels() override { return {}; }

private:
    std::vector<std::string_view> m_lines;
};

void CsvExport(benchmark::State& state)
{
    FileCsv& csv = Export();
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.csv"));
    for (auto _ : state) {
        const VnGraphFileLib::Result result = csv.SaveFile(path);
        if (result.code != 0)
            state.SkipWithError("the export failed");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(CsvExport)->Unit(benchmark::kMillisecond);

void CsvWriteSameBytes(benchmark::State& state)
{
    std::ostringstream os;
    Export().SaveImpl(os);
    const std::string bytes = os.str();
    PreparedLines lines(bytes);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("floor.csv"));
    for (auto _ : state) {
        if (lines.SaveFile(path).code != 0)
            state.SkipWithError("the write failed");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(CsvWriteSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

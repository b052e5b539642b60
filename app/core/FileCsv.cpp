#include "app/core/FileCsv.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/DataTable.h"
#include "core/base/TextConv.h"
#include "core/filelib/Result.h"
#include "core/filelib/ThrowNotImplemented.h"
#include "core/graph/ChSampleRange.h"

#include <QStringList>

#include <algorithm>
#include <string>

namespace {

constexpr std::int64_t kDaylightShiftMs = 3600000;

// One line: every cell quoted, its own quotes doubled, the cells joined by the separator.
class CsvLine {
public:
    explicit CsvLine(QChar separator) : m_separator(separator) {}

    CsvLine& Cell(const QString& text)
    {
        if (!m_text.isEmpty())
            m_text += m_separator;
        m_text += u'"';
        m_text += FileCsv::QuoteField(text);
        m_text += u'"';
        return *this;
    }
    const QString& Text() const { return m_text; }
    void Clear() { m_text.clear(); }

private:
    QChar m_separator;
    QString m_text;
};

// Converts the line to the ANSI code page, ends it with CR LF and writes it with one write.
void WriteLine(std::ostream& os, const QString& line, int tag)
{
    std::string bytes = WideToAnsi(line);
    bytes += "\r\n";
    if (!os.write(bytes.data(), std::streamsize(bytes.size())))
        throw VnGraphFileLib::Result(51, tag, "FileCsv::SaveImpl");
}

// Whether a channel records faster than once a second; -1 (no interval of its own) does not count.
bool RecordsBelowOneSecond(const AppCh& channel)
{
    const std::int64_t interval = channel.GetInterval();
    return interval != -1 && interval < 1000;
}

}  // namespace

FileCsv::FileCsv() = default;
FileCsv::~FileCsv() = default;

QString FileCsv::QuoteField(const QString& text)
{
    if (!text.contains(u'"'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return quoted;
}

void FileCsv::BuildDataTable(DataTable& table, std::vector<const AppCh*>& received) const
{
    table.Clear();
    received.clear();
    table.newestFirst = newestFirst;
    table.fillValue = fillValue;
    table.pageMode = DataTable::kAllRows;
    std::vector<double> pairs;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const AppCh& channel = *channels[i];
        pairs.clear();
        channel.GetDataRange(0.0, DBL_MAX, 0, 0).ForEachBatch([&pairs](std::span<const vngGraph::ChSample> batch) {
            for (const vngGraph::ChSample& sample : batch) {
                pairs.push_back(sample.time);
                pairs.push_back(sample.value);
            }
        });
        if (pairs.empty())
            continue;
        if (table.AddCh(FormatNumberLabel(int(i)), pairs.data(), int(pairs.size())) == 0)
            received.push_back(&channel);
    }
    table.Build();
    table.dirty = false;
}

void FileCsv::SaveImpl(std::ostream& os)
{
    DataTable table;
    std::vector<const AppCh*> columns;
    BuildDataTable(table, columns);
    const bool withMs = std::any_of(channels.begin(), channels.end(),
                                    [](const std::shared_ptr<AppCh>& ch) { return RecordsBelowOneSecond(*ch); });

    const QString dateTime = QStringLiteral("Date/Time");
    CsvLine line(separator == kTab ? QChar(u'\t') : QChar(u','));
    line.Cell(dateTime).Cell(dateTime);
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (std::find(columns.begin(), columns.end(), channels[i].get()) != columns.end())
            line.Cell(FormatNumberLabel(int(i)));
    WriteLine(os, line.Text(), 7000);

    line.Clear();
    line.Cell(dateTime).Cell(dateTime);
    for (const AppCh* channel : columns)
        line.Cell(FormatChName(*channel));
    WriteLine(os, line.Text(), 7001);

    line.Clear();
    line.Cell(QString()).Cell(QString());
    for (const AppCh* channel : columns)
        line.Cell(FormatChUnit(*channel));
    WriteLine(os, line.Text(), 7002);

    // The whole table at once: per row the time, then one value per column.
    const int cellCount = table.GetPageCellCount(0);
    if (cellCount <= 0)
        return;
    std::vector<double> cells(static_cast<std::size_t>(cellCount));
    const int rows = table.GetRow(0, cells.data(), cellCount);
    const std::size_t width = columns.size() + 1;
    for (int r = 0; r < rows; ++r) {
        const double* row = cells.data() + std::size_t(r) * width;
        const bool allGaps = std::all_of(row + 1, row + width, [](double v) { return v == vngGraph::GapMark; });
        if (allGaps) {
            WriteLine(os, QString(), 7003);
            continue;
        }
        const std::int64_t ms = SecondsToMs(row[0]);
        line.Clear();
        line.Cell(FormatDateTimeMs(ms, withMs, kDaylightShiftMs)).Cell(FormatSerialDateMs(ms));
        for (std::size_t c = 1; c < width; ++c)
            line.Cell(FormatDataTableValue(*columns[c - 1], viewSetting, row[c], nullptr));
        WriteLine(os, line.Text(), 7003);
    }
}

void FileCsv::LoadImpl(std::istream&)
{
    VnGraphFileLib::ThrowNotImplemented();
}

std::vector<std::shared_ptr<VnGraphFileLib::ICh>> FileCsv::GetChannels()
{
    VnGraphFileLib::ThrowNotImplemented();
}

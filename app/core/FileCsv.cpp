#include "app/core/FileCsv.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/DataTable.h"
#include "core/base/TextConv.h"
#include "core/filelib/Result.h"
#include "core/filelib/ThrowNotImplemented.h"
#include "core/graph/ChSampleRange.h"
#include "platform/res/FormatText.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr std::int64_t kDaylightShiftMs = 3600000;
// Rows of the table read at a time.
constexpr int kRowsPerPage = 4096;
// Bytes gathered for one write.
constexpr std::size_t kWriteSize = 1 << 20;

// Lines of quoted cells, their own quotes doubled, the cells joined by the separator, each line
// in the ANSI code page as the conversion of the whole line gives it (which ends it at a NUL) and
// ended by CR LF; gathered as bytes for few, large writes.
class CsvLines {
public:
    CsvLines(std::ostream& os, char separator) : m_os(os), m_separator(separator) {}

    CsvLines& Text(QStringView text)
    {
        if (!Open())
            return *this;
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        const QStringView kept = nul < 0 ? text : text.left(nul);
        if (std::all_of(kept.begin(), kept.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            for (const QChar c : kept) {
                if (c == u'"')
                    m_bytes += '"';
                m_bytes += char(c.unicode());
            }
        } else {
            m_bytes += WideToAnsi(FileCsv::QuoteField(kept.toString()));
        }
        if (nul >= 0)
            m_cut = true;
        else
            m_bytes += '"';
        return *this;
    }
    // The cell of "%.*f" of the value.
    CsvLines& Fixed(double value, int places)
    {
        if (Open()) {
            AppendFixedText(m_bytes, value, places);
            m_bytes += '"';
        }
        return *this;
    }
    void EndLine()
    {
        m_bytes += "\r\n";
        m_lineStarted = false;
        m_cut = false;
    }
    // Writes the lines gathered (with `tag` when the write fails), or only once they fill a block.
    void Write(int tag) { WriteBytes(tag); }
    void WriteWhenFull(int tag)
    {
        if (m_bytes.size() >= kWriteSize)
            WriteBytes(tag);
    }

private:
    // Starts a cell; false when the line was cut.
    bool Open()
    {
        if (m_cut)
            return false;
        if (m_lineStarted)
            m_bytes += m_separator;
        m_lineStarted = true;
        m_bytes += '"';
        return true;
    }
    void WriteBytes(int tag)
    {
        if (m_bytes.empty())
            return;
        if (!m_os.write(m_bytes.data(), std::streamsize(m_bytes.size())))
            throw VnGraphFileLib::Result(51, tag, "FileCsv::SaveImpl");
        m_bytes.clear();
    }

    std::ostream& m_os;
    char m_separator;
    std::string m_bytes;
    bool m_lineStarted = false;
    bool m_cut = false;  // the line's text reached a NUL
};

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
    table.pageMode = DataTable::kRowsPerPage;
    table.pageSize = kRowsPerPage;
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
    CsvLines lines(os, separator == kTab ? '\t' : ',');
    lines.Text(dateTime).Text(dateTime);
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (std::find(columns.begin(), columns.end(), channels[i].get()) != columns.end())
            lines.Text(FormatNumberLabel(int(i)));
    lines.EndLine();
    lines.Write(7000);

    lines.Text(dateTime).Text(dateTime);
    for (const AppCh* channel : columns)
        lines.Text(FormatChName(*channel));
    lines.EndLine();
    lines.Write(7001);

    lines.Text(QString()).Text(QString());
    for (const AppCh* channel : columns)
        lines.Text(FormatChUnit(*channel));
    lines.EndLine();
    lines.Write(7002);

    // Plain numbers are written here; marked, special and converted values as the table shows them.
    std::vector<int> places;
    for (const AppCh* channel : columns)
        places.push_back(viewSetting.alarmMarking != 0 ? -1 : ChValuePlaces(*channel));
    // Page by page: per row the time, then one value per column.
    const std::size_t width = columns.size() + 1;
    std::vector<double> cells;
    for (int page = 0; page < table.GetPageCount(); ++page) {
        cells.resize(static_cast<std::size_t>(std::max(table.GetPageCellCount(page), 0)));
        const int rows = table.GetRow(page, cells.data(), int(cells.size()));
        for (int r = 0; r < rows; ++r) {
            const double* row = cells.data() + std::size_t(r) * width;
            const bool allGaps = std::all_of(row + 1, row + width, [](double v) { return v == vngGraph::GapMark; });
            if (!allGaps) {
                const std::int64_t ms = SecondsToMs(row[0]);
                lines.Text(FormatDateTimeMs(ms, withMs, kDaylightShiftMs));
                if (const std::optional<double> serial = SerialDateMs(ms))
                    lines.Fixed(*serial, 10);
                else
                    lines.Text(QString());
                for (std::size_t c = 1; c < width; ++c) {
                    const double value = row[c];
                    if (places[c - 1] >= 0 && value < kDataTableSpecialFrom)
                        lines.Fixed(value, places[c - 1]);
                    else
                        lines.Text(FormatDataTableValue(*columns[c - 1], viewSetting, value, nullptr));
                }
            }
            lines.EndLine();
            lines.WriteWhenFull(7003);
        }
    }
    lines.Write(7003);
}

void FileCsv::LoadImpl(std::istream&)
{
    VnGraphFileLib::ThrowNotImplemented();
}

std::vector<std::shared_ptr<VnGraphFileLib::ICh>> FileCsv::GetChannels()
{
    VnGraphFileLib::ThrowNotImplemented();
}

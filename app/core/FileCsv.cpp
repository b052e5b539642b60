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

#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr std::int64_t kDaylightShiftMs = 3600000;
// Rows of the table formatted, and written, at a time.
constexpr int kRowsPerPage = 1024;
// Bytes a cell usually takes (quotes and separator included): what a page's text reserves.
constexpr std::size_t kCellBytesGuess = 12;

// Lines of quoted cells, their own quotes doubled, the cells joined by the separator, each line
// in the ANSI code page as the conversion of the whole line gives it (which ends it at a NUL) and
// ended by CR LF; gathered as bytes.
class CsvLines {
public:
    explicit CsvLines(char separator) : m_separator(separator) {}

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
    // Room for about `bytes` more, so that the lines grow without copying.
    void Reserve(std::size_t bytes) { m_bytes.reserve(m_bytes.size() + bytes); }
    // Hands the lines over; none are left.
    std::string Take() { return std::exchange(m_bytes, {}); }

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

    char m_separator;
    std::string m_bytes;
    bool m_lineStarted = false;
    bool m_cut = false;  // the line's text reached a NUL
};

// Writes the bytes with one write; a failed one throws Result {51, tag}.
void Write(std::ostream& os, const std::string& bytes, int tag)
{
    if (!bytes.empty() && !os.write(bytes.data(), std::streamsize(bytes.size())))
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
    table.pageMode = DataTable::kRowsPerPage;
    table.pageSize = kRowsPerPage;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const AppCh& channel = *channels[i];
        // The table reads the samples where they lie.
        if (table.AddCh(FormatNumberLabel(int(i)), channel.GetDataRange(0.0, DBL_MAX, 0, 0)) == 0)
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
    const char separatorChar = separator == kTab ? '\t' : ',';

    const QString dateTime = QStringLiteral("Date/Time");
    CsvLines lines(separatorChar);
    lines.Text(dateTime).Text(dateTime);
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (std::find(columns.begin(), columns.end(), channels[i].get()) != columns.end())
            lines.Text(FormatNumberLabel(int(i)));
    lines.EndLine();
    Write(os, lines.Take(), 7000);

    lines.Text(dateTime).Text(dateTime);
    for (const AppCh* channel : columns)
        lines.Text(FormatChName(*channel));
    lines.EndLine();
    Write(os, lines.Take(), 7001);

    lines.Text(QString()).Text(QString());
    for (const AppCh* channel : columns)
        lines.Text(FormatChUnit(*channel));
    lines.EndLine();
    Write(os, lines.Take(), 7002);

    // Plain numbers are written here; marked, special and converted values as the table shows them.
    std::vector<int> places;
    for (const AppCh* channel : columns)
        places.push_back(viewSetting.alarmMarking != 0 ? -1 : ChValuePlaces(*channel));
    // Per row the time, then one value per column.
    const std::size_t width = columns.size() + 1;
    const auto formatPage = [&](int page) {
        std::vector<double> cells(static_cast<std::size_t>(std::max(table.GetPageCellCount(page), 0)));
        const int rows = table.GetRow(page, cells.data(), int(cells.size()));
        CsvLines pageLines(separatorChar);
        pageLines.Reserve(std::size_t(std::max(rows, 0)) * (width * kCellBytesGuess + 2));
        QString timeText;  // reused by every line
        for (int r = 0; r < rows; ++r) {
            const double* row = cells.data() + std::size_t(r) * width;
            const bool allGaps = std::all_of(row + 1, row + width, [](double v) { return v == vngGraph::GapMark; });
            if (!allGaps) {
                const std::int64_t ms = SecondsToMs(row[0]);
                timeText.truncate(0);
                AppendDateTimeMs(timeText, ms, withMs, kDaylightShiftMs);
                pageLines.Text(timeText);
                if (const std::optional<double> serial = SerialDateMs(ms))
                    pageLines.Fixed(*serial, 10);
                else
                    pageLines.Text(QString());
                for (std::size_t c = 1; c < width; ++c) {
                    const double value = row[c];
                    if (places[c - 1] >= 0 && value < kDataTableSpecialFrom)
                        pageLines.Fixed(value, places[c - 1]);
                    else
                        pageLines.Text(FormatDataTableValue(*columns[c - 1], viewSetting, value, nullptr));
                }
            }
            pageLines.EndLine();
        }
        return pageLines.Take();
    };
    // The pages are formatted on several threads at once and written in their order.
    const int pages = table.GetPageCount();
    int nextPage = 0;
    tbb::parallel_pipeline(
        std::size_t(2 * tbb::this_task_arena::max_concurrency()),
        tbb::make_filter<void, int>(tbb::filter_mode::serial_in_order,
                                    [&](tbb::flow_control& control) {
                                        if (nextPage == pages)
                                            control.stop();
                                        return nextPage++;
                                    })
            & tbb::make_filter<int, std::string>(tbb::filter_mode::parallel, formatPage)
            & tbb::make_filter<std::string, void>(tbb::filter_mode::serial_in_order,
                                                  [&os](const std::string& bytes) { Write(os, bytes, 7003); }));
}

void FileCsv::LoadImpl(std::istream&)
{
    VnGraphFileLib::ThrowNotImplemented();
}

std::vector<std::shared_ptr<VnGraphFileLib::ICh>> FileCsv::GetChannels()
{
    VnGraphFileLib::ThrowNotImplemented();
}

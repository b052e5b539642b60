#pragma once

#include "core/graph/ChSampleRange.h"

#include <QString>

#include <cfloat>
#include <memory>
#include <span>
#include <vector>

// The samples of several channels merged into one table: a row per distinct sample time, a
// column per channel, the rows divided into pages. Times are seconds as doubles on whatever scale
// the callers pass. User-interface thread only (the CSV export uses a table of its own), except
// that the queries may run on several threads at once while nothing changes the table.
//
// Use: Clear; set the paging fields, and `dirty` when one of them changed; AddCh per column;
// while dirty, Build and clear `dirty`; then GetRow page by page. Both queries answer -1 while
// `dirty` is set.
class DataTable {
public:
    enum PageMode : int {
        kAllRows = 0,       // one page
        kRowsPerPage = 1,   // pageSize rows per page
        kSecondsPerPage = 2,  // periods of pageSize seconds, on whole multiples of it
        kWeekPerPage = 3,   // calendar weeks (UTC) starting on weekday pageSize (0 Sunday .. 6)
    };

    virtual ~DataTable();

    // The paging fields, set directly by the callers.
    double fillValue = DBL_MAX;  // the cell of a channel without a sample at the row's time
    int pageMode = kRowsPerPage;
    int pageSize = 100;          // rows, seconds or first weekday by the mode
    bool dirty = false;          // the page index no longer fits the channels or the fields
    bool newestFirst = false;    // rows and pages run from the newest time to the oldest

    // Removes every channel and page; dirty becomes false.
    void Clear();
    // Appends a channel of count / 2 (time, value) pairs, which must be in ascending time order,
    // and sets dirty. 0; -1 a null name; -2 no data; -3 a count below 1 or odd.
    int AddCh(const QString& name, const double* data, int count);
    // The same for the samples of a view, read where they lie (no copy): the channel that made
    // the view must outlive the table's use, its samples unchanged. 0; -1 a null name; -3 an
    // empty view.
    int AddCh(const QString& name, const vngGraph::ChSampleRange& samples);
    // The same for samples the table takes over. 0; -1 a null name; -3 none.
    int AddCh(const QString& name, std::vector<vngGraph::ChSample> samples);
    // Rebuilds the page index from the channels and the paging fields; dirty is left as it is.
    void Build();

    // The pages (the page index holds one more record, its end marker).
    int GetPageCount() const;
    // (channel count + 1) x the page's rows; -1 dirty; -2 a page number outside the page index
    // (the end marker is in it, with no rows).
    int GetPageCellCount(int page) const;
    // Writes the page's rows into `out`: each the time followed by one value per channel (the
    // fill value where a channel has no sample at that time; of samples of one channel at one time
    // the later one), in display order. The number of rows; -1 dirty; -2 no such page; -3 a
    // capacity (in doubles) below the page's cell count, nothing written.
    int GetRow(int page, double* out, int capacity) const;
    // Rows `first` .. first + count - 1 of the page in display order, as GetRow writes them, those
    // beyond the page's end left out: the number of rows written. -1 dirty; -2 no such page; -3 a
    // capacity below (channel count + 1) x the rows written, nothing written; -4 a negative first
    // or count.
    int GetRows(int page, int first, int count, double* out, int capacity) const;
    // The page's row times in ascending order, a view of the table's times valid until the next
    // Build or Clear; empty while dirty and for a number that is no page.
    std::span<const double> GetPageTimes(int page) const;
    // The page that holds the row of the time; -1 for a time that no row has, and while dirty.
    int FindPage(double time) const;

    int GetChannelCount() const { return static_cast<int>(m_channels.size()); }

private:
    using Sample = vngGraph::ChSample;
    // Samples the table holds itself, read as a view.
    class OwnedSamples;
    struct Channel {
        QString name;
        std::shared_ptr<const OwnedSamples> owned;  // null for a view of a caller's channel
        vngGraph::ChSampleRange samples;            // ascending time
    };
    struct Page {
        double start;  // oldest first: the page's smallest time; newest first: its largest
        int rows;
        std::size_t first = 0;  // the index of the page's smallest time in m_times
    };

    // The channel's samples where the table holds them itself; null for a view.
    static const Sample* Held(const Channel& channel);
    // Every distinct sample time, ascending.
    std::vector<double> DistinctTimes() const;
    void BuildPeriods(double firstBound, double step);

    std::vector<Channel> m_channels;
    std::vector<Page> m_pages;  // the pages, then the end marker; empty without any sample
    std::vector<double> m_times;  // the distinct times of the last Build, ascending
};

/*
 * Tests DataTable, which merges channels' (time, value) samples into rows, one per distinct time,
 * with the fill value wherever a channel has no sample at that time. It splits the rows into
 * pages: mode 0 puts every row on one page, mode 1 puts `pageSize` rows on each page, mode 2 uses
 * periods of `pageSize` seconds, and mode 3 uses weeks starting on Monday (size 1) or Sunday (size
 * 0). Fill builds a table either from copies of the pairs or from Samples views, and PageText and
 * Pages turn the pages into text for comparison. The tests also cover error codes, defaults,
 * malformed input and ranged reads.
 */
#include "app/core/DataTable.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace {

struct Ch {
    std::vector<double> pairs;  // time, value, time, value ...
};

// A channel's samples that a table reads where they lie.
class Samples final : public vngGraph::ChSampleSource {
public:
    // Reads the flat list two values at a time; a trailing odd value is left out because `i + 1 <
    // size` fails for it.
    explicit Samples(const std::vector<double>& pairs)
    {
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
            m_samples.push_back({pairs[i], pairs[i + 1]});
    }
    // The table asks for a window starting at `first`, and the length of `out` decides how many
    // samples are copied.
    void ReadSamples(std::size_t first, std::span<vngGraph::ChSample> out) const override
    {
        std::copy_n(m_samples.begin() + std::ptrdiff_t(first), out.size(), out.begin());
    }
    // The range points back at this object, so a Samples must outlive every table read through it;
    // that is why Fill keeps them in `views`.
    vngGraph::ChSampleRange All() const { return {this, 0, m_samples.size()}; }

private:
    std::vector<vngGraph::ChSample> m_samples;
};

// Fills a table the way its users do and builds it: with copies of the pairs, or, given `views`,
// with views of them that `views` keeps.
void Fill(DataTable& table, const std::vector<Ch>& channels, int mode, int size, bool newestFirst,
          std::vector<std::unique_ptr<Samples>>* views = nullptr)
{
    // The table is cleared first because tests reuse one table across several fills.
    table.Clear();
    table.pageMode = mode;
    table.pageSize = size;
    table.newestFirst = newestFirst;
    for (const Ch& ch : channels) {
        if (views) {
            views->push_back(std::make_unique<Samples>(ch.pairs));
            EXPECT_EQ(table.AddCh(QStringLiteral("ch"), views->back()->All()), 0);
        } else {
            EXPECT_EQ(table.AddCh(QStringLiteral("ch"), ch.pairs.data(), static_cast<int>(ch.pairs.size())), 0);
        }
    }
    // Queries answer -1 while `dirty` is set, even after Build, so the flag must be cleared before
    // the table can be read.
    table.Build();
    table.dirty = false;
}

// A page as "time:v,v time:v,-" ("-" for the fill value).
QString PageText(const DataTable& table, int page)
{
    const int cells = table.GetPageCellCount(page);
    // A negative cell count is an error code. The buffer is then empty, and GetRow's error comes
    // back as the page's text.
    std::vector<double> out(static_cast<std::size_t>(std::max(cells, 0)));
    const int rows = table.GetRow(page, out.data(), cells);
    if (rows < 0)
        return QString::number(rows);
    // Column 0 of each row holds the time and columns 1 to n hold the channels' values, so `cells`
    // must equal `rows` times `columns`.
    const int columns = table.GetChannelCount() + 1;
    EXPECT_EQ(rows * columns, cells);
    QStringList texts;
    for (int r = 0; r < rows; ++r) {
        QStringList values;
        for (int c = 1; c < columns; ++c) {
            const double v = out[static_cast<std::size_t>(r * columns + c)];
            values << (v == table.fillValue ? QStringLiteral("-") : QString::number(v));
        }
        // Times are printed with 17 significant digits, so neighbouring doubles such as 1e300 and
        // the next value above it stay distinct in the text.
        texts << QString::number(out[static_cast<std::size_t>(r * columns)], 'g', 17) + u':' + values.join(u',');
    }
    return texts.join(u' ');
}

QStringList Pages(const DataTable& table)
{
    QStringList pages;
    for (int page = 0; page < table.GetPageCount(); ++page)
        pages << PageText(table, page);
    return pages;
}

// Builds `count` samples with times 0, 1, 2 ... and values ten times the time; for example,
// Sequence(3) gives 0,0, 1,10, 2,20.
std::vector<double> Sequence(int count)
{
    std::vector<double> pairs;
    for (int i = 0; i < count; ++i)
        pairs.insert(pairs.end(), {double(i), double(i) * 10});
    return pairs;
}

// 2024-01-01 00:00:00 UTC, a Monday.
constexpr double kMonday = 1704067200;

TEST(DataTable, Pages)
{
    // Channels a and b share times 600 and 3600 and each also has times of its own. With hour
    // periods, a gives pages {600, 3000}, {3600} and {10800, 12600}; the hour from 7200 to 10800
    // has no samples and gets no page.
    const Ch a{{600, 1, 3000, 2, 3600, 3, 10800, 4, 12600, 5}};
    const Ch b{{600, 10, 3600, 30, 5000, 50}};
    const struct {
        const char* what;
        std::vector<Ch> channels;
        int mode;
        int size;
        bool newestFirst;
        QStringList pages;
    } cases[] = {
        {"same and own times", {a, b}, 0, 0, false,
         {"600:1,10 3000:2,- 3600:3,30 5000:-,50 10800:4,- 12600:5,-"}},
        {"all rows newest first", {a, b}, 0, 0, true,
         {"12600:5,- 10800:4,- 5000:-,50 3600:3,30 3000:2,- 600:1,10"}},
        {"rows per page", {a, b}, 1, 4, false, {"600:1,10 3000:2,- 3600:3,30 5000:-,50", "10800:4,- 12600:5,-"}},
        {"rows per page newest first", {a, b}, 1, 4, true,
         {"12600:5,- 10800:4,- 5000:-,50 3600:3,30", "3000:2,- 600:1,10"}},
        {"rows per page 0", {a}, 1, 0, false, {}},
        {"hours", {a}, 2, 3600, false, {"600:1 3000:2", "3600:3", "10800:4 12600:5"}},
        {"hours newest first", {a}, 2, 3600, true, {"12600:5 10800:4", "3600:3", "3000:2 600:1"}},
        {"after a gap", {Ch{{600, 1, 10800, 2, 11400, 3}}}, 2, 3600, false, {"600:1", "10800:2 11400:3"}},
        {"seconds 0", {a}, 2, 0, false, {}},
        {"weeks from Monday", {Ch{{kMonday - 43200, 1, kMonday, 2, kMonday + 43200, 3, kMonday + 604800, 4}}}, 3, 1, false,
         {"1704024000:1", "1704067200:2 1704110400:3", "1704672000:4"}},
        {"weeks from Sunday", {Ch{{kMonday - 43200, 1, kMonday, 2, kMonday + 518400, 3}}}, 3, 0, false,
         {"1704024000:1 1704067200:2", "1704585600:3"}},
        {"weeks newest first", {Ch{{kMonday - 43200, 1, kMonday, 2}}}, 3, 1, true, {"1704067200:2", "1704024000:1"}},
        {"weeks before 1970", {Ch{{-86400, 1}}}, 3, 1, false, {}},
        {"unknown mode", {a}, 4, 1, false, {}},
        {"repeated time: the later sample", {Ch{{1, 1, 2, 2, 2, 3, 3, 4}}}, 0, 0, false, {"1:1 2:3 3:4"}},
        {"repeated time newest first", {Ch{{1, 1, 2, 2, 2, 3, 3, 4}}}, 1, 2, true, {"3:4 2:3", "1:1"}},
        // The period walk moves its bound past every time in one step.
        {"gap of centuries at 1 s", {Ch{{0, 1, 1e10, 2, 1e10 + 0.5, 3}}}, 2, 1, false, {"0:1", "10000000000:2 10000000000.5:3"}},
        {"times beyond a second's resolution", {Ch{{1e300, 1, std::nextafter(1e300, HUGE_VAL), 2}}}, 2, 1, false,
         {"1.0000000000000001e+300:1", "1.0000000000000002e+300:2"}},
        // A page may start at time 0: only the last page reaches to the end.
        {"page at time 0, newest first", {Ch{{0, 1, 5, 2}}}, 1, 1, true, {"5:2", "0:1"}},
        {"negative times newest first", {Ch{{-2, 1, -1, 2}}}, 1, 1, true, {"-1:2", "-2:1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataTable table;
        // A fill value is set explicitly so that PageText can recognise the empty cells.
        table.fillValue = 1e300;
        Fill(table, c.channels, c.mode, c.size, c.newestFirst);
        EXPECT_EQ(Pages(table), c.pages);
        // The same channels read where they lie.
        std::vector<std::unique_ptr<Samples>> views;
        DataTable viewed;
        viewed.fillValue = table.fillValue;
        // The same channels read through views must give exactly the same pages as copies.
        Fill(viewed, c.channels, c.mode, c.size, c.newestFirst, &views);
        EXPECT_EQ(Pages(viewed), c.pages);
        // With no pages, even page 0 is out of range (-2). Otherwise the page one past the last
        // reports 0 cells yet still cannot be read.
        if (c.pages.isEmpty()) {
            EXPECT_EQ(table.GetPageCellCount(0), -2);
            double cell = 0;
            EXPECT_EQ(table.GetRow(0, &cell, 1), -2);
        } else {
            // The end marker is in the page index but is no page.
            EXPECT_EQ(table.GetPageCellCount(table.GetPageCount()), 0);
            double cell = 0;
            EXPECT_EQ(table.GetRow(table.GetPageCount(), &cell, 1), -2);
        }
    }
}

// 250 rows at 100 rows per page give pages of 100, 100 and 50 rows, that is 200, 200 and 100 cells
// (time plus one channel). out[198] holds the time of row 99: 99 oldest first, or 249 - 99 = 150
// newest first.
TEST(DataTable, RowsPerPageOf250Times)
{
    DataTable table;
    const std::vector<double> pairs = Sequence(250);
    for (const bool newestFirst : {false, true}) {
        Fill(table, {Ch{pairs}}, 1, 100, newestFirst);
        ASSERT_EQ(table.GetPageCount(), 3);
        EXPECT_EQ(table.GetPageCellCount(0), 200);
        EXPECT_EQ(table.GetPageCellCount(1), 200);
        EXPECT_EQ(table.GetPageCellCount(2), 100);
        std::vector<double> out(200);
        EXPECT_EQ(table.GetRow(0, out.data(), 200), 100);
        EXPECT_EQ(out[0], newestFirst ? 249 : 0);
        EXPECT_EQ(out[198], newestFirst ? 150 : 99);
        EXPECT_EQ(table.GetRow(2, out.data(), 200), 50);
        EXPECT_EQ(out[0], newestFirst ? 49 : 200);
    }
}

TEST(DataTable, AddChAndQueryErrors)
{
    DataTable table;
    const double pairs[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // A pair count that is odd, zero or negative gives -3, as does an empty range or vector. A
    // null name gives -1 and null data gives -2. A failed add leaves the table empty and not
    // dirty.
    EXPECT_EQ(table.AddCh(QStringLiteral("a"), pairs, 7), -3);
    EXPECT_EQ(table.AddCh(QStringLiteral("a"), pairs, 0), -3);
    EXPECT_EQ(table.AddCh(QStringLiteral("a"), pairs, -2), -3);
    EXPECT_EQ(table.AddCh(QString(), pairs, 8), -1);
    EXPECT_EQ(table.AddCh(QStringLiteral("a"), nullptr, 8), -2);
    const Samples samples({1, 2});
    EXPECT_EQ(table.AddCh(QString(), samples.All()), -1);
    EXPECT_EQ(table.AddCh(QStringLiteral("a"), vngGraph::ChSampleRange()), -3);
    EXPECT_EQ(table.AddCh(QString(), std::vector<vngGraph::ChSample>{{1, 2}}), -1);
    EXPECT_EQ(table.AddCh(QStringLiteral("a"), std::vector<vngGraph::ChSample>{}), -3);
    EXPECT_EQ(table.GetChannelCount(), 0);
    EXPECT_FALSE(table.dirty);

    // An empty but non-null name is accepted; only a null QString is refused.
    EXPECT_EQ(table.AddCh(QString(""), pairs, 8), 0);
    EXPECT_TRUE(table.dirty);
    std::vector<double> out(8, -1);
    EXPECT_EQ(table.GetPageCellCount(0), -1);
    EXPECT_EQ(table.GetRow(0, out.data(), 8), -1);
    table.Build();
    EXPECT_EQ(table.GetRow(0, out.data(), 8), -1);
    table.dirty = false;

    EXPECT_EQ(table.GetPageCellCount(0), 8);
    // A buffer one cell too small gives -3 and leaves the buffer untouched.
    EXPECT_EQ(table.GetRow(0, out.data(), 7), -3);
    EXPECT_EQ(out, std::vector<double>(8, -1));
    EXPECT_EQ(table.GetRow(-1, out.data(), 8), -2);
    // Four rows, one per pair, filling all 8 cells with time and value.
    EXPECT_EQ(table.GetRow(0, out.data(), 8), 4);
    EXPECT_EQ(out, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Clear drops both the channels and the pages, so page 0 is then out of range.
    table.Clear();
    EXPECT_EQ(table.GetChannelCount(), 0);
    EXPECT_EQ(table.GetPageCount(), 0);
    EXPECT_EQ(table.GetPageCellCount(0), -2);
}

TEST(DataTable, DefaultsAndRebuild)
{
    DataTable table;
    EXPECT_EQ(table.fillValue, DBL_MAX);
    EXPECT_EQ(table.pageMode, 1);
    EXPECT_EQ(table.pageSize, 100);
    EXPECT_FALSE(table.dirty);
    EXPECT_FALSE(table.newestFirst);

    // Three channels, two of them alike, sharing some times.
    const std::vector<double> a = Sequence(10);
    const std::vector<double> b{{0.5, 1, 3, 2, 20, 3}};
    // a has times 0 to 9 and b has 0.5, 3 and 20. The distinct times are 0 to 9, 0.5 and 20,
    // giving 12 rows of 4 cells (time plus three channels), or 48 cells.
    Fill(table, {Ch{a}, Ch{b}, Ch{a}}, 0, 0, false);
    EXPECT_EQ(table.GetPageCellCount(0), 12 * 4);
    EXPECT_EQ(PageText(table, 0).split(u' ').mid(0, 3), (QStringList{"0:0,-,0", "0.5:-,1,-", "1:10,-,10"}));

    // Times out of order or NaN break the channel's contract; the page index still counts the
    // distinct times, also when the disorder shows only after a merge began.
    std::vector<std::unique_ptr<Samples>> views;
    // The loop runs once with copies (null `views`) and once with views.
    for (auto* held : {static_cast<decltype(&views)>(nullptr), &views}) {
        // The distinct times are 1, 2 and 3, so the page index must report 3 rows and 9 cells.
        // GetRow is only bounded above because the disordered input may merge into fewer rows.
        Fill(table, {Ch{{3, 1, NAN, 2, 1, 3, 3, 4}}, Ch{{1, 1, 2, 2}}}, 0, 0, false, held);
        EXPECT_EQ(table.GetPageCount(), 1);
        EXPECT_EQ(table.GetPageCellCount(0), 3 * 3);
        std::vector<double> out(9);
        EXPECT_LE(table.GetRow(0, out.data(), 9), 3);
    }
}

// The ranged query gives the slices of GetRow; the page times and FindPage follow the pages.
TEST(DataTable, RangedQuery)
{
    // Three channels over 7 days with own, shared and repeated times.
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> c;
    for (int i = 0; i < 400; ++i) {
        // Times for a are 1500 s apart; b is offset by 700 s on every third step, and c repeats
        // each of its times with a second value that the table must keep.
        a.insert(a.end(), {kMonday + i * 1500.0, double(i)});
        if (i % 3 == 0)
            b.insert(b.end(), {kMonday + i * 1500.0 + 700, double(-i)});
        if (i % 5 == 0)
            c.insert(c.end(), {kMonday + i * 1500.0, 1.0, kMonday + i * 1500.0, double(i) / 2});  // the later wins
    }
    const struct {
        int mode;
        int size;
    } modes[] = {{0, 0}, {1, 100}, {1, 7}, {2, 3600}, {2, 86400}, {3, 0}, {3, 1}};
    std::vector<std::unique_ptr<Samples>> views;
    for (const auto& m : modes) {
        for (const bool newestFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << m.mode << " size " << m.size << " newest first " << newestFirst);
            DataTable table;
            Fill(table, {Ch{a}, Ch{b}, Ch{c}}, m.mode, m.size, newestFirst, &views);
            const int pages = table.GetPageCount();
            ASSERT_GE(pages, 1);
            // Checks the first, middle and last page of each layout.
            for (const int page : {0, pages / 2, pages - 1}) {
                const int cells = table.GetPageCellCount(page);
                std::vector<double> whole(static_cast<std::size_t>(cells));
                const int rows = table.GetRow(page, whole.data(), cells);
                ASSERT_EQ(rows * 4, cells);
                // Page times come back in ascending order even when rows are newest first, so the
                // front then matches the page's last row.
                const std::span<const double> times = table.GetPageTimes(page);
                ASSERT_EQ(int(times.size()), rows);
                EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
                EXPECT_EQ(times.front(), whole[newestFirst ? std::size_t(cells - 4) : 0]);
                EXPECT_EQ(times.back(), whole[newestFirst ? 0 : std::size_t(cells - 4)]);
                for (const double time : times)
                    EXPECT_EQ(table.FindPage(time), page);
                // The slices include one that starts at the end and one that runs past it. When a
                // page has a single row, `rows - 2` is -1 and is skipped below.
                const std::pair<int, int> slices[] = {{0, rows}, {0, 1}, {rows / 2, 3}, {rows - 1, 1}, {rows - 2, 10}, {rows, 5}};
                for (const auto& [first, count] : slices) {
                    if (first < 0)
                        continue;
                    std::vector<double> slice(std::size_t(std::max(count, 0) * 4), -1);
                    const int got = table.GetRows(page, first, count, slice.data(), int(slice.size()));
                    // The row count is clipped to the rows left on the page; for example, with 100
                    // rows, first 98 and count 10 give 2, and a slice starting at the end gives 0.
                    const int expected = std::max(0, std::min(count, rows - first));
                    ASSERT_EQ(got, expected) << first << " " << count;
                    EXPECT_TRUE(std::equal(slice.begin(), slice.begin() + got * 4, whole.begin() + first * 4));
                }
            }
            double cell = 0;
            // A negative first row gives -4, a one-cell buffer too small for a 4-cell row gives
            // -3, and a page past the last gives -2.
            EXPECT_EQ(table.GetRows(0, -1, 1, &cell, 1), -4);
            EXPECT_EQ(table.GetRows(0, 0, 1, &cell, 1), -3);
            EXPECT_EQ(table.GetRows(pages, 0, 1, &cell, 1), -2);
            // kMonday + 1 matches no sample time (a and c fall on multiples of 1500 s, b 700 s
            // after them), so no page holds it.
            EXPECT_EQ(table.FindPage(kMonday + 1), -1);
            EXPECT_TRUE(table.GetPageTimes(pages).empty());
            // Once marked dirty, the table refuses ranged reads, page times and lookups, even for
            // kMonday, which is a real sample time.
            table.dirty = true;
            EXPECT_EQ(table.GetRows(0, 0, 1, &cell, 1), -1);
            EXPECT_TRUE(table.GetPageTimes(0).empty());
            EXPECT_EQ(table.FindPage(kMonday), -1);
        }
    }
}

}  // namespace

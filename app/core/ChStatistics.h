#pragma once

#include "core/graph/ChSampleRange.h"

#include <QString>

#include <cstdint>
#include <optional>

class AppCh;

// What the program shows about one channel between the two axis cursors: the samples in the
// range, the data at cursor A and at cursor B, and the texts of the statistics columns. A plain
// record made per channel on the user-interface thread; the channel must outlive it and keep its
// samples meanwhile.
class ChStatistics {
public:
    struct Point {
        double time = 0.0;   // seconds
        double value = 0.0;  // display units, or a no-data marker
    };

    // The range from the earlier to the later cursor time (both included); A belongs to cursor
    // A and B to cursor B whichever comes first. A cursor outside the data gives its own time
    // with the no-value marker. A null channel gives an empty range.
    ChStatistics(const AppCh* channel, double tA, double tB);
    // An empty range: every statistic "----", the count "0".
    explicit ChStatistics(const AppCh* channel);

    const AppCh* channel;
    int ascending = 1;  // cursor A at or before cursor B
    vngGraph::ChSampleRange range;
    Point a;
    Point b;
    QString emptyText = QStringLiteral("----");
    int subSecond = 0;  // the channel's interval is below 1000 ms (-1, unknown, included)

    // One walk over the range: the samples that are not gap markers, and of the valid values
    // their number, smallest, largest and sum.
    struct Totals {
        int count = 0;
        int valid = 0;
        double minimum = 0.0;
        double maximum = 0.0;
        double sum = 0.0;
    };
    const Totals& GetTotals() const;

private:
    mutable std::optional<Totals> m_totals;
};

// The positions of cursor A (start) and cursor B (end) of the current graph's first time axis,
// unordered; false, with nothing written, without a graph, a time axis or its cursor.
bool GetCalcRange(double* start, double* end);
// False for the two markers (no value, gap between blocks).
bool IsValidSampleValue(double value);

// The statistics texts; "----" where there is nothing to show.
QString StatCountText(const ChStatistics& s);       // samples that are no gap marker; "0" for none
QString StatMinimumText(const ChStatistics& s);
QString StatMaximumText(const ChStatistics& s);
QString StatAverageText(const ChStatistics& s);
QString StatIntegratedText(const ChStatistics& s);  // the sum of the valid values
QString StatTimeAText(const ChStatistics& s);
QString StatTimeBText(const ChStatistics& s);
QString StatValueAText(const ChStatistics& s);
QString StatValueBText(const ChStatistics& s);
QString StatDurationText(const ChStatistics& s);    // B - A: "-", "%dday(s) ", "hh:mm:ss", ".mmm"
QString StatDifferenceText(const ChStatistics& s);  // value B - value A

// The titles of the statistics columns and of the channel columns beside them.
QString ColumnTitleNo();
QString ColumnTitleSerial();
QString ColumnTitleName();
QString ColumnTitleMaximum();
QString ColumnTitleMinimum();
QString ColumnTitleAverage();
QString ColumnTitleIntegrated();
QString ColumnTitleTimeA();
QString ColumnTitleValueA();
QString ColumnTitleTimeB();
QString ColumnTitleValueB();
QString ColumnTitleDuration();
QString ColumnTitleDifference();

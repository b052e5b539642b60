/*
 * Collapses each pixel column of a plot run to its entry, top, bottom and exit heights: Add
 * gathers a column until x changes, Finish flushes the last one, and Reduce drives this for one
 * run.
 */
#include "core/graph/PolylineColumnReducer.h"

#include <algorithm>

namespace vngGraph {

PolylineColumnReducer::PolylineColumnReducer(std::vector<POINT>& out)
    : out_(out)
{
}

void PolylineColumnReducer::Add(int x, int y)
{
    if (open_ && x == x_) {
        ++count_;
        last_ = y;
        largest_ = std::max(largest_, y);
        smallest_ = std::min(smallest_, y);
        return;
    }
    if (open_)
        FlushColumn();
    open_ = true;
    count_ = 1;
    x_ = x;
    first_ = last_ = largest_ = smallest_ = y;
}

void PolylineColumnReducer::Finish()
{
    if (open_)
        FlushColumn();
    open_ = false;
}

// The entry vertex always comes first; the top and bottom are skipped when they equal both the
// entry and the exit. Example: column ys 5, 9, 2, 5 give (x, 5), (x, 9), (x, 2) and no exit
// vertex, since the exit equals the entry.
void PolylineColumnReducer::FlushColumn()
{
    out_.push_back({x_, first_});
    if (count_ == 1)
        return;
    if (!(largest_ == first_ && largest_ == last_))
        out_.push_back({x_, largest_});
    if (!(smallest_ == first_ && smallest_ == last_))
        out_.push_back({x_, smallest_});
    if (last_ != first_)
        out_.push_back({x_, last_});
}

void PolylineColumnReducer::Reduce(const PlotRun& run, std::vector<POINT>& out)
{
    out.clear();
    PolylineColumnReducer reducer(out);
    for (const PlotPoint& p : run)
        reducer.Add(p.x, p.y);
    reducer.Finish();
}

} // namespace vngGraph

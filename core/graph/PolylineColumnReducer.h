#pragma once

#include "core/graph/PlotPoint.h"
#include "platform/draw/GdiTypes.h"

#include <vector>

namespace vngGraph {

// Reduces a polyline to at most four vertices per pixel column while keeping each column's entry
// height, full vertical extent and exit height, so spikes survive however many samples share a
// column. Points must arrive column by column (a new x closes the current column).
class PolylineColumnReducer {
public:
    // Vertices are appended to out, which must outlive the reducer.
    explicit PolylineColumnReducer(std::vector<POINT>& out);

    void Add(int x, int y);
    // Flushes the last column; call once after the last Add.
    void Finish();

    // Clears out and fills it with the reduced polyline of the run.
    static void Reduce(const PlotRun& run, std::vector<POINT>& out);

private:
    void FlushColumn();

    std::vector<POINT>& out_;
    bool open_ = false;
    int count_ = 0; // points seen in the current column
    int x_ = 0;
    int first_ = 0;
    int last_ = 0;
    int largest_ = 0;
    int smallest_ = 0;
};

} // namespace vngGraph

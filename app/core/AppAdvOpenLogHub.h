#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class AppCh;

namespace VnGraphFileLib {
class FileHub;
}

// What a Log Hub transfer of the advanced-open window hands over: the chart-value replies of each
// chart, page by page, read by one Log Hub reader per chart; End adds the channels of every
// chart as one undoable step. User-interface thread.
class AppAdvOpenLogHub {
public:
    // Consecutive parse failures at which the transfer stops with an error box.
    static constexpr int FailuresToStop = 3;

    // A new transfer: nothing kept.
    void Begin();
    // A fresh reader for the next chart.
    void Reset();
    // One reply page: the chart's earliest first time (seconds, 0 without a channel) when it
    // parsed; -1 when it did not; -3 (after one error box on the user-interface thread) at the
    // third failure in a row and every further one.
    std::int64_t AddChartValue(const char* body, int size);
    // Keeps the reader's channels that hold samples, styled.
    void EndChart();
    // Adds the kept channels as one undoable step; nothing without any.
    void End();

    std::vector<std::shared_ptr<AppCh>> kept;
    std::shared_ptr<VnGraphFileLib::FileHub> reader;
    int failures = 0;
};

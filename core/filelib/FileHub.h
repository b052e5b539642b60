#pragma once

#include "core/filelib/HubChart.h"
#include "core/filelib/IFile.h"
#include "core/filelib/Result.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

namespace VnGraphFileLib {

// The reader of Log Hub chart answers: the pages of one chart request, newest first, become one
// HubChart, which is handed out as channels. Made by the application for each request (not by
// the reader factory); it cannot write.
class FileHub : public IFile
{
public:
    FileHub() = default;

    // Throws std::logic_error "not impremented".
    void SaveImpl(std::ostream& os) override;
    // Reads the whole stream as one page and replaces the chart with it. Throws {52, 8200, ""}
    // for an empty stream (the chart held stays), and HubChart::Parse's refusals (the reader then
    // holds an empty chart).
    void LoadImpl(std::istream& is) override;

    // One page of `count` UTF-8 bytes: the first call makes the chart and fills it
    // (HubChart::Parse; a refused first page leaves an empty chart, serial 0, held), every later
    // call merges into it (HubChart::Update). Returns their Result.
    Result ParseHubChart(const char* bytes, std::size_t count);

    // A new HubGCh per chart channel, in chart order; empty when there is no chart.
    std::vector<std::shared_ptr<ICh>> GetChannels() override;

    // The chart built so far; empty before the first page.
    const std::shared_ptr<HubChart>& GetChart() const { return chart_; }

private:
    std::shared_ptr<HubChart> chart_;
};

} // namespace VnGraphFileLib

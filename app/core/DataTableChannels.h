#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class AppCh;
class DataTable;

// The channels of a data table and what its time column needs from them.
struct DataTableChannels {
    // Table channel (column - 1) -> application channel: a marked channel without samples has no
    // column, so the columns cannot be matched to the marked channels by counting.
    std::vector<std::shared_ptr<AppCh>> channels;
    bool withMs = false;             // some channel's interval is known and below one second
    std::int64_t elapsedOrigin = 0;  // ms of the earliest first sample of the table's channels
};

// Whether the channel has a column in a data table: marked for it, with samples.
bool HasDataTableColumn(const AppCh& channel);

// Clears the table and adds, in the application's order, every channel that has a column
// (HasDataTableColumn), under its number. `copy`: the table takes copies of the samples, so that it
// stays valid whatever later happens to the channels; else it reads them where they lie.
DataTableChannels FillDataTable(DataTable& table, const std::vector<std::shared_ptr<AppCh>>& channels, bool copy);

#pragma once

#include "app/core/DataTableViewSetting.h"
#include "core/filelib/IFile.h"

#include <QString>

#include <cfloat>
#include <memory>
#include <vector>

class AppCh;
class DataTable;

// The CSV export: the samples of the channels merged on one time column, every cell quoted, the
// lines ended by CR LF and each converted on its own to the ANSI code page (what it lacks becomes
// '?'), without a byte-order mark.
//
// Three header lines ("Date/Time" twice, then per column the channel's number label; again, then
// the names; two empty cells, then the units), then a line per distinct time, oldest first or
// newest first: the date-time text (with milliseconds when a channel records faster than once a
// second), the day serial and the value texts as the data table shows them. A line on which every
// channel has the gap between two blocks is written empty. A channel without samples has no
// column.
class FileCsv : public VnGraphFileLib::IFile {
public:
    enum Separator : int { kComma = 0, kTab = 1 };

    FileCsv();
    ~FileCsv() override;

    // Writes each header line with a stream write of its own and the data lines a page of the
    // table (1024 rows) at a time, the pages formatted on several threads and written in order: a
    // failed write throws Result {51, 7000 / 7001 / 7002 (header lines) / 7003 (data lines),
    // "FileCsv::SaveImpl"}.
    void SaveImpl(std::ostream& os) override;
    // CSV files are not read: both throw std::logic_error ("not impremented").
    void LoadImpl(std::istream& is) override;
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> GetChannels() override;

    // Empties `table` and fills it with every channel that has samples (all of them, read where
    // they lie, in pages of 1024 rows, the order and fill value of this export), under its number
    // label; `received` gets those channels in column order. Builds the table's rows.
    void BuildDataTable(DataTable& table, std::vector<const AppCh*>& received) const;

    // The text with every double quote doubled (the caller encloses it in quotes).
    static QString QuoteField(const QString& text);

    bool newestFirst = false;
    double fillValue = DBL_MAX;   // the cell of a channel without a sample at the line's time
    DataTableViewSetting viewSetting;  // special values write empty cells
    int separator = kComma;       // kTab for TAB, any other value a comma
    std::vector<std::shared_ptr<AppCh>> channels;  // in the application's channel order
};

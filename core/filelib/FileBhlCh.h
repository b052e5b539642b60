#pragma once

#include "core/filelib/FileBhlBlockCh.h"
#include "core/filelib/FileBhlBlockFileHeader.h"
#include "core/filelib/ICh.h"

namespace VnGraphFileLib {

// One channel of a CO2-logger block file: its own copies of the file header (logger identity and
// time zone) and of one channel block (type, limits, scale texts, records). Samples carry their
// own times, so there is no interval.
//
// Its stream form is the 96 file-header bytes followed by the block, as in the file.
class FileBhlCh : public ICh
{
public:
    // Both headers zero, no records.
    FileBhlCh() = default;
    FileBhlCh(const FileBhlBlockFileHeader& fileHeader, FileBhlBlockCh block);

    // The file header (FileBhlBlockFileHeader::SaveImpl), then the block (FileBhlBlockCh).
    void SaveImpl(std::ostream& os) override;
    // The file header and then the block, each with its checks.
    void LoadImpl(std::istream& is) override;

    QString GetClassName() const override;
    std::shared_ptr<ICh> Clone() const override;
    // One FileBhlChRawData: this channel's type, a copy of the records, count, first and last
    // time as this channel answers them, counter flag and counter 0, interval -1.
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;
    // The same block taking the records over: the channel keeps none.
    std::vector<std::shared_ptr<GChRawData>> TakeRawData();

    std::uint32_t GetSerial() const override;
    QString GetModelName() const override;
    QString GetBaseName() const override;    // empty
    QString GetLoggerName() const override;
    QString GetChName() const override;      // empty
    std::int64_t GetInterval() const override;  // -1
    std::uint32_t GetCount() const override;
    std::uint32_t GetType() const override;
    // By type: 13, 154, 209, 269, 465: 1; 73, 85: 3; 208, 329, 464: 0; 341: 6; else -1.
    int GetDecimals() const override;
    // The block's limit where its flag is set; else DBL_MAX (upper), -DBL_MAX (lower).
    double GetUpperLimit() const override;
    double GetLowerLimit() const override;
    // -1 without records; else the first record's seconds x 1000 (0 when the record is not held).
    std::int64_t GetFirstTime() const override;
    // -1 without records; the first time for one record; else the last record's seconds x 1000
    // (0 when the record is not held).
    std::int64_t GetLastTime() const override;
    // The file header's minutes x 60000 (never unset).
    std::int64_t GetTimeDiff() const override;
    std::int64_t GetStdBias() const override;
    std::int64_t GetDstBias() const override;
    QString GetScaleUnit() const override;
    QString GetScaleExpr() const override;
    int GetChNumber() const override;        // 0

private:
    // Record `index`'s seconds x 1000; 0 when the record is not held.
    std::int64_t RecordTime(std::uint64_t index) const;
    // The channel's block without its records.
    std::shared_ptr<GChRawData> MakeEmptyBlock() const;

    FileBhlBlockFileHeader fileHeader_;
    FileBhlBlockCh block_;
};

} // namespace VnGraphFileLib

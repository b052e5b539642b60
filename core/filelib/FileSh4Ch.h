#pragma once

#include "core/filelib/FileSh4BlockCh.h"
#include "core/filelib/ICh.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace VnGraphFileLib {

// One channel of a voltage logger file (.sh4). Its samples are voltage words (type 384); its
// scale factor and offset are not applied to them but handed on as the scale expression. The
// class is registered in the channel class tables under the file kind of .sh4.
class FileSh4Ch : public ICh
{
public:
    // (time in seconds since 1970 UTC, value) pairs; the value NoValueMarker for no value.
    using ValueList = std::deque<std::pair<double, double>>;

    // An all-zero channel header and no samples.
    FileSh4Ch() = default;

    // The section's stream form (FileSh4BlockCh).
    void SaveImpl(std::ostream& os) override;
    void LoadImpl(std::istream& is) override;

    QString GetClassName() const override;
    std::shared_ptr<ICh> Clone() const override;
    // One plain GChRawData: type 384, the stored words, count, times and interval of this channel.
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;
    // The same block taking the stored words over: the channel keeps none.
    std::vector<std::shared_ptr<GChRawData>> TakeRawData();

    std::uint32_t GetSerial() const override { return 0; }
    QString GetModelName() const override { return {}; }
    QString GetBaseName() const override { return {}; }
    QString GetLoggerName() const override { return {}; }
    QString GetChName() const override;
    // Milliseconds; -1 for an interval unit other than seconds (0) and milliseconds (1).
    std::int64_t GetInterval() const override;
    std::uint32_t GetCount() const override;
    std::uint32_t GetType() const override { return 384; }
    int GetDecimals() const override { return 3; }
    double GetUpperLimit() const override;
    double GetLowerLimit() const override;
    // -1 when the channel has no samples or its start does not convert.
    std::int64_t GetFirstTime() const override;
    // -1 when the first time is -1 or, for two samples or more, when the interval is not valid.
    std::int64_t GetLastTime() const override;
    std::int64_t GetTimeDiff() const override;
    std::int64_t GetStdBias() const override;
    std::int64_t GetDstBias() const override;
    QString GetScaleUnit() const override;
    // "factor\noffset\ndecimals\nunit\n" ("%f" numbers), or "\n\n\n\n" when the header holds no
    // scale.
    QString GetScaleExpr() const override;
    int GetChNumber() const override { return 0; }

    // Replaces `list` with one pair per sample: 0; -1 for a null list, -2 (list untouched) when
    // the stored sample bytes are not word count x 2.
    int GetValueList(ValueList* list) const;

private:
    // The channel's block without its samples.
    std::shared_ptr<GChRawData> MakeEmptyBlock() const;

    FileSh4BlockCh block_;
};

} // namespace VnGraphFileLib

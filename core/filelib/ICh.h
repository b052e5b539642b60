#pragma once

#include "core/filelib/IBlock.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace VnGraphFileLib {

class GChRawData;

// One recorded series of a data logger: identity texts, recording settings, time-zone data and
// the samples, which live in raw-data blocks. Every channel class of the library answers this
// contract; SaveImpl and LoadImpl give its stream form (classes that cannot be written throw).
//
// Times are milliseconds since 1970-01-01 00:00:00 UTC; time differences and biases are
// milliseconds. A getter with nothing to answer gives its unset value, noted at each getter.
class ICh : public IBlock
{
public:
    // The text written in front of the channel's stream form in a graph document; it selects the
    // class when the document is read back.
    virtual QString GetClassName() const = 0;
    // An independent copy: its blocks are copies, not shared.
    virtual std::shared_ptr<ICh> Clone() const = 0;
    // Copies of the raw-data blocks, in time order.
    virtual std::vector<std::shared_ptr<GChRawData>> GetRawData() const = 0;

    virtual std::uint32_t GetSerial() const = 0;      // 0 none
    virtual QString GetModelName() const = 0;         // empty none
    virtual QString GetBaseName() const = 0;          // the base unit that collected the data
    virtual QString GetLoggerName() const = 0;
    virtual QString GetChName() const = 0;
    virtual std::int64_t GetInterval() const = 0;     // ms; -1 when samples carry their own times
    virtual std::uint32_t GetCount() const = 0;       // number of samples
    virtual std::uint32_t GetType() const = 0;        // channel type code
    virtual int GetDecimals() const = 0;              // decimal places for display; -1 unset
    virtual double GetUpperLimit() const = 0;         // DBL_MAX none
    virtual double GetLowerLimit() const = 0;         // -DBL_MAX none
    virtual std::int64_t GetFirstTime() const = 0;    // -1 none
    virtual std::int64_t GetLastTime() const = 0;     // -1 none
    virtual std::int64_t GetTimeDiff() const = 0;     // local time minus UTC; INT64_MAX unset
    virtual std::int64_t GetStdBias() const = 0;      // INT64_MAX unset
    virtual std::int64_t GetDstBias() const = 0;      // INT64_MAX unset
    virtual QString GetScaleUnit() const = 0;         // empty none
    virtual QString GetScaleExpr() const = 0;         // empty none
    virtual int GetChNumber() const = 0;              // number inside the logger; 0 not given

protected:
    ICh() = default;
    ICh(const ICh&) = default;
    ICh& operator=(const ICh&) = default;
};

} // namespace VnGraphFileLib

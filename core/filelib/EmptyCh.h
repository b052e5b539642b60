#pragma once

#include "core/filelib/ICh.h"

namespace VnGraphFileLib {

// A channel without data that stands in for a missing channel or for one whose samples were all
// deleted. Every getter answers its unset value; its stream form is empty. It cannot be rebuilt
// from a graph document by its class name.
class EmptyCh final : public ICh
{
public:
    EmptyCh() = default;

    void SaveImpl(std::ostream& os) override;
    void LoadImpl(std::istream& is) override;

    QString GetClassName() const override;
    std::shared_ptr<ICh> Clone() const override;
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;
    std::uint32_t GetSerial() const override;
    QString GetModelName() const override;
    QString GetBaseName() const override;
    QString GetLoggerName() const override;
    QString GetChName() const override;
    std::int64_t GetInterval() const override;
    std::uint32_t GetCount() const override;
    std::uint32_t GetType() const override;
    int GetDecimals() const override;
    double GetUpperLimit() const override;
    double GetLowerLimit() const override;
    std::int64_t GetFirstTime() const override;
    std::int64_t GetLastTime() const override;
    std::int64_t GetTimeDiff() const override;
    std::int64_t GetStdBias() const override;
    std::int64_t GetDstBias() const override;
    QString GetScaleUnit() const override;
    QString GetScaleExpr() const override;
    int GetChNumber() const override;
};

} // namespace VnGraphFileLib

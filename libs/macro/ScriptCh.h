#pragma once

#include "VnGraphMacro.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace vnmacro {

// The double at `index` of bytes that hold doubles.
double DoubleAt(const QByteArray& doubles, int index);

// The samples of one block a script stores: evenly spaced from `start` by `interval` ms, or each
// at its own time (interval 0). `values` and `times` hold the script's doubles as they came (the
// buffers are taken over, not copied); the times are whole milliseconds the host checked. A value
// that is not finite is a sample without a value.
class ScriptBlock : public VnGraphMacroDataBlock {
public:
    std::int64_t GetInterval() const override { return interval; }
    int GetCount() const override { return static_cast<int>(values.size() / qsizetype(sizeof(double))); }
    bool GetData(int index, std::int64_t& time, double& value) const override;

    std::int64_t interval = 0;
    std::int64_t start = 0;
    QByteArray times;   // doubles, as many as values, when interval is 0
    QByteArray values;  // doubles
};

// A channel a script stores, as the host reads it during SetCh.
class ScriptCh : public VnGraphMacroCh {
public:
    QString GetSerial() const override { return serial; }
    QString GetName() const override { return name; }
    int GetKind() const override { return kind; }
    int GetDecimals() const override { return decimals; }
    QString GetUpperLimit() const override { return upperLimit; }
    QString GetLowerLimit() const override { return lowerLimit; }
    QString GetUnit() const override { return unit; }
    QString GetScaleExpr() const override { return {}; }
    std::int64_t GetTimeDiff() const override { return timeDiff; }
    int GetBlockCount() const override { return static_cast<int>(blocks.size()); }
    const VnGraphMacroDataBlock* GetBlock(int index) const override;

    QString serial;
    QString name;
    int kind = 15;
    int decimals = 1;
    QString upperLimit;
    QString lowerLimit;
    QString unit;
    std::int64_t timeDiff = 0;
    std::vector<ScriptBlock> blocks;
};

}  // namespace vnmacro

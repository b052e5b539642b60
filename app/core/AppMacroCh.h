#pragma once

#include "VnGraphMacro.h"
#include "app/core/AppMacroDataBlock.h"

#include <memory>
#include <vector>

class AppCh;

// What a macro's kind code says a channel measures: 1 Celsius and 2 Fahrenheit temperature (as
// displayed), 3 humidity, 4 pressure, 5 CO2, 6 illuminance, 7 cumulative illuminance, 8 UV,
// 9 cumulative UV, 10 current, 11 voltage, 12 pulses, 13 cumulative pulses, 14 device type 416,
// 15 anything else; a channel a macro stored keeps the kind it was given.
int MacroKindOf(const AppCh& channel);

// A macro's read-only view of an application channel: the channel table's texts and a block
// view per recorded block, all taken when the view is made.
class AppMacroCh : public VnGraphMacroCh {
public:
    explicit AppMacroCh(std::shared_ptr<const AppCh> channel);
    ~AppMacroCh() override;

    QString GetSerial() const override { return m_serial; }
    QString GetName() const override { return m_name; }
    int GetKind() const override;
    int GetDecimals() const override;
    QString GetUpperLimit() const override { return m_upperLimit; }
    QString GetLowerLimit() const override { return m_lowerLimit; }
    QString GetUnit() const override { return m_unit; }
    QString GetScaleExpr() const override { return m_scaleExpr; }
    std::int64_t GetTimeDiff() const override;
    int GetBlockCount() const override { return static_cast<int>(m_blocks.size()); }
    // Null for an index outside 0 .. GetBlockCount - 1.
    const VnGraphMacroDataBlock* GetBlock(int index) const override;

private:
    std::shared_ptr<const AppCh> m_channel;
    QString m_serial;
    QString m_name;
    QString m_upperLimit;
    QString m_lowerLimit;
    QString m_unit;
    QString m_scaleExpr;
    std::vector<AppMacroDataBlock> m_blocks;
};

#pragma once

#include "VnGraphMacro.h"

#include <memory>

class AppCh;

namespace VnGraphFileLib {
class GChRawData;
}

// A macro's read-only view of one recorded block of an application channel: its samples' times
// as recorded (milliseconds) and their values as the channel shows them, the temperature
// converted to the display unit and the scale expression applied.
class AppMacroDataBlock : public VnGraphMacroDataBlock {
public:
    // The display conversion of the channel as it is now.
    AppMacroDataBlock(std::shared_ptr<const AppCh> channel, std::shared_ptr<const VnGraphFileLib::GChRawData> block);
    ~AppMacroDataBlock() override;

    // The interval in ms; -1 when the samples carry their own times.
    std::int64_t GetInterval() const override;
    int GetCount() const override;
    // std::out_of_range (an empty message) for an index outside 0 .. GetCount - 1. False for a
    // sample that holds no value, whose value is then the marker as recorded.
    bool GetData(int index, std::int64_t& time, double& value) const override;

private:
    std::shared_ptr<const AppCh> m_channel;
    bool m_celsiusToFahrenheit = false;
    bool m_fahrenheitToCelsius = false;
    double m_slope = 1.0;
    double m_intercept = 0.0;
    std::shared_ptr<const VnGraphFileLib::GChRawData> m_block;
};

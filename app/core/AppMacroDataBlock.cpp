/*
 * Reads one recorded block of a channel for a macro. The constructor fixes the temperature
 * direction and the scale slope and intercept from the channel's state at that moment. GetData
 * applies them to each sample in turn: unit conversion first, then the scale.
 */
#include "app/core/AppMacroDataBlock.h"

#include "app/core/AppCh.h"
#include "app/core/PrmScaleExpr.h"
#include "core/filelib/GChRawData.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace {


}  // namespace

AppMacroDataBlock::AppMacroDataBlock(std::shared_ptr<const AppCh> channel,
                                     std::shared_ptr<const VnGraphFileLib::GChRawData> block)
    : m_channel(std::move(channel)), m_block(std::move(block))
{
    const AppCh::Kind& kind = m_channel->kind;
    // Device type 269 holds Celsius values as 13 does: its kind reads as a Celsius temperature.
    const bool celsius = kind.isDeviceType ? kind.deviceType == 13 || kind.deviceType == 269 : kind.userKind == 1;
    // The two flags are exclusive: one needs the Fahrenheit view and the other excludes it. A
    // channel holding no temperature keeps both false.
    const bool fahrenheit = kind.isDeviceType ? kind.deviceType == 14 : kind.userKind == 2;
    const bool shownInFahrenheit = m_channel->GetViewUnit() == kFahrenheitUnit;
    m_celsiusToFahrenheit = shownInFahrenheit && celsius;
    m_fahrenheitToCelsius = !shownInFahrenheit && fahrenheit;
    // Without a scale expression, slope 1 and intercept 0 leave the value unchanged.
    if (const std::shared_ptr<PrmScaleExpr>& expression = m_channel->GetScaleExpr()) {
        m_slope = expression->expression.slope.value;
        m_intercept = expression->expression.intercept.value;
    }
}

AppMacroDataBlock::~AppMacroDataBlock() = default;

std::int64_t AppMacroDataBlock::GetInterval() const
{
    // Any other value is -1.
    return m_block->TimesFollowInterval() ? m_block->GetInterval() : -1;
}

int AppMacroDataBlock::GetCount() const
{
    return m_block->IndexCount();
}

bool AppMacroDataBlock::GetData(int index, std::int64_t& time, double& value) const
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("");
    time = m_block->GetTime(index);
    value = m_block->GetValue(index);
    // DBL_MAX and the next double below it both pass through unconverted, but only DBL_MAX makes
    // the result false.
    if (value != DBL_MAX && value != std::nextafter(DBL_MAX, 0.0)) {
        if (m_fahrenheitToCelsius) {
            // Tenths of a degree, rounded away from zero by a tenth and cut, as the channel
            // table shows them.
            double tenths = (value - 32) * 50 / 9;
            // 212 gives 1000 tenths, then 1000.1, cut to 1000, so 100.0. 33 gives 5.56, then 5.66,
            // cut to 5, so 0.5. 31 gives -0.5.
            tenths += tenths >= 0 ? 0.1 : -0.1;
            value = std::trunc(tenths) / 10;
        } else if (m_celsiusToFahrenheit) {
            // 25 gives 77.
            value = value * 9 / 5 + 32;
        }
        // The scale applies after the unit conversion: slope 2 and intercept 1 turn 77 into 155.
        value = m_slope * value + m_intercept;
    }
    return value != DBL_MAX;
}

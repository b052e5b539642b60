/*
 * Builds the by-value time-zone copy, either from four given values or by calling each getter of
 * another IVnFlTime once.
 */
#include "libs/filewriter/VnFlTime.h"

#include <utility>

namespace vnfl {

VnFlTime::VnFlTime(int bias, int standardBias, int daylightBias, QString timeZoneName)
    : m_bias(bias), m_standardBias(standardBias), m_daylightBias(daylightBias), m_timeZoneName(std::move(timeZoneName))
{
}

VnFlTime::VnFlTime(const IVnFlTime& other)
    : m_bias(other.GetBias()),
      m_standardBias(other.GetStandardBias()),
      m_daylightBias(other.GetDaylightBias()),
      m_timeZoneName(other.GetTimeZoneName())
{
}

}  // namespace vnfl

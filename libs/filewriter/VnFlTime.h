#pragma once

#include "IVnFlTime.h"

#include <QString>

namespace vnfl {

// Time-zone values held by value: the copy of the caller's values that a channel-record set keeps.
class VnFlTime final : public IVnFlTime {
public:
    // Bias 0, standard bias 0, daylight bias 60, no name.
    VnFlTime() = default;
    VnFlTime(int bias, int standardBias, int daylightBias, QString timeZoneName);
    // Copies the four values of another implementation.
    explicit VnFlTime(const IVnFlTime& other);

    int GetBias() const override { return m_bias; }
    int GetStandardBias() const override { return m_standardBias; }
    int GetDaylightBias() const override { return m_daylightBias; }
    QString GetTimeZoneName() const override { return m_timeZoneName; }

    void SetBias(int minutes) { m_bias = minutes; }
    void SetStandardBias(int minutes) { m_standardBias = minutes; }
    void SetDaylightBias(int minutes) { m_daylightBias = minutes; }
    void SetTimeZoneName(const QString& name) { m_timeZoneName = name; }

private:
    int m_bias = 0;
    int m_standardBias = 0;
    int m_daylightBias = 60;
    QString m_timeZoneName;
};

}  // namespace vnfl

/*
 * A test channel backed by an in-memory sample vector. It serves as a glyph channel (GCh) and also
 * as the sample source that ChSampleRange::Find reads through ReadSamples. SetSamples stores the
 * data and recomputes the time range, value range and average that the getters return; it skips
 * non-data values and notifies nobody. GetDataRange and GetSamples both run the same Find over
 * this object, but only GetDataRange adds to dataRangeCalls, so tests can count how often the
 * graph asked for a range.
 */
#pragma once

// A channel glyph over a vector of samples, for the graph tests: the data operations as the
// application's channel answers them, with counters that show how often the graph asked.

#include "core/graph/ChSampleRange.h"
#include "core/graph/GCh.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace vngGraphTest {

class TestChannel : public vngGraph::GCh, public vngGraph::ChSampleSource {
public:
    // Stores the two labels, then routes the samples through SetSamples so the statistics are
    // ready before first use.
    explicit TestChannel(std::vector<vngGraph::ChSample> samples = {},
                         QString name = QStringLiteral("ch"),
                         QString number = QStringLiteral("No.1"))
        : m_name(std::move(name)), m_number(std::move(number))
    {
        SetSamples(std::move(samples));
    }

    static std::shared_ptr<TestChannel> Make(std::vector<vngGraph::ChSample> samples = {},
                                             QString name = QStringLiteral("ch"),
                                             QString number = QStringLiteral("No.1"))
    {
        // Shared-pointer form for glyph code that holds channels by shared_ptr.
        return std::make_shared<TestChannel>(std::move(samples), std::move(name),
                                             std::move(number));
    }

    // Samples at t0, t0 + step, ... with the given values (NoValue and GapMark allowed).
    static std::vector<vngGraph::ChSample> Series(double t0, double step,
                                                  const std::vector<double>& values)
    {
        // Each time is computed as t0 + step * i rather than summed up step by step; t0 = 0 and
        // step = 0.5 with three values give times 0, 0.5 and 1.0.
        std::vector<vngGraph::ChSample> samples;
        samples.reserve(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            samples.push_back({t0 + step * double(i), values[i]});
        return samples;
    }

    // Replaces the data (time order expected) and recomputes the statistics; notifies nobody.
    void SetSamples(std::vector<vngGraph::ChSample> samples)
    {
        m_samples = std::move(samples);
        // Everything is reset to NoValue first, so an empty vector leaves every statistic NoValue.
        m_timeMin = m_timeMax = m_valueMin = m_valueMax = m_average = vngGraph::NoValue;
        if (m_samples.empty())
            return;
        // Taken from the first and last samples, so this depends on time order and counts samples
        // of any value.
        m_timeMin = m_samples.front().time;
        m_timeMax = m_samples.back().time;
        double sum = 0.0;
        int n = 0;
        for (const vngGraph::ChSample& s : m_samples) {
            // Values that IsDataValue rejects take no part; {1, NoValue, 3} gives min 1, max 3 and
            // average 2.
            if (!vngGraph::IsDataValue(s.value))
                continue;
            // The first data value seeds both bounds, so the NoValue starting value never enters
            // std::min or std::max.
            if (n == 0) {
                m_valueMin = m_valueMax = s.value;
            } else {
                m_valueMin = std::min(m_valueMin, s.value);
                m_valueMax = std::max(m_valueMax, s.value);
            }
            sum += s.value;
            ++n;
        }
        // If no data value was seen, the average stays NoValue and there is no division by zero.
        if (n > 0)
            m_average = sum / n;
    }
    const std::vector<vngGraph::ChSample>& GetSampleVector() const { return m_samples; }

    void SetNameText(const QString& name) { m_name = name; }
    void SetNumberText(const QString& number) { m_number = number; }

    double GetTimeMin() const override { return m_timeMin; }
    double GetTimeMax() const override { return m_timeMax; }
    double GetValueMin() const override { return m_valueMin; }
    double GetValueMax() const override { return m_valueMax; }
    double GetValueAverage() const override { return m_average; }
    vngGraph::ChSampleRange GetDataRange(double from, double to, int before,
                                         int after) const override
    {
        // A relaxed atomic increment, so this const method can count through the mutable counter
        // even when called from several threads.
        dataRangeCalls.fetch_add(1, std::memory_order_relaxed);
        // Find reads samples back through this object's ReadSamples, given the current sample
        // count.
        return vngGraph::ChSampleRange::Find(*this, m_samples.size(), from, to, before, after);
    }
    QString GetNumberText() const override { return m_number; }
    QString GetNameText() const override { return m_name; }
    // Fixed notation with one decimal, so 3.14159 becomes "3.1".
    QString FormatValue(double value) const override { return QString::number(value, 'f', 1); }
    QString GetUnitLabel() const override { return QStringLiteral("°C"); }
    vngGraph::ChSampleRange GetSamples(double from, double to, int before,
                                       int after) const override
    {
        // The same search as GetDataRange, but not counted.
        return vngGraph::ChSampleRange::Find(*this, m_samples.size(), from, to, before, after);
    }

    void ReadSamples(std::size_t first, std::span<vngGraph::ChSample> out) const override
    {
        // Copies out.size() samples starting at index first; callers keep first + out.size()
        // within the sample count.
        std::copy_n(m_samples.begin() + std::ptrdiff_t(first), out.size(), out.begin());
    }

    // How often GetDataRange ran (the plot generator asks once per Generate).
    mutable std::atomic<int> dataRangeCalls{0};

private:
    std::vector<vngGraph::ChSample> m_samples;
    QString m_name;
    QString m_number;
    double m_timeMin = vngGraph::NoValue;
    double m_timeMax = vngGraph::NoValue;
    double m_valueMin = vngGraph::NoValue;
    double m_valueMax = vngGraph::NoValue;
    double m_average = vngGraph::NoValue;
};

} // namespace vngGraphTest

#pragma once

#include "core/filelib/ChDataIterator.h"
#include "core/graph/ChSampleRange.h"
#include "core/graph/GCh.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class PrmScaleExpr;

namespace VnGraphFileLib {
class GCh;
class GChRawData;
class ICh;
}

// The channel that the application shows: a graph channel glyph over one recorded-data channel.
// It serves the graph's data operations with the samples converted for display (local time in
// seconds; the value in the display temperature unit and through the scale conversion), read from
// the recorded blocks and converted as they are read, and keeps their statistics. Update fixes
// which blocks and which conversion the reads use; a converted copy of every sample would cost
// eight times the recorded codes in memory, and filling it most of a load's time.
//
// Making a channel and SetCh only read the application's settings (time zone, the built-in
// conversion, and the display unit unless the caller gives one), so loaders make channels on
// worker threads, with the display unit they took on the user-interface thread. Everything else
// runs on the user-interface thread, while the graph's layout threads may read the samples at the
// same time (GetDataRange, GetSamples and ReadSamples change nothing).
// Display units of temperature channels.
inline constexpr int kCelsiusUnit = 13;
inline constexpr int kFahrenheitUnit = 14;

class AppCh : public vngGraph::GCh, public vngGraph::ChSampleSource {
private:
    // How values become display values; decided once for a whole walk.
    struct Conversion {
        enum Temperature { None, CelsiusToFahrenheit, FahrenheitToCelsius };
        int temperature = None;
        bool scaled = false;
        double slope = 1.0;
        double intercept = 0.0;
        double timeOffset = 0.0;  // seconds added to every time

        double Value(double value) const;
        // Value on each of `values`, skipped when it would change none.
        void Apply(std::span<double> values) const;
        // Milliseconds since 1970 as the graph's seconds.
        double Time(std::int64_t time) const { return static_cast<double>(time) / 1000.0 + timeOffset; }
        // A recorded time and value as the graph sees them.
        vngGraph::ChSample Point(std::int64_t time, double value) const { return {Time(time), Value(value)}; }
    };

public:
    // What the values measure: a device type code of the recorded data, or (for channels of macros
    // and documents without one) a user kind: 1 temperature in Celsius, 2 in Fahrenheit,
    // 3 humidity, 4 pressure, 5 CO2, 6 illuminance, 7 cumulative illuminance, 8 UV intensity,
    // 9 cumulative UV, 10 current, 11 voltage, 12 pulses, 13 total pulses, 14 moisture; any other
    // value has no name and no unit.
    struct Kind {
        bool isDeviceType = true;
        int deviceType = 0;
        int userKind = 0;
    };

    // The samples one at a time, converted as ReadSamples gives them (from the recorded channel's
    // first block, sample 0, to one past the last block's last sample; an empty block's position
    // included, which ReadSamples leaves out).
    class const_iterator : public vngGraph::GCh::DataIteratorImpl {
    public:
        // At the first sample, or at the end position with `atEnd`; the point is loaded.
        const_iterator(const AppCh& channel, bool atEnd);

        // False for an iterator of another class; else whether both stand at the same block and
        // sample.
        bool Equals(const std::shared_ptr<DataIteratorImpl>& other) const override;
        vngGraph::ChSample& Get() override { return m_point; }
        const vngGraph::ChSample& Get() const override { return m_point; }
        std::shared_ptr<DataIteratorImpl> Clone() const override;
        // std::out_of_range "out_of_range 1" at the end (Next) or at the first position (Prev);
        // the recorded data's own range errors pass through.
        void Next() override;
        void Prev() override;

    private:
        void LoadPoint();

        std::shared_ptr<const VnGraphFileLib::GCh> m_data;  // kept alive while the iterator is
        VnGraphFileLib::ChDataIterator m_first;
        VnGraphFileLib::ChDataIterator m_end;
        Conversion m_conversion;
        VnGraphFileLib::ChDataIterator m_current;
        vngGraph::ChSample m_point{0.0, vngGraph::NoValue};
    };

    // An empty channel: display unit 13, kind {true, 0, 0}.
    AppCh();
    // Over the recorded channel: display unit = its type code, then SetCh (channel, displayUnit).
    AppCh(const std::shared_ptr<VnGraphFileLib::ICh>& channel, int displayUnit);
    ~AppCh() override;

    // A new channel over the recorded channel with its samples and statistics made, shown in the
    // application's display unit.
    static std::shared_ptr<AppCh> Create(const std::shared_ptr<VnGraphFileLib::ICh>& channel);
    // The same shown in `displayUnit` (13 Celsius, 14 Fahrenheit); safe to call on several
    // threads for different channels.
    static std::shared_ptr<AppCh> Create(const std::shared_ptr<VnGraphFileLib::ICh>& channel, int displayUnit);

    // True when the line hit test finds the point on the plotted line (answers 2 and 3).
    bool HitTest(const POINT& point) const override;

    double GetTimeMin() const override { return timeMin; }
    double GetTimeMax() const override { return timeMax; }
    double GetValueMin() const override { return valueMin; }
    double GetValueMax() const override { return valueMax; }
    double GetValueAverage() const override { return valueAverage; }
    // Points from the first not before `from` to the last not after `to`, widened by `before` and
    // `after` points; binary searches on the time-ordered samples.
    vngGraph::ChSampleRange GetDataRange(double from, double to, int before, int after) const override;
    vngGraph::ChSampleRange GetSamples(double from, double to, int before, int after) const override;
    // "No.%d" of the channel's place in the application's list; empty when it is not listed.
    QString GetNumberText() const override;
    QString GetNameText() const override;
    // The value with the channel's decimal places (or its conversion's significant figures).
    QString FormatValue(double value) const override;
    // The unit as the channel columns show it: empty for a channel without samples.
    QString GetUnitLabel() const override;

    // The samples in time order: every sample of each non-empty block, and after each such block
    // but the last one a gap position (its last sample's time + 1 ms, GapMark). Safe on several
    // threads at once while nothing changes the channel.
    void ReadSamples(std::size_t first, std::span<vngGraph::ChSample> out) const override;

    // The first and the end position of the recorded samples.
    std::pair<std::shared_ptr<DataIteratorImpl>, std::shared_ptr<DataIteratorImpl>> GetDataIterators() const;

    // Nothing for the channel held. Otherwise holds the channel as a generic channel (a copy when
    // it is another class; an empty one for null), names itself "logger channel" (the channel name
    // alone without a logger name), takes the scale conversion of its recorded scale text (the
    // built-in one when there is none or it does not compute), its kind from the type code, a
    // temperature the display unit `displayUnit` (14 Fahrenheit, any other value Celsius), and
    // Update.
    void SetCh(const std::shared_ptr<VnGraphFileLib::ICh>& channel, int displayUnit);
    // SetCh in the application's display unit.
    void SetCh(const std::shared_ptr<VnGraphFileLib::ICh>& channel);
    const std::shared_ptr<VnGraphFileLib::GCh>& GetCh() const { return ch; }

    // Takes the recorded channel's current blocks, the unit and the conversion for the samples,
    // and makes their statistics. Call it after changing the recorded samples: until then the
    // reads keep the blocks taken (an in-place change of a block shows at once, but the number of
    // samples stays as taken). Positions of empty blocks carry no sample and are left out.
    // No axis moves: the command that changes the samples gives the axes their new range as a
    // part of itself (Mcr::FollowDataExtent), and a read that switches the unit and back leaves
    // the view as it was.
    void Update();
    // The glyph's notification from its senders stays reachable beside it.
    using vngGraph::GCh::Update;

    // Accepted only for temperature channels (device type 13, 14 or 269, or user kind 1 or 2):
    // the unit becomes the display unit, Update, Invalidate (0x40), true. Otherwise false.
    bool SetViewUnit(int unit);
    int GetViewUnit() const { return viewUnit; }
    // Null means the built-in conversion. Nothing when the conversion is the one held or equal to
    // it; else it is held, Update, Invalidate (0x44).
    void SetScaleExpr(const std::shared_ptr<PrmScaleExpr>& expression);
    const std::shared_ptr<PrmScaleExpr>& GetScaleExpr() const { return scaleExpr; }

    // -1 and nothing changes when lower > upper. Otherwise, shown in Fahrenheit over Celsius data,
    // each limit that is set goes back to Celsius ((limit - 32) × 5 / 9); both are stored; 0.
    int SetLimits(double upper, double lower) { return SetLimits(upper, lower, viewUnit); }
    // The same for limits as they were shown in `shownUnit` (13 or 14), whatever the channel's
    // own display unit.
    int SetLimits(double upper, double lower, int shownUnit);
    void SetDecimalPlaces(int places);

    const QString& GetName() const { return name; }
    std::uint32_t GetSerial() const;
    std::int64_t GetInterval() const;
    std::uint32_t GetCount() const;
    std::int64_t GetTimeDiff() const;
    // The recorded decimal places; unset (-1) as 1.
    int GetDecimalPlaces() const;
    // The recorded limit (DBL_MAX / -DBL_MAX when there is none), in Fahrenheit when shown so over
    // Celsius data.
    double GetUpperLimit() const;
    double GetLowerLimit() const;
    // The limits as shown: through an active conversion (a complete one, fromRecordedData) the
    // slope's sign chooses the stored limit (a negative slope swaps them) and a set limit is mapped
    // by slope × limit + intercept; a limit that is not set reads as that side's no-limit value.
    double GetScaledUpperLimit() const;
    double GetScaledLowerLimit() const;
    bool HasUpperLimit() const;
    bool HasLowerLimit() const;
    // The values the recorded channel's type can hold, from its smallest to its largest valid
    // code, in the unit of GetUpperLimit and GetLowerLimit: the limits that can be set. A type
    // without codes (an unknown or user kind) gives (-DBL_MAX, DBL_MAX).
    std::pair<double, double> GetLimitRange() const;
    // The conversion's unit unless it is the built-in one; else the recorded scale unit; else by
    // kind from the string resources (temperatures by the application's display unit).
    QString GetUnitText() const;
    COLORREF GetLineColor() const;

    QString name;
    // Shown in the data table (the data-table commands set it).
    int visibleDataTable = 0;
    Kind kind;

private:
    Conversion MakeConversion() const;
    bool IsBuiltInExpr() const;
    bool IsExprActive() const;
    // Device type 13, 14 or 269, or user kind 1 or 2.
    bool IsTemperatureKind() const;
    // Device type 13 or 269.
    bool IsCelsiusData() const;

    // The positions of one non-empty block: its samples from `first` on, then the gap position
    // when another block follows.
    struct Segment {
        std::shared_ptr<const VnGraphFileLib::GChRawData> block;
        std::size_t first = 0;
        std::size_t count = 0;
        bool gapAfter = false;
        std::int64_t gapTime = 0;  // milliseconds, as recorded
    };

    std::shared_ptr<VnGraphFileLib::GCh> ch;
    // Fixed by Update: what ReadSamples reads and how it converts.
    std::vector<Segment> segments;
    std::size_t positionCount = 0;
    Conversion conversion;
    double timeMin;
    double timeMax;
    double valueMin;
    double valueMax;
    double valueAverage;
    int viewUnit;
    std::shared_ptr<PrmScaleExpr> scaleExpr;
};

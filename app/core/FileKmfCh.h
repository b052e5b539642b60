#pragma once

#include "app/core/PrmScaleExpr.h"
#include "core/filelib/IBlock.h"

#include <QString>

#include <cstdint>
#include <memory>

class AppCh;

namespace VnGraphFileLib {
class ICh;
}

// One channel of a graph document: how the application showed it (graph and data-table flags,
// axes, name, decimal places, limits as shown, scale conversion, kind of values) and the recorded
// channel itself. Copies share the recorded channel.
//
// Stream form, in order: "ChD", 3 zero bytes, significant figures, value kind, display flags,
// X axis id, Y axis id, 5 zero bytes, name, decimal places, upper limit, lower limit, a reserved
// double, scale flags, the six input texts of the conversion (x1, y1, x2, y2, slope, intercept),
// its unit and name, the recorded channel's class name and the channel's own stream form. Texts
// as WriteWString writes them; doubles as WriteF64.
class FileKmfCh : public VnGraphFileLib::IBlock {
public:
    static constexpr std::uint8_t kShownInGraph = 0x01;      // display flags
    static constexpr std::uint8_t kShownInDataTable = 0x02;
    static constexpr std::uint8_t kFromRecordedData = 0x01;  // scale flags
    static constexpr std::uint8_t kTwoPointInput = 0x02;     // input mode 0

    // All numbers 0, empty name, a default conversion (9 significant figures), no channel.
    FileKmfCh();

    // Throws Result {51, 5200 .. 5221, "FileKmfCh::SaveImpl"} for the first field that cannot be
    // written (a text over 32767 code units among them), then what the channel's own SaveImpl
    // throws. Without a channel an empty generic channel is written.
    void SaveImpl(std::ostream& os) override;
    // Throws Result {52, 5240 .. 5263, "FileKmfCh::LoadImpl"} for the first field that cannot be
    // read (5240 also for a tag other than "ChD"), {53, 5261} for a class the channel factory does
    // not know, then what the channel's own LoadImpl throws. Significant figures of 0 or above 8
    // read as 9; the conversion is computed from its texts (the outcome is not looked at); the
    // channel is kept as a generic copy.
    void LoadImpl(std::istream& is) override;

    // Fills the record from the channel as the application shows it: the ids of its axes in the
    // current graph, its limits in the display unit, a copy of its conversion and of its recorded
    // channel, the low byte of its user kind. True.
    bool FillFromAppCh(const AppCh& channel);
    // Applies the record to a new channel; safe on worker threads for different channels. The
    // channel takes the recorded channel, the graph and data-table flags (the glyph is told 0x44
    // when its visibility changes), the name, the decimal places, the limits, a copy of the
    // conversion when it is marked fromRecordedData (else the built-in one) and, for a value
    // kind other than 0, that user kind; a temperature is shown in `displayUnit` (13 Celsius, 14
    // Fahrenheit). `documentUnit` is the header's temperature unit: 1 or 2 says the limits were
    // shown in Celsius or Fahrenheit when saved; any other value takes them as shown in the
    // channel's own display unit. The axis ids are not used.
    void ToAppCh(AppCh& channel, std::uint8_t documentUnit, int displayUnit) const;

    std::uint8_t displayFlags = 0;
    std::uint8_t axisX = 0;  // 10 + index among the time axes, 40 + among the value X axes, 0 none
    std::uint8_t axisY = 0;  // 20 + index among the left Y axes, 30 + among the right ones, 0 none
    QString name;
    std::uint8_t decimalPlaces = 0;
    double upperLimit = 0.0;  // as shown; DBL_MAX none
    double lowerLimit = 0.0;  // as shown; -DBL_MAX none
    double reserved = 0.0;
    PrmScaleExpr scaleExpr;
    std::shared_ptr<VnGraphFileLib::ICh> ch;
    std::uint8_t valueKind = 0;  // AppCh's user kind; 0 when the kind is the device type
};

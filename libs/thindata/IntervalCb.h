#pragma once

#include <QComboBox>

#include <array>
#include <cstdint>

namespace vnthin {

// The extraction-interval choice: the candidates that a channel's recording interval divides,
// each item holding its value in milliseconds.
class IntervalCb : public QComboBox {
    Q_OBJECT

public:
    explicit IntervalCb(QWidget* parent = nullptr);

    // The 29 candidates in milliseconds, 2 ms to one day, in ascending order.
    static const std::array<std::int64_t, 29>& Candidates();

    // Offers every candidate that is a whole multiple of the channel's interval and not below it
    // (an interval of 0 or below counts as 1) and selects the first.
    void SetChannelInterval(std::int64_t channelInterval);
    // Selects the first item whose value is not below `value`; without one the selection stays.
    void SelectInterval(std::int64_t value);
    // The selected item's value; 0 when nothing is selected.
    std::int64_t SelectedInterval() const;
    std::int64_t IntervalAt(int index) const;

    // The item text of `v` milliseconds ("1 日", "2 時間", "500 ミリ秒" ...).
    static QString FormatInterval(std::int64_t v);
};

}  // namespace vnthin

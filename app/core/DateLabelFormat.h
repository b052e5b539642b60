#pragma once

#include "core/graph/LabelFormat.h"

// The labels of the application's time axes: the time (seconds) in the user's date pattern, one
// hour later while the daylight-saving display is on, with milliseconds while a shown channel
// records faster than once a second; the date and the time on separate lines (every blank
// becomes a line feed). Not saved with the graph. User-interface thread (it reads the channels).
class DateLabelFormat : public vngGraph::LabelFormat {
public:
    // The hour the daylight-saving display adds, in ms.
    static constexpr std::int64_t DaylightShiftMs = 3'600'000;

    DateLabelFormat();
    ~DateLabelFormat() override;

    // A new format without observers.
    std::shared_ptr<vngGraph::LabelFormat> Clone() const override;
    QString Format(double value) const override;
    // Nothing.
    void RestoreMemento(const Memento& memento) override;
    // Null.
    std::shared_ptr<Memento> CreateMemento() const override;
};

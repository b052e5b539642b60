#pragma once

#include <memory>

namespace vngGraph {

class LabelFormat;

// Implemented by the memento of a label format: makes a new format of the memento's kind with its
// defaults, so that an axis can rebuild its format from a memento before applying it.
class LabelFormatFactory {
public:
    virtual ~LabelFormatFactory();

    // A new label format of the memento's kind with its defaults and no observers; the memento is
    // not applied to it.
    virtual std::shared_ptr<LabelFormat> Create() const = 0;

protected:
    LabelFormatFactory() = default;
    LabelFormatFactory(const LabelFormatFactory&) = default;
    LabelFormatFactory& operator=(const LabelFormatFactory&) = default;
};

} // namespace vngGraph

#pragma once

#include <memory>

namespace vngGraph {

class ShapeBase;

// Implemented by the mementos of the user shapes (line, text box, balloon): makes a new shape of
// the memento's kind, through which the shape collection rebuilds its shapes from a memento.
class ICreateShape {
public:
    virtual ~ICreateShape() = default;

    // A new shape of the memento's kind with its defaults and no parent; the memento is not
    // applied to it.
    virtual std::shared_ptr<ShapeBase> CreateShape() const = 0;

protected:
    ICreateShape() = default;
    ICreateShape(const ICreateShape&) = default;
    ICreateShape& operator=(const ICreateShape&) = default;
};

} // namespace vngGraph

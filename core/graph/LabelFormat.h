#pragma once

#include "core/graph/Subject.h"

#include <QString>

#include <memory>

class Memento;

namespace vngGraph {

// Turns a tick value of an axis into its label text.
class LabelFormat : public Subject {
public:
    ~LabelFormat() override;

    // A new format with the same settings and no observers.
    virtual std::shared_ptr<LabelFormat> Clone() const = 0;
    virtual QString Format(double value) const = 0;
    // Takes the settings the memento holds when it is of this format's kind; never notifies.
    virtual void RestoreMemento(const Memento& memento) = 0;
    // The memento of the present settings; null for a format that is not saved.
    virtual std::shared_ptr<Memento> CreateMemento() const = 0;

protected:
    explicit LabelFormat(Observer* first = nullptr);
};

} // namespace vngGraph

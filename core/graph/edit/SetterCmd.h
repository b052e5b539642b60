#pragma once

#include "core/graph/edit/Cmd.h"

#include <QString>

#include <memory>
#include <utility>

namespace vngGraph {

// The one-property setter: a command that changes one setting of one target and puts it back on
// undo. The command class derives from SetterCmd<itself, Target, Value> and supplies the property
// accessor as static members:
//
//   static Value Read (const Target&);          the present value
//   static void Write (Target&, const Value&);  stores a different value and notifies as the
//                                               property does; an equal value writes nothing
//   static bool Applies (const Target&);        optional: false makes the command not effective
//                                               (a property the target does not have now)
//   static bool Same (const Value&, const Value&);  optional: the equality of the not-effective
//                                               test; exact == by default
//
// Prepare (first Do only) reads the old value and clears the effective flag when the property
// does not apply or the old value is the same as the new one; Execute writes the new value, Undo
// the old one. The command keeps its target alive as long as it lives.
template <class Command, class Target, class Value>
class SetterCmd : public Cmd {
public:
    ~SetterCmd() override = default;

    void Prepare() override
    {
        if (!Command::Applies(*m_target)) {
            SetEffective(false);
            return;
        }
        m_oldValue = Command::Read(*m_target);
        if (Command::Same(m_oldValue, m_newValue))
            SetEffective(false);
    }
    void Execute() override { Command::Write(*m_target, m_newValue); }
    void Undo() override { Command::Write(*m_target, m_oldValue); }

    const std::shared_ptr<Target>& GetTarget() const { return m_target; }
    // Value-initialised until Prepare reads it.
    const Value& GetOldValue() const { return m_oldValue; }
    const Value& GetNewValue() const { return m_newValue; }

    static bool Applies(const Target&) { return true; }
    static bool Same(const Value& a, const Value& b) { return a == b; }

protected:
    // name: the command class' name. target: not null (the creators pass what they were given).
    SetterCmd(const QString& name, std::shared_ptr<Target> target, Value newValue)
        : Cmd(name), m_target(std::move(target)), m_newValue(std::move(newValue))
    {
    }

private:
    std::shared_ptr<Target> m_target;
    Value m_oldValue{};
    Value m_newValue;
};

} // namespace vngGraph

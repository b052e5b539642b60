#pragma once

#include "core/base/SeriousError.h"
#include "core/graph/edit/Cmd.h"

#include <QString>

#include <memory>
#include <utility>

namespace vngGraph {

// The one-property setter: a command that changes one setting of one target and puts it back on
// undo. The command class derives from SetterCmd<itself, Target, Value> (or from one of the other
// templates below) and supplies the property accessor as members:
//
//   Value Read (const Target&);          the present value
//   void Write (Target&, const Value&);  stores a different value and notifies as the property
//                                        does; an equal value writes nothing
//   bool Applies (const Target&);        optional: false makes the command not effective (a
//                                        property the target does not have now)
//   bool Same (const Value&, const Value&);  optional: the equality of the not-effective test;
//                                        exact == by default
//   static Value Normalise (const Value&);   optional: the value a write would store of the given
//                                        one (a width below 0 stored as 0, an angle brought into
//                                        0 .. 360, ...); the new value is normalised when it is
//                                        given, so that a command that would store the present
//                                        value is never effective
//
// Read, Write, Applies and Same may be static or, when they need the command's own data, members.
// Prepare (first Do only) reads the old value and clears the effective flag when the property
// does not apply or the old value is the same as the new one; Execute writes the new value, Undo
// the old one.
//
// SetterCmdBase holds the values and runs the pattern on the target that the command's Reach ()
// gives; SetterCmd holds the target itself and keeps it alive as long as the command lives.
template <class Command, class Target, class Value>
class SetterCmdBase : public Cmd {
public:
    using TargetType = Target;
    using ValueType = Value;

    ~SetterCmdBase() override = default;

    void Prepare() override
    {
        Command& self = Self();
        const Target& target = self.Reach();
        if (!self.Applies(target)) {
            SetEffective(false);
            return;
        }
        m_oldValue = self.Read(target);
        if (self.Same(m_oldValue, m_newValue))
            SetEffective(false);
    }
    void Execute() override { Self().Write(Self().Reach(), m_newValue); }
    void Undo() override { Self().Write(Self().Reach(), m_oldValue); }

    // The initial value given at construction (0, empty) until Prepare reads it.
    const Value& GetOldValue() const { return m_oldValue; }
    // Normalised.
    const Value& GetNewValue() const { return m_newValue; }

    static bool Applies(const Target&) { return true; }
    static bool Same(const Value& a, const Value& b) { return a == b; }
    static Value Normalise(const Value& value) { return value; }

protected:
    // name: the command class' name. state: Cmd::StateUndone, or Cmd::StateOpen for a command
    // that may be recorded without a first Do. oldValue: what the old value holds before Prepare.
    SetterCmdBase(const QString& name, const Value& newValue, int state = StateUndone,
                  Value oldValue = Value{})
        : Cmd(name, state), m_oldValue(std::move(oldValue)),
          m_newValue(Command::Normalise(newValue))
    {
    }

    // For creators that fill the values of a command that may be recorded without a first Do.
    void SetOldValue(const Value& value) { m_oldValue = value; }
    void SetNewValue(const Value& value) { m_newValue = Command::Normalise(value); }

private:
    Command& Self() { return static_cast<Command&>(*this); }

    Value m_oldValue;
    Value m_newValue;
};

template <class Command, class Target, class Value>
class SetterCmd : public SetterCmdBase<Command, Target, Value> {
public:
    ~SetterCmd() override = default;

    Target& Reach() const { return *m_target; }
    const std::shared_ptr<Target>& GetTarget() const { return m_target; }

protected:
    // target: not null (the creators pass what they were given; RequireTarget for constructors
    // that refuse an empty one).
    SetterCmd(const QString& name, std::shared_ptr<Target> target, const Value& newValue,
              int state = Cmd::StateUndone, Value oldValue = Value{})
        : SetterCmdBase<Command, Target, Value>(name, newValue, state, std::move(oldValue)),
          m_target(std::move(target))
    {
    }

private:
    std::shared_ptr<Target> m_target;
};

// A setter whose property lives on a part of its target, with the property's rules written once in
// Rule and shared by every family whose targets hold such a part. Rule supplies TargetType (the
// part), ValueType and static Read, Write, Same and Normalise on the part; PartOf finds the part of
// a target at every read and write.
template <class Command, class Target, class Rule,
          typename Rule::TargetType& (*PartOf)(const Target&)>
class PartSetterCmd : public SetterCmd<Command, Target, typename Rule::ValueType> {
public:
    using Value = typename Rule::ValueType;

    static Value Read(const Target& target) { return Rule::Read(PartOf(target)); }
    static void Write(Target& target, const Value& value) { Rule::Write(PartOf(target), value); }
    static bool Same(const Value& a, const Value& b) { return Rule::Same(a, b); }
    static Value Normalise(const Value& value) { return Rule::Normalise(value); }

protected:
    PartSetterCmd(const QString& name, std::shared_ptr<Target> target, const Value& newValue,
                  Value oldValue = Value{})
        : SetterCmd<Command, Target, Value>(name, std::move(target), newValue, Cmd::StateUndone,
                                            std::move(oldValue))
    {
    }
};

// The target itself; SeriousError (source, line) when it is empty. For the constructors that
// refuse an empty target before anything is built.
template <class T>
std::shared_ptr<T> RequireTarget(std::shared_ptr<T> target, const char* source, int line)
{
    if (!target)
        throw SeriousError(source, line);
    return target;
}

} // namespace vngGraph

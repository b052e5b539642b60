#pragma once

#include <QString>

#include <memory>
#include <span>

// Root of every undoable edit. A command is owned through std::shared_ptr (creators, the history,
// composite commands) and follows one protocol:
//   Do:       Prepare (first run only), Execute (while IsEffective), Finish (first run only),
//             then done;
//   UndoOnce: Undo, then undone.
// Doing a done command or undoing a command that is not done is a broken invariant (SeriousError).
class Cmd {
public:
    // The life states of a command. StateOpen lets either Do or UndoOnce come first: the issuer
    // has already changed the target and the command only records it.
    enum : int {
        StateOpen = 0,
        StateDone = 1,
        StateUndone = 2, // also "not done yet"
    };

    virtual ~Cmd();

    Cmd(const Cmd&) = delete;
    Cmd& operator=(const Cmd&) = delete;

    // Whether the command changes anything; the default answers the effective flag, which a
    // command clears in its Prepare when it finds nothing to change. The history drops a command
    // that is not effective after its first Do.
    virtual bool IsEffective() const;

    // The steps that Do and UndoOnce run; each does nothing here. Composite commands may call them
    // on their parts.
    virtual void Prepare();
    virtual void Execute();
    virtual void Finish();
    virtual void Undo();

    // Runs the command once. Throws SeriousError ("Cmd", 84) when it is done already, leaving
    // the command as it was.
    void Do();
    // Undoes a done (or open) command; the effective flag is not looked at. Throws SeriousError
    // ("Cmd", 117) when it is not done, leaving the command as it was.
    void UndoOnce();

    // Do on each command, first to last, each through a copy of its reference (the command stays
    // alive while it runs, whatever it does to the list). Nothing is recorded. A failing command
    // leaves the ones before it done.
    static void DoAll(std::span<const std::shared_ptr<Cmd>> commands);
    // The same runner, under the name of the callers that apply default values at once.
    static void DoAllByValue(std::span<const std::shared_ptr<Cmd>> commands) { DoAll(commands); }

    // The class name without namespace, e.g. "GraphCmdAddCh".
    const QString& GetName() const { return m_name; }
    int GetState() const { return m_state; }
    bool IsPrepared() const { return m_prepared != 0; }

protected:
    // name: the concrete class's name without namespace. state: StateUndone for most commands.
    explicit Cmd(const QString& name, int state = StateUndone);

    void SetState(int state) { m_state = state; }
    void SetEffective(bool effective) { m_effective = effective ? 1 : 0; }

private:
    QString m_name;
    int m_state = StateUndone;
    int m_prepared = 0;
    int m_effective = 1;
};

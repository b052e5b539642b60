/*
 * Drives Cmd's state protocol through LogCmd, which writes one letter per hook. The tables show
 * that the first Do runs Prepare, Execute and Finish, a later Do runs only Execute, and UndoOnce
 * runs Undo. The state reads 1 after a Do and 2 after an UndoOnce. Doing a done command, or
 * undoing an undone one, raises SeriousError from file "Cmd" and changes neither the log nor the
 * state. RunOp turns that error into its line number, so each step can name the error it expects.
 */
#include "core/base/SeriousError.h"
#include "core/graph/edit/Cmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Logs its steps: P prepare, E execute, F finish, U undo.
class LogCmd : public Cmd {
public:
    LogCmd(int state, bool effective) : Cmd(QStringLiteral("LogCmd"), state), m_effective(effective)
    {
    }

    void Prepare() override
    {
        log += 'P';
        // Clearing the effective flag here makes every later Do skip Execute, while Undo still
        // runs, as the not-effective case shows.
        if (!m_effective)
            SetEffective(false);
    }
    void Execute() override { log += 'E'; }
    void Finish() override { log += 'F'; }
    void Undo() override { log += 'U'; }

    std::string log;

private:
    bool m_effective;
};

enum Op { Do, UndoOnce };

// Runs the operation and answers the SeriousError line it raised, 0 for none.
int RunOp(Cmd& cmd, Op op)
{
    try {
        op == Do ? cmd.Do() : cmd.UndoOnce();
    } catch (const SeriousError& e) {
        EXPECT_EQ(e.file, "Cmd");
        // The message must embed the same line number that the error carries.
        EXPECT_EQ(std::string(e.what()), "serious error:Cmd(" + std::to_string(e.line) + ")");
        return e.line;
    }
    return 0;
}

} // namespace

TEST(CmdTest, StartsUndoneAndEffectiveWithItsName)
{
    const LogCmd cmd(Cmd::StateUndone, true);
    EXPECT_EQ(cmd.GetName(), "LogCmd");
    EXPECT_EQ(cmd.GetState(), Cmd::StateUndone);
    EXPECT_FALSE(cmd.IsPrepared());
    EXPECT_TRUE(cmd.IsEffective());
}

TEST(CmdTest, StateProtocol)
{
    struct Step {
        Op op;
        int error;          // SeriousError line, 0 = none
        const char* log;    // whole log after the step
        int state;          // state after the step
    };
    struct Case {
        const char* name;
        int initial;
        bool effective;
        std::vector<Step> steps;
    };
    // A command built open accepts either Do or UndoOnce first. One built done refuses Do until it
    // has been undone, and its next Do still prepares first.
    const Case cases[] = {
        {"do, undo, redo, undo", Cmd::StateUndone, true,
         {{Do, 0, "PEF", 1}, {UndoOnce, 0, "PEFU", 2}, {Do, 0, "PEFUE", 1},
          {UndoOnce, 0, "PEFUEU", 2}}},
        {"done twice", Cmd::StateUndone, true, {{Do, 0, "PEF", 1}, {Do, 84, "PEF", 1}}},
        {"undo before do", Cmd::StateUndone, true, {{UndoOnce, 117, "", 2}, {Do, 0, "PEF", 1}}},
        {"undone twice", Cmd::StateUndone, true,
         {{Do, 0, "PEF", 1}, {UndoOnce, 0, "PEFU", 2}, {UndoOnce, 117, "PEFU", 2}}},
        {"not effective: never executed, still undone by Undo", Cmd::StateUndone, false,
         {{Do, 0, "PF", 1}, {UndoOnce, 0, "PFU", 2}, {Do, 0, "PFU", 1}}},
        {"open: undo first", Cmd::StateOpen, true,
         {{UndoOnce, 0, "U", 2}, {Do, 0, "UPEF", 1}, {Do, 84, "UPEF", 1}}},
        {"open: do first", Cmd::StateOpen, true, {{Do, 0, "PEF", 1}, {UndoOnce, 0, "PEFU", 2}}},
        {"built done: first operation is an undo", Cmd::StateDone, true,
         {{Do, 84, "", 1}, {UndoOnce, 0, "U", 2}, {Do, 0, "UPEF", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCmd cmd(c.initial, c.effective);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& s = c.steps[i];
            EXPECT_EQ(RunOp(cmd, s.op), s.error);
            EXPECT_EQ(cmd.log, s.log);
            EXPECT_EQ(cmd.GetState(), s.state);
        }
        // The effective flag, once set during Prepare, stays the same through every later step.
        EXPECT_EQ(cmd.IsEffective(), c.effective);
    }
}

TEST(CmdTest, PreparedOnlyAfterTheFirstDoHasFinished)
{
    LogCmd cmd(Cmd::StateUndone, true);
    // A refused undo does not prepare the command. Only the first finished Do sets the prepared
    // flag, and it stays set after an undo.
    EXPECT_EQ(RunOp(cmd, UndoOnce), 117);
    EXPECT_FALSE(cmd.IsPrepared());
    cmd.Do();
    EXPECT_TRUE(cmd.IsPrepared());
    cmd.UndoOnce();
    EXPECT_TRUE(cmd.IsPrepared());
}

TEST(CmdTest, DoAllDoesEachInOrderAndStopsAtADoneCommand)
{
    auto a = std::make_shared<LogCmd>(Cmd::StateUndone, true);
    auto b = std::make_shared<LogCmd>(Cmd::StateUndone, false);
    auto done = std::make_shared<LogCmd>(Cmd::StateDone, true);
    auto c = std::make_shared<LogCmd>(Cmd::StateUndone, true);

    const std::vector<std::shared_ptr<Cmd>> ok{a, b};
    Cmd::DoAll(ok);
    EXPECT_EQ(a->log, "PEF");
    EXPECT_EQ(b->log, "PF");
    EXPECT_EQ(a->GetState(), Cmd::StateDone);
    EXPECT_EQ(b->GetState(), Cmd::StateDone);

    a->UndoOnce();
    const std::vector<std::shared_ptr<Cmd>> failing{a, done, c};
    // a is redone before the done command raises, and a stays done: DoAll rolls nothing back. c,
    // which comes after the failing command, is never touched.
    EXPECT_THROW(Cmd::DoAll(failing), SeriousError);
    EXPECT_EQ(a->log, "PEFUE");
    EXPECT_EQ(a->GetState(), Cmd::StateDone);
    EXPECT_EQ(c->log, "");
    EXPECT_EQ(c->GetState(), Cmd::StateUndone);

    // An empty list does nothing and raises nothing.
    Cmd::DoAll({});
}

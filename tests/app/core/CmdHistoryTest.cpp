/*
 * Tests CmdHistory's undo and redo bookkeeping, the Mcr composite and McrMacro, using commands
 * that write each step into a shared QStringList. LogCmd sets its effectiveness in Prepare, and
 * that effectiveness decides whether a history or composite keeps the command. RunScript turns a
 * short letter script into Execute, Undo, Redo, MarkClean and Clear calls. The Scripts table then
 * checks count, position, clean mark and cleanliness after each script, including the trimming
 * that starts once a history passes 100 entries. The other tests compare the logged order of
 * prepare, execute, undo and hook calls.
 */
#include "RecordingRefresh.h"

#include "app/core/CmdHistory.h"
#include "app/core/IPaneRefresh.h"
#include "app/core/Mcr.h"
#include "app/core/McrMacro.h"

#include "core/base/SeriousError.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <optional>
#include <string>

namespace {

using appcoretest::RecordingRefresh;

// A command that logs its steps as "<name>:<step>" and is effective or not.
class LogCmd : public Cmd {
public:
    // The state defaults to StateUndone, so the history prepares and executes the command. A
    // command built as StateOpen is one its issuer has already applied.
    LogCmd(QStringList& log, const QString& name, bool effective = true, int state = StateUndone)
        : Cmd(name, state), m_log(log), m_makeEffective(effective)
    {
    }
    void Prepare() override
    {
        m_log << GetName() + ":prepare";
        // Effectiveness is set only here, so a command's effectiveness is known only after Prepare
        // has run.
        SetEffective(m_makeEffective);
    }
    void Execute() override { m_log << GetName() + ":execute"; }
    void Undo() override { m_log << GetName() + ":undo"; }

private:
    // This is a reference, so the log must outlive every command that writes to it.
    QStringList& m_log;
    bool m_makeEffective;
};

class TestMcr : public Mcr {
public:
    explicit TestMcr(QStringList& log) : Mcr(QStringLiteral("TestMcr")), m_log(log) {}
    // Logs "hook" each time the composite finishes a do, undo or redo.
    void OnAfterChange() override { m_log << QStringLiteral("hook"); }

private:
    QStringList& m_log;
};

// Runs a script on a history: e effective command, i ineffective one, u undo, r redo, s mark
// clean, c clear; a number before a letter repeats it.
void RunScript(CmdHistory& history, const std::string& script)
{
    // The commands log into this local list, and the list is discarded. Scripts are judged only by
    // the history's own state.
    QStringList log;
    int repeat = 0;
    for (const char op : script) {
        if (op >= '0' && op <= '9') {
            // Digits accumulate into a repeat count, so "101e" executes 101 effective commands.
            repeat = repeat * 10 + (op - '0');
            continue;
        }
        // A letter with no number in front of it runs once.
        for (int n = std::max(repeat, 1); n > 0; --n) {
            switch (op) {
            case 'e': history.Execute(true, std::make_shared<LogCmd>(log, QStringLiteral("e"))); break;
            case 'i': history.Execute(true, std::make_shared<LogCmd>(log, QStringLiteral("i"), false)); break;
            case 'u': history.Undo(); break;
            case 'r': history.Redo(); break;
            case 's': history.MarkClean(); break;
            case 'c': history.Clear(); break;
            default: break;
            }
        }
        // The count applies only to the letter right after it.
        repeat = 0;
    }
}

TEST(CmdHistory, Scripts)
{
    // This marks rows where the history must report no clean mark at all.
    constexpr int kNone = -1;
    // Worked trims: "5es96e" executes 101 commands with the mark at 5, so the oldest is dropped
    // and the mark becomes 4. "5es100e" drops 5, so the mark becomes 0. "5es101e" drops 6, so the
    // saved state falls off the front. In "3esuue", the mark at 3 is lost when the new command
    // erases positions 2 and 3.
    const struct {
        const char* what;
        const char* script;
        std::size_t count;
        std::size_t position;
        int cleanMark;
        bool clean;
    } cases[] = {
        {"new history is clean", "", 0, 0, 0, true},
        {"an edit is not clean", "e", 1, 1, 0, false},
        {"undo back to the saved state", "eu", 1, 0, 0, true},
        {"ineffective command keeps the redo part", "eeeuui", 3, 1, 0, false},
        {"redo after an ineffective command", "eeeuuir", 3, 2, 0, false},
        {"effective command erases the undone ones", "eeeuue", 2, 2, 0, false},
        {"101st command removes the oldest, mark 5 becomes 4", "5es96e", 100, 100, 4, false},
        {"trimmed mark steps down to 0", "5es100e", 100, 100, 0, false},
        {"undo to the trimmed mark", "5es100e100u", 100, 0, 0, true},
        {"saved state trimmed off the front", "5es101e", 100, 100, kNone, false},
        {"unsaved start trimmed off the front", "101e", 100, 100, kNone, false},
        {"no position is saved after trimming", "101e100u", 100, 0, kNone, false},
        {"saved state erased: modified at 2", "3esuue", 2, 2, kNone, false},
        {"saved state erased: modified at 0", "3esuueuu", 2, 0, kNone, false},
        {"mark at the new end stays", "2eseue", 3, 3, 2, false},
        {"back to the mark that stayed", "2eseueu", 3, 2, 2, true},
        {"mark before the erased part stays", "eseueu", 2, 1, 1, true},
        {"saving again after the mark was lost", "3esuues", 2, 2, 2, true},
        {"undo on an empty history", "u", 0, 0, 0, true},
        {"undo at the start", "euu", 1, 0, 0, true},
        {"redo at the end", "er", 1, 1, 0, false},
        {"clear", "3esuc", 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CmdHistory history;
        RunScript(history, c.script);
        EXPECT_EQ(history.GetCount(), c.count);
        EXPECT_EQ(history.GetPosition(), c.position);
        // kNone stands for an empty optional, meaning no clean mark.
        EXPECT_EQ(history.GetCleanMark(), c.cleanMark < 0 ? std::nullopt : std::optional<std::size_t>(c.cleanMark));
        EXPECT_EQ(history.IsClean(), c.clean);
        // Undo is possible exactly when the position is past the start, and redo exactly when it
        // is before the end.
        EXPECT_EQ(history.CanUndo(), c.position > 0);
        EXPECT_EQ(history.CanRedo(), c.position < c.count);
    }
}

TEST(CmdHistory, UndoAndRedoRunTheCommands)
{
    QStringList log;
    CmdHistory history;
    auto first = std::make_shared<LogCmd>(log, QStringLiteral("a"));
    // This command starts as StateOpen, so executing it with false records it without running it.
    auto second = std::make_shared<LogCmd>(log, QStringLiteral("b"), true, Cmd::StateOpen);
    history.Execute(true, first);
    history.Execute(false, second);  // already applied by its issuer
    EXPECT_EQ(log, (QStringList{"a:prepare", "a:execute"}));
    // Recording it left its state untouched.
    EXPECT_EQ(second->GetState(), Cmd::StateOpen);

    log.clear();
    EXPECT_EQ(history.Undo(), second);
    EXPECT_EQ(history.Undo(), first);
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(history.Redo(), first);
    EXPECT_EQ(history.Redo(), second);
    EXPECT_EQ(history.Redo(), nullptr);
    // Undo runs b then a. Redo of a only executes it, while redo of b first prepares it, because
    // its first application happened outside the history.
    EXPECT_EQ(log, (QStringList{"b:undo", "a:undo", "a:execute", "b:prepare", "b:execute"}));

    // A dropped command is not kept.
    auto dropped = std::make_shared<LogCmd>(log, QStringLiteral("x"), false);
    // An ineffective command is not stored. Only the local pointer holds it, and the count stays
    // at 2.
    history.Execute(true, dropped);
    EXPECT_EQ(dropped.use_count(), 1);
    EXPECT_EQ(history.GetCount(), 2u);
}

TEST(CmdHistory, BrokenInvariantsRaiseSeriousError)
{
    QStringList log;
    CmdHistory history;
    auto command = std::make_shared<LogCmd>(log, QStringLiteral("a"));
    history.Execute(true, command);
    // The same command object cannot be executed twice. The second attempt throws and leaves the
    // count unchanged.
    EXPECT_THROW(history.Execute(true, command), SeriousError);
    EXPECT_EQ(history.GetCount(), 1u);

    command->UndoOnce();  // behind the history's back
    // The history finds its last command already undone, which breaks its invariant, so it throws.
    try {
        history.Undo();
        FAIL();
    } catch (const SeriousError& e) {
        EXPECT_EQ(e.line, 117);
    }
    // The failed undo leaves the position unchanged.
    EXPECT_EQ(history.GetPosition(), 1u);
}

TEST(Mcr, UndoesFirstToLastAndPrunesIneffectiveParts)
{
    QStringList log;
    auto mcr = std::make_shared<TestMcr>(log);
    mcr->Add(std::make_shared<LogCmd>(log, QStringLiteral("a")));
    mcr->Add(std::make_shared<LogCmd>(log, QStringLiteral("none"), false));
    mcr->Add(std::make_shared<LogCmd>(log, QStringLiteral("b")));
    CmdHistory history;
    history.Execute(true, mcr);
    // Each part is prepared and, if effective, executed in insertion order. The ineffective part
    // is only prepared and is then pruned, and the hook runs once at the end.
    EXPECT_EQ(log, (QStringList{"a:prepare", "a:execute", "none:prepare", "b:prepare", "b:execute", "hook"}));
    EXPECT_EQ(mcr->GetCmds().size(), 2u);
    EXPECT_EQ(history.GetCount(), 1u);

    log.clear();
    history.Undo();
    history.Redo();
    // Undo runs the parts first to last, not in reverse, and redo does the same. The hook follows
    // each pass.
    EXPECT_EQ(log, (QStringList{"a:undo", "b:undo", "hook", "a:execute", "b:execute", "hook"}));
}

TEST(Mcr, AllIneffectiveRunsItsHookOnceAndIsDropped)
{
    QStringList log;
    auto mcr = std::make_shared<TestMcr>(log);
    mcr->Add(std::make_shared<LogCmd>(log, QStringLiteral("x"), false));
    mcr->Add(std::make_shared<LogCmd>(log, QStringLiteral("y"), false));
    CmdHistory history;
    history.Execute(true, mcr);
    // The hook still runs even when no part had an effect. The whole composite then becomes
    // ineffective, and the history drops it.
    EXPECT_EQ(log, (QStringList{"x:prepare", "y:prepare", "hook"}));
    EXPECT_FALSE(mcr->IsEffective());
    EXPECT_EQ(history.GetCount(), 0u);

    QStringList empty;
    auto nothing = std::make_shared<TestMcr>(empty);
    // A composite with no parts also runs its hook and is dropped.
    history.Execute(true, nothing);
    EXPECT_EQ(empty, QStringList{"hook"});
    EXPECT_EQ(history.GetCount(), 0u);
}

TEST(Mcr, APartAlreadyDoneIsABrokenInvariant)
{
    QStringList log;
    auto done = std::make_shared<LogCmd>(log, QStringLiteral("done"));
    done->Do();
    TestMcr mcr(log);
    auto first = std::make_shared<LogCmd>(log, QStringLiteral("first"));
    mcr.Add(first);
    mcr.Add(done);
    try {
        // The second part is already done, so the composite throws when it reaches it.
        mcr.Do();
        FAIL();
    } catch (const SeriousError& e) {
        EXPECT_EQ(e.line, 84);
    }
    // The first part was run before the error and stays done.
    EXPECT_EQ(first->GetState(), Cmd::StateDone);
}

TEST(McrMacro, FirstExecuteOnlyRefreshesUndoRunsBackwardsRedoReplays)
{
    RecordingRefresh refresh;
    QStringList log;
    auto macro = std::make_shared<McrMacro>();
    EXPECT_EQ(macro->GetName(), "McrMacro");
    for (const char* name : {"a", "b", "c"}) {
        auto step = std::make_shared<LogCmd>(log, QString::fromLatin1(name));
        // Each step is run before being added, since a macro records work it has already
        // performed.
        step->Do();  // the macro ran it
        macro->Add(step);
    }
    auto ineffective = std::make_shared<LogCmd>(log, QStringLiteral("none"), false);
    ineffective->Do();
    macro->Add(ineffective);
    log.clear();

    CmdHistory history;
    history.Execute(true, macro);
    // The first execute runs no step, because the steps already ran. It only refreshes every pane.
    EXPECT_TRUE(log.isEmpty());
    // The ineffective step is pruned, leaving three.
    EXPECT_EQ(macro->GetCmds().size(), 3u);
    const QStringList full{"layout", "graph", "channels", "data table", "thinning", "property", "cursors", "memo", "data table channels"};
    EXPECT_EQ(refresh.steps, full);

    refresh.steps.clear();
    history.Undo();
    // Undo runs the macro's steps last to first.
    EXPECT_EQ(log, (QStringList{"c:undo", "b:undo", "a:undo"}));
    EXPECT_EQ(refresh.steps, full);

    log.clear();
    history.Redo();
    // Redo replays the steps first to last.
    EXPECT_EQ(log, (QStringList{"a:execute", "b:execute", "c:execute"}));

    // A macro that changed nothing leaves no undo step.
    auto idle = std::make_shared<McrMacro>();
    history.Execute(true, idle);
    // An empty macro is not recorded, so the count stays at 1.
    EXPECT_EQ(history.GetCount(), 1u);
}

TEST(PaneRefresh, NothingInstalledRefreshesNothing)
{
    McrMacro macro;
    // No refresh recorder exists yet, so this hook reaches nothing that logs.
    macro.OnAfterChange();
    RecordingRefresh refresh;
    PaneRefresh().RefreshLegend();
    PaneRefresh().ShowDataTable();
    // Once a recorder exists, PaneRefresh calls reach it. Its log shows only the two calls made
    // after it was created.
    EXPECT_EQ(refresh.steps, (QStringList{"legend", "show data table"}));
}

}  // namespace

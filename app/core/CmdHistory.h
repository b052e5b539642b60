#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <optional>

class Cmd;

// The undo/redo list of the document: the last 100 effective commands, oldest first, a current
// position (after the last done command) and the clean mark, the position at which the graph
// document was last saved. User-interface thread only.
//
// When the saved state leaves the list (its redo part is erased, or it is trimmed off the front)
// the clean mark becomes none: no position counts as saved until the next MarkClean.
//
// Every change of the list or of the current position (a command recorded, a step undone or
// redone, the list emptied) ends with a call of `onChange`, whoever made it.
class CmdHistory {
public:
    static constexpr std::size_t kCapacity = 100;

    CmdHistory();
    ~CmdHistory();

    CmdHistory(const CmdHistory&) = delete;
    CmdHistory& operator=(const CmdHistory&) = delete;

    // Does the command first when `doIt` is set (a SeriousError from it propagates and nothing is
    // recorded), then records it when it is effective: the undone commands are erased, the
    // command appended and the oldest removed beyond the capacity. An ineffective command is
    // dropped and changes nothing.
    void Execute(bool doIt, const std::shared_ptr<Cmd>& command);
    // The command undone, or none when there is nothing to undo. SeriousError ("Cmd", 117) when
    // the command is undone already.
    std::shared_ptr<Cmd> Undo();
    // The command redone, or none when there is nothing to redo. SeriousError ("Cmd", 84) when
    // the command is done already.
    std::shared_ptr<Cmd> Redo();
    // Empties the list; the clean mark is position 0.
    void Clear();

    // Commands before the current position.
    std::size_t GetPosition() const;
    std::size_t GetCount() const { return m_commands.size(); }
    // The current position becomes the saved one; called after the graph document is written.
    void MarkClean();
    // The saved position; none when the saved state has left the list.
    std::optional<std::size_t> GetCleanMark() const { return m_cleanMark; }
    // Whether the current position is the saved one.
    bool IsClean() const { return m_cleanMark == GetPosition(); }

    bool CanUndo() const;
    bool CanRedo() const;

    // Called after each change; may be empty.
    std::function<void()> onChange;

private:
    void Changed() const;

    using List = std::list<std::shared_ptr<Cmd>>;

    List m_commands;
    List::iterator m_current;  // the first undone command; end() when all are done
    std::optional<std::size_t> m_cleanMark = 0;
};

#pragma once

#include "app/core/PrmScaleExpr.h"
#include "core/graph/edit/Cmd.h"

#include <memory>
#include <vector>

// One use of the scale-expression dialog: the application's list of definitions when the dialog
// opened and when it closed (the pointers and a copy of every definition). OK does it: the list
// and the definitions take their closing state, the channels of changed or deleted definitions are
// brought up to date (a deleted one's channels get the built-in conversion) and, when a
// definition was changed or deleted, the undo history is cleared; a document that was modified,
// or whose channels were brought up to date, stays modified until it is saved. Cancel undoes it:
// the list and every definition take their opening state back (the dialog edits shared
// definitions live); the channels are not touched.
//
// Driven by the dialog alone, never recorded; open (neither done nor undone) until then.
class McrSetupScaleExpr : public Cmd {
public:
    McrSetupScaleExpr();
    ~McrSetupScaleExpr() override;

    void SetBefore(const std::vector<std::shared_ptr<PrmScaleExpr>>& list);
    void SetAfter(const std::vector<std::shared_ptr<PrmScaleExpr>>& list);

    // The lists differ (as lists of pointers) or a definition differs in any field.
    bool IsEffective() const override;
    // SeriousError ("Cmd\McrSetupScaleExpr", 230) when run a second time.
    void Execute() override;
    void Undo() override;

private:
    void RefreshChannels() const;

    std::vector<std::shared_ptr<PrmScaleExpr>> m_before;
    std::vector<PrmScaleExpr> m_beforeValues;
    std::vector<std::shared_ptr<PrmScaleExpr>> m_after;
    std::vector<PrmScaleExpr> m_afterValues;
    std::vector<std::shared_ptr<Cmd>> m_cmds;
};

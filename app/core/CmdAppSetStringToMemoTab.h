#pragma once

#include "core/graph/edit/Cmd.h"

class IAppServices;

// Puts a loaded document's memo into the memo pane: into the main memo while no document is
// loaded (the main memo is read-only then; it becomes writable), else as a tab of its own unless
// a tab with this label and text exists. The undo restores the main memo's label, text and
// read-only state, or removes the added tab and reactivates the tab that was active.
class CmdAppSetStringToMemoTab : public Cmd {
public:
    // SeriousError ("Cmd\CmdAppSetStringToMemoTab", 21) when the application has no memo pane.
    CmdAppSetStringToMemoTab(const QString& label, const QString& text);
    ~CmdAppSetStringToMemoTab() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    IAppServices* m_memoPane;  // the memo pane's operations
    int m_mainWasReadOnly = 0;
    int m_savedActiveTab = 0;
    int m_addTab = 0;
    QString m_savedLabel;
    QString m_savedText;
    QString m_label;
    QString m_text;
};

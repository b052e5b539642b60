#pragma once

#include "core/graph/edit/Cmd.h"

class IMemoEditor;

// One edit of the memo as the memo editor reports it: the text and caret before and after. The
// editor records it already applied (ExecuteCmd without doing it); undo and redo put the old or
// the new text and caret back and scroll the caret into view. Effective when the text or the
// caret moved.
class CmdAppChangeMemoStr : public Cmd {
public:
    // editor: not owned, outlives the command. SeriousError ("Cmd\CmdAppChangeMemoStr", 18) for
    // null. The creator fills the four values.
    explicit CmdAppChangeMemoStr(IMemoEditor* editor);
    ~CmdAppChangeMemoStr() override;

    bool IsEffective() const override;
    void Execute() override;
    void Undo() override;

    QString oldText;
    int oldCaret = 0;
    QString newText;
    int newCaret = 0;

private:
    void Apply(const QString& text, int caret) const;

    IMemoEditor* m_editor;
};

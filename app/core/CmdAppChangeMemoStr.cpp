/*
 * Records one memo edit as the text and caret before and after it. Execute and Undo both go
 * through Apply, which sets the text, then the caret, then scrolls.
 */
#include "app/core/CmdAppChangeMemoStr.h"

#include "app/core/IMemoEditor.h"
#include "core/base/SeriousError.h"

CmdAppChangeMemoStr::CmdAppChangeMemoStr(IMemoEditor* editor)
    : Cmd(QStringLiteral("CmdAppChangeMemoStr"), StateOpen), m_editor(editor)
{
    if (m_editor == nullptr)
        throw SeriousError("Cmd\\CmdAppChangeMemoStr", 18);
}

CmdAppChangeMemoStr::~CmdAppChangeMemoStr() = default;

bool CmdAppChangeMemoStr::IsEffective() const
{
    return oldText != newText || oldCaret != newCaret;
}

void CmdAppChangeMemoStr::Execute()
{
    Apply(newText, newCaret);
}

void CmdAppChangeMemoStr::Undo()
{
    Apply(oldText, oldCaret);
}

void CmdAppChangeMemoStr::Apply(const QString& text, int caret) const
{
    // The text is set before the caret, so the caret position applies to the new text.
    m_editor->SetText(text);
    m_editor->SetCaret(caret);
    m_editor->ScrollCaretIntoView();
}

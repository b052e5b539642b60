/*
 * Commits an edited text-box text as one undo step made of two part commands. Prepare builds the
 * text setter and the size-lock setter. Execute does them in that order, Finish drops the parts
 * that had no effect, and Undo undoes the kept parts in the order they were built.
 */
#include "core/graph/edit/EventEditTextTextBoxCmtSetText.h"

#include "core/graph/edit/ShapeTextBoxCmds.h"

#include <algorithm>
#include <utility>

namespace vngGraph {

EventEditTextTextBoxCmtSetText::EventEditTextTextBoxCmtSetText(std::shared_ptr<ShapeTextBox> box,
                                                               const QString& text)
    : Cmd(QStringLiteral("EventEditTextTextBoxCmtSetText")), m_box(std::move(box)), m_text(text)
{
}

EventEditTextTextBoxCmtSetText::~EventEditTextTextBoxCmtSetText() = default;

void EventEditTextTextBoxCmtSetText::Prepare()
{
    // An empty text unlocks the box's size (0); any other text locks it (1).
    m_parts = {MakeShapeTextBoxCmdSetText(m_text, m_box),
               MakeShapeTextBoxCmdSetSizeLock(m_text.isEmpty() ? 0 : 1, m_box)};
}

void EventEditTextTextBoxCmtSetText::Execute()
{
    DoAll(m_parts);
}

void EventEditTextTextBoxCmtSetText::Finish()
{
    std::erase_if(m_parts, [](const std::shared_ptr<Cmd>& part) { return !part->IsEffective(); });
    SetEffective(!m_parts.empty());
}

void EventEditTextTextBoxCmtSetText::Undo()
{
    for (const std::shared_ptr<Cmd>& part : m_parts)
        part->UndoOnce();
}

} // namespace vngGraph

#pragma once

#include "core/graph/edit/Cmd.h"

#include <QString>

#include <memory>
#include <vector>

namespace vngGraph {

class ShapeTextBox;

// Commits the text typed into the in-place editor over a text box or the graph title as one undo
// step: at the first Do it builds a ShapeTextBoxCmdSetText for the text and then a
// ShapeTextBoxCmdSetSizeLock that locks the box's size for a text that is not empty and unlocks it
// for an empty one, and does them in this order (Cmd::DoAll); the first Do then keeps only the
// effective parts, and the commit is effective only when one is left. Redo does the kept parts
// again; Undo undoes them in the same order (the text first, then the lock).
class EventEditTextTextBoxCmtSetText final : public Cmd {
public:
    // text: its line breaks are single line feeds.
    EventEditTextTextBoxCmtSetText(std::shared_ptr<ShapeTextBox> box, const QString& text);
    ~EventEditTextTextBoxCmtSetText() override;

    void Prepare() override;
    void Execute() override;
    void Finish() override;
    // A part that is not done raises SeriousError ("Cmd", 117); the parts before it stay undone.
    void Undo() override;

    const std::vector<std::shared_ptr<Cmd>>& GetParts() const { return m_parts; }

private:
    std::vector<std::shared_ptr<Cmd>> m_parts;
    std::shared_ptr<ShapeTextBox> m_box;
    QString m_text;
};

} // namespace vngGraph

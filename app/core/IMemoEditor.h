#pragma once

#include <QString>

// The memo pane's text editor as the memo command changes it; the memo pane implements it.
class IMemoEditor {
public:
    virtual ~IMemoEditor() = default;

    virtual void SetText(const QString& text) = 0;
    // Selects the empty range at the position (UTF-16 code units from the start).
    virtual void SetCaret(int position) = 0;
    virtual void ScrollCaretIntoView() = 0;
};

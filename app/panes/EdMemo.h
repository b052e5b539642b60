#pragma once

#include "app/core/IMemoEditor.h"
#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/PlainTextField.h"

#include <QString>
#include <QTimer>

// One memo of the memo pane (WndMemo): a multi-line text field without wrapping, with both scroll
// bars, in the application's font.
//
// Texts and caret positions cross its interface in CR LF form, as the graph document stores
// them: text set here has every line break (CR LF, lone CR, lone LF) made one line of the field,
// and a caret position counts each line break as two characters.
//
// Typing becomes undoable steps of the application (CmdAppChangeMemoStr, recorded already applied):
// every change restarts a one-second timer; the pause, leaving the field, a cut or a paste records
// one step from the committed state (text and caret) to the current one, and an unchanged field
// records nothing. Text and caret set through IMemoEditor (by an undo or redo, a load, a reset, a
// merge) become the committed state and are no change. The field's own undo is off: Ctrl+Z and
// Ctrl+Y are the application's undo and redo, after the pending change is recorded, so memo steps
// and other steps undo in one order.
//
// A press in the field is held (CancelMode): a menu or a modal window that comes up before its
// release ends the selection that the press began, as the release would, and with it the scrolling
// of a drag beyond the field. User-interface thread only.
class EdMemo : public PlainTextField, public IMemoEditor, public CCmdTarget {
    Q_OBJECT

public:
    // The commands of its context menu (the pop-up "Memo" of menu 553).
    static constexpr unsigned int kCmdCopy = 32796;
    static constexpr unsigned int kCmdCut = 32798;
    static constexpr unsigned int kCmdPaste = 32844;
    static constexpr unsigned int kCmdSelectAll = 32858;
    // The pause after the last change that records it.
    static constexpr int kCommitDelayMs = 1000;

    // `label`: the tab's text.
    EdMemo(const QString& label, QWidget* parent = nullptr);
    ~EdMemo() override;

    // The text of the memo's tab: "メモ" for the main memo, the file name of the full name for the
    // others.
    QString GetLabel() const { return m_label; }
    // The name under which the memo was added (a document path); for the main memo the name of the
    // last merge or of the application's memo command; empty at first.
    QString GetFullName() const { return m_fullName; }
    void SetFullName(const QString& name) { m_fullName = name; }

    // The field's text in CR LF form.
    QString GetText() const;
    // The caret (the start of the selection) as a position in the CR LF form.
    int GetCaret() const;

    // IMemoEditor: the text (normalised as above) and the caret become the committed state; a
    // pending change is dropped with the text it changed.
    void SetText(const QString& text) override;
    void SetCaret(int position) override;
    void ScrollCaretIntoView() override;

    // Records the change from the committed state to the state of the last change (ineffective,
    // and so not recorded, when there is none); that state becomes the committed one.
    void Commit();

    // The context menu's commands and their states: cut and paste only while the field is
    // writable, copy and select all always.
    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;
    void OnInitMenuPopup(QMenu* menu) override;

    // Line breaks of any form (CR LF, lone CR, lone LF) made CR LF.
    static QString ToCrLfText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnChange();
    // Stops the timer and commits.
    void CommitNow();
    int ToCrLfPosition(int position) const;
    int ToFieldPosition(int crLfPosition) const;

    QString m_label;
    QString m_fullName;
    QString m_committedText;
    int m_committedCaret = 0;
    QString m_currentText;
    int m_currentCaret = 0;
    QTimer m_commitTimer;
    bool m_settingText = false;  // set while IMemoEditor changes the field
};

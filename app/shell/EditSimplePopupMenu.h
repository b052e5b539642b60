#pragma once

#include "platform/widgets/CmdTarget.h"

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

// Gives a one-line or multi-line edit the context menu "SimpleEdit" of menu 553 (undo, cut, copy,
// paste, delete, select all, each enabled as the edit allows), opened by the right button, the menu
// key or Shift+F10, and Ctrl+A for select all. The chosen command runs on the edit after the menu
// closed. Lives as a child of its edit, and the menu opens as a child of the edit too, so that the
// in-place text editor keeps its edit open while the menu shows.
class EditSimplePopupMenu : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr unsigned int CmdUndo = 57643;
    static constexpr unsigned int CmdCut = 57635;
    static constexpr unsigned int CmdCopy = 57634;
    static constexpr unsigned int CmdPaste = 57637;
    static constexpr unsigned int CmdClear = 57632;
    static constexpr unsigned int CmdSelectAll = 57642;

    explicit EditSimplePopupMenu(QLineEdit* edit);
    explicit EditSimplePopupMenu(QPlainTextEdit* edit);

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;
    void OnInitMenuPopup(QMenu* menu) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the menu at the cursor; the chosen command is posted.
    void ShowMenu();
    // Runs the command on the edit once the event that asked for it has been handled.
    void PostCommand(unsigned int id);
    bool HasSelection() const;
    bool CanUndo() const;

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_text = nullptr;
};

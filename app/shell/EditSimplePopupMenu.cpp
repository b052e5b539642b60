/*
 * Gives a line edit or a plain-text edit the "SimpleEdit" context menu. The filter opens the menu
 * on a context-menu request or Shift+F10, then runs the chosen command once the menu has closed.
 * The constructor used sets m_line or m_text, and every command and state query picks the widget
 * by whether m_line is set. OnUpdateCmdUI enables Undo from the edit's undo state and Cut, Copy
 * and Clear from its selection.
 */
#include "app/shell/EditSimplePopupMenu.h"

#include "app/core/AppStuff.h"
#include "app/core/AppUtility.h"
#include "kits/listctrl/ListCtrlKit.h"
#include "platform/widgets/LineFieldPasteGuard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextCursor>

// With the edit as its QObject parent, the menu object is deleted with the edit.
EditSimplePopupMenu::EditSimplePopupMenu(QLineEdit* edit) : QObject(edit), m_line(edit)
{
    edit->installEventFilter(this);
}

EditSimplePopupMenu::EditSimplePopupMenu(QPlainTextEdit* edit) : QObject(edit), m_text(edit)
{
    edit->installEventFilter(this);
    // The right button's context-menu request goes to the viewport, the keyboard's to the edit.
    edit->viewport()->installEventFilter(this);
}

bool EditSimplePopupMenu::HasSelection() const
{
    return m_line ? m_line->hasSelectedText() : m_text->textCursor().hasSelection();
}

bool EditSimplePopupMenu::CanUndo() const
{
    return m_line ? m_line->isUndoAvailable() : m_text->document()->isUndoAvailable();
}

bool EditSimplePopupMenu::OnCommand(unsigned int id)
{
    switch (id) {
    case CmdUndo:
        m_line ? m_line->undo() : m_text->undo();
        return true;
    case CmdCut:
        m_line ? m_line->cut() : m_text->cut();
        return true;
    case CmdCopy:
        m_line ? m_line->copy() : m_text->copy();
        return true;
    case CmdPaste:
        if (m_line)
            LineFieldPasteGuard::Paste(*m_line);
        else
            m_text->paste();
        return true;
    case CmdClear:
        if (m_line)
            m_line->del();
        else
            m_text->textCursor().removeSelectedText();
        return true;
    case CmdSelectAll:
        if (m_line) {
            m_line->selectAll();
        } else {
            m_text->selectAll();
            // After select-all the plain-text edit scrolls to keep the cursor visible.
            m_text->ensureCursorVisible();
        }
        return true;
    default:
        return false;
    }
}

bool EditSimplePopupMenu::OnUpdateCmdUI(CCmdUI& ui)
{
    switch (ui.m_nID) {
    case CmdUndo:
        ui.Enable(CanUndo());
        return true;
    case CmdCut:
    case CmdCopy:
    case CmdClear:
        ui.Enable(HasSelection());
        return true;
    case CmdPaste:
    case CmdSelectAll:
        ui.Enable(true);
        return true;
    default:
        return false;
    }
}

bool EditSimplePopupMenu::HasCommandHandler(unsigned int id) const
{
    return id == CmdUndo || id == CmdCut || id == CmdCopy || id == CmdPaste || id == CmdClear || id == CmdSelectAll;
}

void EditSimplePopupMenu::OnInitMenuPopup(QMenu* menu)
{
    UpdatePopupMenuCmdUI(menu, this);
}

void EditSimplePopupMenu::PostCommand(unsigned int id)
{
    // The command is queued, so it runs after the menu's own event handling has returned.
    QMetaObject::invokeMethod(
        this, [this, id] { GuardEntry([this, id] { OnCommand(id); }); }, Qt::QueuedConnection);
}

void EditSimplePopupMenu::ShowMenu()
{
    GuardEntry([this] {
        const unsigned int id = TrackContextMenuByName(this, QStringLiteral("SimpleEdit"));
        // Only commands this object handles are posted; a cancelled menu or a foreign id does
        // nothing.
        if (HasCommandHandler(id))
            PostCommand(id);
    });
}

bool EditSimplePopupMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        // Consuming the event keeps the edit's built-in context menu from opening as well.
        event->accept();
        ShowMenu();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Modifiers must equal Control exactly, so Ctrl+Shift+A is not caught. Ctrl+A runs the
        // same queued select-all as the menu.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            PostCommand(CmdSelectAll);
            return true;
        }
        // Qt sends the menu key's request as a context-menu event, but not this one.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            ShowMenu();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

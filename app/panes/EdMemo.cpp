/*
 * Implements the memo field, which holds one text block per line while showing its text and caret
 * to the rest of the application in CR LF form. Each textChanged that does not come from SetText
 * stores the current text and caret and restarts a single-shot timer. The timer, losing focus, a
 * cut, a paste and the undo and redo keys all lead to Commit. Commit gives the model a
 * CmdAppChangeMemoStr that goes from the committed text and caret to the current ones, and then
 * makes the current ones the committed ones. SetText and SetCaret write both at once, so nothing
 * they do is ever recorded.
 */
#include "app/panes/EdMemo.h"

#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/AppUtility.h"
#include "app/core/CmdAppChangeMemoStr.h"
#include "app/core/IAppServices.h"
#include "kits/listctrl/ListCtrlKit.h"
#include "platform/widgets/CancelMode.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextBlock>

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The field's form of a text: one line feed per line break.
QString ToFieldText(const QString& text)
{
    // CR LF is replaced before a lone CR so that each pair becomes one line feed: "a\r\nb" gives
    // "a\nb", where the other order would give "a\n\nb".
    QString field = text;
    field.replace(kCrLf, QStringLiteral("\n"));
    field.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return field;
}

bool IsKey(const QKeyEvent& event, QKeySequence::StandardKey standard, Qt::Key ctrlKey)
{
    // Either the platform's standard binding or Ctrl plus the given key counts, so Ctrl+Z and
    // Ctrl+Y work even where the platform binds undo and redo to other keys.
    return event.matches(standard) || event.keyCombination() == QKeyCombination(Qt::ControlModifier, ctrlKey);
}

bool IsUndoKey(const QKeyEvent& event)
{
    return IsKey(event, QKeySequence::Undo, Qt::Key_Z);
}

bool IsRedoKey(const QKeyEvent& event)
{
    return IsKey(event, QKeySequence::Redo, Qt::Key_Y);
}

}  // namespace

EdMemo::EdMemo(const QString& label, QWidget* parent) : PlainTextField(parent), m_label(label)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUndoRedoEnabled(false);
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
    m_commitTimer.setSingleShot(true);
    connect(&m_commitTimer, &QTimer::timeout, this, [this] { GuardEntry([this] { Commit(); }); });
    connect(this, &QPlainTextEdit::textChanged, this, &EdMemo::OnChange);
}

EdMemo::~EdMemo() = default;

QString EdMemo::GetText() const
{
    QStringList lines;
    // A QTextBlock's text has no line break, so joining the blocks with CR LF puts back each break
    // as two characters; an empty document has one empty block and gives an empty string.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines.join(kCrLf);
}

int EdMemo::GetCaret() const
{
    // selectionStart is the lower end of the selection, whichever direction it was made in.
    return ToCrLfPosition(textCursor().selectionStart());
}

void EdMemo::SetText(const QString& text)
{
    // Stopping the timer keeps a pending commit from later recording a change across text that
    // replaced it.
    m_commitTimer.stop();
    {
        // The flag is restored when the block ends, so OnChange ignores only the textChanged that
        // setPlainText emits.
        const QScopedValueRollback setting(m_settingText, true);
        setPlainText(ToFieldText(text));
    }
    // The text is read back from the field, so the stored form is the normalised one; the pending
    // change is dropped here.
    m_committedText = m_currentText = GetText();
    m_committedCaret = m_currentCaret = GetCaret();
}

void EdMemo::SetCaret(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(ToFieldPosition(position));
    setTextCursor(cursor);
    // The caret is read back, so a position past the end or inside a line break is stored as
    // ToFieldPosition placed it.
    m_committedCaret = m_currentCaret = GetCaret();
}

void EdMemo::ScrollCaretIntoView()
{
    ensureCursorVisible();
}

void EdMemo::Commit()
{
    if (AppModel* model = FindAppModel()) {
        auto command = std::make_shared<CmdAppChangeMemoStr>(this);
        command->oldText = m_committedText;
        command->oldCaret = m_committedCaret;
        command->newText = m_currentText;
        command->newCaret = m_currentCaret;
        model->ExecuteCmd(false, command);
    }
    // The committed state moves on even without a model, so the next step starts from here.
    m_committedText = m_currentText;
    m_committedCaret = m_currentCaret;
}

void EdMemo::CommitNow()
{
    m_commitTimer.stop();
    Commit();
}

void EdMemo::OnChange()
{
    if (m_settingText)
        return;
    m_currentText = GetText();
    m_currentCaret = GetCaret();
    // start restarts a running single-shot timer, so one commit follows the last change of a burst
    // of typing, kCommitDelayMs later.
    m_commitTimer.start(kCommitDelayMs);
}

QString EdMemo::ToCrLfText(const QString& text)
{
    // Going through line feeds first keeps CR LF from doubling: "a\rb\r\nc" becomes "a\nb\nc" and
    // then "a\r\nb\r\nc".
    return ToFieldText(text).replace(QLatin1Char('\n'), kCrLf);
}

int EdMemo::ToCrLfPosition(int position) const
{
    // Block n has n line breaks before it, and each one is one character longer in CR LF form. In
    // "ab\ncd", field position 4 (before d) is in block 1, which gives 5 in "ab\r\ncd". An invalid
    // block has number -1, which max turns into no shift.
    return position + std::max(document()->findBlock(position).blockNumber(), 0);
}

int EdMemo::ToFieldPosition(int crLfPosition) const
{
    // A position inside a line break, or past the end, stands at the end of its line.
    QTextBlock block = document()->begin();
    // Block n starts at its position plus n in CR LF form; the loop stops at the last block that
    // starts at or before the position.
    for (QTextBlock next = block.next(); next.isValid() && next.position() + next.blockNumber() <= crLfPosition;
         next = next.next())
        block = next;
    // length() counts the block's separator, so length() - 1 is the end of the line. In
    // "ab\r\ncd", position 3 (between CR and LF) gives block 0 and column min(3, 2) = 2, the end
    // of "ab"; a negative position gives column 0.
    const int column = std::clamp(crLfPosition - block.position() - block.blockNumber(), 0, block.length() - 1);
    return block.position() + column;
}

// The context menu.

bool EdMemo::OnCommand(unsigned int id)
{
    switch (id) {
    case kCmdCut:
        // Focus comes first so the field acts and shows its caret. Cut and paste commit the
        // pending typing first, so that their own change is recorded as a separate step.
        setFocus();
        CommitNow();
        cut();
        return true;
    case kCmdCopy:
        setFocus();
        copy();
        return true;
    case kCmdPaste:
        setFocus();
        CommitNow();
        paste();
        return true;
    case kCmdSelectAll:
        setFocus();
        selectAll();
        ensureCursorVisible();
        return true;
    default:
        return false;
    }
}

bool EdMemo::OnUpdateCmdUI(CCmdUI& ui)
{
    switch (ui.m_nID) {
    case kCmdCut:
    case kCmdPaste:
        // A read-only field cannot take a cut or a paste.
        ui.Enable(!isReadOnly());
        return true;
    case kCmdCopy:
    case kCmdSelectAll:
        ui.Enable(true);
        return true;
    default:
        return false;
    }
}

bool EdMemo::HasCommandHandler(unsigned int id) const
{
    return id == kCmdCut || id == kCmdCopy || id == kCmdPaste || id == kCmdSelectAll;
}

void EdMemo::OnInitMenuPopup(QMenu* menu)
{
    UpdatePopupMenuCmdUI(menu, this);
}

void EdMemo::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The chosen menu id goes straight to OnCommand, which returns false for any id other than its
    // four.
    GuardEntry([this] { OnCommand(TrackContextMenuByName(this, QStringLiteral("Memo"))); });
}

// Keys.

bool EdMemo::event(QEvent* event)
{
    if (event->type() == CancelMode::EventType()) {
        // The left button's release ends a selection and the scrolling of its drag; the field's
        // own scrolling reads the pointer's place the same way.
        const Qt::MouseButtons held = QGuiApplication::mouseButtons();
        if (held & Qt::LeftButton) {
            const QPoint global = QCursor::pos();
            // The release is built from the pointer's current place mapped to the viewport, with
            // the left button taken out of the held buttons, just as a real release would report
            // it.
            QMouseEvent release(QEvent::MouseButtonRelease, viewport()->mapFromGlobal(global), global, Qt::LeftButton,
                                held & ~Qt::LeftButton, QGuiApplication::keyboardModifiers());
            PlainTextField::mouseReleaseEvent(&release);
        }
        // The cancel event is consumed whether or not a button was down.
        return true;
    }
    // Ctrl+Z and Ctrl+Y come to the field in every memo, read-only or not and whatever the
    // platform binds to a text field's own undo and redo, so that they record the pending change
    // first; no shortcut of the window takes them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsUndoKey(*key) || IsRedoKey(*key)) {
            event->accept();
            return true;
        }
    }
    return PlainTextField::event(event);
}

void EdMemo::keyPressEvent(QKeyEvent* event)
{
    const bool undo = IsUndoKey(*event);
    if (undo || IsRedoKey(*event)) {
        event->accept();
        GuardEntry([&] {
            // Committing first puts the pending typing on the model's stack, so an undo takes that
            // typing back before any older step.
            CommitNow();
            if (AppModel* model = FindAppModel())
                undo ? model->Undo() : model->Redo();
        });
        return;
    }
    // The field cuts, copies, pastes and selects by itself, each once; a cut or paste is a step
    // of its own.
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste))
        GuardEntry([this] { CommitNow(); });
    PlainTextField::keyPressEvent(event);
    if (event->matches(QKeySequence::SelectAll))
        ensureCursorVisible();
}

void EdMemo::mousePressEvent(QMouseEvent* event)
{
    PlainTextField::mousePressEvent(event);
    // The press is held only after the base handler has begun the selection that a later cancel
    // event ends.
    CancelMode::HoldPress(*this);
}

void EdMemo::focusOutEvent(QFocusEvent* event)
{
    PlainTextField::focusOutEvent(event);
    // Leaving the field records the pending change at once instead of waiting for the timer.
    GuardEntry([this] { CommitNow(); });
}

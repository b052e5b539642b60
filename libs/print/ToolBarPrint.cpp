/*
 * Builds the print window's toolbar from a resource layout and a single bitmap strip, turning each
 * layout item into a separator, an icon button or the page-number edit. Buttons send their command
 * id to the owner's OnCommand, and UpdateButtons lets the owner refresh each command's state
 * through CCmdUI. The page edit hands focus back to the toolbar on Return, Enter or Tab and
 * signals FocusLost whenever it loses focus. The bar paints a horizontal gradient behind itself.
 */
#include "libs/print/ToolBarPrint.h"

#include "libs/print/PrintResources.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/Menus.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace vnPrint {

namespace {

// The two ends of the gradient painted across the bar, from left to right.
constexpr COLORREF GradientLeft = 0xC4C4C4;
constexpr COLORREF GradientRight = 0xF0F0F0;

// Label and tool-tip strings of each button; a string without an entry leaves the button without a
// label (its image only) or without a tip.
struct ButtonTexts {
    unsigned int id;
    unsigned int label;
    unsigned int tip;
};
// Looked up by command id from the layout. Label and tip are string ids read through
// LoadPrintString, which gives an empty string for a missing one.
constexpr ButtonTexts Texts[] = {
    {40001, 1010, 1011}, {40002, 1012, 1013}, {40003, 1014, 1015}, {40004, 1016, 1017}, {40005, 1018, 1019},
    {40006, 1020, 1021}, {40007, 1022, 1023}, {40008, 1024, 1025}, {40009, 1026, 1027}, {40010, 1028, 1029},
    {40011, 1030, 1031}, {40012, 1032, 1033}, {40013, 1036, 1037},
};

}  // namespace

EdPageBtn::EdPageBtn(QToolBar* toolBar) : QWidgetAction(toolBar)
{
    // The toolbar is the edit's parent, and the edit becomes this action's default widget, which
    // GetEdit returns.
    auto* edit = new EdPageCtrl(toolBar, this);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(Width);
    setDefaultWidget(edit);
}

QLineEdit* EdPageBtn::GetEdit() const
{
    return static_cast<QLineEdit*>(defaultWidget());
}

EdPageBtn::EdPageCtrl::EdPageCtrl(QToolBar* toolBar, EdPageBtn* button)
    : QLineEdit(toolBar), m_toolBar(toolBar), m_button(button)
{
}

// Return, Enter and Tab are consumed and move focus to the toolbar, so they end editing through
// focusOutEvent and its FocusLost signal.
bool EdPageBtn::EdPageCtrl::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            m_toolBar->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void EdPageBtn::EdPageCtrl::focusOutEvent(QFocusEvent* event)
{
    // The base handling runs first, so the edit has finished losing focus when FocusLost reaches
    // listeners.
    QLineEdit::focusOutEvent(event);
    Q_EMIT m_button->FocusLost();
}

ToolBarPrint::ToolBarPrint(QWidget* parent, CCmdTarget* owner) : QToolBar(parent), m_owner(owner)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setContentsMargins(0, 0, 0, 0);

    const ResourceModule& resources = PrintResources();
    const auto layout = resources.LoadToolBar(IDR_TOOLBAR);
    const QImage images = resources.LoadBitmap(IDB_TOOLBAR);
    // Without either resource the bar stays empty, with no buttons and no page edit.
    if (!layout || images.isNull())
        return;
    setIconSize(QSize(layout->buttonWidth, layout->buttonHeight));

    // An image cell is used by each non-separator item, including the page edit and the close
    // button, so items {a, 0, b} take a from x 0 and b from x buttonWidth.
    int image = 0;
    for (unsigned int id : layout->items) {
        if (id == 0) {
            addSeparator();
            continue;
        }
        const QRect cell(image * layout->buttonWidth, 0, layout->buttonWidth, layout->buttonHeight);
        ++image;
        QAction* action = nullptr;
        if (id == ID_PAGE_BOX) {
            m_pageBox = new EdPageBtn(this);
            addAction(m_pageBox);
            action = m_pageBox;
        } else {
            action = addAction(QString());
            // The close button uses up its cell but shows no image.
            if (id != ID_CLOSE)
                action->setIcon(QIcon(QPixmap::fromImage(images.copy(cell))));
            // id is captured by value, so each button sends its own command.
            connect(action, &QAction::triggered, this, [this, id] { m_owner->OnCommand(id); });
        }
        // Tagged with its id so that FindButton and UpdateButtons can find it.
        SetCommandId(action, id);
        for (const ButtonTexts& texts : Texts) {
            if (texts.id != id)
                continue;
            // The page edit gets only a tip, never a label.
            if (action != m_pageBox)
                action->setText(LoadPrintString(texts.label));
            action->setToolTip(LoadPrintString(texts.tip));
        }
    }
}

// Returns the first action with that command id, or null when there is none.
QAction* ToolBarPrint::FindButton(unsigned int id) const
{
    for (QAction* action : actions())
        if (CommandId(action) == id)
            return action;
    return nullptr;
}

void ToolBarPrint::UpdateButtons()
{
    for (QAction* action : actions()) {
        const unsigned int id = CommandId(action);
        // Actions whose id reads 0 are skipped.
        if (id != 0)
            CCmdUI(nullptr, action, id).DoUpdate(m_owner, false);
    }
}

void ToolBarPrint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The gradient runs along the x axis only, across the bar's full width.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, ToQColor(GradientLeft));
    gradient.setColorAt(1, ToQColor(GradientRight));
    painter.fillRect(rect(), gradient);
}

}  // namespace vnPrint

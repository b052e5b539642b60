/*
 * Asks for one line of text: OnInitDialog puts text into the edit, selected and about 40 average
 * characters wide, and accept copies the edit back. changed is set to 1 only when the committed
 * text differs, and it is reset to 0 on each opening.
 */
#include "app/shell/DlgPopupMenuInputText.h"

#include "app/shell/EditSimplePopupMenu.h"
#include "app/shell/PopupControls.h"

#include <QLineEdit>
#include <QVBoxLayout>

DlgPopupMenuInputText::DlgPopupMenuInputText(QWidget* parent) : DlgPopupMenu(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_edit = MakePopupEdit(this, IdEdit);
    // The menu object takes the edit as its QObject parent, so it is deleted with the edit.
    new EditSimplePopupMenu(m_edit);
    layout->addWidget(m_edit);
    // Return in the edit commits.
    connect(m_edit, &QLineEdit::returnPressed, this, &DlgPopupMenuInputText::accept);
}

bool DlgPopupMenuInputText::OnInitDialog()
{
    changed = 0;
    m_edit->setText(text);
    m_edit->selectAll();
    m_edit->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    adjustSize();
    return DlgPopupMenu::OnInitDialog();
}

void DlgPopupMenuInputText::accept()
{
    const QString typed = m_edit->text();
    if (typed != text) {
        text = typed;
        changed = 1;
    }
    DlgPopupMenu::accept();
}

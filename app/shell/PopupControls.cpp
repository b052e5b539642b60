/*
 * Builds the controls of the property pane's pop-up editors: radio buttons, one-line edits, labels
 * and the OK/Cancel row. Each control gets its resource id or name as its object name, so it can
 * be found later with findChild. Texts come from the dialog resource when one is given; otherwise
 * the control has none.
 */
#include "app/shell/PopupControls.h"

#include "platform/res/ResourceModule.h"
#include "platform/widgets/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The longest tool tip text the pop-ups show.
constexpr qsizetype MaxTipLength = 160;

}  // namespace

QRadioButton* MakePopupRadio(QWidget* parent, int id, const DialogResource* texts)
{
    auto* radio = new QRadioButton(texts ? texts->ControlText(id) : QString(), parent);
    // The id becomes decimal text, so id 1003 is found later under the name "1003".
    radio->setObjectName(QString::number(id));
    return radio;
}

QLineEdit* MakePopupEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

QLabel* MakePopupLabel(QWidget* parent, const QString& name, const DialogResource* texts)
{
    auto* label = new QLabel(texts ? texts->ControlText(name) : QString(), parent);
    label->setObjectName(name);
    return label;
}

QPushButton* AddPopupButtons(QDialog& dialog, const DialogResource* texts)
{
    QDialogButtonBox* buttons = MakeOkCancelButtons(dialog, texts);
    dialog.layout()->addWidget(buttons);
    // Null when no button in the box carries that object name.
    return buttons->findChild<QPushButton*>(QStringLiteral("1"));
}

void SetOkReason(QPushButton& ok, const QString& reason)
{
    ok.setEnabled(reason.isEmpty());
    // An empty reason enables OK and clears the tool tip; a longer reason is cut to its first 160
    // characters.
    ok.setToolTip(reason.left(MaxTipLength));
}

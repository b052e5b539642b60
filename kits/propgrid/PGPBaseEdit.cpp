/*
 * Implements the in-place line edits of property rows. Each text change runs the owner's
 * FilterInputText, which may rewrite the text and describe a balloon to show. The number edit then
 * clamps the text to the owner's maximum. A re-entry flag keeps a rewrite from starting another
 * filtering pass.
 */
#include "kits/propgrid/PGPBaseEdit.h"

#include "kits/propgrid/PGPNumber.h"
#include "kits/propgrid/PGPString.h"
#include "core/base/TextConv.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolTip>

namespace vngMFC {

PGPBaseEdit::PGPBaseEdit(PGPBase* owner, QWidget* parent) : QLineEdit(parent), owner(owner)
{
    setFrame(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    // Only the text colour reflects read-only; the background is white either way.
    if (owner && owner->readOnly)
        pal.setColor(QPalette::Text, ToQColor(owner->grayTextValue));
    setPalette(pal);
    connect(this, &QLineEdit::textChanged, this, [this] { OnTextChanged(); });
}

void PGPBaseEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // With the menu disabled, the event is accepted so it goes no further.
    if (contextMenuEnabled)
        QLineEdit::contextMenuEvent(event);
    else
        event->accept();
}

void PGPBaseEdit::keyPressEvent(QKeyEvent* event)
{
    if (arrowKeysRotate && owner && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        // Down rotates forward and Up rotates backward, and the key is consumed.
        owner->OnRotateListValue(event->key() == Qt::Key_Down);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PGPBaseEdit::ReplaceText(const QString& text)
{
    selectAll();
    // insert over a full selection replaces the text as one undoable step. end(false) then puts
    // the cursor at the end with no selection.
    insert(text);
    end(false);
}

void PGPBaseEdit::ShowBalloonTip(const BalloonTip& tip)
{
    shownTip = tip;
    QString html = QStringLiteral("<b>%1</b>").arg(tip.title.toHtmlEscaped());
    if (!tip.message.isEmpty())
        html += QStringLiteral("<br>") + tip.message.toHtmlEscaped();
    // The title is bold with the message below it, both HTML-escaped, shown under the edit's
    // bottom-left corner.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), html, this);
}

void PGPBaseEdit::OnTextChanged()
{
    if (m_filtering || !owner)
        return;
    // ReplaceText emits textChanged again, and this flag makes that nested call return at once.
    m_filtering = true;
    QString text = this->text();
    BalloonTip tip;
    const bool changed = owner->FilterInputText(text, tip);
    if (tip.enabled)
        ShowBalloonTip(tip);
    if (changed)
        ReplaceText(text);
    m_filtering = false;
}

PGPStringEdit::PGPStringEdit(PGPString* owner, QWidget* parent) : PGPBaseEdit(owner, parent), stringOwner(owner)
{
}

PGPNumberEdit::PGPNumberEdit(PGPNumber* owner, QWidget* parent) : PGPBaseEdit(owner, parent), numberOwner(owner)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void PGPNumberEdit::OnTextChanged()
{
    PGPBaseEdit::OnTextChanged();
    if (!numberOwner)
        return;
    const int value = ParseCInt(text());
    // Runs after the owner's filter, so the clamp sees the filtered text. For example, 250 with a
    // maximum of 100 becomes 100.
    if (value > numberOwner->GetMaxValue())
        ReplaceText(QString::number(numberOwner->GetMaxValue()));
}

PGPBaseEdit* CreateReadOnlyInPlaceEdit(PGPBase& item, CRect rect)
{
    // Parented to the grid viewport, with the same 2-pixel inset as the edit PGPBase creates.
    auto* edit = new PGPBaseEdit(&item, item.GetWndList()->viewport());
    edit->setGeometry(rect.left + 2, rect.top, RectWidth(rect) - 2, RectHeight(rect) - 1);
    edit->setReadOnly(true);
    edit->setText(item.FormatProperty());
    return edit;
}

}  // namespace vngMFC

/*
 * Provides a string item whose drop-down button opens a multi-line pop-up editor. The pop-up shows
 * the value with "\r\n" turned into newlines and runs each edit through the item's
 * FilterInputText. It hands the text back with "\r\n" restored. The item takes the text only when
 * the pop-up ended with OK and a change, and the text is non-empty or allowEmpty is set. Each
 * filtering pass also drops characters that XML 1.0 cannot carry.
 */
#include "libs/defval/PGPStringMultiLine.h"

#include "libs/defval/PGPPictureItems.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"
#include "platform/widgets/DialogUnits.h"
#include "platform/widgets/PlainTextField.h"

#include <QLineEdit>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

namespace vndefval {

bool DropNonXmlCharacters(QString& text)
{
    QString kept;
    kept.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // A high surrogate followed by a low one is a valid pair and is kept whole; either half on
        // its own is dropped below.
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            kept += c;
            kept += text[++i];
            continue;
        }
        // Keeps tab, LF and CR, and drops the other controls below 0x20 as well as U+FFFE and
        // U+FFFF. "a\x01b" becomes "ab" and the function returns true.
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r'))
            continue;
        kept += c;
    }
    // Characters are only ever removed, so an equal length means nothing was dropped, and the text
    // is left untouched.
    if (kept.size() == text.size())
        return false;
    text = kept;
    return true;
}

PGPStringMultiLinePopup::PGPStringMultiLinePopup(QWidget* parent, PGPStringMultiLine& item, const QString& text)
    : DlgPopupMenu(parent), m_item(item), m_edit(new PlainTextField(this)), m_start(text)
{
    setObjectName(QStringLiteral("527"));
    if (parent)
        setFont(parent->font());
    setFixedSize(DialogUnits(*this, 134, 64));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->setObjectName(QString::number(IdEdit));
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setTabChangesFocus(true);
    // The editor works with single newlines; Text turns them back into "\r\n".
    m_edit->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { OnTextChanged(); });
    m_edit->setFocus();
}

QString PGPStringMultiLinePopup::Text() const
{
    return m_edit->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void PGPStringMultiLinePopup::OnTextChanged()
{
    // Writing the filtered text back fires textChanged again; this flag ends that nested call at
    // once.
    if (m_filtering)
        return;
    m_filtering = true;
    QString text = m_edit->toPlainText();
    vngMFC::BalloonTip tip;
    if (m_item.FilterInputText(text, tip)) {
        QTextCursor cursor = m_edit->textCursor();
        const int position = cursor.position();
        // The number of characters the filter removed pulls the cursor back by as much. A cursor
        // at 5 with 2 characters removed lands at 3, clamped to the text.
        const int removed = int(m_edit->toPlainText().size() - text.size());
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
        cursor.setPosition(std::max(0, std::min(int(text.size()), position - removed)));
        m_edit->setTextCursor(cursor);
    }
    if (tip.enabled)
        QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())),
                           QStringLiteral("<b>%1</b><br>%2").arg(tip.title.toHtmlEscaped(), tip.message.toHtmlEscaped()),
                           m_edit);
    m_filtering = false;
}

void PGPStringMultiLinePopup::done(int result)
{
    if (result == QDialog::Accepted)
        m_changed = Text() != m_start;
    DlgPopupMenu::done(result);
}

PGPStringMultiLine::PGPStringMultiLine(const QString& name, const QString& value, const QString& description,
                                       quintptr data)
    : PGPString(name, value, description, data)
{
    m_bHasButton = true;
}

void PGPStringMultiLine::OnDrawButton(CDC* dc, CRect rect)
{
    if (!readOnly)
        vngMFC::DrawDropDownButton(*this, dc, rect, m_bButtonIsDown);
}

void PGPStringMultiLine::OnClickButton(QPoint)
{
    if (readOnly || !m_pWndList)
        return;
    PGPStringMultiLinePopup popup(m_pWndList, *this, GetValue().toString());
    PlaceUnderButton(*this, popup);
    // A cancelled pop-up, or one left unchanged, leaves the value alone.
    const bool accepted = popup.exec() == QDialog::Accepted && popup.IsChanged();
    const QString text = popup.Text();
    // Empty text is taken only when allowEmpty is set.
    if (accepted && (!text.isEmpty() || allowEmpty)) {
        // The one-line editor cannot show the new lines: the editing ends without it, and the grid
        // hears of the new text at once.
        m_varValue = text;
        m_bIsModified = m_varValue != m_varValueOrig;
        m_pWndList->EndEditItem(false);
        m_pWndList->OnPropertyChanged(this);
        return;
    }
    // When the text is not taken, the button is released and focus goes back to the in-place
    // editor.
    m_bButtonIsDown = false;
    Redraw();
    if (m_pWndInPlace)
        m_pWndInPlace->setFocus();
}

bool PGPStringMultiLine::FilterInputText(QString& text, vngMFC::BalloonTip& tip)
{
    const bool dropped = DropNonXmlCharacters(text);
    // Non-XML characters are dropped before the base filter sees the text; the result is true if
    // either step changed it.
    return PGPString::FilterInputText(text, tip) || dropped;
}

bool PGPStringMultiLine::TextToVar(const QString& text)
{
    const QVariant before = m_varValue;
    // Reports success only when the value really changed, so entering the same text again counts
    // as no change.
    return PGPString::TextToVar(text) && m_varValue != before;
}

}  // namespace vndefval

/*
 * Adapts the platform colour row to the system's rows, with read-only grey, a changed colour while
 * modified, and the mixed-selection text. These are kept in its own fields on top of the colour
 * property rather than coming through PGPBase. ApplyColor and OnUpdateValue both feed colours into
 * the base ApplyColor and keep the in-place text in step. OnEdit and OnEndEdit lock and restore
 * editing for read-only and text-only rows, with m_allowEditSaved recording whether the lock was
 * taken.
 */
#include "kits/propgrid/PGPColor.h"

#include "kits/propgrid/PGPBase.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vngMFC {

// An edit with no frame, no context menu and a background 10% lighter than the window colour.
class PGPColor::EditNoPopupMenu : public QLineEdit {
public:
    explicit EditNoPopupMenu(QWidget* parent) : QLineEdit(parent)
    {
        setFrame(false);
        QPalette pal = palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Window).lighter(110));
        setPalette(pal);
    }

protected:
    // Accepting the event discards the context menu.
    void contextMenuEvent(QContextMenuEvent* event) override { event->accept(); }
};

const std::array<COLORREF, 28> PGPColor::paletteColors = {
    0x000000, 0x464646, 0x787878, 0x300099, 0x241CED, 0x007EFF, 0x0EC2FF,
    0xFFFFFF, 0xDCDCDC, 0xB4B4B4, 0x3C5A9C, 0xB1A3FF, 0x7AAAE5, 0x9CE4F5,
    0x00F2FF, 0x1DE6A8, 0x4CB122, 0xEFB700, 0xF36D4D, 0x99362F, 0x98316F,
    0xBDF9FF, 0xBCF9D3, 0x61BB9D, 0xEAD999, 0xD19A70, 0x8E6D54, 0xD5A5B5,
};

PGPColor::PGPColor(const QString& name, COLORREF color, const QString& description, quintptr data)
    : CMFCPropertyGridColorProperty(name, color, description, data),
      grayText(FromQColor(QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText)))
{
    // The 28 palette colours are laid out 7 per row, giving 4 rows.
    SetPalette(std::vector<COLORREF>(paletteColors.begin(), paletteColors.end()));
    SetColumnsNumber(7);
    EnableAutomaticButton(QStringLiteral("透明"), CLR_NONE);
    // automaticLabel keeps the automatic-button text as m_strAutoColor holds it after the call
    // above.
    automaticLabel = m_strAutoColor;
}

COLORREF PGPColor::TextColor(bool name) const
{
    // One grey serves both name and value. Only modified, with no marked state, turns the text to
    // the changed colours.
    if (readOnly)
        return grayText;
    if (m_bIsModified)
        return name ? changedName : changedValue;
    return 0;
}

void PGPColor::AcceptValue(bool redraw)
{
    // Both the colour and the variant are committed, so neither keeps the row shown as modified.
    m_ColorOrig = m_Color;
    m_varValueOrig = m_varValue;
    m_bIsModified = false;
    if (redraw)
        Redraw();
}

void PGPColor::SetColor(COLORREF color)
{
    valueState = 0;
    CMFCPropertyGridColorProperty::SetColor(color);
}

void PGPColor::ApplyColor(COLORREF color)
{
    if (IsMixed()) {
        // The hidden colour is one of several: any choice is a change.
        valueState = 0;
        // Forces m_Color to differ from the choice: choosing CLR_NONE sets 0, and any other colour
        // sets CLR_NONE, so the base records a change even when the hidden colour matched.
        m_Color = color == CLR_NONE ? 0 : CLR_NONE;
    }
    CMFCPropertyGridColorProperty::ApplyColor(color);
    // The in-place edit ends with this colour, not with the text it showed before.
    if (m_pWndInPlace)
        m_pWndInPlace->setText(FormatProperty());
}

void PGPColor::OnDrawName(CDC* dc, CRect rect)
{
    const COLORREF previous = dc->SetTextColor(TextColor(true));
    CMFCPropertyGridColorProperty::OnDrawName(dc, rect);
    dc->SetTextColor(previous);
}

void PGPColor::OnDrawValue(CDC* dc, CRect rect)
{
    const COLORREF previous = dc->SetTextColor(TextColor(false));
    if (ShowsTextOnly()) {
        // Text-only rows draw no swatch but keep its square, one row height wide, as an indent.
        rect.left += RectHeight(rect);
        DrawText(dc, rect, FormatProperty());
    } else {
        CMFCPropertyGridColorProperty::OnDrawValue(dc, rect);
    }
    dc->SetTextColor(previous);
}

void PGPColor::OnDrawButton(CDC* dc, CRect rect)
{
    if (!readOnly)
        CMFCPropertyGridColorProperty::OnDrawButton(dc, rect);
}

QString PGPColor::FormatProperty()
{
    if (IsMixed())
        return mixedText;
    // A CLR_NONE colour whose automatic colour is also CLR_NONE shows the automatic-button text
    // instead of the base text.
    if (m_Color == CLR_NONE && m_ColorAutomatic == CLR_NONE)
        return m_strAutoColor;
    return CMFCPropertyGridColorProperty::FormatProperty();
}

bool PGPColor::OnEdit(const QPoint* pt)
{
    // m_allowEditSaved records whether editing was locked, so OnEndEdit restores m_bAllowEdit only
    // then and clears the flag for the next edit.
    m_allowEditSaved = readOnly || ShowsTextOnly();
    if (m_allowEditSaved) {
        savedAllowEdit = m_bAllowEdit;
        m_bAllowEdit = false;
    }
    return CMFCPropertyGridColorProperty::OnEdit(pt);
}

bool PGPColor::OnEndEdit()
{
    if (m_allowEditSaved)
        m_bAllowEdit = savedAllowEdit != 0;
    m_allowEditSaved = false;
    return CMFCPropertyGridColorProperty::OnEndEdit();
}

QLineEdit* PGPColor::CreateInPlaceEdit(CRect rect, bool& defaultFormat)
{
    auto* edit = new EditNoPopupMenu(m_pWndList->viewport());
    // The edit starts past the colour swatch (one row height wide) plus 4 pixels.
    rect.left += RectHeight(rect) + 4;
    edit->setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect) - 1);
    edit->setReadOnly(!m_bEnabled || ShowsTextOnly() || readOnly);
    if (!ShowsTextOnly())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), edit));
    edit->setText(FormatProperty());
    edit->setFont(m_pWndList->font());
    edit->setFocus();
    // The text is set here, so defaultFormat is false.
    defaultFormat = false;
    return edit;
}

bool PGPColor::OnUpdateValue()
{
    if (!m_pWndInPlace || !m_pWndList)
        return false;
    // A mixed value is left unchanged here; only ApplyColor ends the mixed state.
    if (IsMixed())
        return true;
    if (!IsTransparent()) {
        // An emptied field names no colour: "%2x%2x%2x" would read it as black.
        if (m_pWndInPlace->text().isEmpty())
            return true;
        return CMFCPropertyGridColorProperty::OnUpdateValue();
    }
    // While the button is down, the field gets the "ffffffff" text, which the check below skips,
    // so nothing is applied from it.
    if (m_bButtonIsDown) {
        m_pWndInPlace->setText(QStringLiteral("ffffffff"));
        return true;
    }
    const QString text = m_pWndInPlace->text();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    // Non-hex text is ignored without error; other text is converted by ScanColorText and stored
    // by ApplyColor.
    if (!hex.match(text).hasMatch() || text == QLatin1String("ffffffff"))
        return true;
    ApplyColor(ScanColorText(text));
    return true;
}

void PGPColor::OnClickButton(QPoint pt)
{
    if (!readOnly)
        CMFCPropertyGridColorProperty::OnClickButton(pt);
}

bool PGPColor::HasButton() const
{
    return !readOnly && CMFCPropertyGridColorProperty::HasButton();
}

bool PGPColor::PushChar(QChar ch)
{
    return readOnly ? true : CMFCPropertyGridColorProperty::PushChar(ch);
}

bool PGPColor::OnDblClk(QPoint pt)
{
    return readOnly ? true : CMFCPropertyGridColorProperty::OnDblClk(pt);
}

bool PGPColor::OnActivateByTab()
{
    // Unlike PGPBase, a read-only colour row consumes Tab without moving on.
    return readOnly ? true : ActivateNextByTab(*this);
}

bool PGPColor::OnRotateListValue(bool forward)
{
    return readOnly ? true : CMFCPropertyGridColorProperty::OnRotateListValue(forward);
}

}  // namespace vngMFC

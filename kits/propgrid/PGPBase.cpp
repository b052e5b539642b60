/*
 * Implements the system's property row on top of the platform row. State fields (readOnly, marked,
 * valueState and the colours) steer drawing, text formatting and which editing hooks reach the
 * base. While readOnly is set, the editing entry points return early or give no editor. OnEdit and
 * OnEndEdit clear and restore m_bAllowEdit around an edit. CreateInPlaceEdit hands most rows a
 * PGPBaseEdit, which calls back into FilterInputText on every change. Free helpers draw the
 * drop-down button, walk Tab to the next row or dialog control, and classify half-width
 * characters.
 */
#include "kits/propgrid/PGPBase.h"

#include "kits/propgrid/PGPBaseEdit.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>

namespace vngMFC {

QString mixedText = QStringLiteral("as is");

namespace {

// The disabled window-text colour of the application palette, used as the grey of read-only rows.
COLORREF SystemGrayText()
{
    return FromQColor(QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
}

// Value types that get the plain in-place edit when the row has no valid-character set.
bool IsEditableType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool IsHalfWidth(QChar ch)
{
    const char16_t c = ch.unicode();
    // Printable ASCII plus the listed Narrow and Half-width code points. For example, 'A' (0x41)
    // and U+FF76 pass, while U+3042 does not.
    return (c >= 0x20 && c <= 0x7E) || c == 0xA2 || c == 0xA3 || c == 0xA5 || c == 0xA6 || c == 0xAC || c == 0xAF
           || (c >= 0x27E6 && c <= 0x27ED) || c == 0x2985 || c == 0x2986  // Narrow
           || c == 0x20A9 || (c >= 0xFF61 && c <= 0xFFDC) || (c >= 0xFFE8 && c <= 0xFFEE);  // Half-width
}

PGPBase::PGPBase(const QString& name, const QVariant& value, const QString& description, quintptr data,
                 const QString& validChars)
    : CMFCPropertyGridProperty(name, value, description, data, validChars), grayTextName(SystemGrayText()),
      grayTextValue(SystemGrayText())
{
}

COLORREF PGPBase::TextColor(bool name) const
{
    // Read-only wins over marked or modified, and 0 is black.
    if (readOnly)
        return name ? grayTextName : grayTextValue;
    if (marked || m_bIsModified)
        return name ? changedName : changedValue;
    return 0;
}

void PGPBase::GetValueText(QString& text)
{
    text = CMFCPropertyGridProperty::FormatProperty();
}

QString PGPBase::FormatProperty()
{
    // Any valueState other than 0 or 1 shows mixedText.
    switch (valueState) {
    case 0: {
        QString text;
        GetValueText(text);
        return text;
    }
    case 1:
        return QString();
    default:
        return mixedText;
    }
}

void PGPBase::AcceptValue(bool redraw)
{
    // Making the current value the original clears the changed colour, since SetValue compares
    // against it.
    m_varValueOrig = m_varValue;
    m_bIsModified = false;
    if (redraw)
        Redraw();
}

bool PGPBase::FilterInputText(QString&, BalloonTip& tip)
{
    tip.enabled = 0;
    return false;
}

void PGPBase::OnDrawName(CDC* dc, CRect rect)
{
    // The text colour is swapped only around the base drawing and restored afterwards, so the DC
    // keeps its own colour for what follows.
    const COLORREF previous = dc->SetTextColor(TextColor(true));
    CMFCPropertyGridProperty::OnDrawName(dc, rect);
    dc->SetTextColor(previous);
}

void PGPBase::OnDrawValue(CDC* dc, CRect rect)
{
    const COLORREF previous = dc->SetTextColor(TextColor(false));
    CMFCPropertyGridProperty::OnDrawValue(dc, rect);
    dc->SetTextColor(previous);
}

void PGPBase::OnDrawButton(CDC* dc, CRect rect)
{
    if (!readOnly)
        CMFCPropertyGridProperty::OnDrawButton(dc, rect);
}

bool PGPBase::OnEdit(const QPoint* pt)
{
    if (readOnly) {
        // Saves the edit permission in savedAllowEdit and clears it, so the edit opens read-only.
        // OnEndEdit puts it back, so the two must run as a pair.
        savedAllowEdit = m_bAllowEdit;
        m_bAllowEdit = false;
    }
    return CMFCPropertyGridProperty::OnEdit(pt);
}

bool PGPBase::OnEndEdit()
{
    if (readOnly)
        m_bAllowEdit = savedAllowEdit != 0;
    return CMFCPropertyGridProperty::OnEndEdit();
}

QLineEdit* PGPBase::CreateInPlaceEdit(CRect rect, bool& defaultFormat)
{
    // A row with a valid-character set keeps the base editor and its filtering.
    if (!m_strValidChars.isEmpty())
        return CMFCPropertyGridProperty::CreateInPlaceEdit(rect, defaultFormat);
    // Other value types get no editor at all unless the row has options.
    if (!IsEditableType(m_varValue) && m_lstOptions.isEmpty())
        return nullptr;
    auto* edit = new PGPBaseEdit(this, m_pWndList->viewport());
    // Inset by 2 pixels on the left and 1 pixel at the bottom inside the value cell.
    edit->setGeometry(rect.left + 2, rect.top, RectWidth(rect) - 2, RectHeight(rect) - 1);
    // A disabled or non-editable row still gets the edit, only read-only.
    edit->setReadOnly(!(m_bEnabled && m_bAllowEdit));
    defaultFormat = true;
    return edit;
}

QWidget* PGPBase::CreateSpinControl(CRect rect)
{
    // Read-only rows get no spin control.
    return readOnly ? nullptr : CMFCPropertyGridProperty::CreateSpinControl(rect);
}

void PGPBase::OnClickButton(QPoint pt)
{
    if (!readOnly)
        CMFCPropertyGridProperty::OnClickButton(pt);
}

bool PGPBase::OnDblClk(QPoint pt)
{
    // Returning true on a read-only row consumes the double click, as PushChar does for keys, so
    // neither reaches the base.
    return readOnly ? true : CMFCPropertyGridProperty::OnDblClk(pt);
}

bool PGPBase::PushChar(QChar ch)
{
    return readOnly ? true : CMFCPropertyGridProperty::PushChar(ch);
}

bool PGPBase::HasButton() const
{
    return !readOnly && CMFCPropertyGridProperty::HasButton();
}

bool PGPBase::IsProcessFirstClick() const
{
    return true;
}

bool PGPBase::OnActivateByTab()
{
    // Tab moves on even from a read-only row, unlike the other hooks.
    return ActivateNextByTab(*this);
}

bool PGPBase::OnRotateListValue(bool forward)
{
    return readOnly ? true : CMFCPropertyGridProperty::OnRotateListValue(forward);
}

void PGPBase::SetValue(const QVariant& value)
{
    // Setting a value clears the blank or mixed display. The modified flag then follows whether
    // the new value differs from the accepted one.
    valueState = 0;
    CMFCPropertyGridProperty::SetValue(value);
    m_bIsModified = m_varValue != m_varValueOrig;
}

void DrawDropDownButton(CMFCPropertyGridProperty& item, CDC* dc, CRect rect, bool pressed)
{
    // Draws nothing without a grid or a QPainter behind the DC.
    CMFCPropertyGridCtrl* grid = item.GetWndList();
    QPainter* painter = dc->GetPainter();
    if (!grid || !painter)
        return;
    dc->FillSolidRect(rect, FromQColor(grid->palette().color(QPalette::Base)));
    QStyleOption option;
    option.initFrom(grid);
    option.rect = QRect(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    // The state is rebuilt after initFrom, so only enabled and sunken come through, not the grid's
    // focus or hover.
    option.state = QStyle::State_None;
    if (item.IsEnabled())
        option.state |= QStyle::State_Enabled;
    if (pressed)
        option.state |= QStyle::State_Sunken;
    grid->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, painter, grid);
}

bool ActivateNextByTab(CMFCPropertyGridProperty& current)
{
    CMFCPropertyGridCtrl* grid = current.GetWndList();
    if (!grid || !current.IsInPlaceEditing())
        return false;
    // Groups are skipped, so Tab lands only on value rows.
    const std::vector<CMFCPropertyGridProperty*> rows = grid->GetVisibleRows();
    CMFCPropertyGridProperty* selected = grid->GetCurSel();
    const auto firstAfter = [&rows](const CMFCPropertyGridProperty* after) -> CMFCPropertyGridProperty* {
        // With after null, the first non-group row qualifies; otherwise only rows past after do.
        // For rows A, group G, B with A selected, the result is B.
        bool passed = after == nullptr;
        for (CMFCPropertyGridProperty* row : rows) {
            if (passed && !row->IsGroup())
                return row;
            if (row == after)
                passed = true;
        }
        return nullptr;
    };
    CMFCPropertyGridProperty* found = firstAfter(selected);
    if (!found) {
        // The next control of the dialog after the grid.
        for (QWidget* w = grid->nextInFocusChain(); w && w != grid; w = w->nextInFocusChain()) {
            // Skips the grid's own children, widgets in other windows, and controls that are
            // hidden, disabled or not reachable by Tab. The loop stops when the chain returns to
            // the grid.
            if (grid->isAncestorOf(w) || w->window() != grid->window() || !w->isVisible() || !w->isEnabled()
                || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            // The edit is ended before focus leaves the grid.
            grid->EndEditItem(true);
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
        // With nothing selected and no control to go to, the Tab is not consumed.
        if (!selected)
            return false;
        found = firstAfter(nullptr);
    }
    // Wrapping back to the row already selected, as in a one-row grid, does not count as a move.
    if (!found || found == selected)
        return false;
    grid->SetCurSel(found);
    return true;
}

}  // namespace vngMFC

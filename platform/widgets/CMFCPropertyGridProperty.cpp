/*
 * Implements one grid row: it keeps a typed QVariant value beside its original, turns it into text
 * and back by its type, draws its name, value and button through a CDC's painter, and runs the
 * in-place editors. The grid links itself in through SetOwner, and most methods do nothing without
 * that owner. Editing starts in OnEdit, which builds a line edit over the value cell, plus a
 * hidden combo for rows with options and spin buttons when enabled. Commits go OnUpdateValue, then
 * TextToVar, then the grid's OnPropertyChanged. OnEndEdit schedules the editors for deletion and
 * clears the pointers, so the row can be edited again.
 */
#include "platform/widgets/CMFCPropertyGridProperty.h"

#include "core/base/TextConv.h"
#include "platform/draw/CDC.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// A group holds no value, so FormatProperty shows an empty string for it; only groups accept
// sub-items.
CMFCPropertyGridProperty::CMFCPropertyGridProperty(const QString& groupName, quintptr data)
    : m_strName(groupName), m_dwData(data), m_bGroup(true)
{
}

// The original starts equal to the value, so a new row is not modified.
CMFCPropertyGridProperty::CMFCPropertyGridProperty(const QString& name, const QVariant& value,
                                                   const QString& description, quintptr data,
                                                   const QString& validChars)
    : m_strName(name), m_strDescr(description), m_dwData(data), m_varValue(value), m_varValueOrig(value),
      m_strValidChars(validChars)
{
}

// The editors are children of the grid's viewport, not of the row, so they are deleted here; a
// QPointer whose widget is already gone yields null, and deleting null does nothing.
CMFCPropertyGridProperty::~CMFCPropertyGridProperty()
{
    delete m_pWndInPlace.data();
    delete m_pWndCombo.data();
    delete m_pWndSpin.data();
}

// Recurses so that every row in the subtree points at the same grid.
void CMFCPropertyGridProperty::SetOwner(CMFCPropertyGridCtrl* grid)
{
    m_pWndList = grid;
    for (const auto& sub : m_subItems)
        sub->SetOwner(grid);
}

// The item gets this row's owner, which is null until this row joins a grid; SetOwner then reaches
// it through the recursion. On false the item is not taken, and the caller still owns it.
bool CMFCPropertyGridProperty::AddSubItem(CMFCPropertyGridProperty* item)
{
    if (!item || !m_bGroup)
        return false;
    item->m_pParent = this;
    item->SetOwner(m_pWndList);
    m_subItems.emplace_back(item);
    return true;
}

CMFCPropertyGridProperty* CMFCPropertyGridProperty::GetSubItem(int i) const
{
    return i >= 0 && i < GetSubItemsCount() ? m_subItems[std::size_t(i)].get() : nullptr;
}

// The grid's AdjustLayout shows or hides the sub-items to match the flag.
void CMFCPropertyGridProperty::Expand(bool expand)
{
    m_bExpanded = expand;
    if (m_pWndList)
        m_pWndList->AdjustLayout();
}

void CMFCPropertyGridProperty::SetName(const QString& name, bool redraw)
{
    m_strName = name;
    if (redraw)
        Redraw();
}

// While editing, the edit's text is refreshed so that a later OnUpdateValue does not commit stale
// text; the modified flag is left as it was.
void CMFCPropertyGridProperty::SetValue(const QVariant& value)
{
    m_varValue = value;
    if (m_bInPlaceEdit && m_pWndInPlace)
        m_pWndInPlace->setText(FormatProperty());
    Redraw();
}

// For example, value 5 and new original 5 give not modified, and original 4 gives modified.
void CMFCPropertyGridProperty::SetOriginalValue(const QVariant& value)
{
    m_varValueOrig = value;
    m_bIsModified = m_varValue != m_varValueOrig;
}

// The flag is cleared first; SetValue then redraws with the restored value.
void CMFCPropertyGridProperty::ResetOriginalValue()
{
    m_bIsModified = false;
    SetValue(m_varValueOrig);
}

// With insertUnique, an exact, case-sensitive duplicate is refused.
bool CMFCPropertyGridProperty::AddOption(const QString& option, bool insertUnique)
{
    if (insertUnique && m_lstOptions.contains(option))
        return false;
    m_lstOptions.push_back(option);
    return true;
}

void CMFCPropertyGridProperty::RemoveAllOptions()
{
    m_lstOptions.clear();
}

void CMFCPropertyGridProperty::Enable(bool enable)
{
    m_bEnabled = enable;
    Redraw();
}

void CMFCPropertyGridProperty::Show(bool show)
{
    m_bVisible = show;
    if (m_pWndList)
        m_pWndList->AdjustLayout();
}

// Takes effect at the next OnEdit, which narrows the edit and builds the spin buttons.
void CMFCPropertyGridProperty::EnableSpinControl(bool enable, int min, int max)
{
    m_bSpin = enable;
    m_nMinValue = min;
    m_nMaxValue = max;
}

bool CMFCPropertyGridProperty::IsSelected() const
{
    return m_pWndList && m_pWndList->GetCurSel() == this;
}

void CMFCPropertyGridProperty::Redraw()
{
    if (m_pWndList)
        m_pWndList->RedrawProperty(this);
}

CRect CMFCPropertyGridProperty::GetRect() const
{
    return m_pWndList ? m_pWndList->GetRowRect(this) : CRect{};
}

// A negative rectangle size is clamped to 0. The text is always one line, centred vertically and
// elided at the right to the area's width; align 0 means left. save and restore keep the painter's
// pen for the next cell.
void CMFCPropertyGridProperty::DrawText(CDC* dc, const CRect& rect, const QString& text, int align) const
{
    QPainter* painter = dc->GetPainter();
    if (!painter)
        return;
    const QRect area(rect.left, rect.top, std::max(0, RectWidth(rect)), std::max(0, RectHeight(rect)));
    painter->save();
    painter->setPen(ToQColor(dc->GetTextColor()));
    const QFontMetrics metrics(painter->font());
    painter->drawText(area, (align ? align : int(Qt::AlignLeft)) | Qt::AlignVCenter | Qt::TextSingleLine,
                      metrics.elidedText(text, Qt::ElideRight, area.width()));
    painter->restore();
}

// A 4-pixel inset keeps the text off the cell's left edge; OnDrawValue uses the same inset.
void CMFCPropertyGridProperty::OnDrawName(CDC* dc, CRect rect)
{
    rect.left += 4;
    DrawText(dc, rect, m_strName);
}

void CMFCPropertyGridProperty::OnDrawValue(CDC* dc, CRect rect)
{
    rect.left += 4;
    DrawText(dc, rect, FormatProperty());
}

// A pressed button fills with the palette's Mid colour. A row with options gets a small down
// arrow, any other row gets an ellipsis. For example, left 100 and right 116 give cx 108 and a
// triangle (105, cy-1), (111, cy-1), (108, cy+2).
void CMFCPropertyGridProperty::OnDrawButton(CDC* dc, CRect rect)
{
    const QPalette palette = m_pWndList ? m_pWndList->palette() : QPalette();
    dc->FillSolidRect(rect, FromQColor(palette.color(m_bButtonIsDown ? QPalette::Mid : QPalette::Button)));
    QPainter* painter = dc->GetPainter();
    if (!painter)
        return;
    painter->save();
    painter->setPen(palette.color(m_bEnabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter->setBrush(painter->pen().color());
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    if (!m_lstOptions.isEmpty()) {
        const QPoint arrow[] = {{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}};
        painter->drawPolygon(arrow, 3);
    } else {
        painter->drawText(QRect(rect.left, rect.top, RectWidth(rect), RectHeight(rect)), Qt::AlignCenter,
                          QStringLiteral("..."));
    }
    painter->restore();
}

// Bool uses the grid's labels, so TextToVar can read them back. Float and double use %f, which
// gives six decimals, so 2.5 shows as 2.500000. Unsigned types go through toULongLong, an invalid
// value gives empty text, and every other type, signed integers included, goes through toLongLong.
QString CMFCPropertyGridProperty::FormatProperty()
{
    switch (m_varValue.typeId()) {
    case QMetaType::QString:
        return m_varValue.toString();
    case QMetaType::Bool:
        return m_pWndList ? (m_varValue.toBool() ? m_pWndList->GetTrueLabel() : m_pWndList->GetFalseLabel())
                          : (m_varValue.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    case QMetaType::Float:
    case QMetaType::Double:
        return FormatText(u"%f", m_varValue.toDouble());
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(m_varValue.toULongLong());
    case QMetaType::UnknownType:
        return QString();
    default:
        return QString::number(m_varValue.toLongLong());
    }
}

bool CMFCPropertyGridProperty::TextToVar(const QString& text)
{
    switch (m_varValue.typeId()) {
    case QMetaType::QString:
        m_varValue = text;
        return true;
    case QMetaType::Bool:
        m_varValue = m_pWndList ? text == m_pWndList->GetTrueLabel() : text == QStringLiteral("True");
        return true;
    case QMetaType::Short:
        m_varValue = QVariant::fromValue(short(ParseCInt(text)));
        return true;
    case QMetaType::UShort:
        m_varValue = QVariant::fromValue(ushort(ParseCInt(text)));
        return true;
    case QMetaType::UChar:
        m_varValue = QVariant::fromValue(uchar(ParseCInt(text)));
        return true;
    case QMetaType::Char:
    case QMetaType::SChar:
        m_varValue = QVariant::fromValue(qint8(ParseCInt(text)));
        return true;
    case QMetaType::Int:
        m_varValue = ParseCInt(text);
        return true;
    case QMetaType::UInt:
        m_varValue = QVariant::fromValue(ParseCUnsignedLong(text, 10));
        return true;
    case QMetaType::Float:
        m_varValue = QVariant::fromValue(float(text.trimmed().toDouble()));
        return true;
    case QMetaType::Double:
        m_varValue = text.trimmed().toDouble();
        return true;
    default:
        return false;
    }
}

// The click point is not used. When the row has a button or spin, the edit stops at the button
// area. The combo spans the whole value cell but stays hidden and only supplies the popup. Its
// current index is the option equal to the edit's text, or -1 when none matches.
bool CMFCPropertyGridProperty::OnEdit(const QPoint*)
{
    if (!m_pWndList)
        return false;
    CRect rect = m_pWndList->GetValueRect(this);
    if (HasButton() || m_bSpin)
        rect.right = m_pWndList->GetButtonRect(this).left;
    bool defaultFormat = false;
    // A derived editor that fills its own text sets defaultFormat to false.
    m_pWndInPlace = CreateInPlaceEdit(rect, defaultFormat);
    if (!m_pWndInPlace)
        return false;
    if (defaultFormat)
        m_pWndInPlace->setText(FormatProperty());
    if (!m_lstOptions.isEmpty()) {
        m_pWndCombo = CreateCombo(m_pWndList->viewport(), m_pWndList->GetValueRect(this));
        if (m_pWndCombo) {
            m_pWndCombo->addItems(m_lstOptions);
            m_pWndCombo->setCurrentIndex(m_lstOptions.indexOf(m_pWndInPlace->text()));
        }
    }
    if (m_bSpin)
        m_pWndSpin = CreateSpinControl(m_pWndList->GetButtonRect(this));
    m_pWndInPlace->setFont(m_pWndList->font());
    m_pWndInPlace->selectAll();
    m_bInPlaceEdit = true;
    return true;
}

// Inset 2 pixels on the left and 1 at the bottom inside the cell. The edit is read-only when the
// row is disabled or typing is not allowed. The valid characters are escaped into one character
// class; for example "0123456789-" accepts only digits and the minus sign.
QLineEdit* CMFCPropertyGridProperty::CreateInPlaceEdit(CRect rect, bool& defaultFormat)
{
    auto* edit = new QLineEdit(m_pWndList->viewport());
    edit->setGeometry(rect.left + 2, rect.top, RectWidth(rect) - 2, RectHeight(rect) - 1);
    edit->setFrame(false);
    edit->setReadOnly(!m_bEnabled || !m_bAllowEdit);
    if (!m_strValidChars.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[%1]*").arg(QRegularExpression::escape(m_strValidChars))), edit));
    defaultFormat = true;
    return edit;
}

// Two stacked buttons step by +1 and -1, and auto-repeat steps repeatedly while held. NoFocus
// keeps the keyboard focus in the edit.
QWidget* CMFCPropertyGridProperty::CreateSpinControl(CRect rect)
{
    auto* spin = new QWidget(m_pWndList->viewport());
    spin->setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    auto* layout = new QVBoxLayout(spin);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const int step : {1, -1}) {
        auto* button = new QToolButton(spin);
        button->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QObject::connect(button, &QToolButton::clicked, spin, [this, step] { StepSpin(step); });
        layout->addWidget(button);
    }
    spin->show();
    return spin;
}

// The sum is taken in qint64, so stepping past the int range does not overflow before clamping;
// min must not exceed max. For example, text "10", step 1 and range 0..10 give 11, clamped to 10.
// With the default range 0..0 every step gives 0.
void CMFCPropertyGridProperty::StepSpin(int step)
{
    if (!m_pWndInPlace || m_pWndInPlace->isReadOnly())
        return;
    const qint64 value = qint64(ParseCInt(m_pWndInPlace->text())) + step;
    m_pWndInPlace->setText(QString::number(std::clamp<qint64>(value, m_nMinValue, m_nMaxValue)));
    m_pWndInPlace->selectAll();
}

// Hidden so that only its popup list ever appears.
QComboBox* CMFCPropertyGridProperty::CreateCombo(QWidget* parent, CRect rect)
{
    auto* combo = new QComboBox(parent);
    combo->setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    combo->hide();
    return combo;
}

// Text equal to the formatted value commits nothing and raises no notification, so re-confirming
// an unchanged cell is silent. When TextToVar fails, the result is false and the value stays
// unchanged.
bool CMFCPropertyGridProperty::OnUpdateValue()
{
    if (!m_pWndInPlace || !m_pWndList)
        return false;
    const QString text = m_pWndInPlace->text();
    if (text == FormatProperty())
        return true;
    if (!TextToVar(text))
        return false;
    m_bIsModified = m_varValue != m_varValueOrig;
    m_pWndList->OnPropertyChanged(this);
    return true;
}

// deleteLater defers destruction to the event loop, so this may be called from inside an editor's
// own event handler. Clearing the button flag lets a pressed button draw up again.
bool CMFCPropertyGridProperty::OnEndEdit()
{
    m_bInPlaceEdit = false;
    m_bButtonIsDown = false;
    if (m_pWndInPlace)
        m_pWndInPlace->deleteLater();
    if (m_pWndCombo)
        m_pWndCombo->deleteLater();
    if (m_pWndSpin)
        m_pWndSpin->deleteLater();
    m_pWndInPlace = nullptr;
    m_pWndCombo = nullptr;
    m_pWndSpin = nullptr;
    Redraw();
    return true;
}

// Only rows with options have a combo, so a row with its own button and no options does nothing
// here. The popup window is registered with the grid before it opens, so its closing is reported
// back.
void CMFCPropertyGridProperty::OnClickButton(QPoint)
{
    if (!m_pWndCombo || !m_pWndInPlace)
        return;
    m_bButtonIsDown = true;
    Redraw();
    m_pWndCombo->setCurrentIndex(m_lstOptions.indexOf(m_pWndInPlace->text()));
    m_pWndList->WatchPopup(m_pWndCombo->view()->window());
    m_pWndCombo->showPopup();
}

// A chosen item is copied into the edit and committed; the button and focus are restored whether
// or not anything was chosen.
void CMFCPropertyGridProperty::OnSelectCombo()
{
    if (!m_pWndCombo || !m_pWndInPlace)
        return;
    const int index = m_pWndCombo->currentIndex();
    if (index >= 0) {
        m_pWndInPlace->setText(m_pWndCombo->itemText(index));
        OnUpdateValue();
    }
    OnCloseCombo();
}

void CMFCPropertyGridProperty::OnCloseCombo()
{
    m_bButtonIsDown = false;
    Redraw();
    if (m_pWndInPlace) {
        m_pWndInPlace->setFocus();
        m_pWndInPlace->selectAll();
    }
}

// Cycling needs at least two options and an enabled row.
bool CMFCPropertyGridProperty::OnDblClk(QPoint)
{
    if (m_lstOptions.size() < 2 || !m_bEnabled)
        return false;
    return OnRotateListValue(true);
}

// With three options, forward from index 2 gives (2+1)%3 = 0, and backward from 0 gives (0+2)%3 =
// 2. Text that matches no option jumps to index 0.
bool CMFCPropertyGridProperty::OnRotateListValue(bool forward)
{
    if (m_lstOptions.isEmpty() || !m_pWndInPlace)
        return false;
    const int current = m_lstOptions.indexOf(m_pWndInPlace->text());
    const int count = int(m_lstOptions.size());
    const int next = current < 0 ? 0 : (current + (forward ? 1 : count - 1)) % count;
    m_pWndInPlace->setText(m_lstOptions[next]);
    OnUpdateValue();
    return true;
}

// In an editable edit, the typed character replaces the whole text.
bool CMFCPropertyGridProperty::PushChar(QChar ch)
{
    if (!m_bInPlaceEdit || !m_pWndInPlace)
        return false;
    if (m_bAllowEdit && !m_pWndInPlace->isReadOnly()) {
        m_pWndInPlace->clear();
        m_pWndInPlace->insert(QString(ch));
        return true;
    }
    // A list without typing: the next option that begins with the character.
    for (const QString& option : m_lstOptions)
        if (option.startsWith(ch, Qt::CaseInsensitive)) {
            m_pWndInPlace->setText(option);
            OnUpdateValue();
            return true;
        }
    return false;
}

// Options imply the drop-down button even without m_bHasButton.
bool CMFCPropertyGridProperty::HasButton() const
{
    return m_bHasButton || !m_lstOptions.isEmpty();
}

bool CMFCPropertyGridProperty::IsProcessFirstClick() const
{
    return false;
}

bool CMFCPropertyGridProperty::OnActivateByTab()
{
    return false;
}

// Measured with the grid's font; the 8 pixels cover the 4-pixel text inset and some margin.
// Without an owner, nothing counts as truncated.
bool CMFCPropertyGridProperty::IsTruncated(const QString& text, const CRect& cell) const
{
    return m_pWndList && m_pWndList->fontMetrics().horizontalAdvance(text) > RectWidth(cell) - 8;
}

// Empty when the name fits, so no tip appears.
QString CMFCPropertyGridProperty::GetNameTooltip()
{
    return m_pWndList && IsTruncated(m_strName, m_pWndList->GetNameRect(this)) ? m_strName : QString();
}

QString CMFCPropertyGridProperty::GetValueTooltip()
{
    const QString text = FormatProperty();
    return m_pWndList && IsTruncated(text, m_pWndList->GetValueRect(this)) ? text : QString();
}

/*
 * Backs a property-grid row whose value is a colour: it draws a swatch followed by six hexadecimal
 * digits, reads typed digits back through ScanColorText, and offers a pop-up of palette swatches
 * with optional automatic and other-colour buttons. A choice in the pop-up, or typed text taken by
 * OnUpdateValue, goes through ApplyColor, which tells the grid only when the colour really
 * changes. SetColor sets the colour without telling the grid. The pop-up exists only while it is
 * open: OnClickButton builds it, ClosePopup closes it, and its destroyed signal clears m_popup.
 * The grid watches the pop-up so that it can raise the row's button when the pop-up hides.
 */
#include "platform/widgets/CMFCPropertyGridColorProperty.h"

#include "platform/draw/CDC.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cctype>

namespace {

// The colour pop-up. It holds the keyboard from its opening, at the button given the focus or its
// first one; Return or Enter presses the button that holds the focus, as Space does.
class ColorPopup : public QFrame {
public:
    // Qt::Popup makes this a top-level window that closes when the user clicks outside it.
    explicit ColorPopup(QWidget* parent) : QFrame(parent, Qt::Popup) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QFrame::showEvent(event);
        // A pop-up window gives none of its buttons the focus by itself.
        if (!focusWidget())
            focusNextChild();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        auto* button = qobject_cast<QAbstractButton*>(focusWidget());
        if (button && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            button->click();
            return;
        }
        QFrame::keyPressEvent(event);
    }
};

}  // namespace

CMFCPropertyGridColorProperty::CMFCPropertyGridColorProperty(const QString& name, COLORREF color,
                                                             const QString& description, quintptr data)
    : CMFCPropertyGridProperty(name, QVariant(int(color)), description, data), m_Color(color), m_ColorOrig(color)
{
    m_bHasButton = true;
}

CMFCPropertyGridColorProperty::~CMFCPropertyGridColorProperty()
{
    // A pop-up that is still open goes with its row; its destroyed handler still finds this object
    // alive, because the destructor body is running.
    delete m_popup;
}

// Unlike ApplyColor, SetColor never tells the grid and always redraws, even when the colour has
// not changed. The modified flag is measured against the colour the row was built with.
void CMFCPropertyGridColorProperty::SetColor(COLORREF color)
{
    m_Color = color;
    m_varValue = int(color);
    m_bIsModified = m_Color != m_ColorOrig;
    if (m_bInPlaceEdit && m_pWndInPlace)
        m_pWndInPlace->setText(FormatProperty());
    Redraw();
}

void CMFCPropertyGridColorProperty::EnableAutomaticButton(const QString& label, COLORREF automatic, bool enable)
{
    m_ColorAutomatic = automatic;
    m_strAutoColor = enable ? label : QString();
}

void CMFCPropertyGridColorProperty::EnableOtherButton(const QString& label, bool, bool enable)
{
    m_strOtherColor = enable ? label : QString();
}

QString CMFCPropertyGridColorProperty::FormatProperty()
{
    if (m_Color == CLR_NONE)
        return m_strAutoColor;
    // Example: RGB(255, 8, 0) formats as "ff0800".
    return FormatText(u"%02x%02x%02x", GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color));
}

void CMFCPropertyGridColorProperty::OnDrawValue(CDC* dc, CRect rect)
{
    CRect swatch = rect;
    InflateRect(swatch, -2, -2);
    swatch.left += 2;
    // The swatch is a square whose side is the cell height minus 4. For a rect (0,0,100,20) it
    // becomes (4,2,20,18), and the text then starts at 24.
    swatch.right = swatch.left + RectHeight(swatch);
    if (m_Color != CLR_NONE) {
        CBrush brush(m_Color);
        dc->FillRect(swatch, brush);
        const CPen pen(PS_SOLID, 1, 0);
        ScopedSelectObject<CPen> selectPen(*dc, pen);
        ScopedSelectObject<CBrush> selectBrush(*dc, CBrush());
        dc->Rectangle(swatch);
    }
    rect.left = swatch.right + 4;
    DrawText(dc, rect, FormatProperty());
}

QLineEdit* CMFCPropertyGridColorProperty::CreateInPlaceEdit(CRect rect, bool& defaultFormat)
{
    // This shift makes the edit start where OnDrawValue starts its text. The swatch's right edge
    // is left + 4 + (height − 4) = left + height, and the text begins 4 further on.
    rect.left += RectHeight(rect) + 4;
    QLineEdit* edit = CMFCPropertyGridProperty::CreateInPlaceEdit(rect, defaultFormat);
    return edit;
}

bool CMFCPropertyGridColorProperty::OnUpdateValue()
{
    // Without a grid, no colour is taken from the edit and the result is false.
    if (!m_pWndInPlace || !m_pWndList)
        return false;
    ApplyColor(ScanColorText(m_pWndInPlace->text()));
    return true;
}

COLORREF CMFCPropertyGridColorProperty::ScanColorText(const QString& text)
{
    // "%2x%2x%2x": each field skips blanks and reads at most two hexadecimal digits; the scan
    // stops at the first field without a digit, and fields not read stay 0.
    int fields[3] = {0, 0, 0};
    qsizetype at = 0;
    for (int& field : fields) {
        while (at < text.size() && text[at].isSpace())
            ++at;
        int digits = 0;
        // A non-ASCII character is tested as 'g', so it counts as a non-digit and ends the field.
        while (digits < 2 && at < text.size() && isxdigit(text[at].unicode() < 128 ? text[at].toLatin1() : 'g')) {
            field = field * 16 + QString(text[at]).toInt(nullptr, 16);
            ++at;
            ++digits;
        }
        if (digits == 0)
            break;
    }
    // Example: "ff 8" reads 0xff, then skips the blank and reads 8; the third field has no digit,
    // so the result is RGB(255, 8, 0). "abc123" reads ab, c1 and 23.
    return RGB(BYTE(fields[0]), BYTE(fields[1]), BYTE(fields[2]));
}

void CMFCPropertyGridColorProperty::ApplyColor(COLORREF color)
{
    // Returning early here means the grid hears nothing when the new colour equals the old one.
    if (color == m_Color)
        return;
    m_Color = color;
    m_varValue = int(color);
    m_bIsModified = m_Color != m_ColorOrig;
    if (m_pWndList)
        m_pWndList->OnPropertyChanged(this);
    Redraw();
}

void CMFCPropertyGridColorProperty::OnClickButton(QPoint)
{
    // A second click while the pop-up is open does nothing.
    if (!m_pWndList || m_popup)
        return;
    m_bButtonIsDown = true;
    Redraw();
    m_popup = new ColorPopup(m_pWndList);
    m_popup->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(3, 3, 3, 3);
    if (!m_strAutoColor.isEmpty()) {
        auto* automatic = new QPushButton(m_strAutoColor, m_popup);
        QObject::connect(automatic, &QPushButton::clicked, [this] { ChooseFromPopup(CLR_NONE); });
        layout->addWidget(automatic);
    }
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // Swatches fill the grid row by row. With 5 columns, palette entry 7 lands at row 1, column 2.
    const int columns = std::max(1, m_nColumnsNumber);
    QToolButton* current = nullptr;
    for (std::size_t i = 0; i < m_Colors.size(); ++i) {
        const COLORREF color = m_Colors[i];
        auto* swatch = new QToolButton(m_popup);
        swatch->setFixedSize(18, 18);
        swatch->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid gray; }"
                                             "QToolButton:focus { border: 2px solid palette(highlight); }")
                                  .arg(ToQColor(color).name()));
        QObject::connect(swatch, &QToolButton::clicked, [this, color] { ChooseFromPopup(color); });
        grid->addWidget(swatch, int(i) / columns, int(i) % columns);
        // Only the first swatch of the current colour takes the focus; with none, ColorPopup's
        // showEvent focuses its first button.
        if (color == m_Color && !current)
            current = swatch;
    }
    layout->addLayout(grid);
    if (!m_strOtherColor.isEmpty()) {
        auto* other = new QPushButton(m_strOtherColor, m_popup);
        QObject::connect(other, &QPushButton::clicked, [this] {
            // The starting colour is read before ClosePopup, and black stands in for CLR_NONE.
            const QColor initial = m_Color == CLR_NONE ? QColor(Qt::black) : ToQColor(m_Color);
            ClosePopup();
            const QColor chosen = QColorDialog::getColor(initial, m_pWndList);
            if (chosen.isValid())
                ApplyColor(FromQColor(chosen));
        });
        layout->addWidget(other);
    }
    QObject::connect(m_popup, &QObject::destroyed, [this] { m_popup = nullptr; });
    m_popup->setAttribute(Qt::WA_DeleteOnClose);
    const CRect value = m_pWndList->GetValueRect(this);
    m_popup->adjustSize();
    // The pop-up's right edge lines up with the value cell's right edge, just below the row.
    m_popup->move(m_pWndList->viewport()->mapToGlobal(QPoint(value.right - m_popup->width(), value.bottom)));
    // The grid calls OnCloseCombo when this pop-up hides, however it was closed.
    m_pWndList->WatchPopup(m_popup);
    if (current)
        current->setFocus();
    m_popup->show();
}

void CMFCPropertyGridColorProperty::ChooseFromPopup(COLORREF color)
{
    ClosePopup();
    if (color == CLR_NONE)
        color = m_ColorAutomatic;
    if (m_pWndInPlace)
        m_pWndInPlace->setText(FormatText(u"%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color)));
    ApplyColor(color);
    if (m_pWndInPlace)
        m_pWndInPlace->setText(FormatProperty());
}

void CMFCPropertyGridColorProperty::ClosePopup()
{
    // The button comes up and the row redraws even when no pop-up is open.
    m_bButtonIsDown = false;
    if (m_popup)
        m_popup->close();
    Redraw();
}

bool CMFCPropertyGridColorProperty::OnEndEdit()
{
    // The pop-up closes before the base class ends the edit.
    ClosePopup();
    return CMFCPropertyGridProperty::OnEndEdit();
}

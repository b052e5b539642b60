/*
 * Provides items whose value is a code chosen in a picture pop-up. The base item shows the code's
 * resource text in a read-only editor. It opens the pop-up its subclass makes under the drop-down
 * button and stores the accepted value. Position items also step through their nine places by
 * rotation or double-click. The anchor item maps an edge sum to its text. Subclasses supply only
 * MakePopup and TextOf.
 */
#include "libs/defval/PGPPictureItems.h"

#include "kits/propgrid/PGPBaseEdit.h"
#include "libs/defval/DefValApp.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include <algorithm>
#include <cstdint>

namespace vndefval {

namespace {

struct EdgesText {
    int value;
    unsigned int text;
};
// Holds one text for each edge sum from 0 to 15, each sum once; the order does not matter because
// TextOf searches by value.
constexpr EdgesText AnchorTexts[] = {
    {0, 166}, {1, 159}, {2, 169}, {4, 167}, {8, 158}, {3, 163}, {5, 161}, {9, 160},
    {6, 171}, {10, 170}, {12, 168}, {7, 165}, {11, 164}, {13, 162}, {14, 172}, {15, 157},
};

}  // namespace

void PlaceUnderButton(CMFCPropertyGridProperty& item, DlgPopupMenu& popup)
{
    CMFCPropertyGridCtrl* grid = item.GetWndList();
    const CRect button = grid->GetButtonRect(&item);
    // The button rect is in viewport coordinates; the anchor is turned into global coordinates for
    // the pop-up.
    const QPoint anchor = grid->viewport()->mapToGlobal(QPoint(button.right + 1, button.bottom + 1));
    popup.anchorX = anchor.x();
    popup.anchorY = anchor.y();
    popup.anchorKind = 2;
    // The pressed look stays until OnClickButton clears it after the pop-up has closed.
    item.m_bButtonIsDown = true;
    item.Redraw();
}

PGPPictureItem::PGPPictureItem(const QString& name, int value, const QString& description, quintptr data)
    : PGPBase(name, QVariant(value), description, data)
{
    m_bHasButton = true;
}

void PGPPictureItem::OnDrawButton(CDC* dc, CRect rect)
{
    if (!readOnly)
        vngMFC::DrawDropDownButton(*this, dc, rect, m_bButtonIsDown);
}

QLineEdit* PGPPictureItem::CreateInPlaceEdit(CRect rect, bool& defaultFormat)
{
    // The editor is read-only, so typed text never reaches the value; for the same reason
    // TextToVar accepts any text.
    defaultFormat = false;
    return vngMFC::CreateReadOnlyInPlaceEdit(*this, rect);
}

void PGPPictureItem::OnClickButton(QPoint)
{
    if (readOnly || !m_pWndList)
        return;
    // The pop-up starts from the current value; exec blocks until the pop-up ends.
    const std::unique_ptr<PGPValuePopup> popup = MakePopup(m_pWndList, GetInt());
    PlaceUnderButton(*this, *popup);
    if (popup->exec() == QDialog::Accepted)
        m_varValue = popup->Value();
    m_bButtonIsDown = false;
    Redraw();
    // The editor's focus leaving later ends the editing, which reports the change.
    if (m_pWndInPlace)
        m_pWndInPlace->setFocus();
}

bool PGPPictureItem::TextToVar(const QString&)
{
    return true;
}

void PGPPictureItem::SetValue(const QVariant& value)
{
    // Keeps the low 32 bits, so 4294967313 (0x100000011) stores 0x11.
    PGPBase::SetValue(int(std::uint32_t(value.toLongLong())));
}

void PGPPictureItem::GetValueText(QString& text)
{
    const unsigned int id = TextOf(GetInt());
    // A code without a text, such as 0 in a position item, shows as empty text.
    text = id ? LoadResString(id) : QString();
}

// Starts at 0x11, the first place (top left).
PGPPositionItem::PGPPositionItem(const QString& name, const QString& description, quintptr data,
                                 const PositionPlaces& places)
    : PGPPictureItem(name, 0x11, description, data), m_places(places)
{
}

bool PGPPositionItem::OnRotateListValue(bool forward)
{
    // When read-only, it still reports the rotation as handled, but the value does not change.
    if (readOnly)
        return true;
    const int value = GetInt();
    const auto found = std::find_if(m_places.begin(), m_places.end(),
                                    [value](const PositionPlace& place) { return place.code == value; });
    // A value outside the nine places, such as 0, becomes 0 and stays 0 on every rotation.
    int next = 0;
    if (found != m_places.end()) {
        const std::ptrdiff_t index = found - m_places.begin();
        const std::ptrdiff_t count = std::ptrdiff_t(m_places.size());
        // Stepping backward adds count - 1 instead of subtracting 1, so the remainder never goes
        // negative. From index 0 backward: (0 + 8) % 9 = 8, the 0x44 place.
        next = m_places[std::size_t((index + (forward ? 1 : count - 1)) % count)].code;
    }
    m_varValue = next;
    m_bIsModified = m_varValue != m_varValueOrig;
    if (m_pWndInPlace) {
        m_pWndInPlace->setText(FormatProperty());
        m_pWndInPlace->selectAll();
    }
    Redraw();
    // Unlike a choice made with the button, a rotation is reported to the grid at once.
    if (m_pWndList)
        m_pWndList->OnPropertyChanged(this);
    return true;
}

bool PGPPositionItem::OnDblClk(QPoint)
{
    // A double-click steps forward, the same as a forward rotation.
    return OnRotateListValue(true);
}

unsigned int PGPPositionItem::TextOf(int value) const
{
    for (const PositionPlace& place : m_places)
        if (place.code == value)
            return place.text;
    return 0;
}

PGPBallonLinePos::PGPBallonLinePos(const QString& name, const QString& description, quintptr data)
    : PGPPositionItem(name, description, data, PGPBallonLinePosPopup::places)
{
}

std::unique_ptr<PGPValuePopup> PGPBallonLinePos::MakePopup(QWidget* parent, int value)
{
    // Keeps only the column bits 0x10 to 0x40 and the row bits 1 to 4: 0x91 becomes 0x11, whose
    // button then starts checked.
    return std::make_unique<PGPBallonLinePosPopup>(parent, value & 0x77);
}

PGPTextAlignment::PGPTextAlignment(const QString& name, const QString& description, quintptr data)
    : PGPPositionItem(name, description, data, PGPTextAlignmentPopup::places)
{
}

std::unique_ptr<PGPValuePopup> PGPTextAlignment::MakePopup(QWidget* parent, int value)
{
    return std::make_unique<PGPTextAlignmentPopup>(parent, value & 0x77);
}

PGPAutoSizing::PGPAutoSizing(const QString& name, const QString& description, quintptr data)
    : PGPPictureItem(name, 0, description, data)
{
}

std::unique_ptr<PGPValuePopup> PGPAutoSizing::MakePopup(QWidget* parent, int value)
{
    // Keeps only the four edge bits, so 0x13 becomes 3 (left and top).
    return std::make_unique<PGPAutoSizingPopup>(parent, value & 15, centrePicture);
}

unsigned int PGPAutoSizing::TextOf(int value) const
{
    for (const EdgesText& entry : AnchorTexts)
        if (entry.value == value)
            return entry.text;
    return 0;
}

}  // namespace vndefval

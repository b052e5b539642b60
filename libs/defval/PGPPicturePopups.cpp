/*
 * Builds the picture pop-ups. Each pop-up takes a fixed size in dialog units and holds checkable
 * picture buttons placed in dialog units. A position pop-up ends on the first click, with the code
 * of the clicked button. The anchor pop-up lets the edges be toggled and, when it ends, collects
 * the checked edges into a bit sum.
 */
#include "libs/defval/PGPPicturePopups.h"

#include "libs/defval/DefValApp.h"
#include "platform/widgets/DialogUnits.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionToolButton>

namespace vndefval {

namespace {

constexpr int PopupWidth = 57;  // dialog units of dialogs 2203 to 2205
constexpr int PopupHeight = 53;

// Converts a rect given in dialog units into pixels for the widget; the origin and the size are
// converted separately.
QRect Units(const QWidget& widget, int x, int y, int w, int h)
{
    const QSize origin = DialogUnits(widget, x, y);
    const QSize size = DialogUnits(widget, w, h);
    return QRect(origin.width(), origin.height(), size.width(), size.height());
}

void SetUpPopup(DlgPopupMenu& popup, unsigned int dialogId)
{
    // The object name carries the dialog number.
    popup.setObjectName(QString::number(dialogId));
    popup.setFixedSize(DialogUnits(popup, PopupWidth, PopupHeight));
}

}  // namespace

class PGPAutoSizingPopup::ButtonNoFrame : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPixmap picture = icon().pixmap(iconSize());
        // Draws only the picture, centred in the button, so no frame and no hover look ever
        // appear.
        painter.drawPixmap(QRect(QPoint(), picture.size()).translated(rect().center() - picture.rect().center()),
                           picture);
    }
};

// Nine places in row order, top row first and left to right. PGPPositionPopup puts place i in
// column i % 3 and row i / 3, so 0x11, 0x21 and 0x41 form the top row.
const PositionPlaces PGPBallonLinePosPopup::places{{
    {2513, 0x11, 267, 211}, {2506, 0x21, 264, 212}, {2519, 0x41, 270, 213},
    {2512, 0x12, 266, 214}, {2505, 0x22, 263, 215}, {2518, 0x42, 269, 216},
    {2511, 0x14, 265, 217}, {2504, 0x24, 262, 218}, {2517, 0x44, 268, 219},
}};

const PositionPlaces PGPTextAlignmentPopup::places{{
    {2513, 0x11, 2012, 197}, {2506, 0x21, 2009, 194}, {2519, 0x41, 2015, 200},
    {2512, 0x12, 2011, 196}, {2505, 0x22, 2008, 193}, {2518, 0x42, 2014, 199},
    {2511, 0x14, 2010, 195}, {2504, 0x24, 2007, 192}, {2517, 0x44, 2013, 198},
}};

PopupPictureButton::PopupPictureButton(QWidget* parent, int id, unsigned int picture, const QString& tip)
    : QToolButton(parent)
{
    setObjectName(QString::number(id));
    const QPixmap pixmap = QPixmap::fromImage(LoadResBitmap(picture));
    setIcon(pixmap);
    setIconSize(pixmap.size());
    setToolTip(tip);
    setCheckable(true);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

PGPPositionPopup::PGPPositionPopup(QWidget* parent, unsigned int dialogId, const PositionPlaces& places, int value)
    : PGPValuePopup(parent)
{
    SetUpPopup(*this, dialogId);
    // Value() returns this starting value until a button is clicked.
    m_value = value;
    const int xs[] = {2, 19, 36};
    const int ys[] = {2, 18, 33};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const PositionPlace& place = places[i];
        auto* button = new PopupPictureButton(this, place.id, place.picture, LoadResString(place.text));
        // Place 4 (code 0x22) lands in column 1, row 1: x 19, y 18 dialog units.
        button->setGeometry(Units(*this, xs[i % 3], ys[i / 3], 14, 14));
        // When the value matches none of the codes, no button starts checked.
        button->setChecked(place.code == value);
        connect(button, &QToolButton::clicked, this, [this, code = place.code] {
            m_value = code;
            accept();
        });
    }
}

PGPAutoSizingPopup::PGPAutoSizingPopup(QWidget* parent, int value, unsigned int centrePicture)
    : PGPValuePopup(parent)
{
    SetUpPopup(*this, 2203);
    struct Edge {
        int id, bit;
        unsigned int picture, tip;
        int x, y, w, h;
    };
    // The edges are listed in bit order 1, 2, 4, 8, so m_edges[i] holds bit 1 << i; done relies on
    // this order.
    const Edge edges[] = {
        {IdLeft, 1, 2000, 159, 2, 18, 16, 10},
        {IdTop, 2, 2001, 169, 19, 2, 14, 14},
        {IdRight, 4, 2000, 167, 36, 18, 14, 14},
        {IdBottom, 8, 2001, 158, 19, 33, 14, 14},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const Edge& edge = edges[i];
        auto* button = new PopupPictureButton(this, edge.id, edge.picture, LoadResString(edge.tip));
        button->setGeometry(Units(*this, edge.x, edge.y, edge.w, edge.h));
        button->setChecked(value & edge.bit);
        // clicked passes the check state the button has after the click toggled it.
        connect(button, &QToolButton::clicked, this, [this, bit = edge.bit](bool checked) { OnEdge(bit, checked); });
        m_edges[i] = button;
    }
    auto* centre = new ButtonNoFrame(this);
    centre->setObjectName(QString::number(IdCentre));
    const QPixmap picture = QPixmap::fromImage(LoadResBitmap(centrePicture));
    centre->setIcon(picture);
    centre->setIconSize(picture.size());
    centre->setFocusPolicy(Qt::NoFocus);
    centre->setGeometry(Units(*this, 19, 18, 14, 14));
    m_value = value;
}

void PGPAutoSizingPopup::OnEdge(int bit, bool checked)
{
    // Maps the bits 1, 2, 4, 8 to the indices 0 to 3.
    const int index = bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : 3;
    if (!checked) {
        // A click on a checked edge unchecks it, and this checks it again. A checked edge can only
        // be cleared by checking the opposite edge.
        m_edges[std::size_t(index)]->setChecked(true);
        return;
    }
    // The opposite edge is two steps on: left (0) with right (2), top (1) with bottom (3).
    m_edges[std::size_t((index + 2) % 4)]->setChecked(false);
}

void PGPAutoSizingPopup::done(int result)
{
    if (result == QDialog::Accepted) {
        // Rebuilds the sum from the check states: left and bottom checked gives 1 | 8 = 9. When
        // the pop-up is rejected, m_value keeps its starting value.
        m_value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            if (m_edges[i]->isChecked())
                m_value |= 1 << i;
    }
    PGPValuePopup::done(result);
}

}  // namespace vndefval

#pragma once

// The items that show their value as text and choose it in a pop-up of picture buttons: the
// balloon's line position and the text alignment (position codes: 0x10 left, 0x20 centre, 0x40
// right plus 1 top, 2 middle, 4 bottom) and the anchor edges (1 left, 2 top, 4 right, 8 bottom).
// A value without a text shows as empty text.

#include "kits/propgrid/PGPBase.h"
#include "libs/defval/PGPPicturePopups.h"

#include <memory>

namespace vndefval {

// Anchors the pop-up under the item's button, right edges aligned (its top-right corner one pixel
// right of and below the button's bottom-right corner), and shows the button pressed.
void PlaceUnderButton(CMFCPropertyGridProperty& item, DlgPopupMenu& popup);

class PGPPictureItem : public vngMFC::PGPBase {
public:
    PGPPictureItem(const QString& name, int value, const QString& description, quintptr data);

    void OnDrawButton(CDC* dc, CRect rect) override;
    // A read-only edit showing the value's text.
    QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat) override;
    // Opens the pop-up under the button (nothing when read-only); OK puts its value into the item
    // at once, and the grid reports the change when the item's editing ends.
    void OnClickButton(QPoint pt) override;
    // Any text; the value stays.
    bool TextToVar(const QString& text) override;
    // The low 32 bits of any number.
    void SetValue(const QVariant& value) override;
    void GetValueText(QString& text) override;

    int GetInt() const { return m_varValue.toInt(); }

protected:
    // The pop-up of the value; its parent is the grid.
    virtual std::unique_ptr<PGPValuePopup> MakePopup(QWidget* parent, int value) = 0;
    // The resource string of a value's text; 0 for a value without one.
    virtual unsigned int TextOf(int value) const = 0;
};

// A position code, stepped by rotation row by row: 0x11, 0x21, 0x41, 0x12, ... 0x44 and round; a
// value outside the nine becomes 0.
class PGPPositionItem : public PGPPictureItem {
public:
    PGPPositionItem(const QString& name, const QString& description, quintptr data, const PositionPlaces& places);

    bool OnRotateListValue(bool forward) override;
    bool OnDblClk(QPoint pt) override;

protected:
    unsigned int TextOf(int value) const override;

private:
    const PositionPlaces& m_places;
};

// Where the balloon's pointer line leaves its box ("左側（上）" ... "右側（下）"); 0x11 at first.
class PGPBallonLinePos : public PGPPositionItem {
public:
    PGPBallonLinePos(const QString& name, const QString& description, quintptr data);

protected:
    std::unique_ptr<PGPValuePopup> MakePopup(QWidget* parent, int value) override;
};

// The text's place in its box ("左揃え（上）" ... "右揃え（下）"); 0x11 at first.
class PGPTextAlignment : public PGPPositionItem {
public:
    PGPTextAlignment(const QString& name, const QString& description, quintptr data);

protected:
    std::unique_ptr<PGPValuePopup> MakePopup(QWidget* parent, int value) override;
};

// The anchored edges, 0 at first; no rotation. The pop-up's centre shows `centrePicture`.
class PGPAutoSizing : public PGPPictureItem {
public:
    PGPAutoSizing(const QString& name, const QString& description, quintptr data);

    unsigned int centrePicture = 1900;

protected:
    std::unique_ptr<PGPValuePopup> MakePopup(QWidget* parent, int value) override;
    unsigned int TextOf(int value) const override;
};

}  // namespace vndefval

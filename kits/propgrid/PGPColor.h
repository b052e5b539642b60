#pragma once

#include "platform/widgets/CMFCPropertyGridColorProperty.h"

#include <array>

namespace vngMFC {

// A colour row with the read-only mode and changed colour of the items, the program's palette
// (7 columns) and an automatic button for -1 (transparent). In the transparent state the value
// shows the automatic label without a swatch and cannot be edited as text; so does the mixed
// state, with the mixed text, for colours that differ between the selected objects. An emptied
// field keeps the colour (it is not read as black).
class PGPColor : public CMFCPropertyGridColorProperty {
public:
    PGPColor(const QString& name, COLORREF color = 0, const QString& description = QString(), quintptr data = 0);

    static const std::array<COLORREF, 28> paletteColors;

    COLORREF grayText;
    unsigned char readOnly = 0;
    COLORREF changedName = RGB(255, 0, 0);
    COLORREF changedValue = RGB(255, 0, 0);
    QString automaticLabel;  // copy of the automatic button's label
    int savedAllowEdit = 0;
    // 0 the colour, 2 the mixed text (mixedText) without a swatch. Setting a colour or choosing
    // one ends the mixed state; a choice is then reported even when it equals the hidden colour.
    int valueState = 0;

    void SetColor(COLORREF color);
    // The current colour becomes the committed colour; the modified flag is cleared.
    virtual void AcceptValue(bool redraw);

    bool IsTransparent() const { return m_Color == CLR_NONE; }
    bool IsMixed() const { return valueState == 2; }

    void OnDrawName(CDC* dc, CRect rect) override;
    void OnDrawValue(CDC* dc, CRect rect) override;
    void OnDrawButton(CDC* dc, CRect rect) override;
    QString FormatProperty() override;
    bool OnEdit(const QPoint* pt) override;
    bool OnEndEdit() override;
    QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat) override;
    bool OnUpdateValue() override;
    void OnClickButton(QPoint pt) override;
    bool HasButton() const override;
    bool PushChar(QChar ch) override;
    bool OnDblClk(QPoint pt) override;
    bool OnActivateByTab() override;
    bool OnRotateListValue(bool forward) override;
    bool IsProcessFirstClick() const override { return true; }

    // The in-place edit: no context menu, window-coloured background.
    class EditNoPopupMenu;

protected:
    void ApplyColor(COLORREF color) override;

private:
    // The value shows a text without swatch that cannot be edited (transparent or mixed).
    bool ShowsTextOnly() const { return IsTransparent() || IsMixed(); }
    COLORREF TextColor(bool name) const;

    bool m_allowEditSaved = false;  // editing began read-only (read-only row or transparent)
};

}  // namespace vngMFC

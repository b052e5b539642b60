#pragma once

// A colour row: the value is a COLORREF (held as an int), drawn as a swatch and six hexadecimal
// digits "rrggbb"; the button opens a colour pop-up with a palette, an optional automatic button
// and a button for the system's colour dialog.

#include "platform/widgets/CMFCPropertyGridProperty.h"

#include <vector>

class QFrame;

class CMFCPropertyGridColorProperty : public CMFCPropertyGridProperty {
public:
    CMFCPropertyGridColorProperty(const QString& name, COLORREF color, const QString& description = QString(),
                                  quintptr data = 0);
    ~CMFCPropertyGridColorProperty() override;

    COLORREF GetColor() const { return m_Color; }
    void SetColor(COLORREF color);
    void SetColumnsNumber(int columns) { m_nColumnsNumber = columns; }
    // The pop-up's palette.
    void SetPalette(std::vector<COLORREF> colors) { m_Colors = std::move(colors); }
    const std::vector<COLORREF>& GetPalette() const { return m_Colors; }
    void EnableAutomaticButton(const QString& label, COLORREF automatic, bool enable = true);
    void EnableOtherButton(const QString& label, bool altColorDialog = true, bool enable = true);

    void OnDrawValue(CDC* dc, CRect rect) override;
    QString FormatProperty() override;
    bool OnUpdateValue() override;
    void OnClickButton(QPoint pt) override;
    bool OnEndEdit() override;
    QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat) override;

    // The pop-up while it is open (for its owner's tests and placement); null otherwise.
    QFrame* GetPopup() const { return m_popup; }
    // Closes the pop-up with a choice, as a click on its buttons does. CLR_NONE: automatic.
    void ChooseFromPopup(COLORREF color);
    // Closes the pop-up without a choice.
    void ClosePopup();

    // The colour a text gives, read as "%2x%2x%2x" (red, green, blue).
    static COLORREF ScanColorText(const QString& text);

protected:
    // Sets the colour and tells the grid when it changed (a choice in the pop-up, a typed text).
    virtual void ApplyColor(COLORREF color);

    COLORREF m_Color;
    COLORREF m_ColorOrig;
    COLORREF m_ColorAutomatic = 0;
    QString m_strAutoColor;   // label of the automatic button; empty: no such button
    QString m_strOtherColor;  // label of the other-colours button; empty: no such button
    std::vector<COLORREF> m_Colors;
    int m_nColumnsNumber = 5;

private:
    QFrame* m_popup = nullptr;
};

#pragma once

// The property-grid items of the system (rows of every property grid: the program's property
// pane and the default-value and property windows). What they add to the platform's rows:
// a read-only mode (greyed, no editing, Tab still moves on), red name and value while modified
// or marked, a three-state value display (value, blank, the mixed text of a multi-object
// selection), their own in-place edits with corrective filtering and balloon tips, and Tab from
// the in-place edit to the next visible row and on to the next control of the dialog.

#include "platform/widgets/CMFCPropertyGridProperty.h"

#include <QString>

namespace vngMFC {

// A tip the in-place edit shows as a balloon under itself.
struct BalloonTip {
    int enabled = 0;
    QString title;
    QString message;
    int icon = 0;  // 1 information, 2 warning, 3 error
};

// The text shown for a value that differs between the selected objects ("as is" until the
// program replaces it).
extern QString mixedText;

class PGPBase : public CMFCPropertyGridProperty {
public:
    PGPBase(const QString& name, const QVariant& value, const QString& description = QString(), quintptr data = 0,
            const QString& validChars = QString());

    int readOnly = 0;
    COLORREF grayTextName;
    COLORREF grayTextValue;
    int marked = 0;  // drawn as changed even when not modified
    COLORREF changedName = RGB(255, 0, 0);
    COLORREF changedValue = RGB(255, 0, 0);
    int valueState = 0;  // 0 the value text, 1 an empty text, 2 mixedText
    int savedAllowEdit = 0;

    // The value text shown in value state 0; the base gives the standard formatted value.
    virtual void GetValueText(QString& text);
    // The current value becomes the committed value; the modified flag is cleared.
    virtual void AcceptValue(bool redraw);
    // Corrects a text typed into the in-place edit; fills the tip to show; true when the text
    // changed. The base clears the tip and changes nothing.
    virtual bool FilterInputText(QString& text, BalloonTip& tip);

    void OnDrawName(CDC* dc, CRect rect) override;
    void OnDrawValue(CDC* dc, CRect rect) override;
    void OnDrawButton(CDC* dc, CRect rect) override;
    QString FormatProperty() override;
    bool OnEdit(const QPoint* pt) override;
    QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat) override;
    QWidget* CreateSpinControl(CRect rect) override;
    bool OnEndEdit() override;
    void OnClickButton(QPoint pt) override;
    bool OnDblClk(QPoint pt) override;
    bool PushChar(QChar ch) override;
    bool HasButton() const override;
    bool IsProcessFirstClick() const override;
    bool OnActivateByTab() override;
    bool OnRotateListValue(bool forward) override;
    void SetValue(const QVariant& value) override;

protected:
    // The colour of name and value: grey when read-only, red when marked or modified, else black.
    COLORREF TextColor(bool name) const;
};

// Tab from an in-place edit (all items): selects the next visible row, or gives the focus to the
// next control of the dialog, or wraps to the first row. True when the Tab was consumed.
bool ActivateNextByTab(CMFCPropertyGridProperty& current);

// Fills the button area with the window colour and draws a drop-down arrow in it, greyed when the
// item is disabled, sunken while its pop-up is open (the button of the rows with a pop-up editor).
void DrawDropDownButton(CMFCPropertyGridProperty& item, CDC* dc, CRect rect, bool pressed);

// East Asian Width Narrow or Half-width (the characters a single-byte field takes).
bool IsHalfWidth(QChar ch);

}  // namespace vngMFC

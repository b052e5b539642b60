#pragma once

// One row of a property grid: a name, a typed value (QVariant: the integer widths kept apart as
// short, unsigned char, int, unsigned int ...), a description and a data word, optional options
// (a drop-down list), sub-items (a group), and the hooks through which a derived item draws its
// name and value, creates its in-place editor, converts text to a value and reacts to the
// button, double clicks, typed characters and Tab.
//
// Editing: OnEdit makes the in-place edit (CreateInPlaceEdit) and, for rows with options, the
// drop-down list (CreateCombo); OnUpdateValue commits the edit's text through TextToVar and tells
// the grid (OnPropertyChanged) when the text differs from the formatted value; OnEndEdit removes
// the editors.

#include "platform/draw/GdiTypes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class CDC;
class CMFCPropertyGridCtrl;

class CMFCPropertyGridProperty {
public:
    // A group: a name and sub-items, no value.
    explicit CMFCPropertyGridProperty(const QString& groupName, quintptr data = 0);
    // A value row. validChars: the only characters the in-place edit accepts (empty: any).
    CMFCPropertyGridProperty(const QString& name, const QVariant& value, const QString& description = QString(),
                             quintptr data = 0, const QString& validChars = QString());
    virtual ~CMFCPropertyGridProperty();

    CMFCPropertyGridProperty(const CMFCPropertyGridProperty&) = delete;
    CMFCPropertyGridProperty& operator=(const CMFCPropertyGridProperty&) = delete;

    // Tree. The row takes ownership of its sub-items.
    bool AddSubItem(CMFCPropertyGridProperty* item);
    int GetSubItemsCount() const { return int(m_subItems.size()); }
    CMFCPropertyGridProperty* GetSubItem(int i) const;
    CMFCPropertyGridProperty* GetParent() const { return m_pParent; }
    bool IsGroup() const { return m_bGroup; }
    void Expand(bool expand = true);
    bool IsExpanded() const { return m_bExpanded; }

    QString GetName() const { return m_strName; }
    void SetName(const QString& name, bool redraw = true);
    QString GetDescription() const { return m_strDescr; }
    void SetDescription(const QString& description) { m_strDescr = description; }
    quintptr GetData() const { return m_dwData; }
    void SetData(quintptr data) { m_dwData = data; }

    const QVariant& GetValue() const { return m_varValue; }
    virtual void SetValue(const QVariant& value);
    const QVariant& GetOriginalValue() const { return m_varValueOrig; }
    void SetOriginalValue(const QVariant& value);
    // The value becomes the original value again.
    void ResetOriginalValue();
    bool IsModified() const { return m_bIsModified; }

    // Options of the drop-down list.
    bool AddOption(const QString& option, bool insertUnique = true);
    void RemoveAllOptions();
    int GetOptionCount() const { return int(m_lstOptions.size()); }
    QString GetOption(int i) const { return m_lstOptions.value(i); }

    void AllowEdit(bool allow = true) { m_bAllowEdit = allow; }
    bool IsAllowEdit() const { return m_bAllowEdit; }
    void Enable(bool enable = true);
    bool IsEnabled() const { return m_bEnabled; }
    void Show(bool show = true);
    bool IsVisible() const { return m_bVisible; }
    // Up and down buttons beside the in-place edit that step its number within min..max.
    void EnableSpinControl(bool enable = true, int min = 0, int max = 0);
    bool HasSpin() const { return m_bSpin; }
    // Steps the in-place edit's number (clamped to the spin range).
    void StepSpin(int step);
    bool IsSelected() const;
    bool IsInPlaceEditing() const { return m_bInPlaceEdit; }
    void Redraw();

    CMFCPropertyGridCtrl* GetWndList() const { return m_pWndList; }
    QLineEdit* GetInPlaceWnd() const { return m_pWndInPlace; }
    QComboBox* GetComboWnd() const { return m_pWndCombo; }
    // The row's rectangle in the grid's viewport; empty while it is not shown.
    CRect GetRect() const;

    // Drawing with the DC's text colour; rectangles in the grid's viewport coordinates.
    virtual void OnDrawName(CDC* dc, CRect rect);
    virtual void OnDrawValue(CDC* dc, CRect rect);
    virtual void OnDrawButton(CDC* dc, CRect rect);
    virtual QString FormatProperty();
    // Reads the text into the value; false when it cannot be read.
    virtual bool TextToVar(const QString& text);

    // Editing. pt: the click in viewport coordinates, null when not started by a click.
    virtual bool OnEdit(const QPoint* pt);
    // The in-place edit over the rectangle; defaultFormat: fill it with FormatProperty.
    virtual QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat);
    virtual QWidget* CreateSpinControl(CRect rect);
    virtual QComboBox* CreateCombo(QWidget* parent, CRect rect);
    virtual bool OnUpdateValue();
    virtual bool OnEndEdit();
    virtual void OnClickButton(QPoint pt);
    virtual bool OnDblClk(QPoint pt);
    // A character typed while the row is selected; true when used.
    virtual bool PushChar(QChar ch);
    virtual bool HasButton() const;
    // Whether the first click on the row already starts editing.
    virtual bool IsProcessFirstClick() const;
    // Tab while the in-place edit is active; true when consumed.
    virtual bool OnActivateByTab();
    // Up/Down through the options; true when consumed.
    virtual bool OnRotateListValue(bool forward);
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    // The whole text when the cell cuts it, else empty (no tip).
    virtual QString GetNameTooltip();
    virtual QString GetValueTooltip();

    bool m_bButtonIsDown = false;

protected:
    bool IsTruncated(const QString& text, const CRect& cell) const;
    // Draws one line of text in the rectangle with the DC's text colour and the grid's font.
    void DrawText(CDC* dc, const CRect& rect, const QString& text, int align = 0) const;

    QString m_strName;
    QString m_strDescr;
    quintptr m_dwData = 0;
    QVariant m_varValue;
    QVariant m_varValueOrig;
    QStringList m_lstOptions;
    QString m_strValidChars;
    bool m_bGroup = false;
    bool m_bExpanded = true;
    bool m_bAllowEdit = true;
    bool m_bEnabled = true;
    bool m_bVisible = true;
    bool m_bIsModified = false;
    bool m_bInPlaceEdit = false;
    bool m_bHasButton = false;  // a button of its own (font, colour, ... items)
    bool m_bSpin = false;
    int m_nMinValue = 0;
    int m_nMaxValue = 0;
    QPointer<QLineEdit> m_pWndInPlace;
    QPointer<QComboBox> m_pWndCombo;
    QPointer<QWidget> m_pWndSpin;
    CMFCPropertyGridCtrl* m_pWndList = nullptr;
    CMFCPropertyGridProperty* m_pParent = nullptr;
    std::vector<std::unique_ptr<CMFCPropertyGridProperty>> m_subItems;

private:
    friend class CMFCPropertyGridCtrl;
    void SetOwner(CMFCPropertyGridCtrl* grid);
};

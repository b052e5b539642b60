#pragma once

// A property grid: a tree of rows (CMFCPropertyGridProperty) with a name column and a value
// column. The rows are the model itself; painting goes through each row's OnDrawName,
// OnDrawValue and OnDrawButton on a CDC over the view's painter, and editing through the row's
// OnEdit / OnUpdateValue / OnEndEdit. A committed change reaches OnPropertyChanged, which
// tells the owner (PropertyChanged).

#include "platform/draw/GdiTypes.h"

#include <QPointer>
#include <QTreeView>

#include <memory>
#include <vector>

class CDC;
class CMFCPropertyGridProperty;
class PropertyGridModel;

class CMFCPropertyGridCtrl : public QTreeView {
    Q_OBJECT
public:
    explicit CMFCPropertyGridCtrl(QWidget* parent = nullptr);
    ~CMFCPropertyGridCtrl() override;

    // The grid takes ownership of the row and its sub-items. Answers the row's index.
    int AddProperty(CMFCPropertyGridProperty* prop, bool redraw = true, bool adjustLayout = true);
    void RemoveAll();
    int GetPropertyCount() const { return int(m_props.size()); }
    CMFCPropertyGridProperty* GetProperty(int i) const;
    CMFCPropertyGridProperty* FindItemByData(quintptr data, bool searchSubItems = true) const;

    CMFCPropertyGridProperty* GetCurSel() const;
    // Ends the editing of the row selected before (committing it).
    void SetCurSel(CMFCPropertyGridProperty* prop, bool redraw = true);
    bool EditItem(CMFCPropertyGridProperty* prop, const QPoint* pt = nullptr);
    bool EndEditItem(bool updateData = true);
    // A pop-up that the edited row opened from its button (a list, a palette): when it closes, a
    // value chosen or not, the row hears of it (OnCloseCombo), which lets its button up.
    void WatchPopup(QWidget* popup);

    void EnableHeaderCtrl(bool enable = true, const QString& name = QStringLiteral("Property"),
                          const QString& value = QStringLiteral("Value"));
    void EnableDescriptionArea(bool enable = true) { m_bDescriptionArea = enable; }
    bool IsDescriptionArea() const { return m_bDescriptionArea; }
    void SetVSDotNetLook(bool set = true);
    void MarkModifiedProperties(bool mark = true) { m_bMarkModified = mark; }
    void SetLeftColumnWidth(int width);
    int GetLeftColumnWidth() const;
    void SetBoolLabels(const QString& trueText, const QString& falseText);
    QString GetTrueLabel() const { return m_strTrue; }
    QString GetFalseLabel() const { return m_strFalse; }

    // Rows shown, in display order (groups included, collapsed groups' rows not).
    std::vector<CMFCPropertyGridProperty*> GetVisibleRows() const;
    int GetRowHeight() const;
    // In viewport coordinates; empty for a row that is not shown.
    CRect GetRowRect(const CMFCPropertyGridProperty* prop) const;
    CRect GetNameRect(const CMFCPropertyGridProperty* prop) const;
    CRect GetValueRect(const CMFCPropertyGridProperty* prop) const;
    // The button area at the right of the value cell.
    CRect GetButtonRect(const CMFCPropertyGridProperty* prop) const;

    // Shows and hides rows after Show / Expand changes.
    void AdjustLayout();
    void RedrawProperty(const CMFCPropertyGridProperty* prop);

    // A row's committed change; the base tells the owner.
    virtual void OnPropertyChanged(CMFCPropertyGridProperty* prop);

Q_SIGNALS:
    void PropertyChanged(CMFCPropertyGridProperty* prop);

protected:
    // Called once the grid window exists; derived grids prepare themselves here.
    virtual void Init();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class PropertyGridDelegate;
    friend class CMFCPropertyGridProperty;

    void PaintCell(QPainter* painter, const QRect& rect, CMFCPropertyGridProperty* prop, int column) const;
    QModelIndex IndexOf(const CMFCPropertyGridProperty* prop, int column = 0) const;
    CMFCPropertyGridProperty* PropAt(const QPoint& pos, int* column = nullptr) const;
    void WatchEditors(CMFCPropertyGridProperty* prop);
    // Whether the widget is one of the edited row's editors or lies inside one.
    bool InEditor(const QWidget* widget) const;
    void CheckFocusLeft();

    std::unique_ptr<PropertyGridModel> m_model;
    std::vector<std::unique_ptr<CMFCPropertyGridProperty>> m_props;
    CMFCPropertyGridProperty* m_editing = nullptr;
    QPointer<QWidget> m_popup;
    bool m_bDescriptionArea = true;
    bool m_bVSDotNetLook = false;
    bool m_bMarkModified = false;
    bool m_initialized = false;
    QString m_strTrue = QStringLiteral("True");
    QString m_strFalse = QStringLiteral("False");
};

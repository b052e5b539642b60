#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class PUListCtrl;
class QPushButton;

namespace vngGraph {
class Axis;
class ShapeBase;
}  // namespace vngGraph

// A modeless dialog that lists objects of the current graph (the axes or the shapes) and shows the
// chosen ones in the property pane. The list is filled afresh each time the dialog shows and on
// RefreshSelection while it is shown; each item keeps its object, so "表示" opens what the item
// names, and nothing when that object is no longer in the graph. Its placement and the list's
// column layout are kept in the profile section of the kind ("left", "top", "right", "bottom",
// "column"); a placement that lies on no screen is ignored. "閉じる" hides the dialog.
// User-interface thread only.
class DlgSelectPropertyObject : public QDialog {
    Q_OBJECT
public:
    static constexpr int kList = 420;
    static constexpr int kClose = 2;
    static constexpr int kShow = 322;

    // Saves the placement and the column layout.
    ~DlgSelectPropertyObject() override;

    // Keeps the placement and the column layout in the profile (the destructor's step).
    void SaveSettings();
    // Refills the list while the dialog is shown (the selection refresh steps).
    void RefreshSelection();
    // Shows the selected items' objects in the property pane ("表示", a double click).
    virtual void ShowSelected() = 0;

    PUListCtrl& GetList() { return *list; }
    QPushButton& GetShowButton() { return *showButton; }
    QPushButton& GetCloseButton() { return *closeButton; }

protected:
    DlgSelectPropertyObject(unsigned int dialogId, QString section, QWidget* parent);

    // The dialog's steps; called by Initialize, FillList by every show too.
    virtual void InitColumns() = 0;
    virtual void FillList() = 0;
    virtual void LayoutControls();
    void LoadSettings();

    // After the derived constructor: columns, list, saved placement and columns, layout.
    void Initialize();
    // The item's object when it is still one of `current`; null otherwise.
    template <class Object>
    static std::shared_ptr<Object> StillThere(const std::weak_ptr<Object>& item,
                                              const std::vector<std::shared_ptr<Object>>& current);
    // The selected items' indices in list order.
    std::vector<int> SelectedItems() const;
    // The focus back to the list after showing.
    void ReturnFocus();

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    PUListCtrl* list;
    QPushButton* closeButton;
    QPushButton* showButton;

private:
    QString section;
    bool initialized = false;
    QRect savedRect;
    QString savedColumnState;
};

// "軸のプロパティ" (dialog 531): the time X axes, the left and the right Y axes of the current
// graph, each by its title and unit.
class DlgSelectPropertyAxis : public DlgSelectPropertyObject {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 531;

    explicit DlgSelectPropertyAxis(QWidget* parent);

    // The selected axes still in the graph go to the pane's axis grid together.
    void ShowSelected() override;

protected:
    void InitColumns() override;
    void FillList() override;

private:
    std::vector<std::weak_ptr<vngGraph::Axis>> m_items;
};

// "図形のプロパティ" (dialog 533): the current graph's shapes by number and kind. Its delete
// button 296 has no action.
class DlgSelectPropertyShape : public DlgSelectPropertyObject {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 533;
    static constexpr int kDelete = 296;

    explicit DlgSelectPropertyShape(QWidget* parent);

    // The first selected shape, when still in the graph, goes to the pane's window of its kind
    // (text box, balloon, line); other kinds open nothing.
    void ShowSelected() override;

protected:
    void InitColumns() override;
    void FillList() override;
    void LayoutControls() override;

private:
    QPushButton* m_delete;
    std::vector<std::weak_ptr<vngGraph::ShapeBase>> m_items;
};

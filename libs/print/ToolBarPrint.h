#pragma once

// The print window's tool bar (resource 504 with the images of bitmap 507): buttons with their
// labels beside the images and tool tips, the page box in place of button 40006 and a text-only
// close button. Its buttons run the owner's commands.

#include <QLineEdit>
#include <QToolBar>
#include <QWidgetAction>

class CCmdTarget;

namespace vnPrint {

// The page box: an edit box in the tool bar whose loss of focus applies the number typed.
class EdPageBtn : public QWidgetAction {
    Q_OBJECT
public:
    static constexpr int Width = 60;

    explicit EdPageBtn(QToolBar* toolBar);

    QLineEdit* GetEdit() const;

    // Enter and Tab give the focus back to the tool bar.
    class EdPageCtrl : public QLineEdit {
    public:
        EdPageCtrl(QToolBar* toolBar, EdPageBtn* button);

    protected:
        bool event(QEvent* event) override;
        void focusOutEvent(QFocusEvent* event) override;

    private:
        QToolBar* m_toolBar;
        EdPageBtn* m_button;
    };

Q_SIGNALS:
    void FocusLost();
};

class ToolBarPrint : public QToolBar {
    Q_OBJECT
public:
    static constexpr unsigned int IDR_TOOLBAR = 504;
    static constexpr unsigned int IDB_TOOLBAR = 507;
    static constexpr unsigned int ID_PAGE_BOX = 40006;
    static constexpr unsigned int ID_CLOSE = 40013;

    // Builds the buttons from the resources; their commands go to `owner`.
    ToolBarPrint(QWidget* parent, CCmdTarget* owner);

    // Null when the resources lack the tool bar.
    EdPageBtn* GetPageBox() const { return m_pageBox; }
    QAction* FindButton(unsigned int id) const;
    // Lets the owner update every button (enabled, checked).
    void UpdateButtons();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CCmdTarget* m_owner;
    EdPageBtn* m_pageBox = nullptr;
};

}  // namespace vnPrint

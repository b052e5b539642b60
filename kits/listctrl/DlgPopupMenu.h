#pragma once

// The base of the small pop-up editors: a borderless dialog placed at an anchor point. It is a
// pop-up window: a mouse press outside it closes it as Cancel, unless the pop-up commits when it
// loses activation (CommitOnDeactivate), which closes it as OK. Escape cancels. It takes the
// keyboard focus as it opens, so that typed keys go to its controls and Return to its OK.

#include <QDialog>

class DlgPopupMenu : public QDialog {
    Q_OBJECT
public:
    explicit DlgPopupMenu(QWidget* parent = nullptr);

    // Screen coordinates of the anchor and where it lies on the pop-up: kind = 3 x row + column,
    // rows top, middle, bottom; columns left, centre, right (0 the top-left corner, 8 the
    // bottom-right corner).
    int anchorX = 0;
    int anchorY = 0;
    int shadowDepth = 0;  // the window system draws the shadow
    int anchorKind = 0;

    // The top-left corner of a pop-up of the size (shadow included) placed at the anchor.
    static QPoint PlaceAtAnchor(const QSize& size, int anchorX, int anchorY, int anchorKind);

protected:
    // Runs once, when the pop-up is first shown: places it at the anchor (derived pop-ups set up
    // their controls and call this). Answers true, for which the first control of the tab order
    // takes the focus unless a control already holds it; false leaves the focus as it is.
    virtual bool OnInitDialog();
    // Whether losing activation (a press outside) ends the pop-up with OK instead of Cancel.
    virtual bool CommitOnDeactivate() const;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_initialized = false;
};

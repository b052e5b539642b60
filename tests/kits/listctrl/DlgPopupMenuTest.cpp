/*
 * Checks where DlgPopupMenu places itself around an anchor point and how it ends when it is closed
 * from outside. PlaceAtAnchor takes the kind's remainder by 3 to choose the horizontal edge and
 * its quotient by 3 to choose the vertical edge, and a shown popup uses anchorX, anchorY and
 * anchorKind the same way.
 */
#include "kits/listctrl/DlgPopupMenu.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class CommittingPopup : public DlgPopupMenu {
protected:
    bool CommitOnDeactivate() const override { return true; }
};

// With size 100 x 60 and anchor (500, 400), kind 5 is column 2 and row 1, so x = 500 - 100 and y =
// 400 - 30.
TEST(DlgPopupMenu, AnchorKinds)
{
    const QSize size(100, 60);
    const struct {
        int kind;
        QPoint topLeft;
    } cases[] = {
        {0, {500, 400}}, {1, {450, 400}}, {2, {400, 400}}, {3, {500, 370}}, {4, {450, 370}},
        {5, {400, 370}}, {6, {500, 340}}, {7, {450, 340}}, {8, {400, 340}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DlgPopupMenu::PlaceAtAnchor(size, 500, 400, c.kind), c.topLeft) << c.kind;
}

TEST(DlgPopupMenu, KindEightPutsTheBottomRightCornerAtTheAnchor)
{
    DlgPopupMenu popup;
    popup.resize(120, 80);
    popup.anchorX = 500;
    popup.anchorY = 400;
    popup.anchorKind = 8;
    popup.show();
    QCoreApplication::processEvents();
    const QRect frame = popup.frameGeometry();
    EXPECT_EQ(frame.left() + frame.width(), 500);
    EXPECT_EQ(frame.top() + frame.height(), 400);
    EXPECT_TRUE(popup.windowFlags() & Qt::Popup);
}

// Closing the dialog without an answer rejects it, unless CommitOnDeactivate returns true, in
// which case it is accepted and hidden.
TEST(DlgPopupMenu, ClosingFromOutsideCancelsOrCommits)
{
    DlgPopupMenu plain;
    plain.show();
    plain.close();
    EXPECT_EQ(plain.result(), QDialog::Rejected);

    CommittingPopup committing;
    committing.show();
    committing.close();
    EXPECT_EQ(committing.result(), QDialog::Accepted);
    EXPECT_FALSE(committing.isVisible());
}

}  // namespace

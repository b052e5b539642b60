#include "platform/widgets/CancelMode.h"

#include "support/Deadline.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWidgetAction>

#include <functional>

namespace {

using testsupport::PressAt;
using testsupport::ReleaseAt;

// A widget that may begin something with a press, as the graph window does: it holds every press
// it takes unless told not to, and counts the presses it takes and the cancels it receives.
class Holder : public QWidget {
public:
    explicit Holder(QWidget* parent = nullptr, bool holds = true) : QWidget(parent), m_holds(holds) {}

    int presses = 0;
    int cancels = 0;
    std::function<void()> onCancel;  // what the cancelled press's end does besides

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        if (m_holds)
            CancelMode::HoldPress(*this);
        event->accept();
    }
    bool event(QEvent* event) override
    {
        if (event->type() != CancelMode::EventType())
            return QWidget::event(event);
        ++cancels;
        if (onCancel)
            onCancel();
        return true;
    }

private:
    const bool m_holds;
};

// A window of two halves: the shelf, which holds its presses, and the door, which takes presses
// without holding them; menus and a modal dialog that the program brings up (a shortcut's or a
// timer's work).
class CancelModeTest : public ::testing::Test {
protected:
    CancelModeTest()
    {
        window.resize(300, 200);
        shelf->setGeometry(0, 0, 150, 200);
        door->setGeometry(150, 0, 150, 200);
        for (QMenu* popup : {&menu, &second})
            popup->addAction(QStringLiteral("Show the cellar"));
        dialog.resize(200, 100);
        dialog.setWindowModality(Qt::ApplicationModal);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, kDeadlineMs));
    }

    // Pops the menu up over the window; whether it shows.
    bool PopUp(QMenu& popup) const
    {
        popup.popup(window.mapToGlobal(QPoint(20, 20)));
        return QTest::qWaitForWindowExposed(&popup, kDeadlineMs);
    }

    static QPoint Middle(const QWidget& widget) { return widget.rect().center(); }

    // Presses the widget, keeps the button down while the menu comes up, then releases it: no
    // widget holds that press, and the one watched receives no cancel.
    void ExpectAPressThatNoWidgetHolds(Holder& pressed, QMenu& popup, const Holder& watched) const
    {
        const int presses = pressed.presses;
        PressAt(pressed, Middle(pressed));
        ASSERT_EQ(pressed.presses, presses + 1);
        EXPECT_EQ(CancelMode::PressHolder(), nullptr);
        ASSERT_TRUE(PopUp(popup));
        EXPECT_EQ(watched.cancels, 0);
        ReleaseAt(pressed, Middle(pressed));
    }

    QWidget window;
    Holder* shelf = new Holder(&window);
    Holder* door = new Holder(&window, false);
    QMenu menu{&window};
    QMenu second{&window};
    QDialog dialog{&window};
};

// The hold lasts while any button is down: a second button's press and release keep it, the last
// button's release ends it, and a menu that comes up after the release cancels nothing.
TEST_F(CancelModeTest, AHoldEndsWithTheReleaseOfTheLastButton)
{
    PressAt(*shelf, Middle(*shelf));
    EXPECT_EQ(CancelMode::PressHolder(), shelf);
    PressAt(*shelf, Middle(*shelf), Qt::RightButton);
    ReleaseAt(*shelf, Middle(*shelf), Qt::RightButton);
    EXPECT_EQ(CancelMode::PressHolder(), shelf);

    ReleaseAt(*shelf, Middle(*shelf));
    EXPECT_EQ(CancelMode::PressHolder(), nullptr);
    ASSERT_TRUE(PopUp(menu));
    EXPECT_EQ(shelf->cancels, 0);
}

// A press whose release the program never sees (the window system gave it to another grab): the
// next first press, on a widget that holds nothing, ends the hold, so that a menu coming up during
// that press cancels nothing of the shelf's.
TEST_F(CancelModeTest, AHoldEndsWithTheNextFirstPressElsewhere)
{
    PressAt(*shelf, Middle(*shelf));
    ASSERT_EQ(CancelMode::PressHolder(), shelf);

    ExpectAPressThatNoWidgetHolds(*door, menu, *shelf);
}

// A widget in a menu or a modal window that is up takes no hold of its press: that window takes
// the rest of the press itself, and a menu coming up over it cancels nothing.
TEST_F(CancelModeTest, NoHoldWhileAMenuOrAModalWindowIsUp)
{
    const struct {
        const char* name;
        QWidget& up;
    } rows[] = {{"a menu", menu}, {"a modal dialog", dialog}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* inside = new Holder;
        inside->setFixedSize(80, 40);
        if (auto* popup = qobject_cast<QMenu*>(&row.up)) {
            auto* action = new QWidgetAction(popup);
            action->setDefaultWidget(inside);
            popup->addAction(action);
            ASSERT_TRUE(PopUp(*popup));
        } else {
            inside->setParent(&dialog);
            dialog.open();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kDeadlineMs));
        }

        ExpectAPressThatNoWidgetHolds(*inside, second, *inside);
        second.hide();
        row.up.hide();
    }
}

// The widget holding the press receives one cancel, however many windows come up before the
// release: one that its own cancel brings up, and another after it.
TEST_F(CancelModeTest, TheHolderReceivesOneCancel)
{
    shelf->onCancel = [this] { dialog.open(); };
    PressAt(*shelf, Middle(*shelf));
    ASSERT_TRUE(PopUp(menu));
    EXPECT_EQ(shelf->cancels, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(CancelMode::PressHolder(), nullptr);

    ASSERT_TRUE(PopUp(second));
    EXPECT_EQ(shelf->cancels, 1);
    ReleaseAt(*shelf, Middle(*shelf));
}

}  // namespace

// The input helpers refuse what a user could not reach, doing nothing then: a test that stands
// for a user fails there instead of passing on input no user could give.

#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace {

// A window with a button, shown unless a case keeps it hidden.
struct Scene {
    Scene()
    {
        window.resize(300, 200);
        button->setGeometry(10, 60, 100, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }

    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    int clicks = 0;
};

TEST(UserInput, TheFocusAndTheClickReachOnlyWhatAUserReaches)
{
    const struct {
        const char* name;
        std::function<void(Scene&)> make;
        bool shown;
        bool focused;  // by FocusOn
        bool clicked;  // by ClickOn
    } cases[] = {
        {"within reach", [](Scene&) {}, true, true, true},
        {"its window not shown", [](Scene&) {}, false, false, false},
        {"hidden", [](Scene& s) { s.button->hide(); }, true, false, false},
        {"outside its window", [](Scene& s) { s.button->move(400, 60); }, true, false, false},
        {"disabled", [](Scene& s) { s.button->setEnabled(false); }, true, false, false},
        // Clicked all the same; a user's click takes no focus there either.
        {"taking no focus", [](Scene& s) { s.button->setFocusPolicy(Qt::NoFocus); }, true, false, true},
        {"under a window modal to it",
         [](Scene& s) {
             s.window.show();
             auto* modal = new QDialog(&s.window);
             modal->setWindowModality(Qt::WindowModal);
             modal->show();
         },
         true, false, false},
        // Tab still reaches it; a click reaches the widget over it.
        {"covered",
         [](Scene& s) { (new QLabel(QStringLiteral("Cold room"), &s.window))->setGeometry(s.button->geometry()); },
         true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        c.make(s);
        if (c.shown)
            s.window.show();
        EXPECT_EQ(testsupport::FocusOn(*s.button), c.focused);
        EXPECT_EQ(s.button->hasFocus(), c.focused);
        EXPECT_EQ(testsupport::ClickOn(*s.button), c.clicked);
        EXPECT_EQ(s.clicks, c.clicked ? 1 : 0);
        EXPECT_EQ(s.window.isVisible(), c.shown);
    }
}

// A widget that takes no focus itself is reached through the widget it hands the focus to.
TEST(UserInput, FocusOnReachesAFocusProxy)
{
    Scene s;
    auto* label = new QLabel(QStringLiteral("Place"), &s.window);
    label->setFocusProxy(s.button);
    s.window.show();
    ASSERT_EQ(label->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(testsupport::FocusOn(*label));
    EXPECT_TRUE(s.button->hasFocus());
}

// A check box or a radio button laid wider than its box and label takes the click on its box,
// where a user presses it: its middle is empty space that presses nothing.
TEST(UserInput, ClickOnPressesAWideCheckBoxOrRadioButtonOnItsBox)
{
    QWidget window;
    window.resize(600, 100);
    auto* check = new QCheckBox(QStringLiteral("Door"), &window);
    auto* radio = new QRadioButton(QStringLiteral("Attic"), &window);
    check->setGeometry(10, 10, 500, 30);
    radio->setGeometry(10, 50, 500, 30);
    window.show();
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(check), static_cast<QAbstractButton*>(radio)}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(testsupport::ClickOn(*button));
        EXPECT_TRUE(button->isChecked());
    }
}

}  // namespace

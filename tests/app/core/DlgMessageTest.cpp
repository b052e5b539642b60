#include "app/core/DlgMessage.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

int LineHeight(const DlgMessage& dialog)
{
    return QFontMetrics(dialog.TextControl()->font()).height();
}

TEST(DlgMessage, SizesToTheText)
{
    DlgMessage one(QStringLiteral("題"), QStringLiteral("短い"), IMessageBox::Message);
    DlgMessage three(QStringLiteral("題"), QStringLiteral("一行目\n二行目\n三行目"), IMessageBox::Message);
    const int line = LineHeight(one);
    EXPECT_EQ(one.TextControl()->height(), line);
    EXPECT_EQ(one.width(), DlgMessage::DesignedWidth);  // the designed size
    EXPECT_EQ(three.TextControl()->height(), 3 * line);
    EXPECT_EQ(three.height(), one.height() + 2 * line);
    EXPECT_EQ(three.TextControl()->x(), DlgMessage::TextLeft);

    const QString wide(120, QChar(u'幅'));
    DlgMessage longLine(QString(), wide, IMessageBox::Error);
    EXPECT_EQ(longLine.width(), DlgMessage::TextLeft + longLine.TextControl()->width() + DlgMessage::Margin);
    // Buttons keep their distance from the bottom, centred.
    for (const DlgMessage* d : {&one, &three, &longLine}) {
        const QPushButton* b = d->Button1();
        EXPECT_EQ(d->height() - (b->y() + b->height()), DlgMessage::Margin);
        EXPECT_LE(std::abs((b->x() + b->width() / 2) - d->width() / 2), 1);
    }
    // The icon is centred on the text.
    const QLabel* icon = three.IconControl();
    EXPECT_EQ(icon->y() + icon->height() / 2, three.TextControl()->y() + three.TextControl()->height() / 2);
}

TEST(DlgMessage, Kinds)
{
    DlgMessage error(QStringLiteral("e"), QStringLiteral("t"), IMessageBox::Error);
    EXPECT_EQ(error.windowTitle(), QStringLiteral("e"));
    EXPECT_EQ(error.Button1()->text(), QStringLiteral("OK"));
    EXPECT_FALSE(error.Button2()->isVisibleTo(&error));
    EXPECT_TRUE(error.IconControl()->isVisibleTo(&error));
    ASSERT_FALSE(error.IconControl()->pixmap().isNull());

    DlgMessage message(QStringLiteral("m"), QStringLiteral("t"), IMessageBox::Message);
    EXPECT_FALSE(message.IconControl()->isVisibleTo(&message));
    EXPECT_FALSE(message.Button2()->isVisibleTo(&message));

    DlgMessage confirm(QStringLiteral("c"), QStringLiteral("t"), IMessageBox::Confirm);
    EXPECT_EQ(confirm.Button1()->text(), QStringLiteral("はい"));
    EXPECT_EQ(confirm.Button2()->text(), QStringLiteral("いいえ"));
    EXPECT_TRUE(confirm.Button2()->isVisibleTo(&confirm));
    EXPECT_EQ(confirm.Button1()->y(), confirm.Button2()->y());
    EXPECT_LT(confirm.Button1()->x(), confirm.Button2()->x());
}

// Runs the box and acts on it once it is up.
bool RunBox(int kind, const std::function<void(DlgMessage&)>& act)
{
    bool answer = false;
    testsupport::RunWithModal<DlgMessage>(
        [&] { answer = DlgMessageBox().Show(kind, QStringLiteral("題"), QStringLiteral("本文"), nullptr); }, act);
    return answer;
}

TEST(DlgMessage, Answers)
{
    EXPECT_TRUE(RunBox(IMessageBox::Confirm, [](DlgMessage& d) { d.Button1()->click(); }));
    EXPECT_FALSE(RunBox(IMessageBox::Confirm, [](DlgMessage& d) { d.Button2()->click(); }));
    EXPECT_FALSE(RunBox(IMessageBox::Confirm, [](DlgMessage& d) { d.close(); }));  // its close box
    EXPECT_TRUE(RunBox(IMessageBox::Error, [](DlgMessage& d) {
        d.Button2()->click();  // does nothing outside kind 5
        EXPECT_TRUE(d.isVisible());
        d.Button1()->click();
    }));
}

// A macro's box: the buttons and icon asked for, the button pressed as the answer.
TEST(DlgMessage, ButtonsAndIconsOfAMacro)
{
    struct Case {
        IMessageBox::Buttons buttons;
        IMessageBox::Icon icon;
        QMessageBox::StandardButton press;  // NoButton: closed otherwise
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon shownIcon;
        IMessageBox::Pressed answer;
    };
    const Case cases[] = {
        {IMessageBox::Ok, IMessageBox::IconExclamation, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning,
         IMessageBox::PressedOk},
        {IMessageBox::OkCancel, IMessageBox::IconQuestion, QMessageBox::Cancel, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Question, IMessageBox::PressedOther},
        {IMessageBox::YesNo, IMessageBox::IconInformation, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Information, IMessageBox::PressedYes},
        {IMessageBox::YesNo, IMessageBox::IconError, QMessageBox::No, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Critical, IMessageBox::PressedNo},
        {IMessageBox::OkCancel, IMessageBox::NoIcon, QMessageBox::NoButton, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::NoIcon, IMessageBox::PressedOther},
    };
    for (const Case& c : cases) {
        testsupport::RunWithModal<QMessageBox>(
            [&c] {
                EXPECT_EQ(DlgMessageBox().ShowButtons(QStringLiteral("集計"), QStringLiteral("保存しますか？"), c.buttons,
                                                      c.icon, nullptr),
                          c.answer);
            },
            [&c](QMessageBox& box) {
                EXPECT_EQ(box.standardButtons(), c.shown);
                EXPECT_EQ(box.icon(), c.shownIcon);
                if (c.buttons == IMessageBox::YesNo && c.icon == IMessageBox::IconInformation)
                    KeepPictureForReview(box.grab().toImage(), QStringLiteral("macro-message-box.png"));
                if (c.press == QMessageBox::NoButton)
                    box.close();
                else
                    box.button(c.press)->click();
            });
    }
}

}  // namespace

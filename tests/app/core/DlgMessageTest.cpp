/*
 * Checks DlgMessage for layout, button and icon choice by kind, and answers, plus DlgMessageBox's
 * macro box built on QMessageBox. Layout checks render the text control's text on a spare QLabel
 * to find its ink and compare that with the control's size. Modal behaviour is driven through
 * testsupport::RunWithModal, which runs the call that shows the box and acts on the box once it is
 * up. Pictures of several dialogs are kept through KeepPictureForReview.
 */
#include "app/core/DlgMessage.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Where the text's ink lies when nothing stops it: the control's text drawn by a free control of
// the same font on a generous area.
QRect InkOf(const QLabel& control)
{
    // The spare label copies font, alignment and text and is sized at twice its size hint plus 100
    // pixels each way, so nothing clips the text; every pixel darker than 160 on qGray's 0–255
    // scale joins the ink rectangle, which stays empty if nothing is drawn.
    QLabel free;
    free.setFont(control.font());
    free.setTextFormat(Qt::PlainText);
    free.setAlignment(control.alignment());
    free.setText(control.text());
    free.resize(free.sizeHint() * 2 + QSize(100, 100));
    const QImage image = free.grab().toImage();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Every line of a message shows whole, whatever fonts its characters are drawn in: the texts users
// met cut off, and a long one.
TEST(DlgMessage, ShowsEveryLineWhole)
{
    // Twelve numbered lines make the dialog grow far past one line, testing height growth next to
    // the short texts.
    QStringList longLines;
    for (int i = 1; i <= 12; ++i)
        longLines << QStringLiteral("%1 行目：倉庫 VR-71 の温度記録を読み込めませんでした。").arg(i);
    const QString longText = longLines.join(u'\n');
    struct Case {
        const char* name;
        int kind;
        QString text;
        const char* picture;
    };
    const Case cases[] = {
        {"Log Hub error", IMessageBox::Error,
         QStringLiteral("Varnel Log Hubとの通信が失敗しました。\nAPI_SEND_REQUEST (error code = 12029)"),
         "message-loghub-error.png"},
        {"cloud login", IMessageBox::Error,
         QStringLiteral("サーバーとの通信に失敗しました。\nしばらくしてから再試行してください。\n"
                        "改善しない場合はサポートまでお問い合わせください。(コード: 80004005)"),
         "message-cloud-login.png"},
        {"index reset", IMessageBox::Confirm, QStringLiteral("データベースを初期化します。\nよろしいですか？"),
         "message-index-reset.png"},
        {"options file", IMessageBox::Error,
         QStringLiteral("ファイルの読み込みに失敗しました。(-3)\n/home/sato/.local/share/Varnel Graph/AdvancedOpen.ini"),
         "message-options-file.png"},
        {"cloud search without data", IMessageBox::Message,
         QStringLiteral("条件に合うデータがありません。以下の理由が考えられます。\n・検索条件に誤りがある\n"
                        "・初回ログイン時、くもろぐ Sky Lockerがまだデータを受信していない\n"
                        "くもろぐ Sky Lockerでデータを確認してください。"),
         "message-cloud-no-data.png"},
        {"twelve long lines", IMessageBox::Error, longText, "message-long.png"},
    };
    // For each text the dialog is built without being shown, a picture of it is kept, and the
    // unclipped ink must fit inside the text control's width and height.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgMessage dialog(QStringLiteral("Varnel Graph"), c.text, c.kind);
        KeepPictureForReview(dialog.grab().toImage(), QString::fromLatin1(c.picture));
        const QLabel* text = dialog.TextControl();
        const QRect ink = InkOf(*text);
        // An empty ink rectangle would pass the size checks trivially, so it stops the case.
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LT(ink.bottom(), text->height());
        EXPECT_LT(ink.right(), text->width());
        // The control lies inside the dialog, above the buttons.
        EXPECT_TRUE(dialog.rect().contains(text->geometry()));
        EXPECT_LT(text->geometry().bottom(), dialog.Button1()->y());
    }
}

TEST(DlgMessage, SizesToTheText)
{
    DlgMessage one(QStringLiteral("題"), QStringLiteral("短い"), IMessageBox::Message);
    DlgMessage three(QStringLiteral("題"), QStringLiteral("一行目\n二行目\n三行目"), IMessageBox::Message);
    // A one-line text keeps DesignedWidth; three lines triple the text control's height while the
    // rest of the dialog keeps its height, so the dialog grows exactly by the extra text.
    EXPECT_EQ(one.width(), DlgMessage::DesignedWidth);  // the designed size
    EXPECT_EQ(three.TextControl()->height(), 3 * one.TextControl()->height());
    EXPECT_EQ(three.height() - three.TextControl()->height(), one.height() - one.TextControl()->height());
    EXPECT_EQ(three.TextControl()->x(), DlgMessage::TextLeft);

    // A line of 120 wide characters sets the width instead: TextLeft plus the text control's width
    // plus Margin.
    const QString wide(120, QChar(u'幅'));
    DlgMessage longLine(QString(), wide, IMessageBox::Error);
    EXPECT_EQ(longLine.width(), DlgMessage::TextLeft + longLine.TextControl()->width() + DlgMessage::Margin);
    // Buttons keep their distance from the bottom, centred.
    for (const DlgMessage* d : {&one, &three, &longLine}) {
        const QPushButton* b = d->Button1();
        EXPECT_EQ(d->height() - (b->y() + b->height()), DlgMessage::Margin);
        // The 1-pixel allowance here and for the icon below absorbs the rounding of the halved
        // sizes.
        EXPECT_LE(std::abs((b->x() + b->width() / 2) - d->width() / 2), 1);
    }
    // The icon is centred on the text.
    const QLabel* icon = three.IconControl();
    EXPECT_LE(std::abs(icon->y() + icon->height() / 2 - (three.TextControl()->y() + three.TextControl()->height() / 2)), 1);
}

TEST(DlgMessage, Kinds)
{
    DlgMessage error(QStringLiteral("e"), QStringLiteral("t"), IMessageBox::Error);
    EXPECT_EQ(error.windowTitle(), QStringLiteral("e"));
    EXPECT_EQ(error.Button1()->text(), QStringLiteral("OK"));
    // isVisibleTo asks against the dialog, which is never shown here, so it reports whether the
    // widget would show with it.
    EXPECT_FALSE(error.Button2()->isVisibleTo(&error));
    EXPECT_TRUE(error.IconControl()->isVisibleTo(&error));
    ASSERT_FALSE(error.IconControl()->pixmap().isNull());

    DlgMessage message(QStringLiteral("m"), QStringLiteral("t"), IMessageBox::Message);
    EXPECT_FALSE(message.IconControl()->isVisibleTo(&message));
    EXPECT_FALSE(message.Button2()->isVisibleTo(&message));

    DlgMessage confirm(QStringLiteral("c"), QStringLiteral("t"), IMessageBox::Confirm);
    // A Confirm box shows two buttons on one row, はい left of いいえ; Error has one OK button and an
    // icon with a pixmap, Message neither icon nor second button.
    EXPECT_EQ(confirm.Button1()->text(), QStringLiteral("はい"));
    EXPECT_EQ(confirm.Button2()->text(), QStringLiteral("いいえ"));
    EXPECT_TRUE(confirm.Button2()->isVisibleTo(&confirm));
    EXPECT_EQ(confirm.Button1()->y(), confirm.Button2()->y());
    EXPECT_LT(confirm.Button1()->x(), confirm.Button2()->x());
}

// Runs the box and acts on it once it is up.
bool RunBox(int kind, const std::function<void(DlgMessage&)>& act)
{
    // answer is written inside the call that RunWithModal runs, so it holds Show's result once
    // RunWithModal returns.
    bool answer = false;
    testsupport::RunWithModal<DlgMessage>(
        [&] { answer = DlgMessageBox().Show(kind, QStringLiteral("題"), QStringLiteral("本文"), nullptr); }, act);
    return answer;
}

TEST(DlgMessage, Answers)
{
    // Button1 answers true and Button2 false; closing the window also gives false. On an Error box
    // clicking the hidden Button2 fails and leaves the dialog up, and only Button1 ends it with
    // true.
    EXPECT_TRUE(RunBox(IMessageBox::Confirm,
                       [](DlgMessage& d) { ASSERT_TRUE(testsupport::ClickOn(*d.Button1())); }));
    EXPECT_FALSE(RunBox(IMessageBox::Confirm,
                        [](DlgMessage& d) { ASSERT_TRUE(testsupport::ClickOn(*d.Button2())); }));
    EXPECT_FALSE(RunBox(IMessageBox::Confirm, [](DlgMessage& d) { d.close(); }));  // its close box
    EXPECT_TRUE(RunBox(IMessageBox::Error, [](DlgMessage& d) {
        EXPECT_FALSE(testsupport::ClickOn(*d.Button2()));  // hidden outside kind 5
        EXPECT_TRUE(d.isVisible());
        ASSERT_TRUE(testsupport::ClickOn(*d.Button1()));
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
    // Cancel answers PressedOther. Closing without a button gives PressedOk for Ok, PressedNo for
    // YesNo and PressedOther for OkCancel. Abort in press means clicking the stop button, which
    // answers PressedStop.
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
        // Closed otherwise, the boxes answer as their own buttons would without the stop button.
        {IMessageBox::Ok, IMessageBox::NoIcon, QMessageBox::NoButton, QMessageBox::Ok, QMessageBox::NoIcon,
         IMessageBox::PressedOk},
        {IMessageBox::YesNo, IMessageBox::NoIcon, QMessageBox::NoButton, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::NoIcon, IMessageBox::PressedNo},
        // Abort stands for the stop button.
        {IMessageBox::YesNo, IMessageBox::IconQuestion, QMessageBox::Abort, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question, IMessageBox::PressedStop},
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
                // The stop button is found by its ActionRole, and every case requires it whatever
                // buttons were asked for.
                QAbstractButton* stop = nullptr;
                for (QAbstractButton* button : box.buttons())
                    if (box.buttonRole(button) == QMessageBox::ActionRole)
                        stop = button;
                ASSERT_NE(stop, nullptr);
                EXPECT_EQ(stop->text(), QStringLiteral("マクロを停止"));
                // A picture is kept for this one case only.
                if (c.buttons == IMessageBox::YesNo && c.icon == IMessageBox::IconInformation)
                    KeepPictureForReview(box.grab().toImage(), QStringLiteral("macro-message-box.png"));
                // A failed ASSERT here ends only this lambda, since gtest fatal assertions return
                // from the enclosing function, not the test.
                if (c.press == QMessageBox::NoButton)
                    box.close();
                else if (c.press == QMessageBox::Abort)
                    ASSERT_TRUE(testsupport::ClickOn(*stop));
                else
                    ASSERT_TRUE(testsupport::ClickOn(*box.button(c.press)));
            });
    }
}

}  // namespace

#include "app/core/DlgMessage.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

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
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<DlgMessage*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
    DlgMessageBox box;
    return box.Show(kind, QStringLiteral("題"), QStringLiteral("本文"), nullptr);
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

}  // namespace

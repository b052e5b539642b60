/*
 * Checks that GetDlgItemString finds a control whose object name is its decimal id anywhere under
 * the dialog, including inside a nested widget, and returns the text that line edits, combo boxes,
 * check boxes, labels and plain text edits show.
 */
#include "platform/widgets/DialogItems.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Creates a W under the parent and names it with the id's decimal string, which is the name
// GetDlgItemString looks for.
template <typename W>
W* Named(QWidget* parent, int id)
{
    auto* w = new W(parent);
    w->setObjectName(QString::number(id));
    return w;
}

} // namespace

TEST(DialogItems, GetDlgItemStringReadsEachKindOfControlById)
{
    QDialog dialog;
    auto* frame = new QWidget(&dialog); // controls nested in a layout widget are found too
    Named<QLineEdit>(frame, 1001)->setText(QStringLiteral("12.5"));
    auto* combo = Named<QComboBox>(&dialog, 1002);
    combo->addItems({QStringLiteral("自動"), QStringLiteral("1時間")});
    // Index 1 is chosen so the result must be the combo's current text, not its first item.
    combo->setCurrentIndex(1);
    Named<QCheckBox>(&dialog, 1003)->setText(QStringLiteral("表示"));
    Named<QLabel>(&dialog, 1004)->setText(QStringLiteral("間隔"));
    Named<QPlainTextEdit>(&dialog, 1005)->setPlainText(QStringLiteral("a\nb"));

    EXPECT_EQ(GetDlgItemString(dialog, 1001), QStringLiteral("12.5"));
    EXPECT_EQ(GetDlgItemString(dialog, 1002), QStringLiteral("1時間"));
    EXPECT_EQ(GetDlgItemString(dialog, 1003), QStringLiteral("表示"));
    EXPECT_EQ(GetDlgItemString(dialog, 1004), QStringLiteral("間隔"));
    EXPECT_EQ(GetDlgItemString(dialog, 1005), QStringLiteral("a\nb"));
    // No widget is named 9999, so the result is empty.
    EXPECT_TRUE(GetDlgItemString(dialog, 9999).isEmpty());
}

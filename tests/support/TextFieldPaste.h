#pragma once

// Data coming into a multi-line text field of the program by each way a user has: the paste keys,
// the field's menu, the middle button's paste of the selection and a drop; first data without any
// format (an X clipboard that no program owns), then text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

namespace testsupport {

enum class PasteWay { CtrlV, ShiftInsert, Menu, MiddleButton, Drop };

inline constexpr PasteWay kPasteWays[] = {PasteWay::CtrlV, PasteWay::ShiftInsert, PasteWay::Menu,
                                          PasteWay::MiddleButton, PasteWay::Drop};

inline const char* PasteWayName(PasteWay way)
{
    switch (way) {
    case PasteWay::CtrlV:
        return "Ctrl+V";
    case PasteWay::ShiftInsert:
        return "Shift+Insert";
    case PasteWay::Menu:
        return "menu";
    case PasteWay::MiddleButton:
        return "middle button";
    case PasteWay::Drop:
        return "drop";
    }
    return "?";
}

// Chooses "paste" in Qt's own context menu of the field, as a click does; a disabled item is not
// chosen. (The menu is not shown: on the offscreen platform the closing of a shown menu
// deactivates the application, which ends a pop-up the field may lie on.)
inline void PasteByQtMenu(QPlainTextEdit& field)
{
    ASSERT_EQ(field.contextMenuPolicy(), Qt::DefaultContextMenu);
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_TRUE(paste) << "no paste item";
    if (paste->isEnabled())
        paste->trigger();
}

// Puts the data that `make` gives into the field by the way, at the end of its text;
// `menuPaste` chooses the paste of the field's menu. False when the platform has no such way
// (no selection to paste with the middle button).
inline bool PutData(QPlainTextEdit& field, PasteWay way, const std::function<QMimeData*()>& make,
                    const std::function<void(QPlainTextEdit&)>& menuPaste)
{
    field.moveCursor(QTextCursor::End);
    const QPoint lineEnd(field.viewport()->width() - 2, field.cursorRect().center().y());
    switch (way) {
    case PasteWay::CtrlV:
        QGuiApplication::clipboard()->setMimeData(make());
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteWay::ShiftInsert:
        QGuiApplication::clipboard()->setMimeData(make());
        QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PasteWay::Menu:
        QGuiApplication::clipboard()->setMimeData(make());
        menuPaste(field);
        break;
    case PasteWay::MiddleButton:
        if (!QGuiApplication::clipboard()->supportsSelection())
            return false;
        QGuiApplication::clipboard()->setMimeData(make(), QClipboard::Selection);
        QTest::mouseClick(field.viewport(), Qt::MiddleButton, {}, lineEnd);
        break;
    case PasteWay::Drop: {
        const std::unique_ptr<QMimeData> data(make());
        QDragEnterEvent enter(lineEnd, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(field.viewport(), &enter);
        QDragMoveEvent move(lineEnd, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(field.viewport(), &move);
        QDropEvent drop(QPointF(lineEnd), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(field.viewport(), &drop);
        break;
    }
    }
    QCoreApplication::processEvents();
    return true;
}

// By the way, data without any format pastes nothing, and text pastes at the end of the field's
// text as one step that Ctrl+Z takes back; typing and its undo go on after either. `alive` tells
// whether the field's edit still runs (an in-place editor has not ended). The field is left with
// its starting text.
inline void CheckPasteWay(QPlainTextEdit& field, PasteWay way, const std::function<void(QPlainTextEdit&)>& menuPaste,
                          const std::function<bool()>& alive = [] { return true; })
{
    SCOPED_TRACE(PasteWayName(way));
    const QPointer<QPlainTextEdit> guard(&field);
    const QString start = field.toPlainText();
    const auto undo = [&] {
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
    };

    if (!PutData(field, way, [] { return new QMimeData; }, menuPaste))
        return;
    ASSERT_TRUE(guard && alive()) << "the edit ended on data without a format";
    EXPECT_EQ(field.toPlainText(), start);
    field.moveCursor(QTextCursor::End);
    QTest::keyClicks(&field, QStringLiteral("x"));
    EXPECT_EQ(field.toPlainText(), start + QStringLiteral("x"));
    undo();
    EXPECT_EQ(field.toPlainText(), start);

    const auto text = [] {
        auto* data = new QMimeData;
        data->setText(QStringLiteral("pasted"));
        return data;
    };
    ASSERT_TRUE(PutData(field, way, text, menuPaste));
    ASSERT_TRUE(guard && alive()) << "the edit ended on text";
    EXPECT_EQ(field.toPlainText(), start + QStringLiteral("pasted"));
    undo();
    EXPECT_EQ(field.toPlainText(), start);
    EXPECT_TRUE(alive());
}

}  // namespace testsupport

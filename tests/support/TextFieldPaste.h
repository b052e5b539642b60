#pragma once

// Data coming into a text field of the program by each way a user has, first data without any
// format (an X clipboard that no program owns), then text: into a multi-line field by the paste
// keys, the field's menu, the middle button's paste of the selection and a drop; into a one-line
// field, its value selected, by every paste key of the platform, the field's menu and the middle
// button.

#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
// deactivates the application, which ends a pop-up the field may lie on.) The item is named in a
// multi-line field's menu; in a one-line field's it is the one that shows the paste key.
template <class Field>
void PasteByQtMenuOf(Field& field)
{
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QAction* paste = menu->template findChild<QAction*>(QStringLiteral("edit-paste"));
    const QString key = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions())
        if (!paste && action->text().endsWith(key))
            paste = action;
    ASSERT_TRUE(paste) << "no paste item";
    if (paste->isEnabled())
        paste->trigger();
}

inline void PasteByQtMenu(QPlainTextEdit& field)
{
    ASSERT_EQ(field.contextMenuPolicy(), Qt::DefaultContextMenu);
    PasteByQtMenuOf(field);
}

// Puts the data that `make` gives into the field by the way, at the end of its text;
// `menuPaste` chooses the paste of the field's menu. False when the platform has no such way
// (no selection to paste with the middle button).
inline bool PutData(QPlainTextEdit& field, PasteWay way, const std::function<QMimeData*()>& make,
                    const std::function<void(QPlainTextEdit&)>& menuPaste)
{
    field.moveCursor(QTextCursor::End);
    // The end of the last line, within the field (one lower than a line shows the line's top).
    const QPoint lineEnd(field.viewport()->width() - 2,
                         std::min(field.cursorRect().center().y(), field.viewport()->height() - 2));
    switch (way) {
    case PasteWay::CtrlV:
        QGuiApplication::clipboard()->setMimeData(make());
        PressKey(Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteWay::ShiftInsert:
        QGuiApplication::clipboard()->setMimeData(make());
        PressKey(Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PasteWay::Menu:
        QGuiApplication::clipboard()->setMimeData(make());
        menuPaste(field);
        break;
    case PasteWay::MiddleButton:
        if (!QGuiApplication::clipboard()->supportsSelection())
            return false;
        QGuiApplication::clipboard()->setMimeData(make(), QClipboard::Selection);
        ClickAt(*field.viewport(), lineEnd, Qt::MiddleButton);
        break;
    case PasteWay::Drop: {
        const std::unique_ptr<QMimeData> data(make());
        DropAt(*field.viewport(), lineEnd, *data);
        break;
    }
    }
    QCoreApplication::processEvents();
    return true;
}

// By the way, data without any format pastes nothing, and text pastes at the end of the field's
// text as one step that Ctrl+Z takes back; typing and its undo go on after either. `alive` tells
// whether the field's edit still runs (an in-place editor has not ended). The field takes the
// focus, as a user's click gives it, and is left with its starting text.
inline void CheckPasteWay(QPlainTextEdit& field, PasteWay way, const std::function<void(QPlainTextEdit&)>& menuPaste,
                          const std::function<bool()>& alive = [] { return true; })
{
    SCOPED_TRACE(PasteWayName(way));
    const QPointer<QPlainTextEdit> guard(&field);
    const QString start = field.toPlainText();
    const auto undo = [&] {
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(FocusOn(field));

    if (!PutData(field, way, [] { return new QMimeData; }, menuPaste))
        return;
    ASSERT_TRUE(guard && alive()) << "the edit ended on data without a format";
    EXPECT_EQ(field.toPlainText(), start);
    field.moveCursor(QTextCursor::End);
    TypeText(QStringLiteral("x"));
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

// A one-line field of the program: `keys` is the widget that a user gives the focus (the field,
// or the spin box or combo box around it, which passes the keys on), `text` a text that the field
// takes, `menuPaste` the paste of the field's menu (empty when the field has no menu).
struct LineField {
    QWidget* keys = nullptr;
    QLineEdit* field = nullptr;
    QString text;
    std::function<void(QLineEdit&)> menuPaste;
};

// Puts data on the clipboard and, where the platform has one, other data on the selection (which
// a one-line field pastes with Ctrl+Shift+Insert where that is a paste key).
inline void PutOnClipboards(const std::function<QMimeData*()>& onClipboard,
                            const std::function<QMimeData*()>& onSelection)
{
    QGuiApplication::clipboard()->setMimeData(onClipboard());
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setMimeData(onSelection(), QClipboard::Selection);
}

// The clipboard that Qt's one-line field pastes the paste key from: the selection for
// Ctrl+Shift+Insert, a paste key only under the keyboard schemes of X11 desktops (on X11 and
// Wayland alike), where the field takes the selection with it; the clipboard for every other key.
inline QClipboard::Mode LinePasteSource(QKeyCombination key)
{
    return key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Insert) ? QClipboard::Selection
                                                                                          : QClipboard::Clipboard;
}

// By every way, with the field's value selected (as an editor that opens selects it): data
// without any format pastes nothing and the value stays. With text on one of the clipboard and
// the selection and none on the other, the way pastes the text in place of the value from the one
// that Qt's field pastes it from, where the platform holds it, and from the other changes nothing
// (not by the middle button, which pastes where it clicks). The field is left with its value.
inline void CheckLinePaste(const LineField& line)
{
    ASSERT_TRUE(line.keys && line.field);
    ASSERT_TRUE(FocusOn(*line.keys));
    QLineEdit& field = *line.field;
    const QString value = field.text();
    ASSERT_FALSE(value.isEmpty());
    struct Way {
        std::string name;
        std::function<void()> paste;
        bool overSelection = true;
        QClipboard::Mode source = QClipboard::Clipboard;
    };
    std::vector<Way> ways;
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Paste)) {
        ways.push_back({key.toString().toStdString(),
                        [key = key[0]] { PressKey(key.key(), key.keyboardModifiers()); }});
        ways.back().source = LinePasteSource(key[0]);
    }
    if (line.menuPaste)
        ways.push_back({"menu", [&line] { line.menuPaste(*line.field); }});
    if (QGuiApplication::clipboard()->supportsSelection())
        ways.push_back({"middle button",
                        [&field] { ClickAt(field, field.rect().center(), Qt::MiddleButton); }, false});
    const std::function<QMimeData*()> noText = [] { return new QMimeData; };
    const std::function<QMimeData*()> text = [&line] {
        auto* data = new QMimeData;
        data->setText(line.text);
        return data;
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        field.selectAll();
        PutOnClipboards(noText, noText);
        way.paste();
        QCoreApplication::processEvents();
        EXPECT_EQ(field.text(), value);
        if (!way.overSelection)
            continue;
        for (const QClipboard::Mode withText : {QClipboard::Clipboard, QClipboard::Selection}) {
            SCOPED_TRACE(withText == QClipboard::Clipboard ? "text on the clipboard" : "text on the selection");
            field.selectAll();
            PutOnClipboards(withText == QClipboard::Clipboard ? text : noText,
                            withText == QClipboard::Selection ? text : noText);
            way.paste();
            QCoreApplication::processEvents();
            const bool held = withText == QClipboard::Clipboard || QGuiApplication::clipboard()->supportsSelection();
            EXPECT_EQ(field.text(), withText == way.source && held ? line.text : value);
            field.setText(value);
        }
    }
}

}  // namespace testsupport

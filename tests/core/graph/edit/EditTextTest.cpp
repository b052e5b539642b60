// In-place text editing: where the editor opens and what it shows, the one command of a changed
// text, no command for an unchanged or cancelled one, the end that runs once, the click outside
// the edit field acting on the graph, leaving the editor for another widget or menu, and an edit
// field that cannot be made.

#include "StateScene.h"

#include "core/base/SeriousError.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/EventEditText.h"
#include "core/graph/edit/EventEditTextTextBoxCmtSetText.h"
#include "core/graph/edit/ShapeBallonCmds.h"
#include "core/graph/edit/WndEditText.h"
#include "platform/widgets/PlainTextField.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>

using namespace vngGraph;
using vngGraphTest::StateScene;

namespace {

// The graph window's widget, as the editor over it needs it: the mouse input the editor hands on
// reaches the recording window's states with the cursor position following it, as the real
// window's own handlers route it.
class WindowWidget : public QWidget {
public:
    WindowWidget(vngGraphTest::FakeWndGraph& window, QWidget* parent) : QWidget(parent), m_window(window) {}

protected:
    void mouseMoveEvent(QMouseEvent* event) override { m_window.Move(At(*event)); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_window.Press(At(*event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_window.Release(At(*event));
    }

private:
    static POINT At(const QMouseEvent& event)
    {
        const QPoint at = event.position().toPoint();
        return POINT{at.x(), at.y()};
    }

    vngGraphTest::FakeWndGraph& m_window;
};

struct EditScene : StateScene {
    EditScene()
    {
        parent.resize(800, 500);
        elsewhere.setGeometry(400, 530, 200, 30);
        window.editorParent = &parent;
        window.runEvents = true;
    }
    // Opens the editor over the box, as a double click or an insert does.
    EventEditText& Edit(const std::shared_ptr<ShapeTextBox>& box)
    {
        window.SetEvent(CreateEventEditTextTextBox(&window, box), true);
        return Open();
    }
    EventEditText& Edit(const std::shared_ptr<ShapeBallon>& ballon)
    {
        window.SetEvent(CreateEventEditTextBallon(&window, ballon), true);
        return Open();
    }
    EventEditText& Open()
    {
        auto* event = dynamic_cast<EventEditText*>(window.events.back().first.get());
        EXPECT_NE(event, nullptr);
        EXPECT_NE(event->GetEditor(), nullptr);
        return *event;
    }
    // Ends the edit as a click into another field of the window does, which takes the focus
    // from the edit field.
    void LoseFocus(WndEditText& editor)
    {
        ASSERT_TRUE(ShowActive());
        ASSERT_TRUE(testsupport::FocusOn(*editor.GetEdit()));
        ASSERT_TRUE(testsupport::ClickOn(elsewhere));
    }
    // Shows the main window, the graph window's part at its top, and makes it the active window,
    // so that the focus moves as it does for a user.
    ::testing::AssertionResult ShowActive()
    {
        frame.resize(800, 600);
        frame.show();
        frame.activateWindow();
        if (QTest::qWaitForWindowActive(&frame))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window never became active";
    }

    // The program's main window: the graph window's part, a field below it and whatever a test
    // puts beside them.
    QWidget frame;
    WindowWidget parent{window, &frame};
    QLineEdit elsewhere{&frame};
};

// A text box of its own in pixels: frame width 3 at (100, 50), 80 x 40.
std::shared_ptr<ShapeTextBox> PixelBox(const QString& text)
{
    auto box = std::make_shared<ShapeTextBox>(nullptr);
    box->SetEnableText(1);
    box->SetText(text);
    box->SetOrigin(100, 50);
    box->SetArea(0, 0, 80, 40);
    box->GetDrawer()->GetBox()->SetFrameWidth(3);
    return box;
}

TEST(EditText, TheEditorCoversTheGraphWithTheFieldOverTheText)
{
    EditScene s;
    const auto box = PixelBox(QStringLiteral("one\ntwo"));
    EventEditText& event = s.Edit(box);
    WndEditText& editor = *event.GetEditor();
    EXPECT_EQ(editor.parentWidget(), &s.parent);
    EXPECT_EQ(editor.geometry(), QRect(0, 0, 800, 500));
    EXPECT_FALSE(editor.isHidden());
    // The box's area at its origin, less the frame width on every side.
    EXPECT_EQ(editor.GetBuildPrm().rect, (RECT{103, 53, 177, 87}));
    EXPECT_EQ(editor.GetEdit()->geometry(), QRect(103, 53, 74, 34));
    EXPECT_EQ(editor.GetEdit()->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(editor.GetText(), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(editor.GetEdit()->textCursor().position(), 7);
    ASSERT_TRUE(editor.GetBuildPrm().font);
    EXPECT_FALSE(editor.GetBuildPrm().background.isNull());

    // A balloon's field lies over its box: the balloon's origin plus the box's.
    const auto& ballon = s.scene.balloon;
    EventEditText& other = s.Edit(ballon);
    const POINT a = ballon->GetOrigin();
    const POINT b = ballon->GetTextBox()->GetOrigin();
    const RECT area = ballon->GetTextBox()->GetArea();
    const int frame = ballon->GetTextBox()->GetDrawer()->GetBox()->GetFrameWidth();
    EXPECT_EQ(other.GetEditor()->GetBuildPrm().rect,
              (RECT{a.x + b.x + area.left + frame, a.y + b.y + area.top + frame,
                    a.x + b.x + area.right - frame, a.y + b.y + area.bottom - frame}));
    other.GetEditor()->GetEdit()->setPlainText(QStringLiteral("never committed"));

    // An event that goes while its editor is open closes the editor without committing.
    WndEditText* first = &editor;
    WndEditText* second = other.GetEditor();
    s.window.events.clear();
    for (WndEditText* e : {first, second}) {
        EXPECT_TRUE(e->isHidden());
        EXPECT_TRUE(e->HasEnded());
    }
    EXPECT_TRUE(s.window.posted.empty());
}

TEST(EditText, AChangedTextPostsOneCommandThatUndoes)
{
    EditScene s;
    const std::string before = s.Snapshot();
    EventEditText& event = s.Edit(s.scene.textBox);
    const QPointer<WndEditText> editor = event.GetEditor();
    editor->GetEdit()->setPlainText(QStringLiteral("changed\ntext"));
    const int releases = s.window.releases;
    ASSERT_NO_FATAL_FAILURE(s.LoseFocus(*editor));
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_TRUE(s.window.posted[0].execute);
    EXPECT_NE(dynamic_cast<EventEditTextTextBoxCmtSetText*>(s.window.posted[0].command.get()),
              nullptr);
    EXPECT_EQ(s.scene.textBox->GetText(), QStringLiteral("changed\ntext"));
    EXPECT_EQ(s.window.releases, releases + 1);
    EXPECT_GT(s.window.invalidates, 0);
    // The editor is closed: hidden, then freed; the event lets it go.
    EXPECT_EQ(event.GetEditor(), nullptr);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    s.UndoAllPosted();
    EXPECT_TRUE(s.Is(before));
}

TEST(EditText, NoCommandForTheSameTextOrOtherLineEnds)
{
    for (const QString& text : {QStringLiteral("a\nb"), QStringLiteral("a\r\nb")}) {
        EditScene s;
        s.scene.textBox->SetText(text);
        EventEditText& event = s.Edit(s.scene.textBox);
        // What the field holds: the same lines, whatever the line ends were.
        EXPECT_EQ(event.GetEditor()->GetText(), QStringLiteral("a\r\nb"));
        ASSERT_NO_FATAL_FAILURE(s.LoseFocus(*event.GetEditor()));
        EXPECT_TRUE(s.window.posted.empty());
    }
}

TEST(EditText, EscapeCancelsAndTheEndRunsOnce)
{
    EditScene s;
    ASSERT_TRUE(s.ShowActive());
    EventEditText& event = s.Edit(s.scene.textBox);
    const QPointer<WndEditText> editor = event.GetEditor();
    editor->GetEdit()->setPlainText(QStringLiteral("typed"));
    const int releases = s.window.releases;
    const int invalidates = s.window.invalidates;
    ASSERT_TRUE(testsupport::FocusOn(*editor->GetEdit()));
    // Cancelled: the editor closes (and goes, once the event loop runs) and nothing is posted.
    // The focus loss that the closing brings ends nothing more: one release.
    testsupport::PressKey(Qt::Key_Escape);
    EXPECT_TRUE(editor.isNull() || editor->HasEnded());
    EXPECT_EQ(event.GetEditor(), nullptr);
    EXPECT_TRUE(s.window.posted.empty());
    EXPECT_GT(s.window.invalidates, invalidates);
    EXPECT_EQ(s.window.releases, releases + 1);
    EXPECT_NE(s.scene.textBox->GetText(), QStringLiteral("typed"));
}

TEST(EditText, ABalloonCommitsItsText)
{
    EditScene s;
    EventEditText& event = s.Edit(s.scene.balloon);
    event.GetEditor()->GetEdit()->setPlainText(QStringLiteral("注意"));
    ASSERT_NO_FATAL_FAILURE(s.LoseFocus(*event.GetEditor()));
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_NE(dynamic_cast<ShapeBallonCmdSetText*>(s.window.posted[0].command.get()), nullptr);
    EXPECT_EQ(s.scene.balloon->GetTextBox()->GetText(), QStringLiteral("注意"));
}

TEST(EditText, AClickOutsideTheFieldEndsTheEditAndActsOnTheGraph)
{
    EditScene s;
    ASSERT_TRUE(s.ShowActive());
    EventEditText& event = s.Edit(s.scene.textBox);
    WndEditText* editor = event.GetEditor();
    editor->GetEdit()->setPlainText(QStringLiteral("clicked away"));
    const int focuses = s.window.focuses;
    const QPoint outside(s.PlotCentre().x, s.PlotCentre().y);
    testsupport::PressAt(*editor, outside);
    EXPECT_EQ(s.window.posted.size(), 1u);
    EXPECT_EQ(s.scene.textBox->GetText(), QStringLiteral("clicked away"));
    // The press reached the idle state as the window's own, the cursor position with it: the
    // rubber band begins there.
    EXPECT_GT(s.window.focuses, focuses);
    EXPECT_EQ(s.window.cursor, (POINT{outside.x(), outside.y()}));
    auto* idle = static_cast<IdleState*>(s.Current());
    EXPECT_EQ(idle->IsDragging(), 1);
    EXPECT_EQ(idle->GetDragStart(), (POINT{outside.x(), outside.y()}));
    // The release goes on to the graph window, which took the press.
    testsupport::ReleaseAt(s.parent, outside);
    EXPECT_EQ(idle->IsDragging(), 0);
}

// Leaving the editor of a new text box for another part of the program ends the edit as a click
// on the graph does: the typed text goes into the box as one command; one undo takes the text
// out, the next the box. A list takes the focus from the field; a tab of the docked panes and a
// tool bar button take none, and the press alone ends the edit.
TEST(EditText, LeavingTheEditorForAnotherWidgetKeepsTheTextAsOneStep)
{
    const struct {
        const char* name;
        std::function<QWidget*(QWidget& frame)> make;
    } targets[] = {
        {"a list", [](QWidget& frame) { return new QListWidget(&frame); }},
        {"a tab",
         [](QWidget& frame) {
             auto* tabs = new QTabBar(&frame);
             tabs->addTab(QStringLiteral("Axis cursors"));
             tabs->addTab(QStringLiteral("Channels"));
             return tabs;
         }},
        {"a tool bar button", [](QWidget& frame) { return new QToolButton(&frame); }},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        EditScene s;
        QWidget* target = t.make(s.frame);
        target->setGeometry(10, 520, 200, 60);
        ASSERT_TRUE(s.ShowActive());

        // A new text box, as the insert mode's drag makes it; the editor opens over it.
        const std::string before = s.Snapshot();
        s.graph.SetMode(8);
        const POINT from = s.PlotCentre();
        s.window.Drag(from, POINT{from.x + 80, from.y + 40});
        ASSERT_EQ(s.window.posted.size(), 1u);
        auto& event = dynamic_cast<EventEditTextTextBox&>(s.Open());
        const QPointer<WndEditText> editor = event.GetEditor();
        ASSERT_TRUE(editor->GetEdit()->hasFocus());
        testsupport::TypeText(QStringLiteral("Door opened"));

        testsupport::ClickAt(*target, QPoint(5, 5));
        EXPECT_TRUE(editor.isNull() || editor->HasEnded());
        EXPECT_EQ(event.GetEditor(), nullptr);
        ASSERT_EQ(s.window.posted.size(), 2u);
        const std::shared_ptr<ShapeTextBox> box = event.GetShape();
        EXPECT_EQ(box->GetText(), QStringLiteral("Door opened"));
        s.window.posted.back().command->UndoOnce();
        EXPECT_EQ(box->GetText(), QString());
        EXPECT_EQ(s.graph.GetShapes()->GetShapes().back(), box);
        s.window.posted.front().command->UndoOnce();
        s.Paint();
        EXPECT_TRUE(s.Is(before));
    }
}

// The field's own context menu borrows the focus and takes presses without ending the edit;
// another pop-up menu (a menu of the menu bar) ends it, the text kept.
TEST(EditText, OnlyTheFieldsOwnMenuKeepsTheEditOpen)
{
    EditScene s;
    ASSERT_TRUE(s.ShowActive());
    EventEditText& event = s.Edit(s.scene.textBox);
    WndEditText* editor = event.GetEditor();
    ASSERT_TRUE(editor->GetEdit()->hasFocus());
    testsupport::TypeText(QStringLiteral(" today"));
    const QString typed = editor->GetEdit()->toPlainText();

    std::unique_ptr<QMenu> own(editor->GetEdit()->createStandardContextMenu());
    own->popup(editor->mapToGlobal(QPoint(120, 60)));
    ASSERT_EQ(QApplication::activePopupWidget(), own.get());
    // A click on an item that does nothing: nothing to redo.
    QAction* redo = own->findChild<QAction*>(QStringLiteral("edit-redo"));
    ASSERT_TRUE(redo != nullptr && !redo->isEnabled());
    testsupport::ClickAt(*own, own->actionGeometry(redo).center());
    own->close();
    EXPECT_FALSE(editor->HasEnded());
    EXPECT_TRUE(s.window.posted.empty());

    QMenu other(&s.frame);
    other.addAction(QStringLiteral("Save"));
    other.popup(s.frame.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(editor->HasEnded());
    other.close();
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_EQ(s.scene.textBox->GetText(), typed);
}

class NoEditFactory : public GraphFactory {
public:
    std::unique_ptr<PlainTextField> CreateEdit() override { return nullptr; }
};

TEST(EditText, AFactoryWithoutEditFieldIsASeriousError)
{
    EditScene s;
    s.graph.SetFactory(std::make_shared<NoEditFactory>());
    try {
        s.window.SetEvent(CreateEventEditTextTextBox(&s.window, s.scene.textBox), true);
        FAIL();
    } catch (const SeriousError& e) {
        EXPECT_STREQ(e.what(), "serious error:WndEditText(99)");
    }
}

} // namespace

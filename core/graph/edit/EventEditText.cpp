/*
 * Runs in-place text editing of a text box or of a balloon's text box. Run builds a WndEditText
 * over the box's inner area, with the box's font and text and the graph's layer image as
 * background, and hands it an end event. That event calls OnEditEnd, which turns a changed,
 * uncancelled text into a command run through the window, and then CloseEditor. The two concrete
 * events differ only in the box they edit, its origin and the command that sets the text. Each end
 * event keeps a plain pointer to its open event, which must therefore outlive it.
 */
#include "core/graph/edit/EventEditText.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/EventEditTextTextBoxCmtSetText.h"
#include "core/graph/edit/ShapeBallonCmds.h"
#include "core/graph/edit/WndEditText.h"
#include "platform/draw/GdiObjects.h"

namespace vngGraph {

WndGraphEventImpl::~WndGraphEventImpl() = default;

EventEditText::EventEditText(IWndGraph* window)
    : m_window(window)
{
}

EventEditText::~EventEditText()
{
    // An editor still open when the event is destroyed is abandoned, not closed.
    if (m_editor)
        m_editor->Abandon();
}

WndEditText* EventEditText::GetEditor() const
{
    return m_editor.data();
}

void EventEditText::Run()
{
    // A second Run while an editor is open, or a run without a window, does nothing.
    if (m_editor || m_window == nullptr)
        return;
    const ShapeTextBox& box = EditedBox();

    WndEditText::BuildPrm prm;
    prm.window = m_window;
    prm.font = box.GetDrawer()->GetText()->GetDrawer()->GetFont();
    RECT rect = box.GetArea();
    // The area is shifted by BoxOrigin, which for a balloon adds the balloon's origin to its text
    // box's origin.
    const POINT origin = BoxOrigin();
    OffsetRect(rect, origin.x, origin.y);
    // The frame width, converted by DeviceExtent, is cut from every side; a frame of 2 turns a
    // 100-wide area into 96.
    const int frame = DeviceExtent(box.GetDrawer()->GetBox()->GetFrameWidth());
    InflateRect(rect, -frame, -frame);
    prm.rect = rect;
    prm.text = box.GetText();
    // Without a graph or a layer bitmap, the background keeps BuildPrm's default.
    if (const auto graph = m_window->GetGraph(); graph && graph->GetLayerBitmap() != nullptr)
        prm.background = graph->GetLayerBitmap()->GetImage();
    prm.endEvent = MakeEndEvent();

    auto* editor = new WndEditText();
    m_editor = editor;
    editor->Create(prm);
    // The editor window spans the whole client area, while prm.rect places the edit field inside
    // it.
    const RECT client = m_window->GetClientRect();
    editor->setGeometry(0, 0, RectWidth(client), RectHeight(client));
}

void EventEditText::OnEditEnd()
{
    m_window->ReleaseCapture();
    // A cancelled edit, or one whose editor is already gone, makes no command.
    if (m_editor && m_editor->GetCancelled() == 0) {
        // Carriage returns are dropped on both sides before comparing, so "a\r\nb" equals "a\nb"
        // and no command follows.
        const QString text = RemoveCarriageReturns(m_editor->GetText());
        const QString old = RemoveCarriageReturns(m_editor->GetBuildPrm().text);
        if (text != old)
            m_window->ExecuteCommand(MakeCommand(text), true);
    }
    // The window is invalidated in every case, cancelled or not.
    m_window->Invalidate();
}

void EventEditText::CloseEditor()
{
    // The pointer is cleared whether or not an editor existed, so a later Run can open a new one.
    if (m_editor)
        m_editor->Close();
    m_editor = nullptr;
}

EventEditTextTextBox::EventEditTextTextBox(IWndGraph* window, std::shared_ptr<ShapeTextBox> box)
    : EventEditText(window)
    , m_box(std::move(box))
{
}

EventEditTextTextBox::~EventEditTextTextBox() = default;

ShapeTextBox& EventEditTextTextBox::EditedBox() const
{
    // Dereferenced without a check, so the event needs a box.
    return *m_box;
}

POINT EventEditTextTextBox::BoxOrigin() const
{
    return m_box->GetOrigin();
}

std::shared_ptr<Cmd> EventEditTextTextBox::MakeCommand(const QString& text) const
{
    return std::make_shared<EventEditTextTextBoxCmtSetText>(m_box, text);
}

std::shared_ptr<WndGraphEventImpl> EventEditTextTextBox::MakeEndEvent()
{
    return std::make_shared<EventEditTextTextBox_EditEndEvent>(this);
}

EventEditTextBallon::EventEditTextBallon(IWndGraph* window, std::shared_ptr<ShapeBallon> ballon)
    : EventEditText(window)
    , m_ballon(std::move(ballon))
{
}

EventEditTextBallon::~EventEditTextBallon() = default;

ShapeTextBox& EventEditTextBallon::EditedBox() const
{
    return *m_ballon->GetTextBox();
}

POINT EventEditTextBallon::BoxOrigin() const
{
    const POINT a = m_ballon->GetOrigin();
    const POINT b = m_ballon->GetTextBox()->GetOrigin();
    // A balloon at (10,20) whose text box sits at (5,5) gives an origin of (15,25).
    return POINT{a.x + b.x, a.y + b.y};
}

std::shared_ptr<Cmd> EventEditTextBallon::MakeCommand(const QString& text) const
{
    return std::make_shared<ShapeBallonCmdSetText>(m_ballon, text);
}

std::shared_ptr<WndGraphEventImpl> EventEditTextBallon::MakeEndEvent()
{
    return std::make_shared<EventEditTextBallon_EditEndEvent>(this);
}

EventEditTextEndEvent::~EventEditTextEndEvent() = default;

void EventEditTextEndEvent::Run()
{
    // OnEditEnd reads the editor's text, so it must run before CloseEditor clears the pointer.
    m_open->OnEditEnd();
    m_open->CloseEditor();
}

EventEditTextTextBox_EditEndEvent::EventEditTextTextBox_EditEndEvent(EventEditTextTextBox* open)
    : EventEditTextEndEvent(open)
{
}

EventEditTextBallon_EditEndEvent::EventEditTextBallon_EditEndEvent(EventEditTextBallon* open)
    : EventEditTextEndEvent(open)
{
}

std::shared_ptr<WndGraphEventImpl> CreateEventEditTextTextBox(IWndGraph* window,
                                                              std::shared_ptr<ShapeTextBox> box)
{
    // The factories return the concrete events under their base type.
    return std::make_shared<EventEditTextTextBox>(window, std::move(box));
}

std::shared_ptr<WndGraphEventImpl> CreateEventEditTextBallon(IWndGraph* window,
                                                             std::shared_ptr<ShapeBallon> ballon)
{
    return std::make_shared<EventEditTextBallon>(window, std::move(ballon));
}

} // namespace vngGraph

#pragma once

#include "core/graph/edit/WndGraphEventImpl.h"
#include "platform/draw/GdiTypes.h"

#include <QPointer>
#include <QString>

#include <memory>

class Cmd;

namespace vngGraph {

class IWndGraph;
class ShapeBallon;
class ShapeTextBox;
class WndEditText;

// The in-place text editing of a text box (the graph title included) or a balloon: Run opens an
// editor over the graph window, exactly over the box's text, with an end event that the editor
// runs once when editing ends; the end step posts one command (execute 1) when the text changed
// and the edit was not cancelled, then the editor closes. Texts are compared with every CR LF
// taken as LF, and the command gets the text with LF line breaks.
class EventEditText : public WndGraphEventImpl {
public:
    // Closes an editor that is still open, without its end event.
    ~EventEditText() override;

    // Opens the editor (nothing while one is open): its font, text and place are those of the box
    // (the box's area at its window position, less the frame width on every side), its background
    // the graph's last picture; it covers the window's client area from (0, 0).
    void Run() override;
    // The end step: releases the capture; unless the edit was cancelled, posts the command for a
    // changed text; repaints the window.
    void OnEditEnd();
    // Closes the open editor (hidden at once, freed by the event loop).
    void CloseEditor();

    // The open editor; null when none is open.
    WndEditText* GetEditor() const;
    IWndGraph* GetWindow() const { return m_window; }

protected:
    explicit EventEditText(IWndGraph* window);

    // The box whose text is edited.
    virtual ShapeTextBox& EditedBox() const = 0;
    // Where the box's origin lies in the window.
    virtual POINT BoxOrigin() const = 0;
    // The command that commits the text.
    virtual std::shared_ptr<Cmd> MakeCommand(const QString& text) const = 0;
    // The end event that the editor runs.
    virtual std::shared_ptr<WndGraphEventImpl> MakeEndEvent() = 0;

private:
    QPointer<WndEditText> m_editor;
    IWndGraph* m_window;
};

// Edits a text box or the graph title; commits with EventEditTextTextBoxCmtSetText, which also
// refits the box and sets its size lock.
class EventEditTextTextBox final : public EventEditText {
public:
    EventEditTextTextBox(IWndGraph* window, std::shared_ptr<ShapeTextBox> box);
    ~EventEditTextTextBox() override;

    const std::shared_ptr<ShapeTextBox>& GetShape() const { return m_box; }

protected:
    ShapeTextBox& EditedBox() const override;
    POINT BoxOrigin() const override;
    std::shared_ptr<Cmd> MakeCommand(const QString& text) const override;
    std::shared_ptr<WndGraphEventImpl> MakeEndEvent() override;

private:
    std::shared_ptr<ShapeTextBox> m_box;
};

// Edits the text of a balloon's box; commits with ShapeBallonCmdSetText.
class EventEditTextBallon final : public EventEditText {
public:
    EventEditTextBallon(IWndGraph* window, std::shared_ptr<ShapeBallon> ballon);
    ~EventEditTextBallon() override;

    const std::shared_ptr<ShapeBallon>& GetShape() const { return m_ballon; }

protected:
    ShapeTextBox& EditedBox() const override;
    // The balloon's origin plus its box's origin.
    POINT BoxOrigin() const override;
    std::shared_ptr<Cmd> MakeCommand(const QString& text) const override;
    std::shared_ptr<WndGraphEventImpl> MakeEndEvent() override;

private:
    std::shared_ptr<ShapeBallon> m_ballon;
};

// The end events: the end step of their opening event, then the editor closes. The opening event
// outlives its editor (it closes the editor when it goes first), so the plain pointer stays valid.
class EventEditTextEndEvent : public WndGraphEventImpl {
public:
    explicit EventEditTextEndEvent(EventEditText* open) : m_open(open) {}
    ~EventEditTextEndEvent() override;
    void Run() override;

private:
    EventEditText* m_open;
};

class EventEditTextTextBox_EditEndEvent final : public EventEditTextEndEvent {
public:
    explicit EventEditTextTextBox_EditEndEvent(EventEditTextTextBox* open);
};

class EventEditTextBallon_EditEndEvent final : public EventEditTextEndEvent {
public:
    explicit EventEditTextBallon_EditEndEvent(EventEditTextBallon* open);
};

// A new opening event for the window and the shape; the editor is not opened yet (the window's
// SetEvent with start set does that).
std::shared_ptr<WndGraphEventImpl> CreateEventEditTextTextBox(IWndGraph* window,
                                                              std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<WndGraphEventImpl> CreateEventEditTextBallon(IWndGraph* window,
                                                             std::shared_ptr<ShapeBallon> ballon);

} // namespace vngGraph

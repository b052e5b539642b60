#pragma once

#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class PlainTextField;

namespace vngGraph {

class IWndGraph;
class WndGraphEventImpl;

// The in-place text editor: a window over the graph window that shows a dimmed picture of the
// graph and, framed in a rounded white box, a multi-line edit field holding the text. Editing ends
// when the edit field loses the focus (not to its own context menu), on a left click on the dimmed
// graph around the field (the click then acts on the graph as a normal press), on a press anywhere
// else in the program, a pane, a tab, a tool bar or the menu bar, whether or not the widget takes
// the focus (the press then goes on to that widget), or on Escape (which marks the edit
// cancelled); the end event runs once per edit, and the editor must not be touched by its handlers
// afterwards (the end event closes it). Control+A, C, V and X act on the edit field and never
// reach a shortcut of the windows around it.
class WndEditText : public QWidget {
public:
    // What the caller fills; Create copies it.
    struct BuildPrm {
        // The graph window: its editor parent is the editor's parent, which receives the clicks
        // outside the edit field; source of the graph's factory.
        IWndGraph* window = nullptr;
        // The edit field's font; none: the system font.
        std::optional<CFont> font;
        // The edit field's place in the editor's (and the graph window's) client coordinates.
        RECT rect{};
        // Left and right: the edit field's inner margins; top and bottom: added to the rectangle's
        // top and bottom.
        RECT margins{};
        QString text;
        // The picture painted under the edit field: the graph.
        QImage background;
        // Run when editing ends; may be empty.
        std::shared_ptr<WndGraphEventImpl> endEvent;
    };

    // Empty build parameters, no edit field, not cancelled. Not a window until Create.
    WndEditText();
    ~WndEditText() override;

    // Becomes a child of the window's editor parent, makes the edit field through the graph's
    // factory (GraphFactory::CreateEdit; SeriousError ("WndEditText", 99) when it gives none) in
    // the rectangle with the margins, gives it the text (line breaks as the field keeps them), the
    // font and the focus, the caret at the end. True.
    bool Create(const BuildPrm& prm);
    // The edit field's text with CR LF line breaks.
    QString GetText() const;
    // 1 after Escape.
    int GetCancelled() const { return m_cancelled; }

    PlainTextField* GetEdit() const { return m_edit; }
    const BuildPrm& GetBuildPrm() const { return *m_prm; }
    // Whether the end event has run (or the edit was abandoned).
    bool HasEnded() const { return m_ended; }
    // Ends the edit as a focus loss does: runs the end event, once per edit.
    void End();
    // Ends the edit without the end event: hidden at once, freed by the event loop.
    void Abandon();
    // Hides the editor and frees it from the event loop; the graph window takes the focus back
    // when the editor had it.
    void Close();

protected:
    // The background, dimmed; a white rounded box with a 6-pixel frame 8 pixels around the field.
    void paintEvent(QPaintEvent* event) override;
    // A left press outside the edit field ends the edit and acts on the graph, whose window then
    // takes the moves and the release up to the button's release; presses and releases of the
    // other buttons, in the field or outside it, never reach the graph window.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Sees the program's events while the edit lasts: the edit field's keys, shortcut overrides
    // and focus loss, and the presses outside the editor.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the widget is the editor, a part of it or a pop-up of one of its parts.
    bool Owns(const QWidget* widget) const;

    PlainTextField* m_edit = nullptr;
    std::shared_ptr<BuildPrm> m_prm;
    int m_cancelled = 0;
    bool m_ended = false;
};

} // namespace vngGraph

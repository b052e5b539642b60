#include "core/graph/edit/WndEditText.h"

#include "core/base/SeriousError.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/StripStyle.h"
#include "core/graph/edit/WndGraphEventImpl.h"
#include "platform/draw/CDC.h"
#include "platform/draw/FontMapping.h"
#include "platform/widgets/CancelMode.h"
#include "platform/widgets/PlainTextField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vngGraph {

namespace {

// The box around the edit field.
constexpr int kBoxGap = 8;
constexpr COLORREF kBoxBack = 0xFFFFFF;
constexpr COLORREF kBoxFrame = 0xFFC864;
constexpr int kBoxRound = 16;
constexpr int kBoxFrameWidth = 6;
// The graph under the editor is dimmed 20 % towards dark grey.
constexpr COLORREF kDimColor = 0x404040;
constexpr int kDimPercent = 20;

// The keys that the edit field keeps from the shortcuts of the windows around it.
bool IsOwnKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape)
        return true;
    if ((key.modifiers() & Qt::ControlModifier) == 0)
        return false;
    switch (key.key()) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
        return true;
    default:
        return false;
    }
}

// Lone line feeds become line breaks the field shows; CR LF is one line break there too.
QString ToFieldText(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

// Holds the pointer for the graph window through the rest of a press that the editor handed on:
// the press's own hold goes with the editor, which that press closes, and the moves and the
// release would then reach no window. The window's own press handler holds the press
// (CancelMode). Lets go at the release of the last button, wherever it goes, or at the press's
// cancel: a menu or a modal window that came up meanwhile takes the rest of the press from the
// window.
class HandedPressHold : public QObject {
public:
    explicit HandedPressHold(QWidget& window) : QObject(&window), m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
        window.grabMouse();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the release to a widget counts: the same release passes the window system's
        // window first, and letting go then would leave it no receiver.
        const bool released = event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()
                              && static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton;
        if (released || (event->type() == CancelMode::EventType() && watched == &m_window)) {
            QCoreApplication::instance()->removeEventFilter(this);
            m_window.releaseMouse();
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

WndEditText::WndEditText()
    : m_prm(std::make_shared<BuildPrm>())
{
}

WndEditText::~WndEditText()
{
    // The field goes with the base part, after this part: its events must not reach this filter
    // then.
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WndEditText::Create(const BuildPrm& prm)
{
    *m_prm = prm;
    IWndGraph* window = m_prm->window;
    setParent(window != nullptr ? window->GetEditorParent() : nullptr);
    setCursor(Qt::ArrowCursor);
    setGeometry(0, 0, 1, 1);

    const std::shared_ptr<Graph> graph = window != nullptr ? window->GetGraph() : nullptr;
    GraphFactory fallback;
    GraphFactory& factory = graph && graph->GetFactory() ? *graph->GetFactory() : fallback;
    std::unique_ptr<PlainTextField> edit = factory.CreateEdit();
    if (!edit)
        throw SeriousError("WndEditText", 99);
    m_edit = edit.release();
    m_edit->setParent(this);

    const RECT& r = m_prm->rect;
    const RECT& m = m_prm->margins;
    const int top = r.top + m.top;
    const int bottom = r.bottom + m.bottom;
    m_edit->setGeometry(r.left, top, r.right - r.left, bottom - top);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setContentsMargins(m.left, 0, m.right, 0);
    m_edit->document()->setDocumentMargin(0);
    m_edit->setPlainText(ToFieldText(m_prm->text));
    if (m_prm->font)
        m_edit->setFont(ToQFont(m_prm->font->GetLogFont()));
    m_edit->moveCursor(QTextCursor::End);
    m_edit->ensureCursorVisible();
    // Presses on widgets that take no focus (tabs, captions, tool bar buttons) end the edit too:
    // the whole program's events pass this filter while the edit lasts.
    QCoreApplication::instance()->installEventFilter(this);
    setFocusProxy(m_edit);

    show();
    m_edit->setFocus();
    return true;
}

QString WndEditText::GetText() const
{
    if (m_edit == nullptr)
        return {};
    QString text = m_edit->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void WndEditText::End()
{
    if (m_ended)
        return;
    m_ended = true;
    QCoreApplication::instance()->removeEventFilter(this);
    // The end event closes this editor: it stays alive (freed later) but is not touched again.
    if (const std::shared_ptr<WndGraphEventImpl> event = m_prm->endEvent)
        event->Run();
}

void WndEditText::Abandon()
{
    m_ended = true;
    QCoreApplication::instance()->removeEventFilter(this);
    Close();
}

void WndEditText::Close()
{
    const QWidget* focus = QApplication::focusWidget();
    const bool hadFocus = focus != nullptr && (focus == this || isAncestorOf(focus));
    hide();
    deleteLater();
    if (hadFocus && m_prm->window != nullptr)
        m_prm->window->SetFocus();
}

void WndEditText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CDC dc(&painter);
    const RECT client{0, 0, width(), height()};
    if (!m_prm->background.isNull())
        painter.drawImage(QPoint(0, 0), m_prm->background, QRect(0, 0, width(), height()));
    StripStyle::Blend(dc, client, kDimColor, kDimPercent);
    if (m_edit == nullptr)
        return;
    const QRect g = m_edit->geometry();
    RECT box{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    InflateRect(box, kBoxGap, kBoxGap);
    GdiDrawRect drawer(nullptr);
    drawer.SetBackColor(kBoxBack);
    drawer.SetFrameColor(kBoxFrame);
    drawer.SetFrameRound(kBoxRound, kBoxRound);
    drawer.SetFrameWidth(kBoxFrameWidth);
    drawer.Draw(&dc, box);
}

void WndEditText::mousePressEvent(QMouseEvent* event)
{
    // Only the left button acts on the graph; the others (the field's context menu among them)
    // stay with the editor.
    if (event->button() != Qt::LeftButton)
        return;
    // Taken first: running the end event closes the editor.
    QWidget* parent = parentWidget();
    End();
    if (parent == nullptr)
        return;
    // The press is the graph window's own, as if the editor had never covered it: the window sees
    // the pointer come to the press's point, which the editor hid from it, then the press. Its own
    // handlers keep the pointer's place, which the states read (a state entered, a cancelled
    // press's end), and route both to the states. The editor covers the window from its client
    // origin: both share the coordinates.
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress}) {
        QMouseEvent handed(type, event->position(), event->globalPosition(),
                           type == QEvent::MouseMove ? Qt::NoButton : event->button(), event->buttons(),
                           event->modifiers());
        QCoreApplication::sendEvent(parent, &handed);
    }
    // The rest of the click, or of the drag it begins, is the graph window's too. Not while a
    // window the press opened takes the input, nor once the button is up.
    if (parent->isVisible() && (QGuiApplication::mouseButtons() & Qt::LeftButton)
        && QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr)
        new HandedPressHold(*parent);
}

void WndEditText::mouseReleaseEvent(QMouseEvent* event)
{
    // The left release goes on to the graph window, which took the press.
    event->setAccepted(event->button() != Qt::LeftButton);
}

bool WndEditText::Owns(const QWidget* widget) const
{
    // A pop-up menu's parent is the part that opened it, in another window.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

bool WndEditText::eventFilter(QObject* watched, QEvent* event)
{
    if (m_ended)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on another widget goes on to it as it would without the editor.
        if (const auto* widget = qobject_cast<const QWidget*>(watched); widget != nullptr && !Owns(widget))
            End();
        return false;
    }
    if (watched != m_edit)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (IsOwnKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!IsOwnKey(*key))
            break;
        switch (key->key()) {
        case Qt::Key_Escape:
            m_cancelled = 1;
            End();
            break;
        case Qt::Key_A:
            m_edit->selectAll();
            m_edit->ensureCursorVisible();
            break;
        case Qt::Key_C:
            m_edit->copy();
            break;
        case Qt::Key_V:
            m_edit->paste();
            break;
        case Qt::Key_X:
            m_edit->cut();
            break;
        default:
            break;
        }
        return true;
    }
    case QEvent::FocusOut:
        // The field's own context menu borrows the focus and gives it back.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason
            || !Owns(QApplication::activePopupWidget()))
            End();
        break;
    default:
        break;
    }
    return false;
}

} // namespace vngGraph

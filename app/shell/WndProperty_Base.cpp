/*
 * Wraps the library's property windows, one wrapper per graph object kind. WndProperty_Base owns
 * the window handle and routes creation, deletion and XML sending through the export table.
 * WndPropertyOf adds the target object, writes its values to the window as XML, and turns texts
 * the window reports back into one recorded command. WndPropertyShape also requires the target to
 * be in the current graph. The concrete kinds only choose the export, the writer, the command
 * builder and, for the legend, the composite. Create must run before any call that goes through
 * Window(), which aborts without a window.
 */
#include "app/shell/WndProperty_Base.h"

#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/McrGivenCmds.h"
#include "app/defval/GdvGraphTitle.h"
#include "app/defval/GdvLegend.h"
#include "app/defval/GdvShapeBallon.h"
#include "app/defval/GdvShapeLine.h"
#include "app/defval/GdvShapeTextBox.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"

#include <QWidget>

namespace {

constexpr int kFailedTwice = 2000;    // a second creation
constexpr int kFailedNoWindow = 2001; // the library made no window

}  // namespace

const DefValPropertyExports& DefValPropertyExports::Library()
{
    // Built once on first call; the wrappers keep references to this table, so it must outlive
    // them, which a function-local static does.
    static const DefValPropertyExports exports{
        VnGraphDefValCreateWndPropertyGraphTitle, VnGraphDefValCreateWndPropertyLegend,
        VnGraphDefValCreateWndPropertyShapeLine,  VnGraphDefValCreateWndPropertyShapeTextBox,
        VnGraphDefValCreateWndPropertyShapeBallon, VnGraphDefValDeleteWndProperty};
    return exports;
}

// Only the reference is stored, so the table passed in must outlive the wrapper.
WndProperty_Base::WndProperty_Base(const DefValPropertyExports& exports) : exports(exports)
{
}

WndProperty_Base::~WndProperty_Base()
{
    // This does nothing when DeleteWindow already ran, as the pane's destructor makes it do.
    DeleteWindow();
}

void WndProperty_Base::Create(QWidget* parent, const LOGFONTW* font)
{
    // A second Create aborts here; otherwise the first window would be replaced without being
    // deleted.
    if (window != nullptr)
        ReportFailureAndAbort(kFailedTwice, 0);
    // A library that makes no window leaves the wrapper without one; using it reports then.
    window = CreatePropertyWindow(parent);
    if (window == nullptr)
        return;
    // The widget stays hidden until the pane picks this kind.
    if (QWidget* widget = window->GetHwnd())
        widget->hide();
    if (font != nullptr)
        window->SetFont(font);
}

void WndProperty_Base::DeleteWindow()
{
    if (window == nullptr)
        return;
    exports.deleteWindow(window);
    // Cleared so that a later DeleteWindow or the destructor does not hand the same window to the
    // library twice.
    window = nullptr;
}

QWidget* WndProperty_Base::GetHwnd() const
{
    // Unlike GetWindowTitle, this never aborts: callers such as the pane's layout test for null
    // instead.
    return window != nullptr ? window->GetHwnd() : nullptr;
}

QString WndProperty_Base::GetWindowTitle() const
{
    return Window().GetTitle();
}

VnGraphDefValWndProperty& WndProperty_Base::Window() const
{
    if (window == nullptr)
        ReportFailureAndAbort(kFailedNoWindow, 0);
    return *window;
}

void WndProperty_Base::SendTree(const XmlElement& tree)
{
    QByteArray text;
    // A non-zero writer code aborts with that code, and nothing is sent.
    if (const int code = XmlLiteHelper::WriteToMemory(tree, text); code != 0)
        ReportFailureAndAbort(code, 0);
    // The window takes a plain char pointer, so the terminating zero is appended explicitly.
    text.append('\0');
    Window().SetXml(text.constData());
}

template <class Target>
void WndPropertyOf<Target>::SetTarget(const std::shared_ptr<Target>& object)
{
    // Called only for its check: without a window, the call aborts before the target changes.
    Window();
    if (object != target)
        target = object;
    // Values are sent again even when the same object is set twice, so the window shows the
    // object's current state.
    ExportValues();
}

template <class Target>
void WndPropertyOf<Target>::ExportValues()
{
    if (target)
        SendTree(*WriteValues(*target));
}

template <class Target>
void WndPropertyOf<Target>::OnValuesChanged(const char* text)
{
    GuardEntry([&] {
        // The local reference keeps the object alive while the commands are built and run,
        // whatever happens to target meanwhile.
        const std::shared_ptr<Target> object = target;
        ExecuteCmd(true, MakeChange(MakeCmds(QByteArray(text), object)));
    });
}

template <class Target>
std::shared_ptr<Cmd> WndPropertyOf<Target>::MakeChange(const std::vector<std::shared_ptr<Cmd>>& commands) const
{
    return std::make_shared<McrPropertyChange>(commands);
}

template <class Shape>
bool WndPropertyShape<Shape>::HasTarget() const
{
    if (!this->target)
        return false;
    const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph();
    // For example, a line removed by an undo is no longer found among the shapes, so the pane's
    // next Refresh falls back to the empty grid.
    return graph && graph->GetShapes()->IndexOf(this->target) >= 0;
}

VnGraphDefValWndProperty* WndProperty_GraphTitle::CreatePropertyWindow(QWidget* parent)
{
    // this is passed as the callbacks, so the library reports edits to this wrapper's
    // OnValuesChanged.
    return exports.createGraphTitle(parent, this);
}

std::unique_ptr<XmlElement> WndProperty_GraphTitle::WriteValues(const vngGraph::GraphTitle& object) const
{
    return vngGraph::WriteGdvGraphTitle(object);
}

std::vector<std::shared_ptr<Cmd>> WndProperty_GraphTitle::MakeCmds(
    const QByteArray& text, const std::shared_ptr<vngGraph::GraphTitle>& object) const
{
    return vngGraph::MakeGdvGraphTitleCmds(text, object);
}

VnGraphDefValWndProperty* WndProperty_Legend::CreatePropertyWindow(QWidget* parent)
{
    return exports.createLegend(parent, this);
}

std::unique_ptr<XmlElement> WndProperty_Legend::WriteValues(const vngGraph::GraphLegend& object) const
{
    return vngGraph::WriteGdvLegend(object);
}

std::vector<std::shared_ptr<Cmd>> WndProperty_Legend::MakeCmds(
    const QByteArray& text, const std::shared_ptr<vngGraph::GraphLegend>& object) const
{
    return vngGraph::MakeGdvLegendCmds(text, object);
}

std::shared_ptr<Cmd> WndProperty_Legend::MakeChange(const std::vector<std::shared_ptr<Cmd>>& commands) const
{
    return std::make_shared<McrLegendChangeProperty>(commands);
}

VnGraphDefValWndProperty* WndProperty_ShapeLine::CreatePropertyWindow(QWidget* parent)
{
    return exports.createShapeLine(parent, this);
}

std::unique_ptr<XmlElement> WndProperty_ShapeLine::WriteValues(const vngGraph::ShapeLine& object) const
{
    return vngGraph::WriteGdvShapeLine(object);
}

std::vector<std::shared_ptr<Cmd>> WndProperty_ShapeLine::MakeCmds(
    const QByteArray& text, const std::shared_ptr<vngGraph::ShapeLine>& object) const
{
    return vngGraph::MakeGdvShapeLineCmds(text, object);
}

VnGraphDefValWndProperty* WndProperty_ShapeTextBox::CreatePropertyWindow(QWidget* parent)
{
    return exports.createShapeTextBox(parent, this);
}

std::unique_ptr<XmlElement> WndProperty_ShapeTextBox::WriteValues(const vngGraph::ShapeTextBox& object) const
{
    return vngGraph::WriteGdvShapeTextBox(object);
}

std::vector<std::shared_ptr<Cmd>> WndProperty_ShapeTextBox::MakeCmds(
    const QByteArray& text, const std::shared_ptr<vngGraph::ShapeTextBox>& object) const
{
    return vngGraph::MakeGdvShapeTextBoxCmds(text, object);
}

VnGraphDefValWndProperty* WndProperty_ShapeBallon::CreatePropertyWindow(QWidget* parent)
{
    return exports.createShapeBallon(parent, this);
}

std::unique_ptr<XmlElement> WndProperty_ShapeBallon::WriteValues(const vngGraph::ShapeBallon& object) const
{
    return vngGraph::WriteGdvShapeBallon(object);
}

std::vector<std::shared_ptr<Cmd>> WndProperty_ShapeBallon::MakeCmds(
    const QByteArray& text, const std::shared_ptr<vngGraph::ShapeBallon>& object) const
{
    return vngGraph::MakeGdvShapeBallonCmds(text, object);
}

// The template members are defined in this file, so each kind used elsewhere is instantiated here.
template class WndPropertyOf<vngGraph::GraphTitle>;
template class WndPropertyOf<vngGraph::GraphLegend>;
template class WndPropertyOf<vngGraph::ShapeLine>;
template class WndPropertyOf<vngGraph::ShapeTextBox>;
template class WndPropertyOf<vngGraph::ShapeBallon>;
template class WndPropertyShape<vngGraph::ShapeLine>;
template class WndPropertyShape<vngGraph::ShapeTextBox>;
template class WndPropertyShape<vngGraph::ShapeBallon>;

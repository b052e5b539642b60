/*
 * Builds the name-to-kind registry once and serves it. BuildRegistry makes one sample of each kind
 * and maps each flagged name in its version table to a creator that returns a fresh instance.
 * GetRegistry keeps the result in a function-local static, so the build runs on the first call and
 * later calls share it. CreateEmpty looks a name up, Create adds loading through
 * Memento::FromXmlElement, RegisterAll forces the build, and RegisteredNames lists the keys.
 */
#include "core/graph/edit/MementoFactory.h"

#include "core/base/SeriousError.h"
#include "core/base/XmlElement.h"
#include "core/graph/edit/AutoSizingMemento.h"
#include "core/graph/edit/AxisCursorMemento.h"
#include "core/graph/edit/AxisDrawerMemento.h"
#include "core/graph/edit/AxisMemento.h"
#include "core/graph/edit/AxisTitleMemento.h"
#include "core/graph/edit/AxisTypeMemento.h"
#include "core/graph/edit/AxisUnitMemento.h"
#include "core/graph/edit/GChMemento.h"
#include "core/graph/edit/GdiDrawLineGraphGDIPMemento.h"
#include "core/graph/edit/GdiDrawLineGraphMemento.h"
#include "core/graph/edit/GdiDrawLineMemento.h"
#include "core/graph/edit/GdiDrawRectMemento.h"
#include "core/graph/edit/GdiDrawStrMemento.h"
#include "core/graph/edit/GdiDrawSymbolMemento.h"
#include "core/graph/edit/GlyphIntMemento.h"
#include "core/graph/edit/GlyphMemento.h"
#include "core/graph/edit/GlyphTextMemento.h"
#include "core/graph/edit/GraphAxesMemento.h"
#include "core/graph/edit/GraphBackMemento.h"
#include "core/graph/edit/GraphChannelsMemento.h"
#include "core/graph/edit/GraphFrameMemento.h"
#include "core/graph/edit/GraphLegendMemento.h"
#include "core/graph/edit/GraphMemento.h"
#include "core/graph/edit/GraphScaleLineMemento.h"
#include "core/graph/edit/GraphShapesMemento.h"
#include "core/graph/edit/GraphTitleMemento.h"
#include "core/graph/edit/LabelFormatValueMemento.h"
#include "core/graph/edit/MarginMemento.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/PaddingMemento.h"
#include "core/graph/edit/ScrollBarMemento.h"
#include "core/graph/edit/ShapeBallonMemento.h"
#include "core/graph/edit/ShapeBaseMemento.h"
#include "core/graph/edit/ShapeLineDrawerMemento.h"
#include "core/graph/edit/ShapeLineMemento.h"
#include "core/graph/edit/ShapeTextBoxDrawerMemento.h"
#include "core/graph/edit/ShapeTextBoxMemento.h"
#include "core/graph/edit/ThemeAxisYMemento.h"
#include "core/graph/edit/ThemeBaseMemento.h"
#include "core/graph/edit/ThemeMemento.h"

#include <map>

namespace vngGraph::MementoFactory {
namespace {

using Creator = std::shared_ptr<Memento> (*)();
using Registry = std::map<QString, Creator>;

// One instantiation per kind, so each registry value is a plain function pointer.
template <class Kind>
std::shared_ptr<Memento> CreateKind()
{
    return std::make_shared<Kind>();
}

// Maps every registered element name of Kind's formats to Kind.
template <class Kind>
void Register(Registry& registry)
{
    // A throwaway instance: a kind's table is filled only in its constructor, so one must be built
    // before the table can be read.
    const Kind sample;
    // An empty table would register nothing, and ToXmlElement would throw later; this refuses it
    // while the registry is built.
    if (sample.GetVersionNames().empty())
        throw SeriousError("MementoFactory", 82);
    for (const Memento::VersionName& entry : sample.GetVersionNames()) {
        // Only entries with a nonzero flag are mapped; AddVersionName flags every entry 1 by
        // default.
        if (entry.registered != 0)
            registry[entry.name] = &CreateKind<Kind>;
    }
}

// The registration table: one line per kind, in the kinds' fixed order.
Registry BuildRegistry()
{
    Registry registry;
    // When two kinds list the same name, the later line here owns it, because operator[]
    // overwrites.
    Register<AutoSizingMemento>(registry);
    Register<AxisCursorMemento>(registry);
    Register<GdiDrawLineGraphGDIPMemento>(registry);
    Register<GdiDrawLineGraphMemento>(registry);
    Register<GdiDrawLineMemento>(registry);
    Register<GdiDrawRectMemento>(registry);
    Register<GdiDrawStrMemento>(registry);
    Register<GdiDrawSymbolMemento>(registry);
    Register<AxisDrawerMemento>(registry);
    Register<AxisMemento>(registry);
    Register<AxisTitleMemento>(registry);
    Register<AxisTypeMemento>(registry);
    Register<AxisUnitMemento>(registry);
    Register<GChMemento>(registry);
    Register<GlyphIntMemento>(registry);
    Register<GlyphMemento>(registry);
    Register<GraphMemento>(registry);
    Register<GlyphTextMemento>(registry);
    Register<GraphAxesMemento>(registry);
    Register<GraphBackMemento>(registry);
    Register<GraphChannelsMemento>(registry);
    Register<GraphFrameMemento>(registry);
    Register<GraphLegendMemento>(registry);
    Register<GraphTitleMemento>(registry);
    Register<GraphScaleLineMemento>(registry);
    Register<GraphShapesMemento>(registry);
    Register<LabelFormatValueMemento>(registry);
    Register<MarginMemento>(registry);
    Register<PaddingMemento>(registry);
    Register<ScrollBarMemento>(registry);
    Register<ShapeBallonMemento>(registry);
    Register<ShapeBaseMemento>(registry);
    Register<ShapeLineDrawerMemento>(registry);
    Register<ShapeLineMemento>(registry);
    Register<ShapeTextBoxDrawerMemento>(registry);
    Register<ShapeTextBoxMemento>(registry);
    Register<ThemeAxisXMemento>(registry);
    Register<ThemeAxisYMemento>(registry);
    Register<ThemeGraphBackMemento>(registry);
    Register<ThemeGraphFrameMemento>(registry);
    Register<ThemeGraphLegendMemento>(registry);
    Register<ThemeShapeRectMemento>(registry);
    Register<ThemeShapeLineMemento>(registry);
    Register<ThemeShapeArrowMemento>(registry);
    Register<ThemeShapeTextBoxMemento>(registry);
    Register<ThemeShapeBallonMemento>(registry);
    Register<ThemeMemento>(registry);
    return registry;
}

const Registry& GetRegistry()
{
    // Initialised once under the static-local guard; if BuildRegistry throws, the static stays
    // uninitialised and the next call tries again.
    static const Registry registry = BuildRegistry();
    return registry;
}

} // namespace

std::shared_ptr<Memento> CreateEmpty(const QString& name)
{
    const Registry& registry = GetRegistry();
    const auto found = registry.find(name);
    // Each call makes a new instance; an unknown name gives null, not an error.
    return found == registry.end() ? nullptr : found->second();
}

std::shared_ptr<Memento> Create(const XmlElement& element)
{
    std::shared_ptr<Memento> memento = CreateEmpty(element.name);
    // Unlike CreateEmpty, an unknown name is an error here.
    if (!memento)
        throw SeriousError("MementoFactory", 189);
    // If this throws MementoResult, the half-loaded memento is released along with the local
    // shared_ptr.
    memento->FromXmlElement(element);
    return memento;
}

void RegisterAll()
{
    // Only the side effect of the first call matters; the result is discarded.
    GetRegistry();
}

QStringList RegisteredNames()
{
    QStringList names;
    // std::map keeps its keys sorted by QString's operator<, which gives code-unit order.
    for (const auto& [name, creator] : GetRegistry())
        names.append(name);
    return names;
}

} // namespace vngGraph::MementoFactory

// Target "graph_memento": a graph document's XML. The memento its root element names is created
// (MementoFactory::Create). A graph memento is restored into a whole graph (the tests' scene: a
// time axis, left and right Y axes with a channel each, legend, title, scale lines, cursors, a
// line, a text box and a balloon), which is then laid out and painted offscreen; the graph's own
// memento afterwards must read again and restore again. A memento of another kind must read
// again from what it writes.
//
// Allowed answers: XmlLiteReadTree's refusals (nothing more is done); MementoResult of any code
// (2 unknown name, 3 not current after upgrading, 5 malformed version, 6 nested too deep);
// SeriousError for an element name no kind registers (MementoFactory 189); restores that the
// graph's parts refuse, each leaving the graph as it was: a channel list of another length
// (GraphChannels 43), a shape list entry that makes no shape (GraphShapes 44, 50), a shape tied to
// axes that do not both exist (ShapeBase 65, 97, 118, 135).

#include "fuzz/FuzzSupport.h"

#include "core/base/SeriousError.h"
#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"
#include "core/graph/edit/GraphMemento.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/MementoFactory.h"
#include "tests/core/graph/GraphScene.h"

#include <memory>
#include <string>
#include <utility>

namespace vgFuzz {
namespace {

bool IsDocumentError(const SeriousError& e)
{
    static const std::pair<const char*, int> allowed[] = {
        {"MementoFactory", 189},
        {"GraphChannels", 43},
        {"GraphShapes", 44},
        {"GraphShapes", 50},
        {"ShapeBase", 65},
        {"ShapeBase", 97},
        {"ShapeBase", 118},
        {"ShapeBase", 135},
    };
    for (const auto& [file, line] : allowed) {
        if (e.file == file && e.line == line)
            return true;
    }
    return false;
}

// Runs `step`; false when it threw one of the errors a document may cause. Others pass on.
template <class Step>
bool Accepted(Step&& step)
{
    try {
        step();
        return true;
    } catch (const MementoResult&) {
        return false;
    } catch (const SeriousError& e) {
        if (IsDocumentError(e))
            return false;
        throw;
    }
}

void RestoreIntoGraph(const Memento& memento)
{
    vngGraphTest::GraphScene scene;
    vngGraph::Graph& graph = *scene.graph;
    Accepted([&] { graph.RestoreMemento(memento); });
    NoThrow("laying out and painting the graph", [&] {
        graph.Layout(1);
        scene.Paint();
    });

    NoThrow("reading and restoring the graph's own memento", [&] {
        const std::unique_ptr<XmlElement> written = graph.CreateMemento()->ToXmlElement();
        const std::shared_ptr<Memento> again = vngGraph::MementoFactory::Create(*written);
        graph.RestoreMemento(*again);
        scene.Paint();
    });
}

} // namespace

void GraphMemento(Input input)
{
    XmlElement root;
    if (XmlLiteReadTree(NonNullData(input), input.size(), root) != 0)
        return;
    std::shared_ptr<Memento> memento;
    if (!Accepted([&] { memento = vngGraph::MementoFactory::Create(root); }))
        return;
    if (!memento)
        Fault("MementoFactory::Create answered no memento");

    if (dynamic_cast<const vngGraph::GraphMemento*>(memento.get()) != nullptr) {
        RestoreIntoGraph(*memento);
        return;
    }
    NoThrow("reading what a memento writes", [&] {
        const std::unique_ptr<XmlElement> written = memento->ToXmlElement();
        vngGraph::MementoFactory::Create(*written);
    });
}

} // namespace vgFuzz

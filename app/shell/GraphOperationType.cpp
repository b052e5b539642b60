/*
 * Defines the three mouse-operation schemes and the helpers around their stored index. Each
 * scheme's constructor loads its name and four (operation, action) text rows from string
 * resources. CreateIdleState makes the engine's idle state, given either a zoom direction or a
 * scroll helper. CreateGraphOperationTypes fixes the order A, B, C, so a profile index is a
 * position in that vector, and readers clamp it before indexing. Installing puts the idle state
 * into the graph's state table and then resets the graph's mode to 0.
 */
#include "app/shell/GraphOperationType.h"

#include "app/core/AppProfile.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "core/graph/Graph.h"
#include "core/graph/edit/IdleStateTypes.h"
#include "core/graph/edit/ScrollGraphHelperImpl.h"
#include "core/graph/edit/StateTable.h"

#include <algorithm>

namespace {

// The four operations, in the rows' order: left double click, wheel, left drag, wheel with the
// left button held.
constexpr unsigned int kOperationIds[4] = {2500, 2501, 2502, 2503};

// Names and actions.
constexpr unsigned int kNameTypeA = 2508;
constexpr unsigned int kNameTypeB = 2509;
constexpr unsigned int kNameTypeC = 2510;
constexpr unsigned int kIdsShowWholeGraph = 2504;
constexpr unsigned int kIdsScroll = 2505;
constexpr unsigned int kIdsZoomY = 2506;
constexpr unsigned int kIdsNothing = 2507;
constexpr unsigned int kIdsZoom = 2511;
constexpr unsigned int kIdsZoomX = 2512;

// Rubber-band directions of the engine's zoom effect.
constexpr int kZoomAlongX = 0;
constexpr int kZoomAlongBoth = 2;

const QString kSection = QStringLiteral("Settings");
const QString kValueName = QStringLiteral("OperationType");

}  // namespace

GraphOperationType::GraphOperationType(unsigned int nameId, const unsigned int (&actionIds)[4])
    : name(LoadResString(nameId))
{
    // Row i pairs operation text kOperationIds[i] with actionIds[i], so each scheme's action array
    // must follow the operations' order.
    for (int i = 0; i < 4; ++i)
        items.emplace_back(LoadResString(kOperationIds[i]), LoadResString(actionIds[i]));
}

GraphOperationType::~GraphOperationType() = default;

GraphOperationTypeA::GraphOperationTypeA()
    : GraphOperationType(kNameTypeA, {kIdsShowWholeGraph, kIdsNothing, kIdsZoomX, kIdsNothing})
{
}

std::shared_ptr<vngGraph::StateBase> GraphOperationTypeA::CreateIdleState()
{
    return std::make_shared<vngGraph::IdleStateTypeA>(kZoomAlongX);
}

GraphOperationTypeB::GraphOperationTypeB() : GraphOperationType(kNameTypeB, {kIdsNothing, kIdsZoomX, kIdsScroll, kIdsZoomY}) {}

std::shared_ptr<vngGraph::StateBase> GraphOperationTypeB::CreateIdleState()
{
    return std::make_shared<vngGraph::IdleStateTypeB>(vngGraph::CreateScrollGraphHelper());
}

GraphOperationTypeC::GraphOperationTypeC() : GraphOperationType(kNameTypeC, {kIdsNothing, kIdsNothing, kIdsZoom, kIdsNothing}) {}

std::shared_ptr<vngGraph::StateBase> GraphOperationTypeC::CreateIdleState()
{
    return std::make_shared<vngGraph::IdleStateTypeC>(kZoomAlongBoth);
}

GraphOperationTypes CreateGraphOperationTypes()
{
    return {std::make_shared<GraphOperationTypeA>(), std::make_shared<GraphOperationTypeB>(),
            std::make_shared<GraphOperationTypeC>()};
}

int ClampGraphOperationIndex(int index)
{
    // Worked: a stored -1 gives 0 (scheme A), and a stored 7 gives 2 (scheme C).
    return std::clamp(index, 0, 2);
}

int GetProfileGraphOperationType()
{
    // A missing value reads as 0, scheme A.
    return vngApp::GetProfileInt(kSection, kValueName, 0);
}

void WriteProfileGraphOperationType(int index)
{
    vngApp::WriteProfileInt(kSection, kValueName, index);
}

void InstallIdleState(vngGraph::Graph& graph, const std::shared_ptr<vngGraph::StateBase>& idle)
{
    graph.GetStateTable()->SetIdleState(idle);
    // The idle state is swapped in before the mode reset, so the reset makes the new state the
    // current one.
    graph.SetMode(0);
}

void InstallIdleState(const std::shared_ptr<vngGraph::StateBase>& idle)
{
    IAppServices* services = GetAppServices();
    // Without services or a current graph nothing is installed, though ChooseGraphOperationType
    // still writes the index to the profile.
    if (const std::shared_ptr<vngGraph::Graph> graph = services ? services->GetCurrentGraph() : nullptr)
        InstallIdleState(*graph, idle);
}

void InstallSavedGraphOperationType(vngGraph::Graph& graph)
{
    const GraphOperationTypes types = CreateGraphOperationTypes();
    // A fresh set of schemes is built just to make one idle state. The index is clamped here
    // because GetProfileGraphOperationType returns it unclamped.
    InstallIdleState(graph, types[std::size_t(ClampGraphOperationIndex(GetProfileGraphOperationType()))]->CreateIdleState());
}

/*
 * Checks the three graph operation schemes and how one is chosen and stored.
 * CreateGraphOperationTypes lists schemes A, B and C in that order, each with a name, the
 * two-column rows that describe its mouse actions, and a factory for a fresh idle state.
 * InstallSavedGraphOperationType reads the Settings/OperationType profile value, clamps it into
 * 0..2, installs that scheme's idle state and resets the graph to it. The setup dialog shows the
 * schemes in a combo box and refills its list with the chosen scheme's rows.
 * ChooseGraphOperationType runs that dialog modally; OK stores the index and switches the open
 * graph, if there is one, while Cancel leaves both alone.
 */
#include "app/core/AppCoreFixture.h"

#include "app/core/AppProfile.h"
#include "app/shell/GraphOperationSetupDlg.h"
#include "app/shell/GraphOperationType.h"
#include "core/graph/Graph.h"
#include "core/graph/edit/IdleStateTypes.h"
#include "core/graph/edit/StateTable.h"
#include "core/graph/edit/ZoomEffect.h"
#include "platform/widgets/CMFCListCtrl.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"

#include <QComboBox>

#include <functional>
#include <optional>

namespace {

using namespace appcoretest;

const QString kSection = QStringLiteral("Settings");
const QString kOperationType = QStringLiteral("OperationType");

class GraphOperationTypeTest : public AppCoreFixture {
protected:
    GraphOperationTypeTest()
    {
        // The shared graph stands for the open graph window that ChooseGraphOperationType
        // switches.
        services.graph = std::make_shared<vngGraph::Graph>();
        services.graph->Create(nullptr);
    }

    const vngGraph::Graph& Graph() const { return *services.graph; }
    vngGraph::StateBase* Idle() const { return Graph().GetStateTable()->GetIdleState(); }

    // Runs ChooseGraphOperationType; `act` handles the dialog while it is shown.
    static void Choose(const std::function<void(GraphOperationSetupDlg&)>& act)
    {
        // RunWithModal calls `act` while the dialog's modal loop is running, so `act` must close
        // the dialog with accept or reject.
        testsupport::RunWithModal<GraphOperationSetupDlg>([] { ChooseGraphOperationType(); }, act);
    }
};

// Reads column 0 and column 1 of every row, so the texts can be compared with the tables below in
// one step.
std::vector<std::pair<QString, QString>> Rows(CMFCListCtrl& list)
{
    std::vector<std::pair<QString, QString>> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.emplace_back(list.GetItemText(row, 0), list.GetItemText(row, 1));
    return rows;
}

// The texts the dialog's list shows for scheme A, column 0 then column 1; kRowsB and kRowsC do the
// same for the other schemes.
const std::vector<std::pair<QString, QString>> kRowsA = {
    {QStringLiteral("左ダブルクリック"), QStringLiteral("グラフ全体を表示")},
    {QStringLiteral("マウスホイール"), QStringLiteral("なし")},
    {QStringLiteral("左ボタンを押しながらマウスを移動"), QStringLiteral("グラフを横軸だけ拡大")},
    {QStringLiteral("左ボタンを押しながらマウスホイール"), QStringLiteral("なし")},
};
const std::vector<std::pair<QString, QString>> kRowsB = {
    {QStringLiteral("左ダブルクリック"), QStringLiteral("なし")},
    {QStringLiteral("マウスホイール"), QStringLiteral("グラフを横軸だけ拡大")},
    {QStringLiteral("左ボタンを押しながらマウスを移動"), QStringLiteral("グラフをスクロール")},
    {QStringLiteral("左ボタンを押しながらマウスホイール"), QStringLiteral("グラフを縦軸だけ拡大")},
};
const std::vector<std::pair<QString, QString>> kRowsC = {
    {QStringLiteral("左ダブルクリック"), QStringLiteral("なし")},
    {QStringLiteral("マウスホイール"), QStringLiteral("なし")},
    {QStringLiteral("左ボタンを押しながらマウスを移動"), QStringLiteral("グラフを拡大")},
    {QStringLiteral("左ボタンを押しながらマウスホイール"), QStringLiteral("なし")},
};

// The scheme a state stands for: 0, 1, 2 for the idle states of A, B, C, -1 for anything else.
int SchemeOf(vngGraph::StateBase* state)
{
    if (dynamic_cast<vngGraph::IdleStateTypeA*>(state))
        return 0;
    if (dynamic_cast<vngGraph::IdleStateTypeB*>(state))
        return 1;
    if (dynamic_cast<vngGraph::IdleStateTypeC*>(state))
        return 2;
    return -1;
}

TEST_F(GraphOperationTypeTest, SchemesInOrderWithTheirNamesRowsAndIdleStates)
{
    struct Case {
        QString name;
        std::vector<std::pair<QString, QString>> rows;
        // For A the rubber band's direction is 0 and for C it is 2; B has no zoom effect, so its
        // scroll state is checked instead.
        int zoomDirection;  // -1: no rubber band
    };
    const Case cases[] = {
        {QStringLiteral("Type A"), kRowsA, 0},
        {QStringLiteral("Type B"), kRowsB, -1},
        {QStringLiteral("Type C"), kRowsC, 2},
    };
    const GraphOperationTypes types = CreateGraphOperationTypes();
    ASSERT_EQ(types.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_EQ(types[i]->name, c.name);
        EXPECT_EQ(types[i]->items, c.rows);
        const std::shared_ptr<vngGraph::StateBase> state = types[i]->CreateIdleState();
        // ASSERT, because the static_casts below are valid only once the type is proven.
        ASSERT_EQ(SchemeOf(state.get()), i);
        // The pointers must differ, so each call builds a new state.
        EXPECT_NE(state, types[i]->CreateIdleState());  // a new state each time
        if (c.zoomDirection >= 0) {
            EXPECT_EQ(static_cast<vngGraph::IdleState&>(*state).GetZoomEffect()->direction, c.zoomDirection);
        } else {
            const auto& b = static_cast<vngGraph::IdleStateTypeB&>(*state);
            EXPECT_NE(b.GetScrollHelper(), nullptr);
            EXPECT_EQ(b.GetWheelCursorFlag(), 0);
            EXPECT_EQ(b.GetPanMovedFlag(), 0);
        }
    }
}

TEST_F(GraphOperationTypeTest, NewGraphGetsTheStoredSchemeClampedAndTheProfileKeepsItsValue)
{
    struct Case {
        std::optional<int> stored;
        int scheme;
    };
    // Missing or 0 gives A. Anything above 2 gives C and anything below 0 gives A, for example 7
    // gives 2 and -3 gives 0.
    const Case cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}, {2, 2}, {7, 2}, {3, 2}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(999));
        ClearProfile();
        if (c.stored)
            vngApp::WriteProfileInt(kSection, kOperationType, *c.stored);
        vngGraph::Graph graph;
        graph.Create(nullptr);
        // A mode other than 0 shows that installing resets the mode and makes the new idle state
        // current.
        graph.SetMode(3);
        InstallSavedGraphOperationType(graph);
        EXPECT_EQ(SchemeOf(graph.GetStateTable()->GetIdleState()), c.scheme);
        EXPECT_EQ(graph.GetMode(), 0);
        EXPECT_EQ(graph.GetCurrentState(), graph.GetStateTable()->GetIdleState());
        // The profile keeps what was written, even an out-of-range 7; the clamp applies only to
        // what is used.
        EXPECT_EQ(vngApp::GetProfileInt(kSection, kOperationType, 999), c.stored.value_or(999));
    }
}

TEST_F(GraphOperationTypeTest, ClampingOfTheSchemeIndex)
{
    const std::pair<int, int> cases[] = {{-1000, 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {7, 2}};
    for (const auto& [index, clamped] : cases) {
        EXPECT_EQ(ClampGraphOperationIndex(index), clamped) << index;
        // The dialog clamps its starting index the same way, both for its selection and for the
        // combo box.
        GraphOperationSetupDlg dialog(index);
        EXPECT_EQ(dialog.GetSelected(), clamped) << index;
        EXPECT_EQ(dialog.GetCombo().currentIndex(), clamped) << index;
    }
}

TEST_F(GraphOperationTypeTest, DialogShowsTheChosenSchemesRowsAndRefillsOnAnotherChoice)
{
    GraphOperationSetupDlg dialog(0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("グラフ操作の設定"));
    QComboBox& combo = dialog.GetCombo();
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Type A"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("Type C"));
    CMFCListCtrl& list = dialog.GetList();
    EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_TRUE(list.isHeaderHidden());
    // The two columns fill the list minus 8 pixels.
    EXPECT_EQ(list.GetColumnWidth(0) + list.GetColumnWidth(1), list.width() - 8);
    EXPECT_EQ(Rows(list), kRowsA);

    combo.setCurrentIndex(1);
    EXPECT_EQ(Rows(list), kRowsB);
    // An index of -1 selects nothing, and the list keeps the last scheme's rows instead of being
    // emptied.
    combo.setCurrentIndex(-1);  // no choice: the list stays
    EXPECT_EQ(Rows(list), kRowsB);
    combo.setCurrentIndex(2);
    EXPECT_EQ(Rows(list), kRowsC);

    dialog.show();
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("graph-operation-setup.png"));
}

TEST_F(GraphOperationTypeTest, OkStoresTheChoiceAndSwitchesTheOpenGraphCancelChangesNothing)
{
    // Installs from an empty profile, so scheme A is the starting point.
    InstallSavedGraphOperationType(*services.graph);
    ASSERT_EQ(SchemeOf(Idle()), 0);

    Choose([](GraphOperationSetupDlg& dialog) {
        EXPECT_EQ(dialog.GetCombo().currentIndex(), 0);  // a fresh profile opens on Type A
        dialog.GetCombo().setCurrentIndex(2);
        // Cancel after changing the combo must not touch either the graph or the profile.
        dialog.reject();
    });
    EXPECT_EQ(SchemeOf(Idle()), 0);
    // 999 is the fallback, so getting it back means nothing was written.
    EXPECT_EQ(vngApp::GetProfileInt(kSection, kOperationType, 999), 999);

    Choose([](GraphOperationSetupDlg& dialog) {
        dialog.GetCombo().setCurrentIndex(2);
        dialog.accept();
    });
    // OK installs C on the open graph, makes it the current state and writes 2.
    EXPECT_EQ(SchemeOf(Idle()), 2);
    EXPECT_EQ(Graph().GetCurrentState(), Idle());
    EXPECT_EQ(vngApp::GetProfileInt(kSection, kOperationType, 999), 2);

    // A stored 7 opens the dialog on Type C.
    vngApp::WriteProfileInt(kSection, kOperationType, 7);
    Choose([](GraphOperationSetupDlg& dialog) {
        EXPECT_EQ(dialog.GetCombo().currentIndex(), 2);
        dialog.GetCombo().setCurrentIndex(1);
        dialog.accept();
    });
    EXPECT_EQ(SchemeOf(Idle()), 1);
    EXPECT_EQ(vngApp::GetProfileInt(kSection, kOperationType, 999), 1);
}

TEST_F(GraphOperationTypeTest, OkWithoutAGraphWindowStillStoresTheChoice)
{
    // With no graph, OK must still store the choice without touching a graph.
    services.graph.reset();
    Choose([](GraphOperationSetupDlg& dialog) {
        dialog.GetCombo().setCurrentIndex(1);
        dialog.accept();
    });
    EXPECT_EQ(vngApp::GetProfileInt(kSection, kOperationType, 999), 1);
}

}  // namespace

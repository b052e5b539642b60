/*
 * Exercises McrSetupScaleExpr, the command behind the scale-expression dialog. SetBefore takes the
 * list when the dialog opens and SetAfter the list at OK; IsEffective tells whether they differ,
 * Do applies the change and UndoOnce is the cancel path. The fixture gives channel 0 the
 * definition "twice" (slope 2) and channel 1 "thrice" (slope 3), records one history step and
 * clears the refresh log. The cases check refresh steps, whether the history is cleared, channel
 * values and the document's modified state.
 */
#include "CommandFixture.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/McrSettingCmds.h"
#include "app/core/McrSetupScaleExpr.h"
#include "app/core/PrmScaleExpr.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using appcoretest::CommandFixture;

// A definition in use: y = slope x.
std::shared_ptr<PrmScaleExpr> Definition(const QString& name, const QString& slope)
{
    auto definition = std::make_shared<PrmScaleExpr>();
    definition->name = name;
    definition->inputSlope = slope;
    definition->inputIntercept = QStringLiteral("0");
    // Compute works from inputSlope and inputIntercept, so it has to run after both are set.
    definition->Compute();
    definition->fromRecordedData = 1;
    return definition;
}

// Channel c0 (shown in the graph and the data table) uses "twice", c1 "thrice", c2 none; one
// step in the history.
class McrSetupScaleExprTest : public CommandFixture {
protected:
    McrSetupScaleExprTest()
    {
        LoadChannels(3);
        twice = Definition("twice", "2");
        thrice = Definition("thrice", "3");
        model->scaleExprInfo.list = {twice, thrice};
        model->channels[0]->SetScaleExpr(twice);
        model->channels[0]->visibleDataTable = 1;
        model->channels[1]->SetScaleExpr(thrice);
        // A step in the history, so the tests can see whether the dialog clears it.
        model->ExecuteCmd(true, std::make_shared<McrDaylightSaving>(1));
        refresh.steps.clear();
    }

    std::shared_ptr<PrmScaleExpr> twice;
    std::shared_ptr<PrmScaleExpr> thrice;
};

TEST_F(McrSetupScaleExprTest, OkWithoutChangesDoesNothing)
{
    McrSetupScaleExpr command;
    command.SetBefore(model->scaleExprInfo.list);
    command.SetAfter(model->scaleExprInfo.list);
    // An unchanged list is not effective, and the history keeps its one step.
    EXPECT_FALSE(command.IsEffective());
    EXPECT_EQ(model->history.GetCount(), 1u);
}

TEST_F(McrSetupScaleExprTest, OkAppliesTheDialogsList)
{
    struct Row {
        const char* name;
        std::function<std::vector<std::shared_ptr<PrmScaleExpr>>()> edit;  // the dialog's list at OK
        QStringList steps;
        bool historyCleared;
        std::function<void()> check;
    };
    const auto added = Definition("added", "5");
    const std::vector<Row> rows = {
        {"the slope of a definition in use",
         [&] {
             twice->inputSlope = QStringLiteral("4");
             twice->Compute();
             return model->scaleExprInfo.list;
         },
         {"property", "graph", "channels", "cursors", "data table", "thinning", "data table channels"},
         true,
         [&] {
             EXPECT_EQ(model->channels[0]->GetValueMax(), 36.0);
             const auto axis = model->channels[0]->GetAxisY();
             EXPECT_EQ(axis->GetScrollBar()->GetRangeMax(), vngGraph::GraphStuff::CalcAutoRange(axis).second);
         }},
        {"a definition in use deleted",
         [&] { return std::vector{twice}; },
         {"property", "graph", "channels", "cursors", "thinning", "data table channels"},
         true,
         [&] {
             // Channel 1 loses "thrice" and falls back to the built-in definition; its maximum 9
             // is the unscaled value.
             EXPECT_EQ(model->channels[1]->GetScaleExpr(), model->scaleExprInfo.builtIn);
             EXPECT_EQ(model->channels[1]->GetValueMax(), 9.0);
             EXPECT_EQ(model->channels[0]->GetScaleExpr(), twice);
         }},
        {"a definition added",
         [&] { return std::vector{twice, thrice, added}; },
         {"property"},
         false,
         [&] { EXPECT_EQ(model->scaleExprInfo.list.size(), 3u); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Toggling the setting adds a history step before each row, so a cleared history shows as
        // 0.
        model->ExecuteCmd(true, std::make_shared<McrSetAddChWithList>(1 - model->layoutInfo->addChWithList));
        const std::size_t steps = model->history.GetCount();
        McrSetupScaleExpr command;
        command.SetBefore(model->scaleExprInfo.list);
        command.SetAfter(row.edit());
        ASSERT_TRUE(command.IsEffective());
        refresh.steps.clear();
        command.Do();
        EXPECT_EQ(refresh.steps, row.steps);
        // Changing or deleting a definition in use clears the history; adding one keeps it.
        EXPECT_EQ(model->history.GetCount(), row.historyCleared ? 0u : steps);
        row.check();
        // After Do, calling Execute on the same command throws SeriousError.
        EXPECT_THROW(command.Execute(), SeriousError);
    }
}

// The history goes, the unsaved state of the document stays: edits before the dialog and channels
// that a changed definition brought up to date still count until the document is saved.
TEST_F(McrSetupScaleExprTest, ClearingTheHistoryKeepsTheDocumentModified)
{
    const auto unused = Definition("unused", "5");
    model->scaleExprInfo.list.push_back(unused);
    // The model gets a graph document path, so its modified state refers to a saved document.
    model->fileManager.docKind = AppFileManager::kGraphDocument;
    model->fileManager.docPath = QStringLiteral("/data/VR-1.kmf");
    struct Row {
        const char* name;
        bool saved;  // the document saved before the dialog
        std::shared_ptr<PrmScaleExpr> edited;
        bool modified;
    };
    const Row rows[] = {
        {"saved, a definition no channel uses", true, unused, false},
        {"edited, a definition no channel uses", false, unused, true},
        {"saved, a definition in use", true, twice, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The toggle is an edit, so the model counts as modified unless MarkClean follows.
        model->ExecuteCmd(true, std::make_shared<McrSetAddChWithList>(1 - model->layoutInfo->addChWithList));
        if (row.saved)
            model->MarkClean();
        ASSERT_EQ(model->IsModified(), !row.saved);
        McrSetupScaleExpr command;
        command.SetBefore(model->scaleExprInfo.list);
        // Appending "1" changes the slope, for example "2" to "21". The rows expect the document
        // to count as modified only if it was edited before the dialog or if a channel uses the
        // changed definition.
        row.edited->inputSlope += QStringLiteral("1");
        row.edited->Compute();
        command.SetAfter(model->scaleExprInfo.list);
        command.Do();
        EXPECT_EQ(model->history.GetCount(), 0u);
        EXPECT_EQ(model->IsModified(), row.modified);
        // Marking the document clean lets the next row start from its own toggle.
        model->MarkClean();
    }
}

TEST_F(McrSetupScaleExprTest, CancelRestoresTheFieldsAndLeavesTheChannels)
{
    const PrmScaleExpr opened = *twice;
    McrSetupScaleExpr command;
    command.SetBefore(model->scaleExprInfo.list);
    twice->name = QStringLiteral("renamed");
    twice->inputSlope = QStringLiteral("7");
    twice->Compute();
    command.SetAfter({twice});
    ASSERT_TRUE(command.IsEffective());
    refresh.steps.clear();
    // Cancel restores twice's name and slope in place and the list's two entries. Channel 0 keeps
    // the maximum 18 it had with slope 2, nothing is refreshed and the history keeps its step.
    command.UndoOnce();
    EXPECT_TRUE(*twice == opened);
    EXPECT_EQ(model->scaleExprInfo.list, (std::vector{twice, thrice}));
    EXPECT_EQ(model->channels[0]->GetValueMax(), 18.0);
    EXPECT_TRUE(refresh.steps.isEmpty());
    EXPECT_EQ(model->history.GetCount(), 1u);
}

}  // namespace

#include "AppCoreFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppStuff.h"
#include "core/filelib/GCh.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/edit/Cmd.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using appcoretest::AppCoreFixture;

class TestCmd : public Cmd {
public:
    TestCmd() : Cmd(QStringLiteral("TestCmd")) {}
};

// Gives a channel the line colour of its index.
class ColorStyle : public AppDefValCh {
public:
    explicit ColorStyle(COLORREF color) : m_color(color) {}
    void ApplyTo(vngGraph::GCh& channel) const override { channel.GetLineGraph()->SetColor(m_color); }

private:
    COLORREF m_color;
};

std::shared_ptr<AppCh> Channel(int type)
{
    auto recorded = std::make_shared<VnGraphFileLib::GCh>();
    recorded->SetType(static_cast<std::uint32_t>(type));
    return AppCh::Create(recorded);
}

class DocumentTest : public AppCoreFixture {
protected:
    DocumentTest()
    {
        WriteInstalledPrm();
        EXPECT_TRUE(model->Initialize());
        services.graph = std::make_shared<vngGraph::Graph>();
        services.graph->Create(nullptr);
    }

    // What a load of a file of that kind leaves.
    void Opened(int kind, const QString& path)
    {
        model->isEmpty = 0;
        model->fileManager.docKind = kind;
        model->fileManager.docPath = path;
        model->title->docPath = path;
    }
};

TEST_F(DocumentTest, ModifiedAndCaptionByKind)
{
    EXPECT_FALSE(model->IsModified());
    EXPECT_EQ(model->UpdateTitle(), QStringLiteral("Varnel Graph"));

    // Channels without a document (advanced open, derived channels).
    model->isEmpty = 0;
    EXPECT_TRUE(model->IsModified());
    EXPECT_EQ(model->UpdateTitle(), QStringLiteral("Varnel Graph"));

    // A recorded-data file with its history at the load: modified by shapes.
    Opened(2, QStringLiteral("/data/logger/data.kmp"));
    EXPECT_FALSE(model->IsModified());
    EXPECT_EQ(model->UpdateTitle(), QStringLiteral("data.kmp - Varnel Graph"));
    auto shape = std::make_shared<vngGraph::ShapeLine>(nullptr);
    services.graph->GetShapes()->Insert(-1, shape);
    EXPECT_TRUE(model->IsModified());
    EXPECT_EQ(model->UpdateTitle(), QStringLiteral("data.kmp* - Varnel Graph"));
    services.graph->GetShapes()->Remove(shape);
    EXPECT_FALSE(model->IsModified());
    services.graph.reset();  // no graph window
    EXPECT_FALSE(model->IsModified());

    // While nothing was added, never modified.
    model->isEmpty = 1;
    model->fileManager.docKind = 0;
    EXPECT_FALSE(model->IsModified());
}

TEST_F(DocumentTest, EditUndoRedoOfAGraphDocument)
{
    Opened(AppFileManager::kGraphDocument, QStringLiteral("C:\\docs\\plan.kmf"));
    EXPECT_EQ(model->UpdateTitle(), QStringLiteral("plan.kmf - Varnel Graph"));

    model->ExecuteCmd(true, std::make_shared<TestCmd>());
    EXPECT_EQ(model->UpdateTitle(), QStringLiteral("plan.kmf* - Varnel Graph"));
    EXPECT_EQ(services.refreshFrames, 1);
    model->Undo();
    EXPECT_EQ(model->UpdateTitle(), QStringLiteral("plan.kmf - Varnel Graph"));
    EXPECT_EQ(services.refreshFrames, 2);
    model->Redo();
    EXPECT_TRUE(model->IsModified());
    EXPECT_EQ(services.refreshFrames, 3);

    // No change of the modified state, no refresh.
    model->ExecuteCmd(true, std::make_shared<TestCmd>());
    ExecuteCmd(true, std::make_shared<TestCmd>());
    EXPECT_EQ(model->history.GetCount(), 3u);
    EXPECT_EQ(services.refreshFrames, 3);

    // Saved: clean again.
    model->history.MarkClean();
    EXPECT_FALSE(model->IsModified());
    model->Undo();
    EXPECT_TRUE(model->IsModified());
    EXPECT_EQ(services.refreshFrames, 4);
}

// A recorded-data file holds none of the session's edits: each step since the load counts until
// it is undone or the session is saved; a change outside the history counts until a save or a
// reset. The caption follows each change of the state.
TEST_F(DocumentTest, EditsOfARecordedDataFileCountUntilUndoneOrSaved)
{
    Opened(2, QStringLiteral("/data/logger/data.kmp"));
    const auto expect = [&](bool modified, int refreshes) {
        EXPECT_EQ(model->IsModified(), modified);
        EXPECT_EQ(model->UpdateTitle(), modified ? QStringLiteral("data.kmp* - Varnel Graph")
                                                 : QStringLiteral("data.kmp - Varnel Graph"));
        EXPECT_EQ(services.refreshFrames, refreshes);
    };
    model->ExecuteCmd(true, std::make_shared<TestCmd>());
    expect(true, 1);
    model->ExecuteCmd(true, std::make_shared<TestCmd>());
    expect(true, 1);
    model->Undo();
    expect(true, 1);
    model->Undo();
    expect(false, 2);  // back at the load, with two steps to redo
    model->Redo();
    expect(true, 3);

    model->MarkClean();
    EXPECT_FALSE(model->IsModified());
    model->Undo();
    expect(true, 4);
    model->Redo();
    expect(false, 5);

    model->SetModifiedOutsideHistory();
    expect(true, 6);
    model->SetModifiedOutsideHistory();
    expect(true, 6);
    model->Undo();
    model->Redo();
    expect(true, 6);  // not undone with the history
    model->MarkClean();
    EXPECT_FALSE(model->IsModified());

    // A graph document keeps a change outside the history as well; a reset forgets it.
    Opened(AppFileManager::kGraphDocument, QStringLiteral("/data/logger/data.kmp"));
    model->SetModifiedOutsideHistory();
    EXPECT_TRUE(model->IsModified());
    model->Reset();
    Opened(AppFileManager::kGraphDocument, QStringLiteral("/data/logger/data.kmp"));
    EXPECT_FALSE(model->IsModified());
}

TEST_F(DocumentTest, ResetEmptiesTheDocument)
{
    Opened(AppFileManager::kGraphDocument, QStringLiteral("/a/b.kmf"));
    model->channels = {Channel(13)};
    model->ExecuteCmd(true, std::make_shared<TestCmd>());
    model->layoutInfo->useTempTheme = 1;
    model->Reset();
    EXPECT_TRUE(model->channels.empty());
    EXPECT_EQ(model->history.GetCount(), 0u);
    EXPECT_EQ(model->GetDocPath(), QString());
    EXPECT_EQ(model->fileManager.docKind, 0);
    EXPECT_EQ(model->layoutInfo->useTempTheme, 0);
    EXPECT_EQ(model->isEmpty, 1);
    EXPECT_FALSE(model->IsModified());
    EXPECT_EQ(model->UpdateTitle(), QStringLiteral("Varnel Graph"));
    EXPECT_EQ(model->title->separator, QStringLiteral(" - "));
}

TEST_F(DocumentTest, StylesGoRoundAndCumulativeChannelsStartHidden)
{
    for (COLORREF c : {0u, 1u, 2u, 3u})
        model->chStyles.push_back(std::make_shared<ColorStyle>(c));
    std::vector<COLORREF> colors;
    for (int i = 0; i < 6; ++i) {
        const auto ch = Channel(13);
        model->ApplyNextChStyle(*ch);
        colors.push_back(ch->GetLineColor());
        EXPECT_TRUE(ch->IsVisible());
    }
    EXPECT_EQ(colors, (std::vector<COLORREF>{0, 1, 2, 3, 0, 1}));

    for (int type : {329, 341, 333, 334, 589, 590}) {
        const auto ch = Channel(type);
        model->ApplyNextChStyle(*ch);
        EXPECT_FALSE(ch->IsVisible()) << type;
    }
    // Without styles the channel keeps its look and is still hidden when cumulative.
    model->chStyles.clear();
    const auto plain = Channel(329);
    const COLORREF before = plain->GetLineColor();
    model->ApplyNextChStyle(*plain);
    EXPECT_EQ(plain->GetLineColor(), before);
    EXPECT_FALSE(plain->IsVisible());
    // A macro channel of a cumulative user kind has no device type: it stays visible.
    AppCh macro;
    macro.kind = AppCh::Kind{false, 0, 7};
    model->ApplyNextChStyle(macro);
    EXPECT_TRUE(macro.IsVisible());
}

TEST_F(DocumentTest, ResetChStylesAppliesBothDocumentsInOrder)
{
    services.applyStyles = [](const QByteArray& document, const std::shared_ptr<vngGraph::Graph>&,
                              std::vector<std::shared_ptr<AppDefValCh>>& styles) {
        styles.assign(document.size(), std::make_shared<ColorStyle>(COLORREF(document.size())));
    };
    model->chStyles = {std::make_shared<ColorStyle>(9)};
    model->nextChStyle = 0;
    model->ResetChStyles();  // both empty: nothing
    EXPECT_TRUE(services.applied.empty());
    EXPECT_EQ(model->chStyles.size(), 1u);

    services.installationDefaults = "<GDV/>";
    services.userDefaults = "<GDV version=\"1\"/>";
    model->nextChStyle = 3;
    model->ResetChStyles();
    ASSERT_EQ(services.applied.size(), 2u);
    EXPECT_EQ(services.applied[0], services.installationDefaults);
    EXPECT_EQ(services.applied[1], services.userDefaults);
    EXPECT_EQ(model->nextChStyle, 0u);
    EXPECT_EQ(model->chStyles.size(), std::size_t(services.userDefaults.size()));

    services.applied.clear();
    services.installationDefaults.clear();
    model->ResetChStyles();
    EXPECT_EQ(services.applied, std::vector<QByteArray>{services.userDefaults});
}

}  // namespace

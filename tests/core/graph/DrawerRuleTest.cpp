// The drawer rules, written once and shared by the legend's, the data pop-up's, the text box's and
// the balloon's setters: one typed table over the four families, then the two rules that only some
// families have (line ends, text).

#include "DrawerCanvas.h"
#include "DrawerFamilies.h"

#include "core/graph/GdiDrawLine.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeLineDrawer.h"
#include "core/graph/edit/ShapeLineCmds.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vngGraph;

// Typed fixture over one drawer family F, which supplies the target type, the way to make one,
// access to its frame and font drawers, and the commands under test.
template <class F>
class DrawerRule : public testing::Test {
protected:
    using Target = typename F::Target;

    DrawerRule()
    {
        // Observers are attached before any test body runs, so every notification from the frame
        // or font drawer is recorded.
        Frame().Attach(&frameHeard);
        Font().Attach(&fontHeard);
    }
    ~DrawerRule() override
    {
        // The observers are members destroyed before the target, so they are detached here to
        // leave no dangling observer in the drawers.
        Frame().Detach(&frameHeard);
        Font().Detach(&fontHeard);
    }

    GdiDrawRect& Frame() const { return F::Frame(*target); }
    GdiDrawStr& Font() const { return F::Font(*target); }

    // Runs a command once and answers whether it was effective.
    static bool Run(const std::shared_ptr<Cmd>& command)
    {
        // Do is run once; IsEffective then tells whether it changed a stored value.
        command->Do();
        return command->IsEffective();
    }
    template <class Command, class... Args>
    bool Set(Args... args)
    {
        // Each command is built from the fixture's target and the given arguments, which are taken
        // by value.
        return Run(std::make_shared<Command>(target, args...));
    }

    // A fresh target per test, made before the constructor body attaches the observers.
    std::shared_ptr<Target> target = F::Make();
    RecordingObserver frameHeard;
    RecordingObserver fontHeard;
};

using Families = testing::Types<drawerFamilies::Legend, drawerFamilies::DataPopup,
                                drawerFamilies::TextBox, drawerFamilies::Ballon>;
// Each TYPED_TEST below runs once per family in Families.
TYPED_TEST_SUITE(DrawerRule, Families);

TYPED_TEST(DrawerRule, AnglesAreNormalisedBeforeTheyAreCompared)
{
    using F = TypeParam;
    // With a gradation the angle is shown, so each change notifies the frame observers.
    this->Frame().SetBackGradation(1);
    struct Step {
        int given;
        int stored;
    };
    // Angles outside 0 to 360 are taken modulo 360 into 0 to 359, while 360 itself is kept: -1
    // gives 359, 361 gives 1, 720 gives 0, 360 stays 360.
    for (const Step step : {Step{-1, 359}, Step{361, 1}, Step{720, 0}, Step{360, 360}}) {
        SCOPED_TRACE(step.given);
        this->frameHeard.Clear();
        EXPECT_TRUE(this->Run(F::BackAngle(this->target, step.given)));
        EXPECT_EQ(this->Frame().GetBackAngle(), step.stored);
        EXPECT_EQ(this->frameHeard.flags, (std::vector<std::uint32_t>{0x2}));
    }
    // An angle that normalises to the stored one changes nothing.
    EXPECT_FALSE(this->Run(F::BackAngle(this->target, 360)));
    // -1 stores 359, so the next two angles, -361 and 719, both normalise to that same 359 and are
    // not effective.
    EXPECT_TRUE(this->Run(F::BackAngle(this->target, -1)));
    EXPECT_FALSE(this->Run(F::BackAngle(this->target, -361)));
    EXPECT_FALSE(this->Run(F::BackAngle(this->target, 719)));
}

TYPED_TEST(DrawerRule, AnAngleWithoutGradationChangesSilently)
{
    using F = TypeParam;
    this->Frame().SetBackGradation(0);
    this->frameHeard.Clear();
    // The angle is still stored and the command counts as effective, but without a gradation it is
    // not shown, so no observer hears of it.
    EXPECT_TRUE(this->Run(F::BackAngle(this->target, 45)));
    EXPECT_EQ(this->Frame().GetBackAngle(), 45);
    EXPECT_TRUE(this->frameHeard.flags.empty());
}

TYPED_TEST(DrawerRule, AWidthOfZeroOrLessIsZeroAndTheNullPen)
{
    using F = TypeParam;
    // A colour and width of 2 give a real pen, so the null pen after the command is the width
    // rule's doing.
    this->Frame().SetFrameColor(0x0000FF);
    this->Frame().SetFrameWidth(2);
    ASSERT_FALSE(this->Frame().GetPen().IsNull());
    this->frameHeard.Clear();

    // Kept as a variable so that UndoOnce can be called on the same command.
    const auto command = std::make_shared<typename F::FrameWidth>(this->target, -3);
    EXPECT_TRUE(this->Run(command));
    EXPECT_EQ(this->Frame().GetFrameWidth(), 0);
    EXPECT_TRUE(this->Frame().GetPen().IsNull());
    // Storing 0 drops the pen to the null pen and notifies once with flag 0x2.
    EXPECT_EQ(this->frameHeard.flags, (std::vector<std::uint32_t>{0x2}));
    // Undo gives back width 2 and a pen rebuilt at that width.
    command->UndoOnce();
    EXPECT_EQ(this->Frame().GetFrameWidth(), 2);
    EXPECT_EQ(this->Frame().GetPen().GetLogPen().lopnWidth.x, 2);

    // On a frame of width 0 any width of 0 or less changes nothing.
    this->Frame().SetFrameWidth(0);
    // Both -3 and 0 become 0, the width already stored, so neither is effective.
    EXPECT_FALSE(this->template Set<typename F::FrameWidth>(-3));
    EXPECT_FALSE(this->template Set<typename F::FrameWidth>(0));
}

TYPED_TEST(DrawerRule, ANegativeShadowDepthIsZero)
{
    using F = TypeParam;
    this->Frame().SetShadowDepth(0);
    this->frameHeard.Clear();
    // From depth 0, -5 and -1 both clamp to 0, so nothing changes and nothing is heard.
    EXPECT_FALSE(this->template Set<typename F::ShadowDepth>(-5));
    EXPECT_FALSE(this->template Set<typename F::ShadowDepth>(-1));
    EXPECT_TRUE(this->frameHeard.flags.empty());
    this->Frame().SetShadowDepth(4);
    // From depth 4, -1 clamps to 0, which is a change.
    EXPECT_TRUE(this->template Set<typename F::ShadowDepth>(-1));
    EXPECT_EQ(this->Frame().GetShadowDepth(), 0);
}

TYPED_TEST(DrawerRule, BackColourTwoIsSilentWithoutGradation)
{
    using F = TypeParam;
    this->Frame().SetBackGradation(0);
    const CBrush brush = this->Frame().GetBrush();
    this->frameHeard.Clear();
    // The second back colour is stored but, as no gradation is shown, the brush and observers are
    // untouched.
    EXPECT_TRUE(this->Run(F::BackColor2(this->target, 0x123456)));
    EXPECT_EQ(this->Frame().GetBackColor2(), 0x123456u);
    EXPECT_TRUE(this->frameHeard.flags.empty());
    EXPECT_EQ(this->Frame().GetBrush(), brush);
    // A gradation shows it later.
    this->Frame().SetBackGradation(1);
    // The colour stored silently is the one the gradation then has.
    EXPECT_EQ(this->Frame().GetBackColor2(), 0x123456u);
}

TYPED_TEST(DrawerRule, FaceNamesKeep31Characters)
{
    using F = TypeParam;
    // 32 characters, one more than a face name keeps.
    const QString name = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef");
    ASSERT_EQ(name.size(), 32);
    EXPECT_TRUE(this->template Set<typename F::FontName>(name));
    // The stored name is cut to its first 31 characters and the font observers hear flag 0x4.
    EXPECT_EQ(this->Font().GetFontName(), name.left(31));
    EXPECT_EQ(this->fontHeard.flags, (std::vector<std::uint32_t>{0x4}));
    // The same 32 characters would store the same 31.
    EXPECT_FALSE(this->template Set<typename F::FontName>(name));
    EXPECT_FALSE(this->template Set<typename F::FontName>(name.left(31)));
}

TYPED_TEST(DrawerRule, StylesSetWeight700AndItalicAndOnlyWeight700ReadsBold)
{
    using F = TypeParam;
    // Style 3 sets both weight 700 and italic; style 2 below sets weight 700 without italic.
    EXPECT_TRUE(this->template Set<typename F::FontStyle>(3));
    EXPECT_EQ(this->Font().GetLogFont().lfWeight, 700);
    EXPECT_EQ(this->Font().GetLogFont().lfItalic, 1);

    // A font set directly with weight 600 and no italic, a weight no style sets.
    LOGFONTW font = this->Font().GetLogFont();
    font.lfWeight = 600;
    font.lfItalic = 0;
    this->Font().SetLogFont(font);
    // Weight 600 reads as style 0: regular changes nothing, bold sets 700.
    EXPECT_FALSE(this->template Set<typename F::FontStyle>(0));
    EXPECT_EQ(this->Font().GetLogFont().lfWeight, 600);
    EXPECT_TRUE(this->template Set<typename F::FontStyle>(2));
    EXPECT_EQ(this->Font().GetLogFont().lfWeight, 700);
    EXPECT_EQ(this->Font().GetLogFont().lfItalic, 0);
}

TYPED_TEST(DrawerRule, UndoAfterRedoRestoresTheValueOfTheFirstDo)
{
    using F = TypeParam;
    // The colour before the command's first Do, 0x111111, is the one undo must give back.
    this->Font().SetTextColor(0x111111);
    const auto command = std::make_shared<typename F::FontColor>(this->target, 0x222222);
    command->Do();
    command->UndoOnce();
    // Changed outside the command between undo and redo.
    this->Font().SetTextColor(0x333333);
    command->Do();
    command->UndoOnce();
    // The redo's undo still gives the value captured by the first Do, not the 0x333333 set in
    // between.
    EXPECT_EQ(this->Font().GetTextColor(), 0x111111u);
}

// ---- line ends: lines and the balloon's leader ----

TEST(DrawerRuleLineEnds, AStyleIsKeptAsItsLowByte)
{
    // A line shape with no observer; pen below is a reference into its drawer's line, so it sees
    // every change the commands make.
    const auto line = std::make_shared<ShapeLine>(nullptr);
    const GdiDrawLine& pen = *line->GetDrawer()->GetLine();
    // 300 is kept as its low byte: 300 - 256 = 44.
    auto style = std::make_shared<ShapeLineCmdSetStartPointStyle>(line, 300);
    style->Do();
    EXPECT_TRUE(style->IsEffective());
    EXPECT_EQ(pen.GetStartPointStyle(), 44);
    // Setting 44 where 44 is stored changes nothing.
    const auto again = std::make_shared<ShapeLineCmdSetStartPointStyle>(line, 44);
    again->Do();
    EXPECT_FALSE(again->IsEffective());
    // 0x103 on a byte of 3 stores nothing new.
    std::make_shared<ShapeLineCmdSetEndPointStyle>(line, 3)->Do();
    // 0x103 has the low byte 3, the stored value, so it is not effective.
    const auto wide = std::make_shared<ShapeLineCmdSetEndPointStyle>(line, 0x103);
    wide->Do();
    EXPECT_FALSE(wide->IsEffective());

    // The balloon's leader line follows the same low-byte rule.
    const auto balloon = drawerFamilies::Ballon::Make();
    const auto leader = std::make_shared<ShapeBallonCmdSetStartPointStyle>(balloon, 300);
    leader->Do();
    EXPECT_EQ(balloon->GetLine()->GetDrawer()->GetLine()->GetStartPointStyle(), 44);
    leader->UndoOnce();
    // Undo gives back the leader's start style from before the command, 0.
    EXPECT_EQ(balloon->GetLine()->GetDrawer()->GetLine()->GetStartPointStyle(), 0);
}

// ---- text: text boxes and balloons ----

template <class Command, class Target>
void ExpectEmptyTextHidesTheText(const std::shared_ptr<Target>& target, ShapeTextBox& box)
{
    // The box starts with a text that is shown, so the empty text must change both the text and
    // the switch.
    box.SetText(QStringLiteral("old"));
    box.SetEnableText(1);
    RecordingObserver heard;
    box.Attach(&heard);
    // An empty QString is the new text.
    const auto command = std::make_shared<Command>(target, QString());
    command->Do();
    EXPECT_TRUE(command->IsEffective());
    EXPECT_EQ(box.GetText(), QString());
    EXPECT_EQ(box.GetEnableText(), 0);
    EXPECT_EQ(heard.flags, (std::vector<std::uint32_t>{0x4, 0x4})) << "the text, then the switch";

    // One undo gives back both the old text and the switch that was on.
    command->UndoOnce();
    EXPECT_EQ(box.GetText(), QStringLiteral("old"));
    EXPECT_EQ(box.GetEnableText(), 1);
    box.Detach(&heard);

    // Right after the undo the text is "old" again, so setting "old" is not effective.
    const auto same = std::make_shared<Command>(target, QStringLiteral("old"));
    same->Do();
    EXPECT_FALSE(same->IsEffective());
}

TEST(DrawerRuleText, AnEmptyTextHidesTheTextOfATextBox)
{
    // For a text box the command's target and the box it edits are the same object.
    const auto box = drawerFamilies::TextBox::Make();
    ExpectEmptyTextHidesTheText<ShapeTextBoxCmdSetText>(box, *box);
}

TEST(DrawerRuleText, AnEmptyTextHidesTheTextOfABalloon)
{
    const auto balloon = drawerFamilies::Ballon::Make();
    // For a balloon the command takes the balloon and edits the text box it owns.
    ExpectEmptyTextHidesTheText<ShapeBallonCmdSetText>(balloon, *balloon->GetTextBox());
}

// Do and redo show a text that is not empty and hide an empty one; undo gives the box back the
// switch it had, whatever its old text. So a new text box (shown, no text yet) stays editable
// when its first text is undone, and a rectangle (hidden) stays without text, also one that holds
// a hidden text.
template <class Command, class Target>
void ExpectUndoGivesBackTheSwitch(const std::shared_ptr<Target>& target, ShapeTextBox& box)
{
    const struct {
        const char* name;
        QString oldText;
        int oldShown;
        QString newText;
        int doneShown;
    } cases[] = {
        {"a new text box's first text", QString(), 1, QStringLiteral("Door opened"), 1},
        {"a rectangle's first text", QString(), 0, QStringLiteral("Door opened"), 1},
        {"a rectangle's hidden text changed", QStringLiteral("kept"), 0,
         QStringLiteral("Door opened"), 1},
        {"a shown text emptied", QStringLiteral("old"), 1, QString(), 0},
        {"a hidden text emptied", QStringLiteral("kept"), 0, QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own switch and text, so the cases do not depend on one
        // another.
        box.SetEnableText(c.oldShown);
        box.SetText(c.oldText);
        const auto command = std::make_shared<Command>(target, c.newText);
        command->Do();
        ASSERT_TRUE(command->IsEffective());
        EXPECT_EQ(box.GetText(), c.newText);
        // After Do the switch follows the new text: on for "Door opened", off for the empty text.
        EXPECT_EQ(box.GetEnableText(), c.doneShown);
        command->UndoOnce();
        EXPECT_EQ(box.GetText(), c.oldText);
        // Undo gives back the old switch even where the old text was empty or hidden, for example
        // switch 1 with no text for a new text box.
        EXPECT_EQ(box.GetEnableText(), c.oldShown);
        // Doing the command again after the undo must give the same text and switch as the first
        // Do.
        command->Do();
        EXPECT_EQ(box.GetText(), c.newText);
        EXPECT_EQ(box.GetEnableText(), c.doneShown);
    }
}

TEST(DrawerRuleText, UndoGivesATextBoxBackItsSwitch)
{
    // Runs the five switch cases on a text box.
    const auto box = drawerFamilies::TextBox::Make();
    ExpectUndoGivesBackTheSwitch<ShapeTextBoxCmdSetText>(box, *box);
}

TEST(DrawerRuleText, UndoGivesABalloonBackItsSwitch)
{
    const auto balloon = drawerFamilies::Ballon::Make();
    // Runs the same five cases on the balloon's text box, through the balloon's command.
    ExpectUndoGivesBackTheSwitch<ShapeBallonCmdSetText>(balloon, *balloon->GetTextBox());
}

} // namespace

#include "FakeCallbacks.h"
#include "libs/macro/MacroEngine.h"
#include "support/ExportedSymbols.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using macrotest::FakeBlock;
using macrotest::FakeCallbacks;
using macrotest::FakeCh;
using vnmacro::MacroEngine;

// Two channels: a humidity channel of two blocks (the first with a sample without a value) and a
// temperature channel without blocks.
void AddChannels(FakeCallbacks& callbacks)
{
    FakeCh humidity;
    humidity.serial = QStringLiteral("00A1B2C3");
    humidity.name = QStringLiteral("VR-71 Greenhouse");
    humidity.kind = 3;
    humidity.decimals = 1;
    humidity.upperLimit = QStringLiteral("80.0");
    humidity.unit = QStringLiteral("%");
    humidity.scaleExpr = QStringLiteral("変換しない");
    humidity.timeDiff = 32400000;
    FakeBlock first;
    first.interval = 600000;
    first.times = {1000, 601000, 1201000};
    first.values = {55.5, FakeBlock::kNoValue, 57.25};
    FakeBlock second;
    second.times = {5000000};
    second.values = {60};
    humidity.blocks = {first, second};
    FakeCh temperature;
    temperature.name = QStringLiteral("Cellar");
    temperature.kind = 1;
    temperature.timeDiff = INT64_MAX;
    callbacks.channels = {humidity, temperature};
}

class MacroEngineTest : public ::testing::Test {
protected:
    // Runs the script from a file of its own.
    void Run(const QString& script)
    {
        QFile file(dir.filePath(QStringLiteral("test.js")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(script.toUtf8());
        file.close();
        engine.Run(file.fileName(), 0);
    }

    QTemporaryDir dir;
    FakeCallbacks callbacks;
    MacroEngine engine{callbacks};
};

// Every call of the API reaches its callback with the script's arguments, and the script gets
// the callback's answer.
TEST_F(MacroEngineTest, EveryCallReachesItsCallback)
{
    struct Case {
        const char* name;
        const char* script;
        QStringList log;
    };
    const Case cases[] = {
        {"alert answers its result", "alert(alert('hello'))", {"Alert(hello)", "Alert(1)"}},
        {"confirm OK is true", "alert(confirm('Delete?'))", {"Confirm(Delete?)", "Alert(true)"}},
        {"messageBox passes buttons and icon", "alert(messageBox('Text', 'Title', Buttons.YES_NO, Icon.QUESTION))",
         {"MessageBox(Text|Title|2|3)", "Alert(3)"}},
        {"messageBox without caption, buttons and icon", "messageBox('Text')", {"MessageBox(Text||0|0)"}},
        {"the application information as an object",
         "const i = app.info; alert([i.appName, i.appVersion, i.language, i.viewTemperatureUnit].join('/'))",
         {"GetAppInfo", "Alert(Varnel Graph/1.16.0/JPN/celsius)"}},
        {"channel count", "alert(app.channelCount)", {"GetChCount", "Alert(2)"}},
        {"a channel's texts and numbers",
         "const c = app.channel(0); alert([c.index, c.serial, c.name, c.kind, c.decimals, c.upperLimit, "
         "c.lowerLimit, c.unit, c.scaleExpr, c.timeDiff, c.blockCount].join('|'))",
         {"GetCh(0)", "Alert(0|00A1B2C3|VR-71 Greenhouse|3|1|80.0||%|変換しない|32400000|2)"}},
        {"a time difference that is not set is null", "alert(app.channel(1).timeDiff)", {"GetCh(1)", "Alert(null)"}},
        {"no channel at the index", "alert(app.channel(2)); alert(app.channel(0.5))",
         {"GetCh(2)", "Alert(null)", "GetCh(-1)", "Alert(null)"}},
        {"a block's samples as typed arrays, NaN without a value",
         "const b = app.channel(0).block(0); alert([b.interval, b.count, b.times instanceof Float64Array, "
         "b.times.join(','), b.values.join(',')].join('|'))",
         {"GetCh(0)", "Alert(600000|3|true|1000,601000,1201000|55.5,NaN,57.25)"}},
        {"one sample", "const s = app.channel(0).block(1).sample(0); alert(s.time + '=' + s.value)",
         {"GetCh(0)", "Alert(5000000=60)"}},
        {"no block past the count", "const c = app.channel(0); alert([c.block(2), c.block(-1)].join(','))",
         {"GetCh(0)", "Alert(,)"}},
        {"reading past a block's end is a RangeError the script catches",
         "try { app.channel(0).block(0).sample(3); } catch (e) { alert(e instanceof RangeError); }",
         {"GetCh(0)", "Alert(true)"}},
        {"selection", "alert([app.isSelected(0), app.isSelected(1)].join(','))",
         {"IsChSelected(0)", "IsChSelected(1)", "Alert(false,true)"}},
        {"storing evenly spaced samples at an index",
         "app.storeChannel({serial: '00ABCDEF', name: 'Mean', kind: 3, decimals: 2, upperLimit: 80, lowerLimit: '10.5',"
         " unit: '%', timeDiff: 32400000, blocks: [{start: 1000, interval: 500, values: new Float64Array([1, NaN, 3])}]}, 1)",
         {"SetCh(1|00ABCDEF|Mean|3|2|80|10.5|%|32400000|500:1000@1,1500@-,2000@3)"}},
        {"storing samples with their own times, at the end by default",
         "app.storeChannel({name: 'Spot', blocks: [{times: [10, 20], values: [1.5, 2.5]}, {times: [], values: []}]})",
         {"SetCh(-1||Spot|15|1||||none|0:10@1.5,20@2.5;0:)"}},
        {"deleting", "app.deleteChannel(1); app.deleteChannel(1.5)", {"DeleteCh(1)", "DeleteCh(-1)"}},
        {"console.log runs", "console.log('to the debug output')", {}},
        {"nothing but the API", "alert([typeof require, typeof XMLHttpRequest, typeof Qt, typeof host].join(','))",
         {"Alert(undefined,undefined,undefined,undefined)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCallbacks fresh;
        AddChannels(fresh);
        fresh.selected = {1};
        fresh.messageBoxAnswer = 3;
        fresh.appInfo = QStringLiteral(
            "{\"appName\":\"Varnel Graph\",\"appVersion\":\"1.16.0\",\"language\":\"JPN\",\"viewTemperatureUnit\":\"celsius\",}");
        MacroEngine run(fresh);
        QFile file(dir.filePath(QStringLiteral("api.js")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(c.script));
        file.close();
        run.Run(file.fileName(), 0);
        EXPECT_FALSE(run.HasError()) << run.GetErrorMessage().toStdString();
        EXPECT_EQ(fresh.log, c.log);
    }
}

TEST_F(MacroEngineTest, ConfirmCancelAndMessageBoxAnswers)
{
    callbacks.confirmAnswer = 0;
    callbacks.messageBoxAnswer = 2;
    Run(QStringLiteral("alert(confirm('Go?')); alert(messageBox('Save?', '', Buttons.YES_NO) === Answer.NO)"));
    EXPECT_EQ(callbacks.log, (QStringList{"Confirm(Go?)", "Alert(false)", "MessageBox(Save?||2|0)", "Alert(true)"}));
}

// A failed run reports the line, the column where the engine knows it, and the message; a
// good run after it reports nothing.
TEST_F(MacroEngineTest, ErrorsGiveLineColumnAndMessage)
{
    AddChannels(callbacks);
    struct Case {
        const char* name;
        const char* script;
        int line;
        QString column;
        QString message;
    };
    const Case cases[] = {
        {"syntax error", "var a = 1;\nvar b = (;", 2, "10", "SyntaxError: Expected token `)'"},
        {"thrown error", "\n\nthrow new Error('boo');", 3, "", "Error: boo"},
        {"thrown in a function", "function f() {\n  null.x;\n}\nf();", 2, "",
         "TypeError: Cannot read property 'x' of null"},
        {"thrown text", "\nthrow 'plain';", 2, "", "plain"},
        {"uncaught RangeError of a view", "\napp.channel(0).block(0).sample(-1);", 2, "", "RangeError: index out of range"},
        {"stored block without a step", "app.storeChannel({blocks: [{values: [1]}]});", 1, "",
         "RangeError: blocks[0].interval must be 1 ms or more, or give .times"},
        {"stored times and values of different lengths",
         "app.storeChannel({blocks: [{times: [1, 2], values: [1]}]});", 1, "",
         "RangeError: blocks[0].times and .values differ in length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(QString::fromUtf8(c.script));
        EXPECT_TRUE(engine.HasError());
        EXPECT_EQ(engine.GetErrorLine(), c.line);
        EXPECT_EQ(engine.GetErrorColumn(), c.column);
        EXPECT_EQ(engine.GetErrorMessage(), c.message);
    }
    EXPECT_FALSE(callbacks.log.contains(QStringLiteral("SetCh")));

    Run(QStringLiteral("var fine = 1;"));
    EXPECT_FALSE(engine.HasError());
    EXPECT_EQ(engine.GetErrorLine(), 0);
    EXPECT_EQ(engine.GetErrorColumn(), QString());
    EXPECT_EQ(engine.GetErrorMessage(), QString());

    engine.Run(dir.filePath(QStringLiteral("missing.js")), 0);
    EXPECT_TRUE(engine.HasError());
    EXPECT_TRUE(engine.GetErrorMessage().startsWith(QStringLiteral("The macro file cannot be read")));
}

// An exception of the host becomes a script error the script may catch, never a C++ exception
// through the engine.
TEST_F(MacroEngineTest, HostExceptionsBecomeScriptErrors)
{
    callbacks.onSetCh = [] { throw std::runtime_error("disk full"); };
    Run(QStringLiteral("try { app.storeChannel({}); } catch (e) { alert(e.message); }\napp.storeChannel({});"));
    EXPECT_EQ(callbacks.log, QStringList{QStringLiteral("Alert(disk full)")});
    EXPECT_TRUE(engine.HasError());
    EXPECT_EQ(engine.GetErrorLine(), 2);
    EXPECT_EQ(engine.GetErrorMessage(), QStringLiteral("Error: disk full"));
}

// Globals of one run are gone in the next.
TEST_F(MacroEngineTest, EachRunStartsClean)
{
    Run(QStringLiteral("var left = 1;"));
    Run(QStringLiteral("alert(typeof left);"));
    EXPECT_EQ(callbacks.log, QStringList{QStringLiteral("Alert(undefined)")});
}

TEST_F(MacroEngineTest, WatchdogStopsAnEndlessLoop)
{
    MacroEngine::SetScriptTimeLimitForTest(std::chrono::milliseconds(200));
    Run(QStringLiteral("alert('start');\nfor (;;) {}"));
    MacroEngine::SetScriptTimeLimitForTest(MacroEngine::kScriptTimeLimit);
    EXPECT_EQ(callbacks.log, QStringList{QStringLiteral("Alert(start)")});
    EXPECT_TRUE(engine.HasError());
    EXPECT_EQ(engine.GetErrorMessage(), QStringLiteral("The macro ran longer than 60 s and was stopped."));

    Run(QStringLiteral("var after = 1;"));
    EXPECT_FALSE(engine.HasError());
}

TEST(MacroLibrary, ExportsExactlyTheFourFunctions)
{
    EXPECT_EQ(ExportedSymbols(VG_NM, VG_MACRO_LIBRARY),
              (std::set<std::string>{"VnGraphMacroInitialize()", "VnGraphMacroFinalize()",
                                     "VnGraphMacroCreate(VnGraphMacroCallbacks*)",
                                     "VnGraphMacroDelete(VnGraphMacroEngine*)"}));
}

// Engines exist only between initialising and finalising, and only with callbacks.
TEST(MacroLibrary, CreatesEnginesOnlyWhileInitialised)
{
    FakeCallbacks callbacks;
    EXPECT_EQ(VnGraphMacroCreate(&callbacks), nullptr);
    VnGraphMacroInitialize();
    EXPECT_EQ(VnGraphMacroCreate(nullptr), nullptr);
    VnGraphMacroEngine* engine = VnGraphMacroCreate(&callbacks);
    ASSERT_NE(engine, nullptr);
    EXPECT_FALSE(engine->HasError());
    VnGraphMacroDelete(engine);
    VnGraphMacroDelete(nullptr);
    VnGraphMacroFinalize();
    EXPECT_EQ(VnGraphMacroCreate(&callbacks), nullptr);
}

}  // namespace

/*
 * Runs scripts through MacroEngine and checks, through the log that FakeCallbacks keeps, which
 * host callbacks each script reached, with which arguments, and what the script got back. Each
 * script is written to a temporary file and passed to Run, which returns once the run has ended.
 * Afterwards the test reads the error kind, line, column and message that the engine keeps. Tests
 * either build a fresh FakeCallbacks and engine for each case or share the fixture's pair and
 * clear its log between cases. Tests that change the engine's static limits or its release hook
 * put them back before they end. The last tests check the library's exported C functions.
 */
#include "FakeCallbacks.h"
#include "Gate.h"
#include "libs/macro/MacroEngine.h"
#include "libs/macro/ScriptThread.h"
#include "support/Deadline.h"
#include "support/ExportedSymbols.h"
#include "support/QtPrinters.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using macrotest::FakeBlock;
using macrotest::FakeCallbacks;
using macrotest::FakeCh;
using macrotest::Gate;
using vnmacro::MacroEngine;
using vnmacro::ScriptThread;

// Two channels: a humidity channel of two blocks (the first with a sample without a value) and a
// temperature channel without blocks.
void AddChannels(FakeCallbacks& callbacks)
{
    // Channel 0 gives the API tests a channel with every field set, so that each field's read-back
    // can be checked against these values.
    FakeCh humidity;
    humidity.serial = QStringLiteral("00A1B2C3");
    humidity.name = QStringLiteral("VR-71 Greenhouse");
    humidity.kind = 3;
    humidity.decimals = 1;
    humidity.upperLimit = QStringLiteral("80.0");
    humidity.unit = QStringLiteral("%");
    humidity.scaleExpr = QStringLiteral("変換しない");
    // The script reads this number back unchanged as c.timeDiff.
    humidity.timeDiff = 32400000;
    FakeBlock first;
    first.interval = 600000;
    first.times = {1000, 601000, 1201000};
    // The missing sample reaches the script as NaN in block.values. When the block is stored
    // again, the fake logs it as "601000@-".
    first.values = {55.5, FakeBlock::kNoValue, 57.25};
    FakeBlock second;
    // This block sets no interval, so block(1).sample(0) reads back time 5000000 and value 60.
    second.times = {5000000};
    second.values = {60};
    humidity.blocks = {first, second};
    FakeCh temperature;
    temperature.name = QStringLiteral("Cellar");
    temperature.kind = 1;
    // INT64_MAX is the value that the script sees as a timeDiff of null ("a time difference that
    // is not set is null").
    temperature.timeDiff = INT64_MAX;
    callbacks.channels = {humidity, temperature};
}

// Declaring callbacks before engine means the callbacks are constructed first and destroyed after
// the engine that refers to them. The temporary directory also outlives both.
class MacroEngineTest : public ::testing::Test {
protected:
    // Runs the script from a file of its own.
    void Run(const QString& script)
    {
        // Truncate matters because every Run reuses test.js. Without it, a shorter script would
        // keep the tail of the longer one before it.
        QFile file(dir.filePath(QStringLiteral("test.js")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(script.toUtf8());
        file.close();
        // If the write fails, ASSERT_TRUE returns from Run only, so the engine never runs and the
        // test goes on to the checks that follow.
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
    // The log holds the callback entries in the order the script made them. An empty log means the
    // script reached no callback at all.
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
    // Each case gets its own callbacks and engine, so logs, channels and stored state never pass
    // from one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCallbacks fresh;
        AddChannels(fresh);
        // Only channel 1 is selected, which is why isSelected answers false for 0 and true for 1.
        fresh.selected = {1};
        // The messageBox cases expect this answer back in the script, as Alert(3).
        fresh.messageBoxAnswer = 3;
        fresh.appInfo = QStringLiteral(
            "{\"appName\":\"Varnel Graph\",\"appVersion\":\"1.16.0\",\"language\":\"JPN\",\"viewTemperatureUnit\":\"celsius\",}");
        MacroEngine run(fresh);
        QFile file(dir.filePath(QStringLiteral("api.js")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(c.script));
        file.close();
        // All cases write to api.js. Truncate keeps a shorter script from inheriting the tail of
        // an earlier, longer one.
        run.Run(file.fileName(), 0);
        // The error message is streamed with the failure, so a case that throws shows its reason
        // and not only a failed check.
        EXPECT_FALSE(run.HasError()) << run.GetErrorMessage().toStdString();
        EXPECT_EQ(fresh.log, c.log);
        // The fake counts every callback made off the host thread. Zero shows that each call the
        // script made reached the host on its own thread.
        EXPECT_EQ(fresh.callsOffHostThread, 0);
    }
}

TEST_F(MacroEngineTest, ConfirmCancelAndMessageBoxAnswers)
{
    // With confirmAnswer 0 the script's confirm returns false. messageBoxAnswer 2 is the value the
    // script compares with Answer.NO, and the alert shows true.
    callbacks.confirmAnswer = 0;
    callbacks.messageBoxAnswer = 2;
    // The messageBox call passes an empty caption and no icon, so the log shows an empty caption
    // and an icon of 0.
    Run(QStringLiteral("alert(confirm('Go?')); alert(messageBox('Save?', '', Buttons.YES_NO) === Answer.NO)"));
    EXPECT_EQ(callbacks.log, (QStringList{"Confirm(Go?)", "Alert(false)", "MessageBox(Save?||2|0)", "Alert(true)"}));
}

// A failed run reports the line, the column where the engine knows it, and the message; a
// good run after it reports nothing.
TEST_F(MacroEngineTest, ErrorsGiveLineColumnAndMessage)
{
    // The channels are needed so that the RangeError case has a real block whose sample(-1) can
    // fail.
    AddChannels(callbacks);
    struct Case {
        const char* name;
        const char* script;
        int line;
        // The column is text rather than a number because it is empty where the engine does not
        // know it. Only the syntax error gives one.
        QString column;
        QString message;
    };
    // Column "10" traces through "var b = (;": v, a, r, space, b, space, =, space and ( take
    // columns 1 to 9, so the unexpected ";" sits at column 10.
    const Case cases[] = {
        {"syntax error", "var a = 1;\nvar b = (;", 2, "10", "SyntaxError: Expected token `)'"},
        {"thrown error", "\n\nthrow new Error('boo');", 3, "", "Error: boo"},
        {"thrown in a function", "function f() {\n  null.x;\n}\nf();", 2, "",
         "TypeError: Cannot read property 'x' of null"},
        {"thrown text", "\nthrow 'plain';", 2, "", "plain"},
        {"uncaught RangeError of a view", "\napp.channel(0).block(0).sample(-1);", 2, "", "RangeError: index out of range"},
        {"a mistake in a stored channel", "\n\napp.storeChannel({kind: 0});", 3, "",
         "RangeError: kind must be a whole number from 1 to 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same fixture engine runs every case, so each failed run has to replace the error
        // left by the case before it.
        Run(QString::fromUtf8(c.script));
        EXPECT_TRUE(engine.HasError());
        EXPECT_EQ(engine.GetErrorKind(), VnGraphMacroEngine::ScriptError);
        EXPECT_EQ(engine.GetErrorLine(), c.line);
        EXPECT_EQ(engine.GetErrorColumn(), c.column);
        EXPECT_EQ(engine.GetErrorMessage(), c.message);
    }
    EXPECT_FALSE(callbacks.log.contains(QStringLiteral("SetCh")));

    // A good run after the failures must clear the line, the column and the message, not only the
    // flag.
    Run(QStringLiteral("var fine = 1;"));
    EXPECT_FALSE(engine.HasError());
    EXPECT_EQ(engine.GetErrorLine(), 0);
    EXPECT_EQ(engine.GetErrorColumn(), QString());
    EXPECT_EQ(engine.GetErrorMessage(), QString());

    // A file that cannot be read is its own error kind, Unreadable. It has no line, but it does
    // have a message.
    engine.Run(dir.filePath(QStringLiteral("missing.js")), 0);
    EXPECT_TRUE(engine.HasError());
    EXPECT_EQ(engine.GetErrorKind(), VnGraphMacroEngine::Unreadable);
    EXPECT_EQ(engine.GetErrorLine(), 0);
    EXPECT_FALSE(engine.GetErrorMessage().isEmpty());
}

// Every mistake in a stored channel throws the documented error naming the field, and nothing is
// stored.
TEST_F(MacroEngineTest, StoredChannelMistakesNameTheField)
{
    struct Case {
        const char* channel;
        const char* message;
    };
    // The boundary cases are exact. With start 2^53−1000, interval 1000 and three values, the last
    // time is 2^53+1000, which is refused, while the good-channel test stores start 2^53−2000
    // ending at exactly 2^53. Empty blocks are passed over when the order is checked: in the last
    // case the block at times [10] ends at 10, so blocks[2] starting at 5 is blamed on blocks[0].
    const Case cases[] = {
        {"5", "TypeError: storeChannel needs a channel object"},
        {"{name: 5}", "TypeError: name must be a text"},
        {"{unit: ['%']}", "TypeError: unit must be a text"},
        {"{serial: 0x1234}", "TypeError: serial must be a text"},
        {"{serial: '00A1B2C3D'}", "RangeError: serial must be up to 8 hexadecimal digits, not \"00A1B2C3D\""},
        {"{serial: 'VR-12'}", "RangeError: serial must be up to 8 hexadecimal digits, not \"VR-12\""},
        {"{kind: 'abc'}", "TypeError: kind must be a number"},
        {"{kind: null}", "TypeError: kind must be a number"},
        {"{kind: 16}", "RangeError: kind must be a whole number from 1 to 15"},
        {"{kind: 2.5}", "RangeError: kind must be a whole number from 1 to 15"},
        {"{decimals: -7}", "RangeError: decimals must be a whole number from 0 to 9"},
        {"{decimals: 10}", "RangeError: decimals must be a whole number from 0 to 9"},
        {"{decimals: '2'}", "TypeError: decimals must be a number"},
        {"{upperLimit: 'abc'}", "RangeError: upperLimit must be a decimal number, not \"abc\""},
        {"{upperLimit: '1e999'}", "RangeError: upperLimit must be a decimal number, not \"1e999\""},
        {"{lowerLimit: ' 5'}", "RangeError: lowerLimit must be a decimal number, not \" 5\""},
        {"{upperLimit: Infinity}", "RangeError: upperLimit must be a finite number"},
        {"{lowerLimit: NaN}", "RangeError: lowerLimit must be a finite number"},
        {"{lowerLimit: true}", "TypeError: lowerLimit must be a number or a text of one"},
        {"{timeDiff: '9h'}", "TypeError: timeDiff must be a number"},
        {"{timeDiff: 1.5}", "RangeError: timeDiff must be a whole number from -86400000 to 86400000"},
        {"{timeDiff: 86400001}", "RangeError: timeDiff must be a whole number from -86400000 to 86400000"},
        {"{blocks: {length: 1}}", "TypeError: blocks must be an array of blocks"},
        {"{blocks: [5]}", "TypeError: blocks[0] must be a block object"},
        {"{blocks: [{start: 0, interval: 1000, values: 5}]}",
         "TypeError: blocks[0].values must be a Float64Array or an array of numbers"},
        {"{blocks: [{start: 0, interval: 1000}]}", "TypeError: blocks[0].values is missing"},
        {"{blocks: [{start: 0, interval: 1000, values: [1, '2']}]}", "TypeError: blocks[0].values[1] must be a number"},
        {"{blocks: [{start: 0, interval: 1000, values: [1, 2, null]}]}",
         "TypeError: blocks[0].values[2] must be a number"},
        {"{blocks: [{interval: 1000, values: [1]}]}", "TypeError: blocks[0].start is missing (or give blocks[0].times)"},
        {"{blocks: [{start: 0, values: [1]}]}", "TypeError: blocks[0].interval is missing (or give blocks[0].times)"},
        {"{blocks: [{start: '0', interval: 1000, values: [1]}]}", "TypeError: blocks[0].start must be a number"},
        {"{blocks: [{start: 0.5, interval: 1000, values: [1]}]}",
         "RangeError: blocks[0].start must be a whole number from -9007199254740992 to 9007199254740992"},
        {"{blocks: [{start: NaN, interval: 1000, values: [1]}]}",
         "RangeError: blocks[0].start must be a whole number from -9007199254740992 to 9007199254740992"},
        {"{blocks: [{start: 0, interval: 0, values: [1]}]}",
         "RangeError: blocks[0].interval must be a whole number from 1 to 9007199254740992"},
        {"{blocks: [{start: 0, interval: 1000.5, values: [1]}]}",
         "RangeError: blocks[0].interval must be a whole number from 1 to 9007199254740992"},
        {"{blocks: [{start: 2 ** 53 - 1000, interval: 1000, values: [1, 2, 3]}]}",
         "RangeError: blocks[0] ends beyond the range of times (2^53 ms)"},
        {"{blocks: [{start: 0, interval: 2 ** 53, values: [1, 2, 3]}]}",
         "RangeError: blocks[0] ends beyond the range of times (2^53 ms)"},
        {"{blocks: [{times: 'abc', values: [1]}]}",
         "TypeError: blocks[0].times must be a Float64Array or an array of numbers"},
        {"{blocks: [{times: [1, 2], values: [1]}]}", "RangeError: blocks[0].times and blocks[0].values differ in length"},
        {"{blocks: [{times: [3000, 1000, 2000], values: [1, 2, 3]}]}",
         "RangeError: blocks[0].times[1] must be later than blocks[0].times[0]"},
        {"{blocks: [{times: new Float64Array([1000, 2000, 2000]), values: [1, 2, 3]}]}",
         "RangeError: blocks[0].times[2] must be later than blocks[0].times[1]"},
        {"{blocks: [{times: [1000, 1500.5], values: [1, 2]}]}",
         "RangeError: blocks[0].times[1] must be whole milliseconds within ±2^53"},
        {"{blocks: [{times: [NaN], values: [1]}]}", "RangeError: blocks[0].times[0] must be whole milliseconds within ±2^53"},
        {"{blocks: [{times: [1000, Infinity], values: [1, 2]}]}",
         "RangeError: blocks[0].times[1] must be whole milliseconds within ±2^53"},
        {"{blocks: [{times: [-(2 ** 53) - 2], values: [1]}]}",
         "RangeError: blocks[0].times[0] must be whole milliseconds within ±2^53"},
        {"{blocks: [{start: 5000, interval: 1000, values: [1, 2]}, {times: [6000], values: [3]}]}",
         "RangeError: blocks[1] must start after blocks[0] ends"},
        {"{blocks: [{times: [10], values: [1]}, {times: [], values: []}, {start: 5, interval: 1, values: [2]}]}",
         "RangeError: blocks[2] must start after blocks[0] ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // Clearing the log for each case lets the empty-log check below prove that a refused
        // channel made no callback at all, SetCh included.
        callbacks.log.clear();
        Run(QStringLiteral("\napp.storeChannel(%1);").arg(QString::fromUtf8(c.channel)));
        EXPECT_TRUE(engine.HasError());
        EXPECT_EQ(engine.GetErrorMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(engine.GetErrorLine(), 2);
        EXPECT_EQ(callbacks.log, QStringList());
    }
}

// Good channels of every form reach the host exactly as the script gave them.
TEST_F(MacroEngineTest, GoodStoredChannelsAreReadBackExactly)
{
    struct Case {
        const char* name;
        const char* channel;
        const char* stored;
    };
    // The expected strings follow the fake's log form: index, serial, name, kind, decimals, upper
    // and lower limit, unit, time difference, then blocks separated by ";", each as
    // "interval:time@value,...". The defaults read back as index −1, kind 15, decimals 1 and a
    // time difference of "none". Limits keep the script's own text ("+1.5e3"). NaN and Infinity
    // values both appear as "-". Blocks given by times, a channel's own block included, log an
    // interval of 0.
    const Case cases[] = {
        {"nothing given: the defaults", "{}", "SetCh(-1|||15|1||||none|)"},
        {"null for the texts and the time difference",
         "{serial: null, name: null, unit: null, upperLimit: null, lowerLimit: '', timeDiff: null}",
         "SetCh(-1|||15|1||||none|)"},
        {"every field at its lower end, evenly spaced from a typed array of another kind",
         "{serial: '', name: 'VR-12 Attic', kind: 1, decimals: 0, upperLimit: 80, lowerLimit: '-10.5', unit: '°C',"
         " timeDiff: -86400000, blocks: [{start: -(2 ** 53), interval: 1, values: new Float32Array([1.5, NaN])}]}",
         "SetCh(-1||VR-12 Attic|1|0|80|-10.5|°C|-86400000|1:-9007199254740992@1.5,-9007199254740991@-)"},
        {"every field at its upper end, own times from plain arrays",
         "{serial: '00abcDEF', kind: 15, decimals: 9, upperLimit: '+1.5e3', lowerLimit: -0.1, timeDiff: 86400000,"
         " blocks: [{times: [1000, 2 ** 53], values: [Infinity, 0.1]}]}",
         "SetCh(-1|00abcDEF||15|9|+1.5e3|-0.1||86400000|0:1000@-,9007199254740992@0.1)"},
        {"an evenly spaced block ending at the end of the range",
         "{blocks: [{start: 2 ** 53 - 2000, interval: 1000, values: new Float64Array([1, 2, 3])}]}",
         "SetCh(-1|||15|1||||none|1000:9007199254738992@1,9007199254739992@2,9007199254740992@3)"},
        {"blocks in order around an empty one, a part of a typed array",
         "{blocks: [{times: [10, 20], values: new Float64Array([0, 1.25, 2.5, 0]).subarray(1, 3)},"
         " {times: [], values: []}, {start: 21, interval: 5, values: [-3]}]}",
         "SetCh(-1|||15|1||||none|0:10@1.25,20@2.5;0:;5:21@-3)"},
        {"a channel's own block, stored as it is", "{blocks: [app.channel(0).block(0)]}",
         "SetCh(-1|||15|1||||none|0:1000@55.5,601000@-,1201000@57.25)"},
    };
    // The channels must exist before the last case, which stores app.channel(0).block(0).
    AddChannels(callbacks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        callbacks.log.clear();
        Run(QStringLiteral("app.storeChannel(%1);").arg(QString::fromUtf8(c.channel)));
        EXPECT_FALSE(engine.HasError()) << engine.GetErrorMessage().toStdString();
        // The filter drops the GetCh entry that the last case's app.channel(0) adds, leaving only
        // the stored channel to compare.
        EXPECT_EQ(callbacks.log.filter(QStringLiteral("SetCh")), QStringList{QString::fromUtf8(c.stored)});
    }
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
    // The second run would see "number" if the first run's global survived into it.
    Run(QStringLiteral("var left = 1;"));
    Run(QStringLiteral("alert(typeof left);"));
    EXPECT_EQ(callbacks.log, QStringList{QStringLiteral("Alert(undefined)")});
}

// The limits and the user stop a run as an error of their kind, without a line; the next run
// runs.
TEST_F(MacroEngineTest, StopsEndTheRun)
{
    struct Case {
        const char* name;
        const char* script;
        std::function<void()> arrange;
        // Each case expects a different stop kind: the time limit, the memory bound, the host's
        // Stop and the user's stop.
        VnGraphMacroEngine::ErrorKind kind;
        QStringList log;
    };
    // The timer calls Stop from the host's event loop. It can only fire if Run lets host events
    // run while the script loops.
    QTimer stopper;
    stopper.setSingleShot(true);
    // Both stop cases that use a timer stop the fixture's engine, because this connection captures
    // the test object.
    QObject::connect(&stopper, &QTimer::timeout, [this] { engine.Stop(); });
    const Case cases[] = {
        // The limit counts from before the engine compiles the script: long enough for a loaded
        // machine to reach the loop.
        {"the time limit", "alert('start');\nfor (;;) {}",
         [] { MacroEngine::SetScriptTimeLimitForTest(std::chrono::seconds(1)); }, VnGraphMacroEngine::TimeLimit,
         {"Alert(start)"}},
        {"the memory bound", "const kept = [];\nfor (;;) kept.push(new Array(10000).fill(0.5));",
         [] { MacroEngine::SetMemoryBoundForTest(64 << 20); }, VnGraphMacroEngine::MemoryLimit, {}},
        // The host's events run while the script does: the timer's Stop reaches the loop.
        {"the host's stop", "for (;;) {}", [&stopper] { stopper.start(100); }, VnGraphMacroEngine::Stopped, {}},
        {"the user's stop in a box; what follows does not run",
         "for (let i = 0; i < 5; ++i) {\n  try { alert(i); } catch (e) {}\n  app.deleteChannel(i);\n}",
         [this] {
             // The fake's box count starts again so that the stop falls on the second box, the
             // alert for i = 1. Log entries up to that alert appear, and nothing after it does.
             // The try/catch around alert does not catch the stop, so deleteChannel(1) never runs.
             callbacks.boxes = 0;
             callbacks.stopAtBox = 2;
         }, VnGraphMacroEngine::Stopped, {"Alert(0)", "DeleteCh(0)", "Alert(1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        callbacks.log.clear();
        c.arrange();
        Run(QString::fromUtf8(c.script));
        // The limits are put back before the checks, so the follow-up run below and every later
        // case run under the usual limits whether or not this case passed.
        MacroEngine::SetScriptTimeLimitForTest(MacroEngine::kScriptTimeLimit);
        MacroEngine::SetMemoryBoundForTest(0);
        EXPECT_TRUE(engine.HasError());
        EXPECT_EQ(engine.GetErrorKind(), c.kind);
        // A stop is not a script error, so it has neither a line nor a message.
        EXPECT_EQ(engine.GetErrorLine(), 0);
        EXPECT_EQ(engine.GetErrorMessage(), QString());
        EXPECT_EQ(callbacks.log, c.log);

        // A run after any kind of stop must work, which shows that a stop leaves the engine
        // usable.
        Run(QStringLiteral("var after = 1;"));
        EXPECT_FALSE(engine.HasError());
    }
}

// A run waits for the release of earlier runs' engines, the host's events running meanwhile: a
// stop then ends it before its script starts, and once the release has ended a run runs.
TEST_F(MacroEngineTest, RunsWaitForTheReleaseOfEarlierEngines)
{
    // A deleted engine's last run: handed back, its engine released when the gate opens.
    const auto gate = std::make_shared<Gate>();
    // This ScriptThread stands in for an earlier engine's last run. It hands back at once and then
    // holds its release at the gate. The gate is shared so the thread may outlive the test.
    MacroEngine::KeepUntilEnded(std::make_unique<ScriptThread>(*QAbstractEventDispatcher::instance(),
                                                               [gate](const std::function<void()>& handBack) {
                                                                   handBack();
                                                                   gate->Wait();
                                                               }));
    QTimer stopper;
    stopper.setSingleShot(true);
    QObject::connect(&stopper, &QTimer::timeout, [this] { engine.Stop(); });
    // A zero timeout fires at the first pass of the event loop, which happens while Run waits for
    // the held release. Stop therefore ends the run before its script starts.
    stopper.start(0);
    Run(QStringLiteral("alert('ran');"));
    EXPECT_TRUE(engine.HasError());
    EXPECT_EQ(engine.GetErrorKind(), VnGraphMacroEngine::Stopped);
    // With no script thread to take and an empty log, the script shows that it never started.
    EXPECT_FALSE(engine.TakeScriptThread()) << "a script started";
    EXPECT_EQ(callbacks.log, QStringList());

    // Opening the gate lets the held release finish, so the next Run no longer has to wait.
    gate->Open();
    stopper.start(kDeadlineMs);  // only for a run that would wait for ever
    Run(QStringLiteral("alert('ran');"));
    // The stopper is stopped so it cannot fire later and stop an engine that has already ended its
    // run.
    stopper.stop();
    EXPECT_FALSE(engine.HasError());
    EXPECT_EQ(callbacks.log, QStringList{QStringLiteral("Alert(ran)")});
}

// A run ends, its outcome handed back, while its engine is held before its release: the host
// does not wait for memory the script filled.
TEST_F(MacroEngineTest, TheRunEndsBeforeItsEngineIsReleased)
{
    // The gate blocks the hook until the test opens it. The done flag is atomic because the hook
    // sets it on another thread while the test reads it.
    struct Release {
        Gate gate;
        std::atomic<bool> done{false};
    };
    const auto release = std::make_shared<Release>();
    // The hook runs before the engine is released and blocks there until the gate opens. This
    // holds the release for as long as the test wants.
    MacroEngine::SetBeforeEngineReleaseForTest([release] {
        release->gate.Wait();
        release->done = true;
    });
    // The guard clears the hook and opens the gate even if the test ends early. Without it the
    // held thread would wait until the deadline, and later runs would hit the hook.
    const auto openGate = qScopeGuard([release] {
        MacroEngine::SetBeforeEngineReleaseForTest({});
        release->gate.Open();
    });

    Run(QStringLiteral("alert('ran');\nthrow new Error('late');"));
    // Run has already returned with the full outcome while the release is still held, so the run's
    // end cannot have waited for it.
    EXPECT_FALSE(release->done) << "the engine was released before the run ended";
    EXPECT_EQ(callbacks.log, QStringList{QStringLiteral("Alert(ran)")});
    EXPECT_TRUE(engine.HasError());
    EXPECT_EQ(engine.GetErrorLine(), 2);
    EXPECT_EQ(engine.GetErrorMessage(), QStringLiteral("Error: late"));

    release->gate.Open();
    // The release finishes only after the gate opens, which the test waits for up to the deadline.
    EXPECT_TRUE(QTest::qWaitFor([&release] { return release->done.load(); }, kDeadlineMs));
}

// ExportedSymbols lists the library's symbols using the tool named by VG_NM. An exact set means no
// fifth function is exported.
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
    // Creating an engine before VnGraphMacroInitialize returns null.
    EXPECT_EQ(VnGraphMacroCreate(&callbacks), nullptr);
    VnGraphMacroInitialize();
    // After initialising, null callbacks still give no engine.
    EXPECT_EQ(VnGraphMacroCreate(nullptr), nullptr);
    VnGraphMacroEngine* engine = VnGraphMacroCreate(&callbacks);
    ASSERT_NE(engine, nullptr);
    EXPECT_FALSE(engine->HasError());
    VnGraphMacroDelete(engine);
    // Deleting null is accepted with no effect.
    VnGraphMacroDelete(nullptr);
    VnGraphMacroFinalize();
    // After VnGraphMacroFinalize, creating an engine returns null again.
    EXPECT_EQ(VnGraphMacroCreate(&callbacks), nullptr);
}

}  // namespace

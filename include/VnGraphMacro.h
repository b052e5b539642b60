#pragma once

// Macro engine library: runs the user's `.js` macro scripts and calls the host back while a
// script runs. The host reads the engine's channel data through these interfaces and hands the
// engine its own channels through them.
//
// Everything the host calls and every callback runs on the host's user-interface thread. The
// script itself runs on a thread of the engine; while it runs, Run handles the events of the
// host's thread (so that the host's windows paint and its timers run) and delivers the script's
// callbacks there one at a time. A watchdog thread of the engine stops the script after 60 s of
// script time (time spent in a callback that waits for the user does not count) or when the
// process has grown by more than the memory bound; it calls nothing of the host. A run ends for
// the host as its script ends; what the script filled the memory with is released afterwards on
// the engine's thread, which can take as long as the filling took: the next run waits for that
// before its script starts (handling the events meanwhile), and so does VnGraphMacroFinalize.
// Wide texts are QString.

#include <QString>

#include <cstdint>

// One block of a channel's samples.
class VnGraphMacroDataBlock {
public:
    virtual ~VnGraphMacroDataBlock() = default;
    // Sample interval in milliseconds; -1 (the host's views) or 0 (the engine's data) when the
    // samples carry their own times.
    virtual std::int64_t GetInterval() const = 0;
    // Number of samples.
    virtual int GetCount() const = 0;
    // Sample `index`: its time in milliseconds and its value. False when the sample holds no
    // value. Throws std::out_of_range when index is negative or not below GetCount.
    virtual bool GetData(int index, std::int64_t& time, double& value) const = 0;
};

// One channel: its texts, settings and sample blocks.
class VnGraphMacroCh {
public:
    virtual ~VnGraphMacroCh() = default;
    // The logger serial as hexadecimal digits without a prefix.
    virtual QString GetSerial() const = 0;
    virtual QString GetName() const = 0;
    // What the channel measures (1 Celsius temperature ... 15 other).
    virtual int GetKind() const = 0;
    virtual int GetDecimals() const = 0;
    // Decimal texts; empty for no limit.
    virtual QString GetUpperLimit() const = 0;
    virtual QString GetLowerLimit() const = 0;
    virtual QString GetUnit() const = 0;
    virtual QString GetScaleExpr() const = 0;
    // Time difference from universal time, in milliseconds.
    virtual std::int64_t GetTimeDiff() const = 0;
    virtual int GetBlockCount() const = 0;
    // Block `index`; null when index is negative or not below GetBlockCount. The block lives as
    // long as the channel.
    virtual const VnGraphMacroDataBlock* GetBlock(int index) const = 0;
};

// The host's side: the engine calls it while a script runs (see libs/macro/README.md for the
// script API over these calls). Slot order: OnBeginMacro, OnEndMacro, Alert, Confirm, MessageBox,
// GetAppInfo, GetChCount, GetCh, IsChSelected, SetCh, DeleteCh.
class VnGraphMacroCallbacks {
public:
    virtual ~VnGraphMacroCallbacks() = default;
    // The host opens and closes one run; the engine itself calls neither.
    virtual void OnBeginMacro() = 0;
    virtual void OnEndMacro() = 0;
    // The three boxes answer kStopAnswer when the user chose to stop the macro there; the engine
    // then stops the run as Stop does.
    static constexpr int kStopAnswer = -1;
    // MessageBox with the text, no caption, buttons 0 and icon 1; its answer.
    virtual int Alert(const QString& text) = 0;
    // MessageBox with the text, no caption, buttons 1 and icon 3: 1 for OK, 0 for Cancel.
    virtual int Confirm(const QString& text) = 0;
    // A modal box. buttons: 0 OK, 1 OK and Cancel, 2 Yes and No (any other as 0); icon:
    // 1 exclamation, 2 information, 3 question, 4 error (any other: none); a null or empty caption
    // is the application title. Answers 1 OK, 3 Yes, 2 No, 0 anything else.
    virtual int MessageBox(const QString& text, const QString& caption, int buttons, int icon) = 0;
    // {"appName":"...","appVersion":"...","language":"...","viewTemperatureUnit":"...",}: the
    // values unescaped, the last entry with its comma.
    virtual QString GetAppInfo() = 0;
    virtual int GetChCount() = 0;
    // A view of the channel at `index`, valid until the run ends; null when there is none.
    virtual VnGraphMacroCh* GetCh(int index) = 0;
    virtual bool IsChSelected(int index) = 0;
    // Adds a channel made of `channel` (read during the call) at `index`, or at the end for an
    // index that is negative or not below the channel count. 0.
    virtual int SetCh(int index, const VnGraphMacroCh* channel) = 0;
    // Deletes the channel at `index`; nothing for an index without a channel.
    virtual void DeleteCh(int index) = 0;
};

// One engine runs one script at a time. Slot order after the destructor: Run, HasError,
// GetErrorLine, GetErrorColumn, GetErrorMessage, GetErrorKind, Stop.
class VnGraphMacroEngine {
public:
    // Why the last run failed.
    enum ErrorKind : int {
        ScriptError,   // a syntax error or an exception the script did not catch (the message)
        TimeLimit,     // stopped after the script time limit
        MemoryLimit,   // stopped when the process grew by more than the memory bound
        Stopped,       // stopped by Stop or by the user's answer in a box
        Unreadable,    // the script file could not be read (the message gives the reason)
    };

    virtual ~VnGraphMacroEngine() = default;
    // Runs the script file (UTF-8) and returns when it has ended, after all its callbacks;
    // `reserved` is 0. A script that fails, throws or is stopped ends the run with an error, as
    // does a stop while the run waits for an earlier run's memory to be released.
    virtual void Run(const QString& path, int reserved) = 0;
    // Whether the last run ended with an error, and where and why: the line (0 when unknown),
    // the column as text (empty when unknown) and the message (the script's error, or the
    // reason an Unreadable file could not be read; empty for the stops).
    virtual bool HasError() const = 0;
    virtual int GetErrorLine() const = 0;
    virtual QString GetErrorColumn() const = 0;
    virtual QString GetErrorMessage() const = 0;
    virtual ErrorKind GetErrorKind() const = 0;
    // Stops the running script: Run ends with a Stopped error. Called on the host's thread while
    // Run handles its events; nothing outside a run.
    virtual void Stop() = 0;
};

// The library is built with hidden visibility; these four functions are all it exports.
#define VNGRAPHMACRO_API __attribute__((visibility("default")))

// Once before the first engine is made, and once after the last one is deleted: Finalize waits
// until the memory of every run has been released.
VNGRAPHMACRO_API void VnGraphMacroInitialize();
VNGRAPHMACRO_API void VnGraphMacroFinalize();
// A new engine that calls `callbacks` back (kept, not owned); null for null callbacks and while
// the library is not initialised.
VNGRAPHMACRO_API VnGraphMacroEngine* VnGraphMacroCreate(VnGraphMacroCallbacks* callbacks);
// Frees the engine (null is ignored); not while it runs. The memory of its last run may still be
// being released then: the next run and VnGraphMacroFinalize wait for that.
VNGRAPHMACRO_API void VnGraphMacroDelete(VnGraphMacroEngine* engine);

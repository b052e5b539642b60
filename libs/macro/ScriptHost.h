#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

#include <vector>

class QJSEngine;
class VnGraphMacroCallbacks;
class VnGraphMacroCh;

namespace vnmacro {

class HostThread;
class StopSwitch;
class Watchdog;

// The script API's native half: the prelude (ScriptApi) wraps these calls into the objects
// scripts see, and no script reaches this object itself. It lives in the script's thread; each
// call passes the script's request to the host's callbacks on the host's thread. An exception of
// the host becomes a JavaScript exception (a std::out_of_range a RangeError) instead of crossing
// the engine. Indexes arrive as numbers: one that is not a whole number in the range of int
// counts as -1, which names no channel or block. Channel views are known to scripts by handles,
// positions in the list of views this run was given.
class ScriptHost : public QObject {
    Q_OBJECT
public:
    ScriptHost(QJSEngine& engine, VnGraphMacroCallbacks& callbacks, HostThread& host, Watchdog& watchdog,
               StopSwitch& stop);
    ~ScriptHost() override;

    // The boxes' answers; 0 after the user chose to stop the macro there (which stops the run).
    Q_INVOKABLE int alert(const QString& text);
    Q_INVOKABLE int confirm(const QString& text);
    Q_INVOKABLE int messageBox(const QString& text, const QString& caption, double buttons, double icon);
    // The application information as an object of its texts.
    Q_INVOKABLE QJSValue appInfo();
    Q_INVOKABLE int chCount();
    // The channel's texts and numbers, its block count and a handle; null when there is none.
    Q_INVOKABLE QJSValue channel(double index);
    Q_INVOKABLE bool isSelected(double index);
    // {interval, count} of the block; null when there is none.
    Q_INVOKABLE QJSValue blockInfo(int handle, double index);
    // {times, values}: ArrayBuffers of the block's doubles, NaN for a sample without a value.
    Q_INVOKABLE QJSValue blockData(int handle, double index);
    // `data`: the prelude's checked form (serial, name, kind, decimals, upperLimit, lowerLimit,
    // unit, timeDiff (null: not set), blocks of {interval (0 with times), start, times, values}:
    // ArrayBuffers of doubles). Here the samples' times are checked: whole milliseconds within
    // the range of times, rising within a block, and each block after the one before.
    Q_INVOKABLE void storeChannel(double index, const QJSValue& data);
    Q_INVOKABLE void deleteChannel(double index);

private:
    // Runs the call; false after its exception became a thrown JavaScript error.
    template <class Call>
    bool Guarded(Call&& call);
    // A box on the host's thread, during which the watchdog pauses. Its answer; 0 after an
    // exception, and after the user's stop.
    template <class Call>
    int AskUser(Call&& call);
    const VnGraphMacroCh* View(int handle) const;

    QJSEngine& m_engine;
    VnGraphMacroCallbacks& m_callbacks;
    HostThread& m_host;
    Watchdog& m_watchdog;
    StopSwitch& m_stop;
    std::vector<VnGraphMacroCh*> m_views;
};

}  // namespace vnmacro

#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

#include <vector>

class QJSEngine;
class VnGraphMacroCallbacks;
class VnGraphMacroCh;

namespace vnmacro {

class Watchdog;

// The script API's native half: the prelude (ScriptApi) wraps these calls into the objects
// scripts see, and no script reaches this object itself. Each call passes the script's request
// to the host's callbacks; an exception of the host becomes a JavaScript exception (a
// std::out_of_range a RangeError) instead of crossing the engine. Indexes arrive as numbers: one
// that is not a whole number in the range of int counts as -1, which names no channel, block or
// sample. Channel views are known to scripts by handles, positions in the list of views this run
// was given.
class ScriptHost : public QObject {
    Q_OBJECT
public:
    ScriptHost(QJSEngine& engine, VnGraphMacroCallbacks& callbacks, Watchdog& watchdog);
    ~ScriptHost() override;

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
    // {time, value} of one sample; a RangeError past the block's ends.
    Q_INVOKABLE QJSValue sample(int handle, double block, double index);
    // `data`: the prelude's normal form (serial, name, kind, decimals, upperLimit, lowerLimit,
    // unit, timeDiff (null: not set), blocks of {interval, start, times, values}).
    Q_INVOKABLE void storeChannel(double index, const QJSValue& data);
    Q_INVOKABLE void deleteChannel(double index);

private:
    // Runs the call; false after its exception became a thrown JavaScript error.
    template <class Call>
    bool Guarded(Call&& call);
    // Guarded for a callback that waits for the user: the watchdog pauses meanwhile. Its answer, 0
    // after an exception.
    template <class Call>
    int AskUser(Call&& call);
    const VnGraphMacroCh* View(int handle) const;

    QJSEngine& m_engine;
    VnGraphMacroCallbacks& m_callbacks;
    Watchdog& m_watchdog;
    std::vector<VnGraphMacroCh*> m_views;
};

}  // namespace vnmacro

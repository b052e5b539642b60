/*
 * Serves the native calls of the script API's prelude on the script's thread. Each method runs its
 * work inside Guarded, which turns a C++ exception into a JavaScript error of the engine, and
 * reaches the program's callbacks only through m_host.Call. Channel views the host returns are
 * kept in m_views for the run and given to the script as handles, meaning their positions there;
 * blockInfo and blockData take those handles back. storeChannel rebuilds a ScriptCh from the
 * prelude's checked object, checks the sample times the prelude leaves unchecked, and passes the
 * channel to SetCh.
 */
#include "libs/macro/ScriptHost.h"

#include "VnGraphMacro.h"
#include "libs/macro/HostThread.h"
#include "libs/macro/ScriptCh.h"
#include "libs/macro/StopSwitch.h"
#include "libs/macro/Watchdog.h"

#include <QByteArray>
#include <QJSEngine>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace vnmacro {

namespace {

// A script's mistake found here; thrown as a JavaScript error of the type.
struct ScriptError {
    QJSValue::ErrorType type;
    QString message;
};

// The range of times: the largest magnitude of a millisecond count that a double holds exactly.
constexpr std::int64_t kTimeLimit = std::int64_t(1) << 53;

int IndexArg(double index)
{
    // NaN fails both comparisons, so it becomes -1 like a fractional or out-of-range index. For
    // example, 2.5 and 1e10 both give -1.
    if (!(index >= INT_MIN && index <= INT_MAX) || std::trunc(index) != index)
        return -1;
    return static_cast<int>(index);
}

// The texts and numbers of a channel view, read on the host's thread.
struct ViewFields {
    QString serial;
    QString name;
    int kind = 0;
    int decimals = 0;
    QString upperLimit;
    QString lowerLimit;
    QString unit;
    QString scaleExpr;
    std::int64_t timeDiff = 0;
    int blockCount = 0;
};

// The block of the prelude's checked form; `name` is how the script knows it ("blocks[2]").
ScriptBlock MakeBlock(QJSEngine& engine, const QJSValue& source, const QString& name)
{
    ScriptBlock block;
    block.values = engine.fromScriptValue<QByteArray>(source.property(QStringLiteral("values")));
    const QJSValue times = source.property(QStringLiteral("times"));
    // The prelude sets times to null for evenly spaced blocks, so null selects the start and
    // interval form.
    if (!times.isNull()) {
        block.times = engine.fromScriptValue<QByteArray>(times);
        for (int i = 0; i < block.GetCount(); ++i) {
            const double time = DoubleAt(block.times, i);
            // Written as a negated comparison so that a NaN time fails too.
            if (!(std::abs(time) <= static_cast<double>(kTimeLimit)) || std::trunc(time) != time)
                throw ScriptError{QJSValue::RangeError,
                                  QStringLiteral("%1.times[%2] must be whole milliseconds within ±2^53").arg(name).arg(i)};
            // Times must rise strictly: an equal or NaN neighbour fails. For example, times 0, 10,
            // 10 fail at index 2.
            if (i > 0 && !(time > DoubleAt(block.times, i - 1)))
                throw ScriptError{QJSValue::RangeError, QStringLiteral("%1.times[%2] must be later than %1.times[%3]")
                                                            .arg(name)
                                                            .arg(i)
                                                            .arg(i - 1)};
        }
        return block;
    }
    // The prelude has already checked both as whole numbers: interval from 1 and start within
    // ±2^53. The casts therefore lose nothing.
    block.interval = static_cast<std::int64_t>(source.property(QStringLiteral("interval")).toNumber());
    block.start = static_cast<std::int64_t>(source.property(QStringLiteral("start")).toNumber());
    std::int64_t span = 0;
    std::int64_t last = 0;
    // For example, start 2^53 − 10, interval 5 and 4 samples give span 15 and last 2^53 + 5, which
    // is too late. An overflow in either step is reported the same way. Because interval is
    // positive, the last time is never below start.
    if (block.GetCount() > 0 &&
        (__builtin_mul_overflow(block.interval, std::int64_t(block.GetCount() - 1), &span) ||
         __builtin_add_overflow(block.start, span, &last) || last > kTimeLimit))
        throw ScriptError{QJSValue::RangeError, name + QStringLiteral(" ends beyond the range of times (2^53 ms)")};
    return block;
}

// The time of the block's first and last sample (the block holds one or more).
std::int64_t FirstTime(const ScriptBlock& block)
{
    // The precondition is at least one sample: on an empty block, GetData throws out_of_range.
    // storeChannel skips empty blocks before calling this.
    std::int64_t time = 0;
    double value = 0;
    block.GetData(0, time, value);
    return time;
}

std::int64_t LastTime(const ScriptBlock& block)
{
    std::int64_t time = 0;
    double value = 0;
    block.GetData(block.GetCount() - 1, time, value);
    return time;
}

}  // namespace

ScriptHost::ScriptHost(QJSEngine& engine, VnGraphMacroCallbacks& callbacks, HostThread& host, Watchdog& watchdog,
                       StopSwitch& stop)
    : m_engine(engine), m_callbacks(callbacks), m_host(host), m_watchdog(watchdog), m_stop(stop)
{
}

ScriptHost::~ScriptHost() = default;

// Returns whether the call ran to its end. ScriptError is not a std::exception, and out_of_range
// is caught before its base class, so each kind keeps its own JavaScript error type. throwError
// leaves the error pending in the engine, so the script sees it when the native call returns.
template <class Call>
bool ScriptHost::Guarded(Call&& call)
{
    try {
        call();
        return true;
    } catch (const ScriptError& error) {
        m_engine.throwError(error.type, error.message);
    } catch (const std::out_of_range&) {
        m_engine.throwError(QJSValue::RangeError, QStringLiteral("index out of range"));
    } catch (const std::exception& error) {
        m_engine.throwError(QJSValue::GenericError, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        m_engine.throwError(QJSValue::GenericError, QStringLiteral("the program failed"));
    }
    return false;
}

template <class Call>
int ScriptHost::AskUser(Call&& call)
{
    // Stays 0 when Guarded caught an error.
    int answer = 0;
    Guarded([&] {
        // Held through the host call, so, as MacroEngine states, the time spent waiting for the
        // user does not count against the script time limit.
        const Watchdog::UserWait wait(m_watchdog);
        answer = m_host.Call(call);
    });
    // The stop answer ends the run through the stop switch, and the script is given 0 in place of
    // that answer.
    if (answer != VnGraphMacroCallbacks::kStopAnswer)
        return answer;
    m_stop.Stop(StopSwitch::Reason::Stopped);
    return 0;
}

int ScriptHost::alert(const QString& text)
{
    return AskUser([&] { return m_callbacks.Alert(text); });
}

int ScriptHost::confirm(const QString& text)
{
    return AskUser([&] { return m_callbacks.Confirm(text); });
}

int ScriptHost::messageBox(const QString& text, const QString& caption, double buttons, double icon)
{
    // A buttons or icon value that is not a whole number in int range reaches the callback as -1.
    return AskUser([&] { return m_callbacks.MessageBox(text, caption, IndexArg(buttons), IndexArg(icon)); });
}

QJSValue ScriptHost::appInfo()
{
    QJSValue info = m_engine.newObject();
    Guarded([&] {
        // The host's text is not JSON (a comma before the brace, values unescaped): its
        // "key":"value" pairs are read one by one.
        static const QRegularExpression pair(QStringLiteral("\"([^\"]*)\":\"([^\"]*)\""));
        // For example, a text holding "name":"X","ver":"1" gives info.name "X" and info.ver "1".
        // Anything outside such pairs is ignored.
        const QString text = m_host.Call([&] { return m_callbacks.GetAppInfo(); });
        for (const QRegularExpressionMatch& match : pair.globalMatch(text))
            info.setProperty(match.captured(1), match.captured(2));
    });
    return info;
}

int ScriptHost::chCount()
{
    int count = 0;
    Guarded([&] { count = m_host.Call([&] { return m_callbacks.GetChCount(); }); });
    return count;
}

QJSValue ScriptHost::channel(double index)
{
    QJSValue result(QJSValue::NullValue);
    Guarded([&] {
        ViewFields fields;
        // The view's fields are read inside the host call so that its getters run on the host's
        // thread, and the script's thread copies only plain values.
        VnGraphMacroCh* view = m_host.Call([&] {
            VnGraphMacroCh* got = m_callbacks.GetCh(IndexArg(index));
            if (got)
                fields = {got->GetSerial(),     got->GetName(),     got->GetKind(),      got->GetDecimals(),
                          got->GetUpperLimit(), got->GetLowerLimit(), got->GetUnit(),    got->GetScaleExpr(),
                          got->GetTimeDiff(),   got->GetBlockCount()};
            return got;
        });
        if (!view)
            return;
        // Each call appends a new entry, even for an index asked for before. Handles therefore
        // grow with every call and stay valid for the rest of the run.
        m_views.push_back(view);
        QJSValue object = m_engine.newObject();
        object.setProperty(QStringLiteral("handle"), static_cast<int>(m_views.size() - 1));
        object.setProperty(QStringLiteral("serial"), fields.serial);
        object.setProperty(QStringLiteral("name"), fields.name);
        object.setProperty(QStringLiteral("kind"), fields.kind);
        object.setProperty(QStringLiteral("decimals"), fields.decimals);
        object.setProperty(QStringLiteral("upperLimit"), fields.upperLimit);
        object.setProperty(QStringLiteral("lowerLimit"), fields.lowerLimit);
        object.setProperty(QStringLiteral("unit"), fields.unit);
        object.setProperty(QStringLiteral("scaleExpr"), fields.scaleExpr);
        // INT64_MAX stands for no time difference and becomes null. storeChannel maps null back to
        // INT64_MAX.
        object.setProperty(QStringLiteral("timeDiff"), fields.timeDiff == INT64_MAX
                                                           ? QJSValue(QJSValue::NullValue)
                                                           : QJSValue(static_cast<double>(fields.timeDiff)));
        object.setProperty(QStringLiteral("blockCount"), fields.blockCount);
        result = object;
    });
    return result;
}

bool ScriptHost::isSelected(double index)
{
    bool selected = false;
    Guarded([&] { selected = m_host.Call([&] { return m_callbacks.IsChSelected(IndexArg(index)); }); });
    return selected;
}

const VnGraphMacroCh* ScriptHost::View(int handle) const
{
    // Handles belong to this ScriptHost, which lives for one run, so any number it never gave out
    // is rejected.
    if (handle < 0 || static_cast<std::size_t>(handle) >= m_views.size())
        throw ScriptError{QJSValue::ReferenceError, QStringLiteral("not a channel of this run")};
    return m_views[static_cast<std::size_t>(handle)];
}

QJSValue ScriptHost::blockInfo(int handle, double index)
{
    QJSValue result(QJSValue::NullValue);
    Guarded([&] {
        const VnGraphMacroCh* view = View(handle);
        std::int64_t interval = 0;
        int count = 0;
        const bool found = m_host.Call([&] {
            const VnGraphMacroDataBlock* block = view->GetBlock(IndexArg(index));
            if (block) {
                interval = block->GetInterval();
                count = block->GetCount();
            }
            return block != nullptr;
        });
        // A missing block is null, which the prelude caches for that index.
        if (!found)
            return;
        result = m_engine.newObject();
        result.setProperty(QStringLiteral("interval"), static_cast<double>(interval));
        result.setProperty(QStringLiteral("count"), count);
    });
    return result;
}

QJSValue ScriptHost::blockData(int handle, double index)
{
    QJSValue result(QJSValue::NullValue);
    Guarded([&] {
        const VnGraphMacroCh* view = View(handle);
        QByteArray times;
        QByteArray values;
        m_host.Call([&] {
            const VnGraphMacroDataBlock* block = view->GetBlock(IndexArg(index));
            // Unlike blockInfo, a missing block here is an error rather than null.
            if (!block)
                throw ScriptError{QJSValue::RangeError, QStringLiteral("no such block")};
            // Written where the script's buffers take them over, without a copy in between.
            const qsizetype count = std::max(block->GetCount(), 0);
            times = QByteArray(count * qsizetype(sizeof(double)), Qt::Uninitialized);
            values = QByteArray(times.size(), Qt::Uninitialized);
            auto* timeData = reinterpret_cast<double*>(times.data());
            auto* valueData = reinterpret_cast<double*>(values.data());
            for (int i = 0; i < count; ++i) {
                std::int64_t time = 0;
                double value = 0;
                // A sample without a value travels as NaN, the same convention ScriptBlock uses
                // for the blocks a script stores.
                if (!block->GetData(i, time, value))
                    value = std::nan("");
                timeData[i] = static_cast<double>(time);
                valueData[i] = value;
            }
        });
        result = m_engine.newObject();
        // Each QByteArray reaches the script as an ArrayBuffer, which the prelude wraps in a
        // Float64Array.
        result.setProperty(QStringLiteral("times"), m_engine.toScriptValue(times));
        result.setProperty(QStringLiteral("values"), m_engine.toScriptValue(values));
    });
    return result;
}

void ScriptHost::storeChannel(double index, const QJSValue& data)
{
    Guarded([&] {
        ScriptCh channel;
        // The prelude has already normalized every field, so plain conversions are enough here.
        channel.serial = data.property(QStringLiteral("serial")).toString();
        channel.name = data.property(QStringLiteral("name")).toString();
        channel.kind = data.property(QStringLiteral("kind")).toInt();
        channel.decimals = data.property(QStringLiteral("decimals")).toInt();
        channel.upperLimit = data.property(QStringLiteral("upperLimit")).toString();
        channel.lowerLimit = data.property(QStringLiteral("lowerLimit")).toString();
        channel.unit = data.property(QStringLiteral("unit")).toString();
        const QJSValue timeDiff = data.property(QStringLiteral("timeDiff"));
        channel.timeDiff = timeDiff.isNull() ? INT64_MAX : static_cast<std::int64_t>(timeDiff.toNumber());
        const QJSValue blocks = data.property(QStringLiteral("blocks"));
        const int count = blocks.property(QStringLiteral("length")).toInt();
        // Blocks must follow one another in time, and empty blocks are skipped. For example, if
        // blocks[0] ends at 90, blocks[1] is empty and blocks[2] starts at 90, the error is
        // "blocks[2] must start after blocks[0] ends".
        int previous = -1;  // the last block with samples
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("blocks[%1]").arg(i);
            channel.blocks.push_back(MakeBlock(m_engine, blocks.property(static_cast<quint32>(i)), name));
            const ScriptBlock& block = channel.blocks.back();
            if (block.GetCount() == 0)
                continue;
            if (previous >= 0 && FirstTime(block) <= LastTime(channel.blocks[static_cast<std::size_t>(previous)]))
                throw ScriptError{QJSValue::RangeError,
                                  QStringLiteral("%1 must start after blocks[%2] ends").arg(name).arg(previous)};
            previous = i;
        }
        // channel lives on this thread's stack until the lambda returns. The host reads it during
        // SetCh, so m_host.Call must wait for that call. An omitted index arrives from the prelude
        // as -1.
        m_host.Call([&] { m_callbacks.SetCh(IndexArg(index), &channel); });
    });
}

void ScriptHost::deleteChannel(double index)
{
    // The index goes to DeleteCh through IndexArg, so a non-integer index arrives as -1.
    Guarded([&] { m_host.Call([&] { m_callbacks.DeleteCh(IndexArg(index)); }); });
}

}  // namespace vnmacro

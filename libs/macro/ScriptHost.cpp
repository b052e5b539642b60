#include "libs/macro/ScriptHost.h"

#include "VnGraphMacro.h"
#include "libs/macro/ScriptCh.h"
#include "libs/macro/Watchdog.h"

#include <QByteArray>
#include <QJSEngine>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace vnmacro {

namespace {

// A script's mistake found here; thrown as a JavaScript error of the type.
struct ScriptError {
    QJSValue::ErrorType type;
    QString message;
};

// Largest magnitude of a millisecond count that a double holds exactly.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

int IndexArg(double index)
{
    if (!(index >= INT_MIN && index <= INT_MAX) || std::trunc(index) != index)
        return -1;
    return static_cast<int>(index);
}

std::int64_t Milliseconds(double value, const QString& what)
{
    if (!(std::abs(value) <= kExactLimit))
        throw ScriptError{QJSValue::RangeError, what + QStringLiteral(" must be a finite number of milliseconds")};
    return static_cast<std::int64_t>(std::llround(value));
}

ScriptBlock MakeBlock(QJSEngine& engine, const QJSValue& source, int number)
{
    const QString name = QStringLiteral("blocks[%1]").arg(number);
    ScriptBlock block;
    block.values = engine.fromScriptValue<QByteArray>(source.property(QStringLiteral("values")));
    block.values.truncate(block.values.size() - block.values.size() % qsizetype(sizeof(double)));
    const QJSValue times = source.property(QStringLiteral("times"));
    if (!times.isNull() && !times.isUndefined()) {
        block.times = engine.fromScriptValue<QByteArray>(times);
        if (block.times.size() != block.values.size())
            throw ScriptError{QJSValue::RangeError, name + QStringLiteral(".times and .values differ in length")};
        for (int i = 0; i < block.GetCount(); ++i) {
            double time = 0;
            std::memcpy(&time, block.times.constData() + qsizetype(sizeof(double)) * i, sizeof(double));
            if (std::trunc(time) != time || !(std::abs(time) <= kExactLimit))
                throw ScriptError{QJSValue::RangeError, name + QStringLiteral(".times must be whole milliseconds")};
        }
        return block;
    }
    const double interval = source.property(QStringLiteral("interval")).toNumber();
    if (!(interval >= 1))
        throw ScriptError{QJSValue::RangeError, name + QStringLiteral(".interval must be 1 ms or more, or give .times")};
    block.interval = Milliseconds(interval, name + QStringLiteral(".interval"));
    block.start = Milliseconds(source.property(QStringLiteral("start")).toNumber(), name + QStringLiteral(".start"));
    const double last = static_cast<double>(block.start) +
                        static_cast<double>(block.interval) * static_cast<double>(block.GetCount());
    if (!(std::abs(last) <= kExactLimit))
        throw ScriptError{QJSValue::RangeError, name + QStringLiteral(" ends beyond the range of times")};
    return block;
}

}  // namespace

ScriptHost::ScriptHost(QJSEngine& engine, VnGraphMacroCallbacks& callbacks, Watchdog& watchdog)
    : m_engine(engine), m_callbacks(callbacks), m_watchdog(watchdog)
{
}

ScriptHost::~ScriptHost() = default;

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
    int answer = 0;
    Guarded([&] {
        const Watchdog::UserWait wait(m_watchdog);
        answer = call();
    });
    return answer;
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
    return AskUser([&] { return m_callbacks.MessageBox(text, caption, IndexArg(buttons), IndexArg(icon)); });
}

QJSValue ScriptHost::appInfo()
{
    QJSValue info = m_engine.newObject();
    Guarded([&] {
        // The host's text is not JSON (a comma before the brace, values unescaped): its
        // "key":"value" pairs are read one by one.
        static const QRegularExpression pair(QStringLiteral("\"([^\"]*)\":\"([^\"]*)\""));
        const QString text = m_callbacks.GetAppInfo();
        for (const QRegularExpressionMatch& match : pair.globalMatch(text))
            info.setProperty(match.captured(1), match.captured(2));
    });
    return info;
}

int ScriptHost::chCount()
{
    int count = 0;
    Guarded([&] { count = m_callbacks.GetChCount(); });
    return count;
}

QJSValue ScriptHost::channel(double index)
{
    QJSValue result(QJSValue::NullValue);
    Guarded([&] {
        VnGraphMacroCh* view = m_callbacks.GetCh(IndexArg(index));
        if (!view)
            return;
        m_views.push_back(view);
        QJSValue object = m_engine.newObject();
        object.setProperty(QStringLiteral("handle"), static_cast<int>(m_views.size() - 1));
        object.setProperty(QStringLiteral("serial"), view->GetSerial());
        object.setProperty(QStringLiteral("name"), view->GetName());
        object.setProperty(QStringLiteral("kind"), view->GetKind());
        object.setProperty(QStringLiteral("decimals"), view->GetDecimals());
        object.setProperty(QStringLiteral("upperLimit"), view->GetUpperLimit());
        object.setProperty(QStringLiteral("lowerLimit"), view->GetLowerLimit());
        object.setProperty(QStringLiteral("unit"), view->GetUnit());
        object.setProperty(QStringLiteral("scaleExpr"), view->GetScaleExpr());
        const std::int64_t timeDiff = view->GetTimeDiff();
        object.setProperty(QStringLiteral("timeDiff"), timeDiff == INT64_MAX ? QJSValue(QJSValue::NullValue)
                                                                             : QJSValue(static_cast<double>(timeDiff)));
        object.setProperty(QStringLiteral("blockCount"), view->GetBlockCount());
        result = object;
    });
    return result;
}

bool ScriptHost::isSelected(double index)
{
    bool selected = false;
    Guarded([&] { selected = m_callbacks.IsChSelected(IndexArg(index)); });
    return selected;
}

const VnGraphMacroCh* ScriptHost::View(int handle) const
{
    if (handle < 0 || static_cast<std::size_t>(handle) >= m_views.size())
        throw ScriptError{QJSValue::ReferenceError, QStringLiteral("not a channel of this run")};
    return m_views[static_cast<std::size_t>(handle)];
}

QJSValue ScriptHost::blockInfo(int handle, double index)
{
    QJSValue result(QJSValue::NullValue);
    Guarded([&] {
        const VnGraphMacroDataBlock* block = View(handle)->GetBlock(IndexArg(index));
        if (!block)
            return;
        result = m_engine.newObject();
        result.setProperty(QStringLiteral("interval"), static_cast<double>(block->GetInterval()));
        result.setProperty(QStringLiteral("count"), block->GetCount());
    });
    return result;
}

QJSValue ScriptHost::blockData(int handle, double index)
{
    QJSValue result(QJSValue::NullValue);
    Guarded([&] {
        const VnGraphMacroDataBlock* block = View(handle)->GetBlock(IndexArg(index));
        if (!block)
            throw ScriptError{QJSValue::RangeError, QStringLiteral("no such block")};
        // Written where the script's buffers take them over, without a copy in between.
        const qsizetype count = std::max(block->GetCount(), 0);
        QByteArray times(count * qsizetype(sizeof(double)), Qt::Uninitialized);
        QByteArray values(times.size(), Qt::Uninitialized);
        auto* timeData = reinterpret_cast<double*>(times.data());
        auto* valueData = reinterpret_cast<double*>(values.data());
        for (int i = 0; i < count; ++i) {
            std::int64_t time = 0;
            double value = 0;
            if (!block->GetData(i, time, value))
                value = std::nan("");
            timeData[i] = static_cast<double>(time);
            valueData[i] = value;
        }
        result = m_engine.newObject();
        result.setProperty(QStringLiteral("times"), m_engine.toScriptValue(times));
        result.setProperty(QStringLiteral("values"), m_engine.toScriptValue(values));
    });
    return result;
}

QJSValue ScriptHost::sample(int handle, double block, double index)
{
    QJSValue result(QJSValue::NullValue);
    Guarded([&] {
        const VnGraphMacroDataBlock* data = View(handle)->GetBlock(IndexArg(block));
        if (!data)
            throw ScriptError{QJSValue::RangeError, QStringLiteral("no such block")};
        std::int64_t time = 0;
        double value = 0;
        if (!data->GetData(IndexArg(index), time, value))
            value = std::nan("");
        result = m_engine.newObject();
        result.setProperty(QStringLiteral("time"), static_cast<double>(time));
        result.setProperty(QStringLiteral("value"), value);
    });
    return result;
}

void ScriptHost::storeChannel(double index, const QJSValue& data)
{
    Guarded([&] {
        ScriptCh channel;
        channel.serial = data.property(QStringLiteral("serial")).toString();
        channel.name = data.property(QStringLiteral("name")).toString();
        channel.kind = data.property(QStringLiteral("kind")).toInt();
        channel.decimals = data.property(QStringLiteral("decimals")).toInt();
        channel.upperLimit = data.property(QStringLiteral("upperLimit")).toString();
        channel.lowerLimit = data.property(QStringLiteral("lowerLimit")).toString();
        channel.unit = data.property(QStringLiteral("unit")).toString();
        const QJSValue timeDiff = data.property(QStringLiteral("timeDiff"));
        channel.timeDiff = timeDiff.isNull() ? INT64_MAX : Milliseconds(timeDiff.toNumber(), QStringLiteral("timeDiff"));
        const QJSValue blocks = data.property(QStringLiteral("blocks"));
        const int count = blocks.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < count; ++i)
            channel.blocks.push_back(MakeBlock(m_engine, blocks.property(static_cast<quint32>(i)), i));
        m_callbacks.SetCh(IndexArg(index), &channel);
    });
}

void ScriptHost::deleteChannel(double index)
{
    Guarded([&] { m_callbacks.DeleteCh(IndexArg(index)); });
}

}  // namespace vnmacro

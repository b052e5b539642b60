/*
 * Test doubles for the macro engine's host interface, with every field public so a test can fill
 * in channel data and answers directly. FakeBlock and FakeCh hold samples and channel settings in
 * vectors, and FakeCallbacks serves them through GetChCount and GetCh. Each callback appends one
 * line of text to log, so a test can compare the whole call sequence. SetCh writes the passed
 * channel, blocks included, into the log rather than storing it. Dialog callbacks count boxes and
 * answer from settings, and every call except OnBeginMacro and OnEndMacro checks which thread made
 * it.
 */
#pragma once

// Callbacks that record every call as a line of text and answer from their settings, with
// channels held in vectors.

#include "VnGraphMacro.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <set>
#include <thread>
#include <stdexcept>
#include <vector>

namespace macrotest {

// Samples in vectors; a value of kNoValue is a sample without a value.
class FakeBlock : public VnGraphMacroDataBlock {
public:
    // This is the largest finite double; a stored value exactly equal to it makes GetData return
    // false.
    static constexpr double kNoValue = 1.7976931348623157e308;

    std::int64_t GetInterval() const override { return interval; }
    int GetCount() const override { return static_cast<int>(values.size()); }
    bool GetData(int index, std::int64_t& time, double& value) const override
    {
        // An index outside the samples throws instead of returning false, so reading past GetCount
        // fails the test.
        if (index < 0 || index >= GetCount())
            throw std::out_of_range("");
        // GetCount comes from values, so times must have at least as many entries as values.
        time = times[static_cast<std::size_t>(index)];
        value = values[static_cast<std::size_t>(index)];
        return value != kNoValue;
    }

    // Passed through unchanged and printed first in each block by DescribeBlocks.
    std::int64_t interval = -1;
    std::vector<std::int64_t> times;
    std::vector<double> values;
};

class FakeCh : public VnGraphMacroCh {
public:
    QString GetSerial() const override { return serial; }
    QString GetName() const override { return name; }
    int GetKind() const override { return kind; }
    int GetDecimals() const override { return decimals; }
    QString GetUpperLimit() const override { return upperLimit; }
    QString GetLowerLimit() const override { return lowerLimit; }
    QString GetUnit() const override { return unit; }
    QString GetScaleExpr() const override { return scaleExpr; }
    std::int64_t GetTimeDiff() const override { return timeDiff; }
    int GetBlockCount() const override { return static_cast<int>(blocks.size()); }
    const VnGraphMacroDataBlock* GetBlock(int index) const override
    {
        // The returned pointer goes into blocks and becomes invalid if that vector reallocates.
        return index < 0 || index >= GetBlockCount() ? nullptr : &blocks[static_cast<std::size_t>(index)];
    }

    QString serial;
    QString name;
    int kind = 15;
    int decimals = 1;
    QString upperLimit;
    QString lowerLimit;
    QString unit;
    QString scaleExpr;
    // SetCh logs INT64_MAX as "none" instead of the number.
    std::int64_t timeDiff = 0;
    std::vector<FakeBlock> blocks;
};

// "interval:time@value,..." of each block, "-" for a sample without a value.
inline QString DescribeBlocks(const VnGraphMacroCh& channel)
{
    QStringList blocks;
    for (int b = 0; b < channel.GetBlockCount(); ++b) {
        // Assumes GetBlock never returns null for an index below GetBlockCount.
        const VnGraphMacroDataBlock* block = channel.GetBlock(b);
        QStringList samples;
        for (int i = 0; i < block->GetCount(); ++i) {
            std::int64_t time = 0;
            double value = 0;
            const bool valid = block->GetData(i, time, value);
            samples << QStringLiteral("%1@%2").arg(time).arg(
                valid ? QString::number(value, 'g', QLocale::FloatingPointShortest) : QStringLiteral("-"));
        }
        blocks << QStringLiteral("%1:%2").arg(block->GetInterval()).arg(samples.join(u','));
    }
    return blocks.join(u';');
}

// Callbacks that log each call, made on the thread that runs the engine (the host's).
class FakeCallbacks : public VnGraphMacroCallbacks {
public:
    void OnBeginMacro() override { log << QStringLiteral("OnBeginMacro"); }
    void OnEndMacro() override { log << QStringLiteral("OnEndMacro"); }
    int Alert(const QString& text) override
    {
        Called();
        log << QStringLiteral("Alert(%1)").arg(text);
        // Alert has no setting of its own, so it always answers 1 unless this is the stop box.
        return BoxAnswer(1);
    }
    int Confirm(const QString& text) override
    {
        Called();
        log << QStringLiteral("Confirm(%1)").arg(text);
        return BoxAnswer(confirmAnswer);
    }
    int MessageBox(const QString& text, const QString& caption, int buttons, int icon) override
    {
        Called();
        log << QStringLiteral("MessageBox(%1|%2|%3|%4)").arg(text, caption).arg(buttons).arg(icon);
        return BoxAnswer(messageBoxAnswer);
    }
    QString GetAppInfo() override
    {
        Called();
        log << QStringLiteral("GetAppInfo");
        return appInfo;
    }
    int GetChCount() override
    {
        Called();
        log << QStringLiteral("GetChCount");
        return static_cast<int>(channels.size());
    }
    VnGraphMacroCh* GetCh(int index) override
    {
        Called();
        log << QStringLiteral("GetCh(%1)").arg(index);
        if (index < 0 || index >= static_cast<int>(channels.size()))
            return nullptr;
        return &channels[static_cast<std::size_t>(index)];
    }
    bool IsChSelected(int index) override
    {
        Called();
        log << QStringLiteral("IsChSelected(%1)").arg(index);
        return selected.count(index) != 0;
    }
    int SetCh(int index, const VnGraphMacroCh* channel) override
    {
        Called();
        // Runs before the channel is read, so a test can act at the moment of the call.
        if (onSetCh)
            onSetCh();
        const std::int64_t timeDiff = channel->GetTimeDiff();
        // Each arg call fills the lowest remaining markers in order, so %10 receives the block
        // description.
        log << QStringLiteral("SetCh(%1|%2|%3|%4|%5|%6|%7|%8|%9|%10)")
                   .arg(index)
                   .arg(channel->GetSerial(), channel->GetName())
                   .arg(channel->GetKind())
                   .arg(channel->GetDecimals())
                   .arg(channel->GetUpperLimit(), channel->GetLowerLimit(), channel->GetUnit(),
                        timeDiff == INT64_MAX ? QStringLiteral("none") : QString::number(timeDiff),
                        DescribeBlocks(*channel));
        // Always reports 0, whatever the channel holds.
        return 0;
    }
    void DeleteCh(int index) override
    {
        Called();
        log << QStringLiteral("DeleteCh(%1)").arg(index);
    }

    QStringList log;
    // Counts calls from any thread other than the one that constructed this object.
    int callsOffHostThread = 0;
    int boxes = 0;      // shown so far
    int stopAtBox = 0;  // the box (counted from 1) that answers as the user's stop
    int confirmAnswer = 1;
    int messageBoxAnswer = 1;
    QString appInfo;
    std::vector<FakeCh> channels;
    std::set<int> selected;
    std::function<void()> onSetCh;

private:
    void Called()
    {
        if (std::this_thread::get_id() != m_hostThread)
            ++callsOffHostThread;
    }
    // Every box counts toward the total. For example, with stopAtBox 2 the second box returns
    // kStopAnswer and all other boxes return their answer. With boxes starting at 0, the default
    // stopAtBox of 0 never matches.
    int BoxAnswer(int answer) { return ++boxes == stopAtBox ? kStopAnswer : answer; }

    // Captured at construction, so the object must be created on the thread that runs the engine.
    std::thread::id m_hostThread = std::this_thread::get_id();
};

}  // namespace macrotest

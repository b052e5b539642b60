#pragma once

// Macro engine library: runs the user's `.js` macro scripts and calls the host back while a
// script runs. The host reads the engine's channel data through these interfaces and hands the
// engine its own channels through them.
//
// Everything runs on the host's user-interface thread; the library starts no thread.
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

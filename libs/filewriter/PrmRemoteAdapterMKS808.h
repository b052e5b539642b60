#pragma once

#include "libs/filewriter/PrmRemoteAdapterMKS801.h"

namespace vnfl {

// Accessor over the 64-byte settings block of a pulse remote unit. Differs from its base in the
// interval encoding (seconds up to 127, minutes above), in stored limit switches and in its flag
// fields. It serves channel 0 only: the interval and limit-switch operations throw
// "引数エラー:ch" for any other channel.
class PrmRemoteAdapterMKS808 : public PrmRemoteAdapterMKS801 {
public:
    using PrmRemoteAdapterMKS801::PrmRemoteAdapterMKS801;

    // Intervals up to 127 seconds are stored in seconds with bit 7 set, longer ones in minutes
    // with bit 7 clear (offset 18 for the unit, 19 for channel 0).
    void SetUnitInterval(unsigned int seconds) override;
    unsigned int GetUnitInterval() const override;
    void SetChInterval(int ch, unsigned int seconds) override;
    // A stored 0 reads as 30 seconds.
    unsigned int GetChInterval(int ch) const override;
    // Limit switches: bit 0 (lower) and bit 1 (upper) of offset 29.
    void SetLowerLimitOn(int ch, bool on) override;
    bool GetLowerLimitOn(int ch) const override;
    void SetUpperLimitOn(int ch, bool on) override;
    bool GetUpperLimitOn(int ch) const override;

    // Bit 4 of offset 41.
    virtual void SetFlag(bool on);
    virtual bool GetFlag() const;
    // Bits 0-3 of offset 41.
    virtual void SetNibble(std::uint8_t value);
    virtual std::uint8_t GetNibble() const;
    // Offset 30 takes the value and offset 31 its bitwise complement.
    virtual void SetCheckByte(std::uint8_t value);
    virtual std::uint8_t GetCheckByte() const;
    // Offset 63: 1 for true, 0 for false.
    virtual void SetField63(bool on);

private:
    void SetBit(std::size_t offset, std::uint8_t mask, bool on);
};

}  // namespace vnfl

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vnfl {

// Accessor over a remote unit's 64-byte settings block (little-endian fields). The adapter owns
// neither the block nor its size; the block must outlive it.
//
// Channels: 0 is the first channel, 1 the second. An operation given a channel it does not serve
// throws std::runtime_error "引数エラー:ch"; the setters of the limit switches, which this unit
// family does not offer, throw std::runtime_error "未実装". A field that lies beyond the block's
// size throws std::out_of_range.
class PrmRemoteAdapterMKS801 {
public:
    PrmRemoteAdapterMKS801(std::uint8_t* block, std::size_t size);
    virtual ~PrmRemoteAdapterMKS801() = default;

    PrmRemoteAdapterMKS801(const PrmRemoteAdapterMKS801&) = delete;
    PrmRemoteAdapterMKS801& operator=(const PrmRemoteAdapterMKS801&) = delete;

    // Recording interval in seconds (offset 0).
    virtual void SetInterval(std::uint16_t seconds);
    virtual std::uint16_t GetInterval() const;
    // 8-byte field at offset 2, set from its low and high 32-bit halves.
    virtual void SetField2(std::uint32_t low, std::uint32_t high);
    virtual std::uint64_t GetField2() const;
    virtual void SetField10(std::uint8_t value);
    virtual std::uint8_t GetField10() const;
    virtual void SetField11(std::uint8_t value);
    virtual std::uint8_t GetField11() const;
    // 32-bit field at offset 12 (model 96: seconds from the last sample to the cumulative readings).
    // GetField12 and GetCumulativeDelay read the same field.
    virtual void SetField12(std::uint32_t value);
    virtual std::uint32_t GetField12() const;
    virtual std::uint32_t GetCumulativeDelay() const;
    virtual void SetField16(std::uint8_t value);
    virtual std::uint8_t GetField16() const;
    virtual void SetField17(std::uint8_t value);
    virtual std::uint8_t GetField17() const;
    // Unit interval in seconds, stored in minutes at offset 18; a stored 0 reads as 30 seconds.
    virtual void SetUnitInterval(unsigned int seconds);
    virtual unsigned int GetUnitInterval() const;
    // Channel interval in seconds, stored in minutes (channel 0 at offset 19, channel 1 at 24);
    // a stored 0 reads as 30 seconds.
    virtual void SetChInterval(int ch, unsigned int seconds);
    virtual unsigned int GetChInterval(int ch) const;
    // Raw limits of channel 0 (offsets 20 and 22).
    virtual void SetLowerLimit(int ch, std::int16_t value);
    virtual std::int16_t GetLowerLimit(int ch) const;
    virtual void SetUpperLimit(int ch, std::int16_t value);
    virtual std::int16_t GetUpperLimit(int ch) const;
    // Limit switches: this family derives them from the limit values (-4000 and 11000 mean off,
    // as do two equal limits) and cannot store them.
    virtual void SetLowerLimitOn(int ch, bool on);
    virtual bool GetLowerLimitOn(int ch) const;
    virtual void SetUpperLimitOn(int ch, bool on);
    virtual bool GetUpperLimitOn(int ch) const;
    // Channel type code (channel 0 at offset 42, channel 1 at 43); other channels: ignored / 0.
    virtual void SetChType(int ch, std::uint8_t type);
    virtual std::uint8_t GetChType(int ch) const;
    // 8-byte field at offset 44.
    virtual void SetField44(const std::uint8_t (&bytes)[8]);
    virtual std::vector<std::uint8_t> GetField44() const;
    // Logger name: 8 ANSI bytes at offset 52, zero-terminated when shorter. Setting copies the
    // text and its terminating zero, at most 8 bytes.
    virtual void SetName(std::string_view name);
    virtual std::string GetName() const;
    // Unit index (offset 60); two units of one device carry consecutive values.
    virtual void SetUnitIndex(std::int8_t value);
    virtual std::int8_t GetUnitIndex() const;
    virtual void SetField61(std::int8_t value);
    virtual std::int8_t GetField61() const;
    // Variant byte (offset 62).
    virtual void SetVariant(std::uint8_t value);
    virtual std::uint8_t GetVariant() const;
    // Number of sample bytes held (offset 30).
    virtual std::uint16_t GetDataLength() const;
    virtual std::uint16_t GetField32() const;
    virtual std::uint16_t GetDataId() const;  // offset 34
    virtual std::uint32_t GetSerial() const;  // offset 36
    virtual std::uint8_t GetField40() const;
    virtual std::uint8_t GetField63() const;

protected:
    std::uint8_t Byte(std::size_t offset) const;
    void SetByte(std::size_t offset, std::uint8_t value);
    std::uint16_t U16(std::size_t offset) const;
    void SetU16(std::size_t offset, std::uint16_t value);
    std::uint32_t U32(std::size_t offset) const;
    void SetU32(std::size_t offset, std::uint32_t value);

    // Throws "引数エラー:ch" unless `ch` is 0.
    static void RequireChannel0(int ch);

private:
    void Check(std::size_t offset, std::size_t width) const;

    std::uint8_t* m_block;
    std::size_t m_size;
};

}  // namespace vnfl

#pragma once

#include "fuzz/FuzzEntries.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// What the entries share: reading structured inputs and stating the answers they allow.
namespace vgFuzz {

// Reads little-endian fields off the front of an input. Past its end every read gives zero or
// nothing, so every input is a complete one.
class InputReader {
public:
    explicit InputReader(Input input) : m_rest(input) {}

    std::uint8_t U8() { return std::uint8_t(Le(1)); }
    std::uint16_t U16() { return std::uint16_t(Le(2)); }
    std::uint32_t U32() { return std::uint32_t(Le(4)); }
    std::uint64_t U64() { return Le(8); }
    // The next `count` bytes; fewer at the end.
    Input Bytes(std::size_t count);
    // Everything not read yet.
    Input Rest() { return Bytes(m_rest.size()); }

private:
    std::uint64_t Le(int width);

    Input m_rest;
};

// The input's bytes, never null: an empty input may come without storage, and some entry points
// take a null pointer for "no data" rather than for an empty input.
inline const std::uint8_t* NonNullData(Input input)
{
    static const std::uint8_t none = 0;
    return input.empty() ? &none : input.data();
}

// Throws FuzzFault with the text.
[[noreturn]] void Fault(const std::string& what);

// Runs `action`, which the system promises never throws for any content: an exception becomes a
// FuzzFault naming `what` and the exception.
template <class Action>
void NoThrow(const char* what, Action&& action)
{
    try {
        std::forward<Action>(action)();
    } catch (const FuzzFault&) {
        throw;
    } catch (...) {
        Fault(std::string(what) + " threw " + DescribeCurrentException());
    }
}

} // namespace vgFuzz

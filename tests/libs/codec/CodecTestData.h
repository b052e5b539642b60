#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace codecTest {

// Reproducible bytes of every value (the engine's output sequence is fixed by the standard).
inline std::vector<unsigned char> RandomBytes(std::size_t size, std::uint32_t seed = 1)
{
    std::mt19937 engine(seed);
    std::vector<unsigned char> bytes(size);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(engine());
    return bytes;
}

}  // namespace codecTest

#pragma once

#include <cstdint>

namespace vnfl {

// The one failure type inside the library; the exported functions catch it and return
// category + code.
struct VNFL_Exception {
    std::int32_t category;
    std::int32_t code;
};

// Categories in use.
constexpr std::int32_t kCategoryWriter = 1000;        // code = the writing step (KmxWriter.h)
constexpr std::int32_t kCategoryDevice = 10000;       // code = the builder's check
constexpr std::int32_t kCategoryModel = 30;           // code 0: model not supported by a remote-unit entry
constexpr std::int32_t kCategoryKS4LmModel = 30000;   // code 0: model not supported by the KS4Lm or KS400N entry

[[noreturn]] inline void ThrowDeviceError(std::int32_t code)
{
    throw VNFL_Exception{kCategoryDevice, code};
}

}  // namespace vnfl

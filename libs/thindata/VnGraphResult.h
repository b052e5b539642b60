#pragma once

#include <cstdint>

namespace vnthin {

// A failure of the template file: category and code (TemplateFile.h lists them). Only the code
// is shown to the user.
struct VnGraphResult {
    std::int32_t category = 0;
    std::int32_t code = 0;
};

}  // namespace vnthin

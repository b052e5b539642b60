/*
 * Builds the runtime_error message from file, line and detail, and also keeps the three as public
 * fields.
 */
#include "core/filelib/VnChTypeSeriousError.h"

#include <cstdio>
#include <utility>

namespace varnel::detail {

namespace {

std::string MakeMessage(const std::string& file, int line, const std::string& detail)
{
    // snprintf cuts an overlong path to fit the buffer; the detail is appended afterwards, so it
    // is never cut.
    char buffer[1024] = {};
    std::snprintf(buffer, sizeof buffer, "serious error:%s(%d)", file.c_str(), line);
    std::string message = buffer;
    if (!detail.empty())
        message += ' ' + detail;
    return message;
}

} // namespace

// The base class is built before the members, so MakeMessage reads the parameters before they are
// moved into the fields.
SeriousError::SeriousError(std::string file, int line, std::string detail)
    : std::runtime_error(MakeMessage(file, line, detail)),
      file(std::move(file)), line(line), detail(std::move(detail))
{
}

} // namespace varnel::detail

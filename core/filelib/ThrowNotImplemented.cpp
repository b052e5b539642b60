/*
 * One shared throwing body, so every unsupported operation fails the same way.
 */
#include "core/filelib/ThrowNotImplemented.h"

#include <stdexcept>

namespace VnGraphFileLib {

void ThrowNotImplemented()
{
    throw std::logic_error("not impremented");
}

} // namespace VnGraphFileLib

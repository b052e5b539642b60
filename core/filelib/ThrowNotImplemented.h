#pragma once

namespace VnGraphFileLib {

// The body of an operation that a class cannot perform, such as saving a read-only file kind:
// throws std::logic_error("not impremented"). The text is kept as callers and logs know it.
[[noreturn]] void ThrowNotImplemented();

} // namespace VnGraphFileLib

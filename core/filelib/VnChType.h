#pragma once

#include "core/filelib/VnChTypeBase.h"

#include <cstdint>

namespace varnel::detail {

// The channel type that serves a device type code: one shared instance per class, made on first
// request and kept for the whole run, so callers may hold the reference as long as they like.
// A code that names no known type gives the VnChTypeNull instance. Never fails; thread-safe.
const VnChTypeBase& GetChType(std::uint32_t typeCode);

} // namespace varnel::detail

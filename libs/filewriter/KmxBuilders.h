#pragma once

// Entry points of the family builders that the exported functions call. Each fills the set from a
// device interface or throws VNFL_Exception (category 10000 with the builder's check, or a model
// category); on a throw the set's contents are unspecified and the caller discards it.

#include "IVnFlKS400N.h"
#include "IVnFlKS4Lm.h"
#include "IVnFlKS4hxUSB.h"
#include "IVnFlKS6.h"
#include "IVnFlRemote.h"
#include "IVnFlRemoteMKS846USB.h"
#include "IVnFlRemoteMKS849USB.h"
#include "IVnFlTime.h"
#include "libs/filewriter/KmxChRecordSet.h"

#include <cstdint>
#include <span>

namespace vnfl {

// Remote units.
void ParseRemoteData(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemote* remote);
void ParseRemotePairLightUv(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemote* first,
                            const IVnFlRemote* second);
void ParseRemotePairCo2(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemote* first,
                        const IVnFlRemote* second);

// Stand-alone and USB-connected families.
void BuildMKS846USB(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemoteMKS846USB* device);
void BuildMKS849USB(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemoteMKS849USB* device);
void BuildKS6(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS6* device);
void BuildKS400N(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS400N* device);
void BuildKS4hxUSB(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS4hxUSB* device);     // 64-byte block
void BuildKS4hxUSB128(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS4hxUSB* device);  // 128-byte block
void BuildKS4Lm(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS4Lm* device);

// Unix time of the first sample that a KS4hx logger with a 128-byte settings block still holds,
// from the reference time (unsigned 32-bit arithmetic).
std::uint32_t FirstHeldSampleTime(std::uint32_t referenceTime, std::span<const std::uint8_t, 128> block);

}  // namespace vnfl

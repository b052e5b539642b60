/*
 * Maps a channel's device type code to the shared channel-type object that reads its samples. The
 * switch picks a class, and Instance<T> returns that class's single object. Codes listed together,
 * such as 13 and 269, therefore get the same object and share its lazily filled tables.
 */
#include "core/filelib/VnChType.h"

#include "core/filelib/VnChTypeCELSIUS.h"
#include "core/filelib/VnChTypeFloatingPointNumberType0.h"
#include "core/filelib/VnChTypeILLUMINANCE.h"
#include "core/filelib/VnChTypeNull.h"
#include "core/filelib/VnChTypePrimitiveUINT16.h"
#include "core/filelib/VnChTypePrimitiveUINT32.h"

namespace varnel::detail {

namespace {

template <typename Type>
const VnChTypeBase& Instance()
{
    // A function-local static: the language makes its first construction thread-safe and keeps it
    // until program exit, so returned references stay valid.
    static const Type instance;
    return instance;
}

} // namespace

const VnChTypeBase& GetChType(std::uint32_t typeCode)
{
    switch (typeCode) {
    case 13:
    case 269:
        return Instance<VnChTypeCELSIUS>();
    case 14:
        return Instance<VnChTypeFAHRENHEIT>();
    case 65:
        return Instance<VnChTypeATMOSPHERIC_PRESSURE>();
    case 66:
        return Instance<VnChTypeCO2>();
    case 67:
        return Instance<VnChTypeATMOSPHERIC_PRESSURE_H>();
    case 73:
        return Instance<VnChTypeILLUMINANCE>();
    case 77:
    case 78:
        return Instance<VnChTypePULSE_MKS808>();
    case 85:
        return Instance<VnChTypeUV_INTENSITY>();
    case 129:
        return Instance<VnChTypeCURRENT_10_MICRO_A>();
    case 146:
        return Instance<VnChTypeVOLTAGE_100_MICRO_V>();
    case 154:
        return Instance<VnChTypeLX_100_MICRO_DB>();
    case 208:
    case 464:
        return Instance<VnChTypeHUMIDITY>();
    case 209:
    case 465:
        return Instance<VnChTypeHUMIDITY_H>();
    case 329:
        return Instance<VnChTypeILLUMINANCE_CUMULATIVE>();
    case 333:
    case 334:
    case 589:
    case 590:
        return Instance<VnChTypePULSE_MKS808_CUMULATIVE>();
    case 341:
        return Instance<VnChTypeUV_INTENSITY_CUMULATIVE>();
    case 352:
        return Instance<VnChTypePULSE_MVP82>();
    case 384:
        return Instance<VnChTypeVOLTAGE_MVP82>();
    case 1001:
    case 1002:
    case 1003:
        return Instance<VnChTypeHQN4_UINT16>();
    // Any code not listed, 0 included, yields the one VnChTypeNull object instead of failing.
    default:
        return Instance<VnChTypeNull>();
    }
}

} // namespace varnel::detail

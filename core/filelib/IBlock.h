#pragma once

#include <istream>
#include <ostream>

namespace VnGraphFileLib {

// A persistent object of the recorded-data library: it writes itself to and reads itself from a
// binary stream (little-endian fields, no padding) and throws Result on failure.
class IBlock
{
public:
    virtual ~IBlock() = default;

    // Writes the object's stream form.
    virtual void SaveImpl(std::ostream& os) = 0;
    // Replaces the object's content with what it reads. After a throw the object holds what was
    // read before the failure; the caller discards it.
    virtual void LoadImpl(std::istream& is) = 0;

protected:
    IBlock() = default;
    IBlock(const IBlock&) = default;
    IBlock& operator=(const IBlock&) = default;
};

} // namespace VnGraphFileLib

#pragma once

#include <QString>

// The unit that collected a recording (the `base` of a .kmx document). Caller-owned.
class IVnFlBase {
public:
    virtual ~IVnFlBase() = default;

    // Serial number; bits 17-23 carry the model code.
    virtual unsigned int GetSerial() const = 0;
    virtual QString GetName() const = 0;
};

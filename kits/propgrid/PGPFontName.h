#pragma once

#include "kits/propgrid/PGPBase.h"

namespace vngMFC {

// A font face chosen from the screen's font families (no typing): vertical faces ("@...") and
// names of 32 or more characters are left out, duplicates dropped; the first is the value.
class PGPFontName : public PGPBase {
public:
    PGPFontName(const QString& name, const QString& description = QString(), quintptr data = 0);
};

}  // namespace vngMFC

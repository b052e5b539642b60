#pragma once

// The library's resources: built in, or from the satellite file beside the library (its path cut at
// the last '.' of the file name, ".rdl") once that has loaded.

#include "platform/res/ResourceModule.h"

#include <QString>

namespace vnPrint {

ResourceModule& PrintResources();

// The file of the library (of the program, when the code is linked in statically).
QString LibraryPath();

// Loads the satellite beside the module at `modulePath` unless one is loaded: a missing satellite is
// tried again on the next call.
void LoadSatelliteBeside(const QString& modulePath);

// String `id`, at most 1023 characters; empty when missing.
QString LoadPrintString(unsigned int id);

// The version text (string 101) and its terminating zero into `buffer` when it holds them (capacity
// in UTF-16 units): 0; else -1 and the buffer stays as it was.
int CopyVersion(char16_t* buffer, int capacity);

}  // namespace vnPrint

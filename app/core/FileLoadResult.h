#pragma once

#include "core/filelib/Result.h"

#include <QString>

// One requested file of a load: its path and the result of loading it (code 0 = loaded).
struct FileLoadResult {
    QString path;
    VnGraphFileLib::Result result;
};

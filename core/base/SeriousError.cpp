/*
 * Builds the exception's message from the throw site's file and line and keeps both as fields; a
 * null file is stored as empty text.
 */
#include "core/base/SeriousError.h"

#include <cstdio>

SeriousError::SeriousError(const char* file, int line)
    : std::runtime_error(MakeMessage(file, line)), file(file ? file : ""), line(line)
{
}

std::string SeriousError::MakeMessage(const char* file, int line)
{
    char buffer[1024] = {};
    std::snprintf(buffer, sizeof buffer, "serious error:%s(%d)", file ? file : "(null)", line);
    return buffer;
}
